#pragma once

#include <QProcess>
#include <QString>
#include <QStringList>

// A sine tone made by sox and played into a sound-server sink by pacat, the
// two joined by a pipe between the processes themselves. With no shell in
// between, stop() (and the destructor) ends both: a tone run through
// "sh -c 'sox | pacat'" outlived its test when the shell was killed and
// sounded into the following tests' recordings on the same server.
class TonePlayer
{
public:
    TonePlayer() = default;
    TonePlayer(const TonePlayer &) = delete;
    TonePlayer &operator=(const TonePlayer &) = delete;
    ~TonePlayer() { stop(); }

    // s16le, 48 kHz, stereo; volume is sox's factor (1 = full scale).
    bool start(const QString &sink, int seconds, double frequencyHz, double volume, int latencyMs = 20)
    {
        m_sox.setStandardOutputProcess(&m_pacat);
        m_sox.start(QStringLiteral("sox"),
                    {QStringLiteral("-n"), QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-c"),
                     QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"), QStringLiteral("-t"),
                     QStringLiteral("raw"), QStringLiteral("-"), QStringLiteral("synth"), QString::number(seconds),
                     QStringLiteral("sine"), QString::number(frequencyHz), QStringLiteral("vol"),
                     QString::number(volume)});
        m_pacat.start(QStringLiteral("pacat"),
                      {QStringLiteral("--playback"), QStringLiteral("-d"), sink, QStringLiteral("--format=s16le"),
                       QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                       QStringLiteral("--latency-msec=%1").arg(latencyMs)});
        return m_sox.waitForStarted(10000) && m_pacat.waitForStarted(10000);
    }

    void stop()
    {
        for (QProcess *p : {&m_pacat, &m_sox}) {
            if (p->state() != QProcess::NotRunning) {
                p->kill();
                p->waitForFinished(5000);
            }
        }
    }

private:
    QProcess m_sox;
    QProcess m_pacat;
};
