// The recorder's windows in other interface languages: after switching the
// language the way the program does (the window's language box, or the stored
// language applied at start), the main window, the settings dialog and the
// player show translated texts, Arabic lays them out right to left, and
// switching back to English restores the English texts.

#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "tests/support/TranslatedTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QGroupBox>
#include <QLabel>
#include <QTabWidget>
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
};

QTEST_MAIN(TestWindowLanguages)
#include "tst_window_languages.moc"
