#pragma once
// Shared by the task store tests: fixture files, a second connection that
// looks at a database file the way an outside reader would, sample records.

#include "scheduler/common/Task.h"
#include "scheduler/common/TaskGroup.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QString>
#include <QTest>
#include <QVariant>
#include <QVariantList>

namespace StoreTest {

// Collects what the store logs (the service logger echoes every entry to
// Qt's message handler) while it lives.
class LogCapture
{
public:
    LogCapture()
    {
        lines().clear();
        m_previous = qInstallMessageHandler(&LogCapture::handler);
    }
    ~LogCapture() { qInstallMessageHandler(m_previous); }
    bool contains(const QString &text) const
    {
        for (const QString &line : lines())
            if (line.contains(text))
                return true;
        return false;
    }
    QStringList all() const { return lines(); }

private:
    static QStringList &lines()
    {
        static QStringList l;
        return l;
    }
    static void handler(QtMsgType, const QMessageLogContext &, const QString &message)
    {
        lines().append(message);
    }
    QtMessageHandler m_previous = nullptr;
};

inline QString fixtureDb(const QString &name)
{
    return QStringLiteral(STORE_FIXTURE_DIR "/") + name + QStringLiteral(".db");
}

// A private, writable copy of a fixture database at path.
inline bool copyFixture(const QString &name, const QString &path)
{
    QFile::remove(path);
    if (!QFile::copy(fixtureDb(name), path))
        return false;
    return QFile::setPermissions(path, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
}

inline QByteArray fileBytes(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// A separate connection on a database file, removed again when it goes.
class Inspector
{
public:
    explicit Inspector(const QString &path)
        : m_name(QStringLiteral("inspector_%1").arg(++counter()))
    {
        QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_name);
        db.setDatabaseName(path);
        m_open = db.open();
    }
    ~Inspector()
    {
        QSqlDatabase::database(m_name, false).close();
        QSqlDatabase::removeDatabase(m_name);
    }
    bool isOpen() const { return m_open; }

    // Every row's first column; an invalid QVariant list entry marks an error.
    QVariantList column(const QString &sql, const QVariantList &values = {}) const
    {
        QVariantList result;
        QSqlQuery q(QSqlDatabase::database(m_name, false));
        q.prepare(sql);
        for (const QVariant &v : values)
            q.addBindValue(v);
        if (!q.exec()) {
            qWarning() << "inspector:" << sql << q.lastError().text();
            return {QVariant()};
        }
        while (q.next())
            result.append(q.value(0));
        return result;
    }
    QVariant scalar(const QString &sql, const QVariantList &values = {}) const
    {
        const QVariantList rows = column(sql, values);
        return rows.isEmpty() ? QVariant() : rows.first();
    }
    QStringList texts(const QString &sql, const QVariantList &values = {}) const
    {
        QStringList out;
        for (const QVariant &v : column(sql, values))
            out << (v.isNull() ? QStringLiteral("<null>") : v.toString());
        return out;
    }

private:
    static int &counter()
    {
        static int n = 0;
        return n;
    }
    QString m_name;
    bool m_open = false;
};

inline Scheduler::Task sampleTask(const QString &name, const QString &type = QStringLiteral("task_type.audio_record"))
{
    Scheduler::Task task;
    task.name = name;
    task.programName = QStringLiteral("PurlwaveX");
    task.targetProgram = QStringLiteral("/usr/bin/true");
    task.type = type;
    task.enabled = true;
    task.scheduleMode = QStringLiteral("EveryDay");
    task.params.insert(QStringLiteral("displayMode"), QStringLiteral("Hide"));
    return task;
}

inline Scheduler::TaskGroup sampleGroup(const QString &name, const QString &parentId = QString(),
                                        const QString &type = QStringLiteral("task_type.audio_record"))
{
    Scheduler::TaskGroup group;
    group.name = name;
    group.color = QStringLiteral("#336699");
    group.parentId = parentId;
    group.taskType = type;
    return group;
}

} // namespace StoreTest
