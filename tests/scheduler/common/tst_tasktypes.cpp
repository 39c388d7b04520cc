// The task-type loader on the built-in resource and on broken documents, and
// the fixed list of built-in type ids.
#include "scheduler/common/BuiltinTaskTypes.h"
#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsTaskTypeLoader.h"

#include <QFile>
#include <QTemporaryDir>
#include <QTest>

using namespace Scheduler;

// Each test builds its own MCsTaskTypeLoader, feeds it the built-in resource or a small JSON
// document, and compares the result, the last error and the stored types with fixed expectations.
// What the tests share is one temporary folder, a counter that gives each written document its own
// name, and one log file that the Logger singleton writes to. initTestCase has to run before the
// others, because it puts that log file inside the folder. documentChecks runs once per row of its
// data function; the other tests run once.
class TestTaskTypes : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();

    void builtinDocumentLoadsInIdOrder();
    void builtinFieldsAsPublished();
    void builtinIds();

    void documentChecks_data();
    void documentChecks();
    void missingFile();
    void failedLoadKeepsEarlierTypes();
    void reloadStartsEmpty();

private:
    QString writeDocument(const QByteArray &content);
    QString logText() const;

    // Holds the log and every written document, and removes them with the test object.
    QTemporaryDir m_dir;
    QString m_logPath;
    // Counts the documents written so far and so supplies the number in the next file name. It is
    // raised before use, so the first file is types-1.json.
    int m_documents = 0;
};

void TestTaskTypes::initTestCase()
{
    // Everything below writes into this folder, so a run without it stops here rather than in a
    // later, unrelated comparison.
    QVERIFY(m_dir.isValid());
    m_logPath = m_dir.filePath(QStringLiteral("loader.log"));
    Logger::instance().setLogFilePath(m_logPath);
    // The tests search the log for the message of a successful load as well as for errors, so the
    // threshold must not be raised above the level of that message.
    Logger::instance().setMinLevel(LogLevel::INFO);
}

// Stores the content under a new name and returns the path. A new file per call means that a
// second load within one test cannot meet the text of the first.
QString TestTaskTypes::writeDocument(const QByteArray &content)
{
    const QString path = m_dir.filePath(QStringLiteral("types-%1.json").arg(++m_documents));
    QFile file(path);
    // Comparing the written length also catches a short write. qFatal is used because QVERIFY
    // leaves with a plain return, which a function that returns a QString cannot do.
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        qFatal("cannot write %s", qPrintable(path));
    // The file is closed, and its buffer flushed, as the QFile goes out of scope, so the caller's
    // loader finds the whole document.
    return path;
}

// Reads the whole log as it stands now. It grows over the run, so it also holds the lines of
// earlier tests. A log that cannot be opened gives an empty text, which makes the contains()
// checks fail instead of pass. The checks read right after a load, so they need the logger to have
// written its line by then.
QString TestTaskTypes::logText() const
{
    QFile file(m_logPath);
    if (!file.open(QIODevice::ReadOnly))
        return QString();
    return QString::fromUtf8(file.readAll());
}

// Loads the real resource and checks the path, the set of ids, their order and the log line.
void TestTaskTypes::builtinDocumentLoadsInIdOrder()
{
    QCOMPARE(taskTypesResourcePath(), QStringLiteral(":/scheduler/task_types.json"));
    QFile resource(taskTypesResourcePath());
    QVERIFY(resource.open(QIODevice::ReadOnly));
    // Pins down that the real document carries the mark, so the load below also proves that the
    // loader copes with one.
    QVERIFY2(resource.read(3) == QByteArray("\xEF\xBB\xBF"), "the resource starts with a UTF-8 byte-order mark");

    MCsTaskTypeLoader loader;
    QVERIFY2(loader.loadFromFile(taskTypesResourcePath()), qPrintable(loader.lastError()));
    // A successful load must leave no error text behind, not merely return true.
    QCOMPARE(loader.lastError(), QString());

    QStringList ids;
    for (const TaskTypeSchema &schema : loader.allSchemas())
        ids << schema.type;
    // The document lists the test type first; the loader orders by id.
    QCOMPARE(ids, (QStringList{"task_type.audio_record", "task_type.screen_record", "task_type.test"}));
    // Lookup distinguishes case, so "task_type.Test" is unknown. "task_type.all" is in the fixed
    // id list that builtinIds checks, but it has no description in the document.
    QVERIFY(loader.hasTaskType(QStringLiteral("task_type.test")));
    QVERIFY(!loader.hasTaskType(QStringLiteral("task_type.Test")));
    QVERIFY(!loader.hasTaskType(QStringLiteral("task_type.all")));
    QVERIFY(logText().contains(QStringLiteral("Loaded 3 task type schemas")));
}

