// The Kestrine program started on the store files it may find: none, an
// empty file, the file of a first start killed while it made its tables, a
// store of an earlier version. Each start serves, and the task commands
// leave their audit entries on every one of them, with or without a task
// type.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QtTest>

#include <algorithm>

#include <sys/resource.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

QString fixtureDb(const QString &name)
{
    return QStringLiteral(STORE_FIXTURE_DIR "/") + name + QStringLiteral(".db");
}

// The configuration the fixture writes for a start, written ahead so that a
// start of our own finds it.
bool writeConfig(const KestrineProcess &service)
{
    return writeFile(service.configPath(), QStringLiteral("[Database]\nPath=%1\n[System]\nLogArchivePath=%2\n")
                                               .arg(service.databasePath(),
                                                    QDir(service.dir()).filePath("store/kestrine.log"))
                                               .toUtf8());
}

// Starts the program with no file allowed to grow past limitBytes. The
// first write past it ends the process at once (SIGXFSZ, which it does not
// handle), as a kill at that point would. True when it was ended so.
bool startKilledAtFileSize(const KestrineProcess &service, qint64 limitBytes)
{
    QProcess process;
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.setStandardOutputFile(QDir(service.dir()).filePath("killed-start.log"));
    const rlim_t limit = rlim_t(limitBytes);
    process.setChildProcessModifier([limit]() {
        const struct rlimit noCore{0, 0};
        ::setrlimit(RLIMIT_CORE, &noCore);
        const struct rlimit size{limit, limit};
        ::setrlimit(RLIMIT_FSIZE, &size);
    });
    process.start(QStringLiteral(KESTRINE_PROGRAM), {"--console", "--note", "--config", service.configPath()});
    if (!process.waitForStarted(10000))
        return false;
    if (!process.waitForFinished(60000)) {
        process.kill();
        process.waitForFinished(10000);
        return false;
    }
    return process.exitStatus() == QProcess::CrashExit;
}

QJsonObject taskJson(const QString &name, const QString &program)
{
    return QJsonObject{{"name", name},
                       {"programName", "tests"},
                       {"targetProgram", program},
                       {"enabled", true},
                       {"paramsJson", QJsonObject{{"startRecordingOn",
                                                   QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "23:59:59"}}}}}};
}

QString errorText(const QJsonObject &reply)
{
    return QString::fromUtf8(QJsonDocument(reply).toJson(QJsonDocument::Compact));
}

} // namespace

class TestKestrineStoreStart : public QObject
{
    Q_OBJECT

private slots:
    void startsOnWhatAnInterruptedFirstStartLeft_data();
    void startsOnWhatAnInterruptedFirstStartLeft();
    void taskCommandsAreAuditedWithoutATaskType_data();
    void taskCommandsAreAuditedWithoutATaskType();
};

void TestKestrineStoreStart::startsOnWhatAnInterruptedFirstStartLeft_data()
{
    // 0: nothing but the empty file, as a kill before SQLite's first write
    // leaves it. Otherwise the size at which the first start is ended: past
    // its first log lines, within the tables it commits at once.
    QTest::addColumn<qint64>("killedAtSize");
    QTest::newRow("empty file") << qint64(0);
    QTest::newRow("killed while committing its tables") << qint64(32 * 1024);
}

void TestKestrineStoreStart::startsOnWhatAnInterruptedFirstStartLeft()
{
    QFETCH(qint64, killedAtSize);
    KestrineProcess service;
    const QString program = service.writeScript("noop.sh", "exit 0");
    QVERIFY(writeConfig(service));
    if (killedAtSize == 0) {
        QVERIFY(writeFile(service.databasePath(), QByteArray()));
    } else {
        QVERIFY(startKilledAtFileSize(service, killedAtSize));
        // Ended half-way through the file: part of it written, the journal
        // that undoes it beside it.
        QVERIFY(QFileInfo(service.databasePath()).size() > 0);
        QVERIFY(QFileInfo::exists(service.databasePath() + "-journal"));
    }

    KestrineClient client;
    QVERIFY2(service.start(&client), service.consoleLog().constData());
    const QJsonObject created = client.request("task.create", {{"task", taskJson("after the lost start", program)}});
    QVERIFY2(created.value("ok").toBool(), qPrintable(errorText(created)));
    const QString id = created.value("data").toObject().value("taskId").toString();
    QCOMPARE(client.data("task.count").value("count").toInt(), 1);
    QCOMPARE(client.data("group.get", {{"groupId", "ungrouped"}}).value("group").toObject().value("id").toString(),
             QString("ungrouped"));
    QVERIFY(client.data("database.verifyIntegrity").value("valid").toBool());
    QVERIFY(!service.consoleLog().contains("Failed to initialize daemon"));

    // A store like any other from now on.
    client.close();
    service.kill();
    KestrineClient again;
    QVERIFY(service.start(&again));
    QCOMPARE(again.data("task.get", {{"taskId", id}}).value("task").toObject().value("name").toString(),
             QString("after the lost start"));
}

