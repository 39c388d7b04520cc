// The validators' texts reach clients as VALIDATION_ERROR messages, so every
// rule is checked here with its exact text, in the order the rules apply.
#include "scheduler/common/Task.h"
#include "scheduler/common/TaskGroup.h"
#include "scheduler/common/validateTaskParams.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QTemporaryDir>
#include <QTest>

using namespace Scheduler;

namespace {

// The smallest parameters that pass for EveryDay. Both the task rules and the size tests start
// from them, so a new required parameter has to be added here too.
const char *const kEveryDayParams = R"({"startRecordingOn":{"mode":"EveryDay","dailyTime":"07:30:00"}})";

// Every-day parameters padded with a text, so that their "--params" value
// (Base64 of the compact JSON) is exactly encodedSize bytes long; encodedSize
// must be a multiple of 4.
QJsonObject paramsOfEncodedSize(int encodedSize)
{
    // Starting from valid parameters lets encodedParamsLimit also show that the schedule rules
    // accept the padded object.
    QJsonObject params = QJsonDocument::fromJson(kEveryDayParams).object();
    params.insert("dynamicParams", QJsonObject{{"note", QString()}});
    // Length of the JSON with the note still empty, 91 bytes, measured rather than written down so
    // that it follows changes to kEveryDayParams.
    const int overhead = int(QJsonDocument(params).toJson(QJsonDocument::Compact).size());
    // Base64 turns 3 bytes into 4 characters, so 4096 encoded bytes need 4096 / 4 * 3 = 3072 bytes
    // of JSON, of which 3072 - 91 = 2981 are padding. Each 'x' takes one byte and needs no escape.
    // A JSON length divisible by 3 leaves no '=' padding, which is why the size must be a multiple
    // of 4.
    params.insert("dynamicParams", QJsonObject{{"note", QString(encodedSize / 4 * 3 - overhead, QLatin1Char('x'))}});
    return params;
}

} // namespace

// Table-driven tests: each _data function lists inputs with the exact text expected, an empty text
// meaning accepted, and its partner runs once per row. Rows are JSON texts that object() expands
// and parses before they reach Task, TaskGroup or validateTaskParams. initTestCase creates the
// files and the folder that the markers refer to, so it must come first. Many rows break two rules
// at once to fix which one is reported.
class TestValidation : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void taskRules_data();
    void taskRules();

    void groupRules_data();
    void groupRules();

    void numbersAsSent_data();
    void numbersAsSent();

    void paramRules_data();
    void paramRules();

    void encodedParamsLimit_data();
    void encodedParamsLimit();

private:
    // Replaces the markers $EXE, $TEXT, $DIR, $FILE, $MISSING, $FUTURE, $PAST
    // and $NOW with real paths and times, so table rows stay readable.
    QByteArray expand(QByteArray text) const;
    // Expands the markers and parses the result. A row that is not a JSON object ends the run,
    // because otherwise a typing error in the table could pass for a refused input.
    QJsonObject object(const QByteArray &text) const;

    QTemporaryDir m_dir;
    // A file with the execute bit, standing in for $EXE as a valid target program.
    QString m_exe;
    // An ordinary file without the execute bit. It serves two markers: $TEXT where a program is
    // wanted and $FILE where a folder is wanted.
    QString m_text;
    // An existing folder for $DIR.
    QString m_folder;
};

// Creates the three things on disk that the path rules look at: a program, a plain file and a
// folder. "missing" is deliberately never created.
void TestValidation::initTestCase()
{
    QVERIFY(m_dir.isValid());
    m_exe = m_dir.filePath(QStringLiteral("run-me"));
    QFile exe(m_exe);
    QVERIFY(exe.open(QIODevice::WriteOnly));
    exe.write("#!/bin/sh\nexit 0\n");
    exe.close();
    // A newly created file has no execute bit, so it is set explicitly; without it every enabled
    // row that expects success would fail on the target program.
    QVERIFY(exe.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner));

    // Named like a program but without the execute bit, so the refusal in "target without execute
    // bit" shows that the name alone does not qualify a file.
    m_text = m_dir.filePath(QStringLiteral("notes.exe"));
    QFile text(m_text);
    QVERIFY(text.open(QIODevice::WriteOnly));
    text.write("not a program\n");
    text.close();
    QVERIFY(text.setPermissions(QFile::ReadOwner | QFile::WriteOwner));

    m_folder = m_dir.filePath(QStringLiteral("out"));
    QVERIFY(QDir().mkpath(m_folder));
}

// Works on its own copy of the text, so the table row stays as written. No marker is the beginning
// of another, so the order of the replacements does not matter. Paths go into JSON strings
// unescaped, which needs a temporary path without quotes or backslashes.
QByteArray TestValidation::expand(QByteArray text) const
{
    // Read once, so that $FUTURE, $PAST and $NOW in one text all refer to the same moment.
    const QDateTime now = QDateTime::currentDateTime();
    text.replace("$EXE", m_exe.toUtf8());
    text.replace("$TEXT", m_text.toUtf8());
    text.replace("$DIR", m_folder.toUtf8());
    text.replace("$FILE", m_text.toUtf8());
    text.replace("$MISSING", m_dir.filePath(QStringLiteral("missing")).toUtf8());
    // Sixty seconds leave room between expanding the row and validating it, so the time is still
    // ahead when it is checked.
    text.replace("$FUTURE", now.addSecs(60).toString(Qt::ISODate).toUtf8());
    text.replace("$PAST", now.addSecs(-60).toString(Qt::ISODate).toUtf8());
    // Qt::ISODate drops the milliseconds: 12:00:00.700 becomes 12:00:00. The value is therefore
    // never later than the clock at the time of the check.
    text.replace("$NOW", now.toString(Qt::ISODate).toUtf8());
    return text;
}

QJsonObject TestValidation::object(const QByteArray &text) const
{
    QJsonParseError error;
    const QJsonDocument doc = QJsonDocument::fromJson(expand(text), &error);
    // The unexpanded text is printed, which is the form to search for in the tables.
    if (error.error != QJsonParseError::NoError || !doc.isObject())
        qFatal("bad test JSON: %s", text.constData());
    return doc.object();
}

