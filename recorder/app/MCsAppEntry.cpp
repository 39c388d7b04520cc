/*
 * Picks a language code out of the arguments, stores it if it is supported, and turns bit-rate
 * texts into numbers. findInstallLangCode() does not judge the code it finds; installLanguage()
 * checks it before it reaches the settings.
 */
#include "recorder/app/MCsAppEntry.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"

#include <QDebug>
#include <QRegularExpression>

namespace MCsAppEntry {

bool findInstallLangCode(const QStringList &args, QString *code)
{
    const int at = args.indexOf(QLatin1String(kInstallLangOption));
    if (at < 0 || at + 1 >= args.size())
        return false;
    const QString value = args.at(at + 1).trimmed();
    // In "--installLang --quiet" the second word is another option and not a code, so the result
    // is false.
    if (value.isEmpty() || value.startsWith(QLatin1String("--")))
        return false;
    // A null pointer is allowed, for a caller that only asks whether a usable code is present.
    if (code)
        *code = value;
    return true;
}

int installLanguage(const QString &code)
{
    const QStringList supported = supportedLanguageCodes();
    if (supported.contains(code)) {
        MCsAppSettings &settings = MCsAppSettings::instance();
        settings.setLanguage(code);
        settings.save(); // even when the code was already stored
        return 0;
    }
    qWarning().noquote() << "Unsupported language code:" << code;
    qWarning().noquote() << "Supported language codes are:" << supported.join(QLatin1String(", "));
    return 0;
}

// Units are decimal: "1.5 Mbps" is lowered to "1.5 mbps" and gives 1.5 * 1000000 = 1500000. A
// fraction of a bit is cut off, and on failure bitsPerSecond keeps its old value.
bool parseBitrateText(const QString &text, qint64 &bitsPerSecond)
{
    static const QRegularExpression kPattern(
        QStringLiteral("^\\s*([0-9]+(?:\\.[0-9]+)?)\\s*(bps|kbps|mbps)\\s*$"));
    const QRegularExpressionMatch match = kPattern.match(text.trimmed().toLower());
    if (!match.hasMatch())
        return false;
    bool ok = false;
    const double number = match.captured(1).toDouble(&ok);
    if (!ok)
        return false;
    const QString unit = match.captured(2);
    double factor = 1.0;
    if (unit == QLatin1String("kbps"))
        factor = 1000.0;
    else if (unit == QLatin1String("mbps"))
        factor = 1000000.0;
    const double product = number * factor;
    // Out of range of 64 bits is no bit rate at all.
    if (!(product < 9.2e18))
        return false;
    bitsPerSecond = static_cast<qint64>(product);
    return true;
}

} // namespace MCsAppEntry
