// Capture restarts on the private sound server, as the window does them after
// a settings change: the two streams of a PC-sound-and-microphone capture
// take a moment to line up after each start, and that expected discontinuity
// is logged once per start instead of flooding the log with warnings.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsCaptureSources.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"

#include <QMutex>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/SoundTestMain.h"

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMic = "mcs_mic";
constexpr int kRestarts = 4;
// Captured audio per start: beyond the streams' settling after a start.
constexpr int kCaptureMs = 5000;

QMutex g_mutex;
QStringList g_warnings;
QtMessageHandler g_previous = nullptr;

void collect(QtMsgType type, const QMessageLogContext &context, const QString &text)
{
    if (type == QtWarningMsg
        && (text.contains(QLatin1String("PTS mismatch")) || text.contains(QLatin1String("frame production capped"))
            || text.contains(QLatin1String("missing pts")))) {
        QMutexLocker lock(&g_mutex);
        g_warnings << text;
    }
    if (g_previous)
        g_previous(type, context, text);
}
} // namespace

class TestPulseCaptureRestart : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    std::unique_ptr<QProcess> m_player;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        const QString raw = m_tmp.filePath(QStringLiteral("tone.raw"));
        QVERIFY(writeToneRaw(raw, 120, 440, 0.5));
        m_player = playRawInto(kSpeaker, raw);
        QVERIFY(m_player->waitForStarted(5000));

        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setInputMicDevID(QLatin1String(kMic));
        s.setInputMicDevVolume({});
        s.setNoiseSuppressionEnabled(false);
        s.setVolumeGainEnabled(false);
        s.setSampleRate(48000);
        s.setChannels(2);
    }

    void cleanupTestCase()
    {
        stopPlayer(m_player);
    }

    void restartsDoNotFloodTheLog()
    {
        const auto mode = MCsCaptureSources::Mode::MicAndPC;
        MCsCaptureSources sources;
        g_previous = qInstallMessageHandler(collect);
        auto restore = qScopeGuard([] { qInstallMessageHandler(g_previous); });
        for (int i = 0; i < kRestarts; ++i) {
            sources.choosePreferredFormat(mode);
            sources.reconfigure(mode);
            QVERIFY(sources.rebuild(true));
            QVERIFY(sources.isRunning());
            // Drain what is captured, as the window's pump does.
            QElapsedTimer t;
            t.start();
            while (t.elapsed() < kCaptureMs) {
                QAudioFormat format;
                sources.takeBlock(50, &format);
                QTest::qWait(50);
            }
        }
        sources.stop();
        QMutexLocker lock(&g_mutex);
        // Expected discontinuities are not warnings; a stray one on a loaded
        // machine may be real, but never one per restart.
        QVERIFY2(g_warnings.size() < kRestarts, qPrintable(g_warnings.join(QLatin1Char('\n'))));
    }
};

MCS_SOUND_TEST_MAIN(TestPulseCaptureRestart)
#include "tst_pulse_capture_restart.moc"
