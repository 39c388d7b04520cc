// JSON forms of the scheduler records: defaults, fallbacks for values of the
// wrong JSON type, ISO date handling and round trips.
#include "scheduler/common/AuditLog.h"
#include "scheduler/common/FieldSchema.h"
#include "scheduler/common/RecordJson.h"
#include "scheduler/common/Task.h"
#include "scheduler/common/TaskGroup.h"
#include "scheduler/common/TaskRun.h"
#include "scheduler/common/TaskRunLog.h"
#include "scheduler/common/TaskTypeSchema.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QTest>

using namespace Scheduler;

namespace {

// A bad literal is a mistake in the test, not a result to report, so the run aborts through qFatal
// instead of failing one row. Both checks are needed: text such as [1] parses without error but is
// not an object, and doc.object() would then quietly give an empty one, which many rows here would
// accept as a set of defaults.
QJsonObject parse(const QByteArray &text)
{
    // Left uninitialised on purpose of use: fromJson fills it on success as well as on failure, so
    // the check below reads a set value.
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(text, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qFatal("bad test JSON: %s", text.constData());
    return doc.object();
}

// Sorts with the same QStringList::sort as sorted(), so that a key comparison depends only on
// which keys exist, not on the order in which they were written or listed.
QStringList sortedKeys(const QJsonObject &json)
{
    QStringList keys = json.keys();
    keys.sort();
    return keys;
}

// Takes its list by value so that callers can pass a braced list of keys in any handy order and
// get back a sorted copy.
QStringList sorted(QStringList list)
{
    list.sort();
    return list;
}

// One member of a task, by its JSON key, as a comparable value. Dates are
// compared through their written form so that the zone is checked as well.
QVariant taskMember(const Task &task, const QString &key)
{
    // Goes through toJson(), so a row built on this checks reader and writer together. Numbers
    // come out of JSON as a wider type than int; QVariant compares numeric types by value, which
    // is why a row may expect plain QVariant(3600).
    return task.toJson().value(key).toVariant();
}

// Uses the zone of the machine that runs the tests, as date text without a zone does. Expected
// values built here therefore match in whatever zone the tests run.
QDateTime localTime(int y, int mo, int d, int h, int mi, int s)
{
    return QDateTime(QDate(y, mo, d), QTime(h, mi, s), Qt::LocalTime);
}

} // namespace

// Qt Test pairs the slots by name: a slot ending in _data fills a table first, then the slot with
// the same name runs once for each row and picks up its columns with QFETCH. Renaming one of a
// pair without the other breaks that link. The class has no fields, so no test depends on what
// another left behind or on the order in which they run.
class TestRecords : public QObject
{
    Q_OBJECT

private slots:
    void taskFromJson_data();
    void taskFromJson();
    void taskRoundTrip();
    void taskWritesEveryKeyAndNoOther();
    void defaultTaskCarriesPolicyDefaults();

    void dateTimeForms_data();
    void dateTimeForms();
    void dateOutsideIsoYearsIsWrittenEmpty();

    void groupFromJson_data();
    void groupFromJson();
    void groupRoundTrip();

    void runAndRunLogForms();

    void auditLogFromJson_data();
    void auditLogFromJson();
    void auditLogRoundTrip();

    void fieldSchemaFromJson_data();
    void fieldSchemaFromJson();
    void fieldSchemaOptionalKeys();
    void taskTypeSchemaForms();

    void memberReaders_data();
    void memberReaders();

