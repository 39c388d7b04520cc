#pragma once

#include <QAudioFormat>
#include <QByteArray>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QString>

class MCsPurlwaveProForm;

// The main window's two level displays: the volume bar and its note, showing
// the loudness of the newest half second of captured PCM, and the microphone
// meter with its low-volume warning, fed the microphone's voice segments.
// Drives widgets of the window's form: interface thread only.
class MCsLevelMeters
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    static constexpr int kLevelWindowMs = 500;

    // form must outlive the meters.
    explicit MCsLevelMeters(MCsPurlwaveProForm *form);

    // Collects the pump's blocks; once a level window has passed and as much
    // PCM is held, the volume bar shows the newest window of it.
    void addBlock(const QByteArray &block, const QAudioFormat &format);
    // Forgets the collected PCM (a recording starts).
    void clearBlocks() { m_levelBuffer.clear(); }
    // Shows the loudness of this PCM on the volume bar and its note.
    void showVolume(const QByteArray &pcm, const QAudioFormat &format);
    // Shows one voice segment of the microphone on its meter; a microphone
    // that stays quiet for a while is reported as too low.
    void showMicSegment(const QString &deviceId, const QByteArray &pcm, const QAudioFormat &format);

    // Volume bar: the band (0 silent .. 4 loud) of a 0..100 level and the
    // bar's style sheet for a band.
    static int volumeBand(int level);
    static QString volumeBarStyle(int band);

private:
    MCsPurlwaveProForm *m_ui;
    QElapsedTimer m_levelTimer;
    QByteArray m_levelBuffer;
    double m_micSmoothedDb = -120.0;
    int m_micQuietCount = 0;
    bool m_micWarned = false;
};
