#pragma once

#include <QString>
#include <QStringList>

// The recorder entry's own pieces that do not need the main window: the
// --installLang option and the bit-rate texts of scheduled runs.
// Interface thread (they use the settings object, which is thread-safe).
namespace MCsAppEntry {

constexpr const char *kOrganizationName = "Vaskel Laboratory";
constexpr const char *kApplicationName = "PurlwaveX";
constexpr const char *kInstallLangOption = "--installLang";
constexpr int kUserOpLogMaxEntries = 1100;

// The language code given with --installLang: the argument after the first
// "--installLang", trimmed, when it exists, is not empty and does not begin
// with "--". False when the option is absent or unusable.
bool findInstallLangCode(const QStringList &args, QString *code);
// Stores a supported code as the interface language and saves the settings;
// an unsupported one is reported by two warnings. Returns the exit code, 0.
int installLanguage(const QString &code);

// Reads "192 Kbps", "1.5 Mbps" or "128bps" (any case) into bits per second.
bool parseBitrateText(const QString &text, qint64 &bitsPerSecond);

} // namespace MCsAppEntry
