// Installing the scheduler as a systemd user service. CI has no user
// manager, so systemctl is replaced by a script that records its calls (or
// fails like systemctl does without a manager); the unit file and the copied
// program are real.

#include "support/KestrineProcess.h"
#include "platform/system/MCsUserUnitManager.h"
#include "scheduler/service/MCsServiceCommandLine.h"
#include "scheduler/service/MCsServiceInstaller.h"

#include <QtTest>

using namespace Scheduler;

namespace {

// A private environment for one Kestrine run: its own config and data
// folders and a PATH whose only systemctl is the given script (or none).
struct InstallEnv
{
    // Removed together with the struct, and with it everything a run wrote below it.
    QTemporaryDir dir;

    // These functions just build names. The folders come into being when the program or a test
    // creates them.
    QString configHome() const { return dir.filePath("config"); }
    QString dataHome() const { return dir.filePath("data"); }
    QString callLog() const { return dir.filePath("systemctl.calls"); }
    // systemd looks for a user's own units in systemd/user below XDG_CONFIG_HOME.
    QString unitFile() const { return configHome() + "/systemd/user/vaskokestrine.service"; }
    QString store() const { return dataHome() + "/Vaskel Laboratory/VaskoKestrine"; }

    // The script appends its arguments as one line per call and then runs the body, which decides
    // the exit status. The body has to make do with shell builtins, because PATH holds nothing but
    // this folder.
    void fakeSystemctl(const QByteArray &body)
    {
        QDir(dir.path()).mkpath("bin");
        QFile f(dir.filePath("bin/systemctl"));
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("#!/bin/sh\necho \"$*\" >> '" + callLog().toUtf8() + "'\n" + body + "\n");
        f.close();
        // Without the execute bit the script would be passed over in the PATH search, as if there
        // were no systemctl.
        f.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    }

    // Empty when systemctl has not been called. The log gathers the calls of all runs in the same
    // environment, so a test that wants to see new ones compares it before and after.
    QByteArray calls() const
    {
        QFile f(callLog());
        return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
    }

    // Runs the program to its end and returns its exit code; -1000 marks a run that did not finish
    // in a minute and cannot be mistaken for the codes 0, 1 and 2 the tests expect.
    int run(const QStringList &args, QByteArray *output = nullptr)
    {
        QProcess p;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Sends the unit file and the store into the temporary folder, away from those of the user
        // who runs the tests.
        env.insert("XDG_CONFIG_HOME", configHome());
        env.insert("XDG_DATA_HOME", dataHome());
        // Replaces PATH altogether, so the machine's own systemctl cannot be picked up. Without a
        // fake script the search finds nothing, which is the "no systemctl" case.
        env.insert("PATH", dir.filePath("bin") + ":/nonexistent");
        p.setProcessEnvironment(env);
        // Error messages may go to stderr, so both channels are collected into one output.
        p.setProcessChannelMode(QProcess::MergedChannels);
        p.start(QStringLiteral(KESTRINE_PROGRAM), args);
        if (!p.waitForFinished(60000))
            return -1000;
        if (output)
            *output = p.readAll();
        return p.exitCode();
    }
};

} // namespace

