#pragma once

#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QByteArray>
#include <QList>
#include <QObject>
#include <QString>
#include <QStringList>

// The capture sources behind the main window, without any widget: owns the
// collector that runs from the window's start to its end, picks the devices
// from the stored settings (with their fall-backs), the capture format all of
// them deliver, hands out buffered PCM to the pump and tells which
// microphones came or went. Lives on the interface thread and is used only
// there; the collector's signals reach it queued.
class MCsCaptureSources : public QObject
{
    Q_OBJECT
public:
    using Mode = MCsAudioInputSourceDataCollector::Mode;

    explicit MCsCaptureSources(QObject *parent = nullptr);
    ~MCsCaptureSources() override;

    MCsAudioInputSourceDataCollector *collector() const { return m_collector; }
    // The capture format chosen for the mode (all-zero when no device fits).
    QAudioFormat preferredFormat() const { return m_preferredFormat; }
    // The collector's output format (all-zero without a collector).
    QAudioFormat captureFormat() const;
    static QAudioFormat toQAudioFormat(const MCsAudioFormat &format);

    // Chooses the capture format every device of the mode can deliver: the
    // stored output and microphone, else the system's defaults.
    void choosePreferredFormat(Mode mode);
    // Stops capture when it runs and sets its sources, share, format and mode
    // anew from the stored settings; returns whether capture was running.
    bool reconfigure(Mode mode);
    // Rebuilds the capture graph and, when asked, starts it.
    bool rebuild(bool startAfter);
    bool start();
    void stop();
    bool isRunning() const;
    bool switchMode(Mode mode);
    // The collector's reason for its last failure, trimmed; empty when none.
    QString lastError() const;
    // Logs the loopback devices that deliver another format than the chosen one.
    void logFormatMismatches() const;

    // All buffered PCM once at least minMs of it is buffered, with its format;
    // empty while there is less (or nothing captures).
    QByteArray takeBlock(int minMs, QAudioFormat *format);

    // The devices present now.
    static bool hasMicrophone();
    static bool hasOutput();
    // The microphone to switch to when a physical one appeared since the last
    // call (the default input among the new ones, else the first); empty when
    // none did, when micInUse is false or when it is the stored one already.
    QString newPhysicalMicrophone(bool micInUse);
    // A microphone of the running capture that has left the system: its node
    // id and description. False when all are present.
    bool findLostMicrophone(QString *nodeId, QString *description) const;
    // An output device whose sound the running capture records and that has
    // left the system: its id. False when all are present.
    bool findLostOutput(QString *id) const;
    // The microphone's processing for a recording: echo cancellation only in a
    // mix with PC sound, the rest from the stored settings.
    static MCsMicSourceConfig micConfig(const MCsMicDevice &device, double volume, bool mixed);
    // Ends capture and forgets its sources (the sound server went away: their
    // streams are gone); the source line then names none.
    void drop();

    // The device ids the capture graph records from.
    QStringList loopbackIds() const;
    QStringList microphoneIds() const;

signals:
    // A source ended on its own (device unplugged or removed).
    void sourceLost(const QString &nodeId, const QString &reason);
    // The microphone's voice segments, for its level display.
    void micVoiceSegment(int durationMs, const QString &deviceId, const QString &nodeId, const QByteArray &pcmData,
                         const QAudioFormat &format);

private:
    MCsAudioInputSourceDataCollector *m_collector = nullptr;
    QAudioFormat m_preferredFormat;
    QList<QString> m_knownInputIds; // audio inputs seen at the last look
};
