// The main window's Settings and device buttons on the private sound server:
// they open the two dialogs, and what is chosen there shapes the next
// recording (bit rate, slices, file names, microphone volume and share),
// checked by decoding the files.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"

#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLineEdit>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QSlider>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include "tests/support/SoundTestMain.h"

namespace {
// The tests play sound into kSpeaker and kMicFeed, and select kSpeaker and kMic as the devices to
// record. What goes into kMicFeed has to come out of kMic, or the microphone case measures
// silence.
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMicFeed = "mcs_micfeed";
constexpr const char *kMic = "mcs_mic";
// Equal-power shares: sqrt(0.2) against sqrt(0.8) is -6.02 dB.
const double kShare20Against80Db = 20 * std::log10(std::sqrt(0.2 / 0.8));
// Accepts -7.5 to -4.5 dB, which is an amplitude ratio of about 0.42 to 0.59 around the expected
// 0.5.
constexpr double kShareToleranceDb = 1.5;

// RMS of the decoded file without its first and last half second.
double innerRms(const QString &path)
{
    // Two bytes hold one sample, so the sample count is half the byte count.
    const QByteArray pcm = decodeMono16k(path);
    const int n = pcm.size() / 2;
    const int skip = 8000;
    double sum = 0.0;
    int count = 0;
    for (int i = skip; i < n - skip; ++i) {
        // Dividing by 32768 scales a sample to -1.0 up to just under 1.0, so the thresholds in the
        // cases are fractions of full scale.
        const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
        sum += v * v;
        ++count;
    }
    // A file of one second or less has no sample left between the two skipped ends. It yields 0.0
    // instead of a division by zero, and the callers' lower bounds then fail.
    return count ? std::sqrt(sum / count) : 0.0;
}

// Level of the tone in the file: the median RMS of its 20 ms blocks that carry
// sound. A loaded machine can leave silent gaps where a source was late; they
// lower the whole file's RMS but not the level of the sound that was mixed.
double toneLevel(const QString &path)
{
    constexpr int kBlock = 320;           // 20 ms at 16 kHz
    constexpr double kSoundFloor = 0.01;  // blocks below this are gaps
    const QByteArray pcm = decodeMono16k(path);
    const int n = pcm.size() / 2;
    QList<double> levels;
    // Only whole blocks are measured; a shorter rest at the end is dropped, because its sum would
    // be divided by a full block's length.
    for (int start = 0; start + kBlock <= n; start += kBlock) {
        double sum = 0.0;
        for (int i = start; i < start + kBlock; ++i) {
            const double v = qFromLittleEndian<qint16>(pcm.constData() + 2 * i) / 32768.0;
            sum += v * v;
        }
        const double r = std::sqrt(sum / kBlock);
        if (r > kSoundFloor)
            levels.append(r);
    }
    // With no block above the floor there is no median to take, and at(0) on an empty list would
    // be out of range.
    if (levels.isEmpty())
        return 0.0;
    std::sort(levels.begin(), levels.end());
    // For an even count this takes the upper of the two middle values: of 4 levels, index 2, the
    // third smallest. Blocks cut partly by a gap sort to the low end and hardly move it.
    return levels.at(levels.size() / 2);
}

double seconds(const QString &path)
{
    // For example, 64000 bytes are 32000 samples, which is 2.0 s.
    return decodeMono16k(path).size() / 2 / 16000.0;
}

// Asks ffprobe for the first audio stream's bit rate as a bare number. Output that is empty or not
// a number becomes 0, which lies outside the range the caller accepts.
int probedBitrate(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-select_streams"),
                                        QStringLiteral("a:0"), QStringLiteral("-show_entries"),
                                        QStringLiteral("stream=bit_rate"), QStringLiteral("-of"),
                                        QStringLiteral("default=nw=1:nk=1"), path});
    p.waitForFinished(30000);
    return QString::fromLatin1(p.readAllStandardOutput()).trimmed().toInt();
}