// The first tests call the unit file, version and command line functions directly. The later ones
// run the whole program in an InstallEnv and judge it by exit code, files left behind and recorded
// systemctl calls.
class TestServiceInstaller : public QObject
{
    Q_OBJECT

private slots:
    void unitFileCarriesServiceConfiguration()
    {
        // Builds the text in memory; nothing is installed.
        const QString text = MCsUserUnitManager::unitFileText(MCsServiceInstaller::unitSettings("/opt/k/Kestrine"));
        // The check stops at the opening bracket because the time inside it differs; the pattern
        // below checks its shape and that the line ends after it.
        QVERIFY(text.contains("Description=Vasko Kestrine - Cross-platform task scheduler daemon that manages "
                              "scheduled tasks and executes external programs. 1.0.2 ["));
        QVERIFY(QRegularExpression(R"(1\.0\.2 \[\d{4}-\d\d-\d\d \d\d:\d\d:\d\d\]\n)").match(text).hasMatch());
        // The line ends are part of the comparison, so "RestartSec=60" would not pass for 600.
        // With 86400 seconds, a day, and a burst of 4, systemd refuses a fifth start within one
        // day.
        for (const char *line : {"Type=notify\n", "ExecStart=\"/opt/k/Kestrine\"\n", "Restart=on-failure\n",
                                 "RestartSec=60\n", "StartLimitIntervalSec=86400\n", "StartLimitBurst=4\n",
                                 "WantedBy=default.target\n"})
            QVERIFY2(text.contains(line), line);
        // A service that ends because another one holds its store (exit code
        // 4) is not restarted: each restart would end the same way and use
        // up the restarts a real failure may need later.
        QVERIFY2(text.contains("\n[Service]\n") && text.contains("\nRestartPreventExitStatus=4\n"), qPrintable(text));
        // systemd reads a key by the section it stands in, so being present is not enough: it has
        // to lie between [Service] and [Install].
        QVERIFY(text.indexOf("RestartPreventExitStatus=") > text.indexOf("[Service]"));
        QVERIFY(text.indexOf("RestartPreventExitStatus=") < text.indexOf("[Install]"));
        // Nothing the service starts has to outlive it (a power-off is held
        // by logind), so the unit keeps systemd's default of ending every
        // process left in it when the service stops; and the service's clean
        // exit after asking for a power-off is not restarted (on-failure).
        QVERIFY(!text.contains("KillMode="));
    }