    void compactJsonAsQt_data();
    void compactJsonAsQt();
};

// Each row gives a task as JSON, one key, and the value that key must have after the JSON was read
// and written again. A default therefore shows up as a written value: {} must come back with
// policyTimeoutSec 3600.
void TestRecords::taskFromJson_data()
{
    // The declared types must match both the values streamed into the rows and the QFETCH calls. A
    // bare literal streamed into a row is stored as QString, which suits the key column; JSON
    // texts have to be wrapped in QByteArray to suit this one.
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    const QByteArray none = "{}";
    QTest::newRow("timeout default") << none << "policyTimeoutSec" << QVariant(3600);
    QTest::newRow("retry default") << none << "policyRetryCount" << QVariant(0);
    QTest::newRow("backoff default") << none << "policyRetryBackoffSec" << QVariant(60);
    QTest::newRow("concurrency default") << none << "policyConcurrency" << QVariant("skip");
    QTest::newRow("history default") << none << "policyMaxHistory" << QVariant(100);
    QTest::newRow("interval default") << none << "scheduleIntervalSec" << QVariant(0);
    QTest::newRow("enabled default") << none << "enabled" << QVariant(false);
    QTest::newRow("name default") << none << "name" << QVariant("");
    QTest::newRow("start default") << none << "scheduleStartAt" << QVariant("");

    // This text member treats a missing key and an unusable value differently. Only a missing key
    // gives the default "skip"; a value that is present gives its own text, and 5 or null has
    // none, so the result is empty. The integer members below differ: for them a wrong type gives
    // the default too.
    QTest::newRow("concurrency empty text stays empty")
        << QByteArray(R"({"policyConcurrency":""})") << "policyConcurrency" << QVariant("");
    QTest::newRow("concurrency number reads empty")
        << QByteArray(R"({"policyConcurrency":5})") << "policyConcurrency" << QVariant("");
    QTest::newRow("concurrency null reads empty")
        << QByteArray(R"({"policyConcurrency":null})") << "policyConcurrency" << QVariant("");
    QTest::newRow("concurrency as sent")
        << QByteArray(R"({"policyConcurrency":"Queue"})") << "policyConcurrency" << QVariant("Queue");

    // Integers are taken only from a JSON number that is whole and fits an int. Text is not
    // converted, so "30" gives the default 3600 and not 30.
    QTest::newRow("timeout numeric text") << QByteArray(R"({"policyTimeoutSec":"30"})")
                                          << "policyTimeoutSec" << QVariant(3600);
    QTest::newRow("timeout fraction") << QByteArray(R"({"policyTimeoutSec":30.5})")
                                      << "policyTimeoutSec" << QVariant(3600);
    // JSON has one number type, so 30.0 is the whole number 30 and passes where 30.5 does not.
    QTest::newRow("timeout whole double") << QByteArray(R"({"policyTimeoutSec":30.0})")
                                          << "policyTimeoutSec" << QVariant(30);
    // The value is whole but above 2147483647, the largest 32-bit int. It gives the default
    // instead of being wrapped or clamped.
    QTest::newRow("timeout beyond int") << QByteArray(R"({"policyTimeoutSec":3000000000})")
                                        << "policyTimeoutSec" << QVariant(3600);
    QTest::newRow("timeout true") << QByteArray(R"({"policyTimeoutSec":true})")
                                  << "policyTimeoutSec" << QVariant(3600);
    QTest::newRow("timeout null") << QByteArray(R"({"policyTimeoutSec":null})")
                                  << "policyTimeoutSec" << QVariant(3600);
    // Reading checks the type and the int range, not the meaning. A negative count must come
    // through as sent; turned into the default 0, it would hide from later checks that the client
    // had sent something else.
    QTest::newRow("negative retry kept for the validator")
        << QByteArray(R"({"policyRetryCount":-2})") << "policyRetryCount" << QVariant(-2);
    // The lowest int still counts as in range. It is spelled as a subtraction because 2147483648
    // does not fit an int, so the direct literal would have another type.
    QTest::newRow("history int min") << QByteArray(R"({"policyMaxHistory":-2147483648})")
                                     << "policyMaxHistory" << QVariant(-2147483647 - 1);
    QTest::newRow("backoff text") << QByteArray(R"({"policyRetryBackoffSec":"5"})")
                                  << "policyRetryBackoffSec" << QVariant(60);
    // A fraction is not rounded or cut: 1.5 gives the default 0, not 1 or 2.
    QTest::newRow("interval fraction") << QByteArray(R"({"scheduleIntervalSec":1.5})")
                                       << "scheduleIntervalSec" << QVariant(0);

    // Only a real JSON true enables a task. Both "true" and 1 read as false.
    QTest::newRow("enabled text true") << QByteArray(R"({"enabled":"true"})") << "enabled" << QVariant(false);
    QTest::newRow("enabled number 1") << QByteArray(R"({"enabled":1})") << "enabled" << QVariant(false);
    QTest::newRow("enabled true") << QByteArray(R"({"enabled":true})") << "enabled" << QVariant(true);

    QTest::newRow("name number") << QByteArray(R"({"name":12})") << "name" << QVariant("");
    QTest::newRow("id kept") << QByteArray(R"({"id":"abc"})") << "id" << QVariant("abc");

    // A member without its outer braces, so that the rows below can put a scheduleMode in front of
    // it or use it alone. Each row adds the braces, and the comma where one is needed.
    const QByteArray everyDayParams = R"("paramsJson":{"startRecordingOn":{"mode":"EveryDay"}})";
    // The mode has two sources. The task's own scheduleMode wins when it is a non-empty text; if
    // it is missing, empty or not a text, the mode is taken from startRecordingOn.mode inside
    // paramsJson.
    QTest::newRow("mode from params") << ("{" + everyDayParams + "}") << "scheduleMode" << QVariant("EveryDay");
    QTest::newRow("empty mode falls back to params")
        << (R"({"scheduleMode":"",)" + everyDayParams + "}") << "scheduleMode" << QVariant("EveryDay");
    QTest::newRow("non-text mode falls back to params")
        << (R"({"scheduleMode":7,)" + everyDayParams + "}") << "scheduleMode" << QVariant("EveryDay");
    QTest::newRow("explicit mode wins")
        << (R"({"scheduleMode":"EveryWeek",)" + everyDayParams + "}") << "scheduleMode" << QVariant("EveryWeek");
    // The lookup in the parameters is as lenient as the rest: if the section is not an object, or
    // its mode is not a text, the mode ends up empty.
    QTest::newRow("start section not an object")
        << QByteArray(R"({"paramsJson":{"startRecordingOn":"EveryDay"}})") << "scheduleMode" << QVariant("");
    QTest::newRow("start mode not a text")
        << QByteArray(R"({"paramsJson":{"startRecordingOn":{"mode":3}}})") << "scheduleMode" << QVariant("");
    // Parameters must arrive as a nested object. The same content sent as a string is not parsed
    // and leaves them empty, which toVariant() shows as an empty map.
    QTest::newRow("params as serialised text")
        << QByteArray(R"({"paramsJson":"{\"startRecordingOn\":{\"mode\":\"EveryDay\"}}"})")
        << "paramsJson" << QVariant(QVariantMap());
    // Follows from the row above: with the string not parsed, there is no startRecordingOn to find
    // a mode in.
    QTest::newRow("mode not looked up in serialised params")
        << QByteArray(R"({"paramsJson":"{\"startRecordingOn\":{\"mode\":\"EveryDay\"}}"})")
        << "scheduleMode" << QVariant("");

    // Text without a zone is written back without one. The rows after it show that a date which
    // can't be read, including a plain number, becomes an invalid date and is written as empty
    // text.
    QTest::newRow("local date") << QByteArray(R"({"createdAt":"2024-05-01T08:00:00"})")
                                << "createdAt" << QVariant("2024-05-01T08:00:00");
    QTest::newRow("malformed date") << QByteArray(R"({"createdAt":"yesterday"})") << "createdAt" << QVariant("");
    QTest::newRow("empty date") << QByteArray(R"({"updatedAt":""})") << "updatedAt" << QVariant("");
    QTest::newRow("date as number") << QByteArray(R"({"scheduleStartAt":1714550400})")
                                    << "scheduleStartAt" << QVariant("");
}

void TestRecords::taskFromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    const Task task = Task::fromJson(parse(json));
    QCOMPARE(taskMember(task, key), expected);
}

