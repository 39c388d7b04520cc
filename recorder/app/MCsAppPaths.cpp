/*
 * Supplies language lists, web links and folders to the rest of the program. Three tables drive
 * the language part: kAllLanguages gives labels and display order, kUiLanguageCodes picks the
 * interface languages, and kHomePages decides which languages have links and so count as
 * supported. Links and number format follow the language stored in the settings at the time of the
 * call. The folder functions also try to create the folder they return.
 */
#include "recorder/app/MCsAppPaths.h"

#include "recorder/app/MCsAppSettings.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QLocale>
#include <QStandardPaths>

namespace {

const char *const kLabelSeparator = " - ";
const char *const kProductPath = "purlwave-pro";
const char *const kSupportForm = "https://support.vaskel-lab.example/anonymous_requests/new";
const char *const kModelsFolder = "models";
constexpr int kVoiceToTextChunkMs = 5000;

struct LanguageRow
{
    const char *code;
    const char *ownName;
    const char *englishName; // empty for English itself
};

// The order here is the order of allLanguageList() and languageLinkList(). A code used in the
// other tables needs a row here, or its label comes out empty.
const LanguageRow kAllLanguages[] = {
    {"en", "English", ""},
    {"zh", "繁體中文", "Chinese (Traditional)"},
    {"cn", "简体中文", "Chinese (Simplified)"},
    {"ja", "日本語", "Japanese"},
    {"es", "Español", "Spanish"},
    {"fr", "français", "French"},
    {"de", "Deutsch", "German"},
    {"it", "Italiano", "Italian"},
    {"pt", "Português", "Portuguese"},
    {"ko", "한국어", "Korean"},
    {"nl", "Nederlands", "Dutch"},
    {"ru", "русский", "Russian"},
    {"pl", "Polski", "Polish"},
    {"ar", "العربية", "Arabic"},
};

// The order is that of uiLanguageList(). A code listed here does not need a row in kHomePages.
const char *const kUiLanguageCodes[] = {"en", "es", "fr", "de", "cn", "zh", "ja", "it", "pt", "ko", "ar"};

// The maker's home page of each language with links, in fill order.
struct HomePageRow
{
    const char *code;
    const char *homePage;
};

const HomePageRow kHomePages[] = {
    {"en", "https://www.vaskel-lab.example/"},
    {"ko", "https://ko.vaskel-lab.example/"},
    {"ja", "https://ja.vaskel-lab.example/"},
    {"zh", "https://zh.vaskel-lab.example/"},
    {"de", "https://de.vaskel-lab.example/"},
    {"fr", "https://fr.vaskel-lab.example/"},
    {"es", "https://es.vaskel-lab.example/"},
    {"pt", "https://pt.vaskel-lab.example/"},
    {"it", "https://it.vaskel-lab.example/"},
    {"ar", "https://ar.vaskel-lab.example/"},
};

// Gives "Deutsch - German", but plain "English" for the row without an English name.
// uiLanguageLabel() relies on this separator to take the label apart again.
QString labelOf(const LanguageRow &row)
{
    const QString own = QString::fromUtf8(row.ownName);
    if (!*row.englishName)
        return own;
    return own + QLatin1String(kLabelSeparator) + QString::fromUtf8(row.englishName);
}

QString labelForCode(const QString &code)
{
    for (const LanguageRow &row : kAllLanguages) {
        if (code == QLatin1String(row.code))
            return labelOf(row);
    }
    return QString();
}

// Returns the path even when the folder could not be created, so a caller that writes there still
// has to handle failure. An empty path is passed through, since QDir would take it for the current
// folder.
QString ensuredDir(const QString &path)
{
    if (!path.isEmpty() && !QDir(path).exists())
        QDir().mkpath(path);
    return path;
}

LanguageLinks currentLinks()
{
    // A language without a row in kHomePages gets a default-constructed entry, and the table
    // itself is not changed.
    return languageLinks().value(MCsAppSettings::instance().language());
}

} // namespace

QList<MCsLanguagePair> allLanguageList()
{
    QList<MCsLanguagePair> list;
    for (const LanguageRow &row : kAllLanguages)
        list.append({QString::fromLatin1(row.code), labelOf(row)});
    return list;
}

QList<MCsLanguagePair> uiLanguageList()
{
    QList<MCsLanguagePair> list;
    for (const char *code : kUiLanguageCodes)
        list.append({QString::fromLatin1(code), labelForCode(QString::fromLatin1(code))});
    return list;
}

QStringList uiLanguageCodes()
{
    QStringList codes;
    for (const char *code : kUiLanguageCodes)
        codes.append(QString::fromLatin1(code));
    return codes;
}

