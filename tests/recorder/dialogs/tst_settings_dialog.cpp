// The settings dialog as a real widget offscreen: every tab loads from the
// settings object, OK writes back only after validation, Cancel writes nothing,
// and the format lists follow the installed FFmpeg's encoders.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsEncoderValues.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "support/EncoderRoundTrip.h"
#include "tests/support/FocusWalk.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/PopupCheck.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFile>
#include <QLabel>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QSettings>
#include <QSlider>
#include <QSpinBox>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtMath>
#include <QTimer>
#include <QtTest>

namespace {
// How every whisper model file begins; the checks look for it.
constexpr char kModelMagic[] = "lmgg";

// Finds a descendant of the dialog by object name and returns it only if it really is a W. A
// missing name or a wrong type ends the whole run through qFatal, so callers use the result
// without a null check. Asking for a base class works too: "lineNaming" is fetched both as
// QComboBox and as QWidget.
template <typename W> W *child(QWidget &d, const char *name)
{
    W *w = d.findChild<W *>(QLatin1String(name));
    if (!w)
        qFatal("no child %s", name);
    return w;
}

// Closes the next message box that opens and keeps its title and text.
struct BoxWatcher
{
    // Both stay empty until a box has been seen, so comparing them with the expected text also
    // proves that a box opened.
    QString title, text;
    // Starts as AutoText so that a later comparison with PlainText can only hold if the box itself
    // was set to plain text.
    Qt::TextFormat format = Qt::AutoText;
    QTimer timer;
    // A modal box runs its own event loop inside the click that opened it, so the test's next line
    // is not reached while it is up. The timer fires inside that inner loop. For this reason a
    // BoxWatcher must exist before the click that opens the box.
    BoxWatcher()
    {
        timer.setInterval(20);
        // The lambda holds this without a context object. That works because the timer is a
        // member: it goes away together with the object the lambda points to, and the connection
        // ends with it.
        QObject::connect(&timer, &QTimer::timeout, [this] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                title = box->windowTitle();
                text = box->text();
                format = box->textFormat();
                // Ends the box's event loop, so the dialog's OK handler runs on to its end and the
                // click in the test returns.
                box->done(QMessageBox::Ok);
            }
        });
        timer.start();
    }
};

// Chooses an item the way a user does. setCurrentIndex alone sends currentIndexChanged but not
// activated, which Qt keeps for user actions, so the signal is sent by hand. An index of -1, as
// findData returns for a format that is not listed, clears the choice instead of failing here.
void activate(QComboBox *combo, int index)
{
    combo->setCurrentIndex(index);
    emit combo->activated(index);
}

// Returns the shown texts in list order, so a comparison checks content, order and count at once.
QStringList itemTexts(QComboBox *c)
{
    QStringList out;
    for (int i = 0; i < c->count(); ++i)
        out << c->itemText(i);
    return out;
}
} // namespace

// Qt Test runs the private slots in the order they are declared, and a slot ending in _data fills
// the rows for the slot of the same name. The tests work on one shared settings object and mostly
// build a new dialog each, because the dialog reads the settings when it is constructed: values
// are set first, then the dialog is created, edited and confirmed, then the settings are read
// again.
class TestSettingsDialog : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    QTemporaryDir m_files; // the recorded round trips
    QVariantMap m_defaults;

    // Puts back the settings that tests commonly change or rely on. It covers just the keys listed
    // here; sample rate, channels, file prefix and the silence values, for example, keep what an
    // earlier test left. A test that depends on such a key has to set it itself.
    void restoreDefaults()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputFormat(QStringLiteral("MP3"));
        s.setAudioBitrate(192000);
        // OK refuses a folder that does not exist, so the default must be a real one, or tests
        // that press OK would end in a message box.
        s.setOutputDirectory(m_tmp.path());
        s.setRecordFromType(1);
        // With the feature on, OK also checks for a model, and tests that have nothing to do with
        // voice to text would be stopped by that check.
        s.setVoiceToTextEnabled(false);
        s.setVoiceToTextModelPath(QString());
        s.setNoiseSuppressionMode(1);
        s.setVolumeGainPercent(0);
        s.setFflMode(1);
        s.setLimitType(1);
        s.setPauseAfterNSecondsRestartMode(2);
        s.setHotkeyStartStop(QStringLiteral("F9"));
        s.setLimitSizeKB(5120);
    }

