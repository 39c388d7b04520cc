// The manager's window and task dialog in other interface languages: the
// language given on the command line is loaded while the window is built, so
// its texts and those of the task dialog opened from it are translated, Arabic
// lays them out right to left, and a window built for English shows English.
// No service is needed: the window is never shown, so it never connects.

#include "scheduler/manager/MCsMainWindow.h"
#include "scheduler/manager/MCsTaskDialog.h"
#include "tests/support/TranslatedTexts.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using Scheduler::MCsMainWindow;
using Scheduler::MCsTaskDialog;

namespace {
// Texts a user sees are found by object name ("" = the window's title,
// "header:<n>" = column n of the window's task table or group tree).
const Shown kWindow[] = {{"label_2", "Note: To run the program, stay signed in to your account and make sure "
                                     "your computer is set not to lock automatically."},
                         {"taskCountLabel", "Tasks: 0"},
                         {"logLabel", "Activity Log:"},
                         {"connectionStatusLabel", "Disconnected"},
                         {"tree:0", "Groups"},
                         {"table:1", "Type"},
                         {"table:4", "Last Run Status"}};
const Shown kTaskDialog[] = {{"", "Create Task"},
                             {"useCustomOutputRadio", "Custom Output"},
                             {"startModeEveryWeek", "📆 Every Week"},
                             {"stopModeByDuration", "⏱️ By Duration"}};

QString shownText(QWidget *window, const char *object)
{
    const QString name = QLatin1String(object);
    if (name.isEmpty())
        return window->windowTitle();
    if (name.startsWith(QLatin1String("tree:"))) {
        auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("groupTree"));
        return tree ? tree->headerItem()->text(name.section(':', 1).toInt()) : QStringLiteral("<no tree>");
    }
    if (name.startsWith(QLatin1String("table:"))) {
        auto *table = window->findChild<QTableWidget *>(QStringLiteral("taskTable"));
        QTableWidgetItem *item = table ? table->horizontalHeaderItem(name.section(':', 1).toInt()) : nullptr;
        return item ? item->text() : QStringLiteral("<no table>");
    }
    QWidget *w = window->findChild<QWidget *>(name);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    return QStringLiteral("<no %1>").arg(name);
}

template <size_t N>
QStringList wrongTexts(QWidget *window, const Shown (&table)[N], bool translated)
{
    return wrongTextsOf(window, table, translated, shownText);
}

std::unique_ptr<MCsMainWindow> window(const QString &language)
{
    return std::make_unique<MCsMainWindow>(language, QStringLiteral("task_type.audio_record"),
                                           QStringLiteral("Vasko Purlwave X"), QStringLiteral("/bin/true"), QString());
}

QStringList taskDialogWrongTexts(MCsMainWindow &w, bool translated, Qt::LayoutDirection direction)
{
    MCsTaskDialog dialog(w.client(), QString(), QStringLiteral("Vasko Purlwave X"), QStringLiteral("/bin/true"),
                         QString(), QString());
    QStringList wrong = wrongTexts(&dialog, kTaskDialog, translated);
    if (dialog.layoutDirection() != direction)
        wrong << QStringLiteral("layout direction");
    return wrong;
}
} // namespace

class TestWindowLanguages : public QObject
{
    Q_OBJECT

private slots:
    void windowShowsTheGivenLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        // The recorder's codes, as it hands them over; "cn" and "pt" are
        // mapped onto the zh_CN and pt_BR files.
        QTest::newRow("de") << "de" << false;
        QTest::newRow("ja") << "ja" << false;
        QTest::newRow("cn") << "cn" << false;
        QTest::newRow("pt") << "pt" << false;
        QTest::newRow("ar") << "ar" << true;
    }

    void windowShowsTheGivenLanguage()
    {
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;

        auto translated = window(code);
        expectNone(wrongTexts(translated.get(), kWindow, true));
        QCOMPARE(QApplication::layoutDirection(), direction);
        QCOMPARE(translated->layoutDirection(), direction);
        expectNone(taskDialogWrongTexts(*translated, true, direction));
        translated.reset();

        // The next start in English loads the English file and turns the
        // layout back.
        auto english = window(QStringLiteral("en"));
        expectNone(wrongTexts(english.get(), kWindow, false));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        expectNone(taskDialogWrongTexts(*english, false, Qt::LeftToRight));
    }
};

QTEST_MAIN(TestWindowLanguages)
#include "tst_window_languages.moc"