// Compares the built-in descriptions value by value. Schemas and fields are addressed by position:
// schemas in id order, fields in the order their keys are listed below. Adding a type or a field
// in the middle therefore shifts the indexes used here.
void TestTaskTypes::builtinFieldsAsPublished()
{
    MCsTaskTypeLoader loader;
    QVERIFY(loader.loadFromFile(taskTypesResourcePath()));
    // The list is kept in a local variable because audio, screen and test below are references
    // into it.
    const QList<TaskTypeSchema> schemas = loader.allSchemas();
    // Checked before the at() calls: a failed comparison leaves the test, so at(2) is never asked
    // of a shorter list.
    QCOMPARE(schemas.size(), 3);

    const TaskTypeSchema &audio = schemas.at(0);
    QCOMPARE(audio.name, QStringLiteral("Audio Recording"));
    QCOMPARE(audio.description, QStringLiteral("Record audio from input device"));
    QCOMPARE(audio.category, QStringLiteral("media"));
    QCOMPARE(audio.requiresGui, false);
    QStringList keys;
    for (const FieldSchema &field : audio.fields)
        keys << field.key;
    // Keys keep their exact spelling, with "Bitrate" alone in starting with a capital. This
    // comparison also guards the numbered accesses to audio.fields that follow.
    QCOMPARE(keys, (QStringList{"audioSourceMode", "Bitrate", "audioSample", "channels", "enableVBR",
                                "outputFormat"}));
    const FieldSchema &bitrate = audio.fields.at(1);
    QCOMPARE(bitrate.type, QStringLiteral("select"));
    QCOMPARE(bitrate.label, QStringLiteral("Audio Bitrate"));
    QCOMPARE(bitrate.defaultValue, QStringLiteral("192 Kbps"));
    QCOMPARE(bitrate.options, (QStringList{"32 Kbps", "64 Kbps", "96 Kbps", "128 Kbps", "192 Kbps", "256 Kbps",
                                           "320 Kbps", "384 Kbps", "448 Kbps"}));
    QCOMPARE(audio.fields.at(0).options, (QStringList{"PC & Mic", "Mic", "PC"}));
    QCOMPARE(audio.fields.at(2).options, QStringList{"48000 Hz"});
    QCOMPARE(audio.fields.at(3).defaultValue, QStringLiteral("stereo"));
    QCOMPARE(audio.fields.at(4).type, QStringLiteral("bool"));
    QCOMPARE(audio.fields.at(4).label, QStringLiteral("Enable VBR if supported"));
    QCOMPARE(audio.fields.at(5).options, (QStringList{"MP3", "WAV", "MP4", "M4A"}));

    const TaskTypeSchema &screen = schemas.at(1);
    QCOMPARE(screen.name, QStringLiteral("Screen Recording"));
    QCOMPARE(screen.description, QStringLiteral("Record screen activity to video file"));
    QCOMPARE(screen.requiresGui, true);
    QCOMPARE(screen.fields.size(), 4);
    QCOMPARE(screen.fields.at(0).placeholder, QStringLiteral("0 for primary screen"));
    QCOMPARE(screen.fields.at(0).max, 10);
    // Default values are texts in the schema whatever they stand for, hence "true" here and "30"
    // for the frame rate, while min and max are numbers.
    QCOMPARE(screen.fields.at(1).defaultValue, QStringLiteral("true"));
    QCOMPARE(screen.fields.at(2).options, (QStringList{"low", "medium", "high", "ultra"}));
    QCOMPARE(screen.fields.at(3).label, QStringLiteral("Frame Rate (FPS)"));
    QCOMPARE(screen.fields.at(3).min, 15);
    QCOMPARE(screen.fields.at(3).max, 60);
    QCOMPARE(screen.fields.at(3).defaultValue, QStringLiteral("30"));

    const TaskTypeSchema &test = schemas.at(2);
    QCOMPARE(test.name, QStringLiteral("Test Any"));
    QCOMPARE(test.description, QStringLiteral("Test Any Program"));
    QCOMPARE(test.requiresGui, true);
    QCOMPARE(test.fields.size(), 1);
    QCOMPARE(test.fields.at(0).placeholder, QStringLiteral("test input"));

    // Rules that hold for all three descriptions: no field is required or shown conditionally, and
    // each has a label and a default. A new built-in field has to meet them too or this loop
    // fails.
    for (const TaskTypeSchema &schema : schemas) {
        QCOMPARE(schema.category, QStringLiteral("media"));
        for (const FieldSchema &field : schema.fields) {
            QVERIFY(!field.required);
            QVERIFY(field.visibleIf.isEmpty());
            QVERIFY(!field.label.isEmpty());
            QVERIFY(!field.defaultValue.isEmpty());
        }
    }
}

