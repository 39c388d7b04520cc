// The task dialog's own inputs: the size box that switches units as the value
// crosses 2 MB / 2 GB, and the parameter form built from a task-type schema,
// with the trace its select fields leave in the log.

#include "scheduler/common/Logger.h"
#include "scheduler/manager/MCsDynamicFormWidget.h"
#include "scheduler/manager/MCsFileSizeSpinBox.h"

#include <QCheckBox>
#include <QComboBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

using namespace Scheduler;

namespace {
// One field per input kind the form can build here: int, bool, select, double and text. Defaults
// are strings whatever the type, so the form has to convert them. The gain field has a default
// that is no number and min equal to max, which sends it down both fallback paths at once.
TaskTypeSchema screenRecord()
{
    // The json delimiter is needed because the label "Frame Rate (FPS)" contains a bracket
    // followed by a quote, which would end a plain R"( ) literal early.
    return TaskTypeSchema::fromJson(QJsonDocument::fromJson(R"json({
        "type": "task_type.screen_record", "name": "Screen",
        "fields": [
          {"key": "screenIndex", "type": "int", "label": "Screen", "defaultValue": "0", "min": 0, "max": 10,
           "placeholder": "0 for primary screen"},
          {"key": "captureAudio", "type": "bool", "label": "Capture Audio", "defaultValue": "true"},
          {"key": "videoQuality", "type": "select", "label": "Quality", "defaultValue": "high",
           "options": ["low", "medium", "high", "ultra"]},
          {"key": "frameRate", "type": "int", "label": "Frame Rate (FPS)", "defaultValue": "30", "min": 15, "max": 60,
           "required": true},
          {"key": "Bitrate", "type": "select", "label": "Audio Bitrate", "defaultValue": "192 Kbps",
           "options": ["128 Kbps", "192 Kbps", "256 Kbps"]},
          {"key": "gain", "type": "double", "label": "Gain", "defaultValue": "x", "min": 5, "max": 5},
          {"key": "note", "type": "text", "label": "Note", "defaultValue": "hi", "placeholder": "free text"}
        ]})json").object());
}

// A single select field, so that the trace of one form holds the lines of one combo box. The
// expected indexes follow the option order: MP3 is 0, OGG 1 and WAV 2.
TaskTypeSchema audioFormat()
{
    return TaskTypeSchema::fromJson(QJsonDocument::fromJson(R"json({
        "type": "task_type.audio_record", "name": "Audio",
        "fields": [{"key": "outputFormat", "type": "select", "label": "Output format", "defaultValue": "MP3",
                    "options": ["MP3", "OGG", "WAV"]}]})json").object());
}

// The message part of each line of a log file ("[time] : message").
QStringList logMessages(const QString &path)
{
    QFile file(path);
    QStringList messages;
    // An unreadable or missing file gives an empty list, just like a log without messages.
    if (!file.open(QIODevice::ReadOnly))
        return messages;
    for (const QByteArray &line : file.readAll().split('\n')) {
        // The first match ends the time stamp, so brackets inside the message do no harm. In
        // "[12:00] : [SELECT] x" the match is at 6, and skipping its four characters leaves
        // "[SELECT] x". Pieces without the separator, such as the empty one after the last
        // newline, are dropped.
        const int at = line.indexOf("] : ");
        if (at >= 0)
            messages << QString::fromUtf8(line.mid(at + 4));
    }
    return messages;
}
} // namespace

