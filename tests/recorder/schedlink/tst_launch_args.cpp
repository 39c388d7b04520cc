/*
 * Checks how the recorder reads the command line that starts a scheduled run, from the raw
 * arguments down to single task parameters. The parameters travel as Base64 of a JSON object and
 * are read in two ways: a tolerant reading that puts defaults in place of what it cannot use, and
 * a strict one that returns the first problem as text, or an empty text when the run may go ahead.
 * parseLaunchArgs delivers both results, in params and paramsError, so its tests check them side
 * by side. The later tests skip the command line and feed JSON straight to the tolerant reading.
 * Tables of rows drive most of the tests, and no test depends on state left by another.
 */
#include "recorder/schedlink/MCsLaunchArgs.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// JSON written with single quotes, which read better in C++ strings
// (moc cannot parse raw string literals).
QByteArray json(const char *singleQuoted)
{
    // Every single quote is replaced, also one inside a value, so test texts cannot contain an
    // apostrophe.
    return QByteArray(singleQuoted).replace('\'', '"');
}

QString b64(const QByteArray &json)
{
    return QString::fromLatin1(json.toBase64());
}

// Goes straight to the tolerant reading, without Base64 and without the strict check. Text that
// does not parse becomes an empty object here, so a typing mistake in a test's JSON shows up as
// default values and not as a parse error.
MCsTaskParamsPtr fromText(const QByteArray &json)
{
    return MCsTaskParams::fromJson(QJsonDocument::fromJson(json).object());
}
} // namespace