// Checks the fixed id list and its relation to the document. The list is wider, with six ids
// against three described types, so only one direction is tested: what is described must be
// listed.
void TestTaskTypes::builtinIds()
{
    const QStringList ids = builtinTaskTypeIds();
    QCOMPARE(ids.size(), 6);
    QCOMPARE(ids.at(0), QStringLiteral("task_type.audio_record"));
    QCOMPARE(ids.at(1), QStringLiteral("task_type.screen_record"));
    QCOMPARE(ids.at(4), QStringLiteral("task_type.test"));
    QCOMPARE(ids.at(5), QStringLiteral("task_type.all"));
    // removeDuplicates changes the list in place and returns how many entries it dropped, so it
    // works on a copy, and 0 means that all ids differ.
    QCOMPARE(QStringList(ids).removeDuplicates(), 0);
    QVERIFY(!ids.contains(QStringLiteral("task_type.Test")));

    // Every built-in description is a type a client may register under.
    MCsTaskTypeLoader loader;
    QVERIFY(loader.loadFromFile(taskTypesResourcePath()));
    for (const TaskTypeSchema &schema : loader.allSchemas())
        QVERIFY2(ids.contains(schema.type), qPrintable(schema.type));
}

// One row per rule of the loader. Each broken document breaks a single rule, so the expected text
// can only come from that rule. "loaded" lists the ids that remain after the load, including after
// a failed one.
void TestTaskTypes::documentChecks_data()
{
    QTest::addColumn<QByteArray>("document");
    QTest::addColumn<QString>("error"); // empty: the load succeeds
    QTest::addColumn<QStringList>("loaded");

    // The smallest valid element: a type and a name, with no "fields" member. Rows reuse it both
    // as good input and as the part that comes before a bad element.
    const QByteArray a = R"({"type":"t.a","name":"A"})";
    QTest::newRow("empty list") << QByteArray(R"({"taskTypes":[]})") << QString() << QStringList();
    QTest::newRow("no fields") << ("{\"taskTypes\":[" + a + "]}") << QString() << QStringList{"t.a"};
    // An error ending in ": " is treated by documentChecks as a prefix, since the parser adds its
    // own reason after it.
    QTest::newRow("not json") << QByteArray("{\"taskTypes\":[") << QStringLiteral("Failed to parse task types JSON: ")
                              << QStringList();
    QTest::newRow("root array") << QByteArray(R"([{"taskTypes":[]}])")
                                << QStringLiteral("Task types JSON root must be an object") << QStringList();
    QTest::newRow("taskTypes object") << QByteArray(R"({"taskTypes":{}})")
                                      << QStringLiteral("Task types JSON must contain 'taskTypes' array")
                                      << QStringList();
    QTest::newRow("taskTypes missing") << QByteArray(R"({"types":[]})")
                                       << QStringLiteral("Task types JSON must contain 'taskTypes' array")
                                       << QStringList();
    // Elements are taken one by one, so "t.a" is already stored when the text "t.b" is refused,
    // and it stays stored.
    QTest::newRow("element not object") << ("{\"taskTypes\":[" + a + ",\"t.b\"]}")
                                        << QStringLiteral("Each task type must be an object") << QStringList{"t.a"};
    // A missing "type" gives the same error as an empty one.
    QTest::newRow("type empty") << QByteArray(R"({"taskTypes":[{"name":"A"}]})")
                                << QStringLiteral("Task type 'type' field cannot be empty") << QStringList();
    QTest::newRow("name missing with fields")
        << QByteArray(R"({"taskTypes":[{"type":"t.a","fields":[{"key":"k","type":"int"}]}]})")
        << QStringLiteral("Task type 't.a' must have a 'name' field") << QStringList();
    QTest::newRow("duplicate") << ("{\"taskTypes\":[" + a + "," + a + "]}")
                               << QStringLiteral("Duplicate task type: t.a") << QStringList{"t.a"};
    // A bad field rejects the whole type: type and name are fine here, yet nothing is loaded.
    QTest::newRow("field key empty") << QByteArray(R"({"taskTypes":[{"type":"t.a","name":"A","fields":[{"type":"int"}]}]})")
                                     << QStringLiteral("Task type 't.a' has a field with empty key") << QStringList();
    QTest::newRow("field type empty") << QByteArray(R"({"taskTypes":[{"type":"t.a","name":"A","fields":[{"key":"k"}]}]})")
                                      << QStringLiteral("Task type 't.a' field 'k' has empty type") << QStringList();
    // Options are supplied so that the capital letter is the only thing wrong; field types are
    // compared with case.
    QTest::newRow("field type capital")
        << QByteArray(R"({"taskTypes":[{"type":"t.a","name":"A","fields":[{"key":"k","type":"Select","options":["x"]}]}]})")
        << QStringLiteral("Task type 't.a' field 'k' has invalid type 'Select'") << QStringList();
    QTest::newRow("select without options")
        << QByteArray(R"({"taskTypes":[{"type":"t.a","name":"A","fields":[{"key":"k","type":"select","options":[]}]}]})")
        << QStringLiteral("Task type 't.a' field 'k' is select type but has no options") << QStringList();
    // A text is not taken as a list of one option; it counts as having none.
    QTest::newRow("select options as text")
        << QByteArray(R"({"taskTypes":[{"type":"t.a","name":"A","fields":[{"key":"k","type":"select","options":"x"}]}]})")
        << QStringLiteral("Task type 't.a' field 'k' is select type but has no options") << QStringList();
    // Key "f" appears twice on purpose: a repeated field key is accepted, unlike a repeated type
    // id. The line breaks inside the raw string are ordinary JSON white space.
    QTest::newRow("every accepted field type")
        << QByteArray(R"({"taskTypes":[{"type":"t.a","name":"A","fields":[{"key":"a","type":"text"},
            {"key":"b","type":"int"},{"key":"c","type":"bool"},{"key":"d","type":"select","options":["x"]},
            {"key":"e","type":"dir"},{"key":"f","type":"device.audio"},{"key":"f","type":"text"}]}]})")
        << QString() << QStringList{"t.a"};
    // Written as c, a, b and expected as a, b, c, so keeping the document's order would fail.
    QTest::newRow("order by id")
        << QByteArray(R"({"taskTypes":[{"type":"t.c","name":"C"},{"type":"t.a","name":"A"},{"type":"t.b","name":"B"}]})")
        << QString() << QStringList{"t.a", "t.b", "t.c"};
    QTest::newRow("byte-order mark") << ("\xEF\xBB\xBF{\"taskTypes\":[" + a + "]}") << QString()
                                     << QStringList{"t.a"};
}

