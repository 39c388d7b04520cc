/*
 * Checks a task's parameter object and encodes it for the program to be launched.
 * validateTaskParams goes through the sections in a fixed order and returns the first refusal as
 * text, or an empty text when it finds none; the start section is mandatory, the others are
 * checked if present. Its answer depends on the clock and the file system, so the same object can
 * pass now and be refused later. checkSleepAfterSeconds and checkEncodedParamsSize stand apart
 * from it: each tests one upper bound, whatever "enabled" says.
 */
#include "scheduler/common/validateTaskParams.h"

#include "scheduler/common/RecordJson.h"

#include <QDateTime>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QStringList>
#include <QTime>

#include <cmath>

namespace Scheduler {

namespace {

const char *const kTimeOfDayFormat = "HH:mm:ss";

using RecordJson::arrayAt;
using RecordJson::intAt;
using RecordJson::objectAt;
using RecordJson::textAt;

// Sizes of 2 GiB and more must pass, and clients may send the size as a text
// of decimal digits; anything else reads as 0.
qint64 fileSize(const QJsonObject &json, const char *key)
{
    const QJsonValue value = json.value(QLatin1String(key));
    if (value.isDouble())
        return value.toInteger(0);
    if (value.isString()) {
        bool ok = false;
        // "3000000000" is read in full, though it is past the range of int. A text such as "12 KB"
        // fails to convert and becomes 0, which checkAutoStop refuses.
        const qint64 size = value.toString().toLongLong(&ok);
        return ok ? size : 0;
    }
    return 0;
}

bool isFutureDateTime(const QString &isoText)
{
    // A text without an offset is taken as local time. The current moment itself does not count as
    // future.
    const QDateTime when = QDateTime::fromString(isoText, Qt::ISODate);
    return when.isValid() && when > QDateTime::currentDateTime();
}

bool isTimeOfDay(const QString &value)
{
    // QTime also checks the ranges: "07:30:00" passes, "24:00:00" does not.
    return QTime::fromString(value, QLatin1String(kTimeOfDayFormat)).isValid();
}

bool has(const QJsonObject &json, const char *key)
{
    // A key whose value is null counts as present.
    return json.contains(QLatin1String(key));
}

QString checkStartSection(const QJsonObject &startOn, const QString &mode)
{
    // Each branch returns on its own, so a mode not listed here, an empty one included, falls
    // through to the refusal at the end.
    if (mode == QLatin1String("SpecifiedTime")) {
        const QString when = textAt(startOn, "specifiedDateTime");
        if (when.isEmpty())
            return QStringLiteral("SpecifiedTime mode requires specifiedDateTime");
        if (!isFutureDateTime(when))
            return QStringLiteral("specifiedDateTime must be a valid future time");
        return QString();
    }
    if (mode == QLatin1String("EveryDay")) {
        const QString time = textAt(startOn, "dailyTime");
        if (time.isEmpty())
            return QStringLiteral("EveryDay mode requires dailyTime");
        if (!isTimeOfDay(time))
            return QStringLiteral("dailyTime must be in HH:MM:SS format");
        return QString();
    }
    if (mode == QLatin1String("EveryWeek")) {
        static const QStringList dayNames{QStringLiteral("Mon"), QStringLiteral("Tue"),
                                          QStringLiteral("Wed"), QStringLiteral("Thu"),
                                          QStringLiteral("Fri"), QStringLiteral("Sat"),
                                          QStringLiteral("Sun")};
        const QJsonArray days = arrayAt(startOn, "weeklyDays");
        if (days.isEmpty())
            return QStringLiteral("EveryWeek mode requires weeklyDays array");
        const QString time = textAt(startOn, "weeklyTime");
        if (time.isEmpty())
            return QStringLiteral("EveryWeek mode requires weeklyTime");
        if (!isTimeOfDay(time))
            return QStringLiteral("weeklyTime must be in HH:MM:SS format");
        // Names are matched exactly, so "mon" is refused; a day given twice passes.
        for (const QJsonValue &day : days) {
            const QString name = RecordJson::textFromJson(day);
            if (!dayNames.contains(name))
                return QStringLiteral("Invalid day name: %1 (must be Mon, Tue, Wed, Thu, Fri, Sat, or Sun)")
                    .arg(name);
        }
        return QString();
    }
    if (mode == QLatin1String("monitorApp")) {
        if (textAt(startOn, "monitorProgram").isEmpty())
            return QStringLiteral("monitorApp mode requires monitorProgram");
        return QString();
    }
    if (mode == QLatin1String("monitorFolder")) {
        if (textAt(startOn, "monitorFolderPath").isEmpty())
            return QStringLiteral("monitorFolder mode requires monitorFolderPath");
        if (arrayAt(startOn, "monitorFileExtensions").isEmpty())
            return QStringLiteral("monitorFolder mode requires monitorFileExtensions array");
        // The interval is optional, and has() tells a missing one, which passes, from a 0, which
        // is refused.
        if (has(startOn, "monitorIntervalSec") && intAt(startOn, "monitorIntervalSec", 0) < 1)
            return QStringLiteral("monitorIntervalSec must be >= 1");
        return QString();
    }
    return QStringLiteral("Invalid startRecordingOn.mode: %1").arg(mode);
}

// A whole number beyond the range of int must not pass as 0: it is read as
// the number it is.
bool sleepAfterSecondsTooLong(const QJsonObject &before)
{
    const QJsonValue value = before.value(QLatin1String("sleepAfterSeconds"));
    if (!value.isDouble())
        return false;
    const double seconds = value.toDouble();
    // Infinity would equal its own truncation, hence the isfinite test. Only whole numbers are
    // reported as too long; a fraction gives false.
    return std::isfinite(seconds) && std::trunc(seconds) == seconds && seconds > kMaxSleepAfterSeconds;
}

QString sleepAfterSecondsRefusal()
{
    // One wording for both callers, checkBeforeStart and checkSleepAfterSeconds.
    return QStringLiteral("sleepAfterSeconds must be <= %1").arg(kMaxSleepAfterSeconds);
}

QString checkBeforeStart(const QJsonObject &before)
{
    // Any number below 0, also one past the range of int (which reads as 0).
    if (RecordJson::wholeNumberAt(before, QLatin1String("sleepAfterSeconds"), 0, kMaxSleepAfterSeconds)
        == RecordJson::WholeNumber::Below)
        return QStringLiteral("sleepAfterSeconds must be >= 0");
    if (sleepAfterSecondsTooLong(before))
        return sleepAfterSecondsRefusal();
    if (has(before, "runProgram")) {
        const QString program = textAt(before, "runProgram");
        // An empty path passes without a look at the file system; a path that is given must exist
        // at the time of the check.
        if (!program.isEmpty() && !QFileInfo::exists(program))
            return QStringLiteral("runProgram file does not exist: %1").arg(program);
    }
    return QString();
}

QString checkAutoStop(const QJsonObject &stop)
{
    const QString mode = textAt(stop, "mode");
    // Without a stop condition the remaining keys of the section are not read, so leftovers from
    // another mode do no harm.
    if (mode.isEmpty() || mode == QLatin1String("None"))
        return QString();
    if (mode == QLatin1String("ByDuration")) {
        // Presence is tested before the value, so that a missing key and a bad value get different
        // refusals; the default of 0 makes an unreadable duration fail the next test.
        if (!has(stop, "durationSeconds"))
            return QStringLiteral("ByDuration mode requires durationSeconds");
        if (intAt(stop, "durationSeconds", 0) <= 0)
            return QStringLiteral("durationSeconds must be > 0");
        return QString();
    }
    if (mode == QLatin1String("ByFileSize")) {
        if (!has(stop, "fileSizeBytes"))
            return QStringLiteral("ByFileSize mode requires fileSizeBytes");
        if (fileSize(stop, "fileSizeBytes") <= 0)
            return QStringLiteral("fileSizeBytes must be > 0");
        return QString();
    }
    if (mode == QLatin1String("AtTime")) {
        if (!has(stop, "stopAtTime"))
            return QStringLiteral("AtTime mode requires stopAtTime");
        if (!isFutureDateTime(textAt(stop, "stopAtTime")))
            return QStringLiteral("stopAtTime must be a valid future time");
        return QString();
    }
    return QStringLiteral("Invalid autoStopCondition.mode: %1").arg(mode);
}

QString checkAfterStop(const QJsonObject &after)
{
    const QString action = textAt(after, "action");
    // A missing or empty action passes and means that none was chosen.
    if (!action.isEmpty() && action != QLatin1String("CloseProgram")
        && action != QLatin1String("ShutdownComputer"))
        return QStringLiteral("Invalid actionAfterAutoStop.action: %1").arg(action);
    return QString();
}

QString checkOutput(const QJsonObject &output)
{
    const QString mode = textAt(output, "mode");
    // The custom folder and file name pattern are looked at in "Custom" mode alone, so stale
    // values may stay in the section under the default.
    if (mode.isEmpty() || mode == QLatin1String("UseDefault"))
        return QString();
    if (mode != QLatin1String("Custom"))
        return QStringLiteral("Invalid outputSettings.mode: %1").arg(mode);
    const QString folder = textAt(output, "customFolder");
    if (folder.isEmpty())
        return QStringLiteral("Custom output mode requires customFolder");
    if (textAt(output, "customFileNamePattern").isEmpty())
        return QStringLiteral("Custom output mode requires customFileNamePattern");
    // Asked last, once both texts are known to be there. isDir is false for a path that does not
    // exist as well as for a plain file.
    if (!QFileInfo(folder).isDir())
        return QStringLiteral("customFolder must be a valid directory: %1").arg(folder);
    return QString();
}

} // namespace

// An "enabled" that is anything but the JSON value true, such as false, 1 or the text "true", ends
// the check with acceptance before any section is read. Without the key, the parameters are
// checked.
QString validateTaskParams(const QJsonObject &paramsJson, const QString &scheduleMode)
{
    // Parameters switched off as a whole are carried but never used.
    if (has(paramsJson, "enabled") && paramsJson.value(QLatin1String("enabled")) != QJsonValue(true))
        return QString();

    if (!has(paramsJson, "startRecordingOn"))
        return QStringLiteral("Missing startRecordingOn section in paramsJson");
    const QJsonObject startOn = objectAt(paramsJson, "startRecordingOn");
    const QString mode = textAt(startOn, "mode");
    // The mode is held twice, in the task and in its parameters. Comparing them first ensures that
    // the section checked below belongs to the schedule the task really has.
    if (mode != scheduleMode)
        return QStringLiteral("startRecordingOn.mode (%1) must match scheduleMode (%2)").arg(mode, scheduleMode);

    // Each later check runs only while error is still empty, so the first refusal is kept and the
    // file system is not consulted needlessly after it.
    QString error = checkStartSection(startOn, mode);
    if (error.isEmpty() && has(paramsJson, "actionBeforeAutoStart"))
        error = checkBeforeStart(objectAt(paramsJson, "actionBeforeAutoStart"));
    if (error.isEmpty() && has(paramsJson, "autoStopCondition"))
        error = checkAutoStop(objectAt(paramsJson, "autoStopCondition"));
    if (error.isEmpty() && has(paramsJson, "actionAfterAutoStop"))
        error = checkAfterStop(objectAt(paramsJson, "actionAfterAutoStop"));
    if (error.isEmpty() && has(paramsJson, "outputSettings"))
        error = checkOutput(objectAt(paramsJson, "outputSettings"));
    if (!error.isEmpty())
        return error;

    // Optional like the sections above: a missing or empty display mode passes.
    if (has(paramsJson, "displayMode")) {
        const QString display = textAt(paramsJson, "displayMode");
        if (!display.isEmpty() && display != QLatin1String("Show") && display != QLatin1String("Minimize")
            && display != QLatin1String("Hide"))
            return QStringLiteral("Invalid displayMode: %1 (must be Show, Minimize, or Hide)").arg(display);
    }
    return QString();
}

QString checkSleepAfterSeconds(const QJsonObject &paramsJson)
{
    // Looks at this one bound and skips every other rule, so it can also be applied to parameters
    // that are incomplete or switched off.
    return sleepAfterSecondsTooLong(objectAt(paramsJson, "actionBeforeAutoStart")) ? sleepAfterSecondsRefusal()
                                                                                   : QString();
}

QByteArray encodeLaunchParams(const QJsonObject &paramsJson)
{
    // Base64 turns every 3 bytes, or a remainder of them, into 4 characters: 100 bytes of JSON
    // become 136. Compact form keeps the result short, and the output holds no spaces or quotes.
    return QJsonDocument(paramsJson).toJson(QJsonDocument::Compact).toBase64();
}

QString checkEncodedParamsSize(const QJsonObject &paramsJson)
{
    // Measured on the very encoding that encodeLaunchParams produces, so the limit holds for the
    // encoded size and not for the JSON, which is about a quarter smaller. A size equal to the
    // limit passes.
    const qsizetype size = encodeLaunchParams(paramsJson).size();
    if (size <= kMaxEncodedParamsBytes)
        return QString();
    return QStringLiteral("paramsJson is too large: %1 bytes as passed to the program (Base64 of its compact "
                          "JSON); the limit is %2 bytes (%3 KiB)")
        .arg(size)
        .arg(kMaxEncodedParamsBytes)
        .arg(kMaxEncodedParamsBytes / 1024);
}

} // namespace Scheduler
