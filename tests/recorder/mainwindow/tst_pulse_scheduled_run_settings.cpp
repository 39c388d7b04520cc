// A scheduled run's values in the user's settings store: a real window on the
// private sound server runs a task with its own format, encoder values,
// source, folder and naming, the way the program's entry starts it, and the
// settings file is read after the window is gone. The task's values are for
// its run only; what the user changes by hand in that window is theirs.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/schedlink/MCsScheduledStart.h"
#include "recorder/schedlink/MCsTaskParams.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include "tests/support/SoundTestMain.h"

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMicrophone = "mcs_mic";
constexpr int kWaitMs = 30000;

// The keys a task's values land on, as the store names them.
const QStringList &taskKeys()
{
    static const QStringList keys{
        "OutputFormat", "AudioBitrate", "SampleRate", "Channels", "VbrEnabled", "RecordFromType",
        "OutputDirectory", "NamingConvention", "EnableStopAfterNSeconds", "StopAfterNSeconds",
        "LimitOutputFolderTotalSize", "LimitOutputFolderTotalSizeMB",
    };
    return keys;
}

// The "Key=value" lines of one section of the INI file, as written.
QMap<QString, QByteArray> sectionLines(const QString &path, const QByteArray &section)
{
    QFile file(path);
    QMap<QString, QByteArray> lines;
    if (!file.open(QIODevice::ReadOnly))
        return lines;
    bool inside = false;
    for (const QByteArray &raw : file.readAll().split('\n')) {
        const QByteArray line = raw.trimmed();
        if (line.startsWith('[')) {
            inside = line == '[' + section + ']';
            continue;
        }
        const int eq = line.indexOf('=');
        if (inside && eq > 0)
            lines.insert(QString::fromLatin1(line.left(eq)), line);
    }
    return lines;
}

QString storeFile()
{
    return QSettings().fileName();
}
} // namespace

class TestPulseScheduledRunSettings : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    QString m_userFolder;
    QString m_taskFolder;
    QList<MCsRunResult> m_reports;

    // The user's own settings, written as a store of theirs would hold them.
    QMap<QString, QByteArray> seedUserStore()
    {
        {
            QSettings store;
            store.clear();
            store.setValue("Audio/OutputFormat", "WAV");
            store.setValue("Audio/AudioBitrate", -1);
            store.setValue("Audio/SampleRate", 44100);
            store.setValue("Audio/Channels", 2);
            store.setValue("Audio/VbrEnabled", false);
            store.setValue("Audio/RecordFromType", 1);
            store.setValue("Audio/OutputAudioPCDevID", QLatin1String(kSpeaker));
            store.setValue("Audio/InputMicDevID", QLatin1String(kMicrophone));
            store.setValue("Audio/OutputDirectory", m_userFolder);
            store.setValue("Audio/NamingConvention", "mine-[YYYY-MM-DD][hh-mm-ss]");
            store.setValue("Audio/EnableStopAfterNSeconds", false);
            store.setValue("Audio/StopAfterNSeconds", 12);
            store.setValue("Audio/LimitOutputFolderTotalSize", false);
            store.setValue("Audio/LimitOutputFolderTotalSizeMB", 0);
            store.setValue("Audio/Language", "en");
            store.sync();
        }
        MCsAppSettings::instance().load();
        const QMap<QString, QByteArray> lines = sectionLines(storeFile(), "Audio");
        for (const QString &key : taskKeys())
            if (!lines.contains(key))
                qWarning() << "seeded store lacks" << key;
        return lines;
    }

    // The task: MP3 with encoder values of its own, PC sound and microphone,
    // its own folder and naming.
    MCsLaunchArgs launch(const QString &displayMode, const QJsonObject &stop, const QString &format)
    {
        QJsonObject params{
            {"displayMode", displayMode},
            {"outputSettings",
             QJsonObject{{"mode", "Custom"}, {"customFolder", m_taskFolder}, {"customFileNamePattern", "task-[Counter]"}}},
            {"dynamicParams", QJsonObject{{"outputFormat", format},
                                          {"Bitrate", "128 Kbps"},
                                          {"audioSample", "48000 Hz"},
                                          {"channels", format == QLatin1String("WAV") ? "stereo" : "mono"},
                                          {"enableVBR", true},
                                          {"audioSourceMode", "PC & Mic"}}},
        };
        if (!stop.isEmpty())
            params.insert("autoStopCondition", stop);
        MCsLaunchArgs args;
        args.runId = QStringLiteral("run-values");
        args.taskId = QStringLiteral("task-values");
        args.params = MCsTaskParams::fromJson(params);
        return args;
    }

    // What main does for a scheduled run: the task's values, the window with
    // its flags, shown as the task says, and the automatic start.
    std::unique_ptr<MCsPurlwavePro> startRun(const MCsLaunchArgs &args, MCsStartFlags *flags)
    {
        *flags = applyScheduledStart(args, MCsAppSettings::instance());
        auto window = std::make_unique<MCsPurlwavePro>(flags->persistSettings, flags->exitWhenDone, flags->runId);
        if (flags->minimised) {
            window->showMinimized();
        } else if (flags->visible) {
            window->show();
            if (!QTest::qWaitForWindowExposed(window.get()))
                return nullptr;
        }
        window->startRecordingAsAuto();
        return window;
    }

