/*
 * Reads a catalogue of downloadable models from JSON, builds the URL it is fetched from, and ties
 * its entries to model files on disk. Parsing is lenient: missing or mistyped fields become empty
 * or zero instead of failing the whole catalogue. Since model names come from that JSON and end up
 * in file paths, they are checked before a path is built or a file is matched. markDownloaded()
 * works on the parsed entries and can be repeated whenever the folders change.
 */
#include "recorder/voice/MCsWhisperModelCatalog.h"

#include <QDir>
#include <QFileInfo>
#include <QJsonArray>

namespace {
QString text(const QJsonObject &obj, const char *key)
{
    const QJsonValue v = obj.value(QLatin1String(key));
    return v.isString() ? v.toString() : QString();
}

// Accepts a JSON number or a string of digits, and gives 0 for anything else: 1536.7 becomes 1536,
// " 1536 " becomes 1536, while -1 and "1.5e3" become 0.
qint64 size(const QJsonValue &v)
{
    if (v.isDouble()) {
        const double d = v.toDouble();
        // The bound lies just below 2^53, up to which a double holds every whole number exactly;
        // it also keeps the cast within qint64, where an overflow would be undefined.
        return d >= 0 && d < 9.0e15 ? qint64(d) : 0;
    }
    if (v.isString()) {
        bool ok = false;
        const qint64 n = v.toString().trimmed().toLongLong(&ok);
        return ok && n >= 0 ? n : 0;
    }
    return 0;
}
} // namespace

MCsWhisperModelInfo MCsWhisperModelInfo::fromJson(const QJsonObject &obj)
{
    MCsWhisperModelInfo m;
    m.modelName = text(obj, "model_name");
    m.language = text(obj, "language");
    m.precision = text(obj, "precision");
    m.fileSizeBytes = size(obj.value(QLatin1String("file_size_bytes")));
    m.md5 = text(obj, "md5");
    // A missing or non-array value yields an empty list, and markDownloaded() then never reports
    // the entry as installed.
    for (const QJsonValue &d : obj.value(QLatin1String("downloads")).toArray()) {
        if (!d.isObject())
            continue;
        const QJsonObject o = d.toObject();
        m.downloads.append({text(o, "url"), text(o, "region")});
    }
    return m;
}

MCsWhisperModelCatalog MCsWhisperModelCatalog::fromJson(const QJsonObject &obj)
{
    MCsWhisperModelCatalog c;
    c.schemaVersion = text(obj, "schema_version");
    c.modelFamily = text(obj, "model_family");
    for (const QJsonValue &m : obj.value(QLatin1String("models")).toArray())
        if (m.isObject())
            c.models.append(MCsWhisperModelInfo::fromJson(m.toObject()));
    return c;
}

QUrl MCsWhisperModelCatalog::catalogueUrl(const QString &interfaceLanguage, const QString &globalHost,
                                          const QString &chinaHost)
{
    // Only the exact lower-case "cn" picks the China host.
    const QString host = (interfaceLanguage == QLatin1String("cn") ? chinaHost : globalHost).trimmed();
    QUrl url;
    url.setScheme(QStringLiteral("https"));
    url.setAuthority(host); // may carry a port ("host:8443")
    url.setPath(QLatin1String(kCataloguePath));
    // A blank host gives an empty QUrl, so callers can test isEmpty() before making a request.
    return url.isValid() && !url.host().isEmpty() ? url : QUrl();
}

// Accepts a name only if it can serve as a single path component. "tiny.en" passes; "a/b", "c:x"
// and "a..b" do not, as two dots in a row are refused anywhere.
bool MCsWhisperModelCatalog::isSafeModelName(const QString &name)
{
    if (name.isEmpty() || name == QLatin1String(".") || name == QLatin1String(".."))
        return false;
    if (name.contains(QLatin1Char('/')) || name.contains(QLatin1Char('\\')) || name.contains(QLatin1String("..")))
        return false;
    for (QChar c : name)
        if (c.unicode() < 0x20 || c == QChar(0x7F) || c == QLatin1Char(':'))
            return false;
    return true;
}

QString MCsWhisperModelCatalog::modelFilePath(const QString &folder, const QString &modelName)
{
    if (!isSafeModelName(modelName))
        return QString();
    const QString path = QDir(folder).filePath(modelName + QStringLiteral(".bin"));
    // Belt and braces: the file must sit directly in the folder.
    if (QFileInfo(path).absolutePath() != QDir(folder).absolutePath())
        return QString();
    return path;
}

void MCsWhisperModelCatalog::markDownloaded(const QStringList &modelFolders)
{
    for (MCsWhisperModelInfo &m : models) {
        // Cleared first, so a file deleted since the last call is no longer reported.
        m.isDownloaded = false;
        m.localPath.clear();
        // An entry that cannot be downloaded is never offered as installed.
        if (!isSafeModelName(m.modelName) || m.downloads.isEmpty())
            continue;
        // Both sides are lower-cased, so a file "Base.BIN" matches the model "base". localPath
        // keeps the spelling found on disk, which can differ from what modelFilePath() builds.
        const QString wanted = (m.modelName + QStringLiteral(".bin")).toLower();
        // Folder order is priority: the first folder holding a match wins and the rest are not
        // searched. A folder that does not exist simply lists no files.
        for (const QString &folder : modelFolders) {
            const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
            for (const QFileInfo &fi : files) {
                if (fi.fileName().toLower() == wanted) {
                    m.isDownloaded = true;
                    m.localPath = fi.absoluteFilePath();
                    break;
                }
            }
            if (m.isDownloaded)
                break;
        }
    }
}
