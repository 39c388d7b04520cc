#include "scheduler/common/Logger.h"
#include "scheduler/common/MCsSecurityUtils.h"

#include "platform/system/MCsFolderHandle.h"
#include "support/FileModes.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

#include <sys/stat.h>

using namespace Scheduler;

namespace {

QStringList g_echo;    // qDebug lines the logger echoed
QStringList g_warnings; // qWarning lines of its file side
QtMessageHandler g_previous = nullptr;

void captureMessages(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    if (type == QtDebugMsg && msg.startsWith(QLatin1String("[{\"level\"")))
        g_echo << msg;
    else if (type == QtWarningMsg)
        g_warnings << msg;
    else if (g_previous)
        g_previous(type, ctx, msg);
}

QStringList fileLines(const QString &path)
{
    QFile f(path);
    if (!f.open(QIODevice::ReadOnly))
        return {};
    QStringList lines = QString::fromUtf8(f.readAll()).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

const QRegularExpression kLinePattern(
    QStringLiteral(R"(^\[(\d{4}-\d\d-\d\dT\d\d:\d\d:\d\d)\] : (.*)$)"));

// Width of "[yyyy-MM-ddThh:mm:ss] : " in the file.
constexpr qint64 kLinePrefixBytes = 1 + 19 + 4;

} // namespace

class TestLogger : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase() { g_previous = qInstallMessageHandler(captureMessages); }
    void cleanupTestCase() { qInstallMessageHandler(g_previous); }
    void init();
    void cleanup();

    void fileLineAndEcho();
    void levelsBelowMinimumLeaveNoTrace();
    void lineBreaksCannotForgeEntries();
    void auditAndSecurityEvent();

    void redactMessage_data();
    void redactMessage();
    void redactContext_data();
    void redactContext();

    void rotationAtExactThreshold();
    void failedRotationKeepsContent();
    void deletedLogIsMadeAgainAtRotation_data();
    void deletedLogIsMadeAgainAtRotation();
    void missingFolderWarnsEveryEntry();
    void newFileIsOwnerReadWriteGroupRead();

    void debugSwitchFile();

private:
    QTemporaryDir m_dir;
    QString m_log;
    // A folder held for the logger, as the service holds its store folder.
    std::unique_ptr<MCsFolderHandle> m_heldFolder;
};

void TestLogger::init()
{
    QVERIFY(m_dir.isValid());
    m_log = m_dir.filePath(QStringLiteral("test_%1.log").arg(QTest::currentTestFunction()));
    QFile::remove(m_log);
    QFile::remove(m_log + QStringLiteral(".1"));
    Logger::instance().setLogFilePath(m_log);
    Logger::instance().setMinLevel(LogLevel::INFO);
    g_echo.clear();
    g_warnings.clear();
}

void TestLogger::cleanup()
{
    Logger::instance().setLogFilePath(QString());
    Logger::instance().setMinLevel(LogLevel::INFO);
    m_heldFolder.reset(); // only once the logger has let it go
}

void TestLogger::fileLineAndEcho()
{
    Logger::instance().info(QStringLiteral("Source A"), QStringLiteral("hello world"));
    Logger::instance().warn(QStringLiteral("Source B"), QStringLiteral("with context"),
                            QJsonObject{{QStringLiteral("n"), 7}});

    const QStringList lines = fileLines(m_log);
    QCOMPARE(lines.size(), 2);
    const auto first = kLinePattern.match(lines.at(0));
    QVERIFY2(first.hasMatch(), qPrintable(lines.at(0)));
    QCOMPARE(first.captured(2), QStringLiteral("hello world"));
    // Level, source and context belong to the echo only.
    QCOMPARE(kLinePattern.match(lines.at(1)).captured(2), QStringLiteral("with context"));
    QVERIFY(!lines.at(1).contains(QLatin1String("WARN")));
    QVERIFY(!lines.at(1).contains(QLatin1String("Source B")));

    QCOMPARE(g_echo.size(), 2);
    const QJsonArray plain = QJsonDocument::fromJson(g_echo.at(0).toUtf8()).array();
    QCOMPARE(plain.size(), 4);
    QCOMPARE(plain.at(0).toObject().value(QStringLiteral("level")).toString(), QStringLiteral("INFO"));
    QCOMPARE(plain.at(1).toObject().value(QStringLiteral("timestamp")).toString(), first.captured(1));
    QCOMPARE(plain.at(2).toObject().value(QStringLiteral("source")).toString(), QStringLiteral("Source A"));
    QCOMPARE(plain.at(3).toObject().value(QStringLiteral("message")).toString(), QStringLiteral("hello world"));
    const QJsonArray withContext = QJsonDocument::fromJson(g_echo.at(1).toUtf8()).array();
    QCOMPARE(withContext.size(), 5);
    QCOMPARE(withContext.at(0).toObject().value(QStringLiteral("level")).toString(), QStringLiteral("WARN"));
    QCOMPARE(withContext.at(4).toObject().value(QStringLiteral("context")).toObject(),
             (QJsonObject{{QStringLiteral("n"), 7}}));
    // Compact: the echo is exactly the serialised array.
    QCOMPARE(g_echo.at(1), QString::fromUtf8(QJsonDocument(withContext).toJson(QJsonDocument::Compact)));
}

