// Runs the built PurlwaveX program as a child process with its own settings
// and data folders.

#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>

namespace {
constexpr int kExitWaitMs = 60000;
constexpr int kLogWaitMs = 60000;
const char *const kOrg = "Vaskel Laboratory";
// Logged by the window's set-up as it finds no device, just before its box
// about it opens.
const char *const kNoDeviceMoment = "no valid device IDs";

class ProgramRun
{
public:
    ProgramRun()
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("HOME", m_home.path());
        env.insert("XDG_CONFIG_HOME", m_home.filePath("config"));
        env.insert("XDG_DATA_HOME", m_home.filePath("data"));
        env.insert("QT_QPA_PLATFORM", "offscreen");
        m_process.setProcessEnvironment(env);
        m_process.setProgram(QStringLiteral(PURLWAVEX_PROGRAM));
    }

    ~ProgramRun() { stop(); }

    // A copy of the program in a folder of its own, so a debug.txt can lie beside it.
    bool useCopyWithDebugSwitch()
    {
        const QString copy = m_programDir.filePath("PurlwaveX");
        if (!QFile::copy(QStringLiteral(PURLWAVEX_PROGRAM), copy))
            return false;
        QFile debugSwitch(m_programDir.filePath("debug.txt"));
        if (!debugSwitch.open(QIODevice::WriteOnly))
            return false;
        m_process.setProgram(copy);
        return true;
    }

    // No sound server to reach: the window's set-up finds no device.
    void withoutSoundServer()
    {
        QProcessEnvironment env = m_process.processEnvironment();
        env.insert("PULSE_SERVER", "unix:" + m_home.filePath("no-sound"));
        m_process.setProcessEnvironment(env);
    }

    QProcess &process() { return m_process; }
    QString settingsFile() const { return m_home.filePath(QStringLiteral("config/%1/PurlwaveX.conf").arg(kOrg)); }
    QString logFile() const { return m_home.filePath(QStringLiteral("data/%1/PurlwaveX/log.dat").arg(kOrg)); }
    QString folder(const QString &name)
    {
        QDir().mkpath(m_home.filePath(name));
        return m_home.filePath(name);
    }

    QByteArray log() const
    {
        QFile file(logFile());
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    // Ends the program if it still runs; a scheduled run may also have ended
    // itself by then.
    void stop()
    {
        if (m_process.state() != QProcess::NotRunning) {
            m_process.kill();
            m_process.waitForFinished(kExitWaitMs);
        }
    }

    // The settings file's bytes; empty when there is none.
    QByteArray settings() const
    {
        QFile store(settingsFile());
        return store.open(QIODevice::ReadOnly) ? store.readAll() : QByteArray();
    }

    // Runs the program once to write a store holding the defaults; its bytes,
    // empty when that failed.
    QByteArray defaultSettings()
    {
        return runToEnd({"--installLang", "en"}) == 0 ? settings() : QByteArray();
    }

    int runToEnd(const QStringList &args)
    {
        m_process.setArguments(args);
        m_process.start();
        if (!m_process.waitForFinished(kExitWaitMs))
            return -1;
        return m_process.exitStatus() == QProcess::NormalExit ? m_process.exitCode() : -2;
    }

private:
    QTemporaryDir m_home;
    QTemporaryDir m_programDir;
    QProcess m_process;
};

// Whether the process has begun to handle the given signal itself (holds it
// back or catches it), read from its status in /proc.
bool handlesSignal(qint64 pid, int signalNumber)
{
    QFile status(QStringLiteral("/proc/%1/status").arg(pid));
    if (!status.open(QIODevice::ReadOnly))
        return false;
    const quint64 bit = quint64(1) << (signalNumber - 1);
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (!line.startsWith("SigBlk:") && !line.startsWith("SigCgt:"))
            continue;
        bool ok = false;
        const quint64 mask = line.mid(7).trimmed().toULongLong(&ok, 16);
        if (ok && (mask & bit))
            return true;
    }
    return false;
}

QString base64Params(const QJsonObject &params)
{
    return QString::fromLatin1(QJsonDocument(params).toJson(QJsonDocument::Compact).toBase64());
}
} // namespace

