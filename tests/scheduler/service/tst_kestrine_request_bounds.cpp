// Requests holding what no stored record can hold, sent to the real Kestrine
// over its socket: ids longer than any id the service gives, whole numbers
// out of their field's range, texts past their bounds. Each is refused before
// anything is stored, so the store and the audit trail stay small whatever a
// client sends.

#include "support/KestrineProcess.h"

#include <QFileInfo>
#include <QJsonArray>
#include <QtTest>

class TestKestrineRequestBounds : public QObject
{
    Q_OBJECT

private:
    static constexpr int kWaitMs = 30000;
    // Past every bound by far, and small enough to send a few dozen times.
    static constexpr int kLongTextLength = 1024 * 1024;
    // The longest id: a UUID in braces.
    static constexpr int kLongestId = 38;
    static constexpr int kAuditTextLimit = 4096;

    KestrineProcess m_service;
    KestrineClient m_client;
    QString m_program;
    QString m_taskId;
    QString m_groupId;
    QString m_runId;

    static QString longText() { return QString(kLongTextLength, QLatin1Char('i')); }
    static QString errorCode(const QJsonObject &reply) { return reply.value("error").toObject().value("code").toString(); }
    static QString errorMessage(const QJsonObject &reply)
    {
        return reply.value("error").toObject().value("message").toString();
    }

    QJsonObject taskJson(const QString &name, bool enabled) const
    {
        return QJsonObject{{"name", name},
                           {"programName", "tests"},
                           {"targetProgram", m_program},
                           {"type", "task_type.test"},
                           {"enabled", enabled},
                           {"paramsJson", QJsonObject{{"startRecordingOn",
                                                       QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "23:59:59"}}}}}};
    }
    static QJsonObject groupJson(const QString &name)
    {
        return QJsonObject{{"name", name}, {"color", "#112233"}, {"taskType", "task_type.test"}};
    }

    QJsonArray auditEntries()
    {
        return m_client.data("audit.list", {{"ascending", true}, {"limit", 100000}}).value("logs").toArray();
    }

    // What a refused request must leave as it was: every task and group as
    // stored, and the audit trail.
    struct Snapshot
    {
        QJsonArray tasks;
        QJsonArray groups;
        int auditEntries = 0;
        bool operator==(const Snapshot &o) const
        {
            return tasks == o.tasks && groups == o.groups && auditEntries == o.auditEntries;
        }
    };
    Snapshot snapshot()
    {
        Snapshot s;
        s.tasks = m_client.data("task.list").value("tasks").toArray();
        s.groups = m_client.data("group.list").value("groups").toArray();
        s.auditEntries = int(auditEntries().size());
        return s;
    }

    // The table rows: the payload names the stored task, group and run by
    // placeholders, which the test replaces once they exist.
    QJsonValue resolved(const QJsonValue &value) const
    {
        if (value.isString()) {
            const QString text = value.toString();
            if (text == "$TASK")
                return m_taskId;
            if (text == "$GROUP")
                return m_groupId;
            if (text == "$RUN")
                return m_runId;
            if (text == "$LONG")
                return longText();
            if (text == "$FILE")
                return m_service.dir() + "/export.txt";
            return value;
        }
        if (value.isArray()) {
            QJsonArray out;
            for (const QJsonValue &v : value.toArray())
                out.append(resolved(v));
            return out;
        }
        if (value.isObject()) {
            QJsonObject out;
            const QJsonObject in = value.toObject();
            for (auto it = in.begin(); it != in.end(); ++it)
                out.insert(it.key(), resolved(it.value()));
            return out;
        }
        return value;
    }

