/*
 * Hashes a downloaded file, compares the digest with the expected one and swaps the file into
 * place by renaming. The old target is first set aside under a ".bak" name, so that a failed
 * second rename can put it back. No state is kept between calls; the result is the return value,
 * the error text and the files on disk.
 */
#include "recorder/voice/MCsWhisperModelInstaller.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QFile>

namespace {
constexpr qint64 kHashChunkBytes = 1048576;
}

QString MCsWhisperModelInstaller::md5Of(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QCryptographicHash hash(QCryptographicHash::Md5);
    while (!file.atEnd()) {
        // An empty chunk before the end means the read failed; leaving the loop here keeps it from
        // running forever.
        const QByteArray chunk = file.read(kHashChunkBytes);
        if (chunk.isEmpty())
            break;
        hash.addData(chunk);
    }
    return QString::fromLatin1(hash.result().toHex()).toLower();
}

bool MCsWhisperModelInstaller::install(const QString& partialPath, const QString& targetPath,
                                       const QString& expectedMd5, QString& errorText)
{
    if (!QFile::exists(partialPath)) {
        errorText = QCoreApplication::translate("MCsSettingsDialog", "Downloaded file not found: ") + partialPath;
        return false;
    }
    const QString digest = md5Of(partialPath);
    // An empty digest means the file could not be opened; a zero-length file still has a 32-digit
    // digest.
    if (digest.isEmpty() || digest != expectedMd5.toLower()) {
        errorText = QCoreApplication::translate("MCsSettingsDialog",
                        "Downloaded file is corrupted (downloaded md5 is %1, correct md5 is %2)! Please download again to solve the problem!")
                        .arg(digest, expectedMd5);
        QFile::remove(partialPath);
        return false;
    }
    const QString backup = targetPath + QStringLiteral(".bak");
    // QFile::rename does not overwrite an existing file, so a leftover backup would block the next
    // rename, just as the old target would block the final one.
    QFile::remove(backup);
    const bool hadTarget = QFile::exists(targetPath);
    if (hadTarget && !QFile::rename(targetPath, backup)) {
        errorText = QCoreApplication::translate("MCsSettingsDialog", "Failed to move downloaded file to target location.");
        QFile::remove(partialPath);
        return false;
    }
    if (!QFile::rename(partialPath, targetPath)) {
        if (hadTarget)
            QFile::rename(backup, targetPath);
        errorText = QCoreApplication::translate("MCsSettingsDialog", "Failed to move downloaded file to target location.");
        QFile::remove(partialPath);
        return false;
    }
    QFile::remove(backup);
    return true;
}