// Loads the row's document and checks four things together: the return value, the error text, the
// types left in the loader and, after a failure, the log.
void TestTaskTypes::documentChecks()
{
    QFETCH(QByteArray, document);
    QFETCH(QString, error);
    QFETCH(QStringList, loaded);

    MCsTaskTypeLoader loader;
    const bool ok = loader.loadFromFile(writeDocument(document));
    // The return value and the error text must agree: true exactly when no error is expected.
    QCOMPARE(ok, error.isEmpty());
    if (error.endsWith(QLatin1String(": "))) {
        // The rest of the text is the parser's own.
        QVERIFY2(loader.lastError().startsWith(error), qPrintable(loader.lastError()));
        // The text must go on after the prefix, so a message without the parser's reason fails.
        QVERIFY(loader.lastError().size() > error.size());
    } else {
        QCOMPARE(loader.lastError(), error);
    }
    QStringList ids;
    for (const TaskTypeSchema &schema : loader.allSchemas())
        ids << schema.type;
    QCOMPARE(ids, loaded);
    if (!ok)
        QVERIFY2(logText().contains(loader.lastError()), "a failed load is logged");
}

void TestTaskTypes::missingFile()
{
    MCsTaskTypeLoader loader;
    // No test writes absent.json, so the path is certain not to exist in the private folder.
    QVERIFY(!loader.loadFromFile(m_dir.filePath(QStringLiteral("absent.json"))));
    QVERIFY2(loader.lastError().startsWith(QLatin1String("Failed to open task types file: ")),
             qPrintable(loader.lastError()));
    // Something has to follow the prefix; only its presence is checked, because the wording of the
    // reason is not fixed here.
    QVERIFY(loader.lastError().size() > int(strlen("Failed to open task types file: ")));
    QVERIFY(loader.allSchemas().isEmpty());
}

