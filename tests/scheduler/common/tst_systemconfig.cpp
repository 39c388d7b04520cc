/*
 * Tests the default store paths, the mapping from pipe endpoint to socket file, and the loading,
 * validation and saving of SystemConfig. Before each test or data row, init picks a fresh ini file
 * name; tests then either write raw ini text with writeIni and load it, or save a record and
 * inspect the result through QSettings. The loading and saving tests share the rule that an
 * invalid record makes load return false and is never written by save.
 */
#include "scheduler/common/MCsSchedulerPaths.h"
#include "scheduler/common/SystemConfig.h"

#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

using namespace Scheduler;

// config.ini and the store folder it lives in.
class TestSystemConfig : public QObject
{
    Q_OBJECT

private slots:
    void init();

    void storeFolderAndDefaultPaths();
    void pipeSocketPath_data();
    void pipeSocketPath();

    void defaultsWrittenAndReadBack();
    void loadRefusesInvalidValues_data();
    void loadRefusesInvalidValues();
    void invalidTimeFallsBack();
    void endpointNeverFromFile();
    void saveRefusesInvalidAndLeavesFile();

private:
    void writeIni(const QMap<QString, QString> &values);
    QTemporaryDir m_dir;
    // Path of the ini file for the current test or row, set by init and not created there.
    QString m_ini;
};

void TestSystemConfig::init()
{
    QVERIFY(m_dir.isValid());
    // One file per row: QSettings keeps what it read of a file, and may not
    // notice a rewrite of the same size within its clock tick.
    const QString tag = QString::fromUtf8(QTest::currentDataTag()).replace(QLatin1Char(' '), QLatin1Char('_'));
    // Gives for example loadRefusesInvalidValues-max_tasks_zero.ini; a test without rows has an
    // empty tag and ends in a bare dash before the suffix.
    m_ini = m_dir.filePath(QStringLiteral("%1-%2.ini").arg(QLatin1String(QTest::currentTestFunction()), tag));
    QFile::remove(m_ini);
}

// Writes keys of the form Group/Name as ini text. QMap iterates in key order, so keys of one group
// are adjacent and a header is needed only when the group changes: Database/Path,
// System/AutoArchiveLogs and System/LogArchivePath give one [Database] and one [System] section.
// Values are written unescaped, so characters special to QSettings, such as backslashes and
// commas, would not be read back literally.
void TestSystemConfig::writeIni(const QMap<QString, QString> &values)
{
    QFile f(m_ini);
    QVERIFY(f.open(QIODevice::WriteOnly | QIODevice::Truncate));
    QString group;
    for (auto it = values.cbegin(); it != values.cend(); ++it) {
        const QString g = it.key().section(QLatin1Char('/'), 0, 0);
        if (g != group) {
            f.write(QStringLiteral("[%1]\n").arg(g).toUtf8());
            group = g;
        }
        // Section 1 onwards keeps everything after the first slash as the key name.
        f.write(QStringLiteral("%1=%2\n").arg(it.key().section(QLatin1Char('/'), 1), it.value()).toUtf8());
    }
}

