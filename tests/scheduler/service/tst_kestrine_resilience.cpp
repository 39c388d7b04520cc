// The Kestrine program under hostile input and when it is told to stop.

#include "support/KestrineProcess.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QRandomGenerator>
#include <QtTest>

#include <csignal>

namespace {

constexpr int kMalformedLineCount = 200;

    // Lines that are not good requests, of every kind a broken or hostile
    // client could send.
QList<QByteArray> malformedLines()
    {
        const QList<QByteArray> kinds{
            R"({"id":"t1","cmd":"task.get","payload":{"taskId":)",                    // truncated
            R"({"id":"t2","cmd":"task.create","payload":{"task":[1,2,3]}})",         // wrong type
            R"({"id":"t3","cmd":"task.get","payload":{"taskId":12345}})",            // number for text
            R"({"id":"t4","cmd":"taskrun.list","payload":{"taskId":"x","limit":1e308}})", // huge number
            R"({"id":"t5","cmd":"audit.list","payload":{"limit":-99999999999999999999}})",
            "{\"id\":\"t6\",\"cmd\":\"task.get\",\"payload\":{\"taskId\":\"\xff\xfe\x80\"}}", // invalid UTF-8
            "\xc3\x28\xa0\xa1",
            R"([1,2,3])",
            R"("just text")",
            R"({"cmd":"daemon.ping","payload":{}})",
            R"({"id":"t7","cmd":"group.move","payload":{"groupId":null,"newParentId":{}}})",
            R"({"id":"t8","cmd":"task.batchMoveToGroup","payload":{"taskIds":[null,1,{}],"groupId":"g"}})",
            R"({"id":"t9","cmd":"database.restore","payload":{"backupPath":true}})",
            R"({"id":"t10","cmd":"task.update","payload":{"taskId":"x","task":{"enabled":"yes"}}})",
        };
        QList<QByteArray> lines;
        for (int i = 0; lines.size() < kMalformedLineCount; ++i) {
            if (i % 50 == 49) {
                // A 1 MiB string inside an otherwise sound request.
                lines << R"({"id":"big","cmd":"task.get","payload":{"taskId":")" + QByteArray(1024 * 1024, 'A') + R"("}})";
            } else {
                lines << kinds.at(i % kinds.size());
            }
        }
        return lines;
    }

} // namespace

class TestKestrineResilience : public QObject
{
    Q_OBJECT

private:
    // Far above any orderly stop, even on a starved machine.
    static constexpr int kStopCeilingMs = 60000;

private slots:
    // No program a service of this test started is left running once that
    // service is gone (a killed service leaves its programs orphaned).
    void cleanup()
    {
        const QStringList left = KestrineProcess::leftPrograms();
        QVERIFY2(left.isEmpty(), qPrintable(left.join(", ")));
    }

    void malformedLinesAreAnsweredAndLoseNothing()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("noop.sh", "exit 0");
        QVERIFY(service.start(&client));