void TestTaskTypes::failedLoadKeepsEarlierTypes()
{
    MCsTaskTypeLoader loader;
    // The first t.b and t.a are stored, the second t.b stops the load, and t.c is never reached.
    // The duplicate sits in the middle so that both sides of the stopping point can be checked.
    QVERIFY(!loader.loadFromFile(writeDocument(
        R"({"taskTypes":[{"type":"t.b","name":"B"},{"type":"t.a","name":"A"},{"type":"t.b","name":"B2"},
                         {"type":"t.c","name":"C"}]})")));
    QCOMPARE(loader.lastError(), QStringLiteral("Duplicate task type: t.b"));
    QVERIFY(loader.hasTaskType(QStringLiteral("t.a")));
    QVERIFY(loader.hasTaskType(QStringLiteral("t.b")));
    QVERIFY(!loader.hasTaskType(QStringLiteral("t.c")));
    // In id order t.a is at 0 and t.b at 1. Name "B" rather than "B2" shows that the duplicate did
    // not overwrite the stored entry.
    QCOMPARE(loader.allSchemas().at(1).name, QStringLiteral("B")); // the first occurrence stays
}

// Uses one loader for three loads in a row, to show that neither types nor error text carry over
// from one load to the next.
void TestTaskTypes::reloadStartsEmpty()
{
    MCsTaskTypeLoader loader;
    QVERIFY(loader.loadFromFile(taskTypesResourcePath()));
    // "[]" is valid JSON with the wrong root, so the load fails after the file was read. The
    // built-in types must be gone all the same: a failed reload does not fall back to the earlier
    // contents.
    QVERIFY(!loader.loadFromFile(writeDocument("[]")));
    QVERIFY(loader.allSchemas().isEmpty());
    QVERIFY(!loader.hasTaskType(QStringLiteral("task_type.test")));

    // A good load clears the previous failure.
    QVERIFY(loader.loadFromFile(writeDocument(R"({"taskTypes":[]})")));
    QCOMPARE(loader.lastError(), QString());
}

// Runs on a QCoreApplication, so no display is needed. The moc file is included because the
// Q_OBJECT class is defined in this source file and not in a header.
QTEST_GUILESS_MAIN(TestTaskTypes)
#include "tst_tasktypes.moc"