// Rows describe only what differs from a valid, enabled EveryDay task built in taskRules. The two
// long-name columns exist because names of 255 or more characters would make the JSON unreadable.
void TestValidation::taskRules_data()
{
    QTest::addColumn<QByteArray>("patch"); // keys laid over a valid enabled task
    QTest::addColumn<QString>("longName"); // when set: replaces "name"
    QTest::addColumn<QString>("longProgramName");
    QTest::addColumn<QString>("expected");

    // Both are empty texts; the two names only tell the expected result apart from an unused
    // column.
    const QString ok;
    const QString none;
    const QString badId = QStringLiteral("Invalid task ID (must be a valid UUID)");
    const QString badName = QStringLiteral("Task name must be between 1 and 255 characters");
    const QString badProgramName = QStringLiteral("Program name must be between 1 and 255 characters");
    const QString noTarget = QStringLiteral("Target program path cannot be empty");
    const QString badTarget = QStringLiteral("Target program must be a valid executable file path");
    const QString badMode = QStringLiteral(
        "Schedule mode must be one of: SpecifiedTime, EveryDay, EveryWeek, monitorApp, monitorFolder");
    const QString longest(255, QLatin1Char('n'));
    const QString tooLong(256, QLatin1Char('n'));
    // A character outside the BMP is one character in two UTF-16 code units.
    const auto wide = [](int characters) {
        QString text;
        // Each round adds one surrogate pair, so wide(128) has a size() of 256 while it counts as
        // 128 characters.
        for (int i = 0; i < characters; ++i)
            text += QString::fromUcs4(U"\U0001F600", 1);
        return text;
    };

    // The base task has no "id", so this row also shows that a task without one is accepted.
    QTest::newRow("valid") << QByteArray("{}") << none << none << ok;
    // Five things are wrong here for a running task: both names, the target, the mode and the
    // parameters. While disabled, none of them is reported.
    QTest::newRow("disabled skips the rules of running")
        << QByteArray(R"({"enabled":false,"name":"","programName":"","targetProgram":"$MISSING",
                         "scheduleMode":"daily","paramsJson":{}})")
        << none << none << ok;
    // Shape and size hold in either state, with the same texts.
    const QByteArray off(R"({"enabled":false})");
    QTest::newRow("disabled, id not a uuid") << QByteArray(R"({"enabled":false,"id":"task-1"})") << none << none
                                             << badId;
    QTest::newRow("disabled, name 256") << off << tooLong << none << badName;
    QTest::newRow("disabled, program name 256") << off << none << tooLong << badProgramName;
    // The history limit belongs to the rules that a disabled task must meet too.
    QTest::newRow("disabled, history zero") << QByteArray(R"({"enabled":false,"policyMaxHistory":0})") << none
                                            << none << QStringLiteral("Policy max history must be > 0");
    // One slash and 4094 letters make exactly 4095 bytes, the longest path accepted. The file need
    // not exist, because the task is disabled.
    QTest::newRow("disabled, target path 4095 bytes")
        << QByteArray(R"({"enabled":false,"targetProgram":"/)") + QByteArray(4094, 't') + "\"}" << none << none
        << ok;
    // Repeats the size rules for both states. addRow builds the state into the row name, which
    // keeps the names distinct.
    for (const QByteArray &state : {QByteArray("true"), QByteArray("false")}) {
        const QByteArray on = R"({"enabled":)" + state;
        // $MISSING expands to a path of its own, so with 4095 more letters the limit is passed
        // wherever the temporary folder lies. The length is reported even when enabled, although
        // no such file exists, so it is checked before the file is looked up.
        QTest::addRow("target path past 4095 bytes, enabled %s", state.constData())
            << on + R"(,"targetProgram":"$MISSING)" + QByteArray(4095, 't') + R"("})" << none << none
            << QStringLiteral("Target program path must not exceed 4095 bytes");
        QTest::addRow("type 256, enabled %s", state.constData())
            << on + R"(,"type":")" + QByteArray(256, 'y') + R"("})" << none << none
            << QStringLiteral("Task type must not exceed 255 characters");
        QTest::addRow("cron 256, enabled %s", state.constData())
            << on + R"(,"scheduleCron":")" + QByteArray(256, '*') + R"("})" << none << none
            << QStringLiteral("Schedule cron must not exceed 255 characters");
        // Ids are UUIDs, 38 characters at most (in braces).
        QTest::addRow("group id 39, enabled %s", state.constData())
            << on + R"(,"groupId":")" + QByteArray(39, 'g') + R"("})" << none << none
            << QStringLiteral("Group ID must not exceed 38 characters");
        // This is also no known mode, yet an enabled task gets the length message: size comes
        // before the list of allowed modes.
        QTest::addRow("schedule mode 256, enabled %s", state.constData())
            << on + R"(,"scheduleMode":")" + QByteArray(256, 'm') + R"("})" << none << none
            << QStringLiteral("Schedule mode must not exceed 255 characters");
    }
    // 38 letters 'g' are no UUID and still pass, so for this disabled task only the length of the
    // group id is examined.
    QTest::newRow("disabled, group id 38") << QByteArray(R"({"enabled":false,"groupId":")") + QByteArray(38, 'g') + R"("})"
                                           << none << none << ok;

    QTest::newRow("id not a uuid") << QByteArray(R"({"id":"task-1"})") << none << none << badId;
    // The nil UUID is well formed but refused, so parsing alone is not enough.
    QTest::newRow("id nil uuid") << QByteArray(R"({"id":"00000000-0000-0000-0000-000000000000"})") << none
                                 << none << badId;
    QTest::newRow("id uuid") << QByteArray(R"({"id":"0b6f1f1c-3f0e-4d8e-9a35-5d6f0c7e1a22"})") << none << none
                             << ok;
    // The form with braces, 38 characters long, is accepted as well as the bare one.
    QTest::newRow("id braced uuid") << QByteArray(R"({"id":"{0b6f1f1c-3f0e-4d8e-9a35-5d6f0c7e1a22}"})") << none
                                    << none << ok;
    // Both members are wrong; only the id is reported, because it is checked first.
    QTest::newRow("bad id before bad name") << QByteArray(R"({"id":"x","name":""})") << none << none << badId;

    // The empty name comes through the patch, since an empty longName means "leave the name
    // alone".
    QTest::newRow("name empty") << QByteArray(R"({"name":""})") << none << none << badName;
    QTest::newRow("name 255") << QByteArray("{}") << longest << none << ok;
    QTest::newRow("name 256") << QByteArray("{}") << tooLong << none << badName;
    // Would be refused if the rule used QString::size(), which gives 256 here. The rows with 255
    // and 256 wide characters then place the limit exactly.
    QTest::newRow("name 128 characters in 256 code units") << QByteArray("{}") << wide(128) << none << ok;
    QTest::newRow("name 255 characters in 510 code units") << QByteArray("{}") << wide(255) << none << ok;
    QTest::newRow("name 256 characters in 512 code units") << QByteArray("{}") << wide(256) << none << badName;
    QTest::newRow("disabled, name 256 characters in 512 code units") << off << wide(256) << none << badName;
    QTest::newRow("program name empty") << QByteArray(R"({"programName":""})") << none << none
                                        << badProgramName;
    QTest::newRow("program name 255") << QByteArray("{}") << none << longest << ok;
    QTest::newRow("program name 256") << QByteArray("{}") << none << tooLong << badProgramName;
    QTest::newRow("program name 255 characters in 510 code units") << QByteArray("{}") << none << wide(255) << ok;
    QTest::newRow("program name 256 characters in 512 code units") << QByteArray("{}") << none << wide(256)
                                                                   << badProgramName;
    QTest::newRow("disabled, program name 255 characters in 510 code units") << off << none << wide(255) << ok;

    // An empty path has its own text, different from a path that is set but unusable.
    QTest::newRow("target empty") << QByteArray(R"({"targetProgram":""})") << none << none << noTarget;
    QTest::newRow("target missing") << QByteArray(R"({"targetProgram":"$MISSING"})") << none << none
                                    << badTarget;
    // A folder usually carries execute permission too, so the check has to require a file and not
    // just that permission.
    QTest::newRow("target is a folder") << QByteArray(R"({"targetProgram":"$DIR"})") << none << none
                                        << badTarget;
    QTest::newRow("target without execute bit") << QByteArray(R"({"targetProgram":"$TEXT"})") << none << none
                                                << badTarget;

    // The empty parameters would fail as well; getting the mode text shows that the mode is
    // settled before the parameters are read against it.
    QTest::newRow("mode lower case before params")
        << QByteArray(R"({"scheduleMode":"everyday","paramsJson":{}})") << none << none << badMode;
    QTest::newRow("mode empty") << QByteArray(R"({"scheduleMode":"","paramsJson":{}})") << none << none
                                << badMode;
    // Three failures at once: the parameters are reported ahead of both policy values.
    QTest::newRow("params before policies")
        << QByteArray(R"({"paramsJson":{},"policyTimeoutSec":-1,"policyMaxHistory":0})") << none << none
        << QStringLiteral("Missing startRecordingOn section in paramsJson");
    // The patch changes only the task's mode, so the base parameters still say EveryDay. The text
    // is the one from validateTaskParams, passed on unchanged.
    QTest::newRow("params checked against task mode")
        << QByteArray(R"({"scheduleMode":"EveryWeek"})") << none << none
        << QStringLiteral("startRecordingOn.mode (EveryDay) must match scheduleMode (EveryWeek)");

    // Time-out is checked before the retry count. Zero is allowed for the time-out, as the next
    // row shows, so only negative values fail.
    QTest::newRow("timeout negative") << QByteArray(R"({"policyTimeoutSec":-1,"policyRetryCount":-1})") << none
                                      << none << QStringLiteral("Policy timeout must be >= 0");
    QTest::newRow("timeout zero") << QByteArray(R"({"policyTimeoutSec":0})") << none << none << ok;
    QTest::newRow("retry negative") << QByteArray(R"({"policyRetryCount":-1})") << none << none
                                    << QStringLiteral("Policy retry count must be >= 0");
    QTest::newRow("backoff negative") << QByteArray(R"({"policyRetryBackoffSec":-5})") << none << none
                                      << QStringLiteral("Policy retry backoff must be >= 0");
    // An empty concurrency value is accepted in addition to the names listed in the error text.
    QTest::newRow("concurrency empty") << QByteArray(R"({"policyConcurrency":""})") << none << none << ok;
    QTest::newRow("concurrency allow") << QByteArray(R"({"policyConcurrency":"allow"})") << none << none << ok;
    QTest::newRow("concurrency queue") << QByteArray(R"({"policyConcurrency":"queue"})") << none << none << ok;
    QTest::newRow("concurrency capital") << QByteArray(R"({"policyConcurrency":"Queue"})") << none << none
                                         << QStringLiteral("Policy concurrency must be one of: allow, skip, queue");
    // History is the one policy number whose lowest value is 1 and not 0; the next row covers the
    // 1.
    QTest::newRow("history zero") << QByteArray(R"({"policyMaxHistory":0})") << none << none
                                  << QStringLiteral("Policy max history must be > 0");
    QTest::newRow("history one") << QByteArray(R"({"policyMaxHistory":1})") << none << none << ok;
}

