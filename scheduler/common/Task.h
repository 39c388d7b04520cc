#pragma once

#include <QDateTime>
#include <QJsonObject>
#include <QString>
#include <QStringList>

namespace Scheduler {

// A scheduled task as it travels on the pipe and is kept by the service.
// Plain value type: any thread, as long as no other thread changes the same
// object at the same time.
struct Task
{
    // Policy defaults, used by a new record and for keys missing from JSON.
    static constexpr int kDefaultTimeoutSec = 3600;
    static constexpr int kDefaultRetryCount = 0;
    static constexpr int kDefaultRetryBackoffSec = 60;
    static constexpr int kDefaultMaxHistory = 100;
    static constexpr const char *kDefaultConcurrency = "skip";

    QString id;            // empty for a task still to be created
    QString name;
    QString programName;   // the program that owns the task
    QString targetProgram; // what a run starts
    QString type;          // task-type id, e.g. "task_type.audio_record"
    bool enabled = false;
    QString groupId;
    QString scheduleMode;  // "SpecifiedTime", "EveryDay", "EveryWeek", "monitorApp", "monitorFolder"
    QString scheduleCron;
    int scheduleIntervalSec = 0;
    QDateTime scheduleStartAt;
    int policyTimeoutSec = kDefaultTimeoutSec;
    int policyRetryCount = kDefaultRetryCount;
    int policyRetryBackoffSec = kDefaultRetryBackoffSec;
    QString policyConcurrency = QLatin1String(kDefaultConcurrency); // "allow", "skip", "queue" or empty
    int policyMaxHistory = kDefaultMaxHistory;
    QJsonObject params;    // JSON key "paramsJson"
    QDateTime createdAt;
    QDateTime updatedAt;

    // Never fails: what cannot be read takes its default.
    static Task fromJson(const QJsonObject &json);
    // Every key, always; invalid dates as the empty text.
    QJsonObject toJson() const;

    // The text of the first rule the task breaks, empty when acceptable.
    // An enabled task passes every rule; a switched-off one only
    // validateShape, so it may be stored incomplete. Reads the file system
    // (target program) and the clock (parameters).
    QString validate() const;
    bool isValid() const;

    // Shape and size, whatever the task's state: a valid id, texts within
    // their bounds (validateSizes) and policy values that a task can hold.
    // Nothing about whether the task could run; no file system, no clock.
    QString validateShape() const;
    // The upper bounds of the texts alone: name, program name, target
    // program path, type, group id, schedule mode and cron text. Texts are
    // counted in characters (characterCount), not UTF-16 code units.
    QString validateSizes() const;
    // The policy values alone: no negative time or count, a known
    // concurrency policy, a history of at least one run.
    QString validatePolicies() const;

    // Bounds of the texts; a path is held to what the kernel accepts
    // (PATH_MAX less the terminating NUL, in UTF-8 bytes).
    static constexpr int kMaxNameLength = 255;
    static constexpr int kMaxPathBytes = 4095;

    // The whole-number members of a task object as a client sent it (the
    // policies and scheduleIntervalSec): each one that is a JSON number must
    // be a whole number within its field's range, since fromJson would read
    // any other number as the default. The refusal, or empty.
    static QString checkNumbers(const QJsonObject &json);

    // Every value scheduleMode may take.
    static const QStringList &scheduleModes();
};

} // namespace Scheduler
