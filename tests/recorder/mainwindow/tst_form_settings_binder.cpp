// The form <-> settings binding without a window or a sound server: the
// stored values shown (the "Stop after" floor for a user, the task's own time
// for a scheduled run, mode and format), the form's values stored (the format
// without its description, a missing folder never stored, encoder values the
// format cannot take replaced) and the mode's device button.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsEncoderValues.h"
#include "recorder/mainwindow/MCsFormSettingsBinder.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsWindowDevices.h"
#include "support/EncoderRoundTrip.h"

#include <QAbstractItemView>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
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
    QTemporaryDir m_files; // the recorded round trips
    QMainWindow m_window;
    MCsPurlwaveProForm m_ui;
    MCsFormSettingsBinder m_binder{&m_ui};

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        QVERIFY(m_files.isValid());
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

    // Every format reached from every other one in the window: what the
    // change stores opens the format's encoder and records a file that
    // decodes (GSM's 8000 Hz mono, then OGG, once stored 500 kbps there,
    // which libvorbis refuses). The first step starts from the defaults.
    void everyFormatChangeStoresValuesTheEncoderOpens_data()
    {
        addEveryFormatChangeRows();
    }
    void everyFormatChangeStoresValuesTheEncoderOpens()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputFormat(QStringLiteral("MP3"));
        s.setAudioBitrate(192000);
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setVbrEnabled(false);
        for (const QString &format : {from, to}) {
            m_ui.cmbFormat->setCurrentIndex(m_ui.cmbFormat->findData(format));
            emit m_ui.cmbFormat->activated(m_ui.cmbFormat->currentIndex());
            m_binder.store(true);
            QCOMPARE(s.outputFormat(), format);
            const MCsEncoderValues stored = MCsEncoderValues::fromSettings(s);
            QString error;
            QVERIFY2(stored.opens(&error), qPrintable(describe(stored) + QStringLiteral(": ") + error));
            QVERIFY2(MCsFormSettingsBinder::encoderProblem(s).isEmpty(), qPrintable(describe(stored)));
        }
        const MCsEncoderValues stored = MCsEncoderValues::fromSettings(s);
        const QString problem = encodeAndDecode(stored, m_files.path());
        QVERIFY2(problem.isEmpty(), qPrintable(describe(stored) + QStringLiteral(": ") + problem));
    }

    // A bit rate chosen by hand for the same format is the user's: storing
    // the form keeps it, also one the encoder does not take at the chosen
    // rate and channels (a start refuses it, see below).
    void handPickedBitrateStays()
    {
        if (m_ui.cmbFormat->findData(QStringLiteral("OGG")) < 0)
            QSKIP("no OGG here");
        MCsAppSettings &s = MCsAppSettings::instance();
        const MCsEncoderValues picked{QStringLiteral("OGG"), 500000, 8000, 1, false};
        picked.toSettings(s);
        m_ui.cmbFormat->setCurrentIndex(m_ui.cmbFormat->findData(picked.format));
        m_binder.store(true);
        QVERIFY(MCsEncoderValues::fromSettings(s) == picked);
    }

    // What a start says about stored values the encoder does not take: the
    // value by name, what to do, never a restart or an update.
    void encoderProblemNamesTheValue_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<int>("bitrate");
        QTest::addColumn<int>("rate");
        QTest::addColumn<int>("channels");
        QTest::addColumn<QString>("problem");
        QTest::newRow("OGG 500 kbps at 8000 Hz mono")
            << "OGG" << 500000 << 8000 << 1 << "OGG cannot encode 500 Kbps at 8000 Hz mono.";
        QTest::newRow("OGG 45 kbps at 96000 Hz stereo")
            << "OGG" << 45000 << 96000 << 2 << "OGG cannot encode 45 Kbps at 96000 Hz stereo.";
        QTest::newRow("GSM at 44100 Hz") << "GSM" << 13200 << 44100 << 1 << "GSM cannot encode at 44100 Hz.";
        QTest::newRow("GSM in stereo") << "GSM" << 13200 << 8000 << 2 << "GSM cannot encode stereo.";
        QTest::newRow("MP3 in 6 channels") << "MP3" << 192000 << 48000 << 6 << "MP3 cannot encode 6 channels.";
        QTest::newRow("OGG 128 kbps at 48000 Hz stereo") << "OGG" << 128000 << 48000 << 2 << QString();
    }
    void encoderProblemNamesTheValue()
    {
        QFETCH(QString, format);
        QFETCH(int, bitrate);
        QFETCH(int, rate);
        QFETCH(int, channels);
        QFETCH(QString, problem);
        if (m_ui.cmbFormat->findData(format) < 0)
            QSKIP("format not offered by this FFmpeg");
        MCsAppSettings &s = MCsAppSettings::instance();
        MCsEncoderValues{format, bitrate, rate, channels, false}.toSettings(s);
        const QString text = MCsFormSettingsBinder::encoderProblem(s);
        if (problem.isEmpty()) {
            QCOMPARE(text, QString());
            return;
        }
        QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), problem);
        QVERIFY(text.contains(QLatin1String("Choose other values")));
        QVERIFY(!text.contains(QLatin1String("restart"), Qt::CaseInsensitive));
        QVERIFY(!text.contains(QLatin1String("updat"), Qt::CaseInsensitive));
    }

    // A format no encoder writes is named as such, whatever its values (not
    // as a bit rate it would not take); a stored rate beyond 32 bits is shown
    // as stored, never narrowed (99999999999 read as 1215752191, 2^32 + 48000
    // as 48000, which WAV would take).
    void encoderProblemOverStoredFormats_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<qint64>("rate");
        QTest::addColumn<QString>("problem"); // the whole text, or its first line
        const QString unsupported = QStringLiteral("Target output format is not supported!");
        QTest::newRow("unknown name") << "bogusfmt" << qint64(48000) << unsupported;
        QTest::newRow("path-like name") << "../../x" << qint64(48000) << unsupported;
        QTest::newRow("empty") << "" << qint64(48000) << unsupported;
        QTest::newRow("MP3 at 99999999999 Hz") << "MP3" << Q_INT64_C(99999999999)
                                               << "MP3 cannot encode at 99999999999 Hz.";
        QTest::newRow("WAV at 2^32 + 48000 Hz") << "WAV" << Q_INT64_C(4295015296)
                                                << "WAV cannot encode at 4295015296 Hz.";
    }
    void encoderProblemOverStoredFormats()
    {
        QFETCH(QString, format);
        QFETCH(qint64, rate);
        QFETCH(QString, problem);
        if (!format.isEmpty() && problem.startsWith(format) && m_ui.cmbFormat->findData(format) < 0)
            QSKIP("format not offered by this FFmpeg");
        MCsAppSettings &s = MCsAppSettings::instance();
        MCsEncoderValues{format, 192000, 48000, 1, false}.toSettings(s);
        s.setSampleRate(rate);
        const QString text = MCsFormSettingsBinder::encoderProblem(s);
        QCOMPARE(text.section(QLatin1Char('\n'), 0, 0), problem);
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

    // Typing into the format box and pressing Enter, as a user does (keys go
    // to whatever has the keyboard, the box's list or its search list when
    // one is open): a format's name, its extension or the start of its name,
    // in any case, chooses it; anything else keeps the format and shows its
    // name again.
    void typedFormatIsChosenOnEnter_data()
    {
        QTest::addColumn<QString>("typed");
        QTest::addColumn<QString>("chosen"); // empty: WAV, chosen before, stays
        // Arrow-down presses in the search list before Enter; then the chosen
        // format is the entry reached there: the n-th that contains the text.
        QTest::addColumn<int>("downs");
        QTest::newRow("extension") << "GSM" << "GSM" << 0;
        QTest::newRow("extension, lower case") << "gsm" << "GSM" << 0;
        QTest::newRow("whole name") << "GSM - raw GSM" << "GSM" << 0;
        QTest::newRow("whole name, other case") << "gsm - RAW gsm" << "GSM" << 0;
        QTest::newRow("start of a name") << "fla" << "FLAC" << 0;
        QTest::newRow("start of a name, to its dash") << "OGG -" << "OGG" << 0;
        QTest::newRow("one letter") << "g" << "GSM" << 0;
        QTest::newRow("blanks around") << "  flac " << "FLAC" << 0;
        QTest::newRow("nonsense") << "qqzx" << "" << 0;
        QTest::newRow("only inside a name") << "raw GSM" << "" << 0;
        QTest::newRow("the current one") << "wav" << "WAV" << 0;
        QTest::newRow("first entry of the search list") << "mp" << "" << 1;
        QTest::newRow("second entry of the search list") << "mp" << "" << 2;
    }
    void typedFormatIsChosenOnEnter()
    {
        QFETCH(QString, typed);
        QFETCH(QString, chosen);
        QFETCH(int, downs);
        QComboBox *box = m_ui.cmbFormat;
        for (const char *needed : {"GSM", "FLAC", "OGG", "WAV"}) {
            if (box->findData(QString::fromLatin1(needed)) < 0)
                QSKIP("needs the GSM, FLAC, OGG and WAV muxers");
        }
        // "g" must reach GSM first: no other format may start with it.
        for (int i = 0; i < box->count(); ++i) {
            if (box->itemData(i).toString() != QLatin1String("GSM"))
                QVERIFY(!box->itemText(i).startsWith(QLatin1Char('g'), Qt::CaseInsensitive));
        }
        const int wav = box->findData(QStringLiteral("WAV"));
        box->setCurrentIndex(wav);
        if (!m_window.isVisible()) {
            m_window.show();
            m_window.activateWindow();
            QVERIFY(QTest::qWaitForWindowActive(&m_window));
        }
        box->setFocus();
        QTRY_VERIFY(box->hasFocus());
        // Let the box finish placing its cursor after the change above, as
        // it has long before a user starts typing.
        QCoreApplication::processEvents();
        box->lineEdit()->selectAll();
        QSignalSpy activated(box, &QComboBox::activated);

        QTest::keyClicks(static_cast<QWidget *>(nullptr), typed);
        if (downs > 0) {
            QList<int> listed; // what the search list shows: names containing the text
            for (int i = 0; i < box->count(); ++i) {
                if (box->itemText(i).contains(typed, Qt::CaseInsensitive))
                    listed << i;
            }
            QVERIFY(listed.size() >= downs);
            chosen = box->itemData(listed[downs - 1]).toString();
            QTRY_VERIFY(box->completer()->popup()->isVisible());
            for (int i = 0; i < downs; ++i)
                QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Down);
        }
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Return);
        // The box's own list, had it opened, would take a later key.
        QTest::keyClick(static_cast<QWidget *>(nullptr), Qt::Key_Escape);

        const int expected = chosen.isEmpty() ? wav : box->findData(chosen);
        QTRY_VERIFY(!box->view()->isVisible() && !box->completer()->popup()->isVisible());
        QCOMPARE(box->currentData().toString(), box->itemData(expected).toString());
        QCOMPARE(box->currentText(), box->itemText(expected));
        QCOMPARE(box->lineEdit()->text(), box->itemText(expected));
        if (!chosen.isEmpty()) {
            // A choice is a user's choice: the window stores it on activated.
            QVERIFY(!activated.isEmpty());
            QCOMPARE(activated.last().at(0).toInt(), expected);
        }
        QCOMPARE(box->count(), int(getSupportedAudioFileFormats().size())); // nothing added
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
