/*
 * A QWidget that is also driven through the IWaveformWidget interface: audio bytes enter by the
 * updateWaveform slot, animateBlocks is the slot for one animation step, and paintEvent does the
 * drawing. The three share their state through the lists below, which hold floats for samples,
 * band levels, bars and caps. The inline setters only store a value and request no repaint. The
 * list getters return values, so a caller holds a snapshot and cannot change the display through
 * it.
 */
#pragma once

#include "recorder/player/IWaveformWidget.h"

#include <QList>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QIODevice;

// The player's live display: a row of rounded bars that follow the band levels
// of the audio being played, each topped by a cap that falls under gravity and
// bounces. Interface thread only (no locking).
class MCsWaveformRealTimeWidget : public QWidget, public IWaveformWidget
{
    Q_OBJECT
public:
    // 16 ms between steps gives about 62 steps a second (1000 / 16).
    static constexpr int kDefaultIntervalMs = 16;
    static constexpr int kColumnPixels = 20;

    explicit MCsWaveformRealTimeWidget(QWidget *parent = nullptr);

    void startShowWave() override;
    void stopShowWave() override;
    void setRecordingMark() override { m_markActive = true; }
    void clearRecordingMark() override { m_markActive = false; }
    void setFormat(const QAudioFormat &format) override;
    void setFormatAndSource(const QAudioFormat &format, QObject *source) override;
    void reset() override;
    // Stores the number only: a timer that is already running keeps its period until it is given
    // the new one.
    void setInterval(int ms) override { m_interval = ms; }
    int columnCount() const override;

    void setGain(float gain) { m_gain = gain; }
    bool isShowing() const { return m_showing; }
    bool isSilent() const { return m_silent; }
    QList<float> bandLevels() const { return m_bandLevels; }
    QList<float> targetHeights() const { return m_targetHeight; }
    QList<float> shownHeights() const { return m_shownHeight; }
    QList<float> barTops() const { return m_barTop; }
    QList<float> capTops() const { return m_capTop; }
    // Boost that keeps quiet bands visible: (0, 0.08) is scaled by 4.5.
    static float boostedLevel(float v);

public slots:
    void updateWaveform(const QByteArray &realTimeData) override;
    void animateBlocks() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void computeBands();
    void resyncColumns();

    // Neither source pointer owns its object. A QPointer turns null by itself when the object is
    // destroyed, so test it before each use.
    QPointer<QObject> m_source;
    QPointer<QIODevice> m_sourceIo;
    QAudioFormat m_format;
    bool m_formatSet = false;
    bool m_showing = false;
    bool m_markActive = false;
    QList<float> m_samples;
    QList<float> m_bandLevels;
    QList<float> m_targetHeight;
    QList<float> m_shownHeight;
    QList<float> m_barTop;
    QList<float> m_barStep;
    QList<float> m_capTop;
    QList<float> m_capVelocity;
    bool m_silent = false;
    qint64 m_silentSince = 0;
    float m_gain = 1.0f;
    int m_interval = kDefaultIntervalMs;
    QTimer *m_timer = nullptr;
};