void TestSystemConfig::storeFolderAndDefaultPaths()
{
    QTemporaryDir data;
    QVERIFY(data.isValid());
    // The variable is redirected so that the test works in a throwaway folder instead of the
    // user's real data. If it was unset, it is put back as empty, which QStandardPaths treats the
    // same way.
    const QByteArray saved = qgetenv("XDG_DATA_HOME");
    qputenv("XDG_DATA_HOME", QFile::encodeName(data.path()));

    const QString store = storeDirectory();
    QCOMPARE(store, QDir(data.path()).filePath(QStringLiteral("Vaskel Laboratory/VaskoKestrine")));
    QVERIFY(QFileInfo(store).isDir());
    // The store is closed to group and others from the moment it is created, mode 0700.
    QCOMPARE(modeBits(store), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    QCOMPARE(defaultConfigFilePath(), store + QStringLiteral("/config.ini"));
    QCOMPARE(defaultDatabasePath(), store + QStringLiteral("/scheduler.db"));
    QCOMPARE(defaultLogFilePath(), store + QStringLiteral("/vasko_scheduler_logs.log"));
    QCOMPARE(defaultIpcEndpoint(), QStringLiteral("\\\\.\\pipe\\KestrinePipe"));

    // Removed behind its back: the next call brings it back.
    QVERIFY(QDir(store).removeRecursively());
    QCOMPARE(defaultDatabasePath(), store + QStringLiteral("/scheduler.db"));
    QVERIFY(QFileInfo(store).isDir());

    qputenv("XDG_DATA_HOME", saved);
}

void TestSystemConfig::pipeSocketPath_data()
{
    QTest::addColumn<QString>("endpoint");
    QTest::addColumn<QString>("expected");
    // Read here to build the expected values; the test itself checks that the variable is set,
    // since an empty one would turn the first expectation into /KestrinePipe.
    const QString runtime = QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR"));
    // The pipe prefix is dropped and the remaining name is placed in the runtime folder.
    QTest::newRow("default endpoint") << defaultIpcEndpoint() << runtime + QStringLiteral("/KestrinePipe");
    QTest::newRow("bare name") << "OtherPipe" << runtime + QStringLiteral("/OtherPipe");
    QTest::newRow("absolute socket file") << "/tmp/x/sock" << "/tmp/x/sock";
    // Once the prefix is gone the rest is absolute, so it is used as it stands and not placed in
    // the runtime folder.
    QTest::newRow("prefixed absolute") << "\\\\.\\pipe\\/tmp/x/sock" << "/tmp/x/sock";
    // Nothing remains after the prefix, and the result is empty rather than the runtime folder
    // itself.
    QTest::newRow("prefix only") << "\\\\.\\pipe\\" << "";
}

void TestSystemConfig::pipeSocketPath()
{
    QVERIFY(!qgetenv("XDG_RUNTIME_DIR").isEmpty());
    QFETCH(QString, endpoint);
    QFETCH(QString, expected);
    // The namespace must be spelled out, because inside this class the plain name finds the test
    // slot.
    QCOMPARE(Scheduler::pipeSocketPath(endpoint), expected);
}

void TestSystemConfig::defaultsWrittenAndReadBack()
{
    SystemConfig config;
    QCOMPARE(config.maxTasks, 100);
    QCOMPARE(config.logRetentionDays, 365);
    QCOMPARE(config.autoArchiveLogs, false);
    QCOMPARE(config.logCleanupTime, QTime(2, 0, 0));
    QCOMPARE(config.ipcEndpoint, defaultIpcEndpoint());
    QCOMPARE(config.ipcTimeout, 5000);
    // The defaults lack a database path: that is for the service to fill in.
    QCOMPARE(config.validate(), QStringLiteral("databasePath cannot be empty"));

    config.databasePath = m_dir.filePath(QStringLiteral("data/scheduler.db"));
    config.autoArchiveLogs = true;
    // With archiving enabled, the archive path must be an existing folder, or the save below would
    // be refused.
    config.logArchivePath = m_dir.path();
    // Seconds other than zero show that they survive the round trip.
    config.logCleanupTime = QTime(3, 15, 42);
    QVERIFY(config.save(m_ini));
    QCOMPARE(modeBits(m_ini), QFile::ReadOwner | QFile::WriteOwner);

    // Reads the stored text directly, which pins key names and value formats that load alone would
    // not reveal.
    QSettings raw(m_ini, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("System/MaxTasks")).toString(), QStringLiteral("100"));
    QCOMPARE(raw.value(QStringLiteral("System/LogCleanupTime")).toString(), QStringLiteral("03:15:42"));
    QCOMPARE(raw.value(QStringLiteral("System/AutoArchiveLogs")).toString(), QStringLiteral("true"));
    QCOMPARE(raw.value(QStringLiteral("IPC/Timeout")).toString(), QStringLiteral("5000"));
    // The endpoint is deliberately absent from the file, even though the record holds one.
    QVERIFY(!raw.contains(QStringLiteral("IPC/Endpoint")));

    // A new record starts from the defaults, so the fields changed above, such as the archive flag
    // and the cleanup time, are the ones that prove the file was read.
    SystemConfig back;
    QVERIFY(back.load(m_ini));
    QCOMPARE(back.maxTasks, 100);
    QCOMPARE(back.logRetentionDays, 365);
    QCOMPARE(back.autoArchiveLogs, true);
    QCOMPARE(back.logArchivePath, m_dir.path());
    QCOMPARE(back.logCleanupTime, QTime(3, 15, 42));
    QCOMPARE(back.databasePath, config.databasePath);
    QCOMPARE(back.ipcTimeout, 5000);
    QVERIFY(back.isValid());
}

void TestSystemConfig::loadRefusesInvalidValues_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error"); // empty: loads

    // A path that certainly exists but is not a folder: this source file, found through a macro
    // that must expand to a string literal.
    const QString notADir = QStringLiteral(MCS_SOURCE_DIR "/tests/scheduler/common/tst_systemconfig.cpp");
    QTest::newRow("max tasks upper bound") << "System/MaxTasks" << "10000" << "";
    QTest::newRow("max tasks too many") << "System/MaxTasks" << "10001" << "maxTasks must be between 1 and 10000";
    QTest::newRow("max tasks zero") << "System/MaxTasks" << "0" << "maxTasks must be between 1 and 10000";
    // Text that is no number converts to 0, so it ends in the same range error as the row above.
    QTest::newRow("max tasks not a number") << "System/MaxTasks" << "many" << "maxTasks must be between 1 and 10000";
    QTest::newRow("retention zero") << "System/LogRetentionDays" << "0" << "logRetentionDays must be > 0";
    QTest::newRow("retention negative") << "System/LogRetentionDays" << "-3" << "logRetentionDays must be > 0";
    QTest::newRow("archive without path") << "System/AutoArchiveLogs" << "true"
                                          << "logArchivePath must be set when autoArchiveLogs is enabled";
    QTest::newRow("timeout zero") << "IPC/Timeout" << "0" << "ipcTimeout must be > 0";
    QTest::newRow("no database path") << "Database/Path" << "" << "databasePath cannot be empty";
    QTest::newRow("archive path missing folder") << "System/LogArchivePath" << "/no/such/folder"
                                                 << "logArchivePath must be a valid directory: /no/such/folder";
    QTest::newRow("archive path is a file") << "System/LogArchivePath" << notADir
                                            << "logArchivePath must be a valid directory: " + notADir;
}