void TestLogger::levelsBelowMinimumLeaveNoTrace()
{
    Logger::instance().debug(QStringLiteral("s"), QStringLiteral("dropped"));
    QVERIFY(!QFileInfo::exists(m_log));
    QVERIFY(g_echo.isEmpty());

    Logger::instance().setMinLevel(LogLevel::ERROR);
    Logger::instance().warn(QStringLiteral("s"), QStringLiteral("dropped too"));
    Logger::instance().error(QStringLiteral("s"), QStringLiteral("kept"));
    QCOMPARE(fileLines(m_log).size(), 1);
    QCOMPARE(g_echo.size(), 1);

    Logger::instance().setMinLevel(LogLevel::DEBUG);
    Logger::instance().debug(QStringLiteral("s"), QStringLiteral("now kept"));
    QCOMPARE(fileLines(m_log).size(), 2);
}

void TestLogger::lineBreaksCannotForgeEntries()
{
    Logger::instance().info(QStringLiteral("s"),
                            QStringLiteral("first\n[2020-01-01T00:00:00] : forged\r\nmore"));
    const QStringList lines = fileLines(m_log);
    QCOMPARE(lines.size(), 1);
    QCOMPARE(kLinePattern.match(lines.at(0)).captured(2),
             QStringLiteral("first\\n[2020-01-01T00:00:00] : forged\\r\\nmore"));
    // The echo is one JSON text; the message inside it keeps its real breaks.
    QCOMPARE(g_echo.size(), 1);
    QVERIFY(!g_echo.at(0).contains(QLatin1Char('\n')));
    QCOMPARE(QJsonDocument::fromJson(g_echo.at(0).toUtf8()).array().at(3).toObject()
                 .value(QStringLiteral("message")).toString(),
             QStringLiteral("first\n[2020-01-01T00:00:00] : forged\r\nmore"));
}

void TestLogger::auditAndSecurityEvent()
{
    Logger::instance().audit(QStringLiteral("task.delete"), QStringLiteral("system"));
    Logger::instance().securityEvent(QStringLiteral("malformed_request"), QStringLiteral("bad"),
                                     QJsonObject{{QStringLiteral("cmd"), QStringLiteral("x")}});
    QCOMPARE(g_echo.size(), 2);
    const QJsonArray audit = QJsonDocument::fromJson(g_echo.at(0).toUtf8()).array();
    QCOMPARE(audit.at(0).toObject().value(QStringLiteral("level")).toString(), QStringLiteral("INFO"));
    QCOMPARE(audit.at(2).toObject().value(QStringLiteral("source")).toString(), QStringLiteral("audit"));
    QCOMPARE(audit.at(3).toObject().value(QStringLiteral("message")).toString(),
             QStringLiteral("Administrative action: task.delete"));
    const QJsonObject auditContext = audit.at(4).toObject().value(QStringLiteral("context")).toObject();
    QCOMPARE(auditContext.keys(), (QStringList{"action", "timestamp", "userId"}));

    const QJsonArray security = QJsonDocument::fromJson(g_echo.at(1).toUtf8()).array();
    QCOMPARE(security.at(0).toObject().value(QStringLiteral("level")).toString(), QStringLiteral("WARN"));
    QCOMPARE(security.at(2).toObject().value(QStringLiteral("source")).toString(), QStringLiteral("security"));
    QCOMPARE(security.at(3).toObject().value(QStringLiteral("message")).toString(),
             QStringLiteral("Security event: malformed_request - bad"));
    const QJsonObject securityContext = security.at(4).toObject().value(QStringLiteral("context")).toObject();
    QCOMPARE(securityContext.keys(), (QStringList{"context", "details", "event", "timestamp"}));
}