private slots:
    // Qt Test calls init before every test function and again before every data row, so each row
    // starts from the same values.
    void init() { restoreDefaults(); }

    // The functions are called while the table is built, and each row holds the finished result
    // beside the expected text. Numbers are turned into strings so that functions with different
    // return types share the two columns.
    void freeFunctions_data()
    {
        QTest::addColumn<QString>("got");
        QTest::addColumn<QString>("expected");
        QTest::newRow("5120 KB") << formatKilobytes(5120) << QStringLiteral("5 MB");
        // 5000 / 1024 is 4.88, shown with one decimal as 4.9. The exact 5 MB above has no ".0",
        // and 150000 / 1024 = 146.48 below is shown as a whole number.
        QTest::newRow("5000 KB") << formatKilobytes(5000) << QStringLiteral("4.9 MB");
        QTest::newRow("500 KB") << formatKilobytes(500) << QStringLiteral("500 KB");
        QTest::newRow("150000 KB") << formatKilobytes(150000) << QStringLiteral("146 MB");
        QTest::newRow("1 GB") << formatKilobytes(1048576) << QStringLiteral("1 GB");
        // A negative size is shown as zero, not with a minus sign.
        QTest::newRow("negative") << formatKilobytes(-5) << QStringLiteral("0 KB");
        QTest::newRow("128000 bps") << bitrateText(128000) << QStringLiteral("128 Kbps");
        // Bit rates are divided by 1000, not 1024, and keep the decimals they need: 22050 gives
        // 22.05, 22500 gives 22.5 and 128000 gives 128.
        QTest::newRow("22050 bps") << bitrateText(22050) << QStringLiteral("22.05 Kbps");
        QTest::newRow("22500 bps") << bitrateText(22500) << QStringLiteral("22.5 Kbps");
        QTest::newRow("0 bps") << bitrateText(0) << QStringLiteral("auto");
        QTest::newRow("extract Hz") << QString::number(extractInteger(QStringLiteral("48000 Hz"))) << QStringLiteral("48000");
        QTest::newRow("extract none") << QString::number(extractInteger(QStringLiteral("auto"))) << QStringLiteral("0");
        // 99999999999 is above 2147483647, the largest 32-bit int. The result is 0, the same as
        // for a text without digits, not a wrapped or cut number.
        QTest::newRow("extract too big") << QString::number(extractInteger(QStringLiteral("99999999999"))) << QStringLiteral("0");
    }
    void freeFunctions()
    {
        QFETCH(QString, got);
        QFETCH(QString, expected);
        QCOMPARE(got, expected);
    }

    void intersect()
    {
        // The duplicate 48000 appears once in the result, and 44100 comes first although the first
        // list begins with 48000.
        QCOMPARE(intersectLists({48000, 44100, 48000}, {8000, 44100, 48000}), (QList<int>{44100, 48000}));
        // An empty list stands for "no restriction", so the other list comes back whole. Two
        // filled lists with nothing in common do give an empty result, as the last check shows.
        QCOMPARE(intersectLists({}, {1, 2}), (QList<int>{1, 2}));
        QCOMPARE(intersectLists({2}, {}), (QList<int>{2}));
        QCOMPARE(intersectLists({16000}, {44100}), QList<int>());
    }

    // Every tab shows the stored values and OK writes the edited ones back.
    void everyTabRoundTrips()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        // The values set here differ from those in restoreDefaults wherever both set the same key,
        // for example record source 2 against 1 and hotkey F10 against F9. A dialog that showed
        // defaults instead of stored values would fail.
        s.setRecordFromType(2);
        s.setFilePrefix(QStringLiteral("pre_"));
        s.setNamingConvention(QStringLiteral("hh_mm_ss"));
        s.setSilenceThresholdDb(40);
        s.setPauseAfterSilenceEnabled(true);
        s.setPauseAfterSilenceSec(7);
        s.setPauseAfterNSecondsRestartMode(1);
        s.setStopAfterSilenceEnabled(false);
        s.setStopAfterSilenceSec(30);
        s.setNoiseSuppressionEnabled(true);
        s.setNoiseSuppressionMode(3);
        s.setVolumeGainEnabled(true);
        s.setVolumeGainPercent(12);
        s.setLimitType(0);
        s.setLimitTimeSeconds(300);
        s.setFflMode(0);
        s.setLimitOutputFolderTotalSize(true);
        s.setLimitOutputFolderTotalSizeMB(77);
        s.setHotkeyModifierStartStop(QStringLiteral("alt"));
        s.setHotkeyStartStop(QStringLiteral("F10"));

        // Created only after the settings are filled, since the controls take their values in the
        // constructor. The dialog is never shown here, so these checks need no window.
        MCsSettingsDialog d;
        QCOMPARE(child<QComboBox>(d, "cbRecordFrom")->currentIndex(), 2);
        QCOMPARE(child<QLineEdit>(d, "lineOutputDir")->text(), m_tmp.path());
        QCOMPARE(child<QLineEdit>(d, "linePrefix")->text(), QStringLiteral("pre_"));
        // The prefix is displayed but cannot be edited. The check after OK that it is still "pre_"
        // makes sure the disabled field does not lose the stored value.
        QVERIFY(!child<QLineEdit>(d, "linePrefix")->isEnabled());
        QCOMPARE(child<QComboBox>(d, "lineNaming")->currentText(), QStringLiteral("hh_mm_ss"));
        QCOMPARE(child<QSlider>(d, "silenceThresholdSlider")->value(), 40);
        QCOMPARE(child<QLabel>(d, "silenceThresholdValue")->text(), QStringLiteral("40 dB"));
        QVERIFY(child<QSpinBox>(d, "spinPauseAfter")->isEnabled());
        QCOMPARE(child<QSpinBox>(d, "spinPauseAfter")->value(), 7);
        // Restart mode 1 belongs to this radio button.
        QVERIFY(child<QRadioButton>(d, "checkPauseAfterSilence_startContinue")->isChecked());
        QVERIFY(!child<QSpinBox>(d, "spinStopAfter")->isEnabled());
        // The stored mode counts from 1 and the list index from 0: mode 3 is the third item,
        // "High". In the same way, choosing index 1 further down is stored as mode 2.
        QCOMPARE(child<QComboBox>(d, "comboNoiseMode")->currentText(), QStringLiteral("High"));
        QVERIFY(child<QComboBox>(d, "comboNoiseMode")->isEnabled());
        QCOMPARE(child<QSlider>(d, "silenceVolumeGain")->value(), 12);
        // Limit type 0 is the time limit and 1 the size limit. Just the spin box of the chosen
        // type is enabled.
        QVERIFY(child<QRadioButton>(d, "radioTime")->isChecked());
        QVERIFY(child<QSpinBox>(d, "spinLimitTime")->isEnabled());
        QVERIFY(!child<QSpinBox>(d, "spinLimitSize")->isEnabled());
        QVERIFY(child<QRadioButton>(d, "rbCheckFllStop")->isChecked());
        QCOMPARE(child<QSpinBox>(d, "limitTotalSizeOfCurrRecording_size")->value(), 77);
        QCOMPARE(child<QComboBox>(d, "comboHotkeyModifier")->currentText(), QStringLiteral("alt"));
        QCOMPARE(child<QComboBox>(d, "comboHotkey")->currentText(), QStringLiteral("F10"));

        child<QComboBox>(d, "cbRecordFrom")->setCurrentIndex(0);
        child<QComboBox>(d, "lineNaming")->setCurrentText(QStringLiteral("MyRecord_[YYYY-MM-DD]"));
        child<QSlider>(d, "silenceThresholdSlider")->setValue(12);
        QCOMPARE(child<QLabel>(d, "silenceThresholdValue")->text(), QStringLiteral("12 Level"));
        // Ticking the box must enable its spin box through the signal, without a reload; the
        // stored value was off, so the field started disabled.
        child<QCheckBox>(d, "checkStopAfterSilence")->setChecked(true);
        QVERIFY(child<QSpinBox>(d, "spinStopAfter")->isEnabled());
        child<QSpinBox>(d, "spinStopAfter")->setValue(45);
        child<QComboBox>(d, "comboNoiseMode")->setCurrentIndex(1);
        child<QRadioButton>(d, "radioSize")->setChecked(true);
        child<QSpinBox>(d, "spinLimitSize")->setValue(1024);
        // The note follows the spin box at once: 1024 KB / 1024 is 1 MB.
        QCOMPARE(child<QLabel>(d, "labelKB")->text(), QStringLiteral("KB => (1 MB)"));
        child<QRadioButton>(d, "checkFllRecordNew")->setChecked(true);
        child<QComboBox>(d, "comboHotkey")->setCurrentText(QStringLiteral("R"));
        // click() runs the OK handler before it returns, so the results can be read on the next
        // lines without waiting.
        child<QPushButton>(d, "btnOK")->click();

        // A new dialog's result is 0, which equals Rejected, so Accepted shows that OK went
        // through.
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(s.recordFromType(), 0);
        QCOMPARE(s.namingConvention(), QStringLiteral("MyRecord_[YYYY-MM-DD]"));
        QCOMPARE(s.filePrefix(), QStringLiteral("pre_"));
        QCOMPARE(s.silenceThresholdDb(), 12);
        QVERIFY(s.stopAfterSilenceEnabled());
        QCOMPARE(s.stopAfterSilenceSec(), 45);
        QCOMPARE(s.noiseSuppressionMode(), 2);
        QCOMPARE(s.limitType(), 1);
        QCOMPARE(s.limitSizeKB(), 1024);
        QCOMPARE(s.fflMode(), 1);
        QCOMPARE(s.hotkeyStartStop(), QStringLiteral("R"));
        // This field was not edited. It checks that OK writes back the loaded value for controls
        // nobody touched.
        QCOMPARE(s.limitOutputFolderTotalSizeMB(), 77);
    }

    // Stored values the controls cannot show: what is shown and what OK stores.
    void outOfRangeValues_data()
    {
        // The key is the name used in toVariantMap, which lets one test body read back any of the
        // settings.
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("stored");
        QTest::addColumn<int>("savedBack");
        // Modes 1 to 3 have an item. A value below or above them is saved as 1, the first mode.
        QTest::newRow("noise mode 0") << "NoiseSuppressionMode" << 0 << 1;
        QTest::newRow("noise mode 4") << "NoiseSuppressionMode" << 4 << 1;
        // The slider ends at 78, so it holds 78 for a stored 85, and that is what OK saves.
        QTest::newRow("gain 85") << "VolumeGainPercent" << 85 << 78;
        // The values the radio buttons stand for are 0 and 1. An unknown 2 ends up as 1, the same
        // value restoreDefaults uses; the limit type behaves alike.
        QTest::newRow("fll mode 2") << "FflMode" << 2 << 1;
        QTest::newRow("limit type 2") << "LimitType" << 2 << 1;
        // Restart modes are 1 and 2, and an unknown 0 is saved as 2.
        QTest::newRow("restart mode 0") << "PauseAfterNSecondsRestartMode" << 0 << 2;
    }
    void outOfRangeValues()
    {
        QFETCH(QString, key);
        QFETCH(int, stored);
        QFETCH(int, savedBack);
        MCsAppSettings &s = MCsAppSettings::instance();
        // Maps each key to its typed setter so that a row can name a setting as text. A key
        // missing here would give an empty std::function, and calling that throws, so a new row
        // needs an entry in this table as well.
        const QHash<QString, std::function<void(int)>> set{
            {"NoiseSuppressionMode", [&](int v) { s.setNoiseSuppressionMode(v); }},
            {"VolumeGainPercent", [&](int v) { s.setVolumeGainPercent(v); }},
            {"FflMode", [&](int v) { s.setFflMode(v); }},
            {"LimitType", [&](int v) { s.setLimitType(v); }},
            {"PauseAfterNSecondsRestartMode", [&](int v) { s.setPauseAfterNSecondsRestartMode(v); }}};
        set.value(key)(stored);
        MCsSettingsDialog d;
        // The label shows the stored number as it is, 85, although the slider beside it can go no
        // further than 78.
        if (key == QLatin1String("VolumeGainPercent"))
            QCOMPARE(child<QLabel>(d, "comboVolumeGain_value")->text(), QStringLiteral("85 dB"));
        child<QPushButton>(d, "btnOK")->click();
        QCOMPARE(s.toVariantMap().value(key).toInt(), savedBack);
    }

    // A stored key that the list does not offer is not added to it. The first item, F8, stays
    // selected, and OK then replaces the stored F5 with it.
    void unknownHotkeyKeepsFirstItem()
    {
        MCsAppSettings::instance().setHotkeyStartStop(QStringLiteral("F5"));
        MCsSettingsDialog d;
        QCOMPARE(child<QComboBox>(d, "comboHotkey")->currentText(), QStringLiteral("F8"));
        QCOMPARE(itemTexts(child<QComboBox>(d, "comboHotkeyModifier")),
                 (QStringList{"ctrl", "alt", "shift"}));
        child<QPushButton>(d, "btnOK")->click();
        QCOMPARE(MCsAppSettings::instance().hotkeyStartStop(), QStringLiteral("F8"));
    }

    // Cancel, Escape and the close button leave every value as it was,
    // including a newly chosen output format.
    void cancelChangesNothing_data()
    {
        QTest::addColumn<int>("how");
        QTest::newRow("cancel button") << 0;
        QTest::newRow("escape") << 1;
        QTest::newRow("close") << 2;
    }
    void cancelChangesNothing()
    {
        // 0 presses the Cancel button, 1 sends Escape and 2 closes the window.
        QFETCH(int, how);
        MCsAppSettings &s = MCsAppSettings::instance();
        // A copy of all settings, so a single stray write to any key is noticed, also for controls
        // this test does not touch.
        const QVariantMap before = s.toVariantMap();
        MCsSettingsDialog d;
        d.show();
        QCOMPARE(s.toVariantMap(), before); // opening stores nothing
        auto *format = child<QComboBox>(d, "comboFormat");
        const int wav = format->findData(QStringLiteral("WAV"));
        QVERIFY(wav >= 0);
        // Goes through activated, the signal a user's choice sends, so the dialog's reaction to a
        // new format runs in full before the cancel.
        activate(format, wav);
        // OK would refuse this folder with a message box. Cancelling must not validate; no watcher
        // runs here, so a box would hold up the test.
        child<QLineEdit>(d, "lineOutputDir")->setText(QStringLiteral("/somewhere/else"));
        child<QSlider>(d, "silenceThresholdSlider")->setValue(3);
        child<QRadioButton>(d, "radioTime")->setChecked(true);
        child<QComboBox>(d, "cbRecordFrom")->setCurrentIndex(0);
        if (how == 0)
            child<QPushButton>(d, "btnCancel")->click();
        else if (how == 1)
            QTest::keyClick(&d, Qt::Key_Escape);
        else
            d.close();
        // Rejected is also the value a dialog starts with, so the comparison of the whole settings
        // map on the next line carries the real proof.
        QCOMPARE(d.result(), int(QDialog::Rejected));
        QCOMPARE(s.toVariantMap(), before);
        QCOMPARE(s.outputFormat(), QStringLiteral("MP3"));
    }

    // Enter in a text field presses OK on every tab, as in any dialog; it
    // never presses Browse... and opens no folder picker. A window that
    // opens anyway is closed by the watch, so the test cannot hang on it.
    void enterInAFieldPressesOk_data()
    {
        QTest::addColumn<QString>("field");
        // The page that holds the field. A widget on a hidden page cannot take the keyboard focus,
        // so the test switches there first.
        QTest::addColumn<int>("tab");
        QTest::newRow("output directory") << "lineOutputDir" << int(MCsSettingsDialog::Files);
        QTest::newRow("naming convention") << "lineNaming" << int(MCsSettingsDialog::Files);
        QTest::newRow("limit size") << "spinLimitSize" << int(MCsSettingsDialog::FLL);
    }
    void enterInAFieldPressesOk()
    {
        QFETCH(QString, field);
        QFETCH(int, tab);
        MCsSettingsDialog d;
        d.show();
        // Focus is given only inside an active window; without this wait the focus checks below
        // could run too early.
        QVERIFY(QTest::qWaitForWindowActive(&d));
        child<QTabWidget>(d, "tabWidget")->setCurrentIndex(tab);
        // Fetched as a plain QWidget because the rows name a line edit, an editable combo box and
        // a spin box.
        auto *input = child<QWidget>(d, qPrintable(field));
        input->setFocus(Qt::TabFocusReason);
        // In an editable combo box the inner line edit has the focus, so the focused widget is
        // first mapped to the control it belongs to. The check is repeated for a while because
        // focus arrives through the event loop.
        QTRY_COMPARE(focuswalk::stopOf(QApplication::focusWidget()), input);
        // The caret at the end, as after typing: with the whole text selected
        // the naming list's completion takes the first Enter for itself.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_End);

        // Both spies are attached before Enter is sent; a click that happened earlier would not be
        // counted.
        QSignalSpy browse(child<QPushButton>(d, "btnBrowse"), &QPushButton::clicked);
        QSignalSpy ok(child<QPushButton>(d, "btnOK"), &QPushButton::clicked);
        QStringList opened;
        QTimer watch;
        watch.setInterval(20);
        // Runs inside the inner event loop of whatever window Enter might open. It notes the class
        // name for the failure text and closes the window. The dialog itself is left out so that
        // the watch cannot close the very window under test.
        connect(&watch, &QTimer::timeout, [&opened, &d] {
            QWidget *modal = QApplication::activeModalWidget();
            if (modal && modal != &d) {
                opened << QLatin1String(modal->metaObject()->className());
                modal->close();
            }
        });
        watch.start();
        // Sent to the widget that has the focus, the way a real key arrives, and not to the combo
        // box or spin box around it.
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
        QCOMPARE(opened, QStringList());
        QCOMPARE(browse.count(), 0);
        // Exactly one click: Enter must not be lost, and it must not be handled by both the field
        // and the dialog.
        QCOMPARE(ok.count(), 1);
        QCOMPARE(d.result(), int(QDialog::Accepted));
    }

    // Tab on the Files tab walks its controls in the order they read, from the
    // tabs down to OK and Cancel; each stop shows that it has the focus.
    void filesTabTabOrderFollowsTheScreen()
    {
        MCsSettingsDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowActive(&d));
        auto *tabs = child<QTabWidget>(d, "tabWidget");
        // The test does not switch pages itself; it relies on the dialog opening on the Files tab.
        QCOMPARE(tabs->currentIndex(), int(MCsSettingsDialog::Files));
        // The expected order is worked out from where the controls stand on the screen, not from a
        // fixed list, so moving a control changes the expectation with it.
        const QList<QWidget *> expected = focuswalk::readingOrder(focuswalk::tabStops(&d), &d);
        // Makes sure the list was really collected. With an empty list, first() below would have
        // nothing to return.
        QVERIFY(expected.contains(child<QWidget>(d, "lineOutputDir")));
        const focuswalk::Walk walk = focuswalk::walkTabStops(expected.first());
        // The walk has to arrive at its first stop again; otherwise the focus got stuck or left
        // the circle, and the list of stops would be incomplete.
        QVERIFY(walk.cameBack);
        QVERIFY2(walk.stops == expected, qPrintable(focuswalk::differenceText(walk.stops, expected)));
        const QList<QWidget *> unmarked = focuswalk::stopsWithoutVisibleFocus(walk);
        QVERIFY2(unmarked.isEmpty(), qPrintable(focuswalk::describeAll(unmarked).join(", ")));
        // Tabbing through the controls must not have turned to another page on the way.
        QCOMPARE(tabs->currentIndex(), int(MCsSettingsDialog::Files));
    }

    void missingFolderIsRefused()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        const QVariantMap before = s.toVariantMap();
        MCsSettingsDialog d;
        d.show();
        auto *tabs = child<QTabWidget>(d, "tabWidget");
        // Starts on another page, so that the later check for the Files tab proves the dialog
        // turned to the faulty field itself.
        tabs->setCurrentIndex(MCsSettingsDialog::Hotkeys);
        // A folder name with markup in it is shown as typed.
        const QString missing = m_tmp.filePath(QStringLiteral("not/<b>there</b>"));
        child<QLineEdit>(d, "lineOutputDir")->setText(missing);
        // A second edit beside the bad folder. It must not be saved while OK is refused, and it
        // must still be in the dialog when OK succeeds later, where 5 is read back.
        child<QSlider>(d, "silenceThresholdSlider")->setValue(5);
        BoxWatcher box;
        child<QPushButton>(d, "btnOK")->click();
        QCOMPARE(box.title, QStringLiteral("Validation Error"));
        QCOMPARE(box.text, QStringLiteral("Output directory does not exist: %1").arg(missing));
        // Plain text is what keeps the <b> in the folder name visible as characters instead of
        // turning it into bold type.
        QCOMPARE(box.format, Qt::PlainText);
        QCOMPARE(tabs->currentIndex(), int(MCsSettingsDialog::Files));
        QVERIFY(d.isVisible());
        // Validation comes before any writing, so a refused OK leaves the settings whole, not
        // partly updated.
        QCOMPARE(s.toVariantMap(), before);

        // An empty folder field passes: the recorder uses its default folder.
        child<QLineEdit>(d, "lineOutputDir")->clear();
        child<QPushButton>(d, "btnOK")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        QCOMPARE(s.silenceThresholdDb(), 5);
        // The empty text is stored as it is; the dialog does not fill in a folder name.
        QCOMPARE(s.outputDirectory(), QString());
    }

    void formatRules_data()
    {
        QTest::addColumn<QString>("format");
        // An empty placeholder marks a format with a real list of bit rates; otherwise this is the
        // single text the disabled list shows.
        QTest::addColumn<QString>("placeholder");
        QTest::newRow("WAV is PCM") << "WAV" << "(determined by sample rate)";
        QTest::newRow("FLAC is lossless") << "FLAC" << "(lossless, varies by content)";
        QTest::newRow("MP3 lists its encoder's rates") << "MP3" << QString();
    }
    void formatRules()
    {
        QFETCH(QString, format);
        QFETCH(QString, placeholder);
        MCsSettingsDialog d;
        auto *combo = child<QComboBox>(d, "comboFormat");
        auto *bitrate = child<QComboBox>(d, "spinBitrate");
        // Items are looked up by their data, the format's name, so the test does not depend on how
        // the list words them.
        const int i = combo->findData(format);
        if (i < 0)
            QSKIP("format not offered by this FFmpeg");
        activate(combo, i);
        if (!placeholder.isEmpty()) {
            QCOMPARE(itemTexts(bitrate), QStringList{placeholder});
            QVERIFY(!bitrate->isEnabled());
        } else {
            // Built from the installed encoder's own list, so the test holds with different FFmpeg
            // builds. The check that it is not empty stops two empty lists from passing as equal.
            QStringList expected;
            for (int r : getSupportedBitrates(format))
                expected << bitrateText(r);
            QVERIFY(!expected.isEmpty());
            QCOMPARE(itemTexts(bitrate), expected);
            QVERIFY(bitrate->isEnabled());
        }
        QCOMPARE(child<QCheckBox>(d, "checkVBR")->isEnabled(), isVbrSupported(format));
        // Without devices the rate and channel lists are the encoder's.
        QList<int> rates;
        for (int k = 0; k < child<QComboBox>(d, "comboSampleRate")->count(); ++k)
            rates << child<QComboBox>(d, "comboSampleRate")->itemData(k).toInt();
        // An empty list from the encoder means that it names no fixed rates, so there is nothing
        // to compare with. Otherwise the dialog must not offer a rate the encoder lacks.
        if (!getSupportedSampleRates(format).isEmpty())
            for (int r : rates)
                QVERIFY(getSupportedSampleRates(format).contains(r));
        child<QPushButton>(d, "btnOK")->click();
        MCsAppSettings &s = MCsAppSettings::instance();
        QCOMPARE(s.outputFormat(), format);
        // The placeholder stands for no number, so -1 is stored and the 192000 set by init does
        // not stay behind.
        if (!placeholder.isEmpty())
            QCOMPARE(s.audioBitrate(), -1);
        // The saved rate is the number in the shown text: "48000 Hz" is stored as 48000, and a
        // text without digits as 0.
        QCOMPARE(s.sampleRate(), qint64(extractInteger(child<QComboBox>(d, "comboSampleRate")->currentText())));
    }

    void closestBitrate()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        const QList<int> mp3 = getSupportedBitrates(QStringLiteral("MP3"));
        // Both neighbours of the stored value must be on offer, or "closest" would mean something
        // else.
        if (!mp3.contains(128000) || !mp3.contains(160000))
            QSKIP("MP3 encoder without 128/160 kbps");
        s.setOutputFormat(QStringLiteral("MP3"));
        // 130000 is 2000 away from 128000 and 30000 away from 160000, so the dialog must show 128
        // Kbps.
        s.setAudioBitrate(130000);
        MCsSettingsDialog d;
        QCOMPARE(child<QComboBox>(d, "comboFormat")->currentData().toString(), QStringLiteral("MP3"));
        QCOMPARE(child<QComboBox>(d, "spinBitrate")->currentText(), QStringLiteral("128 Kbps"));
        QCOMPARE(s.audioBitrate(), 130000); // nothing stored before OK
        child<QPushButton>(d, "btnOK")->click();
        QCOMPARE(s.outputFormat(), QStringLiteral("MP3"));
        // OK saves what is shown: the stored 130000 becomes 128000 now, and not when the dialog
        // opened.
        QCOMPARE(s.audioBitrate(), 128000);
    }

    // A format in the settings file that the list does not hold is shown by
    // its stored name (no item chosen, the name as the box's plain-text
    // placeholder), never as another format, as the main window shows it. OK
    // keeps it and its encoder values in the file while the other fields are
    // saved; only a format the user picks replaces it.
    void unlistedStoredFormatIsShownAndKept_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("picked"); // empty: OK without picking a format
        QTest::newRow("unknown name") << "bogus" << QString();
        QTest::newRow("path-like") << "../x/y" << QString();
        QTest::newRow("segments and a manifest") << "MPD" << QString();
        QTest::newRow("markup") << "<b>x</b>" << QString();
        // Names are matched with their case: "wav" is not taken for the listed "WAV".
        QTest::newRow("lower-case name of a listed one") << "wav" << QString();
        QTest::newRow("unknown name, WAV picked") << "bogus" << "WAV";
        QTest::newRow("markup, MP3 picked") << "<b>x</b>" << "MP3";
    }
    void unlistedStoredFormatIsShownAndKept()
    {
        QFETCH(QString, stored);
        QFETCH(QString, picked);
        MCsAppSettings &s = MCsAppSettings::instance();
        // The test's own settings file.
        const QString organization = QStringLiteral("PurlwaveXTest");
        const QString application = QStringLiteral("SettingsDialogFormat");
        // Sends save and load to a store of this test's own. The guard below puts the names back
        // even when a failed check or QSKIP leaves the function early; without it, later tests
        // would go on using this store.
        MCsAppSettings::setStoreNames(organization, application);
        const auto restore = qScopeGuard([] { MCsAppSettings::setStoreNames(QString(), QString()); });
        // Removes what an earlier row or run left in the store. The temporary QSettings object
        // ends with the statement, which writes the change out.
        QSettings(QSettings::NativeFormat, QSettings::UserScope, organization, application).clear();
        // Values an encoder list could easily change, chosen to be recognised later. With MP3,
        // 130000 would be moved to the closest listed rate.
        s.setAudioBitrate(130000);
        s.setSampleRate(22050);
        s.setChannels(1);
        s.setVbrEnabled(true);
        s.setNamingConvention(QStringLiteral("hh_mm_ss"));
        s.save();
        {
            // Writes the name straight into the store, past the settings class, as a file edited
            // elsewhere would hold it. The inner block matters: the QSettings object writes its
            // change at the latest when it is destroyed, which has to happen before load().
            QSettings file(QSettings::NativeFormat, QSettings::UserScope, organization, application);
            file.setValue(QStringLiteral("Audio/OutputFormat"), stored);
        }
        s.load();
        // Loading keeps an unknown name unchanged. If it were replaced at this point, the dialog
        // would never see it.
        QCOMPARE(s.outputFormat(), stored);

        MCsSettingsDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *box = child<QComboBox>(d, "comboFormat");
        // No item is selected and the current text is empty; the stored name appears only as the
        // placeholder, so it cannot be mistaken for a choice.
        QCOMPARE(box->currentIndex(), -1);
        QCOMPARE(box->currentText(), QString());
        QCOMPARE(box->placeholderText(), stored);
        // The encoder lists have nothing for the name: OK does not take them.
        QVERIFY(!child<QComboBox>(d, "comboSampleRate")->isEnabled());
        QVERIFY(!child<QComboBox>(d, "comboChannels")->isEnabled());
        QVERIFY(!child<QComboBox>(d, "spinBitrate")->isEnabled());
        QVERIFY(!child<QCheckBox>(d, "checkVBR")->isEnabled());

        if (!picked.isEmpty()) {
            const int i = box->findData(picked);
            if (i < 0)
                QSKIP("format not offered by this FFmpeg");
            activate(box, i);
            // Once a real format is chosen the placeholder has to go, and the encoder's lists
            // become usable again.
            QCOMPARE(box->currentData().toString(), picked);
            QVERIFY(box->placeholderText().isEmpty());
            QVERIFY(child<QComboBox>(d, "comboSampleRate")->isEnabled());
        }
        // Taken before OK, to compare with what comes back from the file. It matters only when a
        // format was picked.
        const int shownRate = extractInteger(child<QComboBox>(d, "comboSampleRate")->currentText());
        // An ordinary edit on the same OK. It shows that keeping the unknown format does not stop
        // other fields from being saved.
        child<QComboBox>(d, "lineNaming")->setCurrentText(QStringLiteral("MyRecord_[YYYY-MM-DD]"));
        child<QPushButton>(d, "btnOK")->click();
        QCOMPARE(d.result(), int(QDialog::Accepted));
        // Saving and loading again makes the checks below speak for the file, not just for the
        // values in memory.
        s.save();
        s.load(); // what the file holds now
        QCOMPARE(s.namingConvention(), QStringLiteral("MyRecord_[YYYY-MM-DD]"));
        // Without a pick, the format and all four encoder values must return untouched, even
        // 130000, which an MP3 dialog would have changed to 128000.
        if (picked.isEmpty()) {
            QCOMPARE(s.outputFormat(), stored);
            QCOMPARE(s.audioBitrate(), 130000);
            QCOMPARE(s.sampleRate(), qint64(22050));
            QCOMPARE(s.channels(), 1);
            QVERIFY(s.vbrEnabled());
        } else {
            QCOMPARE(s.outputFormat(), picked);
            QCOMPARE(s.sampleRate(), qint64(shownRate));
        }
    }

    // Every format reached from every other one in the dialog, each chosen
    // and confirmed with OK: what OK stores opens the format's encoder and
    // records a file that decodes. Without devices the lists are the
    // encoder's own, the widest the dialog shows (8000 Hz mono kept from GSM
    // is offered by OGG, whose encoder takes no bit rate there).
    void everyFormatChangeStoresValuesTheEncoderOpens_data()
    {
        // The shared helper supplies the table; the test body reads its columns "from" and "to".
        addEveryFormatChangeRows();
    }
    void everyFormatChangeStoresValuesTheEncoderOpens()
    {
        QFETCH(QString, from);
        QFETCH(QString, to);
        MCsAppSettings &s = MCsAppSettings::instance();
        // restoreDefaults does not set these three, so without these lines a row would begin with
        // whatever the row before it stored.
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setVbrEnabled(false);
        // Each format gets a dialog of its own, so the second one loads what the first one saved.
        // The change under test therefore starts from the values kept from the first format, such
        // as a low rate or a single channel.
        for (const QString &format : {from, to}) {
            MCsSettingsDialog d;
            auto *combo = child<QComboBox>(d, "comboFormat");
            activate(combo, combo->findData(format));
            child<QPushButton>(d, "btnOK")->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QCOMPARE(s.outputFormat(), format);
            // Checked after each OK, so a failure points to the step that stored values the
            // encoder cannot open.
            const MCsEncoderValues stored = MCsEncoderValues::fromSettings(s);
            QString error;
            QVERIFY2(stored.opens(&error), qPrintable(describe(stored) + QStringLiteral(": ") + error));
        }
        const MCsEncoderValues stored = MCsEncoderValues::fromSettings(s);
        // Opening an encoder does not yet prove a usable file, so the final values are also used
        // to record one and decode it. An empty text means success; otherwise it describes the
        // problem.
        const QString problem = encodeAndDecode(stored, m_files.path());
        QVERIFY2(problem.isEmpty(), qPrintable(describe(stored) + QStringLiteral(": ") + problem));
    }

    // A choice by hand stays the user's: the dialog saves what it shows.
    void handPickedValuesAreSavedAsShown()
    {
        if (!isSupportedAudioFileFormat(QStringLiteral("OGG")))
            QSKIP("no OGG here");
        MCsAppSettings &s = MCsAppSettings::instance();
        MCsSettingsDialog d;
        auto *combo = child<QComboBox>(d, "comboFormat");
        activate(combo, combo->findData(QStringLiteral("OGG")));
        auto *bitrate = child<QComboBox>(d, "spinBitrate");
        auto *rate = child<QComboBox>(d, "comboSampleRate");
        auto *channels = child<QComboBox>(d, "comboChannels");
        // The three values are picked after the format, because choosing a format refills these
        // lists. A value missing from its list would give index -1, and the comparison at the end
        // would fail.
        bitrate->setCurrentIndex(bitrate->findData(500000));
        rate->setCurrentIndex(rate->findData(8000));
        channels->setCurrentIndex(channels->findData(1));
        child<QPushButton>(d, "btnOK")->click();
        // 500 kbps for 8000 Hz mono is an odd combination on purpose: the dialog must store it as
        // shown and not adjust it to something more usual. The last field is the variable bit rate
        // switch.
        const MCsEncoderValues picked{QStringLiteral("OGG"), 500000, 8000, 1, false};
        QVERIFY2(MCsEncoderValues::fromSettings(s) == picked, qPrintable(describe(MCsEncoderValues::fromSettings(s))));
    }

    // A lossless format leaves no bit rate behind (-1); the next format with
    // rates then shows its first one, in the dialog and after its OK.
    void losslessThenLossyShowsTheFirstRate()
    {
        const QList<int> ogg = getSupportedBitrates(QStringLiteral("OGG"));
        // With fewer than two rates, "the first one" would not differ from any other choice; and
        // FLAC has to be without rates, or no -1 would be stored.
        if (ogg.size() < 2 || getSupportedBitrates(QStringLiteral("FLAC")).size() != 0)
            QSKIP("needs OGG with a rate list and FLAC without");
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputFormat(QStringLiteral("MP3"));
        s.setAudioBitrate(192000);
        {
            MCsSettingsDialog d;
            auto *combo = child<QComboBox>(d, "comboFormat");
            activate(combo, combo->findData(QStringLiteral("FLAC")));
            child<QPushButton>(d, "btnOK")->click();
        }
        // This is the starting point for the second half: the next dialog opens on FLAC with no
        // earlier rate it could look for.
        QCOMPARE(s.audioBitrate(), -1);
        MCsSettingsDialog d;
        auto *combo = child<QComboBox>(d, "comboFormat");
        auto *bitrate = child<QComboBox>(d, "spinBitrate");
        activate(combo, combo->findData(QStringLiteral("OGG")));
        // There is no closest rate to -1, so the choice falls on the first item.
        QCOMPARE(bitrate->currentIndex(), 0);
        QCOMPARE(bitrate->currentData().toInt(), ogg.first());
        child<QPushButton>(d, "btnOK")->click();
        QCOMPARE(s.audioBitrate(), ogg.first());
    }

    // Beside the naming pattern the tab says what becomes of characters a
    // file name cannot carry, and the tab still fits: nothing overlaps or is cut.
    void filesTabSaysHowNamesAreCleaned()
    {
        MCsSettingsDialog d;
        child<QTabWidget>(d, "tabWidget")->setCurrentIndex(0);
        // The page is chosen before showing: isVisible is true only for a widget on the current
        // page of a shown window.
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *note = child<QLabel>(d, "labelNamingNote");
        QVERIFY(note->isVisible());
        QVERIFY(note->text().contains(QStringLiteral("\"_\"")) && note->text().contains(QStringLiteral("dots")));
        auto *pattern = child<QComboBox>(d, "lineNaming");
        // The field and the note may have different parents, so the field's corner is mapped into
        // the note's parent before the heights are compared.
        QVERIFY(note->y() > pattern->mapTo(note->parentWidget(), QPoint(0, 0)).y()); // right under the field
        QVERIFY(!child<QLabel>(d, "labelExample")->text().contains(QStringLiteral("D:")));
        // Gives pending layout work time to finish, so that the positions are measured in their
        // final state.
        QTest::qWait(50);
        const QStringList problems = layoutcheck::problems(child<QTabWidget>(d, "tabWidget")->currentWidget());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join(QLatin1Char('\n'))));
    }

    void listsShowTheirCurrentItem()
    {
        MCsSettingsDialog d;
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *from = child<QComboBox>(d, "cbRecordFrom");
        // Uses the second item if there is one, so that the popup has to show a current item other
        // than its first.
        popupcheck::checkPopup(from, from->count() > 1 ? 1 : 0);
    }

    // In a right-to-left interface a number keeps its unit on its right:
    // "192 Kbps" and "48000 Hz", not "Kbps 192".
    void numbersKeepTheirUnitsInRightToLeft()
    {
        // Set before the dialog is built, so that the texts are made for this direction. The
        // setting belongs to the whole application, so the guard restores it even after a failed
        // check.
        QGuiApplication::setLayoutDirection(Qt::RightToLeft);
        auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        MCsSettingsDialog d;
        for (const char *name : {"spinBitrate", "comboSampleRate"}) {
            const QString text = child<QComboBox>(d, name)->currentText();
            QVERIFY2(!text.isEmpty(), name);
            // In "48000 Hz" the first digit is at 0 and the first letter at 6. Both are searched
            // for, not assumed, so other characters around them do no harm.
            const int digit = text.indexOf(QRegularExpression(QStringLiteral("\\d")));
            const int unit = text.indexOf(QRegularExpression(QStringLiteral("[A-Za-z]")));
            QVERIFY2(digit >= 0 && unit > digit, qPrintable(text));
            // Where the two land when the text is laid out right to left.
            QTextLayout layout(text, d.font());
            QTextOption option;
            option.setTextDirection(Qt::RightToLeft);
            layout.setTextOption(option);
            layout.beginLayout();
            QTextLine line = layout.createLine();
            // Wide enough to keep the text on one line; x positions on different lines could not
            // be compared.
            line.setLineWidth(1000);
            layout.endLayout();
            // cursorToX gives the drawn position of a character. The number must stand to the left
            // of its unit although the paragraph runs right to left.
            QVERIFY2(line.cursorToX(digit) < line.cursorToX(unit), qPrintable(text));
        }
    }

    // The file-size limit's note ("KB => (1 MB)") stands beside its spin box
    // in both directions; right to left it reads from the box: the unit next
    // to it, the size in brackets beyond, its number before its unit.
    void limitSizeNoteBesideItsBox_data()
    {
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("left to right") << Qt::LeftToRight;
        QTest::newRow("right to left") << Qt::RightToLeft;
    }

    void limitSizeNoteBesideItsBox()
    {
        QFETCH(Qt::LayoutDirection, direction);
        // Set before the dialog is built, so its layout is mirrored from the start. It holds for
        // the whole application, hence the guard that resets it on every way out.
        QGuiApplication::setLayoutDirection(direction);
        auto restore = qScopeGuard([] { QGuiApplication::setLayoutDirection(Qt::LeftToRight); });
        MCsSettingsDialog d;
        auto *tabs = child<QTabWidget>(d, "tabWidget");
        tabs->setCurrentWidget(child<QWidget>(d, "FLLTab"));
        d.show();
        QVERIFY(QTest::qWaitForWindowExposed(&d));
        auto *spin = child<QSpinBox>(d, "spinLimitSize");
        auto *note = child<QLabel>(d, "labelKB");
        spin->setValue(1024);
        // Read after setValue, because the note changes with the number in the box.
        const QString text = note->text();
        QVERIFY2(text.contains(QStringLiteral("1 MB")), qPrintable(text));
        // The text's ends as drawn, in the spin box's parent's coordinates.
        QTextLayout layout(text, note->font());
        QTextOption option;
        option.setTextDirection(direction);
        layout.setTextOption(option);
        layout.beginLayout();
        QTextLine line = layout.createLine();
        line.setLineWidth(2000);
        layout.endLayout();
        // Each geometry is relative to the widget's own parent; the two can be compared because
        // the box and the note share one.
        const QRect box = spin->geometry();
        const QRect label = note->geometry();
        const int textWidth = qCeil(line.naturalTextWidth());
        // A label narrower than its text would cut it off, and the distances below would mean
        // nothing.
        QVERIFY2(label.width() >= textWidth, qPrintable(QStringLiteral("%1 px for %2 px of text").arg(label.width()).arg(textWidth)));
        constexpr int kNearPx = 24;
        // The space between the facing edges. Left to right the note follows the box; right to
        // left it stands on the box's left, so the edges swap.
        const int gap = direction == Qt::LeftToRight ? label.left() - box.right() : box.left() - label.right();
        // The label may be wider than its text, with the text at the far end. The spare width is
        // therefore added to the gap: a gap of 6 with a label of 80 and text of 70 counts as 16
        // and passes. A negative gap means that the two overlap.
        QVERIFY2(gap >= 0 && gap + (label.width() - textWidth) <= kNearPx,
                 qPrintable(QStringLiteral("box %1..%2, note %3..%4 with %5 px of text")
                                .arg(box.left()).arg(box.right()).arg(label.left()).arg(label.right()).arg(textWidth)));
        // Reading order: the unit nearest the box, the size's number before its unit.
        const auto x = [&](int i) { return line.cursorToX(i); };
        const int kb = text.indexOf(QStringLiteral("KB"));
        const int number = text.indexOf(QStringLiteral("1 MB"));
        // In "1 MB" the letter M is two characters after the digit, so number + 2 is where the
        // unit begins.
        QVERIFY2(x(number) < x(number + 2), qPrintable(text));
        // Right to left, the box is on the right, so "KB" must lie further right than the B that
        // ends "1 MB". Left to right it is simply drawn first.
        if (direction == Qt::RightToLeft)
            QVERIFY2(x(kb) > x(number + 3), qPrintable(text + " : the unit is not beside the box"));
        else
            QVERIFY2(x(kb) < x(number), qPrintable(text));
    }

    void initialTabShowsAtEveryShow()
    {
        MCsSettingsDialog d;
        d.initialTab = MCsSettingsDialog::VoiceToText;
        auto *tabs = child<QTabWidget>(d, "tabWidget");
        // The second round is the real test: after the user moved to another page and the dialog
        // was hidden, showing it again must return to the initial tab, not just the first show.
        for (int round = 0; round < 2; ++round) {
            d.show();
            QCOMPARE(tabs->currentIndex(), int(MCsSettingsDialog::VoiceToText));
            tabs->setCurrentIndex(0);
            d.hide();
        }
        QCOMPARE(d.height(), MCsSettingsDialog::kHeight);
    }

    // The voice-to-text choice as OK checks it.
    void voiceToTextValidation_data()
    {
        QTest::addColumn<bool>("withEngine");
        QTest::addColumn<bool>("withModel");
        QTest::addColumn<int>("gpus");
        QTest::addColumn<QString>("message"); // empty: OK accepts
        // Without an engine the dialog keeps its own voiceEnvironment and must give the same
        // message as an engine that finds no models.
        QTest::newRow("no engine, no model")
            << false << false << 0
            << "Voice to Text: No model selected. Please select a model or disable the feature.";
        QTest::newRow("no models found") << true << false << 0
                                         << "Voice to Text: No model selected. Please select a model or disable the feature.";
        // The "(None)" entry means running on the CPU: a valid choice.
        QTest::newRow("model on the CPU") << true << true << 0 << QString();
        QTest::newRow("model on GPU 0") << true << true << 1 << QString();
    }
    void voiceToTextValidation()
    {
        QFETCH(bool, withEngine);
        QFETCH(bool, withModel);
        QFETCH(int, gpus);
        QFETCH(QString, message);
        const QString model = m_tmp.filePath(QStringLiteral("ggml-tiny.bin"));
        {
            QFile f(model);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // The marker's four characters and 4092 more bytes give 4096, the size reported for
            // this model below. The block closes the file, so its content is written before the
            // dialog looks at it.
            f.write(QByteArray(kModelMagic) + QByteArray(4092, 'x'));
        }
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setVoiceToTextEnabled(true);
        s.setVoiceToTextLanguage(QStringLiteral("de"));
        MCsSettingsDialog d;
        if (withEngine) {
            // Replaces the search for models and graphics cards with fixed answers. The lambda
            // copies its values because the dialog calls it later, whenever it refreshes a list.
            d.voiceEnvironment = [=] {
                MCsV2tEnvironment e;
                if (withModel)
                    e.models << MCsV2tModelFile{QStringLiteral("ggml-tiny.bin"), model, 4096};
                // The cast to quint64 comes before the shift: 8 << 30 is 8 GB, too large for an
                // int.
                for (int g = 0; g < gpus; ++g)
                    e.gpus << MCsV2tGpuDevice{g, QStringLiteral("Test GPU"), quint64(8) << 30, quint64(8) << 30};
                return e;
            };
        }
        // The constructor ran before the environment was replaced, so both lists are filled again.
        // The settings are loaded last, since they select entries that must already be in the
        // lists.
        d.refreshV2tModelCombo();
        d.refreshV2tGpuDeviceCombo();
        d.loadV2tSettings();
        auto *sw = child<QCheckBox>(d, "v2tEnableSwitch");
        sw->setChecked(true);
        if (message.isEmpty()) {
            QVERIFY(sw->isChecked());
            const QString status = child<QLabel>(d, "v2tStatusLabel")->text();
            // Running on the CPU gives a warning in the status line but is still accepted, as the
            // result after OK shows.
            QCOMPARE(status, gpus ? QStringLiteral("Voice to Text is enabled.")
                                  : QStringLiteral("Warning: No GPU device found. Running on CPU may be very slow."));
            child<QPushButton>(d, "btnOK")->click();
            QCOMPARE(d.result(), int(QDialog::Accepted));
            QVERIFY(s.voiceToTextEnabled());
            QCOMPARE(s.voiceToTextModelPath(), model);
            QCOMPARE(s.voiceToTextLanguage(), QStringLiteral("de"));
            QCOMPARE(s.voiceToTextUseGpu(), gpus > 0);
            QCOMPARE(s.voiceToTextGpuDevice(), 0);
            // The rows that are accepted end here; the rest of the function deals with refusals.
            return;
        }
        // Without a model the switch refuses to turn on; force it as a stored
        // "on" would have it, to reach the OK-time check.
        QVERIFY(!sw->isChecked());
        QCOMPARE(child<QLabel>(d, "v2tStatusLabel")->text(),
                 QStringLiteral("Cannot enable: No model available. Please download a model first."));
        {
            // With signals on, the switch's handler would turn it off again at once. Blocking them
            // leaves it checked, so that OK meets an enabled feature without a model.
            const QSignalBlocker block(sw);
            sw->setChecked(true);
        }
        const QVariantMap before = s.toVariantMap();
        d.show();
        BoxWatcher box;
        child<QPushButton>(d, "btnOK")->click();
        QCOMPARE(box.text, message);
        // A refused OK turns to the page with the faulty setting, as it does for a missing folder.
        QCOMPARE(child<QTabWidget>(d, "tabWidget")->currentIndex(), int(MCsSettingsDialog::VoiceToText));
        QCOMPARE(s.toVariantMap(), before);
    }

    void requirementCheck_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("modelExists");
        QTest::addColumn<int>("gpu");
        QTest::addColumn<int>("gpuCount");
        QTest::addColumn<QString>("error");
        // An empty error text means that the row must be accepted.
        const QString ok;
        // Both "cn" and "zh" are accepted. A form with a region such as "pt_BR" and the upper-case
        // "EN" are not, so the text has to match a known code exactly.
        QTest::newRow("cn") << "cn" << true << 0 << 1 << ok;
        QTest::newRow("zh") << "zh" << true << 0 << 1 << ok;
        QTest::newRow("pt_BR") << "pt_BR" << true << 0 << 1 << "Voice-to-Text language is not selected or invalid.";
        QTest::newRow("EN") << "EN" << true << 0 << 1 << "Voice-to-Text language is not selected or invalid.";
        QTest::newRow("missing file") << "en" << false << 0 << 1 << "Voice-to-Text model file does not exist.";
        // The test body compares this row's name to decide what to write into the file, so
        // renaming the row changes what is tested.
        QTest::newRow("not a model") << "en" << true << 0 << 1
                                     << "Voice-to-Text model file cannot be read as a whisper model.";
        // Device numbers start at 0, so with one device only 0 is valid and 1 is already past the
        // end.
        QTest::newRow("gpu past the list") << "en" << true << 1 << 1
                                           << "Selected GPU device ID (1) is invalid. Total available devices: 1.";
        // -1 stands for the CPU and is valid even with no graphics card; anything below it is
        // refused like a device past the end.
        QTest::newRow("cpu without gpus") << "en" << true << -1 << 0 << ok;
        QTest::newRow("below cpu") << "en" << true << -2 << 0
                                   << "Selected GPU device ID (-2) is invalid. Total available devices: 0.";
    }
    void requirementCheck()
    {
        QFETCH(QString, language);
        QFETCH(bool, modelExists);
        QFETCH(int, gpu);
        QFETCH(int, gpuCount);
        QFETCH(QString, error);
        // No test creates "absent.bin", so this path leads nowhere, while its folder does exist.
        const QString model = m_tmp.filePath(modelExists ? QStringLiteral("small.bin") : QStringLiteral("absent.bin"));
        if (modelExists) {
            QFile f(model);
            QVERIFY(f.open(QIODevice::WriteOnly));
            // 1 MB of noise (as a file named ggml-base.bin might hold) is not a model.
            if (QByteArray(QTest::currentDataTag()) == "not a model") {
                QByteArray noise(1 << 20, Qt::Uninitialized);
                for (int i = 0; i < noise.size(); ++i)
                    noise[i] = char((i * 7919 + 13) % 251);
                f.write(noise);
            } else {
                // The marker alone is enough to pass as a model here; nothing after it is needed
                // for this check.
                f.write(kModelMagic);
            }
        }
        MCsV2tEnvironment env;
        for (int g = 0; g < gpuCount; ++g)
            env.gpus << MCsV2tGpuDevice{g, QStringLiteral("GPU"), 0, 0};
        const MCsV2tRequirementCheck r = CheckVoiceToTextRequirements(model, language, gpu, &env);
        QCOMPARE(r.ok, error.isEmpty());
        QCOMPARE(r.error, error);
        // The devices report 0 free bytes, which counts as unknown, so no row may produce a memory
        // warning.
        QVERIFY(r.warning.isEmpty());
        // The path is checked without needing an environment: null is passed and the answer is
        // still the message about the empty path.
        QCOMPARE(CheckVoiceToTextRequirements(QString(), QStringLiteral("en"), 0, nullptr).error,
                 QStringLiteral("Voice-to-Text model path is empty."));
    }

    void gpuMemoryWarning()
    {
        // A 1500 MB model (sparse file) against 2000 MB of free GPU memory.
        const QString big = m_tmp.filePath(QStringLiteral("big.bin"));
        const QString loaded = m_tmp.filePath(QStringLiteral("loaded.bin"));
        // 1572864000 bytes are 1500 MB and 1048576000 are 1000 MB. resize sets the length without
        // writing the data, so the test stays quick, and the marker at the start makes both files
        // pass as models.
        for (auto [path, size] : {std::pair{big, qint64(1572864000)}, std::pair{loaded, qint64(1048576000)}}) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kModelMagic);
            QVERIFY(f.resize(size));
        }
        MCsV2tEnvironment env;
        env.gpus << MCsV2tGpuDevice{0, QStringLiteral("Card"), quint64(2000) << 20, quint64(4000) << 20};
        MCsV2tRequirementCheck r = CheckVoiceToTextRequirements(big, QStringLiteral("en"), 0, &env);
        // Too little memory is only a warning; the check as a whole still succeeds, and the caller
        // decides whether to go on.
        QVERIFY(r.ok);
        QVERIFY2(r.warning.startsWith(QStringLiteral("Available free GPU memory (2000 MB) on device \"Card\"")),
                 qPrintable(r.warning));
        // 1500 MB x 1.5 is 2250 MB, which is more than the 2000 MB free.
        QVERIFY(r.warning.contains(QStringLiteral("(estimated requirement: 2250 MB)")));
        env.loadedModelPath = loaded; // 750 MB more than what is loaded: fits
        r = CheckVoiceToTextRequirements(big, QStringLiteral("en"), 0, &env);
        QVERIFY(r.ok);
        // Only the word "GPU" is ruled out, not every warning, since other advice would not
        // contradict this check.
        QVERIFY(!r.warning.contains(QStringLiteral("GPU")));
        env.gpus[0].freeBytes = 0; // unknown free memory never warns
        // The loaded model is removed again, so that the missing warning can be due only to the
        // unknown free memory and not to the smaller extra need.
        env.loadedModelPath.clear();
        QVERIFY(!CheckVoiceToTextRequirements(big, QStringLiteral("en"), 0, &env).warning.contains(QStringLiteral("GPU")));
    }

    // The readiness check before a model loads: hard failures refuse with an
    // "Error" box; memory warnings ask, and only Yes goes on (No is the default).
    void confirmReadyBeforeLoading_data()
    {
        QTest::addColumn<QString>("model"); // "empty", "small", "big"
        QTest::addColumn<QString>("language");
        QTest::addColumn<int>("gpu"); // -1: the CPU
        QTest::addColumn<int>("answer"); // the button pressed on a question
        QTest::addColumn<bool>("ready");
        QTest::addColumn<QString>("title"); // empty: no box
        QTest::addColumn<QString>("text");  // start of the box's text
        const int none = int(QMessageBox::NoButton);
        QTest::newRow("empty model path") << "empty" << "en" << -1 << none << false << "Error"
                                          << "Voice-to-Text model path is empty.";
        QTest::newRow("bad language") << "small" << "xx" << -1 << none << false << "Error"
                                      << "Voice-to-Text language is not selected or invalid.";
        // The environment in the test body has one card, number 0, so 3 does not exist.
        QTest::newRow("bad device") << "small" << "en" << 3 << none << false << "Error"
                                    << "Selected GPU device ID (3) is invalid. Total available devices: 1.";
        QTest::newRow("fits") << "small" << "en" << 0 << none << true << QString() << QString();
        QTest::newRow("cpu fits") << "small" << "en" << -1 << none << true << QString() << QString();
        // No button is named, so the test closes the question with Escape, and that must count as
        // a refusal.
        QTest::newRow("memory warning, default") << "big" << "en" << 0 << none << false << "Warning"
                                                 << "Available free GPU memory (2 MB)";
        QTest::newRow("memory warning, yes") << "big" << "en" << 0 << int(QMessageBox::Yes) << true << "Warning"
                                             << "Available free GPU memory (2 MB)";
    }
    void confirmReadyBeforeLoading()
    {
        QFETCH(QString, model);
        QFETCH(QString, language);
        QFETCH(int, gpu);
        QFETCH(int, answer);
        QFETCH(bool, ready);
        QFETCH(QString, title);
        QFETCH(QString, text);
        // The row's word becomes the file name, "small.bin" or "big.bin", except for "empty",
        // which stands for no path at all.
        const QString path = model == QLatin1String("empty") ? QString() : m_tmp.filePath(model + QStringLiteral(".bin"));
        if (!path.isEmpty()) {
            QFile f(path);
            // WriteOnly empties an existing file first. That matters because other tests write
            // files of the same names into this folder, and only the size set here may count.
            QVERIFY(f.open(QIODevice::WriteOnly));
            f.write(kModelMagic);
            QVERIFY(f.resize(model == QLatin1String("big") ? qint64(8) << 20 : 1024)); // big needs 12 MB
        }
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setVoiceToTextModelPath(path);
        s.setVoiceToTextLanguage(language);
        // -1 is stored as "do not use the GPU" with device 0; the device number then has no
        // effect.
        s.setVoiceToTextUseGpu(gpu >= 0);
        s.setVoiceToTextGpuDevice(gpu >= 0 ? gpu : 0);
        MCsV2tEnvironment env;
        env.gpus << MCsV2tGpuDevice{0, QStringLiteral("Card"), quint64(2) << 20, quint64(4) << 20};

        QString seenTitle, seenText;
        bool noIsDefault = false;
        QTimer driver;
        driver.setInterval(20);
        // Plays the user while the call below waits in the box's event loop: it notes what the box
        // shows, then answers it. It must be running before that call, or the test would never get
        // past the box.
        connect(&driver, &QTimer::timeout, this, [&] {
            if (auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget())) {
                seenTitle = box->windowTitle();
                seenText = box->text();
                // The first half guards against a false match: a box without a default button and
                // without a No button would compare null with null and look right.
                noIsDefault = box->defaultButton() && box->defaultButton() == box->button(QMessageBox::No);
                if (answer != int(QMessageBox::NoButton))
                    box->button(QMessageBox::StandardButton(answer))->click();
                else
                    QTest::keyClick(box, Qt::Key_Escape); // closing it counts as its default
            }
        });
        driver.start();
        QWidget parent;
        QString message;
        QCOMPARE(MCsSettingsDialog::confirmVoiceToTextReady(message, &parent, &env), ready);
        driver.stop();
        QCOMPARE(seenTitle, title);
        QVERIFY2(seenText.startsWith(text), qPrintable(seenText));
        if (title == QLatin1String("Warning")) {
            QVERIFY2(seenText.endsWith(QStringLiteral("\n\nDo you want to continue?")), qPrintable(seenText));
            QVERIFY(noIsDefault);
        }
        // The text handed back through message must be the one the box began with, so a caller can
        // reuse it elsewhere.
        if (!title.isEmpty())
            QVERIFY(seenText.startsWith(message));
        // Nobody to ask: refused without a box whenever a box would show.
        seenTitle.clear();
        // The last argument turns the question off. Even the row answered with Yes is now refused,
        // because nobody can agree to the warning. The timer is already stopped, so nothing would
        // close a box opened by mistake.
        QCOMPARE(MCsSettingsDialog::confirmVoiceToTextReady(message, &parent, &env, false), title.isEmpty());
        QVERIFY(seenTitle.isEmpty());
    }

    // The tab pre-selects the largest model whose estimated need fits the
    // memory it runs in: the chosen GPU's free memory, or without a GPU the
    // machine's available memory.
    void preselectsLargestFittingModel_data()
    {
        QTest::addColumn<QList<qint64>>("sizes");
        QTest::addColumn<quint64>("freeBytes");
        // An index into the list of sizes. 0 is also the answer when nothing fits or the memory is
        // unknown, so there is always an entry to select.
        QTest::addColumn<int>("expected");
        const qint64 mb = 1 << 20;
        QTest::newRow("unknown memory") << QList<qint64>{mb, 2 * mb} << quint64(0) << 0;
        QTest::newRow("none fits") << QList<qint64>{500 * mb} << quint64(300 * mb) << 0;
        // 100 MB needs 320 MB (1.2x + 200 MB); 300 MB needs 600 MB (2x).
        QTest::newRow("middle fits") << QList<qint64>{10 * mb, 100 * mb, 300 * mb} << quint64(500 * mb) << 1;
        // 300 MB needs 600 MB, and the need must be smaller than the free memory, not equal to it.
        // The choice falls back to the 10 MB model; one more megabyte in the next row is enough
        // for the large one.
        QTest::newRow("need equal to free does not fit") << QList<qint64>{10 * mb, 300 * mb} << quint64(600 * mb) << 0;
        QTest::newRow("all fit") << QList<qint64>{10 * mb, 300 * mb} << quint64(601 * mb) << 1;
    }
    void preselectsLargestFittingModel()
    {
        QFETCH(QList<qint64>, sizes);
        QFETCH(quint64, freeBytes);
        QFETCH(int, expected);
        QList<MCsV2tModelFile> models;
        // Only the size matters for the choice, so the models share one name and a path that need
        // not exist.
        for (qint64 size : sizes)
            models << MCsV2tModelFile{QStringLiteral("m.bin"), QStringLiteral("/m.bin"), size};
        QCOMPARE(MCsSettingsDialog::bestFittingModel(models, freeBytes), expected);
    }
    void preselectsOnTheCpuByMemory()
    {
        // No GPU: two small models fit any machine, one of a petabyte none.
        MCsAppSettings::instance().setVoiceToTextModelPath(QString());
        MCsSettingsDialog d;
        d.voiceEnvironment = [] {
            MCsV2tEnvironment e;
            // 1 << 50 bytes are far beyond any real memory, while 1 KB and 2 KB fit everywhere.
            // The result is therefore the same on each machine that runs the test.
            e.models << MCsV2tModelFile{QStringLiteral("a.bin"), QStringLiteral("/models/a.bin"), 1024}
                     << MCsV2tModelFile{QStringLiteral("b.bin"), QStringLiteral("/models/b.bin"), 2048}
                     << MCsV2tModelFile{QStringLiteral("huge.bin"), QStringLiteral("/models/huge.bin"), qint64(1) << 50};
            return e;
        };
        // The lists come first, because loading the settings makes the choice among the entries
        // they hold.
        d.refreshV2tModelCombo();
        d.refreshV2tGpuDeviceCombo();
        d.loadV2tSettings();
        // Of the two models that fit, the larger one is chosen, not the first in the list. The
        // item's data is the file's path.
        QCOMPARE(child<QComboBox>(d, "v2tModelCombo")->currentData().toString(), QStringLiteral("/models/b.bin"));
    }
};

// Supplies main() with a QApplication, which widgets need. The generated moc file is included
// below because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(TestSettingsDialog)
#include "tst_settings_dialog.moc"
