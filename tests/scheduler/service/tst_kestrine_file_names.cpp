// A task whose output pattern gives file names longer than a file system
// takes (255 bytes) would fail every run: the service refuses it when it is
// created, changed or switched on, with the reason, and keeps what it stored.

#include "support/KestrineProcess.h"

#include <QJsonArray>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QtTest>

namespace {

// Refusals are compared as this prefix plus the whole computed file name, so a wrong counter,
// separator or extension fails a test just as a missing refusal does.
const QString kTooLong = QStringLiteral("The file name is too long: ");

// Decodes first and repeats afterwards, so times counts characters, not bytes: "\xC3\xA9" is one
// character of two bytes, and 124 of them make 248 bytes.
QString repeated(const char *text, int times)
{
    return QString::fromUtf8(text).repeated(times);
}

} // namespace

// Drives a real service process through a socket client. Each test function, and each data row,
// starts its own service and client as locals, so no test relies on tasks left by another. The
// static helpers build the task sent and pick fields out of replies.
class TestKestrineFileNames : public QObject
{
    Q_OBJECT

private:
    // Builds a complete task in which only the fields that shape the file name, the folder and the
    // switch vary. The daily time of 23:59:59 means an enabled task comes due only in the last
    // second of the day.
    static QJsonObject audioTask(const QString &name, const QString &program, const QString &folder,
                                 const QString &pattern, const QString &format, bool enabled)
    {
        return QJsonObject{
            {"name", name},
            {"programName", "PurlwaveX"},
            {"targetProgram", program},
            {"type", "task_type.audio_record"},
            {"enabled", enabled},
            {"paramsJson",
             QJsonObject{{"startRecordingOn", QJsonObject{{"mode", "EveryDay"}, {"dailyTime", "23:59:59"}}},
                         {"outputSettings", QJsonObject{{"mode", "Custom"},
                                                        {"customFolder", folder},
                                                        {"customFileNamePattern", pattern}}},
                         {"dynamicParams", QJsonObject{{"outputFormat", format}}}}}};
    }

    // A reply without an error object gives an empty string here, so a request wrongly accepted
    // fails the comparison with VALIDATION_ERROR.
    static QString errorCode(const QJsonObject &reply) { return reply.value("error").toObject().value("code").toString(); }
    static QString errorMessage(const QJsonObject &reply)
    {
        return reply.value("error").toObject().value("message").toString();
    }
    // Asks the service again instead of trusting the reply to the change, which shows what a
    // refused update left behind.
    static QJsonObject storedTask(KestrineClient &client, const QString &id)
    {
        return client.data("task.get", {{"taskId", id}}).value("task").toObject();
    }
    static QString storedPattern(KestrineClient &client, const QString &id)
    {
        return storedTask(client, id)
            .value("paramsJson")
            .toObject()
            .value("outputSettings")
            .toObject()
            .value("customFileNamePattern")
            .toString();
    }

private slots:
    // task.create: the first file's whole name is counted (pattern with the
    // task's name for [TaskName], "_0000" unless [Counter] stands for it, the
    // task's format's extension), switched on or off: a task switched off
    // can still be run by hand.
    void createRefusesNamesTooLong_data()
    {
        // The columns must keep the order of the values streamed into each row, and their names
        // and types must match the QFETCH calls in the test.
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("enabled");
        QTest::addColumn<QString>("refusal"); // empty: created
        QTest::newRow("284-byte names") << "t" << repeated("a", 275) << "WAV" << true
                                        << kTooLong + repeated("a", 275) + "_0000.wav";
        QTest::newRow("284-byte names, switched off") << "t" << repeated("a", 275) << "WAV" << false
                                                      << kTooLong + repeated("a", 275) + "_0000.wav";
        // 246 bytes plus the nine of "_0000.mp3" make exactly 255, the longest name taken; the
        // next row is one byte over.
        QTest::newRow("255 bytes") << "t" << repeated("a", 246) << "MP3" << true << "";
        QTest::newRow("256 bytes") << "t" << repeated("a", 247) << "MP3" << true
                                   << kTooLong + repeated("a", 247) + "_0000.mp3";
        // 124 two-byte characters plus nine bytes make 257 bytes but only 133 characters, so a
        // check that counted characters would let this row through.
        QTest::newRow("multibyte, 257 bytes") << "t" << repeated("\xC3\xA9", 124) << "MP3" << true
                                              << kTooLong + repeated("\xC3\xA9", 124) + "_0000.mp3";
        // The name takes 84 times 3, or 252 bytes, and "-0000.mp3" brings it to 261. As [Counter]
        // is in the pattern, no second "_0000" is added.
        QTest::newRow("the task's long name in the pattern")
            << repeated("\xE6\x97\xA5", 84) << "[TaskName]-[Counter]" << "MP3" << true
            << kTooLong + repeated("\xE6\x97\xA5", 84) + "-0000.mp3";
        // Here the file is just "0000.mp3": a long task name counts only where the pattern uses
        // it.
        QTest::newRow("the same name without the tag") << repeated("\xE6\x97\xA5", 84) << "[Counter]" << "MP3"
                                                       << true << "";
    }
    void createRefusesNamesTooLong()
    {
        QFETCH(QString, name);
        QFETCH(QString, pattern);
        QFETCH(QString, format);
        QFETCH(bool, enabled);
        QFETCH(QString, refusal);
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("recorder.sh", "exit 0");
        QVERIFY(service.start(&client));
        // The whole reply is kept, since both the ok flag and the error are examined below.
        const QJsonObject reply = client.request(
            "task.create", {{"task", audioTask(name, program, service.dir(), pattern, format, enabled)}});
        if (refusal.isEmpty()) {
            QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        } else {
            QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
            QCOMPARE(errorMessage(reply), refusal);
            // This count works because the row's service began without tasks: a refused create
            // must not leave one behind.
            QCOMPARE(client.data("task.list").value("tasks").toArray().size(), 0);
        }
        QVERIFY(service.stop(client));
    }

