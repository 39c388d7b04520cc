#include "scheduler/common/MCsTaskTypeLoader.h"

#include "scheduler/common/Logger.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QStringList>

namespace Scheduler {

namespace {

const char *const kLogSource = "MCsTaskTypeLoader";

const QStringList &acceptedFieldTypes()
{
    static const QStringList types{QStringLiteral("text"),   QStringLiteral("int"),
                                   QStringLiteral("bool"),   QStringLiteral("select"),
                                   QStringLiteral("dir"),    QStringLiteral("device.audio")};
    return types;
}

} // namespace

bool MCsTaskTypeLoader::loadFromFile(const QString &path)
{
    m_schemas.clear();
    m_lastError.clear();

    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fail(QStringLiteral("Failed to open task types file: %1").arg(file.errorString()));
    const QByteArray content = file.readAll();
    file.close();

    QJsonParseError parseError;
    const QJsonDocument document = QJsonDocument::fromJson(content, &parseError);
    if (parseError.error != QJsonParseError::NoError)
        return fail(QStringLiteral("Failed to parse task types JSON: %1").arg(parseError.errorString()));
    if (!document.isObject())
        return fail(QStringLiteral("Task types JSON root must be an object"));
    const QJsonValue list = document.object().value(QLatin1String("taskTypes"));
    if (!list.isArray())
        return fail(QStringLiteral("Task types JSON must contain 'taskTypes' array"));

    const QJsonArray elements = list.toArray();
    for (const QJsonValue &element : elements) {
        if (!element.isObject())
            return fail(QStringLiteral("Each task type must be an object"));
        const TaskTypeSchema schema = TaskTypeSchema::fromJson(element.toObject());
        if (!checkSchema(schema))
            return false;
        m_schemas.insert(schema.type, schema);
    }

    Logger::instance().info(QLatin1String(kLogSource),
                            QStringLiteral("Loaded %1 task type schemas").arg(m_schemas.size()));
    return true;
}

QString MCsTaskTypeLoader::lastError() const
{
    return m_lastError;
}

QList<TaskTypeSchema> MCsTaskTypeLoader::allSchemas() const
{
    return m_schemas.values();
}

bool MCsTaskTypeLoader::hasTaskType(const QString &type) const
{
    return m_schemas.contains(type);
}

bool MCsTaskTypeLoader::fail(const QString &error)
{
    m_lastError = error;
    Logger::instance().error(QLatin1String(kLogSource), error);
    return false;
}

bool MCsTaskTypeLoader::checkSchema(const TaskTypeSchema &schema)
{
    if (schema.type.isEmpty())
        return fail(QStringLiteral("Task type 'type' field cannot be empty"));
    if (schema.name.isEmpty())
        return fail(QStringLiteral("Task type '%1' must have a 'name' field").arg(schema.type));
    if (m_schemas.contains(schema.type))
        return fail(QStringLiteral("Duplicate task type: %1").arg(schema.type));
    for (const FieldSchema &field : schema.fields) {
        if (field.key.isEmpty())
            return fail(QStringLiteral("Task type '%1' has a field with empty key").arg(schema.type));
        if (field.type.isEmpty())
            return fail(QStringLiteral("Task type '%1' field '%2' has empty type").arg(schema.type, field.key));
        if (!acceptedFieldTypes().contains(field.type))
            return fail(QStringLiteral("Task type '%1' field '%2' has invalid type '%3'")
                            .arg(schema.type, field.key, field.type));
        if (field.type == QLatin1String("select") && field.options.isEmpty())
            return fail(QStringLiteral("Task type '%1' field '%2' is select type but has no options")
                            .arg(schema.type, field.key));
    }
    return true;
}

} // namespace Scheduler
