// The platform audio layer against the private sound server: endpoint lists,
// loopback streams (format negotiation, packets, failure), device changes.
#include "platform/audio/MCsAudioDeviceWatcher.h"
#include "platform/audio/MCsAudioEndpoints.h"
#include "platform/audio/MCsLoopbackStream.h"
#include "platform/audio/MCsPlaybackStream.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QElapsedTimer>
#include <QMutex>
#include <QScopeGuard>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;
using Sample = MCsPcmStreamFormat::Sample;

Q_DECLARE_METATYPE(MCsPcmStreamFormat)

namespace {

constexpr int kDefaultChangeWaitMs = 30000;

QString currentDefaultSink()
{
    QString out;
    pactl({QStringLiteral("get-default-sink")}, &out);
    return out.trimmed();
}

// The speaker's format as the server reports it: PulseAudio's null sink keeps
// the s16 it was created with, PipeWire's null sinks are always float32.
MCsPcmStreamFormat speakerFormat()
{
    const QString name = serverSampleFormat(QLatin1String(kSpeakerSink));
    const Sample sample = name == QLatin1String("float32le") ? Sample::Float32
        : name == QLatin1String("s32le")                      ? Sample::Int32
        : name == QLatin1String("u8")                         ? Sample::UInt8
        : name == QLatin1String("s16le")                      ? Sample::Int16
                                                              : Sample::Unknown;
    MCsPcmStreamFormat f;
    f.sampleRate = 48000;
    f.channels = 2;
    f.sample = sample;
    return f;
}

// Collects what a loopback stream delivers (stream event thread -> test thread).
struct PacketSink
{
    QMutex mutex;
    QByteArray bytes;
    qint64 silentBytes = 0;
    int packets = 0;
    qint64 largestPacket = 0;
    bool misaligned = false;
    std::atomic<int> failures{0};
    MCsLoopbackStream::EndCause failure = MCsLoopbackStream::EndCause::Failed;

    void attach(MCsLoopbackStream &s, int frameBytes)
    {
        s.setPacketCallback([this, frameBytes](const char *data, qint64 n, bool silent) {
            QMutexLocker l(&mutex);
            ++packets;
            largestPacket = qMax(largestPacket, n);
            if (frameBytes > 0 && n % frameBytes != 0)
                misaligned = true;
            if (silent) {
                silentBytes += n;
                bytes.append(QByteArray(int(n), '\0'));
            } else {
                bytes.append(data, int(n));
            }
        });
        s.setFailureCallback([this](MCsLoopbackStream::EndCause cause, const QString &) {
            QMutexLocker l(&mutex);
            failure = cause;
            ++failures;
        });
    }
    QByteArray take()
    {
        QMutexLocker l(&mutex);
        QByteArray b = bytes;
        bytes.clear();
        return b;
    }
};

MCsPcmStreamFormat fmt(int rate, int channels, Sample s)
{
    MCsPcmStreamFormat f;
    f.sampleRate = rate;
    f.channels = channels;
    f.sample = s;
    return f;
}

} // namespace

class TestPulsePlatformAudio : public QObject
{
    Q_OBJECT

private slots:
    void listsFixtureSinksWithFormatsAndMonitors()
    {
        QString error;
        const QList<MCsRenderEndpoint> list = MCsAudioEndpoints::listRenderEndpoints(&error);
        QVERIFY2(!list.isEmpty(), qPrintable(error));
        const MCsRenderEndpoint *speaker = nullptr;
        const MCsRenderEndpoint *feed = nullptr;
        for (const MCsRenderEndpoint &e : list) {
            if (e.id == QLatin1String(kSpeakerSink))
                speaker = &e;
            if (e.id == QLatin1String(kMicFeedSink))
                feed = &e;
        }
        QVERIFY(speaker && feed);
        QCOMPARE(speaker->name, QStringLiteral("MCs_Speaker"));
        QCOMPARE(speaker->state, QStringLiteral("Active"));
        QVERIFY(speaker->isDefault);
        QVERIFY(!feed->isDefault);
        QVERIFY2(speakerFormat().isValid(), "the server reports the speaker's format");
        QCOMPARE(speaker->mixFormat, speakerFormat());
        QCOMPARE(speaker->monitorSource, QStringLiteral("mcs_speaker.monitor"));
        QCOMPARE(MCsAudioEndpoints::defaultRenderEndpointId(), QStringLiteral("mcs_speaker"));

        const QStringList monitors = MCsAudioEndpoints::monitorSourceNames();
        QVERIFY(monitors.contains(QStringLiteral("mcs_speaker.monitor")));
        QVERIFY(monitors.contains(QStringLiteral("mcs_micfeed.monitor")));
        QVERIFY2(!monitors.contains(QLatin1String(kMicSource)), "a virtual microphone is not a monitor");
    }