// Paths are absolute and sorted by name, so two listings of a folder can be subtracted from each
// other, and the numbered slices of one recording come in order with the last one at the end.
QStringList files(const QString &dir)
{
    QStringList out;
    for (const QFileInfo &fi : QDir(dir).entryInfoList(QDir::Files, QDir::Name))
        out << fi.absoluteFilePath();
    return out;
}

// Writes the whole tone to a raw file first, then streams it to the sink with pacat. The caller
// must hold on to the returned process, since destroying a QProcess kills its program. The file is
// named after the sink, so a player on the same sink has to be stopped before the next call
// rewrites it.
std::unique_ptr<QProcess> playTone(const char *sink, int seconds, double frequency, const QString &dir)
{
    const QString raw = QDir(dir).filePath(QStringLiteral("tone-%1.raw").arg(QLatin1String(sink)));
    QProcess sox;
    // Raw audio has no header, so rate, channels and sample format here must match the pacat
    // options below. A sine with a peak of 0.4 has an RMS of about 0.28, well above the 0.05 the
    // microphone case asks for and well short of clipping.
    sox.start(QStringLiteral("sox"), {QStringLiteral("-n"), QStringLiteral("-t"), QStringLiteral("raw"),
                                      QStringLiteral("-r"), QStringLiteral("48000"), QStringLiteral("-c"),
                                      QStringLiteral("2"), QStringLiteral("-b"), QStringLiteral("16"),
                                      QStringLiteral("-e"), QStringLiteral("signed"), raw, QStringLiteral("synth"),
                                      QString::number(seconds), QStringLiteral("sine"), QString::number(frequency),
                                      QStringLiteral("vol"), QStringLiteral("0.4")});
    sox.waitForFinished(30000);
    auto p = std::make_unique<QProcess>();
    p->setStandardInputFile(raw);
    p->start(QStringLiteral("pacat"), {QStringLiteral("-d"), QLatin1String(sink), QStringLiteral("--format=s16le"),
                                       QStringLiteral("--rate=48000"), QStringLiteral("--channels=2"),
                                       QStringLiteral("--latency-msec=40")});
    p->waitForStarted(5000);
    return p;
}
} // namespace

// The cases share one settings singleton and one temporary directory. Each builds its own main
// window after init() has reset the settings, so the window starts from known values.
class TestPulseSettingsDialogs : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;

    QString freshFolder(const QString &name)
    {
        return freshOutputFolder(m_tmp, name);
    }

    // Records for about `ms` and waits until the window is idle again.
    static void record(MCsPurlwavePro &w, int ms)
    {
        QTest::qWait(1000); // capture delivers before the user presses Record
        w.form()->btnContinue->click();
        // A failed check in this helper returns from the helper only. The test is marked as
        // failed, but the calling case goes on to its next statement.
        QVERIFY(!w.isIdle());
        QTest::qWait(ms);
        w.form()->btnStop->click();
        // Callers list and decode the files as soon as this returns, so it waits for the stopping
        // to be over as well as for the idle state.
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), 30000);
    }

    // Opens the device dialog through the visible device button, lets `act`
    // change it once its rows are there, and accepts it.
    static bool chooseDevices(MCsPurlwavePro &w, QPushButton *button,
                              const std::function<void(MCsRecordSettingsDialog *)> &act)
    {
        // The driver has to exist before the click, because the dialog is opened and answered
        // within click() and `seen` is read right after it.
        ModalDriver<MCsRecordSettingsDialog> driver([&](MCsRecordSettingsDialog *d) {
            // The zero timer moves the wait for the rows out of the driver's callback into a later
            // turn of the event loop. `act` is captured by value because the callback has returned
            // by then, and with `d` as context the timer is dropped if the dialog is destroyed
            // first.
            QTimer::singleShot(0, d, [d, act] {
                // If the rows do not come in time the dialog is rejected, so it does not stay open
                // and block the click. `act` is not run then.
                if (!QTest::qWaitFor([d] { return d->devicesLoaded(); }, 20000)) {
                    d->reject();
                    return;
                }
                act(d);
                d->findChild<QPushButton *>(QStringLiteral("btnOk"))->click();
            });
        });
        Q_UNUSED(w);
        button->click();
        return driver.seen;
    }

