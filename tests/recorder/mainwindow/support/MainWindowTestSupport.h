// Helpers the main-window tests share: closing the message boxes a window
// shows, driving its modal dialogs, fresh output folders and decoding what
// was recorded. Header-only; everything runs on the test's (GUI) thread.
#pragma once

#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsWaveformReverseWidget.h"

#include <QApplication>
#include <QByteArray>
#include <QDir>
#include <QMessageBox>
#include <QProcess>
#include <QStringList>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <functional>
#include <memory>
#include <utility>

// Settings for recording what the speaker sink plays, alone, as WAV at
// rate and channels; slicing as sliceType says (0 the default, by time).
inline void recordSpeakerAsWav(const char *speaker, int sliceType, int rate = 48000, int channels = 2)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setRecordFromType(1); // PC sounds only
    s.setOutputAudioPCDevID(QLatin1String(speaker));
    s.setOutputFormat(QStringLiteral("WAV"));
    s.setSampleRate(rate);
    s.setChannels(channels);
    s.setLimitType(sliceType);
}

// Closes every message box that opens and keeps its texts.
class BoxCatcher : public QObject
{
public:
    QStringList texts;
    // For each box: whether the window it was shown over was visible then.
    QList<bool> overVisibleWindow;
    // Called for each box while it is open, before it is closed: a test looks
    // at what the window shows behind it.
    std::function<void(QMessageBox *)> whileOpen;
    BoxCatcher()
    {
        m_timer.setInterval(20);
        QObject::connect(&m_timer, &QTimer::timeout, this, [this] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    texts << box->text();
                    overVisibleWindow << (box->parentWidget() && box->parentWidget()->window()->isVisible());
                    if (whileOpen)
                        whileOpen(box);
                    box->done(QMessageBox::Ok);
                }
            }
        });
        m_timer.start();
    }

private:
    QTimer m_timer;
};

// Runs `act` once on the first visible modal dialog of type D; message boxes
// on the way are closed and recorded.
template <typename D> class ModalDriver
{
public:
    bool seen = false;
    QStringList boxes;
    explicit ModalDriver(std::function<void(D *)> act)
        : m_act(std::move(act))
    {
        m_timer.setInterval(50);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            QWidget *w = QApplication::activeModalWidget();
            if (auto *box = qobject_cast<QMessageBox *>(w)) {
                boxes << box->text();
                box->done(QMessageBox::Ok);
            } else if (auto *d = qobject_cast<D *>(w); d && !seen && d->isVisible()) {
                seen = true;
                m_act(d);
            }
        });
        m_timer.start();
    }

private:
    std::function<void(D *)> m_act;
    QTimer m_timer;
};

// A window that goes away ends the program's event loop, which also ends
// every modal loop started later; run one application loop to clear that
// before the next window shows boxes of its own.
inline void clearEndedEventLoop()
{
    QTimer::singleShot(0, qApp, [] { QCoreApplication::exit(0); });
    QCoreApplication::exec();
}

// A fresh, empty folder `name` under `tmp`, made the recorder's output folder.
inline QString freshOutputFolder(const QTemporaryDir &tmp, const QString &name)
{
    const QString path = tmp.filePath(name);
    QDir().mkpath(path);
    MCsAppSettings::instance().setOutputDirectory(path);
    return path;
}

// A media file decoded by FFmpeg to mono 16 kHz signed 16-bit samples.
inline QByteArray decodeMono16k(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                       QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-ac"),
                                       QStringLiteral("1"), QStringLiteral("-ar"), QStringLiteral("16000"),
                                       QStringLiteral("-")});
    p.waitForFinished(30000);
    return p.readAllStandardOutput();
}

// Writes `seconds` of a sine tone to `raw` as raw 48 kHz stereo s16, what
// playRawInto plays; true when sox made it.
inline bool writeToneRaw(const QString &raw, int seconds, int frequencyHz, double volume)
{
    QProcess sox;
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("raw"),
                                      QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-c"),
                                      QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"),
                                      QStringLiteral("-e"), QStringLiteral("signed"), raw, QStringLiteral("synth"),
                                      QString::number(seconds), QStringLiteral("sine"), QString::number(frequencyHz),
                                      QStringLiteral("vol"), QString::number(volume)});
    return sox.waitForFinished(30000) && sox.exitCode() == 0;
}

// Speaks `text` with espeak-ng into `wav`, then writes it `repeats` more times
// over to `raw` as raw 48 kHz stereo s16, what playRawInto plays; true when
// both tools succeeded.
inline bool writeSpeechRaw(const QString &wav, const QString &raw, const QString &text, int repeats)
{
    QProcess espeak;
    espeak.start(QStringLiteral("espeak-ng"), {QStringLiteral("-w"), wav, text});
    if (!espeak.waitForFinished(30000) || espeak.exitCode() != 0)
        return false;
    QProcess sox;
    sox.start(QStringLiteral("sox"),
              {wav, QStringLiteral("-t"), QStringLiteral("raw"), QStringLiteral("-r"), QStringLiteral("48000"),
               QStringLiteral("-c"), QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"),
               QStringLiteral("-e"), QStringLiteral("signed"), raw, QStringLiteral("repeat"), QString::number(repeats)});
    return sox.waitForFinished(60000) && sox.exitCode() == 0;
}

// Starts pacat playing a raw 48 kHz stereo s16 file into `sink`; the caller
// checks that it started.
inline std::unique_ptr<QProcess> playRawInto(const char *sink, const QString &raw)
{
    auto player = std::make_unique<QProcess>();
    player->setStandardInputFile(raw);
    player->start(QStringLiteral("pacat"), {QStringLiteral("-d"), QLatin1String(sink), QStringLiteral("--format=s16le"),
                                            QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                                            QStringLiteral("--latency-msec=20")});
    return player;
}

// Ends a player started by playRawInto, if any.
inline void stopPlayer(const std::unique_ptr<QProcess> &player)
{
    if (player) {
        player->kill();
        player->waitForFinished(3000);
    }
}

// Suspends or resumes a sink of the private sound server. A suspended sink
// plays nothing, so the loopback capture of its monitor gets no block until
// it is resumed: how a first block that comes late is held back on purpose.
// PulseAudio honours it; PipeWire's null sinks keep running. True when pactl
// accepted it.
inline bool suspendSink(const char *sink, bool suspend)
{
    return QProcess::execute(QStringLiteral("pactl"), {QStringLiteral("suspend-sink"), QLatin1String(sink),
                                                       suspend ? QStringLiteral("1") : QStringLiteral("0")})
        == 0;
}

// Whether the window's waveform shows any sound in its history: the sound
// server delivers PC sound, as a user sees before pressing Record.
inline bool waveformShowsSound(const MCsWaveformReverseWidget &wave)
{
    const QList<int> levels = wave.levels();
    return !levels.isEmpty() && *std::max_element(levels.begin(), levels.end()) > 0;
}