    // task.update: a new pattern, or a new name that [TaskName] puts into the
    // file names, is refused with the reason, and the stored task stays.
    void updateRefusesNamesTooLong()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("recorder.sh", "exit 0");
        QVERIFY(service.start(&client));
        const QJsonObject good = audioTask("news", program, service.dir(), "[TaskName]-[Counter]", "MP3", true);
        const QString id = client.data("task.create", {{"task", good}}).value("taskId").toString();
        QVERIFY(!id.isEmpty());

        // The pattern has no [TaskName], so its own 250 bytes plus "_0000.mp3" give 259.
        QJsonObject longPattern = audioTask("news", program, service.dir(), repeated("b", 250), "MP3", true);
        QJsonObject reply = client.request("task.update", {{"taskId", id}, {"task", longPattern}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply), kTooLong + repeated("b", 250) + "_0000.mp3");
        QCOMPARE(storedPattern(client, id), QString("[TaskName]-[Counter]"));

        // The pattern stays as stored and only the name grows: 248 bytes plus "-0000.mp3" give
        // 257.
        const QString longName = repeated("\xC3\xA9", 124);
        QJsonObject renamed = good;
        renamed.insert("name", longName);
        reply = client.request("task.update", {{"taskId", id}, {"task", renamed}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply), kTooLong + longName + "-0000.mp3");
        QCOMPARE(storedTask(client, id).value("name").toString(), QString("news"));

        // Within the limit the change is taken.
        renamed.insert("name", repeated("\xC3\xA9", 123));
        // 123 two-byte characters are 246 bytes, and with "-0000.mp3" the name is exactly 255.
        reply = client.request("task.update", {{"taskId", id}, {"task", renamed}});
        QVERIFY2(reply.value("ok").toBool(), QJsonDocument(reply).toJson().constData());
        QVERIFY(service.stop(client));
    }

    // task.enable: a task stored before this rule (written into the store
    // behind the service's back here) is not switched on, and says why.
    void enableRefusesAStoredPatternTooLong()
    {
        KestrineProcess service;
        KestrineClient client;
        const QString program = service.writeScript("recorder.sh", "exit 0");
        QVERIFY(service.start(&client));
        const QString id =
            client.data("task.create", {{"task", audioTask("old", program, service.dir(), "rec", "WAV", false)}})
                .value("taskId")
                .toString();
        QVERIFY(!id.isEmpty());
        // The service is stopped before its database is edited, and the later start has to read
        // the changed row from the file.
        QVERIFY(service.stop(client));

        {
            // The connection and both queries live in this inner block so that they are gone
            // before removeDatabase, which needs a connection nobody uses any more.
            QSqlDatabase db = QSqlDatabase::addDatabase("QSQLITE", "names");
            db.setDatabaseName(service.databasePath());
            QVERIFY(db.open());
            QSqlQuery read(db);
            QVERIFY(read.prepare("SELECT params_json FROM tasks WHERE id = ?"));
            read.addBindValue(id);
            QVERIFY(read.exec() && read.next());
            // Only the pattern is replaced. The JSON objects are copies, so the changed output
            // settings must be inserted back into params before writing.
            QJsonObject params = QJsonDocument::fromJson(read.value(0).toByteArray()).object();
            QJsonObject output = params.value("outputSettings").toObject();
            output.insert("customFileNamePattern", repeated("c", 275));
            params.insert("outputSettings", output);
            QSqlQuery write(db);
            QVERIFY(write.prepare("UPDATE tasks SET params_json = ? WHERE id = ?"));
            // Bound as a string so that SQLite stores text; a byte array would be stored as a
            // blob.
            write.addBindValue(QString::fromUtf8(QJsonDocument(params).toJson(QJsonDocument::Compact)));
            write.addBindValue(id);
            QVERIFY(write.exec());
            // An UPDATE that matches no row also succeeds, so the count proves that the long
            // pattern was stored.
            QCOMPARE(write.numRowsAffected(), 1);
            // Ends the SELECT, which may still be active after a single next(), before the
            // connection closes.
            read.finish();
            db.close();
        }
        QSqlDatabase::removeDatabase("names");

        KestrineClient again;
        QVERIFY(service.start(&again));
        const QJsonObject reply = again.request("task.enable", {{"taskId", id}});
        QCOMPARE(errorCode(reply), QString("VALIDATION_ERROR"));
        QCOMPARE(errorMessage(reply), kTooLong + repeated("c", 275) + "_0000.wav");
        // The default of true makes a missing field fail the check instead of passing as switched
        // off.
        QCOMPARE(storedTask(again, id).value("enabled").toBool(true), false);
        QVERIFY(service.stop(again));
    }
};

QTEST_MAIN(TestKestrineFileNames)
#include "tst_kestrine_file_names.moc"
