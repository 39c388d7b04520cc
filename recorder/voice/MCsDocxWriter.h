#pragma once
#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>

// Writes a minimal Word document (Office Open XML: a zip of XML parts, stored
// without compression) with one paragraph pair per entry: an optional bold
// heading line (the times) and the text. Any thread; no shared state.
class MCsDocxWriter
{
public:
    using Entry = QPair<QString, QString>; // heading (may be empty), text

    // Writes the document to path (replacing it). False with lastError() set
    // when the file cannot be written; a partial file is not left behind.
    bool write(const QString &path, const QList<Entry> &entries);
    QString lastError() const { return m_lastError; }

    // The package's bytes, for callers that store it themselves.
    static QByteArray buildPackage(const QList<Entry> &entries);

private:
    QString m_lastError;
};
