// The main window's own settings on the private sound server: copying its
// controls into the settings and back, the interface language switched at
// run time (window and open dialogs, right to left for Arabic), the
// recent-activity preview and the speech filter taking a changed setting.
#include "recorder/dialogs/MCsAboutDialog.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsVoiceEngineAdapter.h"
#include "recorder/voice/MCsWhisperEngineBase.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QPushButton>
#include <QSpinBox>
#include <QScopeGuard>
#include <QSettings>
#include <QTemporaryDir>
#include <QTranslator>
#include <QtTest>

#include <memory>
#include "tests/support/SoundTestMain.h"

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
} // namespace

class TestPulseWindowSettings : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_tmp;
    std::unique_ptr<MCsPurlwavePro> m_window;
    MCsPurlwaveProForm *ui() const { return m_window->form(); }

    void chooseLanguage(const QString &code)
    {
        const int i = ui()->languageComboBox->findData(code);
        QVERIFY(i >= 0);
        ui()->languageComboBox->setCurrentIndex(i);
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(1);
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setOutputDirectory(m_tmp.path());
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setLanguage(QStringLiteral("en"));
        s.setStopAfterNMinutes(3);
        MCsUserOpLogManager::instance().init(m_tmp.path(), 100, QStringLiteral("ops.jsonl"));
        m_window = std::make_unique<MCsPurlwavePro>(false, false, QString());
        m_window->show();
        QVERIFY(QTest::qWaitForWindowExposed(m_window.get()));
    }

    void cleanupTestCase()
    {
        m_window.reset();
        MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
    }

    void storedMinutesBelowFiveShowFive()
    {
        QCOMPARE(ui()->m_autoStopAfterMinutes->value(), 5);
    }

    void controlsReachTheSettings()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        // A folder that does not exist is never stored.
        ui()->edtDirectory->setText(m_tmp.filePath(QStringLiteral("missing")));
        QCOMPARE(s.outputDirectory(), m_tmp.path());
        const QString folder = m_tmp.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        ui()->edtDirectory->setText(folder);
        QCOMPARE(s.outputDirectory(), folder);

        ui()->m_autoStopAfter->setChecked(true);
        ui()->m_autoStopAfterMinutes->setValue(17);
        QVERIFY(s.enableStopAfterNMinutes());
        QCOMPARE(s.stopAfterNMinutes(), 17);
        QVERIFY(ui()->m_autoStopAfterMinutes->isEnabled());
        ui()->m_autoStopAfter->setChecked(false);
        QVERIFY(!s.enableStopAfterNMinutes());
        QVERIFY(!ui()->m_autoStopAfterMinutes->isEnabled());

        // WAV has no bitrate list: -1; the split note follows the change.
        s.setAudioBitrate(128000);
        m_window->writeUI2Settings();
        QCOMPARE(s.outputFormat(), QStringLiteral("WAV"));
        QCOMPARE(s.audioBitrate(), -1);
        QVERIFY(ui()->m_splitModeNote->text().contains(QLatin1String("WAV")));
    }

    // Picking formats in the window's own combo box: the stored bit rate stays
    // when the new format offers it, else the format's largest is stored, so
    // passing through a format without rates never lowers it for good. Each
    // step is saved and read back from the store.
    void formatChoicesKeepOrRaiseTheStoredBitrate_data()
    {
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<QList<int>>("rates");
        QTest::newRow("MP3 192, FLAC, MP3") << QStringList{"MP3", "FLAC", "MP3"} << QList<int>{192000, -1, 320000};
        QTest::newRow("MP3 192, FLAC, OGG, M4A, MP3") << QStringList{"MP3", "FLAC", "OGG", "M4A", "MP3"}
                                                      << QList<int>{192000, -1, 500000, 512000, 320000};
    }
    void formatChoicesKeepOrRaiseTheStoredBitrate()
    {
        QFETCH(QStringList, chain);
        QFETCH(QList<int>, rates);
        MCsAppSettings &s = MCsAppSettings::instance();
        const QString format = s.outputFormat();
        auto restore = qScopeGuard([&] {
            ui()->cmbFormat->setCurrentIndex(ui()->cmbFormat->findData(format));
            m_window->writeUI2Settings();
        });
        s.setAudioBitrate(192000);
        for (int i = 0; i < chain.size(); ++i) {
            const int item = ui()->cmbFormat->findData(chain[i]);
            if (item < 0)
                QSKIP(qPrintable(QStringLiteral("no %1 encoder here").arg(chain[i])));
            ui()->cmbFormat->setCurrentIndex(item);
            emit ui()->cmbFormat->activated(item); // what a pick from the list sends
            QCOMPARE(s.outputFormat(), chain[i]);
            s.save();
            // The store of the settings object: the application's names
            // (this test sets no organisation: "DefaultOrg").
            const QString organization = QCoreApplication::organizationName();
            const QSettings store(QSettings::NativeFormat, QSettings::UserScope,
                                  organization.isEmpty() ? QStringLiteral("DefaultOrg") : organization,
                                  QCoreApplication::applicationName());
            QCOMPARE(store.value(QStringLiteral("Audio/OutputFormat")).toString(), chain[i]);
            QCOMPARE(store.value(QStringLiteral("Audio/AudioBitrate")).toInt(), rates[i]);
        }
    }

    void formatItemData_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "FLAC" << "FLAC";
        QTest::newRow("with description") << "OGG - Ogg" << "OGG";
        QTest::newRow("empty before the dash") << " - nothing" << "MP3";
    }
    void formatItemData()
    {
        QFETCH(QString, data);
        QFETCH(QString, stored);
        ui()->cmbFormat->addItem(QStringLiteral("test item"), data);
        ui()->cmbFormat->setCurrentIndex(ui()->cmbFormat->count() - 1);
        m_window->writeUI2Settings();
        QCOMPARE(MCsAppSettings::instance().outputFormat(), stored);
        ui()->cmbFormat->removeItem(ui()->cmbFormat->count() - 1);
    }

    void recentActivityShowsTheTwoNewest()
    {
        MCsUserOpLogManager &log = MCsUserOpLogManager::instance();
        log.clear();
        log.append(MCsUserOpLogManager::Manual, QStringLiteral("first entry"), true);
        // Re-applying the current language refreshes the preview at once.
        m_window->onLanguageChanged(QString());
        QVERIFY(ui()->lblLogLine1->text().contains(QLatin1String("first entry")));
        QVERIFY(ui()->lblLogLine1->text().endsWith(QStringLiteral("\u2714")));
        QVERIFY(ui()->lblLogLine2->text().isEmpty());
        log.append(MCsUserOpLogManager::Schedule, QStringLiteral("second entry"), false);
        m_window->onLanguageChanged(QString());
        QVERIFY(ui()->lblLogLine1->text().contains(QLatin1String("first entry")));
        QCOMPARE(ui()->lblLogLine2->text(), ui()->lblLogLine2->toolTip());
        QVERIFY(ui()->lblLogLine2->text().contains(QStringLiteral("Schedule - second entry \u2716")));
    }

    // The window and a dialog open at the time both change language; Arabic
    // turns the layout and the format field right to left.
    void languageSwitchAtRunTime()
    {
        MCsAboutDialog about(m_window.get());
        about.show();
        chooseLanguage(QStringLiteral("de"));
        QCOMPARE(MCsAppSettings::instance().language(), QStringLiteral("de"));
        QCOMPARE(ui()->btnAutoRecord->text(), QStringLiteral("Automatische Aufnahme"));
        QTRY_COMPARE(about.windowTitle(), QStringLiteral("Über uns"));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);

        chooseLanguage(QStringLiteral("ar"));
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        QCOMPARE(m_window->layoutDirection(), Qt::RightToLeft);
        QVERIFY(ui()->cmbFormat->lineEdit()->alignment() & Qt::AlignRight);

        chooseLanguage(QStringLiteral("en"));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QTRY_COMPARE(about.windowTitle(), QStringLiteral("About us"));
        QCOMPARE(ui()->btnAutoRecord->text(), QStringLiteral("Auto Record"));
        QVERIFY(ui()->cmbFormat->lineEdit()->alignment() & Qt::AlignLeft);
    }

    // A device choice made in "PC sounds only" mode keeps the microphone and
    // its volumes for when the user switches back.
    void pcSoundsOnlyChoiceKeepsTheMicrophone()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        MCsAppSettings::VolumeMap volumes;
        volumes.insert(QStringLiteral("mcs_mic_source"), 0.4);
        s.setInputMicDevID(QStringLiteral("mcs_mic_source"));
        s.setInputMicDevVolume(volumes);
        QVERIFY(ui()->rbPCSounds->isChecked());
        QTimer::singleShot(300, this, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<MCsRecordSettingsDialog *>(w))
                    d->accept();
        });
        m_window->onChooseDeviceClicked();
        QCOMPARE(s.inputMicDevID(), QStringLiteral("mcs_mic_source"));
        QCOMPARE(s.inputMicDevVolume(), volumes);
        QCOMPARE(s.outputAudioPCDevID(), QLatin1String(kSpeaker));
    }

    // An accepted settings dialog hands a changed no-speech threshold to the
    // recogniser at once.
    void noSpeechThresholdFollowsTheSettings()
    {
        MCsVoice2TextController *voice = m_window->voiceController();
        if (!voice->adapter())
            QSKIP("no speech engine in this build");
        MCsAppSettings::instance().setVoiceToTextNoSpeechThreshold(80);
        QTimer::singleShot(200, this, [] {
            for (QWidget *w : QApplication::topLevelWidgets())
                if (auto *d = qobject_cast<MCsSettingsDialog *>(w))
                    d->accept();
        });
        m_window->onSettingsClicked();
        QCOMPARE(voice->adapter()->engine()->noSpeechThreshold(), 0.8f);
    }
};

MCS_SOUND_TEST_MAIN(TestPulseWindowSettings)
#include "tst_pulse_window_settings.moc"
