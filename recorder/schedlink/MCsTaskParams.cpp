#include "recorder/schedlink/MCsTaskParams.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

const char *const kTimeOfDayFormat = "HH:mm:ss";

// A present key whose value is no object reads as an empty object.
QJsonObject section(const QJsonObject &root, const char *key)
{
    return root.value(QLatin1String(key)).toObject();
}

QString text(const QJsonObject &object, const char *key)
{
    return object.value(QLatin1String(key)).toString();
}

void readStartRule(const QJsonObject &o, MCsTaskParams::StartRule &rule)
{
    const QJsonValue mode = o.value(QLatin1String("mode"));
    rule.mode = mode.isString() ? mode.toString() : QStringLiteral("Immediately");
    if (rule.mode == QLatin1String("SpecifiedTime")) {
        const QString when = text(o, "specifiedDateTime");
        if (!when.isEmpty())
            rule.specifiedDateTime = QDateTime::fromString(when, Qt::ISODate);
    } else if (rule.mode == QLatin1String("EveryDay")) {
        const QString when = text(o, "dailyTime");
        if (!when.isEmpty())
            rule.dailyTime = QTime::fromString(when, QLatin1String(kTimeOfDayFormat));
    } else if (rule.mode == QLatin1String("EveryWeek")) {
        const QJsonArray days = o.value(QLatin1String("weeklyDays")).toArray();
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

void readActionBeforeStart(const QJsonObject &o, MCsTaskParams::ActionBeforeStart &action)
{
    if (o.contains(QLatin1String("runProgram")))
        action.runProgram = text(o, "runProgram");
    if (o.contains(QLatin1String("openUrl")))
        action.openUrl = text(o, "openUrl");
    if (o.contains(QLatin1String("sleepAfterSeconds")))
        action.sleepAfterSeconds = o.value(QLatin1String("sleepAfterSeconds")).toInt();
}

void readStopRule(const QJsonObject &o, MCsTaskParams::StopRule &rule)
{
    const QJsonValue mode = o.value(QLatin1String("mode"));
    rule.mode = mode.isUndefined() ? QStringLiteral("None") : mode.toString();
    if (rule.mode == QLatin1String("ByDuration")) {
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
    if (output.mode != QLatin1String("Custom"))
        return;
    const QString folder = text(o, "customFolder");
    if (!folder.isEmpty())
        output.customFolder = folder;
    const QString pattern = text(o, "customFileNamePattern");
    if (!pattern.isEmpty())
        output.customFileNamePattern = pattern;
}

} // namespace

MCsTaskParamsPtr MCsTaskParams::fromBase64(const QByteArray &data)
{
    // Characters outside the alphabet are skipped rather than rejected.
    const QByteArray json = QByteArray::fromBase64(data);
    QJsonParseError error{};
    const QJsonDocument doc = QJsonDocument::fromJson(json, &error);
    if (error.error != QJsonParseError::NoError || !doc.isObject()) {
        const QString reason = error.error != QJsonParseError::NoError
            ? error.errorString()
            : QStringLiteral("not a JSON object");
        qWarning("MCsTaskParams::fromBase64: JSON parse error \u2014 %s", qUtf8Printable(reason));
        return MCsTaskParamsPtr::create();
    }
    return fromJson(doc.object());
}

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
        if (after.contains(QLatin1String("action")))
            params->actionAfterAutoStop.action = text(after, "action");
    }
    if (object.contains(QLatin1String("outputSettings")))
        readOutput(section(object, "outputSettings"), params->outputSettings);
    const QJsonValue display = object.value(QLatin1String("displayMode"));
    params->displayMode = display.isString() ? display.toString() : QStringLiteral("Show");
    if (object.contains(QLatin1String("dynamicParams")))
        params->dynamicParams = section(object, "dynamicParams").toVariantMap();
    return params;
}

bool MCsTaskParams::dynamicParamBool(const QString &key, bool defaultValue) const
{
    const auto it = dynamicParams.constFind(key);
    if (it == dynamicParams.cend())
        return defaultValue;
    return it->toBool(); // texts: false when empty, "0" or "false" in any case
}

QString MCsTaskParams::dynamicParamString(const QString &key, const QString &defaultValue) const
{
    const auto it = dynamicParams.constFind(key);
    if (it == dynamicParams.cend())
        return defaultValue;
    return it->toString();
}
