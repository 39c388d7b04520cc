#pragma once

#include "recorder/player/IWaveformWidget.h"

#include <QColor>
#include <QImage>
#include <QList>
#include <QMutex>
#include <QPointer>
#include <QTimer>
#include <QWidget>

class QPainter;

// The main window's scrolling, mirrored level history: one pixel column per
// animation step, grey while idle and green while recording. Lives on the
// interface thread; its lists are still guarded by a mutex so a feeder on
// another thread could call updateWaveform.
class MCsWaveformReverseWidget : public QWidget, public IWaveformWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultIntervalMs = 50;
    static constexpr int kMinimumHeight = 40;
    static constexpr float kLevelGain = 2.2f;

    explicit MCsWaveformReverseWidget(QWidget *parent = nullptr);
    ~MCsWaveformReverseWidget() override;

    void startShowWave() override;
    void stopShowWave() override;
    void setRecordingMark() override;
    void clearRecordingMark() override;
    void setFormat(const QAudioFormat &format) override;
    void setFormatAndSource(const QAudioFormat &format, QObject *source) override;
    void reset() override;
    void setInterval(int ms) override;
    int columnCount() const override;

    // Read-outs for the window's tests and diagnostics.
    QList<int> levels() const;
    QList<quint8> marks() const;
    bool isShowing() const { return m_timer.isActive(); }
    int pendingBlocks() const;

public slots:
    void updateWaveform(const QByteArray &realTimeData) override;
    void animateBlocks() override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;

private:
    void fitColumnsLocked(int cols);
    void paintBackground(QPainter &p, const QSize &size) const;
    void paintBarsLocked(QImage &image, int w, int h, int h2, qreal dpr) const;

    QPointer<QObject> m_source;
    QAudioFormat m_format;
    bool m_formatSet = false;
    QList<int> m_levels;
    QList<quint8> m_marks;
    mutable QMutex m_mutex;
    QTimer m_timer;
    int m_interval = kDefaultIntervalMs;
    const QColor m_idleFill{102, 102, 102, 255};
    const QColor m_idleStripe{153, 153, 153, 255};
    const QColor m_markFill{0, 255, 0, 255};
    const QColor m_markStripe{102, 255, 102, 255};
    bool m_markActive = false;
    int m_maxLevel = 0;
    int m_columnWidth = 1;
    double m_levelSum = 0.0;
    int m_blockCount = 0;
    int m_gridStep = 20;
    const QColor m_gridColor{200, 200, 200, 60};
    // Black with the grid for the current size, and the picture composed on
    // it (interface thread only); the picture is composed again only after
    // the levels or marks changed (m_frameStale, under the mutex).
    QImage m_background;
    QImage m_frame;
    bool m_frameStale = true;
};