// Qt Test runs each slot once per row of the slot with the same name plus _data. Every test builds
// its own widget, so they share nothing but the process-wide Logger, which the trace test has to
// put back.
class TestDialogWidgets : public QObject
{
    Q_OBJECT

private slots:
    void sizeBoxPicksUnitAndKeepsBytes_data()
    {
        QTest::addColumn<qint64>("set");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("bytes");
        QTest::newRow("zero is raised to 200 KB") << qint64(0) << "200 KB" << qint64(204800);
        // The limit itself still belongs to the smaller unit: 2097152 / 1024 = 2048 KB.
        QTest::newRow("exactly 2 MB stays in KB") << qint64(2097152) << "2048 KB" << qint64(2097152);
        // One byte more changes the unit. With one decimal the box shows 2.0 MB, and bytes() gives
        // 2 * 1048576 = 2097152, so the odd byte is lost: the shown value counts, not the one set.
        QTest::newRow("above 2 MB in MB") << qint64(2097153) << "2.0 MB" << qint64(2097152);
        QTest::newRow("exactly 2 GB stays in MB") << qint64(2147483648LL) << "2048.0 MB" << qint64(2147483648LL);
        QTest::newRow("above 2 GB in GB") << qint64(2147483649LL) << "2.0 GB" << qint64(2147483648LL);
        QTest::newRow("1 GiB default") << qint64(1073741824LL) << "1024.0 MB" << qint64(1073741824LL);
        // The cap is 10240 GB, and 10240 * 1073741824 = 10995116277760 bytes.
        QTest::newRow("above 10 TB is capped") << qint64(20995116277760LL) << "10240.0 GB" << qint64(10995116277760LL);
    }

    void sizeBoxPicksUnitAndKeepsBytes()
    {
        QFETCH(qint64, set);
        QFETCH(QString, shown);
        QFETCH(qint64, bytes);
        MCsFileSizeSpinBox box;
        box.setBytes(set);
        QCOMPARE(box.text(), shown);
        QCOMPARE(box.bytes(), bytes);
    }

    void sizeBoxSwitchesUnitWhileTyping_data()
    {
        // The start value decides which unit the box is in, and the typed number is read in that
        // unit.
        QTest::addColumn<qint64>("start");
        QTest::addColumn<double>("typed");
        QTest::addColumn<QString>("shown");
        QTest::addColumn<qint64>("bytes");
        // 3000 KB is 3072000 bytes, above the 2 MB limit. In MB that is 2.93, rounded to 2.9, and
        // 2.9 * 1048576 gives 3040870 bytes, so the switch itself costs some precision.
        QTest::newRow("3000 KB goes to MB") << qint64(204800) << 3000.0 << "2.9 MB" << qint64(3040870);
        QTest::newRow("2.0 MB goes to KB") << qint64(5LL * 1048576) << 2.0 << "2048 KB" << qint64(2097152);
        QTest::newRow("2.0 GB goes to MB") << qint64(5LL * 1073741824LL) << 2.0 << "2048.0 MB" << qint64(2147483648LL);
        // Zero drops past MB straight to KB, where the 200 KB minimum lifts it.
        QTest::newRow("0.0 GB goes to 200 KB") << qint64(5LL * 1073741824LL) << 0.0 << "200 KB" << qint64(204800);
        QTest::newRow("within MB stays") << qint64(5LL * 1048576) << 7.5 << "7.5 MB" << qint64(7864320);
    }

    void sizeBoxSwitchesUnitWhileTyping()
    {
        QFETCH(qint64, start);
        QFETCH(double, typed);
        QFETCH(QString, shown);
        QFETCH(qint64, bytes);
        MCsFileSizeSpinBox box;
        box.setBytes(start);
        // setValue stands in for typing. It must follow setBytes, since the same number means
        // another size in another unit.
        box.setValue(typed);
        QCOMPARE(box.text(), shown);
        QCOMPARE(box.bytes(), bytes);
    }

