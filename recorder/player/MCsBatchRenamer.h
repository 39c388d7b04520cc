#pragma once

#include <QCoreApplication>
#include <QList>
#include <QMap>
#include <QString>
#include <QStringList>

// Renames a series of recordings that share a stem (Talk_01.mp3, Talk_02.mp3)
// to a new stem, each file together with its ".srt" subtitle. A file is either
// renamed with its subtitle or left untouched; nothing is ever overwritten.
// Plain file work on the calling thread (the player's GUI thread).
class MCsBatchRenamer
{
    Q_DECLARE_TR_FUNCTIONS(MCsBatchRenamer)
public:
    struct Skipped
    {
        QString path;
        QString reason;
    };
    struct Result
    {
        QMap<QString, QString> renamed; // old path -> new path
        QStringList vanished;           // files gone since the list was built
        QList<Skipped> skipped;         // files that kept their names, and why
    };

    // The series a file belongs to: its name without folder and extension,
    // less a trailing "_" and two or more digits.
    static QString stemOf(const QString &filePath);
    // Existing files grouped by stem (stems in ascending order, paths in list order).
    static QMap<QString, QStringList> batches(const QStringList &paths);
    // Empty when newStem can be used as a file-name prefix in the same folder,
    // else the reason it cannot.
    static QString checkNewStem(const QString &newStem);
    static Result renameBatch(const QStringList &paths, const QString &oldStem, const QString &newStem);
    // A short text for the user listing what kept its name; empty when all went well.
    static QString summary(const Result &result);
};