// The table is filled on the first call and reused after that, so the returned reference stays
// valid.
const QHash<QString, LanguageLinks> &languageLinks()
{
    static QHash<QString, LanguageLinks> table;
    if (table.isEmpty()) {
        for (const HomePageRow &row : kHomePages) {
            LanguageLinks links;
            links.label = labelForCode(QString::fromLatin1(row.code));
            links.homePage = QString::fromLatin1(row.homePage);
            // The parts are joined without a separator, so each home page in kHomePages has to end
            // with a slash.
            links.productPage = links.homePage + QLatin1String(kProductPath);
            links.supportForm = QString::fromLatin1(kSupportForm);
            table.insert(QString::fromLatin1(row.code), links);
        }
    }
    return table;
}

QList<MCsLanguagePair> languageLinkList()
{
    const QHash<QString, LanguageLinks> &links = languageLinks();
    QList<MCsLanguagePair> list;
    // Walks the language table and not the hash, because a QHash has no dependable order.
    for (const LanguageRow &row : kAllLanguages) {
        const QString code = QString::fromLatin1(row.code);
        const auto it = links.constFind(code);
        if (it != links.cend())
            list.append({code, it->label});
    }
    return list;
}

// Supported means having links. installLanguage() accepts exactly these codes, so a new row in
// kHomePages also widens what --installLang takes.
QStringList supportedLanguageCodes()
{
    QStringList codes;
    for (const MCsLanguagePair &pair : languageLinkList())
        codes.append(pair.first);
    return codes;
}

// "Deutsch - German" is cut at position 7 and gives "Deutsch". A label without separator is
// returned whole, and an unknown code gives an empty text.
QString uiLanguageLabel(const QString &code)
{
    const QString label = labelForCode(code);
    const int cut = label.indexOf(QLatin1String(kLabelSeparator));
    return cut >= 0 ? label.left(cut).trimmed() : label;
}

QString homePageUrl() { return currentLinks().homePage; }
QString productPageUrl() { return currentLinks().productPage; }
QString supportUrl() { return currentLinks().supportForm; }

QString appDataDir()
{
    // Qt builds this location from the organization and application names, so both must be set
    // before the first call or another folder is created.
    return ensuredDir(QStandardPaths::writableLocation(QStandardPaths::AppDataLocation));
}

QString defaultOutputDir()
{
    return ensuredDir(QStandardPaths::writableLocation(QStandardPaths::MusicLocation));
}

QString userModelsDir()
{
    return ensuredDir(QDir::toNativeSeparators(appDataDir() + QDir::separator() + QLatin1String(kModelsFolder)));
}

QStringList modelSearchDirs()
{
    const QString besideProgram = QDir::toNativeSeparators(
        QCoreApplication::applicationDirPath() + QDir::separator() + QLatin1String(kModelsFolder));
    // The order is the search order, with the folder beside the program first. That one may be
    // impossible to create in a read-only installation, but is listed all the same.
    return {ensuredDir(besideProgram), userModelsDir()};
}

QString subtitleStoreDir()
{
    return ensuredDir(QDir::toNativeSeparators(MCsAppSettings::instance().outputDirectory().trimmed()));
}

// Looks beside the audio file first and then in the subtitle store, trying .srt before .vtt in
// each. When nothing is found it returns the .srt path in the store, so a result does not mean
// that the file exists.
QString subtitlePathForAudio(const QString &audioPath)
{
    static const char *const kExtensions[] = {".srt", ".vtt"};
    const QFileInfo audio(audioPath);
    // Removes only the last suffix: talk.one.mp3 is matched with talk.one.srt.
    const QString baseName = audio.completeBaseName();
    const QDir audioDir = audio.absoluteDir();
    for (const char *ext : kExtensions) {
        const QString candidate = audioDir.filePath(baseName + QLatin1String(ext));
        if (QFileInfo::exists(candidate))
            return candidate;
    }
    const QString store = subtitleStoreDir();
    const QDir storeDir(store);
    // With an empty store path, QDir would stand for the current folder, which must not be
    // searched.
    if (!store.isEmpty()) {
        for (const char *ext : kExtensions) {
            const QString candidate = storeDir.filePath(baseName + QLatin1String(ext));
            if (QFileInfo::exists(candidate))
                return candidate;
        }
    }
    return storeDir.filePath(baseName + QLatin1String(kExtensions[0]));
}

// The same length for every language at present; the parameter has no influence.
int voiceToTextChunkMs(const QString &languageCode)
{
    Q_UNUSED(languageCode);
    return kVoiceToTextChunkMs;
}

QString interfaceDecimalPoint()
{
    const QString point = QLocale(MCsAppSettings::instance().language()).decimalPoint();
    // Only comma and point are passed on; a locale with another decimal sign falls back to the
    // point.
    if (point == QLatin1String(",") || point == QLatin1String("."))
        return point;
    return QStringLiteral(".");
}

QString interfaceDecimal(double value, int decimals)
{
    QString text = QString::number(value, 'f', decimals);
    // QString::number() writes a point whatever the locale and no group separators, so at most one
    // character is replaced: 3.14159 with 2 decimals becomes "3,14" in German.
    text.replace(QLatin1Char('.'), interfaceDecimalPoint());
    return text;
}
