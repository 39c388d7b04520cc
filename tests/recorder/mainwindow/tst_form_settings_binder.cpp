// The form <-> settings binding without a window or a sound server: the
// stored values shown (the "Stop after" floor for a user, the task's own time
// for a scheduled run, mode and format), the form's values stored (the format
// without its description, a missing folder never stored, encoder values the
// format cannot take replaced) and the mode's device button.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/mainwindow/MCsFormSettingsBinder.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsWindowDevices.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QtTest>

#include <algorithm>

class TestFormSettingsBinder : public QObject
{
    Q_OBJECT
private:
    using Collector = MCsAudioInputSourceDataCollector;
    QTemporaryDir m_tmp;
    QMainWindow m_window;
    MCsPurlwaveProForm m_ui;
    MCsFormSettingsBinder m_binder{&m_ui};

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        m_ui.setupUi(&m_window);
        m_binder.fillLists();
        m_binder.makeFormatSearchable();
        QVERIFY(m_ui.cmbFormat->findData(QStringLiteral("WAV")) >= 0);
        QVERIFY(m_ui.languageComboBox->findData(QStringLiteral("de")) >= 0);
    }

    void loadShowsTheStoredValues_data()
    {
        QTest::addColumn<bool>("scheduled");
        QTest::addColumn<int>("storedMinutes");
        QTest::addColumn<int>("shownMinutes");
        QTest::newRow("user, short stop time floored") << false << 3 << 5;
        QTest::newRow("user, longer stop time") << false << 42 << 42;
        QTest::newRow("scheduled run keeps the task's time") << true << 3 << 3;
    }
    void loadShowsTheStoredValues()
    {
        QFETCH(bool, scheduled);
        QFETCH(int, storedMinutes);
        QFETCH(int, shownMinutes);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputDirectory(m_tmp.path());
        s.setOutputFormat(QStringLiteral("FLAC"));
        s.setStopAfterNMinutes(storedMinutes);
        s.setEnableStopAfterNMinutes(true);
        s.setLanguage(QStringLiteral("de"));
        s.setRecordFromType(MCsWindowDevices::recordFromType(Collector::MicOnly));
        // Loading writes nothing back: the stored values stay as they are.
        QSignalSpy edits(m_ui.edtDirectory, &QLineEdit::textChanged);
        QCOMPARE(m_binder.load(scheduled), Collector::MicOnly);
        QCOMPARE(edits.count(), 0);
        QCOMPARE(m_ui.edtDirectory->text(), QDir::toNativeSeparators(m_tmp.path()));
        QCOMPARE(m_ui.m_autoStopAfterMinutes->value(), shownMinutes);
        QCOMPARE(s.stopAfterNMinutes(), storedMinutes);
        QVERIFY(m_ui.m_autoStopAfter->isChecked());
        QCOMPARE(m_ui.languageComboBox->currentData().toString(), QStringLiteral("de"));
        QCOMPARE(m_ui.cmbFormat->currentData().toString(), QStringLiteral("FLAC"));
        QVERIFY(m_ui.rbMicrophone->isChecked());
        QCOMPARE(m_binder.selectedMode(), Collector::MicOnly);
        QVERIFY(!m_ui.btnChg_rbMic->isHidden());
        QVERIFY(m_ui.btnChg_rbPCSounds->isHidden());
        QVERIFY(m_ui.btnChg_rbPCSoundsMic->isHidden());
    }

    void storeTakesTheFormValues()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputDirectory(m_tmp.path());
        m_binder.modeButton(Collector::PCOnly)->setChecked(true);
        m_ui.cmbFormat->setCurrentIndex(m_ui.cmbFormat->findData(QStringLiteral("WAV")));
        s.setAudioBitrate(128000);
        s.setSampleRate(-5);
        m_ui.edtDirectory->setText(m_tmp.filePath(QStringLiteral("missing")));
        m_ui.m_autoStopAfter->setChecked(true);
        m_ui.m_autoStopAfterMinutes->setValue(17);
        m_binder.store(true);
        QCOMPARE(s.recordFromType(), MCsWindowDevices::recordFromType(Collector::PCOnly));
        QCOMPARE(s.outputFormat(), QStringLiteral("WAV"));
        QCOMPARE(s.audioBitrate(), -1); // WAV has no bit-rate list
        QVERIFY(s.sampleRate() > 0);
        QCOMPARE(s.outputDirectory(), m_tmp.path()); // the missing folder is not stored
        QVERIFY(s.enableStopAfterNMinutes());
        QCOMPARE(s.stopAfterNMinutes(), 17);
        QVERIFY(m_ui.m_autoStopAfterMinutes->isEnabled());
        // While recording the minutes stay locked.
        m_binder.store(false);
        QVERIFY(!m_ui.m_autoStopAfterMinutes->isEnabled());

        const QString folder = m_tmp.filePath(QStringLiteral("out"));
        QVERIFY(QDir().mkpath(folder));
        m_ui.edtDirectory->setText(folder);
        m_binder.store(true);
        QCOMPARE(s.outputDirectory(), folder);
    }

    // Changing the format in the window keeps the stored bit rate when the new
    // format offers it, else stores the format's largest: going through a
    // format without rates (-1) and back never ends at the smallest rate.
    void formatChainKeepsOrRaisesTheBitrate_data()
    {
        QTest::addColumn<QStringList>("chain");
        QTest::addColumn<QList<int>>("rates"); // stored after each step
        QTest::newRow("MP3 192, FLAC, MP3") << QStringList{"MP3", "FLAC", "MP3"}
                                            << QList<int>{192000, -1, 320000};
        QTest::newRow("MP3 192, FLAC, OGG, M4A, MP3")
            << QStringList{"MP3", "FLAC", "OGG", "M4A", "MP3"}
            << QList<int>{192000, -1, 500000, 512000, 320000};
        QTest::newRow("MP3 192, OGG, MP3: offered everywhere")
            << QStringList{"MP3", "OGG", "MP3"} << QList<int>{192000, 192000, 192000};
        QTest::newRow("MP3 192, WAV, M4A") << QStringList{"MP3", "WAV", "M4A"}
                                           << QList<int>{192000, -1, 512000};
    }
    void formatChainKeepsOrRaisesTheBitrate()
    {
        QFETCH(QStringList, chain);
        QFETCH(QList<int>, rates);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setAudioBitrate(192000);
        for (int i = 0; i < chain.size(); ++i) {
            const int item = m_ui.cmbFormat->findData(chain[i]);
            if (item < 0)
                QSKIP(qPrintable(QStringLiteral("no %1 encoder here").arg(chain[i])));
            m_ui.cmbFormat->setCurrentIndex(item);
            m_binder.store(true);
            QCOMPARE(s.outputFormat(), chain[i]);
            QCOMPARE(s.audioBitrate(), rates[i]);
        }
    }

    void storedFormatDropsTheDescription_data()
    {
        QTest::addColumn<QString>("data");
        QTest::addColumn<QString>("stored");
        QTest::newRow("plain") << "FLAC" << "FLAC";
        QTest::newRow("with description") << "OGG - Ogg" << "OGG";
        QTest::newRow("empty before the dash") << " - nothing" << "MP3";
    }
    void storedFormatDropsTheDescription()
    {
        QFETCH(QString, data);
        QFETCH(QString, stored);
        m_ui.cmbFormat->addItem(QStringLiteral("test item"), data);
        m_ui.cmbFormat->setCurrentIndex(m_ui.cmbFormat->count() - 1);
        m_binder.store(true);
        QCOMPARE(MCsAppSettings::instance().outputFormat(), stored);
        m_ui.cmbFormat->removeItem(m_ui.cmbFormat->count() - 1);
    }

    void outputFolderProblem()
    {
        QCOMPARE(MCsFormSettingsBinder::outputFolderProblem(QString()), QStringLiteral("Target output folder is empty!"));
        const QString missing = m_tmp.filePath(QStringLiteral("nowhere"));
        QCOMPARE(MCsFormSettingsBinder::outputFolderProblem(missing),
                 QStringLiteral("Target output folder is not accessible:  ") + missing);
        QFile file(m_tmp.filePath(QStringLiteral("a-file")));
        QVERIFY(file.open(QIODevice::WriteOnly));
        file.close();
        QVERIFY(!MCsFormSettingsBinder::outputFolderProblem(file.fileName()).isEmpty());
        QCOMPARE(MCsFormSettingsBinder::outputFolderProblem(m_tmp.path()), QString());
        // The write probe leaves nothing behind.
        QCOMPARE(QDir(m_tmp.path()).entryList(QDir::Files | QDir::Hidden), QStringList{QStringLiteral("a-file")});
    }

    void outputFormatProblem()
    {
        m_ui.cmbFormat->setCurrentIndex(m_ui.cmbFormat->findData(QStringLiteral("WAV")));
        QCOMPARE(m_binder.outputFormatProblem(), QString());
        m_ui.cmbFormat->addItem(QStringLiteral("XYZ - unknown"), QStringLiteral("XYZ"));
        m_ui.cmbFormat->setCurrentIndex(m_ui.cmbFormat->count() - 1);
        QCOMPARE(m_binder.outputFormatProblem(), QStringLiteral("Target output format is not supported!"));
        m_ui.cmbFormat->setEditText(QStringLiteral("  "));
        QCOMPARE(m_binder.outputFormatProblem(), QStringLiteral("Target output format is empty!"));
        m_ui.cmbFormat->removeItem(m_ui.cmbFormat->count() - 1);
        m_ui.cmbFormat->setCurrentIndex(m_ui.cmbFormat->findData(QStringLiteral("WAV")));
    }

    void noModeCheckedStoresNoMode()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setRecordFromType(MCsWindowDevices::recordFromType(Collector::MicAndPC));
        for (QRadioButton *rb : {m_ui.rbPCSoundsMic, m_ui.rbPCSounds, m_ui.rbMicrophone})
            rb->setAutoExclusive(false), rb->setChecked(false);
        QCOMPARE(m_binder.selectedMode(), Collector::None);
        QCOMPARE(m_binder.modeButton(Collector::None), nullptr);
        m_binder.storeRecordFrom();
        QCOMPARE(s.recordFromType(), MCsWindowDevices::recordFromType(Collector::MicAndPC));
        for (QRadioButton *rb : {m_ui.rbPCSoundsMic, m_ui.rbPCSounds, m_ui.rbMicrophone})
            rb->setAutoExclusive(true);
    }
};

QTEST_MAIN(TestFormSettingsBinder)
#include "tst_form_settings_binder.moc"
