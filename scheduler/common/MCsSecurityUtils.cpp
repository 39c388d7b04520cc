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

// A secret's value: a double-quoted text (also one escaped inside another
// JSON text), a single-quoted text, or a bare run up to a blank, comma or
// semicolon. Quoted values are taken whole, blanks included.
const QString kValue = QStringLiteral(
    R"((\\"(?:[^"\\]|\\(?!"))*(?:\\"|$)|"(?:[^"\\]|\\.)*(?:"|$)|'[^']*(?:'|$)|[^\s,;]+))");

// name, the quote that may close a quoted name (JSON keys), separator, value.
// A bare name takes blanks, ":" or "=" (any run of them) before its value,
// so "password hunter2" is a secret as much as "password=hunter2"; a quoted
// name is a key only with ":" or "=" after it ("the 'token' field" is text).
QRegularExpression namedSecretPattern(const QString &names)
{
    return QRegularExpression(
        QStringLiteral("(%1)(\\\\?[\"']?)((?<=[\"'])\\s*[:=]\\s*|(?<![\"'])[\\s:=]+)").arg(names) + kValue,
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
        const QString value = m.captured(4);
        QString valueQuote;
        if (value.startsWith(QLatin1String("\\\"")))
            valueQuote = QStringLiteral("\\\"");
        else if (value.startsWith(QLatin1Char('"')) || value.startsWith(QLatin1Char('\'')))
            valueQuote = value.left(1);

        if (keyQuote.isEmpty() && valueQuote.isEmpty()) {
            // Plain "name: value" text keeps its long-standing form.
            out += name + QStringLiteral("=***REDACTED***");
        } else {
            // JSON or quoted text keeps its shape, so the log stays readable.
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

    QString out = replaceNamedSecrets(text, kNamed);
    // The bearer token goes before the authorization rule: that rule takes
    // only the word after the name ("Bearer") and would leave the token.
    out.replace(kBearer, QStringLiteral("bearer ***REDACTED***"));
    return replaceNamedSecrets(out, kAuth);
}

} // namespace Scheduler
