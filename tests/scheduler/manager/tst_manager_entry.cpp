// The manager's command line: the five options, the refusals for missing or
// wrong values and for a parameter file that is missing, unreadable or empty,
// and the built program's help, version and parser errors.

#include "scheduler/manager/MCsManagerEntry.h"

#include <QCommandLineParser>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <unistd.h>

using Scheduler::MCsManagerEntry;

class TestManagerEntry : public QObject
{
    Q_OBJECT

private:
    QTemporaryDir m_dir;

    QString writeFile(const QString &name, const QByteArray &content)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(content);
        return f.fileName();
    }

private slots:
    void settingsAreCheckedInOrder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("parameterText");
        const QStringList base{"--task-type", "task_type.audio_record", "--language", "de", "--program-name",
                               "PurlwaveX", "--program-path", "/usr/bin/true"};
        const QString json = writeFile("params.json", "  {\"fields\": []}\n");
        const QString notJson = writeFile("notjson.json", "not json at all");
        const QString blank = writeFile("blank.json", "  \n\t\n");
        const QString unreadable = writeFile("unreadable.json", "{}");
        QFile::setPermissions(unreadable, QFileDevice::WriteOwner);

        QTest::newRow("all required absent")
            << QStringList() << "Missing required arguments: task type, language, program name, program path" << "";
        QTest::newRow("spaces count as absent")
            << QStringList{"--task-type", "  ", "--language", "en", "--program-name", "P", "--program-path", " "}
            << "Missing required arguments: task type, program path" << "";
        QTest::newRow("missing wins over a bad type")
            << QStringList{"--task-type", "nonsense", "--program-name", "P", "--program-path", "/p"}
            << "Missing required arguments: language" << "";
        QTest::newRow("type is case-sensitive")
            << QStringList{"--task-type", "TASK_TYPE.AUDIO_RECORD", "--language", "en", "--program-name", "P",
                           "--program-path", "/p"}
            << "task type error!" << "";
        QTest::newRow("all types accepted")
            << QStringList{"--task-type", "task_type.all", "--language", "en", "--program-name", "P",
                           "--program-path", "/p"}
            << "" << "";
        QTest::newRow("no parameter file") << base << "" << "";
        QTest::newRow("blank parameter path means none")
            << base + QStringList{"--program-parameters-file", "   "} << "" << "";
        QTest::newRow("parameter file read untrimmed")
            << base + QStringList{"--program-parameters-file", json} << "" << "  {\"fields\": []}\n";
        QTest::newRow("text that is not JSON passes")
            << base + QStringList{"--program-parameters-file", notJson} << "" << "not json at all";
        QTest::newRow("missing parameter file")
            << base + QStringList{"--program-parameters-file", m_dir.filePath("absent.json")}
            << "Program parameter JSON file not found!" << "";
        QTest::newRow("blank parameter file")
            << base + QStringList{"--program-parameters-file", blank} << "Program parameter JSON file is empty!" << "";
        if (geteuid() != 0) // root reads any file
            QTest::newRow("unreadable parameter file")
                << base + QStringList{"--program-parameters-file", unreadable}
                << "Failed to open program parameter JSON file!" << "";
    }

    void settingsAreCheckedInOrder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        QFETCH(QString, parameterText);
        QCommandLineParser parser;
        MCsManagerEntry::addOptions(parser);
        QVERIFY2(parser.parse(QStringList{"Tallowick"} + arguments), qPrintable(parser.errorText()));
        MCsManagerEntry::LaunchSettings settings = MCsManagerEntry::settingsFrom(parser);
        QCOMPARE(MCsManagerEntry::checkSettings(&settings), refusal);
        QCOMPARE(settings.parameterText, parameterText);
    }

    void trimmedValues()
    {
        QCommandLineParser parser;
        MCsManagerEntry::addOptions(parser);
        QVERIFY(parser.parse({"Tallowick", "--task-type", " task_type.test ", "--language", " cn ", "--program-name",
                              " My Program ", "--program-path", " /opt/p "}));
        const MCsManagerEntry::LaunchSettings s = MCsManagerEntry::settingsFrom(parser);
        QCOMPARE(s.taskType, QString("task_type.test"));
        QCOMPARE(s.language, QString("cn"));
        QCOMPARE(s.programName, QString("My Program"));
        QCOMPARE(s.programPath, QString("/opt/p"));
    }

    void programHelpVersionAndParserErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Vasko Task Scheduler 1.0.1";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--program-parameters-file <ppath>";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << "Unknown option 'bogus'";
        QTest::newRow("option without value") << QStringList{"--task-type"} << 1 << "Missing value after '--task-type'";
    }

    void programHelpVersionAndParserErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TALLOWICK_PROGRAM, arguments);
        QVERIFY(program.waitForFinished(60000));
        const QString text = QString::fromLocal8Bit(program.readAll());
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(text.contains(output), qPrintable(text));
    }
};

QTEST_MAIN(TestManagerEntry)
#include "tst_manager_entry.moc"