    void negotiatesRequestedOrEndpointFormat_data()
    {
        QTest::addColumn<QString>("endpoint");
        QTest::addColumn<MCsPcmStreamFormat>("requested");
        QTest::addColumn<MCsPcmStreamFormat>("expected");
        QTest::addColumn<QString>("expectedEndpoint");
        QTest::newRow("exact s16 stereo") << "mcs_speaker" << fmt(48000, 2, Sample::Int16)
                                          << fmt(48000, 2, Sample::Int16) << "mcs_speaker";
        QTest::newRow("float mono 44.1k converted by the server")
            << "mcs_speaker" << fmt(44100, 1, Sample::Float32) << fmt(44100, 1, Sample::Float32) << "mcs_speaker";
        QTest::newRow("s32 16k") << "mcs_micfeed" << fmt(16000, 2, Sample::Int32) << fmt(16000, 2, Sample::Int32)
                                 << "mcs_micfeed";
        QTest::newRow("unknown sample kind takes the endpoint format")
            << "mcs_speaker" << fmt(22050, 1, Sample::Unknown) << speakerFormat() << "mcs_speaker";
        QTest::newRow("empty id records the default endpoint")
            << "" << fmt(48000, 2, Sample::Int16) << fmt(48000, 2, Sample::Int16) << "mcs_speaker";
        QTest::newRow("unknown id records the default endpoint")
            << "no_such_sink" << fmt(48000, 2, Sample::Int16) << fmt(48000, 2, Sample::Int16) << "mcs_speaker";
    }

    void negotiatesRequestedOrEndpointFormat()
    {
        QFETCH(QString, endpoint);
        QFETCH(MCsPcmStreamFormat, requested);
        QFETCH(MCsPcmStreamFormat, expected);
        QFETCH(QString, expectedEndpoint);
        MCsLoopbackStream stream;
        QVERIFY2(stream.open(endpoint, requested), qPrintable(stream.lastError()));
        QCOMPARE(stream.negotiatedFormat(), expected);
        QCOMPARE(stream.endpointId(), expectedEndpoint);
    }

    // A tone played into the sink comes back through the monitor in small,
    // frame-aligned packets that carry the tone.
    void deliversPlayedSoundInSmallPackets()
    {
        MCsLoopbackStream stream;
        PacketSink sink;
        sink.attach(stream, 4);
        QVERIFY2(stream.open(QLatin1String(kSpeakerSink), fmt(48000, 2, Sample::Int16)), qPrintable(stream.lastError()));
        QVERIFY(stream.start());
        auto player = play(QLatin1String(kSpeakerSink), tone(48000, 2, 440.0, 1.5, 0.5), 48000, 2);
        QVERIFY(player);
        QVERIFY(player->waitForFinished(20000));
        QTest::qWait(200);
        stream.close();
        const QByteArray got = sink.take();
        QVERIFY2(got.size() > 48000 * 4, "at least a second of audio");
        QVERIFY(!sink.misaligned);
        // Low latency: packets of tens of milliseconds, not the idle monitor's seconds.
        QVERIFY2(sink.largestPacket <= 48000 * 4 / 5, qPrintable(QString::number(sink.largestPacket)));
        QVERIFY2(rms16(got) > 0.1, qPrintable(QString::number(rms16(got))));
        QCOMPARE(sink.failures.load(), 0);
    }

