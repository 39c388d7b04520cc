#include "recorder/mainwindow/MCsInterfaceLanguage.h"

#include <QApplication>
#include <QDebug>
#include <QLibraryInfo>
#include <QPointer>
#include <QTranslator>

namespace {
// The one interface translator of the process.
QPointer<QTranslator> g_translator;
// Qt's own texts (the standard buttons of message boxes and button boxes).
QPointer<QTranslator> g_qtTranslator;

// Qt's name for an interface language; Qt ships Portuguese only as spoken in
// Brazil, which still gives Portuguese buttons.
QString qtLanguageName(const QString &code)
{
    if (code == QLatin1String("cn"))
        return QStringLiteral("zh_CN");
    if (code == QLatin1String("zh"))
        return QStringLiteral("zh_TW");
    if (code == QLatin1String("pt"))
        return QStringLiteral("pt_BR");
    return code;
}

void removeQtTranslation()
{
    if (g_qtTranslator) {
        QCoreApplication::removeTranslator(g_qtTranslator);
        delete g_qtTranslator;
    }
}

void applyQtTranslation(const QString &code)
{
    const QString dir = QLibraryInfo::path(QLibraryInfo::TranslationsPath);
    const QString name = QStringLiteral("qtbase_") + qtLanguageName(code);
    auto *translator = new QTranslator(qApp);
    if (translator->load(name, dir)) {
        QCoreApplication::installTranslator(translator);
        g_qtTranslator = translator;
    } else {
        delete translator;
        qDebug().noquote() << "No Qt translation" << name << "in" << dir;
    }
}
} // namespace

void MCsInterfaceLanguage::apply(const QString &code)
{
    qDebug().noquote() << "Language changed to:" << code;
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
    }
    removeQtTranslation();
    // English is built in; its translation adds the singular and plural
    // forms of the texts that count something.
    const QString path = QString::fromLatin1(kTranslationPattern).arg(code);
    auto *translator = new QTranslator(qApp);
    if (translator->load(path)) {
        // Qt's texts only beside our own, so that a language without them
        // does not get foreign buttons in an English window; installed first,
        // so that ours are looked up before them.
        if (code != QLatin1String("en"))
            applyQtTranslation(code);
        QCoreApplication::installTranslator(translator);
        g_translator = translator;
        if (code == QLatin1String("en"))
            qDebug().noquote() << "Use built-in English text, with its plural forms from" << path;
        else
            qDebug().noquote() << "Loaded translation:" << path;
    } else {
        delete translator;
        qWarning().noquote() << "Failed to load translation:" << path;
    }
    if (code == QLatin1String("ar")) {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        qDebug().noquote() << "LayoutDirection set to RightToLeft";
    } else {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        qDebug().noquote() << "LayoutDirection set to LeftToRight";
    }
}