void TestLogger::redactMessage_data()
{
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");

    QTest::newRow("colon and blank") << "login password: hunter2 ok" << "login password=***REDACTED*** ok";
    QTest::newRow("equals, stops at comma") << "token=abc,next" << "token=***REDACTED***,next";
    QTest::newRow("any case") << "PassWord=x;y" << "PassWord=***REDACTED***;y";
    QTest::newRow("inside a longer word") << "monkey=banana" << "monkey=***REDACTED***";
    QTest::newRow("bearer") << "sent Bearer abc.DEF-123_~+/== done" << "sent bearer ***REDACTED*** done";
    QTest::newRow("authorization header keeps no token")
        << "Authorization: Bearer abc123" << "Authorization=***REDACTED***";
    QTest::newRow("auth") << "auth: xyz" << "auth=***REDACTED***";
    QTest::newRow("nothing secret") << "plain text, nothing here" << "plain text, nothing here";
    // A name, then blanks, ":" or "=" in any run, then the value.
    QTest::newRow("blank") << "password hunter2" << "password=***REDACTED***";
    QTest::newRow("blank, in a reply") << "Unknown command: password hunter2"
                                       << "Unknown command: password=***REDACTED***";
    QTest::newRow("blanks and a tab") << "token \t abc next" << "token=***REDACTED*** next";
    QTest::newRow("colon, no blank") << "pwd:s3cr3t;next" << "pwd=***REDACTED***;next";
    QTest::newRow("equals") << "secret=abc" << "secret=***REDACTED***";
    QTest::newRow("blanks around equals") << "api_key = abc def" << "api_key=***REDACTED*** def";
    QTest::newRow("colon and equals") << "passwd := x y" << "passwd=***REDACTED*** y";
    QTest::newRow("names as words, each before a value")
        << "the key is missing; token expired" << "the key=***REDACTED*** missing; token=***REDACTED***";
    QTest::newRow("auth, blank") << "auth xyz" << "auth=***REDACTED***";
    QTest::newRow("name at the end") << "no value after the password" << "no value after the password";
    QTest::newRow("name inside a word, blank") << "keyboard token2 x" << "keyboard token2 x";
    // SQLite's own texts (as the driver reports them) stay readable.
    QTest::newRow("sqlite foreign key") << "FOREIGN KEY constraint failed" << "FOREIGN KEY constraint failed";
    QTest::newRow("sqlite foreign key, driver text")
        << "FOREIGN KEY constraint failed Unable to fetch row" << "FOREIGN KEY constraint failed Unable to fetch row";
    QTest::newRow("sqlite foreign key mismatch")
        << R"(foreign key mismatch - "tasks" referencing "task_groups")"
        << R"(foreign key mismatch - "tasks" referencing "task_groups")";
    QTest::newRow("sqlite primary key")
        << "table t has more than one primary key; PRIMARY KEY missing on table t"
        << "table t has more than one primary key; PRIMARY KEY missing on table t";
    QTest::newRow("sqlite unique") << "UNIQUE constraint failed: tasks.name"
                                   << "UNIQUE constraint failed: tasks.name";
    QTest::newRow("sqlite not null") << "NOT NULL constraint failed: task_groups.name"
                                     << "NOT NULL constraint failed: task_groups.name";
    QTest::newRow("sqlite check") << "CHECK constraint failed" << "CHECK constraint failed";
    QTest::newRow("sqlite check, named") << "CHECK constraint failed: display_order >= 0"
                                         << "CHECK constraint failed: display_order >= 0";
    QTest::newRow("sqlite authorizer") << "authorization denied" << "authorization denied";
    // ...but not a secret written after them.
    QTest::newRow("secret after sqlite's words")
        << "FOREIGN KEY password hunter2" << "FOREIGN KEY password=***REDACTED***";
    QTest::newRow("key alone") << "key abc" << "key=***REDACTED***";
    QTest::newRow("authorization, blank") << "authorization xyz" << "authorization=***REDACTED***";
    QTest::newRow("compound key name") << "db_password=abc" << "db_password=***REDACTED***";
    // JSON text, as in logged requests: quoted names and quoted values.
    QTest::newRow("json quoted key")
        << R"({"password":"hunter2","x":1})" << R"({"password":"***REDACTED***","x":1})";
    QTest::newRow("json quoted value with blanks")
        << R"({"apiKey": "my secret words", "x":1})" << R"({"apiKey": "***REDACTED***", "x":1})";
    QTest::newRow("json number value") << R"({"pwd":123456})" << R"({"pwd":***REDACTED***)";
    QTest::newRow("json key with prefix")
        << R"({"userPassword":"p@ss"})" << R"({"userPassword":"***REDACTED***"})";
    QTest::newRow("json escaped inside a string")
        << R"({"raw":"{\"token\":\"t0k3n\"}"})" << R"({"raw":"{\"token\":\"***REDACTED***\"}"})";
    QTest::newRow("json cut short") << R"({"secret":"abcdef)" << R"({"secret":***REDACTED***)";
    QTest::newRow("json authorization")
        << R"({"Authorization":"Bearer abc"})" << R"({"Authorization":"***REDACTED***"})";
    // A scheme word and its token are one value.
    QTest::newRow("name, then a scheme and its token")
        << "token: Bearer xyz789 next" << "token=***REDACTED*** next";
    QTest::newRow("authorization basic")
        << "Authorization: Basic dXNlcjpodW50ZXIy next" << "Authorization=***REDACTED*** next";
    QTest::newRow("authorization basic, in a JSON text")
        << R"({"header":"Authorization: Basic dXNlcjpodW50ZXIy"})" << R"({"header":"Authorization=***REDACTED***"})";
    QTest::newRow("scheme word in any case") << "auth=DIGEST abc, next" << "auth=***REDACTED***, next";
    // A tab or a line break as it stands, and as a JSON text escapes it.
    QTest::newRow("tab") << "password\tSEK next" << "password=***REDACTED*** next";
    QTest::newRow("line break") << "secret\nSEK\nnext" << "secret=***REDACTED***\nnext";
    QTest::newRow("escaped tab in a JSON text")
        << R"({"note":"password\tSEK"})" << R"({"note":"password=***REDACTED***"})";
    QTest::newRow("escaped line break in a JSON text")
        << R"(["token\nSEK","x"])" << R"(["token=***REDACTED***","x"])";
    // A URL's password, whatever the scheme; the user name stays.
    QTest::newRow("url password")
        << "openUrl: failed for https://bob:secret@host.example/a?b=1 now"
        << "openUrl: failed for https://bob:***REDACTED***@host.example/a?b=1 now";
    QTest::newRow("database url password")
        << "Task run failed: runId=1, error=postgres://admin:s3cr3t@db:5432/x"
        << "Task run failed: runId=1, error=postgres://admin:***REDACTED***@db:5432/x";
    QTest::newRow("url password with an at sign")
        << "ftp://u:p@ss@host/f" << "ftp://u:***REDACTED***@host/f";
    QTest::newRow("url password in a JSON text")
        << R"({"openUrl":"https://bob:secret@host/x"})" << R"({"openUrl":"https://bob:***REDACTED***@host/x"})";
    QTest::newRow("url without a password") << "https://host.example:8080/path" << "https://host.example:8080/path";
    QTest::newRow("url with a user only") << "ssh://git@host/repo" << "ssh://git@host/repo";
    // An unclosed quote is no quoted value: it does not take the line.
    QTest::newRow("unclosed single quote")
        << "Invalid key 'F5 for task Morning; will not run, retry later"
        << "Invalid key=***REDACTED*** for task Morning; will not run, retry later";
    QTest::newRow("unclosed double quote") << R"(password "abc def)" << R"(password=***REDACTED*** def)";
    QTest::newRow("closed single quote") << "Invalid key 'F5' for task" << "Invalid key '***REDACTED***' for task";
    // A value inside a JSON string keeps the closing quote of that string.
    QTest::newRow("value before a JSON string's end")
        << R"({"msg":"password: hunter2","x":1})" << R"({"msg":"password=***REDACTED***","x":1})";
    QTest::newRow("quoted JSON value keeps its closing quote")
        << R"({"token":"a\"b","x":1})" << R"({"token":"***REDACTED***","x":1})";
    // A scheme and its token apart by a tab or a line break, as they stand
    // and as a JSON text escapes them.
    QTest::newRow("scheme, tab, token") << "Authorization: Bearer\txyz next" << "Authorization=***REDACTED*** next";
    QTest::newRow("scheme, line break, token") << "Authorization: Basic\ndXNl next" << "Authorization=***REDACTED*** next";
    QTest::newRow("scheme, escaped tab, token in a JSON text")
        << R"({"h":"token: Bearer\txyz"})" << R"({"h":"token=***REDACTED***"})";
    QTest::newRow("scheme, escaped line break, token in a JSON text")
        << R"({"h":"Authorization: Basic\ndXNl"})" << R"({"h":"Authorization=***REDACTED***"})";
    // An apostrophe later in the line closes no quote opened before it.
    QTest::newRow("unclosed single quote, apostrophe later")
        << "Invalid key 'F5 for task Morning; won't run" << "Invalid key=***REDACTED*** for task Morning; won't run";
    // A quoted name is a key only before ":" or "=".
    QTest::newRow("quoted name as a word") << "the 'token' field is missing" << "the 'token' field is missing";
}