    // Removing the recorded endpoint ends the stream with a failure report
    // that says so, instead of leaving it silent.
    void reportsRemovedEndpoint()
    {
        const QString name = QStringLiteral("mcs_platform_tmp_%1").arg(QCoreApplication::applicationPid());
        const int module = loadNullSink(name);
        QVERIFY(module >= 0);
        MCsLoopbackStream stream;
        PacketSink sink;
        sink.attach(stream, 4);
        QVERIFY2(stream.open(name, fmt(48000, 2, Sample::Int16)), qPrintable(stream.lastError()));
        QCOMPARE(stream.endpointId(), name);
        QVERIFY(stream.start());
        QTest::qWait(200);
        QVERIFY(unloadModule(module));
        QTRY_COMPARE_WITH_TIMEOUT(sink.failures.load(), 1, 10000);
        QCOMPARE(int(sink.failure), int(MCsLoopbackStream::EndCause::EndpointRemoved));
    }

    // A microphone is recorded through its own source: what is played into
    // its feed arrives; a monitor or an unknown source is refused instead of
    // quietly recording something else.
    void capturesMicrophoneSourceOnly()
    {
        MCsLoopbackStream stream;
        PacketSink sink;
        sink.attach(stream, 4);
        QVERIFY2(stream.openCapture(QLatin1String(kMicSource), fmt(48000, 2, Sample::Int16)),
                 qPrintable(stream.lastError()));
        QCOMPARE(stream.endpointId(), QLatin1String(kMicSource));
        QCOMPARE(stream.negotiatedFormat(), fmt(48000, 2, Sample::Int16));
        QVERIFY(stream.start());
        auto player = play(QLatin1String(kMicFeedSink), tone(48000, 2, 440.0, 1.5, 0.5), 48000, 2);
        QVERIFY(player);
        QVERIFY(player->waitForFinished(20000));
        QTest::qWait(200);
        stream.close();
        const QByteArray got = sink.take();
        QVERIFY2(got.size() > 48000 * 4, "at least a second of audio");
        QVERIFY2(rms16(got) > 0.1, qPrintable(QString::number(rms16(got))));
        QCOMPARE(sink.failures.load(), 0);

        for (const QString &id : {QLatin1String(kSpeakerSink) + QLatin1String(".monitor"), QStringLiteral("no_such_mic"),
                                  QString()}) {
            MCsLoopbackStream refused;
            QVERIFY2(!refused.openCapture(id, fmt(48000, 2, Sample::Int16)), qPrintable(id));
            QVERIFY(!refused.lastError().isEmpty());
        }
        // The microphone list leaves the monitors out.
        QStringList ids;
        for (const MCsCaptureEndpoint &e : MCsAudioEndpoints::listCaptureEndpoints())
            ids << e.id;
        QVERIFY2(ids.contains(QLatin1String(kMicSource)), qPrintable(ids.join(QLatin1Char(' '))));
        QVERIFY2(!ids.contains(QLatin1String(kSpeakerSink) + QLatin1String(".monitor")), qPrintable(ids.join(QLatin1Char(' '))));
    }