private slots:
    void initTestCase()
    {
        m_program = m_service.writeScript("ok.sh", "exit 0");
        QVERIFY(m_service.start(&m_client));
        m_taskId = m_client.data("task.create", {{"task", taskJson("kept", true)}}).value("taskId").toString();
        m_groupId = m_client.data("group.create", {{"group", groupJson("kept")}}).value("groupId").toString();
        QVERIFY(!m_taskId.isEmpty() && !m_groupId.isEmpty());
        QCOMPARE(m_taskId.size(), 36);
        m_runId = m_client.data("task.trigger", {{"taskId", m_taskId}}).value("runId").toString();
        QVERIFY(!m_runId.isEmpty());
        QTRY_VERIFY_WITH_TIMEOUT(m_client.data("taskrun.list", {{"taskId", m_taskId}})
                                         .value("runs").toArray().first().toObject().value("status").toString()
                                     == "success",
                                 kWaitMs);
    }

    void cleanupTestCase() { QVERIFY(m_service.stop(m_client)); }

    // Every command that takes a task, group or run id refuses one that no id
    // can be, with INVALID_PARAMETER, before it reads or writes the store:
    // task.enable of an unknown id would otherwise store it in the audit trail.
    void overlongIdIsRefused_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QJsonObject>("payload");
        QTest::addColumn<QString>("key");
        const QJsonObject task{{"name", "renamed"}, {"enabled", false}};
        const QJsonObject group = groupJson("renamed");
        const struct
        {
            const char *cmd;
            QJsonObject payload;
            const char *key;
        } rows[] = {
            {"task.get", {{"taskId", "$LONG"}}, "taskId"},
            {"task.update", {{"taskId", "$LONG"}, {"task", task}}, "taskId"},
            {"task.delete", {{"taskId", "$LONG"}}, "taskId"},
            {"task.enable", {{"taskId", "$LONG"}}, "taskId"},
            {"task.disable", {{"taskId", "$LONG"}}, "taskId"},
            {"task.trigger", {{"taskId", "$LONG"}}, "taskId"},
            {"task.moveToGroup", {{"taskId", "$LONG"}, {"groupId", "$GROUP"}}, "taskId"},
            {"task.moveToGroup", {{"taskId", "$TASK"}, {"groupId", "$LONG"}}, "groupId"},
            {"task.batchMoveToGroup", {{"taskIds", QJsonArray{"$TASK", "$LONG"}}, {"groupId", "$GROUP"}}, "taskIds"},
            {"task.batchMoveToGroup", {{"taskIds", QJsonArray{"$TASK"}}, {"groupId", "$LONG"}}, "groupId"},
            {"task.listByGroup", {{"groupId", "$LONG"}}, "groupId"},
            {"task.listByGroupAndType", {{"groupId", "$LONG"}, {"taskType", "task_type.test"}}, "groupId"},
            {"task.countByGroup", {{"groupId", "$LONG"}}, "groupId"},
            {"task.countByGroupAndType", {{"groupId", "$LONG"}, {"taskType", "task_type.test"}}, "groupId"},
            {"group.get", {{"groupId", "$LONG"}}, "groupId"},
            {"group.update", {{"groupId", "$LONG"}, {"group", group}}, "groupId"},
            {"group.delete", {{"groupId", "$LONG"}}, "groupId"},
            {"group.move", {{"groupId", "$LONG"}, {"newParentId", "$GROUP"}}, "groupId"},
            {"group.move", {{"groupId", "$GROUP"}, {"newParentId", "$LONG"}}, "newParentId"},
            {"group.enableAllTasks", {{"groupId", "$LONG"}}, "groupId"},
            {"group.disableAllTasks", {{"groupId", "$LONG"}}, "groupId"},
            {"group.deleteAllTasks", {{"groupId", "$LONG"}}, "groupId"},
            {"group.triggerAllTasks", {{"groupId", "$LONG"}}, "groupId"},
            {"group.stats", {{"groupId", "$LONG"}}, "groupId"},
            {"group.listChildren", {{"parentId", "$LONG"}}, "parentId"},
            {"group.listChildrenByTaskType", {{"parentId", "$LONG"}, {"taskType", "task_type.test"}}, "parentId"},
            {"taskrun.list", {{"taskId", "$LONG"}}, "taskId"},
            {"taskrun.logs", {{"runId", "$LONG"}}, "runId"},
            {"taskrun.logsByTimeRange",
             {{"runId", "$LONG"}, {"from", "2020-01-01T00:00:00"}, {"to", "2030-01-01T00:00:00"}},
             "runId"},
            {"taskrun.updateOutputMeta", {{"runId", "$LONG"}, {"outputMetaJson", "{}"}}, "runId"},
            {"taskrun.report", {{"runId", "$LONG"}, {"status", "failed"}}, "runId"},
            {"taskrun.exportLogs", {{"runId", "$LONG"}, {"filePath", "$FILE"}}, "runId"},
        };
        for (const auto &r : rows)
            QTest::addRow("%s %s", r.cmd, r.key) << QString(r.cmd) << r.payload << QString(r.key);
    }

    void overlongIdIsRefused()
    {
        QFETCH(QString, cmd);
        QFETCH(QJsonObject, payload);
        QFETCH(QString, key);
        const Snapshot before = snapshot();
        const QJsonObject reply = m_client.request(cmd, resolved(payload).toObject());
        QCOMPARE(reply.value("ok").toBool(true), false);
        QCOMPARE(errorCode(reply), QString("INVALID_PARAMETER"));
        QCOMPARE(errorMessage(reply), key + " must not exceed 38 characters");
        QVERIFY(snapshot() == before);
        QVERIFY(!QFileInfo::exists(m_service.dir() + "/export.txt"));
    }

    // The bound is the longest id there is: one character more is refused,
    // while a braced UUID that names nothing is still looked up (and an
    // unknown id switched on is audited as not found, as before).
    void idAtTheBoundIsLookedUp()
    {
        const QString braced = "{" + QUuid::createUuid().toString(QUuid::WithoutBraces) + "}";
        QCOMPARE(braced.size(), kLongestId);
        QJsonObject reply = m_client.request("task.enable", {{"taskId", braced + "x"}});
        QCOMPARE(errorCode(reply), QString("INVALID_PARAMETER"));
        const int entries = int(auditEntries().size());
        reply = m_client.request("task.enable", {{"taskId", braced}});
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        const QJsonArray after = auditEntries();
        QCOMPARE(int(after.size()), entries + 1);
        QCOMPARE(after.last().toObject().value("entityId").toString(), braced);
        QCOMPARE(after.last().toObject().value("message").toString(), QString("can not find task"));
        QCOMPARE(errorCode(m_client.request("group.get", {{"groupId", braced}})), QString("GROUP_NOT_FOUND"));
        QCOMPARE(errorCode(m_client.request("taskrun.report", {{"runId", braced}})), QString("RUN_NOT_FOUND"));
    }

    // A task or group object whose whole numbers lie outside their field's
    // range (fromJson would store the field's default instead), or whose
    // ids and texts are past their bounds, is refused with VALIDATION_ERROR,
    // at create and at update, switched on or off; nothing of it is stored.
    void outOfRangeObjectIsRefused_data()
    {
        QTest::addColumn<QString>("cmd");
        QTest::addColumn<QString>("field");
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<QString>("message");
        const auto range = [](const char *key, int min) {
            return QStringLiteral("%1 must be a whole number from %2 to 2147483647").arg(QLatin1String(key)).arg(min);
        };
        // A field of a task or a group, what it holds, and why it is refused.
        struct Row
        {
            const char *row;
            const char *field;
            QJsonValue value;
            QString message;
        };
        const Row taskRows[] = {
            {"time-out -1e300", "policyTimeoutSec", -1e300, "Policy timeout must be >= 0"},
            {"time-out 30.5", "policyTimeoutSec", 30.5, range("policyTimeoutSec", 0)},
            {"retries 2^31", "policyRetryCount", 2147483648.0, range("policyRetryCount", 0)},
            {"retries 2^32+5", "policyRetryCount", 4294967301.0, range("policyRetryCount", 0)},
            {"backoff -2^40", "policyRetryBackoffSec", -1099511627776.0, "Policy retry backoff must be >= 0"},
            {"history 2^31", "policyMaxHistory", 2147483648.0, range("policyMaxHistory", 1)},
            {"interval 2^40", "scheduleIntervalSec", 1099511627776.0,
             "scheduleIntervalSec must be a whole number from -2147483648 to 2147483647"},
            {"group id past the longest id", "groupId", "$LONG", "Group ID must not exceed 38 characters"},
            {"schedule mode 1 MB", "scheduleMode", "$LONG", "Schedule mode must not exceed 255 characters"},
        };
        for (const auto &r : taskRows) {
            for (const char *cmd : {"task.create", "task.update"}) {
                for (bool enabled : {true, false}) {
                    const QString row = QStringLiteral("%1, %2, %3").arg(cmd, r.row, enabled ? "on" : "off");
                    QTest::newRow(qPrintable(row)) << QString(cmd) << QString(r.field)
                                                   << QJsonValue(QJsonObject{{"value", r.value}, {"enabled", enabled}})
                                                   << r.message;
                }
            }
        }
        const Row groupRows[] = {
            {"order -1e300", "displayOrder", -1e300, "Display order must be >= 0"},
            {"order 2^31", "displayOrder", 2147483648.0, range("displayOrder", 0)},
            {"order 1.5", "displayOrder", 1.5, range("displayOrder", 0)},
            {"type 1 MB", "taskType", "$LONG", "Task type must not exceed 255 characters"},
            {"parent past the longest id", "parentId", "$LONG", "Parent group ID must not exceed 38 characters"},
        };
        for (const auto &r : groupRows) {
            for (const char *cmd : {"group.create", "group.update"}) {
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(cmd, r.row)))
                    << QString(cmd) << QString(r.field) << QJsonValue(QJsonObject{{"value", r.value}}) << r.message;
            }
        }
        // The parameters of a task switched on: a wait below 0, however far.
        QJsonObject params{{"startRecordingOn", QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "23:59:59"}}},
                           {"actionBeforeAutoStart", QJsonObject{{"sleepAfterSeconds", -1e300}}}};
        for (const char *cmd : {"task.create", "task.update"})
            QTest::newRow(qPrintable(QStringLiteral("%1, wait -1e300, on").arg(cmd)))
                << QString(cmd) << "paramsJson" << QJsonValue(QJsonObject{{"value", params}, {"enabled", true}})
                << "sleepAfterSeconds must be >= 0";
    }

    void outOfRangeObjectIsRefused()
    {
        QFETCH(QString, cmd);
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QFETCH(QString, message);
        const QJsonObject row = value.toObject();
        const bool isGroup = cmd.startsWith("group.");
        QJsonObject object = isGroup ? groupJson("refused") : taskJson("refused", row.value("enabled").toBool());
        object.insert(field, resolved(row.value("value")));
        QJsonObject payload{{isGroup ? "group" : "task", object}};
        if (cmd == "task.update")
            payload.insert("taskId", m_taskId);
        if (cmd == "group.update")
            payload.insert("groupId", m_groupId);

        const Snapshot before = snapshot();
        const QJsonObject reply = m_client.request(cmd, payload);
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply), message);
        QVERIFY(snapshot() == before);
    }

    // A run's reported exit code is an int: one past its range would be
    // stored as 0, which reads as a success.
    void reportedExitCodeOutOfRangeIsRefused()
    {
        const auto stored = [&] {
            return m_client.data("taskrun.list", {{"taskId", m_taskId}}).value("runs").toArray().first().toObject();
        };
        const QJsonObject before = stored();
        for (double code : {4294967296.0, -1e300, 2.5}) {
            const QJsonObject reply =
                m_client.request("taskrun.report", {{"runId", m_runId}, {"status", "failed"}, {"exitCode", code}});
            QCOMPARE(errorCode(reply), QString("INVALID_PARAMETER"));
            QCOMPARE(errorMessage(reply), QString("exitCode must be a whole number from -2147483648 to 2147483647"));
        }
        QCOMPARE(stored(), before);
    }

    // Every whole number a run reports is an int in its record: the exit
    // code of taskrun.report and the code of the outcome it reports, as an
    // object (taskrun.report) or as text (taskrun.updateOutputMeta). One
    // that no int holds, with a fraction or not a number at all is refused
    // with INVALID_PARAMETER and the range, and the run stays as it was; the
    // ends of the range are stored as sent.
    void reportedWholeNumbers_data()
    {
        QTest::addColumn<QString>("field"); // exitCode, outputMeta or outputMetaJson
        QTest::addColumn<QJsonValue>("value");
        QTest::addColumn<bool>("accepted");
        const struct
        {
            const char *row;
            QJsonValue value;
            bool accepted;
        } values[] = {
            {"1e20", 1e20, false},
            {"-1e20", -1e20, false},
            {"2^31", 2147483648.0, false},
            {"-2^31-1", -2147483649.0, false},
            {"1.5", 1.5, false},
            {"text 12", QStringLiteral("12"), false},
            {"2^31-1", 2147483647.0, true},
            {"-2^31", -2147483648.0, true},
        };
        for (const char *field : {"exitCode", "outputMeta", "outputMetaJson"}) {
            for (const auto &v : values)
                QTest::addRow("%s %s", field, v.row) << QString(field) << v.value << v.accepted;
        }
    }

    void reportedWholeNumbers()
    {
        QFETCH(QString, field);
        QFETCH(QJsonValue, value);
        QFETCH(bool, accepted);
        const auto stored = [&] {
            for (const QJsonValue &v : m_client.data("taskrun.list", {{"taskId", m_taskId}}).value("runs").toArray())
                if (v.toObject().value("runId").toString() == m_runId)
                    return v.toObject();
            return QJsonObject();
        };
        const QJsonObject before = stored();
        QVERIFY(!before.isEmpty());

        const QJsonObject outcome{{"code", value}, {"resultMessage", "reported"}};
        QJsonObject reply;
        if (field == "exitCode") {
            reply = m_client.request("taskrun.report", {{"runId", m_runId}, {"status", "failed"}, {"exitCode", value}});
        } else if (field == "outputMeta") {
            reply = m_client.request("taskrun.report", {{"runId", m_runId}, {"status", "failed"}, {"outputMeta", outcome}});
        } else {
            const QString text = QString::fromUtf8(QJsonDocument(outcome).toJson(QJsonDocument::Compact));
            reply = m_client.request("taskrun.updateOutputMeta", {{"runId", m_runId}, {"outputMetaJson", text}});
        }
        const QString name = field == "exitCode" ? "exitCode" : "code";
        if (!accepted) {
            QCOMPARE(errorCode(reply), QString("INVALID_PARAMETER"));
            QCOMPARE(errorMessage(reply), name + " must be a whole number from -2147483648 to 2147483647");
            QCOMPARE(stored(), before);
            return;
        }
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        const QJsonObject after = stored();
        if (field == "exitCode")
            QCOMPARE(after.value("exitCode").toDouble(), value.toDouble());
        if (field == "outputMetaJson")
            QCOMPARE(after.value("outputMetaJson").toObject(), outcome);
    }

    // The largest values a field can hold are stored as sent.
    void numbersAtTheirBoundsAreStoredAsSent()
    {
        QJsonObject task = taskJson("at the bounds", false);
        task.insert("policyTimeoutSec", 2147483647.0);
        task.insert("policyRetryCount", 2147483647.0);
        task.insert("policyRetryBackoffSec", 0);
        task.insert("policyMaxHistory", 1);
        const QString id = m_client.data("task.create", {{"task", task}}).value("taskId").toString();
        QVERIFY(!id.isEmpty());
        const QJsonObject stored = m_client.data("task.get", {{"taskId", id}}).value("task").toObject();
        QCOMPARE(stored.value("policyTimeoutSec").toInteger(), 2147483647);
        QCOMPARE(stored.value("policyRetryCount").toInteger(), 2147483647);
        QCOMPARE(stored.value("policyRetryBackoffSec").toInteger(), 0);
        QCOMPARE(stored.value("policyMaxHistory").toInteger(), 1);
        QVERIFY(m_client.data("task.delete", {{"taskId", id}}).value("success").toBool());
    }

    // After every refusal above, the store and the audit trail are as small
    // as what was accepted: ten times a megabyte of id changed nothing.
    void storeAndAuditStaySmall()
    {
        for (int i = 0; i < 10; ++i)
            QCOMPARE(errorCode(m_client.request("task.enable", {{"taskId", longText()}})), QString("INVALID_PARAMETER"));
        const QJsonArray entries = auditEntries();
        const qint64 auditBytes = QJsonDocument(QJsonObject{{"logs", entries}}).toJson(QJsonDocument::Compact).size();
        QVERIFY2(auditBytes < 64 * 1024, qPrintable(QString("audit trail of %1 bytes").arg(auditBytes)));
        qint64 storeBytes = 0;
        for (const char *suffix : {"", "-wal", "-journal"})
            storeBytes += QFileInfo(m_service.databasePath() + suffix).size();
        QVERIFY2(storeBytes < 1024 * 1024, qPrintable(QString("store of %1 bytes").arg(storeBytes)));
    }
    // What a program reports for its run is its own text, of any length; the
    // run keeps it, but the audit entry written when the run ends keeps at
    // most the audit's bound of it, in its message and in its details.
    void reportedErrorIsClippedInTheAudit()
    {
        const QString go = m_service.dir() + "/go";
        const QString waiting = m_service.writeScript(
            "waits.sh", QString("while [ ! -e \"%1\" ]; do sleep 0.05; done\nexit 0").arg(go).toUtf8());
        QJsonObject task = taskJson("reports", false);
        task.insert("targetProgram", waiting);
        const QString taskId = m_client.data("task.create", {{"task", task}}).value("taskId").toString();
        QVERIFY(!taskId.isEmpty());
        const QString runId = m_client.data("task.trigger", {{"taskId", taskId}}).value("runId").toString();
        QVERIFY(!runId.isEmpty());
        // How the recorder reports a failure of its own before it exits 0.
        const QString reported = "disk full: " + longText();
        const QJsonObject outcome{{"code", 5}, {"resultMessage", reported}};
        QVERIFY(m_client.data("taskrun.updateOutputMeta",
                              {{"runId", runId},
                               {"outputMetaJson", QString::fromUtf8(QJsonDocument(outcome).toJson(QJsonDocument::Compact))}})
                    .value("success")
                    .toBool());
        QFile file(go);
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();

        QJsonObject ended;
        QTRY_VERIFY_WITH_TIMEOUT(
            [&] {
                for (const QJsonValue &v : auditEntries()) {
                    const QJsonObject entry = v.toObject();
                    if (entry.value("action").toString() == "task_run"
                        && entry.value("detailsJson").toObject().value("runId").toString() == runId) {
                        ended = entry;
                        return true;
                    }
                }
                return false;
            }(),
            kWaitMs);
        const QString message = ended.value("message").toString();
        QCOMPARE(message.size(), kAuditTextLimit);
        QVERIFY2(message.startsWith("code: 5, message: disk full: iii"), qPrintable(message.left(100)));
        QVERIFY(message.endsWith("..."));
        QCOMPARE(ended.value("detailsJson").toObject().value("error").toString(), message);
        // The run itself keeps what was reported.
        const QJsonArray runs = m_client.data("taskrun.list", {{"taskId", taskId}}).value("runs").toArray();
        QCOMPARE(runs.first().toObject().value("errorMessage").toString(), "code: 5, message: " + reported);
        QVERIFY(m_client.data("task.delete", {{"taskId", taskId}}).value("success").toBool());
    }

};

QTEST_GUILESS_MAIN(TestKestrineRequestBounds)
#include "tst_kestrine_request_bounds.moc"