// The numbers, the flag and the concurrency all differ from their defaults, so a member that gets
// lost on the way shows up as a default instead of passing unnoticed.
void TestRecords::taskRoundTrip()
{
    Task task;
    task.id = QStringLiteral("0b6f1f1c-3f0e-4d8e-9a35-5d6f0c7e1a22");
    task.name = QStringLiteral("Morning news");
    task.programName = QStringLiteral("PurlwaveX");
    task.targetProgram = QStringLiteral("/opt/purlwave/PurlwaveX");
    task.type = QStringLiteral("task_type.audio_record");
    task.enabled = true;
    task.groupId = QStringLiteral("ungrouped");
    task.scheduleMode = QStringLiteral("EveryDay");
    task.scheduleCron = QStringLiteral("0 7 * * *");
    task.scheduleIntervalSec = 90;
    // In UTC, while the two dates further down are local, so that both kinds of zone pass through
    // one task.
    task.scheduleStartAt = QDateTime(QDate(2024, 5, 1), QTime(7, 0, 0), Qt::UTC);
    // Zero is a real value here and must not be mistaken for a missing one, which would read back
    // as 3600.
    task.policyTimeoutSec = 0;
    task.policyRetryCount = 3;
    task.policyRetryBackoffSec = 15;
    task.policyConcurrency = QStringLiteral("queue");
    task.policyMaxHistory = 7;
    task.params = parse(R"({"startRecordingOn":{"mode":"EveryDay","dailyTime":"07:00:00"},
                            "dynamicParams":{"Bitrate":"192 Kbps","list":[1,2]}})");
    task.createdAt = localTime(2024, 4, 30, 23, 59, 59);
    task.updatedAt = localTime(2024, 5, 1, 6, 0, 0).addMSecs(250); // fraction is dropped

    const QJsonObject json = task.toJson();
    // The parameters go out as a nested object under the key paramsJson, not as serialised text,
    // which the reader would not accept.
    QCOMPARE(json.value("paramsJson").toObject(), task.params);
    // The JSON types are checked on their own because the reader insists on them: a flag written
    // as 1 or as text would read back as false. isDouble() is true for JSON numbers in general,
    // whole ones included.
    QVERIFY(json.value("enabled").isBool());
    QVERIFY(json.value("policyMaxHistory").isDouble());

    const Task back = Task::fromJson(json);
    QCOMPARE(back.id, task.id);
    QCOMPARE(back.name, task.name);
    QCOMPARE(back.programName, task.programName);
    QCOMPARE(back.targetProgram, task.targetProgram);
    QCOMPARE(back.type, task.type);
    QCOMPARE(back.enabled, task.enabled);
    QCOMPARE(back.groupId, task.groupId);
    QCOMPARE(back.scheduleMode, task.scheduleMode);
    QCOMPARE(back.scheduleCron, task.scheduleCron);
    QCOMPARE(back.scheduleIntervalSec, task.scheduleIntervalSec);
    QCOMPARE(back.scheduleStartAt, task.scheduleStartAt);
    // QDateTime equality compares the moment in time, so the same instant in another zone would
    // pass the line above. The zone needs its own check.
    QCOMPARE(back.scheduleStartAt.timeSpec(), Qt::UTC);
    QCOMPARE(back.policyTimeoutSec, task.policyTimeoutSec);
    QCOMPARE(back.policyRetryCount, task.policyRetryCount);
    QCOMPARE(back.policyRetryBackoffSec, task.policyRetryBackoffSec);
    QCOMPARE(back.policyConcurrency, task.policyConcurrency);
    QCOMPARE(back.policyMaxHistory, task.policyMaxHistory);
    QCOMPARE(back.params, task.params);
    QCOMPARE(back.createdAt, task.createdAt);
    // The written form ends at whole seconds, so 06:00:00.250 comes back as 06:00:00. Taking the
    // 250 ms off again gives the value to expect.
    QCOMPARE(back.updatedAt, task.updatedAt.addMSecs(-250));
    // The second writing must equal the first. What is lost is lost the first time, and repeated
    // round trips change nothing more.
    QCOMPARE(back.toJson(), json);

    // An empty mode comes back as the parameters' mode.
    task.scheduleMode.clear();
    QCOMPARE(Task::fromJson(task.toJson()).scheduleMode, QStringLiteral("EveryDay"));
}

// Comparing whole key lists catches a dropped key as well as an added one. Whoever adds a member
// to the JSON form of Task has to add it here too.
void TestRecords::taskWritesEveryKeyAndNoOther()
{
    const QStringList expected = sorted({"id", "name", "programName", "targetProgram", "type", "enabled",
                                         "groupId", "scheduleMode", "scheduleCron", "scheduleIntervalSec",
                                         "scheduleStartAt", "policyTimeoutSec", "policyRetryCount",
                                         "policyRetryBackoffSec", "policyConcurrency", "policyMaxHistory",
                                         "paramsJson", "createdAt", "updatedAt"});
    // An untouched task is used so that the list also proves that keys are written when their
    // values are empty or invalid.
    const QJsonObject json = Task().toJson();
    QCOMPARE(sortedKeys(json), expected);
    QVERIFY(json.value("paramsJson").isObject());
    // An unset date is present as empty text, neither null nor left out.
    QCOMPARE(json.value("scheduleStartAt"), QJsonValue(QString()));
    // Unknown keys from a client do not survive a round trip.
    QCOMPARE(sortedKeys(Task::fromJson(parse(R"({"nextRunAt":"x","extra":1})")).toJson()), expected);
}

