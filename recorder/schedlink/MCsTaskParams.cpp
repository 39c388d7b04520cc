/*
 * Reads the JSON parameters of a scheduled run in two separate ways. The strict way, checkBase64
 * and checkJson, returns the first problem as a text and changes nothing. The lenient way,
 * fromBase64 and fromJson, always yields an object and fills gaps with defaults. Neither calls the
 * other, so a caller that must refuse bad input has to run the check before it uses the lenient
 * result. A rule changed in one way usually needs a look at its counterpart in the other.
 */
#include "recorder/schedlink/MCsTaskParams.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QRegularExpression>

#include <cmath>

namespace {

const char *const kTimeOfDayFormat = "HH:mm:ss";

// A present key whose value is no object reads as an empty object.
QJsonObject section(const QJsonObject &root, const char *key)
{
    return root.value(QLatin1String(key)).toObject();
}

// Numbers and other kinds are not converted: 5 reads as an empty text, just like an absent key.
QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

// Fills only the fields that belong to the chosen mode, so a weeklyTime sent along with EveryDay
// is ignored. An unknown mode is kept as it stands with no field set.
void readStartRule(const QJsonObject &o, MCsTaskParams::StartRule &rule)
{
    const QJsonValue mode = o.value(QLatin1String("mode"));
    rule.mode = mode.isString() ? mode.toString() : QStringLiteral("Immediately");
    if (rule.mode == QLatin1String("SpecifiedTime")) {
        // Only an empty text leaves the field unset. A malformed one stores an invalid date, so
        // has_value() alone does not prove the time usable.
        const QString when = text(o, "specifiedDateTime");
        if (!when.isEmpty())
            rule.specifiedDateTime = QDateTime::fromString(when, Qt::ISODate);
    } else if (rule.mode == QLatin1String("EveryDay")) {
        const QString when = text(o, "dailyTime");
        // The format demands seconds: "07:30:00" is read, "07:30" gives an invalid time.
        if (!when.isEmpty())
            rule.dailyTime = QTime::fromString(when, QLatin1String(kTimeOfDayFormat));
    } else if (rule.mode == QLatin1String("EveryWeek")) {
        const QJsonArray days = o.value(QLatin1String("weeklyDays")).toArray();
        // An entry that is no text is added as an empty string, so the list keeps the array's
        // length.
        for (const QJsonValue &day : days)
            rule.weeklyDays.append(day.toString());
        const QString when = text(o, "weeklyTime");
        if (!when.isEmpty())
            rule.weeklyTime = QTime::fromString(when, QLatin1String(kTimeOfDayFormat));
    } else if (rule.mode == QLatin1String("monitorApp")) {
        const QString program = text(o, "monitorProgram");
        if (!program.isEmpty())
            rule.monitorProgram = program;
    } else if (rule.mode == QLatin1String("monitorFolder")) {
        const QString folder = text(o, "monitorFolderPath");
        if (!folder.isEmpty())
            rule.monitorFolderPath = folder;
        // The recorder only shows this value; the service reads the array form.
        const QString extensions = text(o, "monitorFileExtensions");
        if (!extensions.isEmpty())
            rule.monitorFileExtensions = extensions;
    }
}

// Presence of the key decides here, unlike in the start rule: "runProgram": "" sets the field to
// an empty text instead of leaving it unset.
void readActionBeforeStart(const QJsonObject &o, MCsTaskParams::ActionBeforeStart &action)
{
    if (o.contains(QLatin1String("runProgram")))
        action.runProgram = text(o, "runProgram");
    if (o.contains(QLatin1String("openUrl")))
        action.openUrl = text(o, "openUrl");
    // A value that is no whole number, such as 2.5 or "10", becomes 0.
    if (o.contains(QLatin1String("sleepAfterSeconds")))
        action.sleepAfterSeconds = o.value(QLatin1String("sleepAfterSeconds")).toInt();
}

void readStopRule(const QJsonObject &o, MCsTaskParams::StopRule &rule)
{
    const QJsonValue mode = o.value(QLatin1String("mode"));
    // An absent mode means "None", but a present one of another kind, null included, becomes an
    // empty text.
    rule.mode = mode.isUndefined() ? QStringLiteral("None") : mode.toString();
    if (rule.mode == QLatin1String("ByDuration")) {
        // Set even when the key is absent, then as 0; checkStopRule is what reports a missing or
        // zero duration.
        rule.durationSeconds = o.value(QLatin1String("durationSeconds")).toInt();
    } else if (rule.mode == QLatin1String("ByFileSize")) {
        rule.fileSizeBytes = o.value(QLatin1String("fileSizeBytes")).toDouble();
    } else if (rule.mode == QLatin1String("AtTime")) {
        const QString when = text(o, "stopAtTime");
        if (!when.isEmpty())
            rule.stopAtTime = QDateTime::fromString(when, Qt::ISODate);
    }
}

void readOutput(const QJsonObject &o, MCsTaskParams::Output &output)
{
    const QJsonValue mode = o.value(QLatin1String("mode"));
    output.mode = mode.isUndefined() ? QStringLiteral("UseDefault") : mode.toString();
    // A folder or pattern sent with another mode is ignored, and both fields stay unset.
    if (output.mode != QLatin1String("Custom"))
        return;
    const QString folder = text(o, "customFolder");
    if (!folder.isEmpty())
        output.customFolder = folder;
    const QString pattern = text(o, "customFileNamePattern");
    if (!pattern.isEmpty())
        output.customFileNamePattern = pattern;
}

// ---- the strict reading of a scheduled run's parameters

// The dynamic values the recorder's start-up reads; each is converted to
// text or to a boolean, so only those JSON kinds can be meant.
const char *const kReadDynamicKeys[] = {"outputFormat", "Bitrate", "audioSample", "channels", "enableVBR",
                                        "audioSourceMode"};

// Why the value at path, when present, is not of the given kind; empty when
// it is or when it is absent.
QString wrongKind(const QJsonObject &o, const char *key, QJsonValue::Type kind, const QString &path)
{
    // Absent passes, but an explicit null does not: null is a kind of its own and matches none of
    // those asked for.
    const QJsonValue v = o.value(QLatin1String(key));
    if (v.isUndefined() || v.type() == kind)
        return QString();
    const char *what = kind == QJsonValue::Object ? "an object" : kind == QJsonValue::String ? "a text" : "a number";
    return QStringLiteral("%1 must be %2").arg(path, QLatin1String(what));
}

// The service reads a size as a number or as a text of decimal digits.
bool sizeValue(const QJsonValue &v, double *bytes)
{
    if (v.isDouble()) {
        *bytes = v.toDouble();
        return true;
    }
    static const QRegularExpression kDigits(QStringLiteral("^\\s*[0-9]+\\s*$"));
    if (v.isString() && kDigits.match(v.toString()).hasMatch()) {
        bool ok = false;
        *bytes = v.toString().trimmed().toDouble(&ok);
        return ok;
    }
    return false;
}

// Checks just the value the chosen mode needs, so a bad durationSeconds under AtTime goes
// unreported. An empty mode counts as no condition.
QString checkStopRule(const QJsonObject &o)
{
    QString problem = wrongKind(o, "mode", QJsonValue::String, QStringLiteral("autoStopCondition.mode"));
    if (!problem.isEmpty())
        return problem;
    const QString mode = text(o, "mode");
    if (mode.isEmpty() || mode == QLatin1String("None"))
        return QString();
    if (mode == QLatin1String("ByDuration")) {
        const QJsonValue v = o.value(QLatin1String("durationSeconds"));
        if (v.isUndefined())
            return QStringLiteral("ByDuration mode requires durationSeconds");
        const double seconds = v.toDouble(-1);
        // Type and wholeness come before the range, so "60" or 90.5 is told it must be a whole
        // number. The -1 fallback never gets as far as the range test, because values that are no
        // number end here.
        if (!v.isDouble() || seconds != std::floor(seconds))
            return QStringLiteral("autoStopCondition.durationSeconds must be a whole number of seconds");
        if (seconds <= 0)
            return QStringLiteral("durationSeconds must be > 0");
        // The limit of 366 days is 31622400 seconds, which fits the int that readStopRule stores.
        if (seconds > double(MCsTaskParams::kMaxDurationSeconds))
            return QStringLiteral("durationSeconds must be at most %1").arg(MCsTaskParams::kMaxDurationSeconds);
        return QString();
    }
    if (mode == QLatin1String("ByFileSize")) {
        const QJsonValue v = o.value(QLatin1String("fileSizeBytes"));
        if (v.isUndefined())
            return QStringLiteral("ByFileSize mode requires fileSizeBytes");
        double bytes = 0;
        if (!sizeValue(v, &bytes))
            return QStringLiteral("autoStopCondition.fileSizeBytes must be a number of bytes");
        // Whole bytes count: half a byte is no limit but an instant stop.
        if (std::trunc(bytes) <= 0)
            return QStringLiteral("fileSizeBytes must be > 0");
        // Exactly 1 PiB still passes. The cast in the message prints the limit as plain digits
        // instead of in exponent form.
        if (bytes > MCsTaskParams::kMaxFileSizeBytes)
            return QStringLiteral("fileSizeBytes must be at most %1").arg(qint64(MCsTaskParams::kMaxFileSizeBytes));
        return QString();
    }
    if (mode == QLatin1String("AtTime")) {
        problem = wrongKind(o, "stopAtTime", QJsonValue::String, QStringLiteral("autoStopCondition.stopAtTime"));
        if (!problem.isEmpty())
            return problem;
        const QString when = text(o, "stopAtTime");
        if (when.isEmpty())
            return QStringLiteral("AtTime mode requires stopAtTime");
        // The same conversion as in readStopRule, so a text that passes here gives a valid
        // stopAtTime there.
        if (!QDateTime::fromString(when, Qt::ISODate).isValid())
            return QStringLiteral("stopAtTime must be a valid date and time: %1").arg(when);
        return QString();
    }
    // Read as no condition at all, a hidden run would record until the disk is full.
    return QStringLiteral("Invalid autoStopCondition.mode: %1").arg(mode);
}

} // namespace