    // A playback stream plays what is written on the named output (heard on
    // its monitor), its played time grows to what was written and never
    // passes it; an unknown output is refused, and an output removed while
    // playing ends the stream with a failure report.
    void playbackStreamPlaysAndCountsTime()
    {
        MCsLoopbackStream monitor;
        PacketSink heard;
        heard.attach(monitor, 4);
        QVERIFY2(monitor.open(QLatin1String(kSpeakerSink), fmt(48000, 2, Sample::Int16)), qPrintable(monitor.lastError()));
        QVERIFY(monitor.start());

        MCsPlaybackStream out;
        std::atomic<int> failures{0};
        out.setFailureCallback([&](const QString &) { ++failures; });
        QVERIFY2(out.open(QLatin1String(kSpeakerSink), fmt(48000, 2, Sample::Int16)), qPrintable(out.lastError()));
        const QByteArray pcm = tone(48000, 2, 440.0, 1.5, 0.5);
        const qint64 totalUs = qint64(pcm.size()) / 4 * 1000000 / 48000;
        qint64 written = 0;
        qint64 lastPlayed = 0;
        bool monotonic = true;
        QElapsedTimer t;
        t.start();
        while (written < pcm.size() && t.elapsed() < 20000) {
            const qint64 room = std::min<qint64>(out.writableBytes(), pcm.size() - written);
            if (room > 0)
                written += out.write(pcm.constData() + written, room);
            const qint64 played = out.playedUSecs();
            monotonic = monotonic && played >= lastPlayed;
            lastPlayed = played;
            QVERIFY(played <= qint64(written) / 4 * 1000000 / 48000);
            QTest::qWait(5);
        }
        QCOMPARE(written, qint64(pcm.size()));
        // Within the buffer the stream asked for, the rest is played out.
        QVERIFY2(out.pendingUSecs() <= 2 * MCsPlaybackStream::kTargetLatencyMs * 1000,
                 qPrintable(QString::number(out.pendingUSecs())));
        QTRY_VERIFY_WITH_TIMEOUT(out.playedUSecs() >= totalUs - 50000, 10000);
        QVERIFY(out.playedUSecs() <= totalUs);
        QVERIFY(monotonic);
        QTest::qWait(300);
        monitor.close();
        out.close();
        const QByteArray got = heard.take();
        QVERIFY2(rms16(got) > 0.1, qPrintable(QString::number(rms16(got))));
        QCOMPARE(failures.load(), 0);

        MCsPlaybackStream refused;
        QVERIFY(!refused.open(QStringLiteral("no_such_output"), fmt(48000, 2, Sample::Int16)));
        QVERIFY(!refused.lastError().isEmpty());

        const QString name = QStringLiteral("mcs_play_tmp_%1").arg(QCoreApplication::applicationPid());
        const int module = loadNullSink(name);
        QVERIFY(module >= 0);
        MCsPlaybackStream doomed;
        std::atomic<int> lost{0};
        doomed.setFailureCallback([&](const QString &) { ++lost; });
        QVERIFY2(doomed.open(name, fmt(48000, 2, Sample::Int16)), qPrintable(doomed.lastError()));
        QVERIFY(unloadModule(module));
        QTRY_COMPARE_WITH_TIMEOUT(lost.load(), 1, 10000);
    }

    // The watcher on a server of its own that is down, comes up, is killed and
    // comes up again: it finds the server each time within the promised time,
    // says when it went away, and logs each outage once however long it lasts.
    void watcherReconnectsToARestartedServer()
    {
        QTemporaryDir dir(QStringLiteral("/tmp/mcs-watch-XXXXXX"));
        QVERIFY(dir.isValid());
        const QString script = QStringLiteral(MCS_SOURCE_DIR "/scripts/")
            + (qEnvironmentVariable("MCS_SOUND_SERVER") == QLatin1String("pipewire") ? QStringLiteral("pipewire-fixture.sh")
                                                                                   : QStringLiteral("pulse-fixture.sh"));
        const auto fixture = [&](const QString &cmd) {
            return QProcess::execute(QStringLiteral("bash"), {script, cmd, dir.path()}) == 0;
        };
        const QByteArray sharedServer = qgetenv("PULSE_SERVER");
        qputenv("PULSE_SERVER", "unix:" + dir.filePath(QStringLiteral("native")).toUtf8());
        auto restore = qScopeGuard([&] {
            qputenv("PULSE_SERVER", sharedServer);
            fixture(QStringLiteral("stop"));
        });
        static QStringList outageLines;
        static QtMessageHandler previous = nullptr;
        outageLines.clear();
        previous = qInstallMessageHandler([](QtMsgType type, const QMessageLogContext &ctx, const QString &text) {
            if (text.contains(QLatin1String("[AudioServer]")) && text.contains(QLatin1String("unreachable")))
                outageLines << text;
            if (previous)
                previous(type, ctx, text);
        });
        auto unhook = qScopeGuard([] { qInstallMessageHandler(previous); });

        MCsAudioDeviceWatcher watcher;
        watcher.setReconnect(true);
        QSignalSpy lost(&watcher, &MCsAudioDeviceWatcher::serverLost);
        QSignalSpy back(&watcher, &MCsAudioDeviceWatcher::serverAvailable);
        QVERIFY(!watcher.start());
        // Long enough for the back-off to reach its longest interval.
        QTest::qWait(3 * MCsAudioDeviceWatcher::kLongestRetryMs);
        QCOMPARE(outageLines.size(), 1);
        QVERIFY(fixture(QStringLiteral("start")));
        QTRY_COMPARE_WITH_TIMEOUT(back.size(), 1, MCsAudioDeviceWatcher::kLongestRetryMs + 2000);
        QVERIFY(watcher.isWatching());
        // A stream recording on that server when it dies says the server went
        // away, not that its device was removed or that it failed otherwise.
        PacketSink recorded; // outlives the stream that feeds it
        MCsLoopbackStream stream;
        recorded.attach(stream, 4);
        QVERIFY2(stream.open(QString(), fmt(48000, 2, Sample::Int16)), qPrintable(stream.lastError()));
        QVERIFY(stream.start());

        QFile pidFile(dir.filePath(qEnvironmentVariable("MCS_SOUND_SERVER") == QLatin1String("pipewire")
                                       ? QStringLiteral("pipewire-pulse.pid")
                                       : QStringLiteral("daemon.pid")));
        QVERIFY(pidFile.open(QIODevice::ReadOnly));
        QVERIFY(QProcess::execute(QStringLiteral("kill"), {QStringLiteral("-9"), QString::fromLatin1(pidFile.readAll()).trimmed()}) == 0);
        QTRY_COMPARE_WITH_TIMEOUT(lost.size(), 1, 10000);
        QVERIFY(!watcher.isWatching());
        QTRY_COMPARE_WITH_TIMEOUT(recorded.failures.load(), 1, 10000);
        QCOMPARE(int(recorded.failure), int(MCsLoopbackStream::EndCause::ServerGone));
        stream.close();
        QTest::qWait(2 * MCsAudioDeviceWatcher::kLongestRetryMs);
        QCOMPARE(outageLines.size(), 2);
        QVERIFY(fixture(QStringLiteral("start")));
        QTRY_COMPARE_WITH_TIMEOUT(back.size(), 2, MCsAudioDeviceWatcher::kLongestRetryMs + 2000);
        QCOMPARE(lost.size(), 1);
    }