// These are the same values that the {} rows of taskFromJson_data expect. A task made in code and
// one read from JSON without policy keys must agree, so a default has to be changed in both places
// together.
void TestRecords::defaultTaskCarriesPolicyDefaults()
{
    const Task task;
    QCOMPARE(task.enabled, false);
    QCOMPARE(task.policyTimeoutSec, 3600);
    QCOMPARE(task.policyRetryCount, 0);
    QCOMPARE(task.policyRetryBackoffSec, 60);
    QCOMPARE(task.policyConcurrency, QStringLiteral("skip"));
    QCOMPARE(task.policyMaxHistory, 100);
    QVERIFY(task.params.isEmpty());
    QVERIFY(!task.createdAt.isValid());
}

// Each row gives the text to read, the date it must become, and the text written back. An invalid
// QDateTime stands for text that can't be read, and its written form is empty.
void TestRecords::dateTimeForms_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QDateTime>("expected");
    QTest::addColumn<QString>("written");

    QTest::newRow("local") << "2024-05-01T08:00:00" << localTime(2024, 5, 1, 8, 0, 0) << "2024-05-01T08:00:00";
    QTest::newRow("utc") << "2024-05-01T08:00:00Z" << QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::UTC)
                         << "2024-05-01T08:00:00Z";
    // The offset is in seconds: 7200 is two hours, so this is the instant 06:00 UTC. It must be
    // written with its +02:00, not converted to UTC or local time.
    QTest::newRow("offset") << "2024-05-01T08:00:00+02:00"
                            << QDateTime(QDate(2024, 5, 1), QTime(8, 0), Qt::OffsetFromUTC, 7200)
                            << "2024-05-01T08:00:00+02:00";
    // The fraction survives reading and is dropped only in writing. It is cut, not rounded:
    // 08:00:00.750 is written as 08:00:00, not 08:00:01.
    QTest::newRow("fraction dropped") << "2024-05-01T08:00:00.750"
                                      << localTime(2024, 5, 1, 8, 0, 0).addMSecs(750) << "2024-05-01T08:00:00";
    // Well-shaped text with a month that does not exist is rejected as a whole, not carried over
    // into the next year.
    QTest::newRow("malformed") << "2024-13-01T08:00:00" << QDateTime() << "";
    QTest::newRow("empty") << "" << QDateTime() << "";
}

// A group's createdAt serves as the carrier; the group's other members play no part here.
void TestRecords::dateTimeForms()
{
    QFETCH(QString, text);
    QFETCH(QDateTime, expected);
    QFETCH(QString, written);

    QJsonObject json;
    json.insert("createdAt", text);
    const TaskGroup group = TaskGroup::fromJson(json);
    QCOMPARE(group.createdAt.isValid(), expected.isValid());
    // An invalid date has no instant or offset worth comparing. For those rows, being invalid and
    // being written as empty text is the whole expectation.
    if (expected.isValid()) {
        QCOMPARE(group.createdAt, expected);
        // Equality alone would accept 06:00Z for 08:00+02:00, so the offset is compared too. On a
        // machine set to UTC the local and the UTC row have equal offsets, and the Z in the
        // written text is what tells them apart.
        QCOMPARE(group.createdAt.offsetFromUtc(), expected.offsetFromUtc());
    }
    QCOMPARE(group.toJson().value("createdAt").toString(), written);
}

// A valid QDateTime may still have no written form. ISO text has room for four-digit years, so
// year 10000 and year -1 are written as empty text, while the last second of 9999 is still written
// in full.
void TestRecords::dateOutsideIsoYearsIsWrittenEmpty()
{
    TaskRun run;
    run.startAt = QDateTime(QDate(10000, 1, 1), QTime(0, 0), Qt::UTC);
    run.endAt = QDateTime(QDate(-1, 1, 1), QTime(0, 0), Qt::UTC);
    run.createdAt = QDateTime(QDate(9999, 12, 31), QTime(23, 59, 59), Qt::UTC);
    const QJsonObject json = run.toJson();
    QCOMPARE(json.value("startAt").toString(), QString());
    QCOMPARE(json.value("endAt").toString(), QString());
    QCOMPARE(json.value("createdAt").toString(), QStringLiteral("9999-12-31T23:59:59Z"));
}

// Same rules as for tasks. The default order is 0, so "4" and 2.5 give 0, while -1 is a whole
// number and is kept.
void TestRecords::groupFromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("expected");

    QTest::newRow("order default") << QByteArray("{}") << "displayOrder" << QVariant(0);
    QTest::newRow("order whole") << QByteArray(R"({"displayOrder":4})") << "displayOrder" << QVariant(4);
    QTest::newRow("order text") << QByteArray(R"({"displayOrder":"4"})") << "displayOrder" << QVariant(0);
    QTest::newRow("order fraction") << QByteArray(R"({"displayOrder":2.5})") << "displayOrder" << QVariant(0);
    QTest::newRow("order negative kept") << QByteArray(R"({"displayOrder":-1})") << "displayOrder" << QVariant(-1);
    // A number is not turned into its digits: the colour reads as empty, not as "112233".
    QTest::newRow("color number") << QByteArray(R"({"color":112233})") << "color" << QVariant("");
    QTest::newRow("parent null") << QByteArray(R"({"parentId":null})") << "parentId" << QVariant("");
    QTest::newRow("task type kept") << QByteArray(R"({"taskType":"task_type.test"})") << "taskType"
                                    << QVariant("task_type.test");
    QTest::newRow("bad date") << QByteArray(R"({"updatedAt":"soon"})") << "updatedAt" << QVariant("");
}

