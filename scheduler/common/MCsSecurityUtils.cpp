#include "scheduler/common/MCsSecurityUtils.h"

#include "platform/system/MCsFileAccess.h"
#include "scheduler/common/Logger.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("MCsSecurityUtils");

constexpr unsigned int kOwnerOnlyFileMode = 0600;
constexpr unsigned int kLogFileMode = 0640;
constexpr unsigned int kOwnerOnlyDirMode = 0700;

const char *const kTraversalSequences[] = {
    "..", "./", ".\\", "/../", "\\..\\", "%2e%2e", "%2E%2E", "..%2f", "..%5c",
};

bool applyMode(const QString &path, unsigned int mode, const QString &successText, bool wantDir)
{
    const QFileInfo info(path);
    if (!info.exists() || (wantDir && !info.isDir())) {
        Logger::instance().warn(kSource, QStringLiteral("File does not exist: %1").arg(path));
        return false;
    }
    QString reason;
    if (!MCsFileAccess::setMode(path, mode, &reason)) {
        Logger::instance().error(kSource, QStringLiteral("Failed to set file security: %1").arg(reason));
        return false;
    }
    Logger::instance().debug(kSource, successText.arg(path));
    return true;
}

// A bare value: up to a blank, comma or semicolon, and short of a double
// quote that closes the JSON text around it ("msg":"password x") or of an
// escaped blank, line break or quote of a JSON text (\t, \n, \r, \"), so
// the text around the value keeps its shape.
const QString kBareValue = QStringLiteral(R"((?:[^\s,;"\\]|\\(?![tnr"])|"(?![\s,;}\]]|$))+)");

// The scheme words of an authorization value: the scheme and the token
// after it are one secret.
const QString kSchemeWords =
    QStringLiteral("bearer|basic|digest|negotiate|ntlm|token|hoba|mutual|dpop|aws4-hmac-sha256");

// A secret's value: a double-quoted text (also one escaped inside another
// JSON text), a single-quoted text, a scheme word with its token, or a bare
// value. Quoted values are taken whole, blanks included, but only when their
// quote closes: an unclosed quote is the start of a bare value, so it does
// not take the rest of the line. An apostrophe inside a later word ("won't")
// closes no single quote. The scheme and its token may stand apart by a tab
// or a line break a JSON text escaped.
const QString kValue = QStringLiteral(R"((?:(?<escaped>\\"(?:[^"\\]|\\(?!"))*\\")|(?<double>"(?:[^"\\]|\\.)*")|)"
                                      R"((?<single>'[^']*'(?!\w))|(?<bare>(?:%1)(?:\s|\\[tnr])+%2|%2)))")
                           .arg(kSchemeWords, kBareValue);

// name, the quote that may close a quoted name (JSON keys), separator, value.
// A bare name takes blanks, ":" or "=" (any run of them, also blanks and
// line breaks escaped in a JSON text) before its value, so
// "password hunter2" is a secret as much as "password=hunter2"; a quoted
// name is a key only with ":" or "=" after it ("the 'token' field" is text).
QRegularExpression namedSecretPattern(const QString &names)
{
    return QRegularExpression(
        QStringLiteral(R"((%1)(\\?["']?)((?<=["'])\s*[:=]\s*|(?<!["'])(?:[\s:=]|\\[tnr])+))").arg(names) + kValue,
        QRegularExpression::CaseInsensitiveOption);
}

QString replaceNamedSecrets(const QString &text, const QRegularExpression &re)
{
    QString out;
    qsizetype last = 0;
    auto it = re.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += QStringView(text).mid(last, m.capturedStart() - last);
        const QString name = m.captured(1);
        const QString keyQuote = m.captured(2);
        QString valueQuote;
        if (m.capturedStart(QStringLiteral("escaped")) >= 0)
            valueQuote = QStringLiteral("\\\"");
        else if (m.capturedStart(QStringLiteral("double")) >= 0)
            valueQuote = QStringLiteral("\"");
        else if (m.capturedStart(QStringLiteral("single")) >= 0)
            valueQuote = QStringLiteral("'");

        if (keyQuote.isEmpty() && valueQuote.isEmpty()) {
            // Plain "name: value" text keeps its long-standing form.
            out += name + QStringLiteral("=***REDACTED***");
        } else {
            // JSON or quoted text keeps its shape (both quotes of a quoted
            // value), so the log stays readable and a JSON line parses.
            out += name + keyQuote + m.captured(3) + valueQuote + QStringLiteral("***REDACTED***")
                   + valueQuote;
        }
        last = m.capturedEnd();
    }
    if (last == 0)
        return text;
    out += QStringView(text).mid(last);
    return out;
}

} // namespace