void TestLogger::redactMessage()
{
    QFETCH(QString, input);
    QFETCH(QString, expected);
    QCOMPARE(MCsSecurityUtils::redactMessage(input), expected);
    // The rows on JSON texts: a JSON text stays JSON.
    if (QString::fromLatin1(QTest::currentDataTag()).contains(QLatin1String("JSON")))
        QVERIFY2(!QJsonDocument::fromJson(expected.toUtf8()).isNull(), qPrintable(expected));
}

void TestLogger::redactContext_data()
{
    QTest::addColumn<QJsonObject>("input");
    QTest::addColumn<QJsonObject>("expected");
    const QString r = QStringLiteral("***REDACTED***");

    QTest::newRow("sensitive key names")
        << QJsonObject{{"userPassword", "a"}, {"Author", "b"}, {"className", "c"}, {"tokenCount", 5},
                       {"API_KEY", QJsonArray{1, 2}}, {"name", "ok"}}
        << QJsonObject{{"userPassword", r}, {"Author", r}, {"className", r}, {"tokenCount", r},
                       {"API_KEY", r}, {"name", "ok"}};
    QTest::newRow("string value by message rules")
        << QJsonObject{{"note", "password: abc def"}}
        << QJsonObject{{"note", "password=***REDACTED*** def"}};
    QTest::newRow("nested objects")
        << QJsonObject{{"a", QJsonObject{{"b", QJsonObject{{"secret", "x"}, {"n", 1}}}}}}
        << QJsonObject{{"a", QJsonObject{{"b", QJsonObject{{"secret", r}, {"n", 1}}}}}};
    QTest::newRow("strings and objects inside arrays")
        << QJsonObject{{"args", QJsonArray{"--user", "token=abc", QJsonObject{{"password", "p"}},
                                           QJsonArray{"key: k"}, 3}}}
        << QJsonObject{{"args", QJsonArray{"--user", "token=***REDACTED***", QJsonObject{{"password", r}},
                                           QJsonArray{"key=***REDACTED***"}, 3}}};
    QTest::newRow("json text in a value")
        << QJsonObject{{"request", R"({"payload":{"pwd":"zzz"}})"}}
        << QJsonObject{{"request", R"({"payload":{"pwd":"***REDACTED***"}})"}};
}