// Builds a valid task, lays the row's changes over it, and checks validate() and isValid() on the
// result.
void TestValidation::taskRules()
{
    QFETCH(QByteArray, patch);
    QFETCH(QString, longName);
    QFETCH(QString, longProgramName);
    QFETCH(QString, expected);

    // Only $EXE needs expanding in the base, and object() does that. Any key missing here takes
    // whatever Task::fromJson gives it, so the policy rules are also exercised with those
    // defaults.
    QJsonObject json = object(QByteArray(R"({"name":"Morning","programName":"PurlwaveX",
        "targetProgram":"$EXE","enabled":true,"scheduleMode":"EveryDay","paramsJson":)")
                              + kEveryDayParams + "}");
    const QJsonObject overrides = object(patch);
    // insert replaces an existing key and adds a new one, so a patch can both change a base value
    // and bring in policy fields.
    for (auto it = overrides.begin(); it != overrides.end(); ++it)
        json.insert(it.key(), it.value());
    Task task = Task::fromJson(json);
    // Set on the finished Task, after fromJson, so the validator meets the name at its full
    // length.
    if (!longName.isEmpty())
        task.name = longName;
    if (!longProgramName.isEmpty())
        task.programName = longProgramName;

    QCOMPARE(task.validate(), expected);
    // isValid must say the same as validate for every row: true exactly when the text is empty.
    QCOMPARE(task.isValid(), expected.isEmpty());
}