// As with tasks, the value is read into the record and looked at in the JSON written from it, so a
// fault on either side fails the row.
void TestRecords::groupFromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, key);
    QFETCH(QVariant, expected);
    QCOMPARE(TaskGroup::fromJson(parse(json)).toJson().value(key).toVariant(), expected);
}

// updatedAt is left unset on purpose of the check: it must go out as empty text and come back as
// an invalid date. createdAt has no fraction of a second, so it can be compared without an
// adjustment.
void TestRecords::groupRoundTrip()
{
    TaskGroup group;
    group.id = QStringLiteral("7d2c5c7e-9f5b-4a8c-8d0e-1b2a3c4d5e6f");
    group.name = QStringLiteral("Lectures");
    group.description = QStringLiteral("Tuesday and Thursday");
    group.color = QStringLiteral("#a1B2c3");
    group.parentId = QStringLiteral("ungrouped");
    group.taskType = QStringLiteral("task_type.audio_record");
    group.displayOrder = 3;
    group.createdAt = localTime(2023, 1, 2, 3, 4, 5);

    const QJsonObject json = group.toJson();
    QCOMPARE(sortedKeys(json), sorted({"id", "name", "description", "color", "parentId", "taskType",
                                       "displayOrder", "createdAt", "updatedAt"}));
    QCOMPARE(json.value("updatedAt"), QJsonValue(QString()));

    const TaskGroup back = TaskGroup::fromJson(json);
    QCOMPARE(back.id, group.id);
    QCOMPARE(back.name, group.name);
    QCOMPARE(back.description, group.description);
    QCOMPARE(back.color, group.color);
    QCOMPARE(back.parentId, group.parentId);
    QCOMPARE(back.taskType, group.taskType);
    QCOMPARE(back.displayOrder, group.displayOrder);
    QCOMPARE(back.createdAt, group.createdAt);
    QVERIFY(!back.updatedAt.isValid());
}

// Covers the writing side of runs and run log lines; nothing is read back here.
void TestRecords::runAndRunLogForms()
{
    TaskRun run;
    run.runId = QStringLiteral("r1");
    run.taskId = QStringLiteral("t1");
    run.status = QStringLiteral("running");
    run.startAt = localTime(2024, 5, 1, 7, 0, 0);
    // Negative, to show that the sign of an exit code is kept in the JSON number.
    run.exitCode = -9;
    run.outputMeta = parse(R"({"code":9394,"files":["a.mp3"]})");
    const QJsonObject runJson = run.toJson();
    QCOMPARE(sortedKeys(runJson), sorted({"runId", "taskId", "status", "startAt", "endAt", "exitCode",
                                          "errorMessage", "outputMetaJson", "createdAt"}));
    QCOMPARE(runJson.value("endAt"), QJsonValue(QString())); // still running
    QCOMPARE(runJson.value("startAt").toString(), QStringLiteral("2024-05-01T07:00:00"));
    QCOMPARE(runJson.value("exitCode"), QJsonValue(-9));
    QCOMPARE(runJson.value("outputMetaJson").toObject(), run.outputMeta);
    // A run without any output details still writes an empty object, so a client can look into it
    // without testing for null.
    QVERIFY(TaskRun().toJson().value("outputMetaJson").isObject());

    TaskRunLog line;
    line.id = 42;
    line.runId = QStringLiteral("r1");
    line.level = QStringLiteral("warn");
    line.source = QStringLiteral("executor");
    line.message = QStringLiteral("retrying");
    line.timestamp = localTime(2024, 5, 1, 7, 0, 1);
    const QJsonObject lineJson = line.toJson();
    QCOMPARE(sortedKeys(lineJson), sorted({"id", "runId", "timestamp", "level", "source", "message",
                                           "payloadJson", "createdAt"}));
    // Checks the type before the value, since the id has to be a number and not text that happens
    // to read 42.
    QVERIFY(lineJson.value("id").isDouble());
    QCOMPARE(lineJson.value("id").toInt(), 42);
    // The type check has to stand beside the emptiness check: toObject() gives an empty object for
    // null, text or a missing key as well, so the next line alone would pass for all of those.
    QVERIFY(lineJson.value("payloadJson").isObject());
    QVERIFY(lineJson.value("payloadJson").toObject().isEmpty());
    QCOMPARE(lineJson.value("timestamp").toString(), QStringLiteral("2024-05-01T07:00:01"));
    // toString() gives empty text for a missing key too. It is the key list above that proves
    // createdAt was written at all.
    QCOMPARE(lineJson.value("createdAt").toString(), QString());
}