void TestLogger::redactContext()
{
    QFETCH(QJsonObject, input);
    QFETCH(QJsonObject, expected);
    QCOMPARE(Logger::redactContext(input), expected);

    // The same redaction reaches both the file and the echo.
    Logger::instance().info(QStringLiteral("s"), QStringLiteral("entry"), input);
    QCOMPARE(g_echo.size(), 1);
    QCOMPARE(QJsonDocument::fromJson(g_echo.at(0).toUtf8()).array().at(4).toObject()
                 .value(QStringLiteral("context")).toObject(),
             expected);
}

void TestLogger::rotationAtExactThreshold()
{
    const QString message = QStringLiteral("rotation probe");
    const qint64 lineBytes = kLinePrefixBytes + message.toUtf8().size() + 1;
    {
        QFile f(m_log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(Logger::kMaxFileSize - lineBytes));
    }
    QFile old(m_log + QStringLiteral(".1"));
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("older generation\n");
    old.close();

    // Brings the file to exactly 5,242,880 bytes: appended, no rotation.
    Logger::instance().info(QStringLiteral("s"), message);
    QCOMPARE(QFileInfo(m_log).size(), Logger::kMaxFileSize);
    QCOMPARE(QFileInfo(m_log).size(), qint64(5242880));
    QCOMPARE(QFileInfo(m_log + QStringLiteral(".1")).size(), qint64(17));

    // One byte more would pass the limit: rotated first, the line starts a new file.
    Logger::instance().info(QStringLiteral("s"), message);
    QCOMPARE(QFileInfo(m_log + QStringLiteral(".1")).size(), Logger::kMaxFileSize);
    QCOMPARE(QFileInfo(m_log).size(), lineBytes);
    QCOMPARE(kLinePattern.match(fileLines(m_log).value(0)).captured(2), message);
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
}