// The columns are the members of a TaskGroup. Rows with several wrong members fix the order id,
// name, color, display order, task type.
void TestValidation::groupRules_data()
{
    QTest::addColumn<QString>("id");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("color");
    QTest::addColumn<int>("displayOrder");
    QTest::addColumn<QString>("taskType");
    QTest::addColumn<QString>("expected");

    const QString uuid = QStringLiteral("7d2c5c7e-9f5b-4a8c-8d0e-1b2a3c4d5e6f");
    const QString type = QStringLiteral("task_type.audio_record");
    const QString ok;
    const QString badId = QStringLiteral("Invalid group ID (must be a valid UUID or 'ungrouped')");
    const QString badName = QStringLiteral("Group name must be between 1 and 100 characters");
    const QString badColor = QStringLiteral("Color must be in hex format (#RRGGBB)");
    const QString badOrder = QStringLiteral("Display order must be >= 0");
    const QString noType = QStringLiteral("Task type must be specified for groups");

    // An empty id is accepted for a group, as the row name says for one that is new.
    QTest::newRow("new group") << "" << "Lectures" << "#112233" << 0 << type << ok;
    QTest::newRow("uuid") << uuid << "Lectures" << "#112233" << 2 << type << ok;
    QTest::newRow("braced uuid") << "{" + uuid + "}" << "Lectures" << "#112233" << 0 << type << ok;
    // Every member is wrong, so the id text shows that the id is checked first. "name empty",
    // "color empty" and "order negative" repeat this with one more member correct each time.
    QTest::newRow("bad id") << "group-1" << "" << "" << -1 << "" << badId;
    QTest::newRow("nil uuid") << "00000000-0000-0000-0000-000000000000" << "L" << "#112233" << 0 << type
                              << badId;
    // The special id is compared with case, so only "ungrouped" in small letters is an exception
    // to the UUID rule.
    QTest::newRow("Ungrouped capital") << "Ungrouped" << "L" << "#112233" << 0 << type << badId;
    QTest::newRow("name empty") << uuid << "" << "" << -1 << "" << badName;
    QTest::newRow("name 100") << uuid << QString(100, 'g') << "#112233" << 0 << type << ok;
    QTest::newRow("name 101") << uuid << QString(101, 'g') << "#112233" << 0 << type << badName;
    // A character outside the BMP is one character in two UTF-16 code units.
    QString emoji100;
    // 100 surrogate pairs, 200 code units. The row after next adds one more pair to pass the limit
    // of 100 characters by exactly one.
    for (int i = 0; i < 100; ++i)
        emoji100 += QString::fromUcs4(U"\U0001F600", 1);
    QTest::newRow("name 100 characters in 200 code units") << uuid << emoji100 << "#112233" << 0 << type << ok;
    QTest::newRow("name 101 characters in 202 code units")
        << uuid << emoji100 + QString::fromUcs4(U"\U0001F600", 1) << "#112233" << 0 << type << badName;
    QTest::newRow("color empty") << uuid << "L" << "" << -1 << "" << badColor;
    QTest::newRow("color three digits") << uuid << "L" << "#123" << 0 << type << badColor;
    QTest::newRow("color without hash") << uuid << "L" << "112233" << 0 << type << badColor;
    QTest::newRow("color not hex") << uuid << "L" << "#11223g" << 0 << type << badColor;
    QTest::newRow("color with alpha") << uuid << "L" << "#11223344" << 0 << type << badColor;
    // In a regular expression "$" also matches just before a final line feed, so a pattern that
    // relies on it would let this through. The check must cover the whole text.
    QTest::newRow("color with line feed") << uuid << "L" << "#112233\n" << 0 << type << badColor;
    QTest::newRow("color mixed case") << uuid << "L" << "#a1B2c3" << 0 << type << ok;
    QTest::newRow("order negative") << uuid << "L" << "#a1B2c3" << -1 << "" << badOrder;
    // A group with an ordinary or empty id needs a type; only the group with the id "ungrouped"
    // does without, as the next row shows.
    QTest::newRow("no type") << "" << "L" << "#a1B2c3" << 0 << "" << noType;
    QTest::newRow("ungrouped needs no type") << "ungrouped" << "Ungrouped" << "#808080" << 0 << "" << ok;
    QTest::newRow("type 255") << uuid << "L" << "#a1B2c3" << 0 << QString(255, 't') << ok;
    QTest::newRow("type 256") << uuid << "L" << "#a1B2c3" << 0 << QString(256, 't')
                              << QStringLiteral("Task type must not exceed 255 characters");
}

// Fills the TaskGroup directly instead of going through fromJson, so validate() sees exactly the
// values of the row.
void TestValidation::groupRules()
{
    QFETCH(QString, id);
    QFETCH(QString, name);
    QFETCH(QString, color);
    QFETCH(int, displayOrder);
    QFETCH(QString, taskType);
    QFETCH(QString, expected);

    TaskGroup group;
    group.id = id;
    group.name = name;
    group.color = color;
    group.displayOrder = displayOrder;
    group.taskType = taskType;
    QCOMPARE(group.validate(), expected);
    QCOMPARE(group.isValid(), expected.isEmpty());
}

// The whole-number members of a task or group object as a client sent it:
// fromJson reads a number out of range, or with a fraction, as the default,
// so the service checks the object first.
void TestValidation::numbersAsSent_data()
{
    // Selects the function to call: TaskGroup::checkNumbers when true, Task::checkNumbers when
    // false.
    QTest::addColumn<bool>("group");
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("expected");

    const QString ok;
    const QString timeout = QStringLiteral("Policy timeout must be >= 0");
    const QString retries = QStringLiteral("Policy retry count must be >= 0");
    // Builds the text for a number that is too large or has a fraction. For example,
    // range("policyMaxHistory", 1) gives "policyMaxHistory must be a whole number from 1 to
    // 2147483647".
    const auto range = [](const char *key, int min) {
        return QStringLiteral("%1 must be a whole number from %2 to 2147483647").arg(QLatin1String(key)).arg(min);
    };

    QTest::newRow("none") << false << QByteArray("{}") << ok;
    QTest::newRow("defaults as sent")
        << false
        << QByteArray(R"({"policyTimeoutSec":3600,"policyRetryCount":0,"policyRetryBackoffSec":60,"policyMaxHistory":100})")
        << ok;
    // JSON has one number type, so 30.0 is the whole number 30 and must not be refused for its
    // spelling.
    QTest::newRow("whole number written with a point") << false << QByteArray(R"({"policyTimeoutSec":30.0})") << ok;
    QTest::newRow("largest int") << false << QByteArray(R"({"policyRetryCount":2147483647})") << ok;
    // Only members that are numbers are judged here; a text passes this check and is left for
    // fromJson to interpret.
    QTest::newRow("text left to the reader") << false << QByteArray(R"({"policyTimeoutSec":"30"})") << ok;
    QTest::newRow("time-out -1") << false << QByteArray(R"({"policyTimeoutSec":-1})") << timeout;
    // Too small for an int, but the text is the one for a negative time-out. A value below the
    // minimum gets the validator's wording however far below it lies.
    QTest::newRow("time-out -1e300") << false << QByteArray(R"({"policyTimeoutSec":-1e300})") << timeout;
    QTest::newRow("time-out 30.5") << false << QByteArray(R"({"policyTimeoutSec":30.5})")
                                   << range("policyTimeoutSec", 0);
    // One more than the largest int, 2147483647, which the row "largest int" accepts.
    QTest::newRow("retries 2^31") << false << QByteArray(R"({"policyRetryCount":2147483648})")
                                  << range("policyRetryCount", 0);
    // Cut to 32 bits this would become 5 and look perfectly valid, so the comparison has to be
    // made before any conversion to int.
    QTest::newRow("retries 2^32+5") << false << QByteArray(R"({"policyRetryCount":4294967301})")
                                    << range("policyRetryCount", 0);
    // Cut to 32 bits this would become 0, an allowed retry count; it must be seen as negative
    // instead.
    QTest::newRow("retries -2^32") << false << QByteArray(R"({"policyRetryCount":-4294967296})") << retries;
    QTest::newRow("backoff 1e300") << false << QByteArray(R"({"policyRetryBackoffSec":1e300})")
                                   << range("policyRetryBackoffSec", 0);
    // One below the smallest int, where wrapping round would give a large positive number.
    QTest::newRow("backoff -2^31-1") << false << QByteArray(R"({"policyRetryBackoffSec":-2147483649})")
                                     << QStringLiteral("Policy retry backoff must be >= 0");
    QTest::newRow("history 0") << false << QByteArray(R"({"policyMaxHistory":0})")
                               << QStringLiteral("Policy max history must be > 0");
    QTest::newRow("history 2^31") << false << QByteArray(R"({"policyMaxHistory":2147483648})")
                                  << range("policyMaxHistory", 1);
    // The interval may be any int, negative ones included, so it has a range text of its own and
    // no sign rule.
    QTest::newRow("interval -2^31") << false << QByteArray(R"({"scheduleIntervalSec":-2147483648})") << ok;
    QTest::newRow("interval 2^40") << false << QByteArray(R"({"scheduleIntervalSec":1099511627776})")
                                   << QStringLiteral("scheduleIntervalSec must be a whole number from -2147483648 "
                                                     "to 2147483647");
    // QJsonObject keeps its keys sorted, which puts policyRetryCount before policyTimeoutSec.
    // Getting the time-out text shows that the check follows its own fixed order and not that of
    // the object.
    QTest::newRow("first field first") << false << QByteArray(R"({"policyRetryCount":-1,"policyTimeoutSec":-1})")
                                       << timeout;

    QTest::newRow("group order 0") << true << QByteArray(R"({"displayOrder":0})") << ok;
    // The group's display order follows the same pattern as the task numbers: below zero gives the
    // validator's text, too large or fractional gives the range text.
    QTest::newRow("group order -1e300") << true << QByteArray(R"({"displayOrder":-1e300})")
                                        << QStringLiteral("Display order must be >= 0");
    QTest::newRow("group order 2^31") << true << QByteArray(R"({"displayOrder":2147483648})")
                                      << range("displayOrder", 0);
    QTest::newRow("group order 1.5") << true << QByteArray(R"({"displayOrder":1.5})") << range("displayOrder", 0);
}