void TestKestrineStoreStart::taskCommandsAreAuditedWithoutATaskType_data()
{
    QTest::addColumn<QString>("store"); // empty: none, "<empty>": a 0-byte file, else a fixture
    QTest::newRow("new store") << QString();
    QTest::newRow("empty file") << "<empty>";
    QTest::newRow("version 4 store") << "store_v4";
    QTest::newRow("version 2 store") << "store_v2";
}

void TestKestrineStoreStart::taskCommandsAreAuditedWithoutATaskType()
{
    QFETCH(QString, store);
    KestrineProcess service;
    const QString program = service.writeScript("noop.sh", "exit 0");
    if (store == "<empty>") {
        QVERIFY(writeFile(service.databasePath(), QByteArray()));
    } else if (!store.isEmpty()) {
        QVERIFY(QFile::copy(fixtureDb(store), service.databasePath()));
        QVERIFY(QFile::setPermissions(service.databasePath(), QFileDevice::ReadOwner | QFileDevice::WriteOwner));
    }
    KestrineClient client;
    QVERIFY2(service.start(&client), service.consoleLog().constData());
    const int entriesBefore =
        client.data("audit.list", {{"limit", 1000}}).value("logs").toArray().size();

    // A task sent without "type", created and updated; a switch of an id
    // that names no task.
    const QString id = client.data("task.create", {{"task", taskJson("typeless", program)}}).value("taskId").toString();
    QVERIFY(!id.isEmpty());
    QJsonObject renamed = taskJson("typeless, renamed", program);
    QVERIFY(client.data("task.update", {{"taskId", id}, {"task", renamed}}).value("success").toBool());
    const QString unknown = "00000000-0000-4000-8000-000000000000";
    QVERIFY(client.data("task.enable", {{"taskId", unknown}}).value("success").toBool());
    QVERIFY(client.data("task.disable", {{"taskId", unknown}}).value("success").toBool());

    struct Expected
    {
        const char *action;
        QString entityId;
        QString entityName;
        bool result;
        const char *message;
    };
    const QList<Expected> expected{
        {"task.created", id, "typeless", true, ""},
        {"task.updated", id, "typeless, renamed", true, ""},
        {"task.enabled", unknown, "", false, "can not find task"},
        {"task.disabled", unknown, "", false, "can not find task"},
    };
    // Entries of every type, and the same through "task_type.all".
    for (const QString &filter : {QString(), QString("task_type.all")}) {
        const QJsonArray list =
            client.data("audit.list", {{"taskType", filter}, {"limit", 1000}}).value("logs").toArray();
        QCOMPARE(list.size(), entriesBefore + expected.size());
        // In the order written (entries of one second share their time).
        QList<QJsonObject> logs;
        for (const QJsonValue &value : list)
            logs.append(value.toObject());
        std::sort(logs.begin(), logs.end(), [](const QJsonObject &a, const QJsonObject &b) {
            return a.value("id").toDouble() < b.value("id").toDouble();
        });
        for (int i = 0; i < expected.size(); ++i) {
            const QJsonObject entry = logs.at(entriesBefore + i);
            QCOMPARE(entry.value("action").toString(), QString(expected.at(i).action));
            QCOMPARE(entry.value("taskType").toString(), QString());
            QCOMPARE(entry.value("entityId").toString(), expected.at(i).entityId);
            QCOMPARE(entry.value("entityName").toString(), expected.at(i).entityName);
            QCOMPARE(entry.value("result").toBool(), expected.at(i).result);
            QCOMPARE(entry.value("message").toString(), QString(expected.at(i).message));
            QCOMPARE(entry.value("operator").toString(), QString("system"));
        }
    }
    // A filter by a type lists none of them.
    QCOMPARE(client.data("audit.list", {{"taskType", "task_type.test"}, {"limit", 1000}}).value("logs").toArray().size(),
             0);
    QVERIFY(!service.consoleLog().contains("Failed to insert audit log"));
}

QTEST_GUILESS_MAIN(TestKestrineStoreStart)
#include "tst_kestrine_store_start.moc"