void TestLogger::failedRotationKeepsContent()
{
    const QByteArray earlier = QByteArray("earlier entries\n").repeated(100);
    {
        QFile f(m_log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QCOMPARE(f.write(earlier), qint64(earlier.size()));
        QVERIFY(f.resize(Logger::kMaxFileSize)); // pads with zeros; full already
    }
    // A non-empty folder in the way of the rotated name: neither removing
    // it nor renaming onto it can succeed.
    QVERIFY(QDir().mkpath(m_log + QStringLiteral(".1/blocker")));

    Logger::instance().info(QStringLiteral("s"), QStringLiteral("after failed rotation"));

    QFile f(m_log);
    QVERIFY(f.open(QIODevice::ReadOnly));
    const QByteArray content = f.readAll();
    QVERIFY(content.startsWith(earlier));
    QVERIFY(content.size() > Logger::kMaxFileSize);
    QVERIFY(content.endsWith("] : after failed rotation\n"));
    QVERIFY(std::any_of(g_warnings.cbegin(), g_warnings.cend(),
                        [](const QString &w) { return w.startsWith(QLatin1String("Failed to rotate log file:")); }));
}

void TestLogger::deletedLogIsMadeAgainAtRotation_data()
{
    QTest::addColumn<bool>("heldByCaller");
    QTest::addColumn<QString>("folderFate");
    QTest::newRow("folder held by the caller, kept") << true << "kept";
    QTest::newRow("folder the logger opened, kept") << false << "kept";
    // Being removed, or removed and another put at its path: nothing may
    // be made in either.
    QTest::newRow("folder held by the caller, deleted") << true << "deleted";
    QTest::newRow("folder held by the caller, replaced") << true << "replaced";
}

// A log deleted while the program runs (its folder being emptied, say) is
// not made again at once, so the folder can still be removed; the next
// rotation makes a new file at its path, through the held folder, unless
// that folder went too.
void TestLogger::deletedLogIsMadeAgainAtRotation()
{
    QFETCH(bool, heldByCaller);
    QFETCH(QString, folderFate);
    const QString folder = m_dir.filePath(QStringLiteral("deleted log %1").arg(QTest::currentDataTag()));
    QVERIFY(QDir().mkpath(folder));
    const QString log = QDir(folder).filePath(QStringLiteral("x.log"));
    // Same-length entries, so the file's size after each is known.
    const auto entry = [](int n) { return QStringLiteral("entry %1").arg(n); };
    const qint64 lineBytes = kLinePrefixBytes + entry(0).toUtf8().size() + 1;
    {
        QFile f(log);
        QVERIFY(f.open(QIODevice::WriteOnly));
        QVERIFY(f.resize(Logger::kMaxFileSize - 2 * lineBytes));
    }
    if (heldByCaller) {
        m_heldFolder = std::make_unique<MCsFolderHandle>();
        QVERIFY(m_heldFolder->open(folder));
    }
    Logger::instance().setLogFilePath(log, m_heldFolder.get());
    Logger::instance().info(QStringLiteral("s"), entry(1)); // opens the file
    QCOMPARE(QFileInfo(log).size(), Logger::kMaxFileSize - lineBytes);

    QVERIFY(QFile::remove(log));
    // Brings the deleted file to the limit exactly: no rotation, no file.
    Logger::instance().info(QStringLiteral("s"), entry(2));
    QVERIFY(!QFileInfo::exists(log));
    if (folderFate != QLatin1String("kept")) {
        QVERIFY(QDir().rmdir(folder));
        if (folderFate == QLatin1String("replaced"))
            QVERIFY(QDir().mkdir(folder));
    }

    // Past the limit: the rotation.
    Logger::instance().info(QStringLiteral("s"), entry(3));
    Logger::instance().info(QStringLiteral("s"), entry(4));
    QVERIFY2(g_warnings.isEmpty(), qPrintable(g_warnings.join(QLatin1Char('\n'))));
    QVERIFY(!QFileInfo::exists(log + QStringLiteral(".1"))); // the deleted file had no name to keep
    if (folderFate == QLatin1String("deleted")) {
        QVERIFY(!QFileInfo::exists(folder));
        return;
    }
    if (folderFate == QLatin1String("replaced")) {
        QVERIFY2(QDir(folder).isEmpty(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot),
                 qPrintable(QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::NoDotAndDotDot).join(", ")));
        return;
    }
    const QStringList lines = fileLines(log);
    QCOMPARE(lines.size(), 2);
    QCOMPARE(kLinePattern.match(lines.at(0)).captured(2), entry(3));
    QCOMPARE(kLinePattern.match(lines.at(1)).captured(2), entry(4));
}