class TestPurlwaveXProgram : public QObject
{
    Q_OBJECT
private slots:
    void installLangStoresTheLanguage()
    {
        ProgramRun run;
        QCOMPARE(run.runToEnd({"--installLang", "de"}), 0);
        QSettings ini(run.settingsFile(), QSettings::IniFormat);
        QCOMPARE(ini.value("Audio/Language").toString(), QStringLiteral("de"));
        QFile raw(run.settingsFile());
        QVERIFY(raw.open(QIODevice::ReadOnly));
        const QByteArray text = raw.readAll();
        QVERIFY2(text.startsWith("[Audio]") && text.contains("\nLanguage=de\n"), text);
    }

    // A store that is not a regular file (here a FIFO nobody writes into)
    // would block the program at its first read of the settings: it starts
    // with the defaults instead, does not write into it, and says why.
    void storeThatIsNotARegularFile_data()
    {
        QTest::addColumn<QString>("storeName");
        QTest::newRow("the program's store") << QStringLiteral("%1/PurlwaveX.conf").arg(kOrg);
        QTest::newRow("the organisation's store") << QStringLiteral("%1.conf").arg(kOrg);
    }
    void storeThatIsNotARegularFile()
    {
        QFETCH(QString, storeName);
        ProgramRun run;
        const QString fifo = QDir(run.folder("config")).filePath(storeName);
        QVERIFY(QDir().mkpath(QFileInfo(fifo).absolutePath()));
        QCOMPARE(QProcess::execute(QStringLiteral("mkfifo"), {fifo}), 0);
        QCOMPARE(run.runToEnd({"--installLang", "de"}), 0); // -1: still blocked after a minute
        const QFileInfo after(fifo);
        QVERIFY(after.exists() && !after.isFile()); // still the FIFO, not replaced or written
        const QByteArray log = run.log();
        QVERIFY2(log.contains("Settings store is not a regular file, using the defaults: " + fifo.toUtf8()), log);
        QVERIFY2(log.contains("Settings not saved: the store is not a regular file: " + fifo.toUtf8()), log);
    }

    void installLangRefusesCn()
    {
        ProgramRun run;
        QCOMPARE(run.runToEnd({"--installLang", "cn"}), 0);
        const QByteArray log = run.log();
        QVERIFY2(log.contains("[WARN]") && log.contains("[default] Unsupported language code: cn\n"), log);
        QVERIFY2(log.contains("[default] Supported language codes are: en, zh, ja, es, fr, de, it, pt, ko, ar\n"), log);
        QSettings ini(run.settingsFile(), QSettings::IniFormat);
        QVERIFY(!ini.contains("Audio/Language"));
    }

