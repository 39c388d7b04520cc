// What the Kestrine program's log tells and where it goes: a log deleted
// under the running service comes back at its path at the next rotation, and
// a socket Qt had to put outside the runtime folder is named in the log.

#include "support/KestrineProcess.h"

#include "scheduler/common/Logger.h"

#include <QtTest>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// The folder Qt takes for the runtime folder below tempDir when
// XDG_RUNTIME_DIR cannot be used: "runtime-<user name>".
QString qtRuntimeFolderBelow(const QString &tempDir)
{
    const struct passwd *user = ::getpwuid(::geteuid());
    const QString name = user ? QString::fromLocal8Bit(user->pw_name) : QString::number(::geteuid());
    return QDir(tempDir).filePath("runtime-" + name);
}

} // namespace

class TestKestrineLog : public QObject
{
    Q_OBJECT

private slots:
    // The log deleted while the service serves: nothing is made at its path
    // until the rotation, which makes a new file there that the later lines
    // go to.
    void deletedLogComesBackAtItsRotation()
    {
        // Room left below the rotation size: some dozens of replies, each
        // logged in a line of its own.
        constexpr qint64 kRoomBytes = 16 * 1024;
        // Far more pings than that room takes.
        constexpr int kMaxPings = 5000;

        QTemporaryDir runtime;
        QVERIFY(runtime.isValid());
        KestrineProcess service;
        service.setRuntimeDir(runtime.path());
        KestrineClient client;
        QVERIFY2(service.start(&client), service.consoleLog().constData());
        const QString log = QDir(service.storeDir()).filePath("kestrine.log");
        QVERIFY(QFileInfo::exists(log));
        {
            // The service appends at the end, wherever that is now.
            QFile f(log);
            QVERIFY(f.open(QIODevice::ReadWrite));
            QVERIFY(f.resize(Scheduler::Logger::kMaxFileSize - kRoomBytes));
        }
        QVERIFY(QFile::remove(log));

        client.send("before-the-rotation", "daemon.ping");
        QVERIFY(client.readReply().value("ok").toBool());
        QVERIFY(!QFileInfo::exists(log));

        int pings = 0;
        while (!QFileInfo::exists(log) && pings < kMaxPings) {
            QVERIFY(client.request("daemon.ping").value("ok").toBool());
            ++pings;
        }
        QVERIFY2(QFileInfo::exists(log), qPrintable(QString("no log file after %1 pings").arg(pings)));
        QVERIFY2(pings > 1, "made again before its rotation");

        client.send("after-the-rotation", "daemon.ping");
        QVERIFY(client.readReply().value("ok").toBool());
        const QByteArray lines = fileBytes(log);
        QVERIFY2(lines.contains("\"id\":\"after-the-rotation\""), lines.constData());
        QVERIFY(!lines.contains("before-the-rotation"));
        QVERIFY(lines.size() < kRoomBytes);
        // The deleted file had no name to keep as the older generation.
        QVERIFY(!QFileInfo::exists(log + ".1"));
        QVERIFY(service.stop(client));
    }

    void socketOutsideTheRuntimeFolderIsNamed_data()
    {
        QTest::addColumn<int>("mode");
        QTest::newRow("private runtime folder (0700)") << 0700;
        QTest::newRow("runtime folder others may search (0711)") << 0711;
        QTest::newRow("runtime folder open to all (0777)") << 0777;
    }

