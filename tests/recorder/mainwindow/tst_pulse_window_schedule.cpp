// The main window's level displays and its schedule corner on the private
// sound server: the volume bar's bands and the low-microphone warning, the
// "Auto Record" status line from a running Kestrine, and the manager launch
// (a stand-in program) that hides the window and always brings it back.
#include "recorder/mainwindow/support/LevelSignals.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLabel>
#include <QMessageBox>
#include <QProgressBar>
#include <QPushButton>
#include <QRadioButton>
#include <QComboBox>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <csignal>
#include <memory>

#include "scheduler/service/support/KestrineProcess.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "tests/support/SoundTestMain.h"

namespace {
// Goes into the settings as the PC sound output device before the window is built.
constexpr const char *kSpeaker = "mcs_speaker";
// Upper limit in milliseconds for the polled waits. They return as soon as their condition holds,
// so a generous limit costs time only when a test fails.
constexpr int kWaitMs = 30000;
} // namespace

using LevelSignals::constantBlock;
using LevelSignals::dbForLevel;
using LevelSignals::s16;

// One window, one service and one admin connection serve all the tests, and Qt Test runs the slots
// in the order they are declared here, so that order matters. The status line tests expect exactly
// three tasks and come before the manager runs, which add more. The test that destroys the window
// comes last. A new test that creates tasks belongs after the ones that count three.
class TestPulseWindowSchedule : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    std::unique_ptr<MCsPurlwavePro> m_window;
    std::unique_ptr<KestrineProcess> m_service;
    // A connection of its own, separate from the window's, so that tasks appear in the service
    // without the window having made them.
    std::unique_ptr<Scheduler::MCsSchedulerClient> m_admin;

    // Stores an enabled recording task due secondsAhead from now. The ISO form keeps whole seconds
    // and drops the milliseconds. The callers take an empty result as failure.
    QString createTask(const QString &name, qint64 secondsAhead)
    {
        const QDateTime at = QDateTime::currentDateTime().addSecs(secondsAhead);
        return m_admin->createTask(QJsonObject{
            {"name", name}, {"programName", "tests"}, {"targetProgram", "/bin/true"},
            {"type", "task_type.audio_record"}, {"enabled", true},
            {"paramsJson", QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "SpecifiedTime"},
                                                                        {"specifiedDateTime",
                                                                         at.toString(Qt::ISODate)}}}}}});
    }

    // Dereferences m_window, so it can be used only between the window's creation in initTestCase
    // and its reset in the last test.
    MCsPurlwaveProForm *ui() const { return m_window->form(); }

    // What the manager stand-in wrote; empty until it has written all of it.
    static QJsonObject readReport(const QString &path)
    {
        QFile f(path);
        if (!f.open(QIODevice::ReadOnly))
            return QJsonObject();
        // Half-written JSON does not parse and gives an empty object, the same as a missing file.
        // That is why callers poll for the "parameters" key instead of for the file.
        return QJsonDocument::fromJson(f.readAll()).object();
    }

    // Whether process pid exists and has not ended (a zombie has ended).
    static bool processRuns(qint64 pid)
    {
        QFile stat(QStringLiteral("/proc/%1/stat").arg(pid));
        if (!stat.open(QIODevice::ReadOnly))
            return false;
        const QByteArray line = stat.readAll();
        // The line reads "pid (name) state ...", and the name may itself hold spaces and brackets.
        // With "42 (a) b) S 1" the last bracket is the one that closes the name, and the state
        // letter S stands two characters after it.
        const int close = line.lastIndexOf(')');
        return close > 0 && line.size() > close + 2 && line.at(close + 2) != 'Z';
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // As the program starts: the English texts with their plural forms.
        MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
        // The settings, the service and the tasks are all in place before the window is
        // constructed further down, so it starts from these values.
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(0); // PC sounds and microphone
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setOutputDirectory(m_tmp.path());
        s.setOutputFormat(QStringLiteral("WAV"));
        // Lower than 16, where the first audible band starts, so that volumeBands can tell the
        // band limit from the threshold. The number also appears in the expected text "Silent ( <
        // 12)".
        s.setSilenceThresholdDb(12);
        m_service = std::make_unique<KestrineProcess>();
        KestrineClient probe;
        QVERIFY(m_service->start(&probe));
        probe.close();
        m_admin = std::make_unique<Scheduler::MCsSchedulerClient>();
        m_admin->setClientType(QStringLiteral("task_type.test"));
        QVERIFY2(m_admin->connectToDaemon(3), qPrintable(m_admin->lastErrorMessage()));
        // Of the three tasks only this one falls within the next 30 minutes. At 90 seconds ahead
        // it still has to show as "in 1m" when the status line tests run, so nothing slow should
        // be put before them.
        QVERIFY(!createTask(QStringLiteral("Soon"), 90).isEmpty());
        // 1860 seconds against a window of 1800: it must not be counted yet, but would be after
        // one more minute. This too limits how late the status line tests may run.
        QVERIFY(!createTask(QStringLiteral("Just outside"), 31 * 60).isEmpty());
        QVERIFY(!createTask(QStringLiteral("Later"), 2 * 3600).isEmpty());
        m_window = std::make_unique<MCsPurlwavePro>(false, false, QString());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        // The window and the admin client go before the service they talk to. After a full run the
        // window is already gone, and resetting an empty pointer does nothing.
        m_window.reset();
        m_admin.reset();
        m_service.reset();
    }

    void volumeBands_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("chunk");
        // The levels have fractions because the bar shows the whole part only, and a small error
        // in the trip through decibels must not cross a whole number. 15.6 has to show as 15 and
        // stay in band 0; rounding it to 16 would move it to band 1.
        QTest::newRow("quiet") << 5.5 << 0 << "background: #bdbdbd;";
        QTest::newRow("just below 16") << 15.6 << 0 << "background: #bdbdbd;";
        QTest::newRow("just above 16") << 16.4 << 1 << "background: #4caf50;";
        QTest::newRow("middle") << 50.5 << 2 << "background: #2196f3;";
        QTest::newRow("loud") << 80.5 << 3 << "background: #ff9800;";
        QTest::newRow("very loud") << 95.5 << 4 << "background: #f44336;";
        QTest::newRow("full scale") << 100.0 << 4 << "background: #f44336;";
    }
    void volumeBands()
    {
        QFETCH(double, level);
        QFETCH(int, band);
        QFETCH(QString, chunk);
        const QAudioFormat f = s16(48000, 2);
        // The full scale row bypasses dbForLevel and uses a value just under 0 dB, which still has
        // to read 100.
        const double db = level >= 100.0 ? -0.0001 : dbForLevel(level);
        m_window->updateVolumeLevel(constantBlock(db, 24000, 2), f);
        QCOMPARE(ui()->m_VolumeLevel->value(), int(level));
        QVERIFY2(ui()->m_VolumeLevel->styleSheet().contains(chunk), qPrintable(ui()->m_VolumeLevel->styleSheet()));
        // The placeholder of the style template must have been replaced by the band's colour.
        QVERIFY(!ui()->m_VolumeLevel->styleSheet().contains(QLatin1String("__BG_COLOR__")));
        // Below 16 is silent even where the threshold is lower.
        QCOMPARE(ui()->m_VolumeStatusNote->text(), band == 0 ? QStringLiteral("Silent ( < 12)") : QString());
        // Indexed by band. The style is compared as exact text, so spacing and letter case count.
        // In band 0 the note's colour differs from the grey of the bar.
        const char *colours[] = {"color: #FFB300;", "color: #4caf50;", "color: #2196f3;", "color: #ff9800;",
                                 "color: #f44336;"};
        QCOMPARE(ui()->m_VolumeStatusNote->styleSheet(), QString::fromLatin1(colours[band]));
        QCOMPARE(MCsPurlwavePro::volumeBand(int(level)), band);
    }

    void bandEdges()
    {
        // Pairs of level and expected band, with both sides of each limit: 0 to 15, 16 to 29, 30
        // to 69, 70 to 89, and 90 upwards.
        const int edges[][2] = {{15, 0}, {16, 1}, {29, 1}, {30, 2}, {69, 2}, {70, 3}, {89, 3}, {90, 4}, {100, 4}};
        for (const auto &e : edges)
            QCOMPARE(MCsPurlwavePro::volumeBand(e[0]), e[1]);
    }

    // 24 quiet voiced segments do not warn, the 25th does, a normal one
    // clears the warning and starts the count again.
    void lowMicrophoneWarning()
    {
        // Microphone segments move the meter only in a mode that includes the microphone, as the
        // end of this test shows.
        ui()->rbPCSoundsMic->setChecked(true);
        const QAudioFormat f = s16(16000, 1);
        const QByteArray normal = constantBlock(-10.0, 1600, 1);
        const QByteArray quiet = constantBlock(-45.0, 1600, 1);
        // Start from a normal reading, then let the smoothing settle low.
        m_window->onMicSendHumanVoiceSegs(100, "mic", "n", normal, f);
        QCOMPARE(ui()->m_micSoundNote->text(), QStringLiteral("Mic volume normal"));
        QVERIFY(ui()->m_micMeter->level() > 0.15);
        int sent = 0;
        // The level is smoothed, so one quiet segment need not bring it under 0.15. The loop ends
        // with the first segment that does, and that one is number 1 of the count. The check
        // inside gives up at the tenth segment, so a level that never falls cannot loop for ever.
        while (ui()->m_micMeter->level() >= 0.15) {
            m_window->onMicSendHumanVoiceSegs(100, "mic", "n", quiet, f);
            QVERIFY(++sent < 10);
        }
        // That first quiet-metered segment counted once.
        for (int i = 1; i < 24; ++i)
            m_window->onMicSendHumanVoiceSegs(100, "mic", "n", quiet, f);
        // One segment from the loop above and 23 from this one make 24, which is one short of the
        // warning.
        QCOMPARE(ui()->m_micSoundNote->text(), QStringLiteral("Mic volume normal"));
        QVERIFY(ui()->m_toolLowNote->isHidden());
        m_window->onMicSendHumanVoiceSegs(100, "mic", "n", quiet, f);
        QCOMPARE(ui()->m_micSoundNote->text(), QStringLiteral("Mic volume too low"));
        QCOMPARE(ui()->m_micSoundNote->styleSheet(), QStringLiteral("color: red;"));
        QVERIFY(!ui()->m_toolLowNote->isHidden());
        QCOMPARE(ui()->m_micMeter->level(), 0.0);

        // Loud enough to lift the smoothed level over the line at once.
        m_window->onMicSendHumanVoiceSegs(100, "mic", "n", constantBlock(0.0, 1600, 1), f);
        QCOMPARE(ui()->m_micSoundNote->text(), QStringLiteral("Mic volume normal"));
        QVERIFY(ui()->m_toolLowNote->isHidden());

        // PC sounds only: the meter drops to 0 and the note stays as it is.
        ui()->rbPCSounds->setChecked(true);
        m_window->onMicSendHumanVoiceSegs(100, "mic", "n", normal, f);
        // The same block lifted the meter over 0.15 at the start of the test, so the 0 here comes
        // from the mode and not from the sound.
        QCOMPARE(ui()->m_micMeter->level(), 0.0);
        QCOMPARE(ui()->m_micSoundNote->text(), QStringLiteral("Mic volume normal"));
        ui()->rbPCSoundsMic->setChecked(true);
    }

    // The expected size follows from the settings: 48000 samples x 2 channels x 2 bytes x 60
    // seconds = 11,520,000 bytes, and divided by 1,048,576 that is 10.99 MB. Changing the rate,
    // the channels or the time changes the text to look for.
    void splitNoteFollowsTheSettings()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setLimitType(0);
        s.setLimitTimeSeconds(60);
        s.setFflMode(1);
        s.setLimitOutputFolderTotalSize(false);
        // The values were written straight into the settings and not through the form, so the note
        // is refreshed by hand.
        m_window->updateSplitModeNote();
        QVERIFY2(ui()->m_splitModeNote->text().contains(QLatin1String("about 10.99 MB")),
                 qPrintable(ui()->m_splitModeNote->text()));
        QCOMPARE(ui()->m_splitModeNote->toolTip(), ui()->m_splitModeNote->text());
    }

    void statusLineCountsTheRecordersTasks()
    {
        // Polled, because the counts come from the service. Three tasks exist and only "Soon" is
        // less than 30 minutes away.
        QTRY_COMPARE_WITH_TIMEOUT(ui()->lblAutoPlanCounts->text(), QStringLiteral("3 tasks, 1 coming in 30m"), kWaitMs);
        QVERIFY(ui()->btnAutoRecord->isEnabled());
        const QStringList lines = ui()->lblAutoPlanCounts->toolTip().trimmed().split(QLatin1Char('\n'));
        // Only the start of the line is compared, as the remaining time keeps running down from 90
        // seconds.
        QVERIFY2(lines.last().startsWith(QLatin1String("Soon (in 1m")), qPrintable(lines.last()));
        QCOMPARE(ui()->btnAutoRecord->toolTip(), ui()->lblAutoPlanCounts->toolTip());
    }

    // A language change writes the line and its tool tips again from the
    // same answer: translated, the counts and the tasks' times unchanged.
    void statusLineFollowsTheLanguage()
    {
        const QString english = QStringLiteral("3 tasks, 1 coming in 30m");
        QTRY_COMPARE_WITH_TIMEOUT(ui()->lblAutoPlanCounts->text(), english, kWaitMs);
        const QString tip = ui()->lblAutoPlanCounts->toolTip();
        const QString lastLine = tip.trimmed().section(QLatin1Char('\n'), -1);
        auto *box = ui()->languageComboBox;
        // A failed check returns from the test at once. The guard then still puts English back,
        // which the later tests need for their text comparisons.
        const auto backToEnglish = qScopeGuard([box] { box->setCurrentIndex(box->findData(QStringLiteral("en"))); });
        box->setCurrentIndex(box->findData(QStringLiteral("de")));
        // Read straight after the change, without a wait: the line must be rewritten from the
        // answer already held, not after a new question to the service.
        const QString german = ui()->lblAutoPlanCounts->text();
        QVERIFY2(german != english && german.contains(QLatin1Char('3')) && german.contains(QLatin1Char('1')),
                 qPrintable(german));
        // Translated at this moment, so the comparison is with the "no plans" text in the language
        // now active.
        QVERIFY(german != QCoreApplication::translate("MCsPurlwavePro", "No auto-recording plan(s)"));
        const QString germanTip = ui()->lblAutoPlanCounts->toolTip();
        QVERIFY2(germanTip.startsWith(german) && germanTip.trimmed().endsWith(lastLine), qPrintable(germanTip));
        QCOMPARE(ui()->btnAutoRecord->toolTip(), germanTip);
        box->setCurrentIndex(box->findData(QStringLiteral("en")));
        QCOMPARE(ui()->lblAutoPlanCounts->text(), english);
        QCOMPARE(ui()->lblAutoPlanCounts->toolTip(), tip);
        QCOMPARE(ui()->btnAutoRecord->toolTip(), tip);
    }

    // However soon the manager ends, the window comes back and stays; the
    // status is asked again after the exit.
    void managerRunHidesAndRestoresTheWindow_data()
    {
        QTest::addColumn<int>("lifeMs");
        QTest::newRow("quick exit") << 300;
        QTest::newRow("long run") << 5000;
    }
    void managerRunHidesAndRestoresTheWindow()
    {
        QFETCH(int, lifeMs);
        // Each row has its own report name, so the second run cannot take the first one's report
        // for its own.
        const QString report = m_tmp.filePath(QStringLiteral("standin-%1.json").arg(lifeMs));
        qputenv("MCS_STANDIN_REPORT", report.toUtf8());
        qputenv("MCS_STANDIN_LIFE_MS", QByteArray::number(lifeMs));
        m_window->setManagerProgram(QStringLiteral(MANAGER_STANDIN));
        QTRY_VERIFY_WITH_TIMEOUT(ui()->btnAutoRecord->isEnabled()
                                     && ui()->lblAutoPlanCounts->text().contains(QLatin1String(" tasks")),
                                 kWaitMs);
        // The first word of "3 tasks, 1 coming in 30m" gives 3. The count is read and not fixed
        // because each row leaves one more task behind: the second row starts from at least 4.
        const int tasksBefore = ui()->lblAutoPlanCounts->text().section(QLatin1Char(' '), 0, 0).toInt();
        QVERIFY(tasksBefore >= 3);
        QTest::mouseClick(ui()->btnAutoRecord, Qt::LeftButton);
        // Taken right after the click, since the file itself is removed once the manager has read
        // it.
        const QString paramFile = m_window->managerParameterFile();
        QVERIFY(!paramFile.isEmpty());
        QVERIFY(!ui()->btnAutoRecord->isEnabled());
        // A task added while the manager runs shows in the refreshed status.
        QVERIFY(!createTask(QStringLiteral("Added %1").arg(lifeMs), 3 * 3600).isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(readReport(report).contains(QLatin1String("parameters")), kWaitMs);
        // Read once, the parameter file goes, while the manager goes on.
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(paramFile), kWaitMs);
        // Only the long run is sure to show the hidden window. The quick one may be over before
        // the delayed hide is due, so nothing is asked of it here.
        if (lifeMs > 2500) {
            QTRY_VERIFY_WITH_TIMEOUT(!m_window->isVisible(), kWaitMs);
            QVERIFY(m_window->managerProcessId() > 0);
        }
        // With 3 tasks before, the line must start with "4 tasks". The old answer cannot satisfy
        // this, so it proves that the status was asked again.
        const QString counted = QStringLiteral("%1 tasks").arg(tasksBefore + 1);
        QTRY_VERIFY_WITH_TIMEOUT(m_window->isVisible() && ui()->btnAutoRecord->isEnabled()
                                     && ui()->lblAutoPlanCounts->text().startsWith(counted),
                                 kWaitMs);
        // The delayed hide of a launch that already ended must not fire.
        QTest::qWait(3000);
        QVERIFY(m_window->isVisible());
        QVERIFY(!QFile::exists(paramFile));

        const QJsonObject r = readReport(report);
        QStringList args;
        for (const QJsonValue &v : r.value("arguments").toArray())
            args << v.toString();
        QCOMPARE(args.size(), 10);
        // Arguments 0 to 6 are fixed. Number 7, the program path, depends on where the test is
        // built and is only covered by the count of 10.
        QCOMPARE(args.mid(0, 7), (QStringList{"--language", "en", "--task-type", "task_type.audio_record",
                                              "--program-name", "Vasko Purlwave X", "--program-path"}));
        QCOMPARE(args.at(8), QStringLiteral("--program-parameters-file"));
        QCOMPARE(args.at(9), paramFile);
        // Private: owner read and write only, in the user's runtime or temp folder, fresh name.
        QCOMPARE(r.value("mode").toInt(), int(QFileDevice::ReadOwner | QFileDevice::WriteOwner
                                               | QFileDevice::ReadUser | QFileDevice::WriteUser));
        QVERIFY(QFileInfo(paramFile).fileName() != QLatin1String("audio_record_params.json"));
        // The report carries the file's content as a string, so the JSON inside it is parsed a
        // second time.
        const QJsonObject params = QJsonDocument::fromJson(r.value("parameters").toString().toUtf8()).object();
        QCOMPARE(params.value("outputFormat").toObject().value("defaultValue").toString(),
                 MCsAppSettings::instance().outputFormat());
        QVERIFY(params.value("outputFormat").toObject().value("options").toArray().contains(QStringLiteral("WAV")));
    }

    void missingManagerSaysSoAndKeepsTheWindow()
    {
        m_window->setManagerProgram(m_tmp.filePath(QStringLiteral("no-such-manager")));
        QTRY_VERIFY_WITH_TIMEOUT(ui()->btnAutoRecord->isEnabled(), kWaitMs);
        // Created before the click, so that it is in place when the message box appears.
        BoxCatcher boxes;
        QTest::mouseClick(ui()->btnAutoRecord, Qt::LeftButton);
        QTRY_VERIFY_WITH_TIMEOUT(!boxes.texts.isEmpty(), kWaitMs);
        QCOMPARE(boxes.texts.first(), QStringLiteral("Tallowick was not found in the program directory."));
        QVERIFY(m_window->isVisible());
        QVERIFY(ui()->btnAutoRecord->isEnabled());
        // Earlier launches did set a path, so a launch that fails must leave none behind.
        QVERIFY(m_window->managerParameterFile().isEmpty());
    }

    void parametersAreCompactAndSorted()
    {
        // Compared as one string, so the order of the keys and the lack of spaces count as well.
        QCOMPARE(MCsPurlwavePro::managerParametersJson("MP3", {"MP3", "WAV"}),
                 QStringLiteral("{\"outputFormat\":{\"defaultValue\":\"MP3\",\"options\":[\"MP3\",\"WAV\"]}}"));
    }

    // Running a task ends the recorder that opened the manager, in order;
    // the manager goes on. (The last test: it ends the window.)
    void managerOutlivesTheRecorder()
    {
        const QString report = m_tmp.filePath(QStringLiteral("standin-outlives.json"));
        qputenv("MCS_STANDIN_REPORT", report.toUtf8());
        qputenv("MCS_STANDIN_LIFE_MS", QByteArray::number(10 * 60 * 1000));
        m_window->setManagerProgram(QStringLiteral(MANAGER_STANDIN));
        QTRY_VERIFY_WITH_TIMEOUT(ui()->btnAutoRecord->isEnabled(), kWaitMs);
        QTest::mouseClick(ui()->btnAutoRecord, Qt::LeftButton);
        const QString paramFile = m_window->managerParameterFile();
        QVERIFY(!paramFile.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(readReport(report).contains(QLatin1String("parameters")), kWaitMs);
        // Kept in a local variable because the window, the other source of the process id, is
        // destroyed before the test ends.
        const qint64 pid = readReport(report).value(QLatin1String("pid")).toInteger();
        QVERIFY(pid > 0);
        const auto endStandIn = qScopeGuard([pid] {
            if (processRuns(pid))
                ::kill(pid_t(pid), SIGKILL);
        });
        QCOMPARE(m_window->managerProcessId(), pid);
        QTRY_VERIFY_WITH_TIMEOUT(!QFile::exists(paramFile), kWaitMs);

        // The recorder's orderly end, as a task that runs brings it about.
        m_window->close();
        // From here on ui() must not be called, as there is no window behind it any more.
        m_window.reset();
        QVERIFY(processRuns(pid));
        // The check before this wait catches a manager that dies with the window, the one after it
        // a manager that ends a little later.
        QTest::qWait(500);
        QVERIFY(processRuns(pid));
        QVERIFY(!QFile::exists(paramFile));
        QCOMPARE(::kill(pid_t(pid), SIGTERM), 0);
        // A zombie counts as ended, so this does not depend on the process having been reaped.
        QTRY_VERIFY_WITH_TIMEOUT(!processRuns(pid), kWaitMs);
    }
};

MCS_SOUND_TEST_MAIN(TestPulseWindowSchedule)
#include "tst_pulse_window_schedule.moc"