// The id is read more generously than the integers of a task: it may go beyond 32 bits, and text
// made of digits is converted, so "23" gives 23. Anything else, such as "abc", 2.5 or true, gives
// 0. The result flag stays strict and accepts only a real true.
void TestRecords::auditLogFromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<qint64>("id");
    QTest::addColumn<bool>("result");

    QTest::newRow("number id") << QByteArray(R"({"id":17,"result":true})") << qint64(17) << true;
    // 1099511627776 is 2 to the power of 40, so an id squeezed through an int would not survive.
    // The expected ids are wrapped in qint64 because a plain int would not match the column's
    // type.
    QTest::newRow("id beyond 32 bits") << QByteArray(R"({"id":1099511627776})") << qint64(1099511627776LL)
                                       << false;
    QTest::newRow("numeric text id") << QByteArray(R"({"id":"23"})") << qint64(23) << false;
    QTest::newRow("other text id") << QByteArray(R"({"id":"abc"})") << qint64(0) << false;
    QTest::newRow("fraction id") << QByteArray(R"({"id":2.5})") << qint64(0) << false;
    QTest::newRow("boolean id") << QByteArray(R"({"id":true})") << qint64(0) << false;
    QTest::newRow("result as text") << QByteArray(R"({"result":"true"})") << qint64(0) << false;
    QTest::newRow("empty") << QByteArray("{}") << qint64(0) << false;
}

void TestRecords::auditLogFromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(qint64, id);
    QFETCH(bool, result);
    const AuditLog entry = AuditLog::fromJson(parse(json));
    QCOMPARE(entry.id, id);
    QCOMPARE(entry.result, result);
}

void TestRecords::auditLogRoundTrip()
{
    AuditLog entry;
    // Too large for 32 bits but well below 2 to the power of 53, up to which a double, and so a
    // JSON number, holds whole values exactly.
    entry.id = 5000000000LL;
    entry.action = QStringLiteral("group.move");
    entry.taskType = QStringLiteral("task_type.audio_record");
    entry.entityId = QStringLiteral("g1");
    entry.entityName = QStringLiteral("Lectures");
    // This member is written under the key "operator", a word C++ reserves and so can't use as a
    // field name.
    entry.operatorName = QStringLiteral("system");
    entry.result = true;
    entry.message = QStringLiteral("moved");
    entry.details = parse(R"({"from":"a","to":"b"})");
    entry.createdAt = localTime(2024, 2, 29, 12, 0, 0);

    const QJsonObject json = entry.toJson();
    QCOMPARE(sortedKeys(json), sorted({"id", "action", "taskType", "entityId", "entityName", "operator",
                                       "detailsJson", "createdAt", "result", "message"}));
    QVERIFY(json.value("id").isDouble());
    QVERIFY(json.value("result").isBool());
    QVERIFY(json.value("detailsJson").isObject());
    QCOMPARE(json.value("createdAt").toString(), QStringLiteral("2024-02-29T12:00:00"));

    // Through the wire form, as a client receives it.
    const QByteArray wire = QJsonDocument(json).toJson(QJsonDocument::Compact);
    // Reading from serialised bytes makes the id and the dates pass through real text. Handing the
    // QJsonObject over directly would skip that step.
    const AuditLog back = AuditLog::fromJson(parse(wire));
    QCOMPARE(back.id, entry.id);
    QCOMPARE(back.action, entry.action);
    QCOMPARE(back.taskType, entry.taskType);
    QCOMPARE(back.entityId, entry.entityId);
    QCOMPARE(back.entityName, entry.entityName);
    QCOMPARE(back.operatorName, entry.operatorName);
    QCOMPARE(back.result, entry.result);
    QCOMPARE(back.message, entry.message);
    QCOMPARE(back.details, entry.details);
    QCOMPARE(back.createdAt, entry.createdAt);
}

// A row gives the whole expected outcome, so it also shows that a bad member leaves the others at
// their empty, zero or false values.
void TestRecords::fieldSchemaFromJson_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("defaultValue");
    QTest::addColumn<QStringList>("options");
    QTest::addColumn<int>("min");
    QTest::addColumn<int>("max");
    QTest::addColumn<bool>("required");

    QTest::newRow("nothing") << QByteArray("{}") << "" << QStringList() << 0 << 0 << false;
    QTest::newRow("numbers") << QByteArray(R"({"min":15,"max":60})") << "" << QStringList() << 15 << 60 << false;
    QTest::newRow("min as text, max fraction")
        << QByteArray(R"({"min":"5","max":7.5})") << "" << QStringList() << 0 << 0 << false;
    // Whole but beyond the int range, so it is treated like a wrong type and gives 0.
    QTest::newRow("max beyond int") << QByteArray(R"({"max":1e12})") << "" << QStringList() << 0 << 0 << false;
    // The default value must be sent as text: 30 and true are dropped and only "30" is kept. The
    // entries of the options list are treated differently, as the mixed row shows.
    QTest::newRow("default as number") << QByteArray(R"({"defaultValue":30})") << "" << QStringList() << 0 << 0
                                       << false;
    QTest::newRow("default as text") << QByteArray(R"({"defaultValue":"30"})") << "30" << QStringList() << 0
                                     << 0 << false;
    QTest::newRow("default as bool") << QByteArray(R"({"defaultValue":true})") << "" << QStringList() << 0 << 0
                                     << false;
    // Entries of the list are turned into text one by one, and null becomes an empty text instead
    // of being skipped. Seven entries go in and seven come out, each in its place.
    QTest::newRow("mixed options")
        << QByteArray(R"({"options":["low",2,true,false,null,2.5,-1]})") << ""
        << QStringList{"low", "2", "true", "false", "", "2.5", "-1"} << 0 << 0 << false;
    // A single text is not split at its commas; without an array there are no options.
    QTest::newRow("options as one text") << QByteArray(R"({"options":"low,high"})") << "" << QStringList()
                                         << 0 << 0 << false;
    QTest::newRow("required true") << QByteArray(R"({"required":true})") << "" << QStringList() << 0 << 0
                                   << true;
    QTest::newRow("required as text") << QByteArray(R"({"required":"true"})") << "" << QStringList() << 0 << 0
                                      << false;
}