    // A runtime folder that is not private: Qt puts the socket in a folder
    // of its own, and the service says where in its log (and on its
    // console), so a user sees why a client that looks in the runtime folder
    // does not find it.
    void socketOutsideTheRuntimeFolderIsNamed()
    {
        QFETCH(int, mode);
        QTemporaryDir runtime;
        QTemporaryDir temp; // Qt's own runtime folder goes below it, not into /tmp
        QVERIFY(runtime.isValid() && temp.isValid());
        QCOMPARE(::chmod(QFile::encodeName(runtime.path()).constData(), mode_t(mode)), 0);
        KestrineProcess service;
        service.setRuntimeDir(runtime.path());
        service.setTempDir(temp.path());

        const bool isPrivate = mode == 0700;
        const QString expected = QDir(runtime.path()).filePath("KestrinePipe");
        const QString socket = isPrivate ? expected : QDir(qtRuntimeFolderBelow(temp.path())).filePath("KestrinePipe");
        QVERIFY(service.launch());
        KestrineClient client;
        QVERIFY2(client.connectTo(socket, 15000), service.consoleLog().constData());
        QVERIFY(client.request("daemon.ping").value("ok").toBool());

        const QByteArray log = fileBytes(QDir(service.storeDir()).filePath("kestrine.log"));
        const QByteArray console = service.consoleLog();
        if (isPrivate) {
            QVERIFY2(!log.contains("(XDG_RUNTIME_DIR) is not used"), log.constData());
        } else {
            QVERIFY(!QFileInfo::exists(expected));
            const QByteArray warning =
                QString("The runtime folder %1 (XDG_RUNTIME_DIR) is not used, as its mode is 0%2, not 0700 (it "
                        "must be this user's own folder with mode 0700): the socket is %3, not %4; clients that "
                        "look for it in %1 do not find it")
                    .arg(runtime.path(), QString::number(mode, 8), socket, expected)
                    .toUtf8();
            QVERIFY2(log.contains(warning), log.constData());
            QVERIFY2(console.contains(warning), console.constData());
        }
        QVERIFY(service.stop(client));
    }

    // An "open URL" action that fails, the URL holding a user's password:
    // neither the log file nor the console holds the password, in any line
    // that names the URL (the action's failure, the run's failure).
    void urlPasswordNeverReachesTheLog()
    {
        const QByteArray password = "Hunter2Secret";
        const QString url = "https://bob:" + QString::fromLatin1(password) + "@host.invalid/page";
        KestrineProcess service;
        // No program that could open the URL is found.
        QTemporaryDir emptyPath;
        QVERIFY(emptyPath.isValid());
        const QByteArray oldPath = qgetenv("PATH");
        qputenv("PATH", emptyPath.path().toLocal8Bit());
        KestrineClient client;
        const bool started = service.start(&client);
        qputenv("PATH", oldPath);
        QVERIFY2(started, service.consoleLog().constData());

        QJsonObject task = manualTestTask("open a page", service.writeScript("quick.sh", "exit 0"));
        QJsonObject params = task.value("paramsJson").toObject();
        params.insert("actionBeforeAutoStart", QJsonObject{{"openUrl", url}});
        task.insert("paramsJson", params);
        const QString taskId = client.data("task.create", {{"task", task}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        // The action fails before the program starts: the trigger is refused
        // and the run is recorded as failed.
        const QJsonObject reply = client.request("task.trigger", {{"taskId", taskId}});
        QCOMPARE(reply.value("error").toObject().value("code").toString(), QString("EXECUTION_ERROR"));
        const QString log = QDir(service.storeDir()).filePath("kestrine.log");
        QTRY_VERIFY_WITH_TIMEOUT(fileBytes(log).contains("Task run failed"), 60000);
        QVERIFY(service.stop(client));

        const QByteArray console = service.consoleLog();
        for (const QByteArray &text : {fileBytes(log), console}) {
            // The failures are there, with the user's name and the host...
            QVERIFY2(text.contains("openUrl"), text.constData());
            QVERIFY2(text.contains("Task run failed"), text.constData());
            QVERIFY2(text.contains("bob:***REDACTED***@host.invalid"), text.constData());
            // ...but not the password.
            QVERIFY2(!text.contains(password), text.constData());
        }
    }
};

QTEST_GUILESS_MAIN(TestKestrineLog)
#include "tst_kestrine_log.moc"