// Passes the object on as parsed, without fromJson, because the out-of-range value would be lost
// there.
void TestValidation::numbersAsSent()
{
    QFETCH(bool, group);
    QFETCH(QByteArray, json);
    QFETCH(QString, expected);
    const QJsonObject sent = object(json);
    QCOMPARE(group ? TaskGroup::checkNumbers(sent) : Task::checkNumbers(sent), expected);
}

// Each row gives the parameters, the task's schedule mode and the expected text. The blocks follow
// the order in which validateTaskParams goes through the sections. Markers may appear in the
// expected text as well as in the parameters.
void TestValidation::paramRules_data()
{
    QTest::addColumn<QByteArray>("params");
    QTest::addColumn<QString>("mode");
    QTest::addColumn<QString>("expected");

    const QString ok;
    const QString missing = QStringLiteral("Missing startRecordingOn section in paramsJson");
    // A start section that passes, so rows built with withDay can only fail in the section they
    // add.
    const QByteArray day = R"("startRecordingOn":{"mode":"EveryDay","dailyTime":"07:30:00"})";
    auto withDay = [&](const QByteArray &rest) { return "{" + day + "," + rest + "}"; };

    // Switched off as a whole.
    QTest::newRow("enabled false") << QByteArray(R"({"enabled":false,"displayMode":"x"})") << "EveryDay" << ok;
    // When "enabled" is present, anything but a real true switches the checks off: false, null and
    // even the text "true". When it is absent the checks run, as "empty object" shows.
    QTest::newRow("enabled null") << QByteArray(R"({"enabled":null})") << "EveryDay" << ok;
    QTest::newRow("enabled text") << QByteArray(R"({"enabled":"true"})") << "EveryDay" << ok;
    QTest::newRow("enabled true alone") << QByteArray(R"({"enabled":true})") << "EveryDay" << missing;
    QTest::newRow("empty object") << QByteArray("{}") << "EveryDay" << missing;

    // Start section and mode.
    QTest::newRow("mode case differs")
        << QByteArray(R"({"startRecordingOn":{"mode":"everyday","dailyTime":"07:30:00"}})") << "EveryDay"
        << QStringLiteral("startRecordingOn.mode (everyday) must match scheduleMode (EveryDay)");
    // The section is present, so it is not reported as missing. Having no members to read, it
    // yields an empty mode, which explains the empty parentheses in the text.
    QTest::newRow("start section is text") << QByteArray(R"({"startRecordingOn":"EveryDay"})") << "EveryDay"
                                           << QStringLiteral("startRecordingOn.mode () must match scheduleMode (EveryDay)");
    QTest::newRow("start section is array") << QByteArray(R"({"startRecordingOn":[]})") << "monitorApp"
                                            << QStringLiteral("startRecordingOn.mode () must match scheduleMode (monitorApp)");
    // Both sides say "Hourly", so the match succeeds and the list of known modes has to reject it.
    QTest::newRow("unknown mode") << QByteArray(R"({"startRecordingOn":{"mode":"Hourly"}})") << "Hourly"
                                  << QStringLiteral("Invalid startRecordingOn.mode: Hourly");
    // Two empty modes are equal as well, so they pass the match and fail only at the list of known
    // modes.
    QTest::newRow("both modes empty") << QByteArray(R"({"startRecordingOn":{}})") << ""
                                      << QStringLiteral("Invalid startRecordingOn.mode: ");

    // SpecifiedTime.
    QTest::newRow("specified missing") << QByteArray(R"({"startRecordingOn":{"mode":"SpecifiedTime"}})")
                                       << "SpecifiedTime" << QStringLiteral("SpecifiedTime mode requires specifiedDateTime");
    const QString notFuture = QStringLiteral("specifiedDateTime must be a valid future time");
    // The present moment is not enough; the time has to lie strictly ahead.
    QTest::newRow("specified now")
        << QByteArray(R"({"startRecordingOn":{"mode":"SpecifiedTime","specifiedDateTime":"$NOW"}})")
        << "SpecifiedTime" << notFuture;
    QTest::newRow("specified past")
        << QByteArray(R"({"startRecordingOn":{"mode":"SpecifiedTime","specifiedDateTime":"$PAST"}})")
        << "SpecifiedTime" << notFuture;
    // Text that cannot be read as a date gets the same message as a date in the past.
    QTest::newRow("specified not iso")
        << QByteArray(R"({"startRecordingOn":{"mode":"SpecifiedTime","specifiedDateTime":"tomorrow 7am"}})")
        << "SpecifiedTime" << notFuture;
    QTest::newRow("specified future")
        << QByteArray(R"({"startRecordingOn":{"mode":"SpecifiedTime","specifiedDateTime":"$FUTURE"}})")
        << "SpecifiedTime" << ok;
    // Carries a "Z", so times given in UTC are accepted beside the local times that the markers
    // produce.
    QTest::newRow("specified far future utc")
        << QByteArray(R"({"startRecordingOn":{"mode":"SpecifiedTime","specifiedDateTime":"2999-01-01T00:00:00Z"}})")
        << "SpecifiedTime" << ok;

    // EveryDay.
    const QString badDaily = QStringLiteral("dailyTime must be in HH:MM:SS format");
    QTest::newRow("daily missing") << QByteArray(R"({"startRecordingOn":{"mode":"EveryDay"}})") << "EveryDay"
                                   << QStringLiteral("EveryDay mode requires dailyTime");
    // A value that is not a text counts as missing, so the message differs from that for a badly
    // written time.
    QTest::newRow("daily number") << QByteArray(R"({"startRecordingOn":{"mode":"EveryDay","dailyTime":730}})")
                                  << "EveryDay" << QStringLiteral("EveryDay mode requires dailyTime");
    // The last time of a day is 23:59:59; midnight has to be written 00:00:00.
    QTest::newRow("daily 24h") << QByteArray(R"({"startRecordingOn":{"mode":"EveryDay","dailyTime":"24:00:00"}})")
                               << "EveryDay" << badDaily;
    QTest::newRow("daily no seconds") << QByteArray(R"({"startRecordingOn":{"mode":"EveryDay","dailyTime":"07:30"}})")
                                      << "EveryDay" << badDaily;
    QTest::newRow("daily valid") << ("{" + day + "}") << "EveryDay" << ok;

    // EveryWeek.
    const QString badDay = QStringLiteral("Invalid day name: %1 (must be Mon, Tue, Wed, Thu, Fri, Sat, or Sun)");
    // The time is missing too, so this row shows that the days are asked for first.
    QTest::newRow("week days empty, time missing")
        << QByteArray(R"({"startRecordingOn":{"mode":"EveryWeek","weeklyDays":[]}})") << "EveryWeek"
        << QStringLiteral("EveryWeek mode requires weeklyDays array");
    QTest::newRow("week days as text")
        << QByteArray(R"({"startRecordingOn":{"mode":"EveryWeek","weeklyDays":"Mon","weeklyTime":"08:00:00"}})")
        << "EveryWeek" << QStringLiteral("EveryWeek mode requires weeklyDays array");
    // "xx" is no day, but the missing time is reported. Presence and format of the time come
    // before the day names, as the next row confirms for the format.
    QTest::newRow("week time missing")
        << QByteArray(R"({"startRecordingOn":{"mode":"EveryWeek","weeklyDays":["xx"]}})") << "EveryWeek"
        << QStringLiteral("EveryWeek mode requires weeklyTime");
    QTest::newRow("week time bad before day names")
        << QByteArray(R"({"startRecordingOn":{"mode":"EveryWeek","weeklyDays":["xx"],"weeklyTime":"8:00"}})")
        << "EveryWeek" << QStringLiteral("weeklyTime must be in HH:MM:SS format");
    // The days are read in order and the first bad one is named: "Mon" passes, "mon" is reported.
    QTest::newRow("week day lower case second")
        << QByteArray(R"({"startRecordingOn":{"mode":"EveryWeek","weeklyDays":["Mon","mon","Tue"],"weeklyTime":"08:00:00"}})")
        << "EveryWeek" << badDay.arg(QStringLiteral("mon"));
    // The number 3 has no text form here, so the place for the name in the message stays empty.
    QTest::newRow("week day not a text")
        << QByteArray(R"({"startRecordingOn":{"mode":"EveryWeek","weeklyDays":["Sun",3],"weeklyTime":"08:00:00"}})")
        << "EveryWeek" << badDay.arg(QString());
    // Repeating a day is harmless to the rule; only the names are checked, not that they differ.
    QTest::newRow("week day repeated")
        << QByteArray(R"({"startRecordingOn":{"mode":"EveryWeek","weeklyDays":["Mon","Mon"],"weeklyTime":"08:00:00"}})")
        << "EveryWeek" << ok;
    QTest::newRow("week all days")
        << QByteArray(R"({"startRecordingOn":{"mode":"EveryWeek","weeklyDays":["Mon","Tue","Wed","Thu","Fri","Sat","Sun"],"weeklyTime":"23:59:59"}})")
        << "EveryWeek" << ok;

    // monitorApp.
    QTest::newRow("app missing") << QByteArray(R"({"startRecordingOn":{"mode":"monitorApp"}})") << "monitorApp"
                                 << QStringLiteral("monitorApp mode requires monitorProgram");
    // The program to watch for need not exist when the task is saved, unlike runProgram further
    // down.
    QTest::newRow("app not checked on disk")
        << QByteArray(R"({"startRecordingOn":{"mode":"monitorApp","monitorProgram":"$MISSING"}})") << "monitorApp"
        << ok;

    // monitorFolder.
    const QByteArray folder = R"("mode":"monitorFolder","monitorFolderPath":"$MISSING")";
    // The extensions are in order, so only the path can be at fault. In the rows built from
    // "folder" the path points to $MISSING and still passes: the watched folder is not looked up
    // on disk.
    QTest::newRow("folder path missing")
        << QByteArray(R"({"startRecordingOn":{"mode":"monitorFolder","monitorFileExtensions":["mp3"]}})")
        << "monitorFolder" << QStringLiteral("monitorFolder mode requires monitorFolderPath");
    const QString noExt = QStringLiteral("monitorFolder mode requires monitorFileExtensions array");
    QTest::newRow("extensions missing") << ("{\"startRecordingOn\":{" + folder + "}}") << "monitorFolder" << noExt;
    QTest::newRow("extensions as text")
        << ("{\"startRecordingOn\":{" + folder + R"(,"monitorFileExtensions":"mp3,wav"}})") << "monitorFolder"
        << noExt;
    QTest::newRow("extensions empty")
        << ("{\"startRecordingOn\":{" + folder + R"(,"monitorFileExtensions":[]}})") << "monitorFolder" << noExt;
    // The array must not be empty, but its elements are not examined, so a single empty text is
    // enough. There is no interval here either, which shows that it may be left out.
    QTest::newRow("extensions one empty text")
        << ("{\"startRecordingOn\":{" + folder + R"(,"monitorFileExtensions":[""]}})") << "monitorFolder" << ok;
    const QString badInterval = QStringLiteral("monitorIntervalSec must be >= 1");
    QTest::newRow("interval zero")
        << ("{\"startRecordingOn\":{" + folder + R"(,"monitorFileExtensions":["mp3"],"monitorIntervalSec":0}})")
        << "monitorFolder" << badInterval;
    // Fractions and texts get the same message as zero, so an interval that is present has to be a
    // whole number of at least 1.
    QTest::newRow("interval fraction")
        << ("{\"startRecordingOn\":{" + folder + R"(,"monitorFileExtensions":["mp3"],"monitorIntervalSec":2.5}})")
        << "monitorFolder" << badInterval;
    QTest::newRow("interval text")
        << ("{\"startRecordingOn\":{" + folder + R"(,"monitorFileExtensions":["mp3"],"monitorIntervalSec":"5"}})")
        << "monitorFolder" << badInterval;
    QTest::newRow("interval one")
        << ("{\"startRecordingOn\":{" + folder + R"(,"monitorFileExtensions":["mp3"],"monitorIntervalSec":1}})")
        << "monitorFolder" << ok;

    // Before the start.
    QTest::newRow("sleep negative") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":-1})")
                                    << "EveryDay" << QStringLiteral("sleepAfterSeconds must be >= 0");
    // Far outside the range of int, yet still reported as negative and not ignored as unreadable.
    QTest::newRow("sleep -1e300") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":-1e300})")
                                  << "EveryDay" << QStringLiteral("sleepAfterSeconds must be >= 0");
    // Rounded towards zero this would become 0 and pass, so the sign has to be judged on the
    // number as sent.
    QTest::newRow("sleep -0.5") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":-0.5})")
                                << "EveryDay" << QStringLiteral("sleepAfterSeconds must be >= 0");
    // A positive fraction is accepted, in contrast to monitorIntervalSec, which refuses 2.5.
    QTest::newRow("sleep fraction reads 0") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":1.5})")
                                            << "EveryDay" << ok;
    // A wait longer than the manager offers would hold its type's queue
    // (and beyond about 24.8 days no timer can keep it at all).
    const QString tooLong = QStringLiteral("sleepAfterSeconds must be <= 3600");
    QTest::newRow("sleep at the bound") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":3600})")
                                        << "EveryDay" << ok;
    // The bound itself is allowed, so 3601 is the first value refused.
    QTest::newRow("sleep past the bound") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":3601})")
                                          << "EveryDay" << tooLong;
    // In milliseconds this is 2147484000, just above the int maximum of 2147483647.
    QTest::newRow("sleep past a timer") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":2147484})")
                                        << "EveryDay" << tooLong;
    // 1e12 does not fit an int, so the upper bound must be compared before any conversion.
    QTest::newRow("sleep past int") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":1e12})")
                                    << "EveryDay" << tooLong;
    // A text is not treated as a number here, so neither bound applies to it, although the digits
    // are above 3600.
    QTest::newRow("sleep as text") << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":"99999"})")
                                   << "EveryDay" << ok;
    // The expected text keeps the marker; paramRules expands it to the same path as the
    // parameters.
    QTest::newRow("run program missing") << withDay(R"("actionBeforeAutoStart":{"runProgram":"$MISSING"})")
                                         << "EveryDay"
                                         << QStringLiteral("runProgram file does not exist: %1")
                                                .arg(QStringLiteral("$MISSING"));
    // Only existence is required: a folder passes here, whereas a task's targetProgram must be an
    // executable file.
    QTest::newRow("run program folder") << withDay(R"("actionBeforeAutoStart":{"runProgram":"$DIR"})")
                                        << "EveryDay" << ok;
    QTest::newRow("run program empty") << withDay(R"("actionBeforeAutoStart":{"runProgram":""})") << "EveryDay"
                                       << ok;
    // A section of the wrong type is taken as having no members, and since none of this section's
    // members is required, nothing is reported.
    QTest::newRow("before section not object") << withDay(R"("actionBeforeAutoStart":"sleep")") << "EveryDay"
                                               << ok;

    // Automatic stop.
    QTest::newRow("stop mode empty") << withDay(R"("autoStopCondition":{"mode":""})") << "EveryDay" << ok;
    // An absent mode, an empty one and "None" all mean no automatic stop and need no further
    // members.
    QTest::newRow("stop mode absent") << withDay(R"("autoStopCondition":{})") << "EveryDay" << ok;
    QTest::newRow("stop None") << withDay(R"("autoStopCondition":{"mode":"None"})") << "EveryDay" << ok;
    QTest::newRow("stop none lower") << withDay(R"("autoStopCondition":{"mode":"none"})") << "EveryDay"
                                     << QStringLiteral("Invalid autoStopCondition.mode: none");
    QTest::newRow("duration missing") << withDay(R"("autoStopCondition":{"mode":"ByDuration"})") << "EveryDay"
                                      << QStringLiteral("ByDuration mode requires durationSeconds");
    // The member is there, so it is not "missing", but a text does not count as a positive number
    // of seconds.
    QTest::newRow("duration as text") << withDay(R"("autoStopCondition":{"mode":"ByDuration","durationSeconds":"60"})")
                                      << "EveryDay" << QStringLiteral("durationSeconds must be > 0");
    QTest::newRow("duration zero") << withDay(R"("autoStopCondition":{"mode":"ByDuration","durationSeconds":0})")
                                   << "EveryDay" << QStringLiteral("durationSeconds must be > 0");
    QTest::newRow("duration valid") << withDay(R"("autoStopCondition":{"mode":"ByDuration","durationSeconds":3600})")
                                    << "EveryDay" << ok;
    QTest::newRow("size missing") << withDay(R"("autoStopCondition":{"mode":"ByFileSize"})") << "EveryDay"
                                  << QStringLiteral("ByFileSize mode requires fileSizeBytes");
    QTest::newRow("size zero") << withDay(R"("autoStopCondition":{"mode":"ByFileSize","fileSizeBytes":0})")
                               << "EveryDay" << QStringLiteral("fileSizeBytes must be > 0");
    QTest::newRow("size bool") << withDay(R"("autoStopCondition":{"mode":"ByFileSize","fileSizeBytes":true})")
                               << "EveryDay" << QStringLiteral("fileSizeBytes must be > 0");
    // Unlike durationSeconds, the file size may also arrive as a text of digits.
    QTest::newRow("size digits text")
        << withDay(R"("autoStopCondition":{"mode":"ByFileSize","fileSizeBytes":"1048576"})") << "EveryDay" << ok;
    // 5368709120 is above 2^32, so the size has to be handled in 64 bits; sizes past 4 GiB are
    // valid.
    QTest::newRow("size 5 GiB") << withDay(R"("autoStopCondition":{"mode":"ByFileSize","fileSizeBytes":5368709120})")
                                << "EveryDay" << ok;
    QTest::newRow("stop time missing") << withDay(R"("autoStopCondition":{"mode":"AtTime"})") << "EveryDay"
                                       << QStringLiteral("AtTime mode requires stopAtTime");
    QTest::newRow("stop time past") << withDay(R"("autoStopCondition":{"mode":"AtTime","stopAtTime":"$PAST"})")
                                    << "EveryDay" << QStringLiteral("stopAtTime must be a valid future time");
    // Here a number is reported as an invalid time and not as missing, which differs from
    // dailyTime, where a number counts as missing.
    QTest::newRow("stop time number") << withDay(R"("autoStopCondition":{"mode":"AtTime","stopAtTime":5})")
                                      << "EveryDay" << QStringLiteral("stopAtTime must be a valid future time");
    QTest::newRow("stop time future") << withDay(R"("autoStopCondition":{"mode":"AtTime","stopAtTime":"$FUTURE"})")
                                      << "EveryDay" << ok;

    // After the stop.
    QTest::newRow("after empty") << withDay(R"("actionAfterAutoStop":{})") << "EveryDay" << ok;
    QTest::newRow("after close") << withDay(R"("actionAfterAutoStop":{"action":"CloseProgram"})") << "EveryDay"
                                 << ok;
    QTest::newRow("after shutdown") << withDay(R"("actionAfterAutoStop":{"action":"ShutdownComputer"})")
                                    << "EveryDay" << ok;
    // Action names must match in full; "Shutdown" is not taken as short for "ShutdownComputer".
    QTest::newRow("after unknown") << withDay(R"("actionAfterAutoStop":{"action":"Shutdown"})") << "EveryDay"
                                   << QStringLiteral("Invalid actionAfterAutoStop.action: Shutdown");

    // Output.
    QTest::newRow("output default") << withDay(R"("outputSettings":{"mode":"UseDefault"})") << "EveryDay" << ok;
    // Mode names are compared with case here too, so "custom" is unknown while "Custom" is valid.
    QTest::newRow("output unknown") << withDay(R"("outputSettings":{"mode":"custom"})") << "EveryDay"
                                    << QStringLiteral("Invalid outputSettings.mode: custom");
    QTest::newRow("custom no folder")
        << withDay(R"("outputSettings":{"mode":"Custom","customFileNamePattern":"rec"})") << "EveryDay"
        << QStringLiteral("Custom output mode requires customFolder");
    // The folder does not exist either, but the missing pattern is reported first: both members
    // must be present before the folder is looked up.
    QTest::newRow("custom no pattern")
        << withDay(R"("outputSettings":{"mode":"Custom","customFolder":"$MISSING"})") << "EveryDay"
        << QStringLiteral("Custom output mode requires customFileNamePattern");
    // The path exists but is a file, so existence alone does not satisfy the rule for the output
    // folder.
    QTest::newRow("custom folder is a file")
        << withDay(R"("outputSettings":{"mode":"Custom","customFolder":"$FILE","customFileNamePattern":"rec"})")
        << "EveryDay" << QStringLiteral("customFolder must be a valid directory: $FILE");
    QTest::newRow("custom valid")
        << withDay(R"("outputSettings":{"mode":"Custom","customFolder":"$DIR","customFileNamePattern":"rec"})")
        << "EveryDay" << ok;

    // Window and the rest.
    QTest::newRow("display empty") << withDay(R"("displayMode":"")") << "EveryDay" << ok;
    QTest::newRow("display Hide") << withDay(R"("displayMode":"Hide")") << "EveryDay" << ok;
    QTest::newRow("display lower") << withDay(R"("displayMode":"hide")") << "EveryDay"
                                   << QStringLiteral("Invalid displayMode: hide (must be Show, Minimize, or Hide)");
    // The nested object reuses names that mean something at the top level. None of them may take
    // effect there: "enabled" must not switch the checks off, and the other two must not be
    // reported.
    QTest::newRow("dynamic params not examined")
        << withDay(R"("dynamicParams":{"enabled":false,"displayMode":"x","startRecordingOn":5})") << "EveryDay"
        << ok;

    // Sections are checked in order: the first failure wins.
    QTest::newRow("before wins over stop")
        << withDay(R"("actionBeforeAutoStart":{"sleepAfterSeconds":-1},"autoStopCondition":{"mode":"x"},"displayMode":"x")")
        << "EveryDay" << QStringLiteral("sleepAfterSeconds must be >= 0");
    // Display mode comes after the output settings, so of two bad values the output one is
    // reported.
    QTest::newRow("output wins over display")
        << withDay(R"("outputSettings":{"mode":"x"},"displayMode":"x")") << "EveryDay"
        << QStringLiteral("Invalid outputSettings.mode: x");
}

