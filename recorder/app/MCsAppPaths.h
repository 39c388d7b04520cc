#pragma once

// Shared tables and folders of the recorder: interface languages, per-language
// web links, the folders it writes to and a recording's subtitle path.
// Folder and path functions may be called from any thread; the language and
// link functions on the interface thread only (the link table is unlocked).

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringList>

// (code, label); a label is "<own name> - <English name>", "English" for en.
using MCsLanguagePair = QPair<QString, QString>;

struct LanguageLinks
{
    QString label;
    QString homePage;
    QString productPage;
    QString supportForm;
};

// Languages.
QList<MCsLanguagePair> allLanguageList();
QList<MCsLanguagePair> uiLanguageList();
QStringList uiLanguageCodes();
// The languages that have web links: the main window's choice and the codes
// --installLang accepts.
QList<MCsLanguagePair> languageLinkList();
QStringList supportedLanguageCodes();
// The language's own name ("日本語" for ja); empty for an unknown code.
QString uiLanguageLabel(const QString &code);

// Web links for the current interface language; empty when it has none.
QString homePageUrl();
QString productPageUrl();
QString supportUrl();
// The link table itself (filled on first use).
const QHash<QString, LanguageLinks> &languageLinks();

// Folders, created when missing (and returned even when that fails).
QString appDataDir();
QString defaultOutputDir();
QString userModelsDir();
QStringList modelSearchDirs();
// The configured output folder; empty when none is set.
QString subtitleStoreDir();

// The .srt/.vtt file that belongs to an audio file: beside it, else in the
// subtitle store, else the store's .srt path (which need not exist).
QString subtitlePathForAudio(const QString &audioPath);
// Length of the audio chunks that speech recognition takes at a time.
int voiceToTextChunkMs(const QString &languageCode);

// The decimal separator of the current interface language ("," for German,
// "." for English); digits stay Latin in every language, so a language whose
// own separator goes with other digits (Arabic) keeps the point.
QString interfaceDecimalPoint();
// A number with a fixed count of decimals, written with that separator.
QString interfaceDecimal(double value, int decimals);