    void formBuildsOneRowPerField()
    {
        MCsDynamicFormWidget form;
        form.setTaskTypes({screenRecord()});
        QVERIFY(form.buildForm("task_type.screen_record", QString()));
        QVERIFY(form.hasFields());

        // The cast gives null for a missing input as well as for one of another class, so the
        // check below covers both.
        auto *screen = qobject_cast<QSpinBox *>(form.inputFor("screenIndex"));
        QVERIFY(screen);
        QCOMPARE(screen->minimum(), 0);
        QCOMPARE(screen->maximum(), 10);
        QCOMPARE(screen->toolTip(), QString("0 for primary screen"));
        QVERIFY(qobject_cast<QCheckBox *>(form.inputFor("captureAudio"))->isChecked());
        auto *quality = qobject_cast<QComboBox *>(form.inputFor("videoQuality"));
        QCOMPARE(quality->count(), 4);
        QCOMPARE(quality->currentText(), QString("high"));
        auto *rate = qobject_cast<QSpinBox *>(form.inputFor("frameRate"));
        QCOMPARE(rate->minimum(), 15);
        QCOMPARE(rate->maximum(), 60);
        auto *gain = qobject_cast<QDoubleSpinBox *>(form.inputFor("gain"));
        QVERIFY(gain);
        QCOMPARE(gain->minimum(), 5.0); // max not above min: open range
        QCOMPARE(gain->maximum(), 999999.0);
        QCOMPARE(gain->value(), 5.0);   // unparsable default, clamped

        QStringList labels;
        for (QLabel *l : form.findChildren<QLabel *>())
            labels << l->text();
        // The asterisk comes from "required", which frameRate alone sets; the colon is added to
        // each of the labels checked here.
        QVERIFY(labels.contains("Frame Rate (FPS)*:"));
        QVERIFY(labels.contains("Capture Audio:"));

        const QJsonObject values = form.collectValues();
        // Comparing whole objects also catches a missing or surplus key, and shows that the string
        // defaults come back typed: "0" as a number, "true" as a bool. The extra parentheses keep
        // the commas in the braces from splitting the macro's arguments.
        QCOMPARE(values, (QJsonObject{{"screenIndex", 0}, {"captureAudio", true}, {"videoQuality", "high"},
                                      {"frameRate", 30}, {"Bitrate", "192 Kbps"}, {"gain", 5.0}, {"note", "hi"}}));
    }

    void programParametersDictateDefaultsAndOptions_data()
    {
        QTest::addColumn<QString>("params");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QJsonValue>("value");
        // The expected number of combo box entries, or -1 where the field is no combo box and
        // nothing is counted.
        QTest::addColumn<int>("options");
        QTest::newRow("plain value selects") << R"({"Bitrate": "256 Kbps"})" << "Bitrate" << QJsonValue("256 Kbps") << 3;
        // 320 Kbps is not among the schema's options, so it can only be selected if the new list
        // is in place before the default is looked up.
        QTest::newRow("object replaces options")
            << R"({"Bitrate": {"defaultValue": "320 Kbps", "options": ["128 Kbps", "320 Kbps"]}})" << "Bitrate"
            << QJsonValue("320 Kbps") << 2;
        QTest::newRow("empty options are ignored") << R"({"Bitrate": {"options": []}})" << "Bitrate"
                                                   << QJsonValue("192 Kbps") << 3;
        QTest::newRow("number") << R"({"frameRate": 24})" << "frameRate" << QJsonValue(24) << -1;
        QTest::newRow("false") << R"({"captureAudio": false})" << "captureAudio" << QJsonValue(false) << -1;
        // The form is still built, from the schema's defaults alone, and buildForm returns true.
        QTest::newRow("not JSON is ignored") << "{oops" << "frameRate" << QJsonValue(30) << -1;
    }

    void programParametersDictateDefaultsAndOptions()
    {
        QFETCH(QString, params);
        QFETCH(QString, key);
        QFETCH(QJsonValue, value);
        QFETCH(int, options);
        MCsDynamicFormWidget form;
        form.setTaskTypes({screenRecord()});
        QVERIFY(form.buildForm("task_type.screen_record", params));
        QCOMPARE(form.collectValues().value(key), value);
        if (options >= 0)
            QCOMPARE(qobject_cast<QComboBox *>(form.inputFor(key))->count(), options);
    }

