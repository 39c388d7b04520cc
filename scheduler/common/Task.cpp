/*
 * Converts a task between its JSON form and its fields, and decides whether the task is
 * acceptable. fromJson() refuses nothing: members of the wrong type turn into fallbacks, and
 * judging the result is left to validate(). Since a bad number has by then been replaced by its
 * default, checkNumbers() looks at the raw JSON instead. validate() applies the full rules to an
 * enabled task and hands a disabled one to validateShape(); both share validateSizes() and
 * validatePolicies(). The checks return the text of the first refusal, or the empty text when
 * there is none.
 */
#include "scheduler/common/Task.h"

#include "scheduler/common/RecordJson.h"
#include "scheduler/common/SchedulerProtocol.h"
#include "scheduler/common/characterCount.h"
#include "scheduler/common/validateTaskParams.h"

#include <QFileInfo>
#include <QStringList>
#include <QUuid>

#include <limits>

namespace Scheduler {

namespace {

// The name texts serve validate() and validateSizes(), the policy texts validatePolicies() and
// checkNumbers(), so one mistake reads the same whichever check finds it.
constexpr const char *kNameRefusal = "Task name must be between 1 and 255 characters";
constexpr const char *kProgramNameRefusal = "Program name must be between 1 and 255 characters";
constexpr const char *kTimeoutRefusal = "Policy timeout must be >= 0";
constexpr const char *kRetryCountRefusal = "Policy retry count must be >= 0";
constexpr const char *kRetryBackoffRefusal = "Policy retry backoff must be >= 0";
constexpr const char *kMaxHistoryRefusal = "Policy max history must be > 0";

const QStringList &concurrencyPolicies()
{
    static const QStringList policies{QStringLiteral("allow"), QStringLiteral("skip"),
                                      QStringLiteral("queue")};
    return policies;
}

// QUuid accepts the text with or without braces. Unreadable text gives the null UUID, so a null
// UUID written out in full is refused too.
bool isUuid(const QString &text)
{
    return !QUuid::fromString(text).isNull();
}

// A run starts the target program directly, so it must be something the
// system can execute: an existing regular file with an execute bit.
bool isExecutableFile(const QString &path)
{
    const QFileInfo info(path);
    if (!info.exists() || !info.isFile())
        return false;
    // One execute bit is enough, whichever class of user it is for: mode 0744 passes, 0644 does
    // not.
    const QFile::Permissions exec = QFile::ExeOwner | QFile::ExeGroup | QFile::ExeOther;
    return (info.permissions() & exec) != 0;
}

} // namespace

Task Task::fromJson(const QJsonObject &json)
{
    using namespace RecordJson;
    Task task;
    task.id = textFromJson(json.value(QLatin1String("id")));
    task.name = textFromJson(json.value(QLatin1String("name")));
    task.programName = textFromJson(json.value(QLatin1String("programName")));
    task.targetProgram = textFromJson(json.value(QLatin1String("targetProgram")));
    task.type = textFromJson(json.value(QLatin1String("type")));
    // A missing or non-boolean member leaves the task disabled, which also means validate()
    // applies only the lighter rules to it.
    task.enabled = boolFromJson(json.value(QLatin1String("enabled")));
    task.groupId = textFromJson(json.value(QLatin1String("groupId")));
    task.scheduleCron = textFromJson(json.value(QLatin1String("scheduleCron")));
    task.scheduleIntervalSec = intFromJson(json.value(QLatin1String("scheduleIntervalSec")), 0);
    task.scheduleStartAt = dateTimeFromJson(json.value(QLatin1String("scheduleStartAt")));
    // Only a value that is no whole int falls back: 2.5 becomes the default, while -1 is kept and
    // refused later by validatePolicies(). The other policy numbers work alike.
    task.policyTimeoutSec = intFromJson(json.value(QLatin1String("policyTimeoutSec")), kDefaultTimeoutSec);
    task.policyRetryCount = intFromJson(json.value(QLatin1String("policyRetryCount")), kDefaultRetryCount);
    task.policyRetryBackoffSec =
        intFromJson(json.value(QLatin1String("policyRetryBackoffSec")), kDefaultRetryBackoffSec);
    // A present key is taken as sent (a non-text reads as empty, which the
    // validator accepts); only a missing key falls back to the default.
    if (json.contains(QLatin1String("policyConcurrency")))
        task.policyConcurrency = textFromJson(json.value(QLatin1String("policyConcurrency")));
    else
        task.policyConcurrency = QLatin1String(kDefaultConcurrency);
    task.policyMaxHistory = intFromJson(json.value(QLatin1String("policyMaxHistory")), kDefaultMaxHistory);
    // The key is "paramsJson", but its value must be a JSON object; a string holding JSON text
    // reads as an empty object.
    task.params = objectFromJson(json.value(QLatin1String("paramsJson")));
    task.createdAt = dateTimeFromJson(json.value(QLatin1String("createdAt")));
    task.updatedAt = dateTimeFromJson(json.value(QLatin1String("updatedAt")));

    // The manager sends no "scheduleMode": the parameters name the mode.
    task.scheduleMode = textFromJson(json.value(QLatin1String("scheduleMode")));
    // A mode sent as text wins. Otherwise "paramsJson": {"startRecordingOn": {"mode": "EveryDay"}}
    // gives EveryDay, and if any step of that path is missing the mode stays empty, which
    // validate() refuses for an enabled task.
    if (task.scheduleMode.isEmpty()) {
        const QJsonObject startOn = objectFromJson(task.params.value(QLatin1String("startRecordingOn")));
        task.scheduleMode = textFromJson(startOn.value(QLatin1String("mode")));
    }
    return task;
}

// Writes the same keys that fromJson() reads, so a new field has to be added to both. Dates lose
// their milliseconds on the way, and an invalid date is written as empty text, which reads back as
// invalid.
QJsonObject Task::toJson() const
{
    using RecordJson::dateTimeToText;
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("name"), name);
    json.insert(QLatin1String("programName"), programName);
    json.insert(QLatin1String("targetProgram"), targetProgram);
    json.insert(QLatin1String("type"), type);
    json.insert(QLatin1String("enabled"), enabled);
    json.insert(QLatin1String("groupId"), groupId);
    // Written even when the mode came from the parameters, so a reader of this JSON need not look
    // there again.
    json.insert(QLatin1String("scheduleMode"), scheduleMode);
    json.insert(QLatin1String("scheduleCron"), scheduleCron);
    json.insert(QLatin1String("scheduleIntervalSec"), scheduleIntervalSec);
    json.insert(QLatin1String("scheduleStartAt"), dateTimeToText(scheduleStartAt));
    json.insert(QLatin1String("policyTimeoutSec"), policyTimeoutSec);
    json.insert(QLatin1String("policyRetryCount"), policyRetryCount);
    json.insert(QLatin1String("policyRetryBackoffSec"), policyRetryBackoffSec);
    json.insert(QLatin1String("policyConcurrency"), policyConcurrency);
    json.insert(QLatin1String("policyMaxHistory"), policyMaxHistory);
    json.insert(QLatin1String("paramsJson"), params);
    json.insert(QLatin1String("createdAt"), dateTimeToText(createdAt));
    json.insert(QLatin1String("updatedAt"), dateTimeToText(updatedAt));
    return json;
}