private slots:
    void init()
    {
        clearEndedEventLoop();
    }

    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QCoreApplication::setOrganizationName(QStringLiteral("Vaskel Laboratory"));
        QCoreApplication::setApplicationName(QStringLiteral("PurlwaveXRunValuesTest"));
        MCsAppSettings::setStoreNames(QCoreApplication::organizationName(), QCoreApplication::applicationName());
        m_userFolder = m_tmp.filePath(QStringLiteral("user"));
        m_taskFolder = m_tmp.filePath(QStringLiteral("task"));
        QVERIFY(QDir().mkpath(m_userFolder));
        QVERIFY(QDir().mkpath(m_taskFolder));
        MCsRunReport::setReporter([this](const MCsRunResult &r) {
            m_reports << r;
            return true;
        });
    }

    void cleanupTestCase()
    {
        MCsRunReport::setReporter({});
        MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
    }

    // A run without a stop condition, ended by the user: the task's keys keep
    // the user's stored text unless the user changed that value by hand; the
    // changed value (and the encoder values a picked format brings) is stored.
    void userClosesTheRun_data()
    {
        QTest::addColumn<QString>("display");
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("changedKey"); // the store's key the user changed; empty: none
        QTest::addColumn<QString>("expected");   // its stored value
        QTest::addColumn<QStringList>("followers"); // keys that may follow the change
        const QStringList encoder{"AudioBitrate", "SampleRate", "Channels", "VbrEnabled"};
        QTest::newRow("nothing touched") << "Show" << "close" << "" << "" << QStringList();
        QTest::newRow("minimised, nothing touched") << "Minimize" << "close" << "" << "" << QStringList();
        QTest::newRow("hidden, ended by a signal") << "Hide" << "signal" << "" << "" << QStringList();
        QTest::newRow("stopped by the user, then closed") << "Show" << "stop" << "" << "" << QStringList();
        QTest::newRow("a format picked") << "Show" << "format" << "OutputFormat" << "FLAC" << encoder;
        QTest::newRow("a folder typed") << "Show" << "folder" << "OutputDirectory" << "typed" << QStringList();
        QTest::newRow("a source picked") << "Show" << "source" << "RecordFromType" << "2" << QStringList();
        QTest::newRow("stop-after ticked") << "Show" << "stopAfter" << "EnableStopAfterNSeconds" << "true"
                                           << QStringList();
        QTest::newRow("window resized") << "Show" << "resize" << "" << "" << QStringList();
        QTest::newRow("settings dialog, OK unchanged") << "Show" << "dialog" << "" << "" << QStringList();
        QTest::newRow("settings dialog, naming changed") << "Show" << "dialogNaming" << "NamingConvention"
                                                         << "typed-[hh-mm-ss]" << QStringList();
        QTest::newRow("language switched") << "Show" << "language" << "Language" << "de" << QStringList();
        QTest::newRow("a manual recording after the run") << "Show" << "manual" << "" << "" << QStringList();
    }
    void userClosesTheRun()
    {
        QFETCH(QString, display);
        QFETCH(QString, action);
        QFETCH(QString, changedKey);
        QFETCH(QString, expected);
        QFETCH(QStringList, followers);
        const QMap<QString, QByteArray> user = seedUserStore();
        const QString typedFolder = m_tmp.filePath(QStringLiteral("typed-") + QString::fromLatin1(QTest::currentDataTag()).replace(' ', '_'));
        if (action == QLatin1String("folder")) {
            QVERIFY(QDir().mkpath(typedFolder));
            expected = typedFolder;
        }
        m_reports.clear();
        BoxCatcher boxes;
        MCsAppSettings &s = MCsAppSettings::instance();
        const auto resetLanguage = qScopeGuard([] { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); });

        MCsStartFlags flags;
        std::unique_ptr<MCsPurlwavePro> w = startRun(launch(display, QJsonObject(), QStringLiteral("MP3")), &flags);
        QVERIFY(w);
        QVERIFY(flags.persistSettings); // nothing to stop on: the window may save
        QTRY_VERIFY_WITH_TIMEOUT(!w->isIdle(), kWaitMs);
        // The run records with its own values, into its own folder.
        QTRY_VERIFY_WITH_TIMEOUT(!QDir(m_taskFolder).entryList(QDir::Files).isEmpty(), kWaitMs);
        QCOMPARE(s.outputFormat(), QStringLiteral("MP3"));
        QCOMPARE(s.outputDirectory(), m_taskFolder);
        MCsPurlwaveProForm *ui = w->form();
        QSize resized;

        auto stopByHand = [&] {
            ui->btnStop->click();
            QTRY_VERIFY_WITH_TIMEOUT(w->isIdle() && !w->isStopping(), kWaitMs);
        };
        if (action == QLatin1String("stop")) {
            stopByHand();
        } else if (action == QLatin1String("format")) {
            stopByHand();
            const int item = ui->cmbFormat->findData(expected);
            if (item < 0)
                QSKIP("no FLAC encoder here");
            ui->cmbFormat->setCurrentIndex(item);
            emit ui->cmbFormat->activated(item); // what a pick from the list sends
        } else if (action == QLatin1String("folder")) {
            stopByHand();
            ui->edtDirectory->selectAll();
            QTest::keyClicks(ui->edtDirectory, typedFolder);
            QCOMPARE(ui->edtDirectory->text(), typedFolder);
        } else if (action == QLatin1String("source")) {
            stopByHand();
            QTest::mouseClick(ui->rbMicrophone, Qt::LeftButton, {}, QPoint(4, ui->rbMicrophone->height() / 2));
            QVERIFY(ui->rbMicrophone->isChecked());
        } else if (action == QLatin1String("stopAfter")) {
            stopByHand();
            ui->m_autoStopAfter->click();
            QVERIFY(ui->m_autoStopAfter->isChecked());
        } else if (action == QLatin1String("resize")) {
            const QSize original = w->size();
            w->resize(original + QSize(37, 23));
            QTRY_VERIFY(w->size() != original);
            resized = w->size();
        } else if (action == QLatin1String("dialog") || action == QLatin1String("dialogNaming")) {
            stopByHand();
            const bool rename = action == QLatin1String("dialogNaming");
            ModalDriver<MCsSettingsDialog> driver([rename, expected](MCsSettingsDialog *d) {
                if (rename) {
                    auto *naming = d->findChild<QComboBox *>(QStringLiteral("lineNaming"));
                    QVERIFY(naming);
                    naming->setEditText(expected);
                }
                QMetaObject::invokeMethod(d, "on_okClicked"); // the OK button
                if (d->isVisible()) // refused (the test's box catcher closed why)
                    d->reject();
            });
            const int boxesBefore = boxes.texts.size();
            w->onSettingsClicked();
            QVERIFY(driver.seen);
            QVERIFY2(boxes.texts.size() == boxesBefore, qPrintable(boxes.texts.join('\n')));
            QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.boxes.join('\n')));
            // The run's values are still the ones in use.
            QCOMPARE(s.outputFormat(), QStringLiteral("MP3"));
            QCOMPARE(s.outputDirectory(), m_taskFolder);
        } else if (action == QLatin1String("language")) {
            const int item = ui->languageComboBox->findData(expected);
            QVERIFY(item >= 0);
            ui->languageComboBox->setCurrentIndex(item);
            QCOMPARE(s.language(), expected);
            // The window shows the run's values again in the new language.
            QCOMPARE(ui->edtDirectory->text(), QDir::toNativeSeparators(m_taskFolder));
        } else if (action == QLatin1String("manual")) {
            stopByHand();
            const int before = QDir(m_taskFolder).entryList(QDir::Files).size();
            ui->btnContinue->click(); // a recording of the user's, with the values shown
            QTRY_VERIFY_WITH_TIMEOUT(!w->isIdle(), kWaitMs);
            QTRY_VERIFY_WITH_TIMEOUT(QDir(m_taskFolder).entryList(QDir::Files).size() > before, kWaitMs);
            QCOMPARE(s.outputFormat(), QStringLiteral("MP3"));
        }

        if (action == QLatin1String("signal")) {
            w->endOnRequest(QStringLiteral("SIGTERM"));
            QTRY_VERIFY_WITH_TIMEOUT(w->isIdle() && !w->isStopping(), kWaitMs);
        } else {
            w->close(); // the user closes the window
        }
        w.reset();

        const QMap<QString, QByteArray> stored = sectionLines(storeFile(), "Audio");
        for (const QString &key : taskKeys()) {
            if (key == changedKey || followers.contains(key))
                continue;
            QVERIFY2(stored.value(key) == user.value(key),
                     qPrintable(QStringLiteral("%1: %2, the user's %3")
                                    .arg(key, QString::fromUtf8(stored.value(key)), QString::fromUtf8(user.value(key)))));
        }
        QSettings store;
        if (!changedKey.isEmpty())
            QCOMPARE(store.value(QStringLiteral("Audio/") + changedKey).toString(), expected);
        // Encoder values that follow a picked format are the format's, never
        // the task's: the user's where the format takes them.
        for (const QString &key : followers)
            QVERIFY2(store.value(QStringLiteral("Audio/") + key) == s.toVariantMap().value(key)
                         || stored.value(key) == user.value(key),
                     qPrintable(key));
        if (resized.isValid())
            QCOMPARE(store.value(QStringLiteral("UI_MainWindowSize")).toSize(), resized);
        QVERIFY(QDir(m_userFolder).entryList(QDir::Files).isEmpty());
        QVERIFY(!m_reports.isEmpty());
        QCOMPARE(m_reports.first().runId, QStringLiteral("run-values"));
        for (const QString &f : QDir(m_taskFolder).entryList(QDir::Files))
            QVERIFY2(f.startsWith(QLatin1String("task-")) && f.endsWith(QLatin1String(".mp3")), qPrintable(f));
        for (const QString &f : QDir(m_taskFolder).entryList(QDir::Files))
            QFile::remove(QDir(m_taskFolder).filePath(f));
    }

    // A run that ends by its own stop condition exits when done and saves
    // nothing: the whole store is as the user left it.
    void runEndingByItsStopConditionStoresNothing()
    {
        seedUserStore();
        QFile before(storeFile());
        QVERIFY(before.open(QIODevice::ReadOnly));
        const QByteArray bytes = before.readAll();
        before.close();
        m_reports.clear();
        BoxCatcher boxes;
        MCsStartFlags flags;
        // 1 byte: a folder limit of 1 MiB, a few seconds of stereo WAV.
        std::unique_ptr<MCsPurlwavePro> w = startRun(
            launch(QStringLiteral("Show"), QJsonObject{{"mode", "ByFileSize"}, {"fileSizeBytes", 1}}, QStringLiteral("WAV")),
            &flags);
        QVERIFY(w);
        QVERIFY(!flags.persistSettings);
        QVERIFY(flags.exitWhenDone);
        QTRY_VERIFY_WITH_TIMEOUT(!w->isIdle(), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!m_reports.isEmpty(), 60000); // the run ended by itself
        QTRY_VERIFY_WITH_TIMEOUT(w->isIdle() && !w->isStopping(), kWaitMs);
        QCOMPARE(m_reports.first().code, 0);
        w->close();
        w.reset();
        QFile after(storeFile());
        QVERIFY(after.open(QIODevice::ReadOnly));
        QCOMPARE(after.readAll(), bytes);
        QVERIFY(!QDir(m_taskFolder).entryList(QDir::Files).isEmpty());
        for (const QString &f : QDir(m_taskFolder).entryList(QDir::Files))
            QFile::remove(QDir(m_taskFolder).filePath(f));
    }
};

MCS_SOUND_TEST_MAIN(TestPulseScheduledRunSettings)
#include "tst_pulse_scheduled_run_settings.moc"
