// The window's microphone meter and its note on the private sound server:
// espeak-ng speech plays into the microphone feed, and the meter has to move
// and the note has to speak in every mode that records the microphone, with
// the microphone's effects on or off.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"

#include <QLabel>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include "tests/support/SoundTestMain.h"

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMicFeed = "mcs_micfeed";
constexpr const char *kMic = "mcs_mic";
// Long enough for capture to start and the meter's warm-up to pass on a
// loaded machine; the check ends as soon as the meter moved.
constexpr int kMeterWaitMs = 30000;
} // namespace

class TestPulseMicMeter : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    std::unique_ptr<QProcess> m_player;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        const QString wav = m_tmp.filePath(QStringLiteral("speech.wav"));
        const QString raw = m_tmp.filePath(QStringLiteral("speech.raw"));
        QVERIFY(writeSpeechRaw(
            wav, raw,
            QStringLiteral("Hello, this is the microphone speaking. One two three four five."),
            60));
        m_player = playRawInto(kMicFeed, raw);
        QVERIFY(m_player->waitForStarted(5000));
    }

    void cleanupTestCase()
    {
        stopPlayer(m_player);
    }

    void init()
    {
        clearEndedEventLoop();
    }

    void meterFollowsTheMicrophone_data()
    {
        QTest::addColumn<int>("recordFrom");
        QTest::addColumn<bool>("effects");
        QTest::newRow("microphone, effects off") << Recorder::storedValue(Recorder::RecordFrom::MicrophoneOnly) << false;
        QTest::newRow("microphone, effects on") << Recorder::storedValue(Recorder::RecordFrom::MicrophoneOnly) << true;
        QTest::newRow("pc sounds and mic, effects off")
            << Recorder::storedValue(Recorder::RecordFrom::PCSoundsAndMicrophone) << false;
    }

    void meterFollowsTheMicrophone()
    {
        QFETCH(int, recordFrom);
        QFETCH(bool, effects);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(recordFrom);
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setInputMicDevID(QLatin1String(kMic));
        s.setInputMicDevVolume({});
        s.setNoiseSuppressionEnabled(effects);
        s.setVolumeGainEnabled(false);
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setLimitType(0);

        MCsPurlwavePro w(false, false, QString());
        w.show();
        QTRY_VERIFY_WITH_TIMEOUT(w.collector() && w.collector()->isRunning(), 15000);
        MCsPurlwaveProForm *ui = w.form();
        QTRY_VERIFY_WITH_TIMEOUT(ui->m_micMeter->level() > 0.0, kMeterWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!ui->m_micSoundNote->text().isEmpty(), kMeterWaitMs);
    }
};

MCS_SOUND_TEST_MAIN(TestPulseMicMeter)
#include "tst_pulse_mic_meter.moc"