    void scheduledHiddenRunAppliesOverridesWithoutSaving()
    {
        ProgramRun run;
        QCOMPARE(run.runToEnd({"--installLang", "en"}), 0); // a store holding the defaults
        QVERIFY(run.useCopyWithDebugSwitch());
        const QString output = run.folder("scheduled output");

        QJsonObject params;
        params.insert("displayMode", "Hide");
        params.insert("autoStopCondition", QJsonObject{{"mode", "ByDuration"}, {"durationSeconds", 61}});
        params.insert("actionAfterAutoStop", QJsonObject{{"action", "CloseProgram"}});
        params.insert("outputSettings", QJsonObject{{"mode", "Custom"},
                                                    {"customFolder", output},
                                                    {"customFileNamePattern", "[TaskName]-[Counter]"}});
        params.insert("dynamicParams", QJsonObject{{"outputFormat", "FLAC - Free Lossless Audio Codec"},
                                                   {"Bitrate", "320 Kbps"},
                                                   {"audioSample", "44100 Hz"},
                                                   {"channels", "mono"},
                                                   {"enableVBR", true},
                                                   {"audioSourceMode", "Mic"}});
        run.process().setArguments({"--run-id", "run-42", "--task-id", "task-7", "--params", base64Params(params)});
        run.process().start();
        QVERIFY(run.process().waitForStarted(kExitWaitMs));

        QTRY_VERIFY_WITH_TIMEOUT(run.log().contains("[AutoStart] settings:"), kLogWaitMs);
        const QByteArray log = run.log();
        QVERIFY2(log.contains("=== AUTO Start Detected! ==="), log);
        QVERIFY(log.contains("Run ID : run-42"));
        QVERIFY(log.contains("Task ID: task-7"));
        QVERIFY2(log.contains("[AutoStart] scheduled run run-42 visible: false minimised: false"), log);
        QVERIFY(log.contains("persistSettings: false exitWhenDone: true"));
        for (const QByteArray &expected :
             {QByteArray("OutputFormat=FLAC "), QByteArray("AudioBitrate=320000 "), QByteArray("SampleRate=44100 "),
              QByteArray("Channels=1 "), QByteArray("VbrEnabled=1 "), QByteArray("RecordFromType=2 "),
              QByteArray("EnableStopAfterNMinutes=1 "), QByteArray("StopAfterNMinutes=2 "),
              "OutputDirectory=" + output.toUtf8() + " ", QByteArray("NamingConvention=[TaskName]-[Counter]")})
            QVERIFY2(log.contains(expected), expected);
        QTRY_VERIFY_WITH_TIMEOUT(run.log().contains("startRecordingAsAuto for run run-42"), kLogWaitMs);

        run.stop();
        // The overrides were never saved.
        QSettings ini(run.settingsFile(), QSettings::IniFormat);
        QCOMPARE(ini.value("Audio/OutputFormat").toString(), QStringLiteral("MP3"));
        QCOMPARE(ini.value("Audio/SampleRate").toInt(), 48000);
        QCOMPARE(ini.value("Audio/StopAfterNSeconds").toInt(), 5);
        QCOMPARE(ini.value("Audio/OutputDirectory").toString(), QString());
    }

