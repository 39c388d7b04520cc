#pragma once

#include <QString>

// Verifies a downloaded model file's MD5 and moves it into the model folder,
// keeping the previous file until the move succeeded. Stateless; any thread.
class MCsWhisperModelInstaller
{
public:
    // Lower-case hexadecimal MD5 of a file; empty when it cannot be read.
    static QString md5Of(const QString& path);
    // Installs partialPath as targetPath when its MD5 equals expectedMd5. On a
    // wrong digest or a failed move the partial file is deleted, the previous
    // target stays, and errorText says why.
    static bool install(const QString& partialPath, const QString& targetPath, const QString& expectedMd5,
                        QString& errorText);
};