// QtTest pairs each slot with the one of the same name plus _data: the _data slot fills the table,
// then the test slot runs once per row. The class has Q_OBJECT inside a .cpp, which is why the moc
// output is included at the end; without it the slots would not be found.
class TestLaunchArgs : public QObject
{
    Q_OBJECT
private slots:
    void arguments_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("runId");
        QTest::addColumn<QString>("taskId");
        QTest::addColumn<QString>("displayMode");
        QTest::addColumn<bool>("warns");
        // A display mode that differs from the default Show, so a row expecting Hide proves that
        // the parameters were really decoded.
        const QString hide = b64(json("{'displayMode':'Hide'}"));
        QTest::newRow("program only") << QStringList{"/usr/bin/PurlwaveX"} << "" << "" << "Show" << false;
        QTest::newRow("all three") << QStringList{"prog", "--run-id", "r", "--task-id", "t", "--params", hide} << "r"
                                   << "t" << "Hide" << false;
        // --run-id takes the next argument whatever it looks like. Here it swallows "--task-id",
        // and "x" is left as a stray argument, so the task id stays empty. --params behaves
        // differently, see paramsWithoutAValue.
        QTest::newRow("value starting with dashes") << QStringList{"prog", "--run-id", "--task-id", "x"} << "--task-id"
                                                    << "" << "Show" << false;
        QTest::newRow("later occurrence wins") << QStringList{"prog", "--run-id", "a", "--run-id", "b"} << "b" << ""
                                               << "Show" << false;
        // With nothing after it, --run-id sets no value, and the task id read before it is kept.
        QTest::newRow("option last is ignored") << QStringList{"prog", "--task-id", "t", "--run-id"} << "" << "t"
                                                << "Show" << false;
        QTest::newRow("case-sensitive") << QStringList{"prog", "--Run-Id", "r"} << "" << "" << "Show" << false;
        // Reading starts at index 0 and does not skip the program name, so a list without one
        // works too.
        QTest::newRow("args[0] takes part") << QStringList{"--run-id", "r0"} << "r0" << "" << "Show" << false;
        // An empty value is still a value: it goes through the JSON parser, which warns, and the
        // defaults stand. The ids are kept, so this still counts as a scheduled run.
        QTest::newRow("empty params") << QStringList{"prog", "--run-id", "r", "--task-id", "t", "--params", ""} << "r"
                                      << "t" << "Show" << true;
        // The bad value comes first to show that it does not stop the options after it from being
        // read.
        QTest::newRow("garbage params") << QStringList{"p", "--params", "@@@!!!", "--run-id", "r", "--task-id", "t"}
                                        << "r" << "t" << "Show" << true;
        QTest::newRow("base64 of non-json") << QStringList{"p", "--params", b64("\xff\xfe binary \x01")} << "" << ""
                                            << "Show" << true;
        // The array is valid JSON, yet the same parse error warning is expected, because only an
        // object can hold parameters.
        QTest::newRow("json array, not object") << QStringList{"p", "--params", b64("[1,2]")} << "" << "" << "Show"
                                                << true;
        QTest::newRow("truncated json") << QStringList{"p", "--params", b64(json("{'displayMode':'Hi"))} << "" << ""
                                        << "Show" << true;
        // None of these characters exists in Base64 or Latin-1; the size shows that a very long
        // argument also ends in the defaults.
        QTest::newRow("huge garbage") << QStringList{"p", "--params", QString(200000, QChar(0x263A))} << "" << ""
                                      << "Show" << true;
    }

    void arguments()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, runId);
        QFETCH(QString, taskId);
        QFETCH(QString, displayMode);
        QFETCH(bool, warns);
        // Must be registered before the call that warns. QtTest fails the row if the announced
        // message does not come, so this also proves that the warning is given. In rows without it
        // an unexpected warning is only printed.
        if (warns)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QString::fromUtf8("^MCsTaskParams::fromBase64: JSON parse error \u2014 .+")));
        const MCsLaunchArgs launch = parseLaunchArgs(args);
        QCOMPARE(launch.runId, runId);
        QCOMPARE(launch.taskId, taskId);
        // The parameters exist even when their text was unusable. QVERIFY leaves the function on
        // failure, so the next line cannot dereference a null pointer.
        QVERIFY(launch.params);
        QCOMPARE(launch.params->displayMode, displayMode);
        // Both ids are needed and the parameters play no part: "all three" is a scheduled run,
        // while "option last is ignored" has only a task id and is not.
        QCOMPARE(launch.isScheduledRun(), !runId.isEmpty() && !taskId.isEmpty());
    }

    // "--params" with nothing after it, or with another option after it, is
    // an empty value (refused by a scheduled run), and the option after it
    // is still read as an option.
    void paramsWithoutAValue_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("runId");
        QTest::addColumn<QString>("taskId");
        QTest::newRow("last") << QStringList{"p", "--run-id", "r", "--task-id", "t", "--params"} << "r" << "t";
        // Unlike --run-id, --params does not swallow an option that follows it. If it did,
        // "--task-id" would become the parameters and the task id would stay empty.
        QTest::newRow("before --task-id") << QStringList{"p", "--run-id", "r", "--params", "--task-id", "t"} << "r"
                                          << "t";
        // The following option need not be a known one. Taken as a value, "--verbose" would not
        // give the expected verdict that the parameters are empty.
        QTest::newRow("before an unknown option")
            << QStringList{"p", "--params", "--verbose", "--run-id", "r", "--task-id", "t"} << "r" << "t";
        // The first --params counts as empty, the second one replaces both that value and its
        // error.
        QTest::newRow("a later value wins") << QStringList{"p", "--params", "--run-id", "r", "--params",
                                                           b64(json("{'displayMode':'Hide'}")), "--task-id", "t"}
                                            << "r" << "t";
    }
    void paramsWithoutAValue()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, runId);
        QFETCH(QString, taskId);
        const MCsLaunchArgs launch = parseLaunchArgs(args);
        QCOMPARE(launch.runId, runId);
        QCOMPARE(launch.taskId, taskId);
        QVERIFY(launch.params);
        // The row is recognised by its tag, so renaming it in the table means changing the text
        // here as well.
        const bool laterValue = QString(QTest::currentDataTag()) == QLatin1String("a later value wins");
        QCOMPARE(launch.paramsError, laterValue ? QString() : QStringLiteral("the parameters are empty"));
        QCOMPARE(launch.params->displayMode, laterValue ? QStringLiteral("Hide") : QStringLiteral("Show"));
    }

    // What a scheduled run refuses before it records: every kind of --params
    // the service never sends, and values the run would misread.
    void strictReading_data()
    {
        // Holds the value as it would stand after --params, that is, already encoded, except in
        // the rows that test the encoding itself.
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<QString>("problem"); // empty: the run may use it
        // Both prefixes stop right before the number and leave two objects open, so each row
        // appends its value and "}}". They have already been through json(), so a quoted value
        // appended to them needs its own json() call.
        const QByteArray stop = json("{'autoStopCondition':{'mode':'ByDuration','durationSeconds':");
        const QByteArray size = json("{'autoStopCondition':{'mode':'ByFileSize','fileSizeBytes':");
        // b64() would return a QString, but the type of the data must match the QByteArray column.
        auto encoded = [](const QByteArray &text) { return text.toBase64(); };

        QTest::newRow("empty value") << QByteArray() << "the parameters are empty";
        QTest::newRow("blank value") << QByteArray("   ") << "the parameters are empty";
        QTest::newRow("not Base64") << QByteArray("@@@!!!") << "the parameters are not Base64";
        // "e30=" alone is the Base64 of {}, so it is the line break that gets this value refused.
        QTest::newRow("Base64 with a line break") << QByteArray("e30=\n") << "the parameters are not Base64";
        // The URL-safe variant writes - and _ where the standard alphabet has + and /; only the
        // standard one is accepted.
        QTest::newRow("URL alphabet") << QByteArray("e-_=") << "the parameters are not Base64";
        QTest::newRow("100 KB of garbage") << QByteArray(100 * 1024, '~') << "the parameters are not Base64";
        // 75 * 1024 = 76800 bytes encode to 76800 / 3 * 4 = 102400 characters, exactly 100 KB.
        // This passes the Base64 check and fails only at the JSON parser, unlike the row before.
        QTest::newRow("100 KB of Base64 garbage") << encoded(QByteArray(75 * 1024, '\x9c'))
                                                  << "the parameters are not JSON: ";
        QTest::newRow("binary") << encoded("\xff\xfe binary \x01") << "the parameters are not JSON: ";
        QTest::newRow("truncated JSON") << encoded(json("{'displayMode':'Hi")) << "the parameters are not JSON: ";
        // The brackets are balanced, but Qt's parser limits the nesting depth, so this is a parse
        // error and not the "not a JSON object" verdict of the next row.
        QTest::newRow("deeply nested") << encoded(QByteArray(5000, '[') + QByteArray(5000, ']'))
                                       << "the parameters are not JSON: ";
        QTest::newRow("array") << encoded("[1,2]") << "the parameters are not a JSON object";
        // QJsonDocument takes only an object or an array at the top level, so a lone text is
        // already refused by the parser.
        QTest::newRow("a bare text") << encoded("\"x\"") << "the parameters are not JSON: ";

        QTest::newRow("empty object: defaults") << encoded("{}") << "";
        // The same {} as "e30=", without the padding character, which may be left out.
        QTest::newRow("unpadded Base64") << QByteArray("e30") << "";
        QTest::newRow("a whole task") << encoded(json("{'startRecordingOn':{'mode':'EveryDay','dailyTime':'07:00:00'},"
                                                      "'autoStopCondition':{'mode':'ByDuration','durationSeconds':600},"
                                                      "'actionAfterAutoStop':{'action':'CloseProgram'},"
                                                      "'outputSettings':{'mode':'Custom','customFolder':'/tmp','customFileNamePattern':'a'},"
                                                      "'displayMode':'Hide',"
                                                      "'dynamicParams':{'outputFormat':'WAV','enableVBR':true,'audioSample':48000}}"))
                                      << "";
        // Sections the recorder does not act on are the service's to check.
        QTest::newRow("start rule of another kind") << encoded(json("{'startRecordingOn':7,'actionBeforeAutoStart':[]}"))
                                                    << "";

        // A section may be missing, but one that is present must have the right type. The message
        // names the path of the field at fault.
        QTest::newRow("stop rule a text") << encoded(json("{'autoStopCondition':'ByDuration'}"))
                                          << "autoStopCondition must be an object";
        QTest::newRow("stop mode a number") << encoded(json("{'autoStopCondition':{'mode':1}}"))
                                            << "autoStopCondition.mode must be a text";
        QTest::newRow("unknown stop mode") << encoded(json("{'autoStopCondition':{'mode':'Forever'}}"))
                                           << "Invalid autoStopCondition.mode: Forever";
        QTest::newRow("no stop") << encoded(json("{'autoStopCondition':{'mode':'None'}}")) << "";
        // A missing key and a null are told apart: this one "requires" the field, while null
        // further down is a value of the wrong type.
        QTest::newRow("duration missing") << encoded(json("{'autoStopCondition':{'mode':'ByDuration'}}"))
                                          << "ByDuration mode requires durationSeconds";
        QTest::newRow("duration a text") << encoded(stop + json("'60'}}"))
                                         << "autoStopCondition.durationSeconds must be a whole number of seconds";
        QTest::newRow("duration a fraction") << encoded(stop + "1.5}}")
                                             << "autoStopCondition.durationSeconds must be a whole number of seconds";
        QTest::newRow("duration null") << encoded(stop + "null}}")
                                       << "autoStopCondition.durationSeconds must be a whole number of seconds";
        // Zero passes the check for a whole number and is refused by the range check after it.
        QTest::newRow("duration zero") << encoded(stop + "0}}") << "durationSeconds must be > 0";
        QTest::newRow("duration negative") << encoded(stop + "-60}}") << "durationSeconds must be > 0";
        // As a floating-point number 1e300 is whole, so only the upper limit stops it. The limit
        // has to be applied before any conversion to an integer, which could not hold the value.
        QTest::newRow("duration absurd") << encoded(stop + "1e300}}") << "durationSeconds must be at most 31622400";
        // The limit itself is allowed: 366 days * 86400 seconds = 31622400, a leap year.
        QTest::newRow("duration a year") << encoded(stop + "31622400}}") << "";
        QTest::newRow("duration one second") << encoded(stop + "1}}") << "";
        QTest::newRow("size missing") << encoded(json("{'autoStopCondition':{'mode':'ByFileSize'}}"))
                                      << "ByFileSize mode requires fileSizeBytes";
        QTest::newRow("size a word") << encoded(size + json("'big'}}"))
                                     << "autoStopCondition.fileSizeBytes must be a number of bytes";
        // Sizes may come as digits in a text, while a duration written as '60' is refused above.
        QTest::newRow("size digits as text, as the service reads them") << encoded(size + json("'5000000'}}"))
                                                                          << "";
        QTest::newRow("size negative") << encoded(size + "-1}}") << "fileSizeBytes must be > 0";
        // 0.5 is greater than zero, yet it is refused with the message for zero: less than one
        // whole byte is no size.
        QTest::newRow("size below a byte") << encoded(size + "0.5}}") << "fileSizeBytes must be > 0";
        // The limit is 2 to the power of 50 bytes, or 1 PiB.
        QTest::newRow("size absurd") << encoded(size + "1e300}}") << "fileSizeBytes must be at most 1125899906842624";
        // 10 * 2^40 bytes, far beyond 32 bits, so this row fails if the size is ever narrowed to
        // an int.
        QTest::newRow("size 10 TiB") << encoded(size + "10995116277760}}") << "";
        // An empty text counts as missing, so the message differs from that of the unreadable time
        // 'soon'.
        QTest::newRow("stop time missing") << encoded(json("{'autoStopCondition':{'mode':'AtTime','stopAtTime':''}}"))
                                           << "AtTime mode requires stopAtTime";
        QTest::newRow("stop time a number") << encoded(json("{'autoStopCondition':{'mode':'AtTime','stopAtTime':5}}"))
                                            << "autoStopCondition.stopAtTime must be a text";
        QTest::newRow("stop time unreadable") << encoded(json("{'autoStopCondition':{'mode':'AtTime','stopAtTime':'soon'}}"))
                                              << "stopAtTime must be a valid date and time: soon";
        QTest::newRow("action a list") << encoded(json("{'actionAfterAutoStop':{'action':['CloseProgram']}}"))
                                       << "actionAfterAutoStop.action must be a text";
        QTest::newRow("after-run a text") << encoded(json("{'actionAfterAutoStop':'CloseProgram'}"))
                                          << "actionAfterAutoStop must be an object";
        QTest::newRow("output a list") << encoded(json("{'outputSettings':[]}")) << "outputSettings must be an object";
        QTest::newRow("folder a number") << encoded(json("{'outputSettings':{'mode':'Custom','customFolder':5}}"))
                                         << "outputSettings.customFolder must be a text";
        QTest::newRow("pattern an object") << encoded(json("{'outputSettings':{'mode':'Custom','customFileNamePattern':{}}}"))
                                           << "outputSettings.customFileNamePattern must be a text";
        QTest::newRow("display mode a bool") << encoded(json("{'displayMode':true}")) << "displayMode must be a text";
        QTest::newRow("dynamic a list") << encoded(json("{'dynamicParams':[]}")) << "dynamicParams must be an object";
        // Dynamic values may be of three kinds, so that a number or a flag need not be written as
        // text; lists, objects and null are not among them.
        QTest::newRow("format a list") << encoded(json("{'dynamicParams':{'outputFormat':['WAV']}}"))
                                       << "dynamicParams.outputFormat must be a text, a number or true/false";
        QTest::newRow("channels null") << encoded(json("{'dynamicParams':{'channels':null}}"))
                                       << "dynamicParams.channels must be a text, a number or true/false";
        // Only the keys the recorder reads are checked, so an unknown one may hold even a list.
        QTest::newRow("unread dynamic key of any kind") << encoded(json("{'dynamicParams':{'other':[1]}}")) << "";
    }

    void strictReading()
    {
        QFETCH(QByteArray, value);
        QFETCH(QString, problem);
        const QString found = MCsTaskParams::checkBase64(value);
        // An expected text ending in ": " is only the beginning, since the parser's own reason
        // follows it. All other rows must match exactly, and an empty text means that no problem
        // was found.
        if (problem.endsWith(QLatin1String(": ")))
            QVERIFY2(found.startsWith(problem), qPrintable(found));
        else
            QCOMPARE(found, problem);
    }

    void launchCarriesTheProblem()
    {
        const QRegularExpression warning(QString::fromUtf8("^MCsTaskParams::fromBase64: JSON parse error \u2014 .+"));
        // One registration covers one message, so it is repeated before the second bad value
        // below.
        QTest::ignoreMessage(QtWarningMsg, warning);
        const MCsLaunchArgs bad = parseLaunchArgs({"p", "--run-id", "r", "--task-id", "t", "--params", "@@@"});
        QCOMPARE(bad.paramsError, QStringLiteral("the parameters are not Base64"));
        // The error does not take the parameters away: the caller gets usable defaults together
        // with the reason to refuse them.
        QVERIFY(bad.params);

        // A later --params replaces an earlier one, with its verdict.
        QTest::ignoreMessage(QtWarningMsg, warning);
        const MCsLaunchArgs replaced =
            parseLaunchArgs({"p", "--params", "@@@", "--params", b64(json("{'displayMode':'Hide'}"))});
        QVERIFY(replaced.paramsError.isEmpty());
        QCOMPARE(replaced.params->displayMode, QStringLiteral("Hide"));

        // The service always sends --params; without it the defaults stand.
        QVERIFY(parseLaunchArgs({"p", "--run-id", "r", "--task-id", "t"}).paramsError.isEmpty());
    }

    void defaultParameters()
    {
        const MCsLaunchArgs launch = parseLaunchArgs({"prog"});
        // The reference points into the object held by launch, which must therefore stay alive
        // until the end of the test.
        const MCsTaskParams &p = *launch.params;
        QCOMPARE(p.displayMode, QStringLiteral("Show"));
        // An empty mode means that the section was not given at all. A section that is given but
        // empty gets a mode of its own, as startRule and stopRuleAndOutput show.
        QVERIFY(p.startRecordingOn.mode.isEmpty());
        QVERIFY(p.autoStopCondition.mode.isEmpty());
        QVERIFY(p.outputSettings.mode.isEmpty());
        QVERIFY(p.dynamicParams.isEmpty());
        QVERIFY(!p.actionAfterAutoStop.action);
    }

    void startRule()
    {
        QVERIFY(fromText(json("{'displayMode':'Show'}"))->startRecordingOn.mode.isEmpty());
        QCOMPARE(fromText(json("{'startRecordingOn':{}}"))->startRecordingOn.mode, QStringLiteral("Immediately"));
        // A section of the wrong type is read like an empty object, not like a missing one.
        QCOMPARE(fromText(json("{'startRecordingOn':7}"))->startRecordingOn.mode, QStringLiteral("Immediately"));

        const auto weekly = fromText(json("{'startRecordingOn':{'mode':'EveryWeek','weeklyDays':['Mon',3,'Fri'],'weeklyTime':'07:30:00'}}"));
        // The number 3 becomes an empty text and is not dropped, so the list keeps its length and
        // the other days their positions.
        QCOMPARE(weekly->startRecordingOn.weeklyDays, (QStringList{"Mon", "", "Fri"}));
        QCOMPARE(*weekly->startRecordingOn.weeklyTime, QTime(7, 30));

        const auto daily = fromText(json("{'startRecordingOn':{'mode':'EveryDay','dailyTime':'25:99'}}"));
        // An unreadable time is set but invalid, so code using it must check isValid() and not
        // only whether there is a value.
        QVERIFY(daily->startRecordingOn.dailyTime.has_value());
        QVERIFY(!daily->startRecordingOn.dailyTime->isValid());

        const auto once = fromText(json("{'startRecordingOn':{'mode':'SpecifiedTime','specifiedDateTime':'2024-05-01T09:30:00'}}"));
        // The text has no offset and is therefore local time, as is the QDateTime built here; the
        // comparison holds in whatever time zone the test runs.
        QCOMPARE(*once->startRecordingOn.specifiedDateTime, QDateTime(QDate(2024, 5, 1), QTime(9, 30)));

        const auto asArray = fromText(json("{'startRecordingOn':{'mode':'monitorFolder','monitorFolderPath':'/in','monitorFileExtensions':['.mp4']}}"));
        QCOMPARE(*asArray->startRecordingOn.monitorFolderPath, QStringLiteral("/in"));
        // The extensions are expected as one text. A list leaves them unset, while the text below
        // is kept whole, commas included.
        QVERIFY(!asArray->startRecordingOn.monitorFileExtensions);
        const auto asText = fromText(json("{'startRecordingOn':{'mode':'monitorFolder','monitorFileExtensions':'.mp4,.avi'}}"));
        QCOMPARE(*asText->startRecordingOn.monitorFileExtensions, QStringLiteral(".mp4,.avi"));
        QVERIFY(!asText->startRecordingOn.monitorFolderPath);
    }

    void stopRuleAndOutput()
    {
        const auto duration = fromText(json("{'autoStopCondition':{'mode':'ByDuration'}}"));
        // The -1 tells an unset value from a zero: the missing duration is read as 0. The strict
        // reading refuses the same input, so a scheduled run is stopped before it could use that
        // zero.
        QCOMPARE(duration->autoStopCondition.durationSeconds.value_or(-1), 0);
        const auto size = fromText(json("{'autoStopCondition':{'mode':'ByFileSize','fileSizeBytes':'big'}}"));
        QCOMPARE(size->autoStopCondition.fileSizeBytes.value_or(-1), 0.0);
        const auto at = fromText(json("{'autoStopCondition':{'mode':'AtTime','stopAtTime':''}}"));
        // Empty means unset here, unlike the unreadable daily time above, which is set but
        // invalid.
        QVERIFY(!at->autoStopCondition.stopAtTime);
        QCOMPARE(fromText(json("{'autoStopCondition':{}}"))->autoStopCondition.mode, QStringLiteral("None"));

        const auto before = fromText(json("{'actionBeforeAutoStart':{'runProgram':'','sleepAfterSeconds':'x'}}"));
        // An empty program text is kept as a value, while openUrl, whose key is missing, stays
        // unset. The fallback "absent" makes the difference visible.
        QCOMPARE(before->actionBeforeAutoStart.runProgram.value_or("absent"), QString());
        QVERIFY(!before->actionBeforeAutoStart.openUrl);
        QCOMPARE(before->actionBeforeAutoStart.sleepAfterSeconds.value_or(-1), 0);

        const auto custom = fromText(json("{'outputSettings':{'mode':'Custom','customFolder':'','customFileNamePattern':'p'}}"));
        // An empty folder is treated as not given, and the pattern beside it is still read.
        QVERIFY(!custom->outputSettings.customFolder);
        QCOMPARE(*custom->outputSettings.customFileNamePattern, QStringLiteral("p"));
        const auto useDefault = fromText(json("{'outputSettings':{'customFolder':'/x'}}"));
        QCOMPARE(useDefault->outputSettings.mode, QStringLiteral("UseDefault"));
        // Without a mode the section falls back to UseDefault, and the folder is not taken over
        // although it is there.
        QVERIFY(!useDefault->outputSettings.customFolder);

        QVERIFY(!fromText(json("{'actionAfterAutoStop':{}}"))->actionAfterAutoStop.action);
        QCOMPARE(*fromText(json("{'actionAfterAutoStop':{'action':'CloseProgram'}}"))->actionAfterAutoStop.action,
                 QStringLiteral("CloseProgram"));
        QCOMPARE(fromText(json("{'displayMode':3}"))->displayMode, QStringLiteral("Show"));
    }

    void dynamicParams_data()
    {
        QTest::addColumn<QByteArray>("value");
        QTest::addColumn<bool>("asBool");
        QTest::addColumn<QString>("asText");
        // The word is compared without regard to case for the truth value, but the text comes back
        // as it was written.
        QTest::newRow("FALSE text") << QByteArray(json("'FALSE'")) << false << "FALSE";
        QTest::newRow("0 text") << QByteArray(json("'0'")) << false << "0";
        // An empty text is a present value: it reads as false, and as text it stays empty and does
        // not give way to the default.
        QTest::newRow("empty text") << QByteArray(json("''")) << false << "";
        // A word that does not stand for false reads as true, even one that sounds negative.
        QTest::newRow("other word") << QByteArray(json("'nope'")) << true << "nope";
        QTest::newRow("number 0") << QByteArray("0") << false << "0";
        QTest::newRow("number 44100") << QByteArray("44100") << true << "44100";
        QTest::newRow("true") << QByteArray("true") << true << "true";
        QTest::newRow("false") << QByteArray("false") << false << "false";
    }

    void dynamicParams()
    {
        QFETCH(QByteArray, value);
        QFETCH(bool, asBool);
        QFETCH(QString, asText);
        // The value is spliced in as raw JSON, so 44100 gives {"dynamicParams":{"k":44100}}, and
        // the row decides whether it is a text, a number or a flag.
        const auto params = fromText(json("{'dynamicParams':{'k':") + value + "}}");
        // The default passed is the opposite of the expected result, so a reading that ignored the
        // value and returned the default would fail.
        QCOMPARE(params->dynamicParamBool("k", !asBool), asBool);
        QCOMPARE(params->dynamicParamString("k", "default"), asText);
        QCOMPARE(params->dynamicParamBool("missing", true), true);
        QCOMPARE(params->dynamicParamString("missing", "default"), QStringLiteral("default"));
    }
};

QTEST_MAIN(TestLaunchArgs)
#include "tst_launch_args.moc"