    // A scheduled start whose parameters cannot be read, or that has none
    // after "--params", must not record with the defaults (no stop, the
    // default folder) nor touch the settings: it ends at once. Without the
    // service to take the report, its exit code carries the failure.
    void unusableParamsRefuseTheRun_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("reason");
        const QStringList ids{"--run-id", "r1", "--task-id", "t1"};
        QTest::newRow("not Base64") << ids + QStringList{"--params", "%%%not base64 {"}
                                    << "the parameters are not Base64";
        QTest::newRow("empty") << ids + QStringList{"--params", ""} << "the parameters are empty";
        QTest::newRow("missing value") << ids + QStringList{"--params"} << "the parameters are empty";
        QTest::newRow("followed by another option")
            << QStringList{"--run-id", "r1", "--params", "--task-id", "t1"} << "the parameters are empty";
        QTest::newRow("followed by an unknown option") << ids + QStringList{"--params", "--verbose"}
                                                       << "the parameters are empty";
    }
    void unusableParamsRefuseTheRun()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, reason);
        ProgramRun run;
        const QByteArray stored = run.defaultSettings();
        QVERIFY(!stored.isEmpty());
        QVERIFY(run.useCopyWithDebugSwitch());
        QCOMPARE(run.runToEnd(args), 2);
        const QByteArray log = run.log();
        if (reason.contains("Base64"))
            QVERIFY2(log.contains("MCsTaskParams::fromBase64: JSON parse error \xE2\x80\x94 "), log);
        QVERIFY2(log.contains("[AutoStart] run r1 of task t1 refused: " + reason.toUtf8()), log);
        QVERIFY2(!log.contains("[AutoStart] settings:"), log);
        QCOMPARE(run.settings(), stored);
    }

    // A scheduled run whose files would get names longer than a file system
    // takes is refused before it records, with the words the service refuses
    // such a task with (the same rule), and the settings stay as they were.
    void fileNamesTooLongRefuseTheRun_data()
    {
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("format");
        QTest::addColumn<QString>("reason"); // empty: the run starts
        QTest::newRow("284-byte names") << QString(275, 'a') << "WAV"
                                        << "The file name is too long: " + QString(275, 'a') + "_0000.wav";
        QTest::newRow("multibyte, 257 bytes")
            << QString::fromUtf8("\xC3\xA9").repeated(124) << "MP3"
            << "The file name is too long: " + QString::fromUtf8("\xC3\xA9").repeated(124) + "_0000.mp3";
        QTest::newRow("[Counter] stands for the number, 256 bytes")
            << QString(247, 'c') + "[Counter]" << "FLAC - Free Lossless Audio Codec"
            << "The file name is too long: " + QString(247, 'c') + "0000.flac";
        // Without a service to name the task, its id stands for [TaskName].
        QTest::newRow("[TaskName] without the service is the task id")
            << "[TaskName]" + QString(246, 'n') << "WAV"
            << "The file name is too long: t1" + QString(246, 'n') + "_0000.wav";
    }
    void fileNamesTooLongRefuseTheRun()
    {
        QFETCH(QString, pattern);
        QFETCH(QString, format);
        QFETCH(QString, reason);
        ProgramRun run;
        const QByteArray stored = run.defaultSettings();
        QVERIFY(!stored.isEmpty());
        QVERIFY(run.useCopyWithDebugSwitch());
        const QString output = run.folder("scheduled output");
        QJsonObject params;
        params.insert("displayMode", "Hide");
        params.insert("autoStopCondition", QJsonObject{{"mode", "ByDuration"}, {"durationSeconds", 6}});
        params.insert("outputSettings",
                      QJsonObject{{"mode", "Custom"}, {"customFolder", output}, {"customFileNamePattern", pattern}});
        params.insert("dynamicParams", QJsonObject{{"outputFormat", format}});
        QCOMPARE(run.runToEnd({"--run-id", "r1", "--task-id", "t1", "--params", base64Params(params)}), 2);
        const QByteArray log = run.log();
        QVERIFY2(log.contains("[AutoStart] run r1 of task t1 refused: " + reason.toUtf8() + "\n"), log);
        QVERIFY2(!log.contains("[AutoStart] settings:"), log);
        QCOMPARE(QDir(output).entryList(QDir::Files), QStringList());
        QCOMPARE(run.settings(), stored);
    }

    // A sample rate or channel count the run's format cannot write, or a
    // format no encoder writes (the task's, else the settings file's),
    // refuses the run with the reason before anything records (an encoder
    // given 99999999 Hz writes it into the file as it is); the settings stay
    // as they were. Without the service to take the report, the exit code
    // carries the failure.
    void encoderValuesTheFormatCannotWriteRefuseTheRun_data()
    {
        QTest::addColumn<QJsonObject>("dynamic");
        QTest::addColumn<QString>("storedFormat"); // the settings file's; empty: the default
        QTest::addColumn<QString>("reason");
        QTest::newRow("WAV at 99999999 Hz")
            << QJsonObject{{"outputFormat", "WAV"}, {"audioSample", "99999999"}, {"channels", "stereo"}} << ""
            << "dynamicParams.audioSample: WAV cannot be written at 99999999 Hz";
        QTest::newRow("FLAC at 44101 Hz")
            << QJsonObject{{"outputFormat", "FLAC - Free Lossless Audio Codec"}, {"audioSample", "44101 Hz"}} << ""
            << "dynamicParams.audioSample: FLAC cannot be written at 44101 Hz";
        QTest::newRow("MP3 at 96000 Hz") << QJsonObject{{"outputFormat", "MP3"}, {"audioSample", "96000 Hz"}} << ""
                                         << "dynamicParams.audioSample: MP3 cannot be written at 96000 Hz";
        // A format no encoder writes is refused as such, in the words the
        // window's own start check uses, not as a bit rate it would not take.
        // The log names the format refused, as the window's box does.
        QTest::newRow("unknown format") << QJsonObject{{"outputFormat", "bogusfmt"}} << ""
                                        << "Target output format is not supported! bogusfmt\n";
        QTest::newRow("a path for a format") << QJsonObject{{"outputFormat", "../../x"}, {"audioSample", "48000"}}
                                             << "" << "Target output format is not supported! ../../x\n";
        QTest::newRow("unknown format in the settings file, none in the task")
            << QJsonObject{} << "bogusfmt" << "Target output format is not supported! bogusfmt\n";
        QTest::newRow("unknown format in the settings file, an empty one in the task")
            << QJsonObject{{"outputFormat", ""}} << "bogusfmt" << "Target output format is not supported! bogusfmt\n";
    }
    void encoderValuesTheFormatCannotWriteRefuseTheRun()
    {
        QFETCH(QJsonObject, dynamic);
        QFETCH(QString, storedFormat);
        QFETCH(QString, reason);
        ProgramRun run;
        QVERIFY(!run.defaultSettings().isEmpty());
        if (!storedFormat.isEmpty()) {
            QSettings ini(run.settingsFile(), QSettings::IniFormat);
            ini.setValue("Audio/OutputFormat", storedFormat);
            ini.sync();
        }
        const QByteArray stored = run.settings();
        QVERIFY(run.useCopyWithDebugSwitch());
        const QString output = run.folder("scheduled output");
        QJsonObject params;
        params.insert("displayMode", "Hide");
        params.insert("autoStopCondition", QJsonObject{{"mode", "ByDuration"}, {"durationSeconds", 6}});
        params.insert("outputSettings", QJsonObject{{"mode", "Custom"}, {"customFolder", output}});
        params.insert("dynamicParams", dynamic);
        QCOMPARE(run.runToEnd({"--run-id", "r1", "--task-id", "t1", "--params", base64Params(params)}), 2);
        const QByteArray log = run.log();
        QVERIFY2(log.contains("[AutoStart] run r1 of task t1 refused: " + reason.toUtf8()), log);
        QVERIFY2(!log.contains("[AutoStart] settings:"), log);
        QCOMPARE(QDir(output).entryList(QDir::Files), QStringList());
        QCOMPARE(run.settings(), stored);
    }

    // A stop signal at any moment of the start, also while the set-up's box
    // about missing devices waits for an answer, ends the program in order,
    // as it does once the window runs: exit code 0, the cause in the log.
    void stopSignalDuringTheStartEndsInOrder_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::addColumn<QByteArray>("moment"); // awaited in the log; empty: as soon as main() runs
        QTest::newRow("SIGTERM as main() begins") << int(SIGTERM) << QByteArray();
        QTest::newRow("SIGINT as main() begins") << int(SIGINT) << QByteArray();
        QTest::newRow("SIGTERM before the window") << int(SIGTERM) << QByteArray("TLS library (build):");
        QTest::newRow("SIGHUP before the window") << int(SIGHUP) << QByteArray("TLS library (build):");
        QTest::newRow("SIGTERM with the box open") << int(SIGTERM) << QByteArray(kNoDeviceMoment);
        QTest::newRow("SIGINT with the box open") << int(SIGINT) << QByteArray(kNoDeviceMoment);
    }
    void stopSignalDuringTheStartEndsInOrder()
    {
        QFETCH(int, signalNumber);
        QFETCH(QByteArray, moment);
        ProgramRun run;
        QVERIFY(run.useCopyWithDebugSwitch()); // the moments are debug lines
        run.withoutSoundServer();
        QProcess &p = run.process();
        p.start();
        QVERIFY(p.waitForStarted(kExitWaitMs));
        if (moment.isEmpty())
            QTRY_VERIFY_WITH_TIMEOUT(handlesSignal(p.processId(), signalNumber), kLogWaitMs);
        else
            QTRY_VERIFY_WITH_TIMEOUT(run.log().contains(moment), kLogWaitMs);
        QCOMPARE(::kill(pid_t(p.processId()), signalNumber), 0);
        QVERIFY(p.waitForFinished(kExitWaitMs));
        QCOMPARE(p.exitStatus(), QProcess::NormalExit);
        QCOMPARE(p.exitCode(), 0);
        const char *name = signalNumber == SIGTERM ? "SIGTERM" : signalNumber == SIGINT ? "SIGINT" : "SIGHUP";
        QVERIFY2(run.log().contains(QByteArray("[End] asked to end by ") + name), run.log());
    }
};

QTEST_MAIN(TestPurlwaveXProgram)
#include "tst_purlwavex_program.moc"
