// The file naming shared by the recorder, the service and the manager: how a
// pattern becomes a name in a scheduled run and in a recording by hand, and
// the one rule for names longer than a file system takes (255 bytes of UTF-8).
#include "scheduler/common/MCsFileNaming.h"

#include <QJsonObject>
#include <QTest>

#include <optional>

Q_DECLARE_METATYPE(std::optional<QString>)

namespace {

const QDateTime kStart(QDate(2026, 12, 15), QTime(9, 5, 7));

QString repeated(const char *text, int times)
{
    return QString::fromUtf8(text).repeated(times);
}

// An audio task as the manager writes it, with a custom output pattern.
QJsonObject customTask(const QString &name, const QString &pattern, const QString &format)
{
    QJsonObject params{{"outputSettings", QJsonObject{{"mode", "Custom"},
                                                       {"customFolder", "/tmp"},
                                                       {"customFileNamePattern", pattern}}}};
    if (!format.isNull())
        params.insert("dynamicParams", QJsonObject{{"outputFormat", format}});
    return QJsonObject{{"name", name}, {"paramsJson", params}};
}

} // namespace

class TestFileNaming : public QObject
{
    Q_OBJECT

private slots:
    // A scheduled run gives [TaskName] the task's name and [Counter] the
    // file's number; by hand the tags stay as they are, as they always have.
    void baseName_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<std::optional<QString>>("taskName");
        QTest::addColumn<int>("index");
        QTest::addColumn<QString>("expected");
        const std::optional<QString> byHand;
        QTest::newRow("by hand keeps the tags") << "" << "[TaskName]-[Counter]" << byHand << 0
                                                << "[TaskName]-[Counter]_0000";
        QTest::newRow("scheduled: name and counter") << "" << "[TaskName]-[Counter]"
                                                     << std::optional<QString>("Morning news") << 3
                                                     << "Morning news-0003";
        QTest::newRow("scheduled: counter replaces the suffix")
            << "" << "rec_[Counter]" << std::optional<QString>("x") << 12 << "rec_0012";
        QTest::newRow("scheduled without counter keeps the suffix")
            << "" << "[YYYY-MM-DD]_[TaskName]" << std::optional<QString>("Show") << 1 << "[2026-12-15]_Show_0001";
        QTest::newRow("scheduled: counter twice") << "" << "[Counter]-[Counter]" << std::optional<QString>("t") << 7
                                                  << "0007-0007";
        QTest::newRow("task name made safe") << "" << "[TaskName]" << std::optional<QString>("../a/b:c*?\"<>|\x1b")
                                             << 0 << "_a_b_c________0000";
        QTest::newRow("leading dots of the whole name dropped")
            << "" << "[TaskName]" << std::optional<QString>("..hidden") << 0 << "hidden_0000";
        QTest::newRow("direction marks become _") << "" << "[TaskName]"
                                                  << std::optional<QString>(QStringLiteral("a\u202Eb\u2066c")) << 0
                                                  << "a_b_c_0000";
        QTest::newRow("a task name holding date letters and tags stays as it is")
            << "" << "[hh]-[TaskName]" << std::optional<QString>("MM hh [Counter]") << 2 << "[09]-MM hh [Counter]_0002";
        QTest::newRow("tags are case-sensitive") << "" << "[taskname]-[COUNTER]" << std::optional<QString>("n") << 0
                                                 << "[taskname]-[COUNTER]_0000";
        QTest::newRow("empty pattern, scheduled") << "" << "" << std::optional<QString>("n") << 4
                                                  << "20261215_090507_0004";
        QTest::newRow("prefix in front") << "p-" << "[TaskName]" << std::optional<QString>("n") << 0 << "p-n_0000";
        QTest::newRow("the manager help's example") << "" << "[YYYY-MM-DD][hh-mm-ss]_[TaskName]"
                                                    << std::optional<QString>("MyTask") << 0
                                                    << "[2026-12-15][09-05-07]_MyTask_0000";
        QTest::newRow("the default pattern by hand") << "" << "[YYYY-MM-DD][hh-mm-ss]" << byHand << 0
                                                     << "[2026-12-15][09-05-07]_0000";
    }
    void baseName()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, pattern);
        QFETCH(std::optional<QString>, taskName);
        QFETCH(int, index);
        QFETCH(QString, expected);
        QCOMPARE(MCsFileNaming::baseName(prefix, pattern, kStart, index, taskName), expected);
    }

    // The rule counts bytes of the whole first file name: prefix, expanded
    // pattern, "_0000" unless [Counter] stands for it, and the longer of the
    // audio and the subtitle extension.
    void tooLong_data()
    {
        QTest::addColumn<QString>("prefix");
        QTest::addColumn<QString>("pattern");
        QTest::addColumn<std::optional<QString>>("taskName");
        QTest::addColumn<QString>("extension");
        QTest::addColumn<int>("bytes"); // of the name with its extension
        const std::optional<QString> byHand;
        // "_0000" and ".wav" add 9 bytes.
        QTest::newRow("short") << "" << "[YYYY-MM-DD][hh-mm-ss]" << byHand << "wav" << 31;
        QTest::newRow("just under") << "" << repeated("a", 246) << byHand << "wav" << 255;
        QTest::newRow("just over") << "" << repeated("a", 247) << byHand << "wav" << 256;
        QTest::newRow("date letters are as wide as their values") << "" << repeated("YYYY", 61) + "MM" << byHand
                                                                  << "wav" << 255;
        QTest::newRow("the subtitle extension when the audio one is shorter")
            << "" << repeated("a", 246) << byHand << "wv" << 255;
        QTest::newRow("a longer audio extension") << "" << repeated("a", 246) << byHand << "flac" << 256;
        QTest::newRow("the prefix counts") << repeated("p", 10) << repeated("a", 237) << byHand << "wav" << 256;
        QTest::newRow("multibyte: 2-byte letters, under") << "" << repeated("\xC3\xA9", 123) << byHand << "wav" << 255;
        QTest::newRow("multibyte: 2-byte letters, over") << "" << repeated("\xC3\xA9", 124) << byHand << "wav" << 257;
        QTest::newRow("multibyte: 3-byte letters, over") << "" << repeated("\xE6\x97\xA5", 83) << byHand << "wav"
                                                         << 258;
        QTest::newRow("multibyte: 4-byte letters, under") << "" << repeated("\xF0\x9F\x8E\xB5", 61) << byHand
                                                          << "wav" << 253;
        QTest::newRow("a control mark counts as the _ it becomes")
            << "" << repeated("\xE2\x80\xAE", 246) << byHand << "wav" << 255;
        QTest::newRow("the task's name in the pattern") << "" << "[TaskName]-[Counter]"
                                                        << std::optional<QString>(repeated("\xE6\x97\xA5", 82))
                                                        << "mp3" << 255;
        QTest::newRow("the task's name, one byte over") << "x" << "[TaskName]-[Counter]"
                                                        << std::optional<QString>(repeated("\xE6\x97\xA5", 82))
                                                        << "mp3" << 256;
        QTest::newRow("the same tags by hand count as text")
            << "" << "[TaskName]-[Counter]" << byHand << "mp3" << 29;
    }
    void tooLong()
    {
        QFETCH(QString, prefix);
        QFETCH(QString, pattern);
        QFETCH(std::optional<QString>, taskName);
        QFETCH(QString, extension);
        QFETCH(int, bytes);
        const QString refusal = MCsFileNaming::tooLongRefusal(prefix, pattern, kStart, taskName, extension);
        if (bytes <= MCsFileNaming::kMaxFileNameBytes) {
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            return;
        }
        const QString name = MCsFileNaming::tooLongName(prefix, pattern, kStart, taskName, extension);
        QCOMPARE(name.toUtf8().size(), bytes);
        QCOMPARE(refusal, QStringLiteral("The file name is too long: ") + name);
        QVERIFY2(name.startsWith(MCsFileNaming::baseName(prefix, pattern, kStart, 0, taskName) + "."),
                 qPrintable(name));
    }

    // The service's form of the rule reads the task: its name for
    // [TaskName], its format for the extension; a task that does not name its
    // files itself is not the rule's business.
    void taskCheck_data()
    {
        QTest::addColumn<QJsonObject>("task");
        QTest::addColumn<bool>("refused");
        QTest::newRow("the manager's default") << customTask("t", "[YYYY-MM-DD][hh-mm-ss]", "MP3") << false;
        QTest::newRow("284-byte names") << customTask("t", repeated("a", 275), "WAV") << true;
        QTest::newRow("just under with MP3") << customTask("t", repeated("a", 246), "MP3") << false;
        QTest::newRow("FLAC's extension is one byte longer")
            << customTask("t", repeated("a", 246), "FLAC - Free Lossless Audio Codec") << true;
        QTest::newRow("no format: counted with the shortest extension")
            << customTask("t", repeated("a", 246), QString()) << false;
        QTest::newRow("no format, one byte more") << customTask("t", repeated("a", 247), QString()) << true;
        QTest::newRow("a long task name in the pattern")
            << customTask(repeated("\xC3\xA9", 125), "[TaskName]", "MP3") << true;
        QTest::newRow("the same name, pattern without the tag")
            << customTask(repeated("\xC3\xA9", 125), "[Counter]", "MP3") << false;
        QJsonObject byDefault = customTask("t", repeated("a", 300), "MP3");
        QJsonObject params = byDefault.value("paramsJson").toObject();
        QJsonObject output = params.value("outputSettings").toObject();
        output.insert("mode", "UseDefault");
        params.insert("outputSettings", output);
        byDefault.insert("paramsJson", params);
        QTest::newRow("the recorder's own naming") << byDefault << false;
        QTest::newRow("no parameters") << QJsonObject{{"name", "t"}} << false;
    }
    void taskCheck()
    {
        QFETCH(QJsonObject, task);
        QFETCH(bool, refused);
        const QString refusal = MCsFileNaming::checkTaskFileName(task, kStart);
        if (!refused) {
            QVERIFY2(refusal.isEmpty(), qPrintable(refusal));
            return;
        }
        QVERIFY2(refusal.startsWith(QStringLiteral("The file name is too long: ")), qPrintable(refusal));
        const QString name = refusal.mid(QStringLiteral("The file name is too long: ").size());
        QVERIFY2(name.toUtf8().size() > MCsFileNaming::kMaxFileNameBytes, qPrintable(name));
    }
};

QTEST_GUILESS_MAIN(TestFileNaming)
#include "tst_file_naming.moc"
