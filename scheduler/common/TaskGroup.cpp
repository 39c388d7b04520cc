/*
 * Reads a task group from JSON, writes it back and tells whether its values are acceptable.
 * fromJson takes whatever it is given and puts defaults where a value cannot be read, so refusing
 * is left to the checks. validate works on the finished group and returns the first refusal, while
 * checkNumbers has to see the raw JSON object: once fromJson has run, an unreadable displayOrder
 * is already a harmless 0 that validate would let through.
 */
#include "scheduler/common/TaskGroup.h"

#include "scheduler/common/RecordJson.h"
#include "scheduler/common/SchedulerProtocol.h"
#include "scheduler/common/characterCount.h"

#include <QRegularExpression>
#include <QUuid>

#include <limits>

namespace Scheduler {

namespace {
constexpr int kMaxGroupNameLength = 100;
// As long as a task's type may be.
constexpr int kMaxTaskTypeLength = 255;
// Shared by validate and checkNumbers, so a negative order is refused in the same words by both.
constexpr const char *kDisplayOrderRefusal = "Display order must be >= 0";
}

TaskGroup TaskGroup::fromJson(const QJsonObject &json)
{
    using namespace RecordJson;
    TaskGroup group;
    group.id = textFromJson(json.value(QLatin1String("id")));
    group.name = textFromJson(json.value(QLatin1String("name")));
    group.description = textFromJson(json.value(QLatin1String("description")));
    group.color = textFromJson(json.value(QLatin1String("color")));
    group.parentId = textFromJson(json.value(QLatin1String("parentId")));
    group.taskType = textFromJson(json.value(QLatin1String("taskType")));
    group.displayOrder = intFromJson(json.value(QLatin1String("displayOrder")), 0);
    group.createdAt = dateTimeFromJson(json.value(QLatin1String("createdAt")));
    group.updatedAt = dateTimeFromJson(json.value(QLatin1String("updatedAt")));
    return group;
}

QJsonObject TaskGroup::toJson() const
{
    using RecordJson::dateTimeToText;
    QJsonObject json;
    json.insert(QLatin1String("id"), id);
    json.insert(QLatin1String("name"), name);
    json.insert(QLatin1String("description"), description);
    json.insert(QLatin1String("color"), color);
    json.insert(QLatin1String("parentId"), parentId);
    json.insert(QLatin1String("taskType"), taskType);
    json.insert(QLatin1String("displayOrder"), displayOrder);
    json.insert(QLatin1String("createdAt"), dateTimeToText(createdAt));
    json.insert(QLatin1String("updatedAt"), dateTimeToText(updatedAt));
    return json;
}

QString TaskGroup::validate() const
{
    const bool ungrouped = (id == QLatin1String(kUngroupedId));
    // An empty id passes, since the group is still to be created. fromString yields a null UUID
    // for text it cannot parse, which is what is tested here.
    if (!id.isEmpty() && !ungrouped && QUuid::fromString(id).isNull())
        return QStringLiteral("Invalid group ID (must be a valid UUID or 'ungrouped')");
    // Counted in characters, so a name of 100 emoji passes although its size() is 200.
    if (name.isEmpty() || characterCount(name) > kMaxGroupNameLength)
        return QStringLiteral("Group name must be between 1 and 100 characters");
    // Whole-text match: "$" alone would also accept a colour followed by a
    // line feed.
    static const QRegularExpression colorPattern(
        QRegularExpression::anchoredPattern(QStringLiteral("#[0-9A-Fa-f]{6}")));
    // The colour is mandatory: empty text does not match, nor does a short form such as "#fff".
    if (!colorPattern.match(color).hasMatch())
        return QStringLiteral("Color must be in hex format (#RRGGBB)");
    if (displayOrder < 0)
        return QLatin1String(kDisplayOrderRefusal);
    // The built-in group is excused from having a type, but the length bounds below still apply to
    // it.
    if (!ungrouped && taskType.isEmpty())
        return QStringLiteral("Task type must be specified for groups");
    // Both are stored, and the type is written to the audit trail.
    if (characterCount(taskType) > kMaxTaskTypeLength)
        return QStringLiteral("Task type must not exceed 255 characters");
    // An empty parent, meaning the top level, passes; only the length is judged here.
    if (characterCount(parentId) > Protocol::kMaxIdLength)
        return QStringLiteral("Parent group ID must not exceed %1 characters").arg(Protocol::kMaxIdLength);
    return QString();
}

QString TaskGroup::checkNumbers(const QJsonObject &json)
{
    return RecordJson::checkWholeNumberAt(json, QLatin1String("displayOrder"), 0, std::numeric_limits<int>::max(),
                                          QLatin1String(kDisplayOrderRefusal));
}

bool TaskGroup::isValid() const
{
    return validate().isEmpty();
}

} // namespace Scheduler
