// The Kestrine program seen from a client: every command group over the real
// socket, with the reply shapes and the errors a client has to handle.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QSignalSpy>
#include <QTime>
#include <QtTest>

// Runs one Kestrine service and talks to it over its socket, comparing the JSON replies with what
// a client is told to expect. A test function builds a payload, often from taskJson, sends it
// through m_client and checks either the reply's data or its error code and message. Service,
// client and store are shared: initTestCase starts them, cleanupTestCase ends them, and in between
// tasks and groups left by one function are still there for the next. So counts are compared with
// a value taken just before, and lists are searched for an id. The _data functions fill the rows
// that the function of the same name then runs through.
class TestKestrineProtocol : public QObject
{
    Q_OBJECT

private:
    // Declared before m_client, so the client is destroyed first should a failed run end without
    // an orderly close.
    KestrineProcess m_service;
    KestrineClient m_client;
    // Path of a script that ends at once with code 0. initTestCase sets it before any test
    // function runs; a task built earlier would have an empty targetProgram.
    QString m_program;

    // Builds a task that the service accepts even when switched on: its program exists and its
    // schedule is complete. The late default time keeps the schedule from starting the task while
    // the tests run, unless they run across 23:59:59. Tests that need a faulty task change one
    // field of the returned object, so a refusal can be pinned to that field.
    QJsonObject taskJson(const QString &name, bool enabled = true, const QString &dailyTime = "23:59:59") const
    {
        // The schedule is given only inside paramsJson, under startRecordingOn. The service
        // derives the task's own scheduleMode and nextRunAt from it, which taskLifecycle reads
        // back.
        return QJsonObject{{"name", name},
                           {"programName", "tests"},
                           {"targetProgram", m_program},
                           {"type", "task_type.test"},
                           {"enabled", enabled},
                           {"paramsJson", QJsonObject{{"startRecordingOn",
                                                       QJsonObject{{"mode", "EveryDay"}, {"dailyTime", dailyTime}}}}}};
    }

    // Returns the new task's id, or an empty string when the reply's data holds no taskId, since a
    // missing JSON value converts to an empty string. Callers that depend on the id check it with
    // isEmpty() first.
    QString createTask(const QString &name, bool enabled = true)
    {
        return m_client.data("task.create", {{"task", taskJson(name, enabled)}}).value("taskId").toString();
    }

    // Returns the new group's id, or an empty string if none came back. The default parentId is
    // still sent, as empty text, and stands for a group at the top level.
    QString createGroup(const QString &name, const QString &parentId = QString())
    {
        return m_client
            .data("group.create", {{"group", QJsonObject{{"name", name}, {"color", "#112233"},
                                                         {"taskType", "task_type.test"}, {"parentId", parentId}}}})
            .value("groupId")
            .toString();
    }

    // Each one character held in two UTF-16 code units.
    static QString charactersOutsideTheBmp(int count)
    {
        QString text;
        // A QChar holds a single code unit, so QString(count, ch) cannot build such a text;
        // fromUcs4 yields the surrogate pair. With count 128 the result's size() is 256, which is
        // how a check that counts code units gives itself away.
        for (int i = 0; i < count; ++i)
            text += QString::fromUcs4(U"\U0001F600", 1);
        return text;
    }

    // Empty when the reply has no error object, so comparing a successful reply with an expected
    // code fails the test cleanly.
    static QString errorCode(const QJsonObject &reply) { return reply.value("error").toObject().value("code").toString(); }
    // Empty for a successful reply too; boundsCountCharacters relies on that when it looks for a
    // word in the message without first asking whether the request succeeded.
    static QString errorMessage(const QJsonObject &reply)
    {
        return reply.value("error").toObject().value("message").toString();
    }

    // Collects the action names from the audit log, up to 1000 entries. The log covers the whole
    // run of the service, entries of earlier test functions included, so callers ask whether a
    // name is present and not how often or where.
    QStringList auditActions()
    {
        QStringList actions;
        for (const QJsonValue &v : m_client.data("audit.list", {{"ascending", true}, {"limit", 1000}}).value("logs").toArray())
            actions << v.toObject().value("action").toString();
        return actions;
    }

private slots:
    // Qt Test calls this before the first test function and runs none of them if a check fails
    // here, so the others can take a connected m_client for granted.
    void initTestCase()
    {
        m_program = m_service.writeScript("noop.sh", "exit 0");
        QVERIFY(m_service.start(&m_client));
    }

    // Qt Test calls this last, also after failed tests. The client lets go of its connection
    // before the service is told to end.
    void cleanupTestCase()
    {
        m_client.close();
        // On Unix terminate() sends SIGTERM. The exit code 0 asked for below means that the
        // service handles the signal and ends by itself, within ten seconds.
        m_service.process().terminate();
        // waitForFinished() also returns false for a process that is already over, so a service
        // that died during the tests is noticed here at the latest.
        QVERIFY(m_service.process().waitForFinished(10000));
        QCOMPARE(m_service.process().exitCode(), 0);
    }

    void pingAnswersVersionAndEchoesId()
    {
        // Sent as raw text, so the bytes on the socket are exactly these; the newline ends the
        // request.
        m_client.sendRaw(R"({"id":"abc-1","cmd":"daemon.ping","payload":{}})" "\n");
        const QJsonObject reply = m_client.readReply();
        QCOMPARE(reply.value("ok").toBool(), true);
        QCOMPARE(reply.value("id").toString(), QString("abc-1"));
        // The whole object is compared: an additional field in the reply fails the test as much as
        // a changed one. The version is written out here and has to follow the service's own.
        QCOMPARE(reply.value("data").toObject(), (QJsonObject{{"status", "ok"}, {"version", "1.0.2"}}));
    }

    // Requests that are valid JSON but not a valid envelope. hasId tells whether the reply can
    // carry the request's id: an id that is not text is not echoed, while the other rows get
    // theirs back and can be matched to the request.
    void envelopeErrors_data()
    {
        QTest::addColumn<QByteArray>("line");
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("message");
        QTest::addColumn<bool>("hasId");
        QTest::newRow("no payload") << QByteArray(R"({"id":"e1","cmd":"daemon.ping"})") << "INVALID_REQUEST"
                                    << "Missing or invalid 'payload' field" << true;
        QTest::newRow("numeric id") << QByteArray(R"({"id":7,"cmd":"daemon.ping","payload":{}})") << "INVALID_REQUEST"
                                    << "Missing or invalid 'id' field" << false;
        QTest::newRow("cmd not text") << QByteArray(R"({"id":"e2","cmd":[1],"payload":{}})") << "INVALID_REQUEST"
                                       << "Missing or invalid 'cmd' field" << true;
        // Command names are matched with their case, so this is an unknown command and not another
        // spelling of task.list.
        QTest::newRow("other case") << QByteArray(R"({"id":"e3","cmd":"Task.List","payload":{}})") << "UNKNOWN_COMMAND"
                                    << "Unknown command: Task.List" << true;
        // An empty cmd is still text: it passes the check of the field's type and is refused at
        // the lookup, with nothing after the colon.
        QTest::newRow("empty cmd") << QByteArray(R"({"id":"e4","cmd":"","payload":{}})") << "UNKNOWN_COMMAND"
                                   << "Unknown command: " << true;
    }