void TestRecords::fieldSchemaFromJson()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, defaultValue);
    QFETCH(QStringList, options);
    QFETCH(int, min);
    QFETCH(int, max);
    QFETCH(bool, required);
    const FieldSchema field = FieldSchema::fromJson(parse(json));
    QCOMPARE(field.defaultValue, defaultValue);
    QCOMPARE(field.options, options);
    QCOMPARE(field.min, min);
    QCOMPARE(field.max, max);
    QCOMPARE(field.required, required);
}

void TestRecords::fieldSchemaOptionalKeys()
{
    // Bare field: optional keys left out, bounds always written.
    const FieldSchema bare = FieldSchema::fromJson(parse(R"({"key":"k","type":"int","options":"x",
                                                            "visibleIf":{},"placeholder":""})"));
    // The options had the wrong type, and visibleIf and placeholder were empty, so all three are
    // left out. label, defaultValue and required were not sent at all and are written
    // nevertheless. A bound that was missing is written as 0, so it can't be told from one sent as
    // 0.
    const QJsonObject bareJson = bare.toJson();
    QCOMPARE(sortedKeys(bareJson), sorted({"key", "type", "label", "defaultValue", "required", "min", "max"}));
    QCOMPARE(bareJson.value("min"), QJsonValue(0));
    QCOMPARE(bareJson.value("max"), QJsonValue(0));
    const FieldSchema bareBack = FieldSchema::fromJson(bareJson);
    // Comparing the JSON forms covers all written members at once.
    QCOMPARE(bareBack.toJson(), bareJson);

    // Full field round-trips unchanged.
    const QJsonObject full = parse(R"({"key":"videoQuality","type":"select","label":"Video Quality",
        "defaultValue":"high","required":true,"options":["low","high"],
        "visibleIf":{"captureAudio":"true"},"placeholder":"pick one","min":-3,"max":9})");
    // Each optional key has content here, so none may be left out. Since the output must equal the
    // input, types count as well: "true" inside visibleIf must stay text.
    const FieldSchema field = FieldSchema::fromJson(full);
    QCOMPARE(field.visibleIf, full.value("visibleIf").toObject());
    QCOMPARE(field.placeholder, QStringLiteral("pick one"));
    QCOMPARE(field.toJson(), full);
}

void TestRecords::taskTypeSchemaForms()
{
    const TaskTypeSchema schema = TaskTypeSchema::fromJson(parse(R"({"type":"task_type.x","name":"X",
        "description":7,"category":"media","requiresGui":"yes",
        "fields":[{"key":"a","type":"int"},5,{"key":"b","type":"bool"},"c"]})"));
    QCOMPARE(schema.type, QStringLiteral("task_type.x"));
    QCOMPARE(schema.description, QString());
    QCOMPARE(schema.requiresGui, false);
    // Two of the four entries are not objects and are skipped, and the rest keep their order: a,
    // 5, b, "c" becomes a, b.
    QCOMPARE(schema.fields.size(), 2);
    QCOMPARE(schema.fields.at(0).key, QStringLiteral("a"));
    QCOMPARE(schema.fields.at(1).key, QStringLiteral("b"));

    const QJsonObject json = schema.toJson();
    QCOMPARE(sortedKeys(json), sorted({"type", "name", "description", "category", "requiresGui", "fields"}));
    // The skipped entries leave no gaps or placeholders in the output, which is why a second
    // reading gives the same JSON.
    QCOMPARE(json.value("fields").toArray().size(), 2);
    QCOMPARE(json.value("fields").toArray().at(1).toObject().value("key").toString(), QStringLiteral("b"));
    const TaskTypeSchema back = TaskTypeSchema::fromJson(json);
    QCOMPARE(back.toJson(), json);

    const QJsonObject noFields = TaskTypeSchema::fromJson(parse(R"({"type":"t","requiresGui":true})")).toJson();
    // As with objects, toArray() gives an empty array for any other type, so isArray() has to be
    // checked first for the emptiness to mean anything.
    QVERIFY(noFields.value("fields").isArray());
    QVERIFY(noFields.value("fields").toArray().isEmpty());
    QCOMPARE(noFields.value("requiresGui"), QJsonValue(true));
}

// The lenient member readers every payload and record reader shares: a
// missing member and one of another JSON type both give the fallback.
void TestRecords::memberReaders_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("number");
    QTest::addColumn<bool>("flag");
    QTest::addColumn<int>("objectSize");
    QTest::addColumn<int>("arraySize");

    // Differs from the numbers used in the rows, so a fallback can't be taken for a value that was
    // read. It must stay equal to the -7 passed to intAt in memberReaders.
    const int fallback = -7;
    QTest::newRow("missing") << QByteArray("{}") << QString() << fallback << false << 0 << 0;
    QTest::newRow("null") << QByteArray(R"({"m":null})") << QString() << fallback << false << 0 << 0;
    QTest::newRow("text") << QByteArray(R"({"m":"abc"})") << QStringLiteral("abc") << fallback << false << 0 << 0;
    // One value is put to all five readers, and each answers for its own type only: the text
    // reader gives "12", the number reader does not convert it and gives the fallback.
    QTest::newRow("numeric text") << QByteArray(R"({"m":"12"})") << QStringLiteral("12") << fallback << false << 0 << 0;
    QTest::newRow("whole number") << QByteArray(R"({"m":42})") << QString() << 42 << false << 0 << 0;
    QTest::newRow("negative") << QByteArray(R"({"m":-3})") << QString() << -3 << false << 0 << 0;
    QTest::newRow("fraction") << QByteArray(R"({"m":1.5})") << QString() << fallback << false << 0 << 0;
    QTest::newRow("beyond int") << QByteArray(R"({"m":3000000000})") << QString() << fallback << false << 0 << 0;
    QTest::newRow("true") << QByteArray(R"({"m":true})") << QString() << fallback << true << 0 << 0;
    // Through the flag reader an explicit false looks the same as a missing member. A caller that
    // has to tell them apart can't use it for that.
    QTest::newRow("false") << QByteArray(R"({"m":false})") << QString() << fallback << false << 0 << 0;
    QTest::newRow("object") << QByteArray(R"({"m":{"a":1,"b":2}})") << QString() << fallback << false << 2 << 0;
    QTest::newRow("array") << QByteArray(R"({"m":[1,2,3]})") << QString() << fallback << false << 0 << 3;
}

