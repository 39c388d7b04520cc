// The recorder's windows in other interface languages: after switching the
// language the way the program does (the window's language box, or the stored
// language applied at start), the main window, the settings dialog and the
// player show translated texts, Arabic lays them out right to left, and
// switching back to English restores the English texts.

#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "recorder/player/MCsBatchRenameDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "tests/support/TranslatedTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
#include <QLineEdit>
#include <QPushButton>
#include <QIcon>
#include <QFile>
#include <QListWidget>
#include <QTemporaryDir>
#include <QTextLayout>
#include <QtEndian>
#include <QtTest>

#include <memory>

namespace {
constexpr int kWaitMs = 5000;
// Without a sound server the window warns that there are no devices; a window
// run for a scheduled task logs such warnings instead of showing a box.
const QString kScheduledRun = QStringLiteral("languages");

// Texts a user sees are found by object name ("" = the window's title, "#<n>" =
// the title of tab n of the window's tab widget).

// Words that no interface language spells as English does.
const Shown kMainWindow[] = {{"btnSettings", "Settings"},
                             {"lblRecordFrom", "Record From:"},
                             {"lblOutputDirectory", "Output Directory:"},
                             {"btnAutoRecord", "Auto Record"},
                             {"btnViewAllLogs", "View All"}};
const Shown kSettingsDialog[] = {{"", "Settings"},
                                 {"#0", "Files"},
                                 {"#1", "Voice Activation System"},
                                 {"#3", "File Length Limitation"},
                                 {"groupBox_audioSettings", "Audio Settings"}};
// The subtitle panel lives as long as the window and must follow the switch.
const Shown kSubtitlePanel[] = {{"", "Live Subtitles"},
                                {"chkIncludeTimestamp", "Include timestamps when saving"},
                                {"btnSaveTxt", "Save TXT"},
                                {"btnSaveSrt", "Save SRT"}};
const Shown kPlayer[] = {{"lblPlaylistTitle", "PLAYLIST"},
                         {"btnRemove", "Remove"},
                         {"btnSaveList", "Save List"},
                         {"btnBatchRename", "Batch Rename"},
                         {"lblSubtitle", "No subtitle"}};

QString shownText(QWidget *window, const char *object)
{
    const QString name = QLatin1String(object);
    if (name.isEmpty())
        return window->windowTitle();
    if (name.startsWith(QLatin1Char('#'))) {
        auto *tabs = window->findChild<QTabWidget *>();
        return tabs ? tabs->tabText(name.mid(1).toInt()) : QStringLiteral("<no tabs>");
    }
    QWidget *w = window->findChild<QWidget *>(name);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    if (auto *g = qobject_cast<QGroupBox *>(w))
        return g->title();
    return QStringLiteral("<no %1>").arg(name);
}

// The texts of `table` that are not translated (translated == false: that are
// not English), each with what the window shows; empty when all are as asked.
template <size_t N>
QStringList wrongTexts(QWidget *window, const Shown (&table)[N], bool translated)
{
    return wrongTextsOf(window, table, translated, shownText);
}

// Whether `piece` of the label's text is drawn left to right, each character
// to the right of the one before, when laid out as the label lays it out: in
// its own font and direction.
bool drawnLeftToRight(const QLabel *label, const QString &piece)
{
    const QString text = label->text();
    const int at = text.indexOf(piece);
    if (at < 0)
        return false;
    QTextLayout layout(text, label->font());
    QTextOption option;
    option.setTextDirection(label->layoutDirection());
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    // Between its characters: a cursor at the piece's edge sits on the
    // border of two runs and may be given on either side.
    for (int i = at + 1; i + 1 < at + piece.size(); ++i) {
        if (!(line.cursorToX(i) < line.cursorToX(i + 1)))
            return false;
    }
    return true;
}

// The columns of a label's picture that hold text: the first and the last.
QPair<int, int> inkColumns(QLabel *label)
{
    const QImage picture = label->grab().toImage();
    const QRgb background = picture.pixel(0, picture.height() - 1);
    int first = -1, last = -1;
    for (int x = 0; x < picture.width(); ++x) {
        for (int y = 0; y < picture.height(); ++y) {
            if (qGray(picture.pixel(x, y)) + 40 < qGray(background)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    return {first, last};
}

// A short silent 16-bit stereo WAV file, for playlist rows with a length.
bool writeSilentWav(const QString &path, int ms)
{
    constexpr quint32 kRate = 48000;
    constexpr quint16 kChannels = 2;
    const quint32 dataBytes = kRate * kChannels * 2 * quint32(ms) / 1000;
    QByteArray wav;
    const auto u32 = [&wav](quint32 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char *>(&v), 4); };
    const auto u16 = [&wav](quint16 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char *>(&v), 2); };
    wav.append("RIFF");
    u32(36 + dataBytes);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(kChannels);
    u32(kRate);
    u32(kRate * kChannels * 2);
    u16(kChannels * 2);
    u16(16);
    wav.append("data");
    u32(dataBytes);
    wav.append(QByteArray(int(dataBytes), '\0'));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}

QStringList rowTexts(MCsAudioPlayerDialog &p)
{
    QStringList t;
    for (int i = 0; i < p.form()->listFiles->count(); ++i)
        t << p.form()->listFiles->item(i)->text();
    return t;
}

// Picks the language in the window's language box, as a user does.
bool chooseInWindow(MCsPurlwavePro &window, const QString &code)
{
    auto *box = window.findChild<QComboBox *>(QStringLiteral("languageComboBox"));
    const int index = box ? box->findData(code) : -1;
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}
} // namespace

class TestWindowLanguages : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MCsAppSettings::instance().setLanguage(QStringLiteral("en"));
        MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
    }

    void windowsShowTheChosenLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("atStart");
        QTest::addColumn<bool>("rightToLeft");
        // German has the longest words, Japanese needs other glyphs, Arabic
        // mirrors the layout; Simplified Chinese is not in the window's box
        // and is only reached through the stored setting at start.
        QTest::newRow("de from the window") << "de" << false << false;
        QTest::newRow("ja from the window") << "ja" << false << false;
        QTest::newRow("ar from the window") << "ar" << false << true;
        QTest::newRow("cn at start") << "cn" << true << false;
    }

    void windowsShowTheChosenLanguage()
    {
        QFETCH(QString, code);
        QFETCH(bool, atStart);
        QFETCH(bool, rightToLeft);

        // The player is open before the switch and must follow it.
        MCsAudioPlayerDialog player(nullptr, {});
        expectNone(wrongTexts(&player, kPlayer, false));

        std::unique_ptr<MCsPurlwavePro> window;
        if (atStart) {
            // What the program's entry does with the stored language.
            MCsAppSettings::instance().setLanguage(code);
            MCsPurlwavePro::applyLanguage(MCsAppSettings::instance().language());
            window = std::make_unique<MCsPurlwavePro>(false, false, kScheduledRun);
        } else {
            window = std::make_unique<MCsPurlwavePro>(false, false, kScheduledRun);
            expectNone(wrongTexts(window.get(), kMainWindow, false));
            QVERIFY(chooseInWindow(*window, code));
            QCOMPARE(MCsAppSettings::instance().language(), code);
        }

        expectNone(wrongTexts(window.get(), kMainWindow, true));
        QVERIFY(window->subtitlePanel());
        QTRY_VERIFY_WITH_TIMEOUT(wrongTexts(window->subtitlePanel(), kSubtitlePanel, true).isEmpty(), kWaitMs);
        expectNone(wrongTexts(window->subtitlePanel(), kSubtitlePanel, true));
        QTRY_VERIFY_WITH_TIMEOUT(wrongTexts(&player, kPlayer, true).isEmpty(), kWaitMs);
        expectNone(wrongTexts(&player, kPlayer, true));
        {
            MCsSettingsDialog settings;
            expectNone(wrongTexts(&settings, kSettingsDialog, true));
            QCOMPARE(settings.isRightToLeft(), rightToLeft);
            // The file-name example keeps its own order in every direction.
            auto *example = settings.findChild<QLabel *>(QStringLiteral("labelExample"));
            QVERIFY(example);
            QCOMPARE(example->isRightToLeft(), rightToLeft);
            QVERIFY2(drawnLeftToRight(example, QStringLiteral("[2025-12-08][11-05-54]_0000.mp3")),
                     qPrintable(example->text()));
        }

        const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;
        QCOMPARE(QApplication::layoutDirection(), direction);
        QCOMPARE(window->layoutDirection(), direction);
        QCOMPARE(player.layoutDirection(), direction);

        // Back to English: the box, or the start-up path where the box
        // already shows English.
        if (!chooseInWindow(*window, QStringLiteral("en")) ||
            MCsAppSettings::instance().language() != QLatin1String("en")) {
            MCsAppSettings::instance().setLanguage(QStringLiteral("en"));
            MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
        }
        QTRY_VERIFY_WITH_TIMEOUT(wrongTexts(window.get(), kMainWindow, false).isEmpty(), kWaitMs);
        expectNone(wrongTexts(window.get(), kMainWindow, false));
        QTRY_VERIFY_WITH_TIMEOUT(wrongTexts(window->subtitlePanel(), kSubtitlePanel, false).isEmpty(), kWaitMs);
        expectNone(wrongTexts(window->subtitlePanel(), kSubtitlePanel, false));
        QTRY_VERIFY_WITH_TIMEOUT(wrongTexts(&player, kPlayer, false).isEmpty(), kWaitMs);
        expectNone(wrongTexts(&player, kPlayer, false));
        MCsSettingsDialog settings;
        expectNone(wrongTexts(&settings, kSettingsDialog, false));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        QTRY_COMPARE_WITH_TIMEOUT(window->layoutDirection(), Qt::LeftToRight, kWaitMs);
    }

    // Playlist rows made before a switch to Arabic read as rows added after
    // it do (the file name and the length each one left-to-right piece in a
    // right-to-left row), not "m4a  0:03.0000_[14-10-18][2026-12-15] .1";
    // and back in English they lose the marks again.
    void playlistRowsFollowTheLanguage()
    {
        QTemporaryDir dir;
        QStringList files;
        for (const char *name : {"[2026-12-15][14-10-18]_0000.wav", "[2026-12-15][14-10-18]_0001.wav"}) {
            files << dir.filePath(QLatin1String(name));
            QVERIFY(writeSilentWav(files.last(), 1500));
        }
        MCsAudioPlayerDialog before(nullptr, files);
        const QStringList english = rowTexts(before);
        QCOMPARE(english.size(), 2);
        QVERIFY2(english.first().startsWith(QLatin1String("1. [2026-12-15]")), qPrintable(english.first()));

        std::unique_ptr<MCsPurlwavePro> window = std::make_unique<MCsPurlwavePro>(false, false, kScheduledRun);
        QVERIFY(chooseInWindow(*window, QStringLiteral("ar")));
        QCOMPARE(QApplication::layoutDirection(), Qt::RightToLeft);
        MCsAudioPlayerDialog after(nullptr, files);
        const QStringList arabic = rowTexts(after);
        QVERIFY2(arabic != english, qPrintable(arabic.join(QLatin1Char('|'))));
        QTRY_COMPARE_WITH_TIMEOUT(rowTexts(before), arabic, kWaitMs);

        QVERIFY(chooseInWindow(*window, QStringLiteral("en")));
        QTRY_COMPARE_WITH_TIMEOUT(rowTexts(before), english, kWaitMs);
        QCOMPARE(rowTexts(after), english);
    }

    // The batch-rename dialog is titled "Batch Rename" in each language, as
    // the player's button that opens it reads (never "Dialog").
    void batchRenameTitle_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : {"en", "es", "fr", "de", "zh", "cn", "ja", "it", "pt", "ko", "ar"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void batchRenameTitle()
    {
        QFETCH(QString, code);
        MCsPurlwavePro::applyLanguage(code);
        MCsAudioPlayerDialog player(nullptr, {});
        MCsBatchRenameDialog dialog({QStringLiteral("Talk")});
        const QString button = player.form()->btnBatchRename->text();
        QCOMPARE(dialog.windowTitle(), button);
        if (code == QLatin1String("en"))
            QCOMPARE(dialog.windowTitle(), QStringLiteral("Batch Rename"));
        else
            QVERIFY2(dialog.windowTitle() != QLatin1String("Batch Rename"), qPrintable(code));
    }

    // The pause button reads "Resume" while a recording is paused: in every
    // language the button is as wide as that text, German's "Fortsetzen" too,
    // and its width does not jump between the two states.
    void pauseButtonFitsResume_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : {"en", "de", "ar"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }

    void pauseButtonFitsResume()
    {
        QFETCH(QString, code);
        MCsPurlwavePro window(false, false, kScheduledRun);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        if (code != QLatin1String("en"))
            QVERIFY(chooseInWindow(window, code));
        QPushButton *pause = window.form()->btnPause;
        const int width = pause->width();
        // What the window shows once a recording pauses.
        pause->setIcon(QIcon(QStringLiteral(":/res/play.png")));
        pause->setText(QCoreApplication::translate("MCsPurlwavePro", "Resume"));
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QVERIFY2(pause->width() >= pause->sizeHint().width(),
                 qPrintable(QStringLiteral("\"%1\" needs %2 px, has %3").arg(pause->text()).arg(pause->sizeHint().width())
                                .arg(pause->width())));
        QCOMPARE(pause->width(), width);
    }

    // The schedule line keeps what the last answer said across a language
    // change (here: no service, so "Failed to check" with the reason as its
    // tool tip), written in the new language.
    void scheduleLineFollowsTheLanguage()
    {
        MCsPurlwavePro window(false, false, kScheduledRun);
        QLabel *line = window.form()->lblAutoPlanCounts;
        QTRY_COMPARE_WITH_TIMEOUT(line->text(), QStringLiteral("Failed to check"), kWaitMs);
        const QString reason = line->toolTip();
        QVERIFY(!reason.isEmpty());
        QVERIFY(chooseInWindow(window, QStringLiteral("de")));
        const QString german = QCoreApplication::translate("MCsPurlwavePro", "Failed to check");
        QVERIFY(german != QLatin1String("Failed to check"));
        QCOMPARE(line->text(), german);
        QCOMPARE(line->toolTip(), reason);
        QVERIFY(chooseInWindow(window, QStringLiteral("en")));
        QCOMPARE(line->text(), QStringLiteral("Failed to check"));
        QCOMPARE(line->toolTip(), reason);
    }

    // A stored language the box does not offer ("cn") survives the window:
    // neither a change of another control nor the exit writes the box's
    // item over it. Picking a language in the box replaces it.
    void storedLanguageTheBoxLacksIsKept()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setLanguage(QStringLiteral("cn"));
        MCsPurlwavePro::applyLanguage(s.language());
        {
            MCsPurlwavePro window(false, false, kScheduledRun);
            auto *box = window.findChild<QComboBox *>(QStringLiteral("languageComboBox"));
            QVERIFY(box);
            QCOMPARE(box->findData(QStringLiteral("cn")), -1);
            window.form()->m_autoStopAfter->click(); // writes the window's settings
            QCOMPARE(s.language(), QStringLiteral("cn"));
            window.close();
            QCOMPARE(s.language(), QStringLiteral("cn"));
        }
        QCOMPARE(s.language(), QStringLiteral("cn"));
        {
            MCsPurlwavePro window(false, false, kScheduledRun);
            QVERIFY(chooseInWindow(window, QStringLiteral("de")));
            QCOMPARE(s.language(), QStringLiteral("de"));
            window.form()->m_autoStopAfter->click();
        }
        QCOMPARE(s.language(), QStringLiteral("de"));
    }

    // Every format's name, once chosen, is read whole in its field: not cut
    // under the field's clear button (there only while the user searches the
    // list), nor by the narrower German row; the window widens for the
    // longest name and stays within a 1024 px screen.
    void formatNameFitsItsField_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("format");
        for (const char *language : {"de", "en"}) {
            for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
                QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(language, f.extUpper)))
                    << QString::fromLatin1(language) << f.extUpper;
        }
    }

    void formatNameFitsItsField()
    {
        constexpr int kSmallScreenWidth = 1024;
        QFETCH(QString, language);
        QFETCH(QString, format);
        MCsAppSettings::instance().setLanguage(language);
        MCsPurlwavePro::applyLanguage(language);
        MCsPurlwavePro window(false, false, kScheduledRun);
        window.show();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        auto *box = window.findChild<QComboBox *>(QStringLiteral("cmbFormat"));
        QVERIFY(box && box->lineEdit());
        QLineEdit *edit = box->lineEdit();
        const int index = box->findData(format);
        QVERIFY(index >= 0);
        box->setCurrentIndex(index);
        window.findChild<QWidget *>(QStringLiteral("edtDirectory"))->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(!edit->hasFocus(), kWaitMs);
        QVERIFY(!edit->isClearButtonEnabled());
        QCOMPARE(edit->text(), box->itemText(index));
        // QLineEdit keeps two pixels on each side of its text.
        const QMargins margins = edit->textMargins();
        const int room = edit->contentsRect().width() - margins.left() - margins.right() - 2 * 2;
        const int needed = edit->fontMetrics().horizontalAdvance(edit->text());
        QVERIFY2(needed <= room, qPrintable(QStringLiteral("%1: %2 px in %3").arg(edit->text()).arg(needed).arg(room)));
        QVERIFY2(window.width() <= kSmallScreenWidth, qPrintable(QString::number(window.width())));

        // Searching brings the button back, leaving the field hides it again.
        edit->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(edit->isClearButtonEnabled(), kWaitMs);
        window.findChild<QWidget *>(QStringLiteral("edtDirectory"))->setFocus();
        QTRY_VERIFY_WITH_TIMEOUT(!edit->isClearButtonEnabled(), kWaitMs);
    }
};

QTEST_MAIN(TestWindowLanguages)
#include "tst_window_languages.moc"