// Runs one row through validateTaskParams and compares the complete text.
void TestValidation::paramRules()
{
    QFETCH(QByteArray, params);
    QFETCH(QString, mode);
    QFETCH(QString, expected);
    // Parameters and expected text are expanded in separate calls. Paths come out the same both
    // times; the times might not, so $NOW, $PAST and $FUTURE belong in the parameters only.
    QCOMPARE(validateTaskParams(object(params), mode), QString::fromUtf8(expand(expected.toUtf8())));
}

// The parameters travel as one command-line argument; the kernel refuses
// one of 128 KiB or more, so the limit must hold well below that.
void TestValidation::encodedParamsLimit_data()
{
    // Sizes count the Base64 text, not the JSON. Each must be a multiple of 4, as
    // paramsOfEncodedSize requires.
    QTest::addColumn<int>("encodedSize");
    QTest::addColumn<bool>("accepted");
    QTest::newRow("small") << 4096 << true;
    // The limit is inclusive. At 98304 encoded bytes the JSON has 98304 / 4 * 3 = 73728 bytes.
    QTest::newRow("at the limit") << kMaxEncodedParamsBytes << true;
    // Encoded lengths grow in steps of 4, so this is the smallest size that can be too large.
    QTest::newRow("one Base64 block over") << kMaxEncodedParamsBytes + 4 << false;
    // Integer division comes first: 102400 / 3 = 34133, times 4 = 136532, which is a multiple of 4
    // and corresponds to 102399 bytes of JSON.
    QTest::newRow("100 KB of JSON") << 100 * 1024 / 3 * 4 << false;
    QTest::newRow("kernel's single-argument limit") << 128 * 1024 << false;
}