    // systemd gives meaning to characters inside ExecStart even within quotes, so a path has to be
    // escaped to arrive unchanged.
    void execPathIsQuoted_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("quoted");
        QTest::newRow("plain") << "/a/Kestrine" << "\"/a/Kestrine\"";
        QTest::newRow("spaces") << "/a b/Kestrine" << "\"/a b/Kestrine\"";
        // A single % would start a systemd specifier; doubled, it stands for itself. The same goes
        // for $ and variables in the next row.
        QTest::newRow("specifier") << "/a%h/K" << "\"/a%%h/K\"";
        QTest::newRow("variable") << "/a$HOME/K" << "\"/a$$HOME/K\"";
        // The quote and the backslash each get a backslash in front, so a"b\c becomes a\"b\\c
        // inside the outer quotes.
        QTest::newRow("quote and backslash") << "/a\"b\\c" << "\"/a\\\"b\\\\c\"";
    }

    void execPathIsQuoted()
    {
        QFETCH(QString, path);
        QFETCH(QString, quoted);
        QCOMPARE(MCsUserUnitManager::quoteExecWord(path), quoted);
    }

    // Each row is compared with the built-in version 1.0.2. True means that the installed one has
    // to give way.
    void versionsCompareAsNumbers_data()
    {
        QTest::addColumn<QString>("installed");
        QTest::addColumn<bool>("builtinNewer");
        // No recorded version counts as older, and so does unreadable text below, so neither can
        // block an installation.
        QTest::newRow("none") << "" << true;
        QTest::newRow("older") << "1.0.1" << true;
        QTest::newRow("shorter") << "1.0" << true;
        QTest::newRow("same") << "1.0.2" << false;
        // As text "1.0.10" sorts before "1.0.2"; as numbers 10 is greater than 2, so the built-in
        // version is not newer.
        QTest::newRow("numeric not text") << "1.0.10" << false;
        // An extra zero part does not make the built-in version newer.
        QTest::newRow("longer") << "1.0.2.0" << false;
        QTest::newRow("major") << "2.0" << false;
        QTest::newRow("garbage") << "abc" << true;
    }

    void versionsCompareAsNumbers()
    {
        QFETCH(QString, installed);
        QFETCH(bool, builtinNewer);
        QCOMPARE(MCsServiceInstaller::isBuiltinVersionNewerThan(installed), builtinNewer);
    }

    void commandLine_data()
    {
        QTest::addColumn<QStringList>("args");
        // Modes are passed as int, so the enum need not be registered as a metatype for the data
        // table.
        QTest::addColumn<int>("mode");
        QTest::addColumn<QString>("config");
        QTest::addColumn<bool>("note");
        QTest::addColumn<QString>("caller");
        QTest::newRow("none") << QStringList{} << int(RunMode::Default) << "" << false << "";
        QTest::newRow("console note") << QStringList{"--console", "--note"} << int(RunMode::Console) << "" << true << "";
        QTest::newRow("short") << QStringList{"-c"} << int(RunMode::Console) << "" << false << "";
        // Options are case-sensitive, and an unknown one is skipped without changing the mode.
        QTest::newRow("upper short") << QStringList{"-C"} << int(RunMode::Default) << "" << false << "";
        QTest::newRow("last mode wins") << QStringList{"--installService", "--console"} << int(RunMode::Console) << ""
                                        << false << "";
        QTest::newRow("config") << QStringList{"--config", "/x.ini", "--config", "/y.ini"} << int(RunMode::Default)
                                << "/y.ini" << false << "";
        // An option that needs a value but stands last is ignored: the path stays empty and the
        // earlier mode holds.
        QTest::newRow("config last") << QStringList{"--console", "--config"} << int(RunMode::Console) << "" << false << "";
        QTest::newRow("scheduler") << QStringList{"--installScheduler", "setup"} << int(RunMode::InstallScheduler) << ""
                                   << false << "setup";
        // Here the missing value also keeps the mode from being set, so the run stays at the
        // default.
        QTest::newRow("scheduler last") << QStringList{"--installScheduler"} << int(RunMode::Default) << "" << false << "";
        // A stray word after an option that takes no value is passed over.
        QTest::newRow("restart") << QStringList{"--restartService", "junk"} << int(RunMode::RestartService) << ""
                                 << false << "";
    }

    void commandLine()
    {
        QFETCH(QStringList, args);
        QFETCH(int, mode);
        QFETCH(QString, config);
        QFETCH(bool, note);
        QFETCH(QString, caller);
        const CommandLineOptions o = MCsServiceCommandLine::parseArguments(args);
        QCOMPARE(int(o.mode), mode);
        QCOMPARE(o.configPath, config);
        QCOMPARE(o.note, note);
        QCOMPARE(o.installSchedulerValue, caller);
    }

    void withoutUserManagerInstallFailsClearly_data()
    {
        QTest::addColumn<bool>("haveSystemctl");
        QTest::addColumn<QByteArray>("message");
        QTest::newRow("no systemctl") << false << QByteArray("systemctl was not found");
        QTest::newRow("no user instance") << true << QByteArray("No systemd user instance is running");
    }

    void withoutUserManagerInstallFailsClearly()
    {
        QFETCH(bool, haveSystemctl);
        QFETCH(QByteArray, message);
        InstallEnv env;
        // Does what systemctl does without a user instance: a message on stderr and exit status 1.
        // Without this call there is no systemctl to be found at all.
        if (haveSystemctl)
            env.fakeSystemctl("echo 'Failed to connect to bus: No medium found' >&2; exit 1");
        QByteArray output;
        QCOMPARE(env.run({"--installService"}, &output), 1);
        QVERIFY2(output.contains(message), output.constData());
        // A failed installation must not leave a unit behind that systemd could pick up later.
        QVERIFY(!QFile::exists(env.unitFile()));
    }

    void installAndUninstallWriteAndRemoveTheUnit()
    {
        InstallEnv env;
        env.fakeSystemctl("exit 0");
        QCOMPARE(env.run({"--installService"}), 0);
        QFile unit(env.unitFile());
        QVERIFY(unit.open(QIODevice::ReadOnly));
        // A plain service installation points the unit at the program where it lies, without
        // copying it.
        QVERIFY(unit.readAll().contains("ExecStart=\"" + QFileInfo(QStringLiteral(KESTRINE_PROGRAM)).absoluteFilePath().toUtf8() + "\""));
        QFile version(env.store() + "/version");
        QVERIFY(version.open(QIODevice::ReadOnly));
        // The recorded version is what a later --installScheduler run compares with its own.
        QCOMPARE(version.readAll().trimmed(), QByteArray("1.0.2"));
        QVERIFY(env.calls().contains("--user enable vaskokestrine.service"));
        QVERIFY(env.calls().contains("--user start vaskokestrine.service"));

        QCOMPARE(env.run({"--restartService"}), 0);
        // "stop" is looked for because it is new in the log; the start call was already recorded
        // by the installation.
        QVERIFY(env.calls().contains("--user stop vaskokestrine.service"));

        QCOMPARE(env.run({"--uninstallService"}), 0);
        QVERIFY(!QFile::exists(env.unitFile()));
        QVERIFY(!QFile::exists(env.store() + "/version"));
        QVERIFY(env.calls().contains("--user disable vaskokestrine.service"));
        // The store with its data outlives the service.
        QVERIFY(QDir(env.store()).exists());

        // Uninstalling twice is no error, as the wanted state is already reached. Restarting needs
        // an installed service and fails.
        QCOMPARE(env.run({"--uninstallService"}), 0);
        QCOMPARE(env.run({"--restartService"}), 1);
    }

    void installSchedulerPlacesProgramInPrivateStore()
    {
        InstallEnv env;
        env.fakeSystemctl("exit 0");
        // An empty caller name is refused with 2, a code apart from the 1 of a failed
        // installation, and before a unit is written.
        QCOMPARE(env.run({"--installScheduler", ""}), 2);
        QVERIFY(!QFile::exists(env.unitFile()));

        QCOMPARE(env.run({"--installScheduler", "setup"}), 0);
        // In this mode the program is copied into the store, and the unit names the copy, so the
        // service does not depend on where the caller keeps its own.
        const QString program = env.store() + "/Kestrine";
        QVERIFY(QFileInfo(program).isExecutable());
        QFile unit(env.unitFile());
        QVERIFY(unit.open(QIODevice::ReadOnly));
        QVERIFY(unit.readAll().contains("ExecStart=\"" + program.toUtf8() + "\""));

        // Up to date: nothing is done a second time.
        const QByteArray before = env.calls();
        QCOMPARE(env.run({"--installScheduler", "setup"}), 0);
        // The call log is the same byte for byte, so the second run did not reach systemctl even
        // once.
        QCOMPARE(env.calls(), before);

        // An older recorded version is replaced.
        QFile version(env.store() + "/version");
        // WriteOnly empties the file first, so 1.0.1 fully replaces the recorded version. Since
        // 1.0.2 is newer, the next run installs again.
        QVERIFY(version.open(QIODevice::WriteOnly));
        version.write("1.0.1\n");
        // Closing writes the buffered text out before the other process reads it.
        version.close();
        QCOMPARE(env.run({"--installScheduler", "setup"}), 0);
        QVERIFY(env.calls().size() > before.size());
    }

    void installSchedulerRefusesFolderOthersCanWrite()
    {
        InstallEnv env;
        env.fakeSystemctl("exit 0");
        QVERIFY(QDir().mkpath(env.store()));
        // In Qt's permission flags each hex digit is one class, from owner to others, so 0x7777
        // lets everybody read, write and enter the folder.
        QVERIFY(QFile::setPermissions(env.store(), QFile::Permissions(0x7777)));
        QByteArray output;
        QCOMPARE(env.run({"--installScheduler", "setup"}, &output), 1);
        QVERIFY2(output.contains("can be written by other users"), output.constData());
        // Refused before anything is placed: a program in such a folder could be swapped by
        // another user and then be run by the service.
        QVERIFY(!QFile::exists(env.store() + "/Kestrine"));
        QVERIFY(!QFile::exists(env.unitFile()));
    }
};

QTEST_GUILESS_MAIN(TestServiceInstaller)
#include "tst_service_installer.moc"