    void watcherNotifiesEndpointChanges()
    {
        MCsAudioDeviceWatcher watcher;
        QVERIFY2(watcher.start(), qPrintable(watcher.lastError()));
        QSignalSpy added(&watcher, &MCsAudioDeviceWatcher::renderEndpointAdded);
        QSignalSpy removed(&watcher, &MCsAudioDeviceWatcher::renderEndpointRemoved);
        QSignalSpy defaults(&watcher, &MCsAudioDeviceWatcher::defaultRenderEndpointChanged);
        QSignalSpy changed(&watcher, &MCsAudioDeviceWatcher::renderEndpointsChanged);
        QSignalSpy micsChanged(&watcher, &MCsAudioDeviceWatcher::captureEndpointsChanged);

        const QString name = QStringLiteral("mcs_watch_tmp_%1").arg(QCoreApplication::applicationPid());
        const int module = loadNullSink(name);
        QVERIFY(module >= 0);
        QTRY_VERIFY_WITH_TIMEOUT(added.count() >= 1, 10000);
        QCOMPARE(added.last().at(0).toString(), name);

        // The speaker is the default again whatever happens here: a default
        // left on a sink that is then unloaded would move every later test's
        // recording elsewhere on this server.
        const auto restoreDefault = qScopeGuard([] {
            pactl({QStringLiteral("set-default-sink"), QLatin1String(kSpeakerSink)});
        });
        // PipeWire's session manager takes up a new default in its own time,
        // which once passed 10 s on a loaded machine.
        QVERIFY(pactl({QStringLiteral("set-default-sink"), name}));
        QTRY_VERIFY2_WITH_TIMEOUT(!defaults.isEmpty() && defaults.last().at(0).toString() == name,
                                  qPrintable(QStringLiteral("server's default: %1").arg(currentDefaultSink())),
                                  kDefaultChangeWaitMs);
        QVERIFY(pactl({QStringLiteral("set-default-sink"), QLatin1String(kSpeakerSink)}));
        QTRY_VERIFY2_WITH_TIMEOUT(defaults.last().at(0).toString() == QLatin1String(kSpeakerSink),
                                  qPrintable(QStringLiteral("server's default: %1").arg(currentDefaultSink())),
                                  kDefaultChangeWaitMs);

        QVERIFY(unloadModule(module));
        QTRY_VERIFY_WITH_TIMEOUT(removed.count() >= 1, 10000);
        QCOMPARE(removed.last().at(0).toString(), name);
        QVERIFY(changed.count() >= 4);
        // The sink's monitor came and went with it: no microphone did.
        QCOMPARE(micsChanged.count(), 0);
    }