QString Task::validate() const
{
    // A disabled task is never armed, so it may be saved half-finished; but
    // not oversized or mis-shaped, which every list and client would carry.
    if (!enabled)
        return validateShape();
    // An empty id passes; only an id that is given has to be a UUID.
    if (!id.isEmpty() && !isUuid(id))
        return QStringLiteral("Invalid task ID (must be a valid UUID)");
    // The lower bound is tested only here, since validateSizes() lets an empty name through for
    // disabled tasks.
    if (name.isEmpty() || characterCount(name) > kMaxNameLength)
        return QLatin1String(kNameRefusal);
    if (programName.isEmpty() || characterCount(programName) > kMaxNameLength)
        return QLatin1String(kProgramNameRefusal);
    // The other bounds before the target program is looked up on disk.
    const QString sizeError = validateSizes();
    if (!sizeError.isEmpty())
        return sizeError;
    if (targetProgram.isEmpty())
        return QStringLiteral("Target program path cannot be empty");
    // The answer depends on the disk at this moment, so an unchanged task can stop validating when
    // its program is moved or loses its execute bits.
    if (!isExecutableFile(targetProgram))
        return QStringLiteral("Target program must be a valid executable file path");
    // The match is exact, including case. The refusal spells the modes out, so it must change
    // along with scheduleModes().
    if (!scheduleModes().contains(scheduleMode))
        return QStringLiteral(
            "Schedule mode must be one of: SpecifiedTime, EveryDay, EveryWeek, monitorApp, monitorFolder");
    // Runs after the mode check, so validateTaskParams() is handed one of the known modes here.
    const QString paramsError = validateTaskParams(params, scheduleMode);
    if (!paramsError.isEmpty())
        return paramsError;
    return validatePolicies();
}