bool MCsSecurityUtils::setOwnerOnlyPermissions(const QString &filePath)
{
    return applyMode(filePath, kOwnerOnlyFileMode,
                     QStringLiteral("Set file permissions to 0600 (owner only): %1"), false);
}

bool MCsSecurityUtils::setOwnerAndAdminsReadPermissions(const QString &filePath)
{
    return applyMode(filePath, kLogFileMode,
                     QStringLiteral("Set file permissions to 0640 (owner rw, group r): %1"), false);
}

bool MCsSecurityUtils::setOwnerOnlyDirectoryPermissions(const QString &dirPath)
{
    return applyMode(dirPath, kOwnerOnlyDirMode,
                     QStringLiteral("Set directory permissions to 0700 (owner only): %1"), true);
}

bool MCsSecurityUtils::containsPathTraversal(const QString &path)
{
    for (const char *seq : kTraversalSequences) {
        if (path.contains(QLatin1String(seq), Qt::CaseSensitive))
            return true;
    }
    return false;
}

bool MCsSecurityUtils::validatePath(const QString &path, QString &error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("File path cannot be empty");
        return false;
    }
    if (containsPathTraversal(path)) {
        error = QStringLiteral("Path contains invalid traversal sequences");
        Logger::instance().warn(kSource, QStringLiteral("Path traversal attempt detected: %1").arg(path));
        return false;
    }
    if (path.contains(QChar(u'\0'))) {
        error = QStringLiteral("Path contains null bytes");
        Logger::instance().warn(kSource, QStringLiteral("Null byte in path detected: %1").arg(path));
        return false;
    }
    return true;
}

bool MCsSecurityUtils::validateProgramPath(const QString &path, QString &error)
{
    if (path.isEmpty()) {
        error = QStringLiteral("Program path cannot be empty");
        return false;
    }
    if (!validatePath(path, error))
        return false;
    const QFileInfo info(path);
    if (!info.exists()) {
        error = QStringLiteral("Program file does not exist: ") + path;
        return false;
    }
    if (!info.isFile()) {
        error = QStringLiteral("Program path is not a file: ") + path;
        return false;
    }
    constexpr QFileDevice::Permissions kAnyExecuteBit =
        QFileDevice::ExeOwner | QFileDevice::ExeGroup | QFileDevice::ExeOther;
    if (!(info.permissions() & kAnyExecuteBit)) {
        error = QStringLiteral("Program file is not executable: ") + path;
        return false;
    }
    return true;
}

QString MCsSecurityUtils::redactMessage(const QString &text)
{
    // SQLite's own error texts must stay readable: in them "KEY" is the SQL
    // word of "FOREIGN KEY" and "PRIMARY KEY" ("FOREIGN KEY constraint
    // failed", "foreign key mismatch"), and "authorization denied" is the
    // refusal of its authorizer; none of them is a name with a secret.
    static const QRegularExpression kNamed = namedSecretPattern(
        QStringLiteral(R"(password|passwd|pwd|token|secret|(?<!foreign\s)(?<!primary\s)key|apikey|api_key)"));
    static const QRegularExpression kBearer(QStringLiteral(R"(bearer\s+[a-zA-Z0-9\-._~+/]+=*)"),
                                            QRegularExpression::CaseInsensitiveOption);
    static const QRegularExpression kAuth =
        namedSecretPattern(QStringLiteral(R"(authorization(?!\s+denied\b)|auth)"));

    // The password of a URL's user information (scheme://user:password@host),
    // wherever a URL is written; the user name stays readable.
    static const QRegularExpression kUrlPassword(
        QStringLiteral(R"(\b([a-z][a-z0-9+.\-]*://[^\s/?#@:"']*):[^\s/?#"']*@)"),
        QRegularExpression::CaseInsensitiveOption);

    QString out = text;
    out.replace(kUrlPassword, QStringLiteral("\\1:***REDACTED***@"));
    out = replaceNamedSecrets(out, kNamed);
    // A bearer token without a name before it.
    out.replace(kBearer, QStringLiteral("bearer ***REDACTED***"));
    return replaceNamedSecrets(out, kAuth);
}

} // namespace Scheduler