    // The rows share one connection, so each row after the first also shows that the service went
    // on reading after it had refused the line before.
    void envelopeErrors()
    {
        QFETCH(QByteArray, line);
        QFETCH(QString, code);
        QFETCH(QString, message);
        QFETCH(bool, hasId);
        m_client.sendRaw(line + '\n');
        const QJsonObject reply = m_client.readReply();
        // The default of true makes a reply without an "ok" field fail as well.
        QCOMPARE(reply.value("ok").toBool(true), false);
        QCOMPARE(errorCode(reply), code);
        QCOMPARE(errorMessage(reply), message);
        // Whether the field is there at all is what counts; an empty or null id in the reply would
        // be a different answer.
        QCOMPARE(reply.contains("id"), hasId);
    }

    // Commands paired with the field they ask for first. task.update needs a task as well, but
    // with an empty payload it is the missing taskId that is named, so the rows also fix the order
    // of the checks.
    void requiredFields_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("message");
        const QList<QPair<QString, QString>> rows{
            {"task.get", "taskId parameter is required"},          {"task.create", "task parameter is required"},
            {"task.update", "taskId parameter is required"},       {"task.delete", "taskId parameter is required"},
            {"task.trigger", "taskId parameter is required"},      {"task.listByType", "type parameter is required"},
            {"task.batchMoveToGroup", "taskIds parameter is required"},
            {"group.get", "groupId parameter is required"},        {"group.create", "group parameter is required"},
            {"group.listChildren", "parentId parameter is required"},
            {"taskrun.list", "taskId parameter is required"},      {"taskrun.logs", "runId parameter is required"},
            {"client.register", "clientType parameter is required"}};
        // The command doubles as the row's name. newRow copies the name, so the temporary behind
        // qPrintable need only last for this statement.
        for (const auto &row : rows)
            QTest::newRow(qPrintable(row.first)) << row.first << row.second;
    }

    void requiredFields()
    {
        QFETCH(QString, cmd);
        QFETCH(QString, message);
        const QJsonObject reply = m_client.request(cmd, {});
        QCOMPARE(errorCode(reply), QString("INVALID_PARAMETER"));
        QCOMPARE(errorMessage(reply), message);
    }

    // A client type belongs to one connection at a time, and a connection holds one type at a
    // time. The steps build on each other: m_client takes audio_record, others are refused,
    // m_client changes to screen_record, and a later connection can then take audio_record.
    void registrationHoldsOneConnectionPerType()
    {
        QJsonObject reply = m_client.request("client.register", {{"clientType", "task_type.audio_record"}});
        QVERIFY(reply.value("ok").toBool());
        QCOMPARE(reply.value("data").toObject().value("clientType").toString(), QString("task_type.audio_record"));

        // The same connection asking again, and a second connection, are refused.
        reply = m_client.request("client.register", {{"clientType", "task_type.audio_record"}});
        // Holding the type already is no excuse: the check asks whether the type is taken, not by
        // whom.
        QCOMPARE(errorCode(reply), QString("CLIENT_TYPE_ALREADY_CONNECTED"));
        {
            // The block bounds the life of this second connection; it is gone before m_client
            // changes its type below.
            KestrineClient second;
            QVERIFY(second.connectTo(m_service.socketPath()));
            reply = second.request("client.register", {{"clientType", "task_type.audio_record"}});
            QCOMPARE(errorCode(reply), QString("CLIENT_TYPE_ALREADY_CONNECTED"));
            QCOMPARE(errorMessage(reply), QString("A client of type 'task_type.audio_record' is already connected"));

            // A type that no program uses is a wrong request, not a busy one.
            reply = second.request("client.register", {{"clientType", "task_type.nonsense"}});
            QCOMPARE(errorCode(reply), QString("INVALID_PARAMETER"));
            // The accepted types, as docs/protocol.md lists them; each of the
            // others registers on this connection (which then holds the last).
            const QStringList others{"task_type.screen_record", "task_type.reserved_1", "task_type.reserved_2",
                                     "task_type.test", "task_type.all"};
            // The message is put together from the same list that is registered below, so the
            // order of the list has to be the order in which the service names the types.
            QCOMPARE(errorMessage(reply), "Unknown client type: task_type.nonsense (must be one of: "
                                              "task_type.audio_record, " + others.join(", ") + ")");
            // Each registration gives up the one before, so this connection ends up with
            // task_type.all alone. That leaves screen_record free for m_client right afterwards;
            // if it were the last in the list, m_client would depend on how soon the service
            // notices that this connection has closed.
            for (const QString &type : others)
                QVERIFY2(second.request("client.register", {{"clientType", type}}).value("ok").toBool(), qPrintable(type));
        }

        // Registering another type releases the first one for others.
        QVERIFY(m_client.request("client.register", {{"clientType", "task_type.screen_record"}}).value("ok").toBool());
        {
            // Succeeds at once, without retries, because the service had answered m_client's
            // change of type before this connection asks.
            KestrineClient third;
            QVERIFY(third.connectTo(m_service.socketPath()));
            QVERIFY(third.request("client.register", {{"clientType", "task_type.audio_record"}}).value("ok").toBool());
            third.close();
        }
        // Once that connection has closed, its type is free again.
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                // The service learns of the closed connection in its own time, so early tries may
                // still be refused. Each try opens a new connection and asks again, for up to ten
                // seconds.
                KestrineClient fourth;
                return fourth.connectTo(m_service.socketPath())
                       && fourth.request("client.register", {{"clientType", "task_type.audio_record"}}).value("ok").toBool();
            }(),
            10000);
    }

    // Paths that lead to the database, to the files SQLite keeps beside it or into the backups
    // folder, some of them by a detour. A check that only compared the text of the path with the
    // database's would let the rows with ".." and with links through.
    void exportLogsNeverWritesTheStore_data()
    {
        QTest::addColumn<QString>("target"); // relative to the service's folder; "<db>" stands for the database
        QTest::newRow("database") << "<db>";
        QTest::newRow("through ..") << "store/../store/scheduler.db";
        QTest::newRow("through a link") << "link-to-db";
        QTest::newRow("through a linked folder") << "linked-store/scheduler.db";
        QTest::newRow("journal") << "<db>-journal";
        QTest::newRow("WAL") << "<db>-wal";
        QTest::newRow("shared memory") << "<db>-shm";
        QTest::newRow("backups folder") << "store/backups";
        QTest::newRow("file in backups") << "store/backups/copy.db";
        // System calls take a path as a C string that ends at the first NUL, so this text would
        // open the database although it ends in ".txt". The NUL is added as a QChar because a
        // plain literal would be cut off at it.
        QTest::newRow("NUL cuts to the database") << QStringLiteral("<db>") + QChar(u'\0') + ".txt";
    }

    void exportLogsNeverWritesTheStore()
    {
        QFETCH(QString, target);
        const QDir dir(m_service.dir());
        // Both links are made in each row. From the second row on they exist already and link()
        // returns false, which changes nothing.
        QFile::link(m_service.databasePath(), dir.filePath("link-to-db"));
        QFile::link(dir.filePath("store"), dir.filePath("linked-store"));
        // mid(4) drops the four characters of "<db>" and keeps the rest: "<db>-wal" becomes the
        // database's path followed by "-wal". Other targets are taken relative to the service's
        // folder.
        const QString path = target.startsWith("<db>") ? m_service.databasePath() + target.mid(4) : dir.filePath(target);
        // Gives the store a row that can be read back after the refused export.
        const QString id = createTask("export target");
        QVERIFY(!id.isEmpty());
        QFile db(m_service.databasePath());
        const qint64 sizeBefore = db.size();

        // The run does not exist, but that is not what gets refused: exportLogsWritesElsewhere
        // sends an unknown run too and succeeds. The path is the only reason left for the error.
        const QJsonObject reply = m_client.request("taskrun.exportLogs", {{"runId", "any"}, {"filePath", path}});
        QVERIFY2(!reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        QCOMPARE(reply.value("error").toObject().value("code").toString(), QString("INVALID_PATH"));

        // The store is untouched and the service goes on with it.
        QVERIFY(db.open(QIODevice::ReadOnly));
        // An SQLite 3 file begins with this text and a zero byte, 16 bytes together. The length of
        // 16 takes in the literal's own terminating zero.
        QCOMPARE(db.read(16), QByteArray("SQLite format 3", 16));
        // The file may have grown, as the service goes on writing to it, but an export that
        // replaced it by an empty log would have made it smaller.
        QVERIFY(db.size() >= sizeBefore);
        // The service answers from the store itself, so this shows that the database can still be
        // read through it and not just that its first bytes are right.
        QCOMPARE(m_client.data("task.get", {{"taskId", id}}).value("task").toObject().value("id").toString(), id);
        // Two rows point at or into this folder; a refusal that came after the folder had been
        // made would leave it behind.
        QVERIFY(!QFileInfo::exists(dir.filePath("store/backups")));
    }

    // The counterpart of the refusals above: a plain path in the same folder is accepted. A run
    // without logs, even an unknown one, is no error: the count is 0 and the file is made all the
    // same.
    void exportLogsWritesElsewhere()
    {
        const QString path = QDir(m_service.dir()).filePath("export.txt");
        const QJsonObject data = m_client.data("taskrun.exportLogs", {{"runId", "none"}, {"filePath", path}});
        QCOMPARE(data.value("success").toBool(), true);
        QCOMPARE(data.value("count").toInt(), 0);
        QVERIFY(QFileInfo::exists(path));
    }

    // Takes one task through create, read, list, update, switch off and on, and delete, and then
    // looks for the traces in the audit log.
    void taskLifecycle()
    {
        const QString id = createTask("lifecycle");
        QVERIFY(!id.isEmpty());

        QJsonObject task = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        QCOMPARE(task.value("name").toString(), QString("lifecycle"));
        QCOMPARE(task.value("scheduleMode").toString(), QString("EveryDay"));
        // The time is compared as it stands in the text, without a change of zone. The date is
        // left out, as it depends on the moment the test runs.
        const QDateTime next = QDateTime::fromString(task.value("nextRunAt").toString(), Qt::ISODate);
        QVERIFY(next.isValid());
        QCOMPARE(next.time(), QTime(23, 59, 59));
        // The task has not run yet, so there is no status to report.
        QCOMPARE(task.value("lastRunStatus").toString(), QString());

        bool listed = false;
        // Searched by id, because tasks left by earlier test functions are in the list as well;
        // the count below is a lower bound for the same reason.
        for (const QJsonValue &v : m_client.data("task.list").value("tasks").toArray())
            listed |= v.toObject().value("id").toString() == id;
        QVERIFY(listed);
        QVERIFY(m_client.data("task.count").value("count").toInt() >= 1);

        QJsonObject changed = taskJson("renamed");
        QVERIFY(m_client.data("task.update", {{"taskId", id}, {"task", changed}}).value("success").toBool());
        QCOMPARE(m_client.data("task.get", {{"taskId", id}}).value("task").toObject().value("name").toString(),
                 QString("renamed"));

        QVERIFY(m_client.data("task.disable", {{"taskId", id}}).value("success").toBool());
        task = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        // With true as the default, a reply that lacks the field cannot pass for a switched-off
        // task.
        QCOMPARE(task.value("enabled").toBool(true), false);
        // Switching a task off also clears its next run, so a client does not show a time at which
        // nothing will happen.
        QCOMPARE(task.value("nextRunAt").toString(), QString());
        QVERIFY(m_client.data("task.enable", {{"taskId", id}}).value("success").toBool());
        QVERIFY(m_client.data("task.get", {{"taskId", id}}).value("task").toObject().value("enabled").toBool());

        QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
        QJsonObject reply = m_client.request("task.get", {{"taskId", id}});
        QCOMPARE(errorCode(reply), QString("TASK_NOT_FOUND"));
        QCOMPARE(errorMessage(reply), "Task not found: " + id);

        // Read after the deletion: the entries outlive the task they are about.
        const QStringList actions = auditActions();
        for (const char *a : {"task.created", "task.updated", "task.disabled", "task.enabled", "task.deleted"})
            QVERIFY2(actions.contains(a), a);
    }

    // Refusals that depend on the task or its content: an id that names nothing, an unknown mode,
    // a program that is not there and a field of the wrong type.
    void taskErrors()
    {
        // The id has the form of a UUID and the task itself is sound, so the missing task is the
        // one thing left to refuse.
        QJsonObject reply = m_client.request("task.update", {{"taskId", "00000000-0000-0000-0000-000000000001"},
                                                              {"task", taskJson("ghost")}});
        QCOMPARE(errorCode(reply), QString("TASK_NOT_FOUND"));
        reply = m_client.request("task.trigger", {{"taskId", "no-such-task"}});
        QCOMPARE(errorCode(reply), QString("TASK_NOT_FOUND"));

        // "everyday" differs from the accepted "EveryDay" in case alone: modes are compared
        // exactly.
        QJsonObject badMode = taskJson("bad");
        badMode["paramsJson"] = QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "everyday"}}}};
        reply = m_client.request("task.create", {{"task", badMode}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply),
                 QString("scheduleMode must be one of: SpecifiedTime, EveryDay, EveryWeek, monitorApp, monitorFolder"));

        QJsonObject noProgram = taskJson("bad");
        // The folder exists and the file in it does not. The check below looks only at the
        // beginning of the message, since the path follows.
        noProgram["targetProgram"] = m_service.dir() + "/missing-program";
        reply = m_client.request("task.create", {{"task", noProgram}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QVERIFY(errorMessage(reply).startsWith("Invalid targetProgram: "));

        QJsonObject folder = taskJson("bad");
        // The folder to watch exists, and the extensions are given as plain text where an array is
        // required, so the refusal can only be about the extensions.
        folder["paramsJson"] = QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "monitorFolder"},
                                                                            {"monitorFolderPath", m_service.dir()},
                                                                            {"monitorFileExtensions", "mp3"}}}};
        reply = m_client.request("task.create", {{"task", folder}});
        QCOMPARE(errorMessage(reply), QString("monitorFolder mode requires monitorFileExtensions array"));
    }

    // The parameters reach the task's program as one command-line argument
    // (Base64 of their compact JSON); the system refuses to start a program
    // with one of 128 KiB or more. Such parameters are refused when they are
    // stored, switched on or off, and those at the limit reach the program.
    void oversizedParametersAreRefused()
    {
        constexpr int kLimit = 96 * 1024;
        const QString measured = m_service.dir() + "/params-size";
        // The script writes the length of its sixth argument, where the program receives the
        // Base64 text. printf adds no newline, so wc counts the argument alone.
        const QString measuring =
            m_service.writeScript("measure.sh", "printf '%s' \"$6\" | wc -c > '" + measured.toUtf8() + "'");
        // Builds a task whose parameters come to exactly encodedSize characters of Base64. Base64
        // makes 4 characters of every 3 bytes, so 98304 characters need 98304 / 4 * 3 = 73728
        // bytes of compact JSON. encodedSize has to be a multiple of 4, or the division would
        // round it down.
        const auto padded = [&](int encodedSize, bool enabled) {
            QJsonObject task = taskJson("big", enabled);
            task["targetProgram"] = measuring;
            QJsonObject params = task.value("paramsJson").toObject();
            params.insert("dynamicParams", QJsonObject{{"note", QString()}});
            // Measured with an empty note already in place, so keys, quotes and braces are all
            // counted. Each 'x' then adds one byte, as it needs no escape in JSON and is a single
            // byte in UTF-8.
            const int overhead = int(QJsonDocument(params).toJson(QJsonDocument::Compact).size());
            params.insert("dynamicParams", QJsonObject{{"note", QString(encodedSize / 4 * 3 - overhead, 'x')}});
            task["paramsJson"] = params;
            return task;
        };
        const QString refusal = QString("paramsJson is too large: %1 bytes as passed to the program (Base64 of its "
                                        "compact JSON); the limit is 98304 bytes (96 KiB)");
        // The integer division keeps this a multiple of 4: 102400 / 3 = 34133, times 4 = 136532.
        // That is also beyond 128 KiB (131072), the length the system itself would not pass on.
        const int tooBig = 100 * 1024 / 3 * 4; // about 100 KB of JSON
        for (bool enabled : {true, false}) {
            const QJsonObject reply = m_client.request("task.create", {{"task", padded(tooBig, enabled)}});
            QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
            QCOMPARE(errorMessage(reply), refusal.arg(tooBig));
        }

        // Exactly at the limit and therefore accepted: the limit is the largest size allowed.
        const QJsonObject atLimit = padded(kLimit, true);
        const QString id = m_client.data("task.create", {{"task", atLimit}}).value("taskId").toString();
        QVERIFY(!id.isEmpty());
        // Four more characters is the smallest step Base64 can take, 98308 in all. The update
        // would also switch the task off, so the checks below can tell whether any part of it got
        // through.
        QJsonObject reply = m_client.request("task.update", {{"taskId", id}, {"task", padded(kLimit + 4, false)}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply), refusal.arg(kLimit + 4));
        const QJsonObject stored = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        QCOMPARE(stored.value("paramsJson").toObject(), atLimit.value("paramsJson").toObject());
        // Still switched on: the refused update did not apply its harmless part either.
        QCOMPARE(stored.value("enabled").toBool(), true);

        reply = m_client.request("task.trigger", {{"taskId", id}});
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        // The trigger answers before the run is over, so the newest run is polled. While the list
        // is still empty, at(0) gives an undefined value and thus an empty status, and the polling
        // goes on. The script's file is read only after "success", when it has been written in
        // full.
        QTRY_COMPARE_WITH_TIMEOUT(m_client.data("taskrun.list", {{"taskId", id}, {"limit", 1}})
                                      .value("runs").toArray().at(0).toObject().value("status").toString(),
                                  QString("success"), 60000);
        QFile size(measured);
        QVERIFY(size.open(QIODevice::ReadOnly));
        // wc ends its output with a newline and may put spaces before the number. The argument
        // arrived whole if its length equals the limit.
        QCOMPARE(size.readAll().trimmed().toInt(), kLimit);
        QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
    }

    // A switched-off task is stored as it is, however incomplete: the store's
    // own column rules must not turn it into a database error.
    void switchedOffTaskIsStoredUnchecked_data()
    {
        // Each row is a complete task object, sent as it is; none of taskJson's defaults are
        // added.
        QTest::addColumn<QJsonObject>("task");
        QTest::newRow("no schedule mode") << QJsonObject{{"name", "draft"}, {"programName", "p"},
                                                         {"targetProgram", "/bin/true"}, {"type", "task_type.test"},
                                                         {"enabled", false}, {"paramsJson", QJsonObject{}}};
        // Without even a name: the lower bound of one character is not applied to a switched-off
        // task, unlike the upper bound, which misshapenTaskIsRefusedInEitherState covers.
        QTest::newRow("nothing but switched off") << QJsonObject{{"enabled", false}};
        // Only a JSON true switches a task on: without it the task is stored
        // switched off, and so it is not checked either.
        QTest::newRow("enabled missing") << QJsonObject{{"name", "draft"}, {"paramsJson", QJsonObject{}}};
        // The text "true" is not the JSON value true and leaves the task switched off.
        QTest::newRow("enabled as text") << QJsonObject{{"name", "draft"}, {"enabled", "true"}};
    }

    void switchedOffTaskIsStoredUnchecked()
    {
        // Creates the incomplete task, reads it back, and sends the same object as an update,
        // which must be accepted just as the creation was.
        QFETCH(QJsonObject, task);
        const QJsonObject created = m_client.request("task.create", {{"task", task}});
        QVERIFY2(created.value("ok").toBool(), QJsonDocument(created).toJson().constData());
        const QString id = created.value("data").toObject().value("taskId").toString();
        const QJsonObject stored = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        QCOMPARE(stored.value("enabled").toBool(true), false);
        // A name that was not sent reads as empty on both sides of the comparison.
        QCOMPARE(stored.value("name").toString(), task.value("name").toString());
        // No mode was given, so none is made up, and without one there is no next run either.
        QCOMPARE(stored.value("scheduleMode").toString(), QString());
        QCOMPARE(stored.value("nextRunAt").toString(), QString());
        QVERIFY(m_client.data("task.update", {{"taskId", id}, {"task", task}}).value("success").toBool());
        QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
    }

    // Shape and size hold for every task, switched on or off: a switched-off
    // task is listed to every client like any other. A field past its bound
    // or of a shape no task can hold is refused with the same reason in both
    // states, at create and at update, and nothing of it is stored.
    void misshapenTaskIsRefusedInEitherState_data()
    {
        // Each row names one field, the bad value for it and the exact reason expected; the value
        // is a QJsonValue because some fields take numbers and others text.
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("reason");
        QTest::addColumn<bool>("enabled");
        const QString nameReason("Task name must be between 1 and 255 characters");
        // 256 characters, one more than a name may have, in 512 code units. It must be refused for
        // the number of characters, which nameIsCountedInCharacters shows from the other side with
        // 255.
        const QString wide = charactersOutsideTheBmp(256);
        // The values sit just past their bounds: 256 for a bound of 255, -1 where 0 is allowed, 0
        // where 1 is the least. The target path is bounded in bytes, and "/" with 4095 letters
        // makes 4096. The 4 MB name checks that a very long request still gets the ordinary reason
        // as its answer.
        const struct
        {
            const char *row;
            const char *field;
            QJsonValue value;
            QString reason;
        } rows[] = {
            {"name 256", "name", QString(256, 'n'), nameReason},
            {"name 256 characters in 512 code units", "name", wide, nameReason},
            {"name 4 MB", "name", QString(4 * 1024 * 1024, 'n'), nameReason},
            {"program name 256", "programName", QString(256, 'p'), "programName must not exceed 255 characters"},
            {"target path 4096 bytes", "targetProgram", "/" + QString(4095, 't'),
             "Target program path must not exceed 4095 bytes"},
            {"type 256", "type", QString(256, 'y'), "Task type must not exceed 255 characters"},
            {"cron 256", "scheduleCron", QString(256, '*'), "Schedule cron must not exceed 255 characters"},
            {"negative time-out", "policyTimeoutSec", -1, "Policy timeout must be >= 0"},
            {"negative retries", "policyRetryCount", -1, "Policy retry count must be >= 0"},
            {"unknown concurrency", "policyConcurrency", "sometimes",
             "Policy concurrency must be one of: allow, skip, queue"},
            {"no history", "policyMaxHistory", 0, "Policy max history must be > 0"},
            {"id not a uuid", "id", "task-1", "Invalid task ID (must be a valid UUID)"},
        };
        for (const auto &r : rows) {
            // Doubles each row, since the same reason is expected whether the task is switched on
            // or off.
            for (bool enabled : {true, false}) {
                QTest::addRow("%s, %s", r.row, enabled ? "switched on" : "switched off")
                    << QString(r.field) << r.value << r.reason << enabled;
            }
        }
    }

    void misshapenTaskIsRefusedInEitherState()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QFETCH(QString, reason);
        QFETCH(bool, enabled);
        // A sound task with a single field replaced or added, so the reason in the reply has to be
        // about that field.
        QJsonObject bad = taskJson("shape", enabled);
        bad.insert(field, value);
        // Taken anew in each row, as other test functions leave tasks in the store.
        const int before = m_client.data("task.count").value("count").toInt();

        QJsonObject reply = m_client.request("task.create", {{"task", bad}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply), reason);
        QCOMPARE(m_client.data("task.count").value("count").toInt(), before);

        // task.update takes its id from taskId and ignores one in the object.
        if (field == "id")
            return;
        // A sound task in the same state, for the update to be tried on. The early return for "id"
        // comes before it, so that row leaves nothing to delete.
        const QString id = createTask("shape", enabled);
        QVERIFY(!id.isEmpty());
        const QJsonObject stored = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        reply = m_client.request("task.update", {{"taskId", id}, {"task", bad}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply), reason);
        const QJsonObject after = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        QCOMPARE(after.value(field), stored.value(field));
        // An update that was refused must not touch the row at all, not even its time of change.
        QCOMPARE(after.value("updatedAt"), stored.value("updatedAt"));
        QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
    }

    // A name is as long as the characters it holds: 255 characters outside
    // the BMP (510 UTF-16 code units) are a name of 255 characters.
    void nameIsCountedInCharacters()
    {
        // The longest name allowed, in 510 code units; a check on the QString's size would refuse
        // it.
        const QString name = charactersOutsideTheBmp(255);
        for (bool enabled : {true, false}) {
            QJsonObject task = taskJson(name, enabled);
            const QJsonObject created = m_client.request("task.create", {{"task", task}});
            QVERIFY2(created.value("ok").toBool(), QJsonDocument(created).toJson().constData());
            const QString id = created.value("data").toObject().value("taskId").toString();
            QCOMPARE(m_client.data("task.get", {{"taskId", id}}).value("task").toObject().value("name").toString(), name);
            // 128 characters make 256 code units, just above 255 if code units were counted. So
            // the update, too, would be refused by a check that counts the wrong unit, although
            // the name is now shorter.
            task["name"] = charactersOutsideTheBmp(128);
            QVERIFY(m_client.data("task.update", {{"taskId", id}, {"task", task}}).value("success").toBool());
            QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
        }
    }

    // Every bound whose refusal says "characters" counts characters: a text
    // of as many characters outside the BMP (twice as many UTF-16 code
    // units) as the bound allows is taken like one of plain letters, and one
    // character more is refused with the same reason.
    void boundsCountCharacters_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("field");
        QTest::addColumn<bool>("enabled"); // of the task sent (task.create)
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("refusal"); // empty: taken
        // One entry per bounded field; bound is the largest number of characters accepted. enabled
        // matters for task.create only and is ignored by the other commands.
        const struct
        {
            const char *row;
            const char *cmd;
            const char *field;
            bool enabled;
            int bound;
            const char *refusal;
        } fields[] = {
            {"task name", "task.create", "name", true, 255, "Task name must be between 1 and 255 characters"},
            {"program name", "task.create", "programName", true, 255, "programName must not exceed 255 characters"},
            {"program name, switched off", "task.create", "programName", false, 255,
             "programName must not exceed 255 characters"},
            {"task type", "task.create", "type", false, 255, "Task type must not exceed 255 characters"},
            {"cron", "task.create", "scheduleCron", false, 255, "Schedule cron must not exceed 255 characters"},
            {"schedule mode", "task.create", "scheduleMode", false, 255, "Schedule mode must not exceed 255 characters"},
            {"task's group id", "task.create", "groupId", false, 38, "Group ID must not exceed 38 characters"},
            {"group name", "group.create", "name", false, 100, "Group name must be between 1 and 100 characters"},
            {"group's task type", "group.create", "taskType", false, 255, "Task type must not exceed 255 characters"},
            {"parent group id", "group.create", "parentId", false, 38, "Parent group ID must not exceed 38 characters"},
            {"task id", "task.get", "taskId", false, 38, "taskId must not exceed 38 characters"},
        };
        for (const auto &f : fields) {
            for (bool wide : {true, false}) {
                // Four rows for each field: both kinds of text, at the bound and one past it. For
                // a bound of 38, the 38 emoji take 76 code units and must still be accepted, while
                // 39 plain letters must be refused.
                for (int count : {f.bound, f.bound + 1}) {
                    const QString text = wide ? charactersOutsideTheBmp(count) : QString(count, QLatin1Char('a'));
                    // An empty refusal marks the row as one to be accepted, which is how the test
                    // function tells the two cases apart.
                    QTest::addRow("%s, %d %s", f.row, count, wide ? "emoji" : "letters")
                        << QString(f.cmd) << QString(f.field) << f.enabled << text
                        << (count > f.bound ? QString(f.refusal) : QString());
                }
            }
        }
    }

    // Puts the text into the request where the command expects it, then follows one of two paths:
    // a refusal with the exact reason and nothing stored, or acceptance with the text read back
    // unchanged.
    void boundsCountCharacters()
    {
        QFETCH(QString, cmd);
        QFETCH(QString, field);
        QFETCH(bool, enabled);
        QFETCH(QString, text);
        QFETCH(QString, refusal);
        QJsonObject payload;
        if (cmd == "task.create") {
            QJsonObject task = taskJson("bounds", enabled);
            task.insert(field, text);
            payload.insert("task", task);
        } else if (cmd == "group.create") {
            QJsonObject group{{"name", "bounds"}, {"color", "#112233"}, {"taskType", "task_type.test"}};
            group.insert(field, text);
            payload.insert("group", group);
        } else {
            // For task.get the field is a parameter of the command itself and not part of an
            // object inside the payload.
            payload.insert(field, text);
        }
        // Tasks and groups are both counted, so one check after a refusal serves whichever command
        // the row sends.
        const int tasks = m_client.data("task.count").value("count").toInt();
        const int groups = int(m_client.data("group.list").value("groups").toArray().size());
        const QJsonObject reply = m_client.request(cmd, payload);
        if (!refusal.isEmpty()) {
            // The same kind of bound has two codes: a parameter of the command that is too long is
            // INVALID_PARAMETER, a field of an object to be stored is VALIDATION_ERROR.
            QCOMPARE(errorCode(reply), QString(cmd == "task.get" ? "INVALID_PARAMETER" : "VALIDATION_ERROR"));
            QCOMPARE(errorMessage(reply), refusal);
            QCOMPARE(m_client.data("task.count").value("count").toInt(), tasks);
            QCOMPARE(int(m_client.data("group.list").value("groups").toArray().size()), groups);
            return;
        }
        // Taken: past the bound's check. An id at the bound names nothing,
        // which the lookup (or the store, for a group's parent) says.
        QVERIFY2(!errorMessage(reply).contains("characters"), qPrintable(errorMessage(reply)));
        if (cmd == "task.get") {
            QCOMPARE(errorCode(reply), QString("TASK_NOT_FOUND"));
        } else if (cmd == "task.create" && reply.value("ok").toBool()) {
            const QString id = reply.value("data").toObject().value("taskId").toString();
            const QJsonObject stored = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
            // Compared in full, so a text cut short on its way into the store would be found.
            QCOMPARE(stored.value(field).toString(), text);
            QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
        } else if (cmd == "group.create" && reply.value("ok").toBool()) {
            const QString id = reply.value("data").toObject().value("groupId").toString();
            const QJsonObject stored = m_client.data("group.get", {{"groupId", id}}).value("group").toObject();
            QCOMPARE(stored.value(field).toString(), text);
            QVERIFY(m_client.data("group.delete", {{"groupId", id}}).value("success").toBool());
        } else {
            // A create that failed for another reason than length is acceptable only for the two
            // fields that refer to a group, as no group has such an id. For any other field it is
            // a failure.
            QVERIFY2(field == "groupId" || field == "parentId", QJsonDocument(reply).toJson().constData());
        }
    }

    // What needs the program or the schedule waits until the task is
    // switched on: a sound switched-off task whose program is missing is
    // stored and changed, and switching it on is what refuses it.
    void switchedOffTaskWithMissingProgramIsStored()
    {
        // Sound in all but its program, so that only the check of the program can stand in the way
        // later.
        QJsonObject task = taskJson("later", false);
        task["targetProgram"] = m_service.dir() + "/not-yet-installed";
        const QJsonObject created = m_client.request("task.create", {{"task", task}});
        QVERIFY2(created.value("ok").toBool(), QJsonDocument(created).toJson().constData());
        const QString id = created.value("data").toObject().value("taskId").toString();
        task["name"] = "later, renamed";
        // Still switched off, so the update does not look for the program either.
        QVERIFY(m_client.data("task.update", {{"taskId", id}, {"task", task}}).value("success").toBool());
        const QJsonObject stored = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        QCOMPARE(stored.value("name").toString(), QString("later, renamed"));
        QCOMPARE(stored.value("targetProgram").toString(), task.value("targetProgram").toString());

        // task.enable checks the stored task as a create or an update of a switched-on task would,
        // with the same code and the same beginning of the message.
        const QJsonObject enable = m_client.request("task.enable", {{"taskId", id}});
        QCOMPARE(errorCode(enable), QString("VALIDATION_ERROR"));
        QVERIFY2(errorMessage(enable).startsWith("Invalid targetProgram: "), qPrintable(errorMessage(enable)));
        // The refused switch leaves the task off; the default of true makes a missing field fail.
        QCOMPARE(m_client.data("task.get", {{"taskId", id}}).value("task").toObject().value("enabled").toBool(true),
                 false);
        QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
    }

    // A wait before the start longer than the manager offers is refused,
    // switched on or off (a switched-off task can be triggered), at create
    // and at update, and the stored task stays as it was.
    void longWaitBeforeStartIsRefused_data()
    {
        QTest::addColumn<bool>("enabled");
        // A double, because the largest value in the rows does not fit into an int.
        QTest::addColumn<double>("seconds");
        QTest::addColumn<bool>("refused");
        QTest::newRow("at the bound") << true << 3600.0 << false;
        QTest::newRow("past the bound") << true << 3601.0 << true;
        QTest::newRow("past the bound, switched off") << false << 3601.0 << true;
        // 2147484 seconds are 2147484000 milliseconds, just above 2147483647, the most an int
        // interval can hold. The bound has to be checked on the seconds, before any such
        // conversion.
        QTest::newRow("past a timer's range") << true << 2147484.0 << true;
        // Too large for an int even as seconds. It has to be refused for its true value and not
        // for whatever a conversion to int would make of it.
        QTest::newRow("past int, switched off") << false << 1e12 << true;
    }

    void longWaitBeforeStartIsRefused()
    {
        QFETCH(bool, enabled);
        QFETCH(double, seconds);
        QFETCH(bool, refused);
        // A sound task that waits the given number of seconds before its start; the schedule in
        // its parameters is kept, so the wait is all that can be refused.
        const auto waiting = [&](bool on, double wait) {
            QJsonObject task = taskJson("waits", on);
            QJsonObject params = task.value("paramsJson").toObject();
            params.insert("actionBeforeAutoStart", QJsonObject{{"sleepAfterSeconds", wait}});
            task["paramsJson"] = params;
            return task;
        };
        const QString refusal("sleepAfterSeconds must be <= 3600");
        const QJsonObject reply = m_client.request("task.create", {{"task", waiting(enabled, seconds)}});
        if (refused) {
            QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
            QCOMPARE(errorMessage(reply), refusal);
            // Nothing was stored, so there is nothing to update or delete. Only the row at the
            // bound goes on from here.
            return;
        }
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        const QString id = reply.value("data").toObject().value("taskId").toString();
        // One second past the bound, tried in both states on a task that is stored with the bound
        // itself.
        for (bool on : {true, false}) {
            const QJsonObject update = m_client.request("task.update", {{"taskId", id}, {"task", waiting(on, 3601)}});
            QCOMPARE(errorCode(update), QString("VALIDATION_ERROR"));
            QCOMPARE(errorMessage(update), refusal);
        }
        // 3600 and not 3601: neither of the two updates reached the store.
        const QJsonObject stored = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        QCOMPARE(stored.value("paramsJson").toObject().value("actionBeforeAutoStart").toObject()
                     .value("sleepAfterSeconds").toInt(), 3600);
        QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
    }

    // Groups may be nested two levels deep. The test builds top with child below it and other
    // beside it, tries the forbidden ways to rearrange them, makes one allowed change, and then
    // follows a task through its group's life.
    void groupsFollowNestingRules()
    {
        const QString top = createGroup("top");
        const QString child = createGroup("child", top);
        const QString other = createGroup("other");
        QVERIFY(!top.isEmpty() && !child.isEmpty() && !other.isEmpty());

        // child is on the second level already, so a group below it would be on a third.
        QJsonObject reply = m_client.request(
            "group.create", {{"group", QJsonObject{{"name", "grandchild"}, {"color", "#112233"},
                                                   {"taskType", "task_type.test"}, {"parentId", child}}}});
        QCOMPARE(errorMessage(reply), QString("Maximum nesting depth (2 levels) exceeded"));

        reply = m_client.request("group.create", {{"group", QJsonObject{{"name", "x"}, {"color", "red"},
                                                                        {"taskType", "task_type.test"}}}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply), QString("Color must be in hex format (#RRGGBB)"));

        // Moving: not under itself or below, not to a third level, and not a
        // group that has children under another group.
        reply = m_client.request("group.move", {{"groupId", top}, {"newParentId", child}});
        QCOMPARE(errorMessage(reply), QString("Cannot move group to its own descendant (circular reference)"));
        // other has no children, but it would itself come to lie on the third level.
        reply = m_client.request("group.move", {{"groupId", other}, {"newParentId", child}});
        QCOMPARE(errorMessage(reply), QString("Maximum nesting depth (2 levels) exceeded"));
        // The depth is counted for the whole branch: top would be on the second level, which is
        // allowed, but its child would move to the third.
        reply = m_client.request("group.move", {{"groupId", top}, {"newParentId", other}});
        QCOMPARE(errorMessage(reply), QString("Maximum nesting depth (2 levels) exceeded"));

        // group.update applies the same rules to parentId.
        QJsonObject update{{"name", "other"}, {"color", "#112233"}, {"taskType", "task_type.test"}, {"parentId", child}};
        reply = m_client.request("group.update", {{"groupId", other}, {"group", update}});
        QCOMPARE(errorMessage(reply), QString("Maximum nesting depth (2 levels) exceeded"));
        update["parentId"] = child;
        // The same payload is now sent for top, whose descendant child is. The message about the
        // circle shows that this rule is reported ahead of the depth, which would be exceeded too.
        reply = m_client.request("group.update", {{"groupId", top}, {"group", update}});
        QCOMPARE(errorMessage(reply), QString("Cannot move group to its own descendant (circular reference)"));
        // other has no children and top is on the first level, so this move is allowed; the new
        // name goes with it in the same update.
        update["parentId"] = top;
        update["name"] = "other renamed";
        QVERIFY(m_client.request("group.update", {{"groupId", other}, {"group", update}}).value("ok").toBool());

        QJsonArray children = m_client.data("group.listChildren", {{"parentId", top}}).value("groups").toArray();
        // child from the beginning and other through the update just made.
        QCOMPARE(children.size(), 2);

        // Tasks in a group are counted and listed.
        const QString taskId = createTask("grouped");
        // createTask gives the task no group, so it has to be moved into one. It is switched on by
        // default and thus counts in both numbers below.
        QVERIFY(m_client.data("task.moveToGroup", {{"taskId", taskId}, {"groupId", child}}).value("success").toBool());
        const QJsonObject group = m_client.data("group.get", {{"groupId", child}}).value("group").toObject();
        QCOMPARE(group.value("taskCount").toInt(), 1);
        QCOMPARE(group.value("enabledTaskCount").toInt(), 1);
        QCOMPARE(m_client.data("task.listByGroup", {{"groupId", child}}).value("tasks").toArray().size(), 1);
        const QJsonObject stats = m_client.data("group.stats", {{"groupId", child}}).value("stats").toObject();
        QCOMPARE(stats.value("totalTasks").toInt(), 1);
        QCOMPARE(stats.value("lastRunStatus").toString(), QString());

        // "ungrouped" is a reserved id that cannot be deleted. It is refused by name, whereas an
        // ordinary unknown id gives GROUP_NOT_FOUND.
        reply = m_client.request("group.delete", {{"groupId", "ungrouped"}});
        QCOMPARE(errorMessage(reply), QString("Cannot delete the 'ungrouped' group"));
        reply = m_client.request("group.get", {{"groupId", "no-such-group"}});
        QCOMPARE(errorCode(reply), QString("GROUP_NOT_FOUND"));
        // The group still holds a task, which does not prevent its deletion.
        QVERIFY(m_client.data("group.delete", {{"groupId", child}}).value("success").toBool());
        // The task survives its group, ungrouped.
        QCOMPARE(m_client.data("task.get", {{"taskId", taskId}}).value("task").toObject().value("groupId").toString(),
                 QString());
        QVERIFY(auditActions().contains("group.move") == false);
        QVERIFY(auditActions().contains("group.created"));
        QVERIFY(auditActions().contains("group.deleted"));
    }

    void runsAuditAndTypes()
    {
        const QString taskId = createTask("no runs yet");
        // A task without runs gives an empty list and no error.
        QCOMPARE(m_client.data("taskrun.list", {{"taskId", taskId}}).value("runs").toArray().size(), 0);
        // The logs of an unknown run are an empty list too, whereas its report, asked for below,
        // is an error: a client has to handle the two differently.
        QCOMPARE(m_client.data("taskrun.logs", {{"runId", "none"}}).value("logs").toArray().size(), 0);
        // The run is unknown here as well, but the dates are what the reply complains about, so
        // they are checked whether or not the run exists.
        QJsonObject reply = m_client.request("taskrun.logsByTimeRange", {{"runId", "r"}, {"from", "yesterday"}, {"to", "today"}});
        QCOMPARE(errorMessage(reply), QString("Invalid date format. Use ISO 8601 format"));
        reply = m_client.request("taskrun.report", {{"runId", "no-run"}});
        QCOMPARE(errorCode(reply), QString("RUN_NOT_FOUND"));

        // The task created above has been logged, so at least one entry exists and the limit of 1
        // decides the size.
        const QJsonArray logs = m_client.data("audit.list", {{"limit", 1}}).value("logs").toArray();
        QCOMPARE(logs.size(), 1);
        const QJsonObject entry = logs.first().toObject();
        // Only the presence of the keys is asked for; a client can rely on finding them all,
        // whatever their values.
        for (const char *key : {"id", "action", "taskType", "entityId", "entityName", "operator", "detailsJson",
                                "createdAt", "result", "message"})
            QVERIFY2(entry.contains(key), key);
        QCOMPARE(entry.value("operator").toString(), QString("system"));

        QStringList types;
        for (const QJsonValue &v : m_client.data("tasktype.list").value("taskTypes").toArray())
            types << v.toObject().value("type").toString();
        QVERIFY(types.contains("task_type.audio_record"));
        QVERIFY(types.contains("task_type.test"));
        QCOMPARE(m_client.data("device.listAudio").value("devices").toArray().size(), 0);
    }

    // Two tasks mark the two sides of the backup: keep is made before it and later after it. After
    // the restore the first must be there and the second gone. As the whole store is replaced, a
    // test added after this one sees the tasks as they were at the backup.
    void backupVerifyRestore()
    {
        const QString keep = createTask("kept by backup");
        const QString backup = m_service.dir() + "/backup.db";
        QJsonObject data = m_client.data("database.backup", {{"backupPath", backup}});
        QCOMPARE(data.value("message").toString(), QString("Database backed up successfully"));
        QVERIFY(QFile::exists(backup));

        // Sent without a payload of its own: the check is about the store in use, not about the
        // backup file.
        data = m_client.data("database.verifyIntegrity");
        QCOMPARE(data.value("valid").toBool(), true);

        // Made once the backup is complete, so it is in the current store alone.
        const QString later = createTask("after backup");
        data = m_client.data("database.restore", {{"backupPath", backup}});
        QVERIFY(data.value("message").toString().startsWith("Database restored successfully"));
        QVERIFY(m_client.request("task.get", {{"taskId", keep}}).value("ok").toBool());
        QCOMPARE(errorCode(m_client.request("task.get", {{"taskId", later}})), QString("TASK_NOT_FOUND"));
        // Tasks of the restored store are scheduled again.
        QVERIFY(!m_client.data("task.get", {{"taskId", keep}}).value("task").toObject().value("nextRunAt").toString().isEmpty());

        // The path leads out of the service's folder through "..", and it is refused as a path
        // before any file is written.
        QJsonObject reply = m_client.request("database.backup", {{"backupPath", m_service.dir() + "/../x.db"}});
        QCOMPARE(errorCode(reply), QString("INVALID_PATH"));
        // A backupPath of the wrong type is reported as a malformed request, unlike a path that is
        // text but not acceptable.
        reply = m_client.request("database.backup", {{"backupPath", 12}});
        QCOMPARE(errorCode(reply), QString("INVALID_REQUEST"));
        QCOMPARE(errorMessage(reply), QString("Missing or invalid 'backupPath' field"));
        reply = m_client.request("database.restore", {{"backupPath", m_service.dir() + "/no-such.db"}});
        QCOMPARE(errorCode(reply), QString("RESTORE_FAILED"));
        // The failed restore has not cost the service its current store: the task can still be
        // read.
        QVERIFY(m_client.request("task.get", {{"taskId", keep}}).value("ok").toBool());
    }
};

// Provides a main() with a QCoreApplication, so the test needs no display. The moc file is
// included below because a class with Q_OBJECT is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestKestrineProtocol)
#include "tst_kestrine_protocol.moc"