    // Each select field says how it got its first choice: at DEBUG the item
    // count, the search for the default and the outcome; a default that is
    // no option also at WARN, so it shows in an ordinary log.
    void selectFieldsTraceTheirChoice_data()
    {
        QTest::addColumn<QString>("params");
        // The level travels as an int and is cast back in the test, so LogLevel need not be known
        // to Qt's meta-type system.
        QTest::addColumn<int>("minLevel");
        QTest::addColumn<QStringList>("lines");
        const int debug = int(LogLevel::DEBUG);
        QTest::newRow("schema default found")
            << QString() << debug
            << QStringList{"[SELECT] combo item count=3 contains OGG=1", "[SELECT] findText(MP3) = idx 0",
                           "[SELECT] final currentText=MP3"};
        QTest::newRow("program's default found")
            << R"({"outputFormat": "WAV"})" << debug
            << QStringList{"[SELECT] combo item count=3 contains OGG=1", "[SELECT] findText(WAV) = idx 2",
                           "[SELECT] final currentText=WAV"};
        // With the default missing, the first of the program's options, FLAC, stays selected.
        QTest::newRow("program's options without OGG, default missing")
            << R"({"outputFormat": {"defaultValue": "ogg", "options": ["FLAC", "MP3"]}})" << debug
            << QStringList{"[SELECT] combo item count=2 contains OGG=0", "[SELECT] findText(ogg) = idx -1",
                           "[SELECT] WARNING: overrideDefault not found in combo items!",
                           "[SELECT] final currentText=FLAC"};
        QTest::newRow("empty default searches nothing")
            << R"({"outputFormat": ""})" << debug
            << QStringList{"[SELECT] combo item count=3 contains OGG=1", "[SELECT] final currentText=MP3"};
        // AAC is no option. At INFO the DEBUG lines are filtered out and the WARN line remains.
        QTest::newRow("ordinary log keeps the warning alone")
            << R"({"outputFormat": "AAC"})" << int(LogLevel::INFO)
            << QStringList{"[SELECT] WARNING: overrideDefault not found in combo items!"};
    }

    void selectFieldsTraceTheirChoice()
    {
        QFETCH(QString, params);
        QFETCH(int, minLevel);
        QFETCH(QStringList, lines);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString logPath = dir.filePath("gui_logs.log");
        Logger &log = Logger::instance();
        // The log has to be redirected and its level set before buildForm, because the choice is
        // traced while the form is being built.
        log.setLogFilePath(logPath);
        log.setMinLevel(LogLevel(minLevel));
        MCsDynamicFormWidget form;
        form.setTaskTypes({audioFormat()});
        QVERIFY(form.buildForm("task_type.audio_record", params));
        // The logger outlives this test, while the temporary directory is deleted with dir, so
        // level and path are reset for the rows and tests that follow.
        log.setMinLevel(LogLevel::INFO);
        log.setLogFilePath(QString());
        QStringList traced;
        for (const QString &m : logMessages(logPath))
            if (m.startsWith("[SELECT]"))
                traced << m;
        // Comparing the lists checks the order and number of the lines too, so an unexpected extra
        // trace line fails the row.
        QCOMPARE(traced, lines);
    }

    void appliedValuesSkipDictatedFields()
    {
        MCsDynamicFormWidget form;
        form.setTaskTypes({screenRecord()});
        QVERIFY(form.buildForm("task_type.screen_record", R"({"frameRate": 60})"));
        // The second argument names the keys to leave alone, so frameRate keeps the program's 60
        // and not 24. "nonsense" is no option, so high stays; screenIndex takes the 3; the key
        // without a field is passed over.
        form.applyValues(QJsonObject{{"frameRate", 24}, {"videoQuality", "nonsense"}, {"screenIndex", 3},
                                     {"unknown", 1}},
                         {"frameRate"});
        const QJsonObject values = form.collectValues();
        QCOMPARE(values.value("frameRate").toInt(), 60);
        QCOMPARE(values.value("videoQuality").toString(), QString("high"));
        QCOMPARE(values.value("screenIndex").toInt(), 3);
    }
};

// Supplies a main() with the QApplication that widgets need. The include after it brings in the
// moc output, required because the Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestDialogWidgets)
#include "tst_dialog_widgets.moc"
