#include "recorder/schedlink/MCsLaunchArgs.h"

#include <QJsonDocument>
#include <QtTest>

namespace {
// JSON written with single quotes, which read better in C++ strings
// (moc cannot parse raw string literals).
QByteArray json(const char *singleQuoted)
{
    return QByteArray(singleQuoted).replace('\'', '"');
}

QString b64(const QByteArray &json)
{
    return QString::fromLatin1(json.toBase64());
}

MCsTaskParamsPtr fromText(const QByteArray &json)
{
    return MCsTaskParams::fromJson(QJsonDocument::fromJson(json).object());
}
} // namespace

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
        const QString hide = b64(json("{'displayMode':'Hide'}"));
        QTest::newRow("program only") << QStringList{"/usr/bin/PurlwaveX"} << "" << "" << "Show" << false;
        QTest::newRow("all three") << QStringList{"prog", "--run-id", "r", "--task-id", "t", "--params", hide} << "r"
                                   << "t" << "Hide" << false;
        QTest::newRow("value starting with dashes") << QStringList{"prog", "--run-id", "--task-id", "x"} << "--task-id"
                                                    << "" << "Show" << false;
        QTest::newRow("later occurrence wins") << QStringList{"prog", "--run-id", "a", "--run-id", "b"} << "b" << ""
                                               << "Show" << false;
        QTest::newRow("option last is ignored") << QStringList{"prog", "--task-id", "t", "--run-id"} << "" << "t"
                                                << "Show" << false;
        QTest::newRow("case-sensitive") << QStringList{"prog", "--Run-Id", "r"} << "" << "" << "Show" << false;
        QTest::newRow("args[0] takes part") << QStringList{"--run-id", "r0"} << "r0" << "" << "Show" << false;
        QTest::newRow("empty params") << QStringList{"prog", "--run-id", "r", "--task-id", "t", "--params", ""} << "r"
                                      << "t" << "Show" << true;
        QTest::newRow("garbage params") << QStringList{"p", "--params", "@@@!!!", "--run-id", "r", "--task-id", "t"}
                                        << "r" << "t" << "Show" << true;
        QTest::newRow("base64 of non-json") << QStringList{"p", "--params", b64("\xff\xfe binary \x01")} << "" << ""
                                            << "Show" << true;
        QTest::newRow("json array, not object") << QStringList{"p", "--params", b64("[1,2]")} << "" << "" << "Show"
                                                << true;
        QTest::newRow("truncated json") << QStringList{"p", "--params", b64(json("{'displayMode':'Hi"))} << "" << ""
                                        << "Show" << true;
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
        if (warns)
            QTest::ignoreMessage(QtWarningMsg,
                                 QRegularExpression(QString::fromUtf8("^MCsTaskParams::fromBase64: JSON parse error \u2014 .+")));
        const MCsLaunchArgs launch = parseLaunchArgs(args);
        QCOMPARE(launch.runId, runId);
        QCOMPARE(launch.taskId, taskId);
        QVERIFY(launch.params);
        QCOMPARE(launch.params->displayMode, displayMode);
        QCOMPARE(launch.isScheduledRun(), !runId.isEmpty() && !taskId.isEmpty());
    }

    void defaultParameters()
    {
        const MCsLaunchArgs launch = parseLaunchArgs({"prog"});
        const MCsTaskParams &p = *launch.params;
        QCOMPARE(p.displayMode, QStringLiteral("Show"));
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
        QCOMPARE(fromText(json("{'startRecordingOn':7}"))->startRecordingOn.mode, QStringLiteral("Immediately"));

        const auto weekly = fromText(json("{'startRecordingOn':{'mode':'EveryWeek','weeklyDays':['Mon',3,'Fri'],'weeklyTime':'07:30:00'}}"));
        QCOMPARE(weekly->startRecordingOn.weeklyDays, (QStringList{"Mon", "", "Fri"}));
        QCOMPARE(*weekly->startRecordingOn.weeklyTime, QTime(7, 30));

        const auto daily = fromText(json("{'startRecordingOn':{'mode':'EveryDay','dailyTime':'25:99'}}"));
        QVERIFY(daily->startRecordingOn.dailyTime.has_value());
        QVERIFY(!daily->startRecordingOn.dailyTime->isValid());

        const auto once = fromText(json("{'startRecordingOn':{'mode':'SpecifiedTime','specifiedDateTime':'2024-05-01T09:30:00'}}"));
        QCOMPARE(*once->startRecordingOn.specifiedDateTime, QDateTime(QDate(2024, 5, 1), QTime(9, 30)));

        const auto asArray = fromText(json("{'startRecordingOn':{'mode':'monitorFolder','monitorFolderPath':'/in','monitorFileExtensions':['.mp4']}}"));
        QCOMPARE(*asArray->startRecordingOn.monitorFolderPath, QStringLiteral("/in"));
        QVERIFY(!asArray->startRecordingOn.monitorFileExtensions);
        const auto asText = fromText(json("{'startRecordingOn':{'mode':'monitorFolder','monitorFileExtensions':'.mp4,.avi'}}"));
        QCOMPARE(*asText->startRecordingOn.monitorFileExtensions, QStringLiteral(".mp4,.avi"));
        QVERIFY(!asText->startRecordingOn.monitorFolderPath);
    }

    void stopRuleAndOutput()
    {
        const auto duration = fromText(json("{'autoStopCondition':{'mode':'ByDuration'}}"));
        QCOMPARE(duration->autoStopCondition.durationSeconds.value_or(-1), 0);
        const auto size = fromText(json("{'autoStopCondition':{'mode':'ByFileSize','fileSizeBytes':'big'}}"));
        QCOMPARE(size->autoStopCondition.fileSizeBytes.value_or(-1), 0.0);
        const auto at = fromText(json("{'autoStopCondition':{'mode':'AtTime','stopAtTime':''}}"));
        QVERIFY(!at->autoStopCondition.stopAtTime);
        QCOMPARE(fromText(json("{'autoStopCondition':{}}"))->autoStopCondition.mode, QStringLiteral("None"));

        const auto before = fromText(json("{'actionBeforeAutoStart':{'runProgram':'','sleepAfterSeconds':'x'}}"));
        QCOMPARE(before->actionBeforeAutoStart.runProgram.value_or("absent"), QString());
        QVERIFY(!before->actionBeforeAutoStart.openUrl);
        QCOMPARE(before->actionBeforeAutoStart.sleepAfterSeconds.value_or(-1), 0);

        const auto custom = fromText(json("{'outputSettings':{'mode':'Custom','customFolder':'','customFileNamePattern':'p'}}"));
        QVERIFY(!custom->outputSettings.customFolder);
        QCOMPARE(*custom->outputSettings.customFileNamePattern, QStringLiteral("p"));
        const auto useDefault = fromText(json("{'outputSettings':{'customFolder':'/x'}}"));
        QCOMPARE(useDefault->outputSettings.mode, QStringLiteral("UseDefault"));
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
        QTest::newRow("FALSE text") << QByteArray(json("'FALSE'")) << false << "FALSE";
        QTest::newRow("0 text") << QByteArray(json("'0'")) << false << "0";
        QTest::newRow("empty text") << QByteArray(json("''")) << false << "";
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
        const auto params = fromText(json("{'dynamicParams':{'k':") + value + "}}");
        QCOMPARE(params->dynamicParamBool("k", !asBool), asBool);
        QCOMPARE(params->dynamicParamString("k", "default"), asText);
        QCOMPARE(params->dynamicParamBool("missing", true), true);
        QCOMPARE(params->dynamicParamString("missing", "default"), QStringLiteral("default"));
    }
};

QTEST_MAIN(TestLaunchArgs)
#include "tst_launch_args.moc"