        QStringList ids;
        for (int i = 0; i < 3; ++i) {
            const QJsonObject task{{"name", QString("kept %1").arg(i)}, {"programName", "tests"},
                                   {"targetProgram", program}, {"type", "task_type.test"}, {"enabled", true},
                                   {"paramsJson", QJsonObject{{"startRecordingOn",
                                                               QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "03:00:00"}}}}}};
            ids << client.data("task.create", {{"task", task}}).value("taskId").toString();
            QVERIFY(!ids.last().isEmpty());
        }

        int answered = 0;
        for (const QByteArray &line : malformedLines()) {
            client.sendRaw(line + '\n');
            const QJsonObject reply = client.readReply();
            QVERIFY2(!reply.isEmpty(), line.left(80).constData());
            // Each is either refused or, for a sound envelope, answered.
            QVERIFY(reply.contains("ok"));
            if (!reply.value("ok").toBool())
                QVERIFY(!reply.value("error").toObject().value("code").toString().isEmpty());
            ++answered;
        }
        QCOMPARE(answered, kMalformedLineCount);
        QVERIFY(service.isRunning());

        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
        const QJsonArray tasks = client.data("task.list").value("tasks").toArray();
        QCOMPARE(tasks.size(), ids.size());
        for (const QString &id : ids)
            QCOMPARE(client.data("task.get", {{"taskId", id}}).value("task").toObject().value("id").toString(), id);
    }

    void stopsInOrderOnSignal_data()
    {
        QTest::addColumn<int>("signalNumber");
        QTest::newRow("SIGTERM") << int(SIGTERM);
        QTest::newRow("SIGINT") << int(SIGINT);
    }

    void stopsInOrderOnSignal()
    {
        QFETCH(int, signalNumber);
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        const QString socketPath = service.socketPath();
        QVERIFY(QFile::exists(socketPath));

        QElapsedTimer clock;
        clock.start();
        ::kill(static_cast<pid_t>(service.process().processId()), signalNumber);
        // A stop that hung would never end; how fast it ends is the machine's
        // business (bench/), so the ceiling is generous.
        QVERIFY2(service.process().waitForFinished(kStopCeilingMs), qPrintable(QString::number(clock.elapsed())));
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.process().exitCode(), 0);
        // Stopped in order: the socket is gone with the server.
        QVERIFY(!QFile::exists(socketPath));
    }

    void listenerSurvivesRunningOutOfDescriptors()
    {
        // Far below the usual 1024, so a few dozen clients use them up.
        constexpr int kDescriptorLimit = 64;
        constexpr int kClients = kDescriptorLimit * 2;
        const QByteArray exhausted = "Out of file descriptors";
        KestrineProcess service;
        service.setDescriptorLimit(kDescriptorLimit);
        KestrineClient client;
        QVERIFY(service.start(&client));
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));

        std::vector<std::unique_ptr<QLocalSocket>> crowd;
        for (int i = 0; i < kClients; ++i) {
            auto socket = std::make_unique<QLocalSocket>();
            socket->connectToServer(service.socketPath());
            socket->waitForConnected(5000);
            crowd.push_back(std::move(socket));
        }
        QTRY_VERIFY_WITH_TIMEOUT(service.consoleLog().contains(exhausted), 30000);
        QVERIFY(service.isRunning());
        QVERIFY(QFile::exists(service.socketPath()));

        // Everybody leaves; a newcomer is served again.
        crowd.clear();
        client.close();
        // The service may still be closing the crowd's connections when the
        // newcomer knocks, and then drops it as the newest: like any client,
        // it tries again.
        bool served = false;
        QElapsedTimer waited;
        waited.start();
        while (!served && waited.elapsed() < 30000) {
            KestrineClient newcomer;
            served = newcomer.connectTo(service.socketPath(), 5000)
                     && newcomer.data("daemon.ping").value("status").toString() == QLatin1String("ok");
            if (!served)
                QTest::qWait(200);
        }
        QVERIFY(served);
        QTRY_VERIFY_WITH_TIMEOUT(service.consoleLog().contains("accepting connections"), 10000);
        // Said once for the whole crowd, not once per refused client nor
        // once more each time a single descriptor came free meanwhile.
        QCOMPARE(service.consoleLog().count(exhausted), 1);
    }

    void removedSocketIsMadeAgain()
    {
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        QVERIFY(QFile::remove(service.socketPath()));

        KestrineClient later;
        QVERIFY(later.connectTo(service.socketPath(), 30000));
        QCOMPARE(later.data("daemon.ping").value("status").toString(), QString("ok"));
        // The connection from before was never interrupted.
        QCOMPARE(client.data("daemon.ping").value("status").toString(), QString("ok"));
    }

    void socketThatCannotBeMadeAgainEndsTheService()
    {
        KestrineProcess service;
        KestrineClient client;
        QVERIFY(service.start(&client));
        // A folder, not empty, now stands where the socket was: the service
        // can neither remove it nor listen there again.
        QVERIFY(QFile::remove(service.socketPath()));
        QVERIFY(QDir().mkpath(service.socketPath()));
        QFile blocker(QDir(service.socketPath()).filePath("keep"));
        QVERIFY(blocker.open(QIODevice::WriteOnly));
        blocker.close();

        // Unreachable for good, it ends with an error so its unit restarts it.
        QVERIFY(service.process().waitForFinished(30000));
        QCOMPARE(service.process().exitStatus(), QProcess::NormalExit);
        QCOMPARE(service.process().exitCode(), 1);
        QVERIFY(service.consoleLog().contains("cannot listen again"));
        QDir(service.socketPath()).removeRecursively();
    }

    void consoleWithoutNoteRefusesToRun_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::newRow("console") << QStringList{"--console"};
        QTest::newRow("short console") << QStringList{"-c"};
        QTest::newRow("unknown option") << QStringList{"--console", "--verbose"};
    }

    void consoleWithoutNoteRefusesToRun()
    {
        QFETCH(QStringList, arguments);
        QProcess process;
        process.start(QStringLiteral(KESTRINE_PROGRAM), arguments);
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 3);
        // The refusal is said where the user looks, with the command that works.
        const QString err = QString::fromUtf8(process.readAllStandardError());
        QVERIFY2(err.contains("Not started") && err.contains("--console --note"), qPrintable(err));
        QVERIFY(process.readAllStandardOutput().isEmpty());
    }

    void invalidConfigurationStopsTheStart()
    {
        QTemporaryDir dir;
        const QString config = dir.filePath("config.ini");
        QFile f(config);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("[System]\nMaxTasks=0\n[Database]\nPath=" + dir.filePath("s.db").toUtf8() + "\n");
        f.close();
        QProcess process;
        process.setProcessChannelMode(QProcess::MergedChannels);
        process.start(QStringLiteral(KESTRINE_PROGRAM), {"--console", "--note", "--config", config});
        QVERIFY(process.waitForFinished(10000));
        QCOMPARE(process.exitCode(), 1);
        QVERIFY(process.readAll().contains("maxTasks must be between 1 and 10000"));
        QFile again(config);
        QVERIFY(again.open(QIODevice::ReadOnly));
        QVERIFY(again.readAll().contains("MaxTasks=0"));
    }
};

QTEST_GUILESS_MAIN(TestKestrineResilience)
#include "tst_kestrine_resilience.moc"