    // A microphone's source (a remap source over a private sink, as a
    // virtual microphone is made) that goes away is reported by the name
    // capture devices carry, whether it existed when watching began or came
    // later; the sink under it is reported as a render endpoint, not as a
    // capture source of that name.
    void watcherNotifiesCaptureSourceRemoval_data()
    {
        QTest::addColumn<bool>("knownAtStart");
        QTest::newRow("source present at start") << true;
        QTest::newRow("source added while watching") << false;
    }
    void watcherNotifiesCaptureSourceRemoval()
    {
        QFETCH(bool, knownAtStart);
        const QString sink = QStringLiteral("mcs_srcwatch_%1_%2").arg(knownAtStart).arg(QCoreApplication::applicationPid());
        const QString source = sink + QStringLiteral("_mic");
        const int sinkModule = loadNullSink(sink);
        QVERIFY(sinkModule >= 0);
        auto unloadSink = qScopeGuard([&] { unloadModule(sinkModule); });
        int sourceModule = -1;
        auto loadSource = [&] {
            QString out;
            if (pactl({QStringLiteral("load-module"), QStringLiteral("module-remap-source"), "source_name=" + source,
                       "master=" + sink + QStringLiteral(".monitor")},
                      &out))
                sourceModule = out.toInt();
            return sourceModule >= 0;
        };
        auto unloadSource = qScopeGuard([&] {
            if (sourceModule >= 0)
                unloadModule(sourceModule);
        });

        MCsAudioDeviceWatcher watcher;
        QSignalSpy removed(&watcher, &MCsAudioDeviceWatcher::captureEndpointRemoved);
        QSignalSpy added(&watcher, &MCsAudioDeviceWatcher::captureEndpointAdded);
        QSignalSpy micsChanged(&watcher, &MCsAudioDeviceWatcher::captureEndpointsChanged);
        if (knownAtStart)
            QVERIFY(loadSource());
        QVERIFY2(watcher.start(), qPrintable(watcher.lastError()));
        if (!knownAtStart) {
            QVERIFY(loadSource());
            // The new source's name arrives by a query of its own; it is
            // told as a new microphone.
            QTRY_VERIFY_WITH_TIMEOUT(!added.isEmpty(), 10000);
            QCOMPARE(added.first().at(0).toString(), source);
        }
        QVERIFY(removed.isEmpty());
        QCOMPARE(added.count(), knownAtStart ? 0 : 1);
        QCOMPARE(micsChanged.count(), added.count());

        QVERIFY(unloadModule(sourceModule));
        sourceModule = -1;
        QTRY_VERIFY_WITH_TIMEOUT(!removed.isEmpty(), 10000);
        QCOMPARE(removed.first().at(0).toString(), source);
        QTRY_COMPARE_WITH_TIMEOUT(micsChanged.count(), added.count() + 1, 10000);

        // The sink's monitor may go with it (PulseAudio reports it, PipeWire
        // need not); no other name is reported.
        QSignalSpy sinkRemoved(&watcher, &MCsAudioDeviceWatcher::renderEndpointRemoved);
        unloadSink.dismiss();
        QVERIFY(unloadModule(sinkModule));
        QTRY_VERIFY_WITH_TIMEOUT(!sinkRemoved.isEmpty(), 10000);
        QCOMPARE(sinkRemoved.first().at(0).toString(), sink);
        QTest::qWait(500);
        for (const QList<QVariant> &r : std::as_const(removed))
            QVERIFY2(r.at(0).toString() == source || r.at(0).toString() == sink + QStringLiteral(".monitor"),
                     qPrintable(r.at(0).toString()));
    }
};

MCS_SOUND_TEST_GUILESS_MAIN(TestPulsePlatformAudio)
#include "tst_pulse_platform_audio.moc"