void TestRecords::memberReaders()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, text);
    QFETCH(int, number);
    QFETCH(bool, flag);
    QFETCH(int, objectSize);
    QFETCH(int, arraySize);

    const QJsonObject object = parse(json);
    // The first checks use this key type and the last two a plain literal; the two ways of naming
    // a member must give the same results.
    const QLatin1String key("m");
    QCOMPARE(RecordJson::textAt(object, key), text);
    QCOMPARE(RecordJson::intAt(object, key, -7), number);
    QCOMPARE(RecordJson::boolAt(object, key), flag);
    QCOMPARE(RecordJson::objectAt(object, key).size(), objectSize);
    QCOMPARE(RecordJson::arrayAt(object, key).size(), arraySize);
    // The plain-text key form reads the same member.
    QCOMPARE(RecordJson::textAt(object, "m"), text);
    QCOMPARE(RecordJson::intAt(object, "m", -7), number);
}

// The reply writer must give Qt's bytes exactly, for short and long lists,
// nested long lists, every kind of scalar and texts that need escapes.
void TestRecords::compactJsonAsQt_data()
{
    QTest::addColumn<QJsonObject>("object");

    QString awkward;
    // Covers all 128 ASCII codes: the control characters, the quote and the backslash, which JSON
    // must escape, and the plain ones. They are added one at a time as QChar, so the zero
    // character goes in like the others and does not end the text.
    for (char16_t c = 0; c < 0x80; ++c)
        awkward.append(QChar(c));
    // Adds characters that take two, three and four bytes in UTF-8; the one above U+FFFF is held
    // as a surrogate pair in the QString.
    awkward += QStringLiteral("\u00e9\u2028\u2029\U0001F600\uFFFF");
    awkward.append(QChar(0xD800)); // a lone surrogate
    // The numbers are picked for their written form. 9007199254740993 is one more than 2 to the
    // power of 53 and has no exact double, so it is stored as 9007199254740992; 0.1 needs the
    // shortest digits that read back the same, and 1e-300 needs an exponent. The awkward text is
    // also used as a key, since keys need escapes just as values do.
    const QJsonObject leaf{{"text", awkward},
                           {"int", 42},
                           {"negative", -7},
                           {"big", 9007199254740993.0},
                           {"fraction", 0.1},
                           {"tiny", 1e-300},
                           {"true", true},
                           {"false", false},
                           {"null", QJsonValue::Null},
                           {"empty object", QJsonObject()},
                           {"empty array", QJsonArray()},
                           {awkward, "key with escapes"}};
    QJsonArray longList;
    for (int i = 0; i < 300; ++i) {
        QJsonObject task = leaf;
        task.insert("n", i);
        // Puts a list of ten inside each entry of a list of 300, so that long lists also occur
        // nested. The running number makes entries differ, and a repeated or misplaced one would
        // change the bytes.
        task.insert("inner", QJsonArray{i, QString::number(i), QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9, 10}});
        longList.append(task);
    }
    // Ten entries of different kinds, so the list is long while neighbours change type from one to
    // the next, including an empty list and a nested one.
    QJsonArray mixed{1, "two", QJsonValue::Null, QJsonObject{{"k", awkward}}, QJsonArray(), 3.5,
                     true, false, QJsonArray{QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9}}, "ten"};

    QTest::newRow("empty") << QJsonObject();
    QTest::newRow("scalars and escapes") << leaf;
    QTest::newRow("short list") << QJsonObject{{"list", QJsonArray{1, 2, 3}}};
    // Eight and nine entries lie on either side of the limit that the row names speak of. If that
    // limit moves, these two rows have to move with it to keep testing the edge.
    QTest::newRow("list at the limit") << QJsonObject{{"list", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8}}};
    QTest::newRow("list past the limit") << QJsonObject{{"list", QJsonArray{1, 2, 3, 4, 5, 6, 7, 8, 9}}};
    QTest::newRow("mixed long list") << QJsonObject{{"a", mixed}, {awkward, leaf}};
    QTest::newRow("reply with many tasks")
        << QJsonObject{{"ok", true}, {"id", "17"}, {"data", QJsonObject{{"tasks", longList}, {"count", 300}}}};
}

// The expected bytes come from Qt at run time and are not spelled out here, so the comparison
// follows the Qt in use, including its order of keys, its escapes and its treatment of a lone
// surrogate.
void TestRecords::compactJsonAsQt()
{
    QFETCH(QJsonObject, object);
    const QByteArray expected = QJsonDocument(object).toJson(QJsonDocument::Compact);
    QCOMPARE(RecordJson::compactJson(object), expected);
}

// Runs the tests with a QCoreApplication, so no display is needed. The moc include that follows is
// required because the Q_OBJECT class is declared in this source and not in a header.
QTEST_GUILESS_MAIN(TestRecords)
#include "tst_records.moc"