QString MCsTaskParams::checkBase64(const QByteArray &data)
{
    // Empty input is valid Base64 for no bytes and would otherwise be reported as broken JSON,
    // which hides the real cause. The trimming serves this test only; the decoder below gets the
    // data untouched.
    if (data.trimmed().isEmpty())
        return QStringLiteral("the parameters are empty");
    // Aborts on a character outside the alphabet, so a stray space is refused here although
    // fromBase64 skips it.
    const QByteArray::FromBase64Result decoded = QByteArray::fromBase64Encoding(
        data, QByteArray::Base64Encoding | QByteArray::AbortOnBase64DecodingErrors);
    if (decoded.decodingStatus != QByteArray::Base64DecodingStatus::Ok)
        return QStringLiteral("the parameters are not Base64");
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(decoded.decoded, &error);
    if (error.error != QJsonParseError::NoError)
        return QStringLiteral("the parameters are not JSON: %1 at offset %2").arg(error.errorString()).arg(error.offset);
    // Needed besides the parse error, since an array such as [1,2] parses without one.
    if (!doc.isObject())
        return QStringLiteral("the parameters are not a JSON object");
    return checkJson(doc.object());
}

QString MCsTaskParams::checkJson(const QJsonObject &object)
{
    // Only what the recorder acts on is checked; the start rule and the
    // actions before the start are the service's, which checked them itself.
    QString problem = wrongKind(object, "autoStopCondition", QJsonValue::Object, QStringLiteral("autoStopCondition"));
    // Runs only when the section is an object; of another kind it would read as empty and pass as
    // a run without a stop condition.
    if (problem.isEmpty() && object.contains(QLatin1String("autoStopCondition")))
        problem = checkStopRule(section(object, "autoStopCondition"));
    if (!problem.isEmpty())
        return problem;

    problem = wrongKind(object, "actionAfterAutoStop", QJsonValue::Object, QStringLiteral("actionAfterAutoStop"));
    // When the section is absent, the inner look-up finds nothing and passes, so leaving out the
    // whole section is allowed.
    if (problem.isEmpty())
        problem = wrongKind(section(object, "actionAfterAutoStop"), "action", QJsonValue::String,
                            QStringLiteral("actionAfterAutoStop.action"));
    if (!problem.isEmpty())
        return problem;

    problem = wrongKind(object, "outputSettings", QJsonValue::Object, QStringLiteral("outputSettings"));
    const QJsonObject output = section(object, "outputSettings");
    for (const char *key : {"mode", "customFolder", "customFileNamePattern"}) {
        // The first problem is kept: once one is set, the remaining keys are skipped and cannot
        // overwrite it.
        if (problem.isEmpty())
            problem = wrongKind(output, key, QJsonValue::String, QStringLiteral("outputSettings.") + QLatin1String(key));
    }
    if (!problem.isEmpty())
        return problem;

    problem = wrongKind(object, "displayMode", QJsonValue::String, QStringLiteral("displayMode"));
    if (!problem.isEmpty())
        return problem;

    problem = wrongKind(object, "dynamicParams", QJsonValue::Object, QStringLiteral("dynamicParams"));
    if (!problem.isEmpty())
        return problem;
    const QJsonObject dynamic = section(object, "dynamicParams");
    for (const char *key : kReadDynamicKeys) {
        const QJsonValue v = dynamic.value(QLatin1String(key));
        // Leaves null, arrays and objects to be refused. Keys outside the list are not looked at,
        // so they pass with any value.
        if (!v.isUndefined() && !v.isString() && !v.isDouble() && !v.isBool())
            return QStringLiteral("%1 must be a text, a number or true/false")
                .arg(QStringLiteral("dynamicParams.") + QLatin1String(key));
    }
    return QString();
}