// What a disabled task must still satisfy. An empty name, a missing program, an unknown mode and
// unfinished parameters all pass here; they are caught when the task is validated as enabled.
QString Task::validateShape() const
{
    if (!id.isEmpty() && !isUuid(id))
        return QStringLiteral("Invalid task ID (must be a valid UUID)");
    const QString sizeError = validateSizes();
    if (!sizeError.isEmpty())
        return sizeError;
    return validatePolicies();
}

// Upper bounds only, so empty texts pass. An enabled task goes through here as well, between its
// name checks and the program lookup.
QString Task::validateSizes() const
{
    if (characterCount(name) > kMaxNameLength)
        return QLatin1String(kNameRefusal);
    if (characterCount(programName) > kMaxNameLength)
        return QLatin1String(kProgramNameRefusal);
    // Counted in UTF-8 bytes, unlike the character limits around it: 2048 letters "é" take 4096
    // bytes and exceed the 4095 named in the refusal.
    if (targetProgram.toUtf8().size() > kMaxPathBytes)
        return QStringLiteral("Target program path must not exceed 4095 bytes");
    if (characterCount(type) > kMaxNameLength)
        return QStringLiteral("Task type must not exceed 255 characters");
    if (characterCount(scheduleCron) > kMaxNameLength)
        return QStringLiteral("Schedule cron must not exceed 255 characters");
    // A switched-off task keeps these unchecked, but never unbounded: they
    // are stored and written to the audit trail.
    if (characterCount(groupId) > Protocol::kMaxIdLength)
        return QStringLiteral("Group ID must not exceed %1 characters").arg(Protocol::kMaxIdLength);
    if (characterCount(scheduleMode) > kMaxNameLength)
        return QStringLiteral("Schedule mode must not exceed 255 characters");
    return QString();
}

QString Task::validatePolicies() const
{
    // Zero is valid for the timeout, the retry count and the backoff; only the history below needs
    // at least 1.
    if (policyTimeoutSec < 0)
        return QLatin1String(kTimeoutRefusal);
    if (policyRetryCount < 0)
        return QLatin1String(kRetryCountRefusal);
    if (policyRetryBackoffSec < 0)
        return QLatin1String(kRetryBackoffRefusal);
    // Empty is accepted because fromJson() produces it from a "policyConcurrency" that is not
    // text.
    if (!policyConcurrency.isEmpty() && !concurrencyPolicies().contains(policyConcurrency))
        return QStringLiteral("Policy concurrency must be one of: allow, skip, queue");
    if (policyMaxHistory <= 0)
        return QLatin1String(kMaxHistoryRefusal);
    return QString();
}

// Has to be given the JSON as sent, not a record that went through fromJson(). For
// "policyMaxHistory", 0 gives the policy's own text and 2.5 gives "policyMaxHistory must be a
// whole number from 1 to 2147483647"; a missing member passes, as the default then applies.
QString Task::checkNumbers(const QJsonObject &json)
{
    constexpr int kIntMin = std::numeric_limits<int>::min();
    constexpr int kIntMax = std::numeric_limits<int>::max();
    // The minimums mirror validatePolicies(): 0 where it refuses negatives, 1 where it refuses
    // zero. The interval has no lower rule, so its range is that of int itself.
    const struct
    {
        const char *key;
        int min;
        const char *belowMin; // the policy's own range error, or null
    } fields[] = {
        {"scheduleIntervalSec", kIntMin, nullptr},
        {"policyTimeoutSec", 0, kTimeoutRefusal},
        {"policyRetryCount", 0, kRetryCountRefusal},
        {"policyRetryBackoffSec", 0, kRetryBackoffRefusal},
        {"policyMaxHistory", 1, kMaxHistoryRefusal},
    };
    for (const auto &field : fields) {
        // A null belowMin becomes an empty QString, which makes checkWholeNumberAt() use its
        // general range text.
        const QString refusal = RecordJson::checkWholeNumberAt(json, QLatin1String(field.key), field.min, kIntMax,
                                                               QString::fromLatin1(field.belowMin));
        if (!refusal.isEmpty())
            return refusal;
    }
    return QString();
}

bool Task::isValid() const
{
    return validate().isEmpty();
}

// The list is built on the first call and lives until the program ends, so callers may keep the
// reference.
const QStringList &Task::scheduleModes()
{
    static const QStringList modes{QStringLiteral("SpecifiedTime"), QStringLiteral("EveryDay"),
                                   QStringLiteral("EveryWeek"), QStringLiteral("monitorApp"),
                                   QStringLiteral("monitorFolder")};
    return modes;
}

} // namespace Scheduler