// Each row changes one key in an otherwise valid file. The expected error then drives all the
// checks: load, validate, save and the existence of the saved file must agree.
void TestSystemConfig::loadRefusesInvalidValues()
{
    QFETCH(QString, key);
    QFETCH(QString, value);
    QFETCH(QString, error);

    QMap<QString, QString> values{{QStringLiteral("Database/Path"), QStringLiteral("/var/x/scheduler.db")}};
    // The archive folder rows also enable archiving, so that the folder check applies to them.
    if (key == QLatin1String("System/LogArchivePath"))
        values.insert(QStringLiteral("System/AutoArchiveLogs"), QStringLiteral("true"));
    // insert replaces an existing key, which is how the empty database path row overrides the
    // valid one above.
    values.insert(key, value);
    writeIni(values);

    SystemConfig config;
    QCOMPARE(config.load(m_ini), error.isEmpty());
    QCOMPARE(config.validate(), error);
    // Values read stay in the record after a failed load.
    if (key == QLatin1String("System/MaxTasks"))
        QCOMPARE(config.maxTasks, value.toInt());

    // An invalid record is never written.
    const QString other = m_ini + QStringLiteral(".out");
    // init clears only the main ini file, so a leftover here would spoil the existence check.
    QFile::remove(other);
    QCOMPARE(config.save(other), error.isEmpty());
    QCOMPARE(QFileInfo::exists(other), error.isEmpty());
}

// A malformed time in the file is not an error: 25:00:00 loads as the default 02:00:00. An invalid
// time set on the record in code is different, and validate refuses it.
void TestSystemConfig::invalidTimeFallsBack()
{
    writeIni({{QStringLiteral("Database/Path"), QStringLiteral("/x.db")},
              {QStringLiteral("System/LogCleanupTime"), QStringLiteral("25:00:00")}});
    SystemConfig config;
    QVERIFY(config.load(m_ini));
    QCOMPARE(config.logCleanupTime, QTime(2, 0, 0));

    config.logCleanupTime = QTime();
    QCOMPARE(config.validate(), QStringLiteral("logCleanupTime must be a valid time (HH:MM:SS)"));
}

void TestSystemConfig::endpointNeverFromFile()
{
    writeIni({{QStringLiteral("Database/Path"), QStringLiteral("/x.db")},
              {QStringLiteral("IPC/Endpoint"), QStringLiteral("/tmp/evil")},
              {QStringLiteral("IPC/Timeout"), QStringLiteral("750")}});
    SystemConfig config;
    // A value that is neither the default nor the one in the file shows that load resets the
    // endpoint, rather than just skipping the key.
    config.ipcEndpoint = QStringLiteral("changed");
    QVERIFY(config.load(m_ini));
    QCOMPARE(config.ipcEndpoint, defaultIpcEndpoint());
    // The timeout sits in the same group and is still read, so only the endpoint is ignored.
    QCOMPARE(config.ipcTimeout, 750);

    config.ipcEndpoint.clear();
    QCOMPARE(config.validate(), QStringLiteral("ipcEndpoint cannot be empty"));
}

void TestSystemConfig::saveRefusesInvalidAndLeavesFile()
{
    writeIni({{QStringLiteral("Database/Path"), QStringLiteral("/x.db")},
              {QStringLiteral("Custom/Keep"), QStringLiteral("yes")}});
    QFile before(m_ini);
    QVERIFY(before.open(QIODevice::ReadOnly));
    const QByteArray original = before.readAll();
    before.close();

    SystemConfig config;
    QVERIFY(config.load(m_ini));
    // One below the lowest allowed value, which makes a record that loaded correctly invalid.
    config.maxTasks = 0;
    QVERIFY(!config.save(m_ini));
    QVERIFY(before.open(QIODevice::ReadOnly));
    // Compares the bytes, so even a partial write or a reordering of keys by the refused save
    // would show.
    QCOMPARE(before.readAll(), original);
    before.close();

    // A valid save keeps keys it does not own.
    config.maxTasks = 42;
    QVERIFY(config.save(m_ini));
    QSettings raw(m_ini, QSettings::IniFormat);
    QCOMPARE(raw.value(QStringLiteral("Custom/Keep")).toString(), QStringLiteral("yes"));
    QCOMPARE(raw.value(QStringLiteral("System/MaxTasks")).toInt(), 42);
}

// Defines main for this test, so the two test sources must be built as separate programs; no
// display is needed.
QTEST_GUILESS_MAIN(TestSystemConfig)
#include "tst_systemconfig.moc"