MCsTaskParamsPtr MCsTaskParams::fromBase64(const QByteArray &data)
{
    // Characters outside the alphabet are skipped rather than rejected.
    const QByteArray json = QByteArray::fromBase64(data);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        // When the JSON parsed but is no object, the parser's own text would say that no error
        // occurred, so a separate reason is given.
        const QString reason = error.error != QJsonParseError::NoError
            ? error.errorString()
            : QStringLiteral("not a JSON object");
        qWarning("MCsTaskParams::fromBase64: JSON parse error \u2014 %s", qUtf8Printable(reason));
        return MCsTaskParamsPtr::create();
    }
    return fromJson(doc.object());
}

// An absent section and an empty one differ: {} leaves autoStopCondition.mode empty, while
// {"autoStopCondition":{}} sets it to "None". Code that reads a mode can meet both.
MCsTaskParamsPtr MCsTaskParams::fromJson(const QJsonObject &object)
{
    auto params = MCsTaskParamsPtr::create();
    if (object.contains(QLatin1String("startRecordingOn")))
        readStartRule(section(object, "startRecordingOn"), params->startRecordingOn);
    if (object.contains(QLatin1String("actionBeforeAutoStart")))
        readActionBeforeStart(section(object, "actionBeforeAutoStart"), params->actionBeforeAutoStart);
    if (object.contains(QLatin1String("autoStopCondition")))
        readStopRule(section(object, "autoStopCondition"), params->autoStopCondition);
    if (object.contains(QLatin1String("actionAfterAutoStop"))) {
        const QJsonObject after = section(object, "actionAfterAutoStop");
        // Without the key the action stays unset; with a value that is no text it is set but
        // empty.
        if (after.contains(QLatin1String("action")))
            params->actionAfterAutoStop.action = text(after, "action");
    }
    if (object.contains(QLatin1String("outputSettings")))
        readOutput(section(object, "outputSettings"), params->outputSettings);
    const QJsonValue display = object.value(QLatin1String("displayMode"));
    // A value of the wrong kind shows the window as an absent one does, while an unknown text is
    // kept as it is.
    params->displayMode = display.isString() ? display.toString() : QStringLiteral("Show");
    if (object.contains(QLatin1String("dynamicParams")))
        params->dynamicParams = section(object, "dynamicParams").toVariantMap();
    return params;
}

bool MCsTaskParams::dynamicParamBool(const QString &key, bool defaultValue) const
{
    // The default stands in for an absent key only; a key that holds null gives false even when
    // defaultValue is true.
    const auto it = dynamicParams.constFind(key);
    if (it == dynamicParams.cend())
        return defaultValue;
    // Other texts are true, "no" among them, and so are numbers other than 0.
    return it->toBool(); // texts: false when empty, "0" or "false" in any case
}

QString MCsTaskParams::dynamicParamString(const QString &key, const QString &defaultValue) const
{
    const auto it = dynamicParams.constFind(key);
    if (it == dynamicParams.cend())
        return defaultValue;
    // Numbers and booleans come back as text, so a Bitrate sent as 128 or as "128" reads the same.
    return it->toString();
}
