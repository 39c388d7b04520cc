#pragma once

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>

// A private copy of a built program in a temporary folder of its own, with
// the libraries it loads from beside itself (libwhisper, ggml) linked in, so
// that it finds them as the original does. A service that ends earlier
// instances of its target before a run matches them by their program file:
// pointed at this copy, a test's service touches only the processes of that
// test, never a program started by hand from the build folder. Test thread.
class ProgramCopy
{
public:
    // Copies program (keeping its permissions) and links the shared
    // libraries beside it into the copy's folder.
    bool make(const QString &program)
    {
        if (!m_dir.isValid())
            return false;
        const QFileInfo original(program);
        m_path = m_dir.filePath(original.fileName());
        if (!QFile::copy(original.absoluteFilePath(), m_path))
            return false;
        const QDir beside = original.absoluteDir();
        const QStringList libraries = beside.entryList({QStringLiteral("lib*.so*")}, QDir::Files);
        for (const QString &library : libraries) {
            if (!QFile::link(QFileInfo(beside.filePath(library)).canonicalFilePath(), m_dir.filePath(library)))
                return false;
        }
        return true;
    }

    QString path() const { return m_path; }
    QString dir() const { return m_dir.path(); }

private:
    QTemporaryDir m_dir;
    QString m_path;
};
