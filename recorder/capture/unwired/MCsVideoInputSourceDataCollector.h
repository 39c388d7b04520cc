#pragma once

#include "recorder/capture/unwired/MCsVideoFrame.h"
#include "recorder/capture/unwired/MCsVideoOutputNode.h"

#include <QMutex>
#include <QObject>
#include <QString>

#include <memory>

class MCsMediaGraph;

// Video counterpart of the audio input collector: owns a picture graph and
// re-announces its output node's frames. Lives on the control thread;
// frameReady arrives there queued from the graph's video tick.
class MCsVideoInputSourceDataCollector : public QObject
{
    Q_OBJECT
public:
    enum CaptureMode { None = 0, Screen = 1, Window = 2, Camera = 3, ScreenAndCamera = 4 };
    Q_ENUM(CaptureMode)

    static constexpr int kDefaultWidth = 1920;
    static constexpr int kDefaultHeight = 1080;
    static constexpr int kDefaultFps = 30;

    explicit MCsVideoInputSourceDataCollector(QObject *parent = nullptr);
    // Stops and deletes the graph, then drops the output node.
    ~MCsVideoInputSourceDataCollector() override;

    // Takes ownership of a built graph whose pictures end in output.
    void attachGraph(MCsMediaGraph *graph, MCsVideoOutputNodePtr output);
    MCsMediaGraph *graph() const { return m_graph; }
    int width() const { return m_width; }
    int height() const { return m_height; }
    int framesPerSecond() const { return m_fps; }
    QString codecName() const { return m_codecName; }

signals:
    void modeChanged(CaptureMode mode);
    void frameReady(MCsVideoFramePtr frame);
    void started();
    void stopped();
    void error(const QString &message);
    void paused();
    void resumed();

private:
    MCsMediaGraph *m_graph = nullptr;
    int m_width = kDefaultWidth;
    int m_height = kDefaultHeight;
    int m_fps = kDefaultFps;
    QString m_codecName = QStringLiteral("h264");
    QMutex m_mutex; // the output node
    MCsVideoOutputNodePtr m_output;
};