private slots:
    // Qt Test runs this before every case and every data row. The settings outlive a case, so
    // whatever a case changes and a later one depends on must be reset here.
    void init()
    {
        clearEndedEventLoop();
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setInputMicDevID(QLatin1String(kMic));
        // With no stored volume, value() for the microphone gives 0, so the later checks for 1.0
        // and 0.25 show that the dialog wrote them. The share of 0.5 below differs from the tested
        // 0.8 and 0.2 for the same reason.
        s.setInputMicDevVolume({});
        s.setMicMergeRatio(0.5f);
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setLimitType(1);
        // About a gigabyte, far more than a few seconds of sound fill, so a case that sets no
        // limit of its own gets one file per recording, as recordAt() requires.
        s.setLimitSizeKB(1000000);
        s.setNamingConvention(QStringLiteral("[YYYY-MM-DD][hh-mm-ss]"));
        s.setFilePrefix(QString());
        // Noise suppression and gain would change the very levels the microphone case compares.
        s.setNoiseSuppressionEnabled(false);
        s.setVolumeGainEnabled(false);
        s.setSampleRate(48000);
        s.setChannels(2);
    }

    // The number serves three times: as the stored recording source, as the index into the button
    // array, and as the mode the device dialog must report.
    void buttonsOpenTheDialogs_data()
    {
        QTest::addColumn<int>("recordFrom");
        QTest::newRow("mixed") << 0;
        QTest::newRow("pc sound") << 1;
        QTest::newRow("microphone") << 2;
    }
    void buttonsOpenTheDialogs()
    {
        QFETCH(int, recordFrom);
        MCsAppSettings::instance().setRecordFromType(recordFrom);
        // Taken before the window is built, so the comparison at the end also covers anything its
        // construction might write.
        const QVariantMap before = MCsAppSettings::instance().toVariantMap();
        MCsPurlwavePro w(false, false, QString());
        w.show();
        MCsPurlwaveProForm *ui = w.form();
        // The order must follow the values of recordFrom: mixed, PC sound, microphone.
        QPushButton *device[] = {ui->btnChg_rbPCSoundsMic, ui->btnChg_rbPCSounds, ui->btnChg_rbMic};
        QVERIFY(ui->btnSettings->isEnabled());
        QVERIFY(device[recordFrom]->isEnabled() && device[recordFrom]->isVisible());

        ModalDriver<MCsSettingsDialog> settings([](MCsSettingsDialog *d) { d->reject(); });
        ui->btnSettings->click();
        QVERIFY(settings.seen);

        // -1 is none of the tested modes, so the comparison fails if the callback never ran.
        int shownMode = -1;
        ModalDriver<MCsRecordSettingsDialog> source([&](MCsRecordSettingsDialog *d) {
            shownMode = d->mode();
            d->reject();
        });
        device[recordFrom]->click();
        QVERIFY(source.seen);
        QCOMPARE(shownMode, recordFrom);
        // Cancelled dialogs change nothing, and capture runs again.
        QCOMPARE(MCsAppSettings::instance().toVariantMap(), before);
        QTRY_VERIFY_WITH_TIMEOUT(w.collector() && w.collector()->isRunning(), 15000);
        QVERIFY(settings.boxes.isEmpty() && source.boxes.isEmpty());
    }

    // Bit rate, slice limit and naming pattern chosen in the dialog are what
    // the next recording writes.
    void settingsShapeTheNextRecording()
    {
        // Without the 64000 entry, findData() in the dialog would return -1 and select nothing, so
        // the case is skipped before any sound is started.
        if (!isSupportedAudioFileFormat(QStringLiteral("MP3")) || !getSupportedBitrates(QStringLiteral("MP3")).contains(64000))
            QSKIP("no MP3 encoder with 64 kbps");
        MCsAppSettings::instance().setRecordFromType(1);
        const QString folder = freshFolder(QStringLiteral("shaped"));
        auto player = playTone(kSpeaker, 30, 440, m_tmp.path());
        MCsPurlwavePro w(false, false, QString());
        w.show();
        ModalDriver<MCsSettingsDialog> settings([](MCsSettingsDialog *d) {
            auto *format = d->findChild<QComboBox *>(QStringLiteral("comboFormat"));
            const int mp3 = format->findData(QStringLiteral("MP3"));
            format->setCurrentIndex(mp3);
            // QComboBox emits activated only for a user's choice, not for setCurrentIndex(), so it
            // is sent by hand. The bit rate is picked afterwards, when a list that depends on the
            // format is already in place.
            emit format->activated(mp3);
            auto *bitrate = d->findChild<QComboBox *>(QStringLiteral("spinBitrate"));
            bitrate->setCurrentIndex(bitrate->findData(64000));
            d->findChild<QComboBox *>(QStringLiteral("lineNaming"))->setCurrentText(QStringLiteral("take_hh-mm-ss"));
            d->findChild<QRadioButton *>(QStringLiteral("radioTime"))->setChecked(true);
            d->findChild<QSpinBox *>(QStringLiteral("spinLimitTime"))->setValue(2);
            d->findChild<QRadioButton *>(QStringLiteral("checkFllRecordNew"))->setChecked(true);
            d->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        w.form()->btnSettings->click();
        QVERIFY(settings.seen);
        QCOMPARE(MCsAppSettings::instance().audioBitrate(), 64000);
        QCOMPARE(w.form()->cmbFormat->currentData().toString(), QStringLiteral("MP3"));

        record(w, 5000);
        const QStringList out = files(folder);
        // 5 s cut every 2 s should give slices of about 2, 2 and 1 s. Two files are enough here,
        // so a recording that starts late on a slow machine still passes.
        QVERIFY2(out.size() >= 2, qPrintable(out.join(QLatin1Char(','))));
        // The chosen pattern is followed by a four-digit slice number, as in
        // take_09-05-30_0001.mp3.
        static const QRegularExpression name(QStringLiteral("^take_\\d\\d-\\d\\d-\\d\\d_\\d{4}\\.mp3$"));
        for (const QString &f : out)
            QVERIFY2(name.match(QFileInfo(f).fileName()).hasMatch(), qPrintable(f));
        // Full slices are 2 s long; the last holds the rest.
        for (int i = 0; i + 1 < out.size(); ++i)
            QVERIFY2(std::fabs(seconds(out.at(i)) - 2.0) < 0.3, qPrintable(QString::number(seconds(out.at(i)))));
        const int bps = probedBitrate(out.first());
        // 64000 plus or minus one eighth. The neighbouring MP3 rates of 48 and 80 kbps fall
        // outside.
        QVERIFY2(bps >= 56000 && bps <= 72000, qPrintable(QString::number(bps)));
        player->kill();
        player->waitForFinished(3000);
    }

    // The microphone volume and its share of the mix chosen in the source
    // dialog change the level of what is recorded.
    void microphoneChoicesChangeTheLevel()
    {
        const QString folder = freshFolder(QStringLiteral("levels"));
        auto voice = playTone(kMicFeed, 60, 660, m_tmp.path());
        MCsAppSettings::instance().setRecordFromType(2);
        MCsPurlwavePro w(false, false, QString());
        w.show();
        // Sets the devices through the dialog, records, and returns the level of the one new file.
        // A dialog that never opened, or any other number of new files, gives -1.0, which the
        // checks for a positive level reject. `share` has an effect only in mixed mode.
        const auto recordAt = [&](QPushButton *button, int volume, int share, bool wholeFile = true) {
            const bool seen = chooseDevices(w, button, [&](MCsRecordSettingsDialog *d) {
                d->inputRadio(QLatin1String(kMic))->click();
                d->inputVolumeSlider(QLatin1String(kMic))->setValue(volume);
                if (d->mode() == 0) {
                    d->outputRadio(QLatin1String(kSpeaker))->click();
                    d->findChild<QSlider *>(QStringLiteral("sldMicLoopbackVolumeRatio"))->setValue(share);
                }
            });
            if (!seen)
                return -1.0;
            const QStringList before = files(folder);
            // 2.5 s is 40000 decoded samples; innerRms() drops 8000 at each end and measures the
            // 24000 between.
            record(w, 2500);
            QStringList after = files(folder);
            for (const QString &f : before)
                after.removeAll(f);
            if (after.size() != 1)
                return -1.0;
            return wholeFile ? innerRms(after.first()) : toneLevel(after.first());
        };
        const double full = recordAt(w.form()->btnChg_rbMic, 100, 50);
        QCOMPARE(MCsAppSettings::instance().inputMicDevID(), QLatin1String(kMic));
        QCOMPARE(MCsAppSettings::instance().inputMicDevVolume().value(QLatin1String(kMic)), 1.0);
        const double quarter = recordAt(w.form()->btnChg_rbMic, 25, 50);
        QCOMPARE(MCsAppSettings::instance().inputMicDevVolume().value(QLatin1String(kMic)), 0.25);
        // Both levels must be above zero before the logarithm below is taken.
        QVERIFY2(full > 0.05 && quarter > 0.0, qPrintable(QStringLiteral("%1 %2").arg(full).arg(quarter)));
        const double volumeDb = 20 * std::log10(quarter / full);
        // A quarter of the amplitude is 20 * log10(0.25), about -12 dB; the bounds leave 6 dB on
        // either side.
        QVERIFY2(volumeDb < -6.0 && volumeDb > -18.0, qPrintable(QString::number(volumeDb)));

        // Mixed with a silent PC sound, the microphone's share sets its level:
        // share 80 against 20 is sqrt(0.8) against sqrt(0.2), 6 dB apart.
        voice->kill();
        voice->waitForFinished(3000);
        // A fresh 60 s of tone covers both mixed recordings. The old player is stopped first,
        // because two on one sink would add up and both use the same raw file.
        voice = playTone(kMicFeed, 60, 660, m_tmp.path());
        w.form()->rbPCSoundsMic->click();
        // Changing the source may restart capture, so the device dialog is opened only once the
        // collector runs.
        QTRY_VERIFY_WITH_TIMEOUT(w.collector() && w.collector()->isRunning(), 15000);
        const double big = recordAt(w.form()->btnChg_rbPCSoundsMic, 100, 80, false);
        QCOMPARE(MCsAppSettings::instance().micMergeRatio(), 0.8f);
        // The stored share must also have reached the collector that captures, not just the
        // settings.
        QCOMPARE(w.collector()->micRatio(), 0.8f);
        const double small = recordAt(w.form()->btnChg_rbPCSoundsMic, 100, 20, false);
        QCOMPARE(MCsAppSettings::instance().micMergeRatio(), 0.2f);
        QCOMPARE(w.collector()->micRatio(), 0.2f);
        qInfo("microphone share 80: level %.4f, share 20: level %.4f", big, small);
        QVERIFY2(big > 0.05 && small > 0.0, qPrintable(QStringLiteral("%1 %2").arg(big).arg(small)));
        // The expected ratio is 0.447 / 0.894 = 0.5. This coarse check reports both levels when it
        // fails; the one in decibels below is the tight one.
        QVERIFY2(small < big * 0.7, qPrintable(QStringLiteral("share 80: %1, share 20: %2").arg(big).arg(small)));
        // The tone's level in each file, not the files' overall RMS: each
        // share is applied whole, whatever gaps a loaded machine leaves.
        const double shareDb = 20 * std::log10(small / big);
        QVERIFY2(std::fabs(shareDb - kShare20Against80Db) < kShareToleranceDb, qPrintable(QString::number(shareDb)));
        voice->kill();
        voice->waitForFinished(3000);
    }
};

// The .moc include after this is needed because the Q_OBJECT class is defined in a .cpp file.
MCS_SOUND_TEST_MAIN(TestPulseSettingsDialogs)
#include "tst_pulse_settings_dialogs.moc"
