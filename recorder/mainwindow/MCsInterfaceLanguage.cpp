#include "recorder/mainwindow/MCsInterfaceLanguage.h"

#include <QApplication>
#include <QDebug>
#include <QPointer>
#include <QTranslator>

namespace {
// The one interface translator of the process.
QPointer<QTranslator> g_translator;
} // namespace

void MCsInterfaceLanguage::apply(const QString &code)
{
    qDebug().noquote() << "Language changed to:" << code;
    if (g_translator) {
        QCoreApplication::removeTranslator(g_translator);
        delete g_translator;
    }
    if (code != QLatin1String("en")) {
        const QString path = QString::fromLatin1(kTranslationPattern).arg(code);
        auto *translator = new QTranslator(qApp);
        if (translator->load(path)) {
            QCoreApplication::installTranslator(translator);
            g_translator = translator;
            qDebug().noquote() << "Loaded translation:" << path;
        } else {
            delete translator;
            qWarning().noquote() << "Failed to load translation:" << path;
        }
    } else {
        qDebug().noquote() << "Use built-in English text, no translation file is required.";
    }
    if (code == QLatin1String("ar")) {
        QApplication::setLayoutDirection(Qt::RightToLeft);
        qDebug().noquote() << "LayoutDirection set to RightToLeft";
    } else {
        QApplication::setLayoutDirection(Qt::LeftToRight);
        qDebug().noquote() << "LayoutDirection set to LeftToRight";
    }
}