// Builds parameters of the wanted size, checks that they really encode to it, and then asks for
// the verdict on the size.
void TestValidation::encodedParamsLimit()
{
    QFETCH(int, encodedSize);
    QFETCH(bool, accepted);
    // Ties the constant to the reason for it: the limit must stay at least 16 KiB below 128 KiB,
    // that is at most 114688. Raising it beyond that fails in every row.
    QVERIFY(kMaxEncodedParamsBytes <= 128 * 1024 - 16 * 1024);
    const QJsonObject params = paramsOfEncodedSize(encodedSize);
    const QByteArray encoded = encodeLaunchParams(params);
    // Confirms that the padding computed by the helper matches what encodeLaunchParams produces.
    // Without this the rows at the limit would prove nothing about the exact boundary.
    QCOMPARE(encoded.size(), encodedSize);
    // Decoding must give back the same object, so the encoding loses nothing at any of these
    // sizes.
    QCOMPARE(QJsonDocument::fromJson(QByteArray::fromBase64(encoded)).object(), params);
    const QString refusal = checkEncodedParamsSize(params);
    QCOMPARE(refusal.isEmpty(), accepted);
    if (!accepted) {
        // The limit is spelled out as 98304 in the expected text, so changing
        // kMaxEncodedParamsBytes means changing this message as well.
        QCOMPARE(refusal, QStringLiteral("paramsJson is too large: %1 bytes as passed to the program (Base64 of its "
                                         "compact JSON); the limit is 98304 bytes (96 KiB)")
                              .arg(encodedSize));
    }
    // The size rule is not a schedule rule: validateTaskParams stays silent.
    QCOMPARE(validateTaskParams(params, "EveryDay"), QString());
}

// No test here needs a window, so a QCoreApplication is enough and the tests run without a
// display.
QTEST_GUILESS_MAIN(TestValidation)
#include "tst_validation.moc"