void TestLogger::missingFolderWarnsEveryEntry()
{
    const QString path = m_dir.filePath(QStringLiteral("no/such/folder/x.log"));
    Logger::instance().setLogFilePath(path);
    Logger::instance().info(QStringLiteral("s"), QStringLiteral("one"));
    Logger::instance().info(QStringLiteral("s"), QStringLiteral("two"));
    QVERIFY(!QFileInfo::exists(path));
    QCOMPARE(g_warnings.filter(QStringLiteral("Failed to open log file:")).size(), 2);
    QCOMPARE(g_echo.size(), 2); // still echoed
}

void TestLogger::newFileIsOwnerReadWriteGroupRead()
{
    // With DEBUG on, restricting the new file logs an entry of its own: it
    // must not wait for the logger's own lock.
    Logger::instance().setMinLevel(LogLevel::DEBUG);
    const mode_t oldMask = ::umask(0);
    Logger::instance().info(QStringLiteral("s"), QStringLiteral("first entry"));
    ::umask(oldMask);

    QCOMPARE(modeBits(m_log), QFile::ReadOwner | QFile::WriteOwner | QFile::ReadGroup);
    const QStringList lines = fileLines(m_log);
    QCOMPARE(lines.size(), 2);
    QVERIFY(lines.at(1).endsWith(QStringLiteral("Set file permissions to 0640 (owner rw, group r): ") + m_log));
}

void TestLogger::debugSwitchFile()
{
    QTemporaryDir programDir;
    QVERIFY(programDir.isValid());
    QCOMPARE(Logger::levelFromDebugSwitch(programDir.path()), LogLevel::INFO);
    QFile flag(QDir(programDir.path()).filePath(QStringLiteral("debug.txt")));
    QVERIFY(flag.open(QIODevice::WriteOnly));
    flag.close();
    QCOMPARE(Logger::levelFromDebugSwitch(programDir.path()), LogLevel::DEBUG);
    // Exact name only.
    QVERIFY(flag.rename(QDir(programDir.path()).filePath(QStringLiteral("debug.txt.off"))));
    QCOMPARE(Logger::levelFromDebugSwitch(programDir.path()), LogLevel::INFO);
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
