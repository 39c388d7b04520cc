#include "scheduler/common/MCsFileNaming.h"

#include <QRegularExpression>

namespace MCsFileNaming {

namespace {

const char *const kEmptyPatternTimeFormat = "yyyyMMdd_hhmmss";
const char *const kTooLongLead = "The file name is too long";

QString number(int value, int digits)
{
    return QStringLiteral("%1").arg(value, digits, 10, QLatin1Char('0'));
}

// Characters that do not show as themselves in a file name: controls and the
// direction marks, embeddings, overrides and isolates of bidirectional text.
bool isHiddenNameCharacter(QChar c)
{
    const char16_t u = c.unicode();
    return c.category() == QChar::Other_Control || u == 0x061C || u == 0x200E || u == 0x200F
        || (u >= 0x202A && u <= 0x202E) || (u >= 0x2066 && u <= 0x2069);
}

// [TaskName] and [Counter] in one pass, so a task name that holds a tag (or
// date letters, replaced before) is written as it stands.
QString expandRunTags(const QString &text, const QString &taskName, const QString &counter)
{
    static const QRegularExpression tags(QStringLiteral("\\[(?:TaskName|Counter)\\]"));
    QString out;
    qsizetype from = 0;
    QRegularExpressionMatchIterator it = tags.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch m = it.next();
        out += text.mid(from, m.capturedStart() - from);
        out += m.captured() == QLatin1String(kTaskNameTag) ? taskName : counter;
        from = m.capturedEnd();
    }
    out += text.mid(from);
    return out;
}

// The output format a task asks for (formatName of its dynamic parameter).
QString taskFormat(const QJsonObject &params)
{
    const QJsonObject dynamic = params.value(QLatin1String("dynamicParams")).toObject();
    return formatName(dynamic.value(QLatin1String("outputFormat")).toVariant().toString());
}

} // namespace

QString formatName(const QString &outputFormat)
{
    const qsizetype dash = outputFormat.indexOf(QLatin1Char('-'));
    return (dash >= 0 ? outputFormat.left(dash) : outputFormat).trimmed();
}

QString baseName(const QString &prefix, const QString &pattern, const QDateTime &start, int index,
                 const std::optional<QString> &taskName)
{
    const QString indexText = number(index, kIndexDigits);
    QString base;
    if (pattern.isEmpty()) {
        base = QStringLiteral("%1_%2").arg(start.toString(QLatin1String(kEmptyPatternTimeFormat)), indexText);
    } else {
        const QDate d = start.date();
        const QTime t = start.time();
        base = pattern;
        base.replace(QStringLiteral("YYYY"), number(d.year(), 4));
        base.replace(QStringLiteral("MM"), number(d.month(), 2));
        base.replace(QStringLiteral("DD"), number(d.day(), 2));
        base.replace(QStringLiteral("hh"), number(t.hour(), 2));
        base.replace(QStringLiteral("mm"), number(t.minute(), 2));
        base.replace(QStringLiteral("ss"), number(t.second(), 2));
        const bool counted = taskName && base.contains(QLatin1String(kCounterTag));
        if (taskName)
            base = expandRunTags(base, *taskName, indexText);
        if (!counted)
            base += QLatin1Char('_') + indexText;
    }
    return safeName(prefix + base);
}

QString safeName(const QString &raw)
{
    // Prefix, pattern and task name may come from a scheduled task: a
    // separator in them must never move the file into another folder, a
    // leading dot would hide the file, and the other characters that file
    // systems and file managers refuse or treat as wildcards become "_" as
    // well. Control characters (terminal escapes, line breaks) and the marks
    // that reorder text on screen (a right-to-left override makes "3pm.exe"
    // read as "exe.mp3") would make a name show as something it is not.
    QString name = raw;
    for (const QChar c : QStringLiteral("/\\:*?\"<>|"))
        name.replace(c, QLatin1Char('_'));
    name.remove(QChar(0));
    for (QChar &c : name)
        if (isHiddenNameCharacter(c))
            c = QLatin1Char('_');
    qsizetype dots = 0;
    while (dots < name.size() && name.at(dots) == QLatin1Char('.'))
        ++dots;
    name.remove(0, dots);
    return name;
}

QString fileExtension(const QString &extension, const QString &formatName)
{
    static const QRegularExpression nonAlnum(QStringLiteral("[^A-Za-z0-9]"));
    QString ext = extension.isEmpty() ? formatName : extension;
    ext.remove(nonAlnum);
    if (ext.isEmpty())
        return QStringLiteral("bin");
    if (ext.compare(QLatin1String("pcm"), Qt::CaseInsensitive) == 0)
        return QStringLiteral("wav");
    return ext;
}

QString tooLongText(const QString &name, const QString &lead)
{
    return (lead.isEmpty() ? QLatin1String(kTooLongLead) : lead) + QStringLiteral(": ") + name;
}

QString tooLongName(const QString &prefix, const QString &pattern, const QDateTime &start,
                    const std::optional<QString> &taskName, const QString &audioExtension)
{
    const QString subtitle = QLatin1String(kSubtitleExtension);
    const QString extension = audioExtension.toUtf8().size() < subtitle.size() ? subtitle : audioExtension;
    const QString name = baseName(prefix, pattern, start, 0, taskName) + QLatin1Char('.') + extension;
    return name.toUtf8().size() <= kMaxFileNameBytes ? QString() : name;
}

QString tooLongRefusal(const QString &prefix, const QString &pattern, const QDateTime &start,
                       const std::optional<QString> &taskName, const QString &audioExtension)
{
    const QString name = tooLongName(prefix, pattern, start, taskName, audioExtension);
    return name.isEmpty() ? QString() : tooLongText(name);
}

QString checkTaskFileName(const QJsonObject &task, const QDateTime &now)
{
    const QJsonObject params = task.value(QLatin1String("paramsJson")).toObject();
    const QJsonObject output = params.value(QLatin1String("outputSettings")).toObject();
    // Only a custom output names the files by the task; the recorder reads
    // the pattern of no other mode.
    if (output.value(QLatin1String("mode")).toString() != QLatin1String("Custom"))
        return QString();
    const QString pattern = output.value(QLatin1String("customFileNamePattern")).toString();
    if (pattern.isEmpty())
        return QString();
    const QString format = taskFormat(params).toLower();
    const QString extension = format.isEmpty() ? QLatin1String(kSubtitleExtension) : fileExtension(format, format);
    const QString taskName = task.value(QLatin1String("name")).toString();
    return tooLongRefusal(QString(), pattern, now, taskName, extension);
}

} // namespace MCsFileNaming
