#include "recorder/mainwindow/MCsPurlwavePro.h"

#include "recorder/app/MCsAppSettings.h"

#include <QApplication>
#include <QCloseEvent>
#include <QDebug>
#include <QLabel>
#include <QPointer>
#include <QSettings>
#include <QTranslator>

namespace {
// The one interface translator of the process.
QPointer<QTranslator> g_translator;
} // namespace

MCsPurlwavePro::MCsPurlwavePro(bool persistSettings, bool exitWhenDone, const QString &runId, QWidget *parent)
    : QMainWindow(parent)
    , m_persistSettings(persistSettings)
    , m_exitWhenDone(exitWhenDone)
    , m_runId(runId)
{
    setObjectName(QStringLiteral("MCsPurlwavePro"));
    auto *placeholder = new QLabel(this);
    placeholder->setObjectName(QStringLiteral("statusText"));
    placeholder->setAlignment(Qt::AlignCenter);
    setCentralWidget(placeholder);
    if (m_persistSettings) {
        const QSize size = QSettings().value(QLatin1String(kWindowSizeKey)).toSize();
        if (size.isValid())
            resize(size);
    }
    retranslate();
}

MCsPurlwavePro::~MCsPurlwavePro() = default;

void MCsPurlwavePro::retranslate()
{
    setWindowTitle(tr("Vasko Purlwave X"));
    if (auto *label = qobject_cast<QLabel *>(centralWidget()))
        label->setText(tr("Recording is not available in this build."));
}

void MCsPurlwavePro::applyLanguage(const QString &code)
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

void MCsPurlwavePro::startRecordingAsAuto()
{
    // Recording itself comes with the full window; log what a run would use.
    const MCsAppSettings &s = MCsAppSettings::instance();
    qInfo().noquote() << "[AutoStart] startRecordingAsAuto for run" << m_runId
                      << "visible:" << isVisible() << "minimised:" << isMinimized()
                      << "persistSettings:" << m_persistSettings << "exitWhenDone:" << m_exitWhenDone;
    qInfo().noquote() << "[AutoStart] settings: OutputFormat=" + s.outputFormat()
                      << "AudioBitrate=" + QString::number(s.audioBitrate())
                      << "SampleRate=" + QString::number(s.sampleRate())
                      << "Channels=" + QString::number(s.channels())
                      << "VbrEnabled=" + QString::number(s.vbrEnabled())
                      << "RecordFromType=" + QString::number(s.recordFromType())
                      << "EnableStopAfterNMinutes=" + QString::number(s.enableStopAfterNMinutes())
                      << "StopAfterNMinutes=" + QString::number(s.stopAfterNMinutes())
                      << "LimitOutputFolderTotalSize=" + QString::number(s.limitOutputFolderTotalSize())
                      << "LimitOutputFolderTotalSizeMB=" + QString::number(s.limitOutputFolderTotalSizeMB())
                      << "OutputDirectory=" + s.outputDirectory()
                      << "NamingConvention=" + s.namingConvention();
}

void MCsPurlwavePro::closeEvent(QCloseEvent *event)
{
    if (m_persistSettings)
        QSettings().setValue(QLatin1String(kWindowSizeKey), size());
    QMainWindow::closeEvent(event);
}

void MCsPurlwavePro::changeEvent(QEvent *event)
{
    QMainWindow::changeEvent(event);
    if (event->type() == QEvent::LanguageChange)
        retranslate();
}
