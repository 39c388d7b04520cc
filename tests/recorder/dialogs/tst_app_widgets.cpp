/*
 * Drives a link button, the About dialog and the activity log viewer through their public calls
 * and simulated events, then reads the outcome back from child widgets and the log. The slots
 * share two process-wide singletons: the settings, whose language picks texts and alignment, and
 * the log manager, which is pointed at a temporary folder before the first test. Slots that change
 * the language set it to "en" as their last step, so the next slot starts from a known one. The
 * log test clears the log first, then adds entries and answers the confirmation box from a timer.
 */
#include "recorder/widgets/LinkButton.h"
#include "recorder/dialogs/MCsAboutDialog.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsLogViewerDialog.h"
#include "recorder/app/MCsUserOpLogManager.h"

#include <QAbstractButton>
#include <QApplication>
#include <QLabel>
#include <QMessageBox>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

class TestAppWidgets : public QObject
{
    Q_OBJECT
private:
    // Deleted together with the test object, so the log file lasts no longer than the run.
    QTemporaryDir m_logDir;

    // Answers the next question box with the given button.
    static void answerNextQuestion(QMessageBox::StandardButton button)
    {
        // Call this before the code that opens the box: that call blocks in the box's own event
        // loop, and the zero timer fires from inside it. The shot is single, so each expected
        // question needs its own call.
        QTimer::singleShot(0, [button] {
            for (QWidget *w : QApplication::topLevelWidgets()) {
                if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible()) {
                    // button() returns null when the box lacks that button, so ask for one that
                    // the box offers.
                    box->button(button)->click();
                    return;
                }
            }
        });
    }

private slots:
    void initTestCase()
    {
        QVERIFY(MCsUserOpLogManager::instance().init(m_logDir.path(), 1100, "user_op_log.jsonl"));
    }

    void linkButtonStates()
    {
        QWidget host;
        LinkButton link(&host, "Open", 9, QFont::Normal, "Tahoma");
        QSignalSpy clicked(&link, &CustomToolBtn::clicked);
        QCOMPARE(link.cursor().shape(), Qt::PointingHandCursor);
        QCOMPARE(link.color(), QColor(Qt::black));
        const int shortWidth = link.minimumWidth();
        link.setLinkText("A much longer link text than before");
        QVERIFY(link.minimumWidth() > shortWidth);
        // The width is exactly the text's advance in the link's own font, with no padding added.
        QCOMPARE(link.minimumWidth(), QFontMetrics(link.linkFont()).horizontalAdvance(link.linkText()));

        QTest::mousePress(&link, Qt::LeftButton);
        QTest::mouseRelease(&link, Qt::LeftButton);
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(link.state(), int(CustomToolBtn::Pressed)); // stays pressed until the mouse leaves
        // No real pointer moves here, so the leave event is made by hand. sendEvent delivers it
        // before returning, which lets the next line read the new state.
        QEvent leave(QEvent::Leave);
        QApplication::sendEvent(&link, &leave);
        QCOMPARE(link.state(), int(CustomToolBtn::Normal));

        link.setLocked(true);
        QTest::mousePress(&link, Qt::LeftButton);
        // The spy still holds the earlier click, so a count of 1 means that the locked press added
        // none.
        QCOMPARE(clicked.count(), 1);
        QCOMPARE(link.state(), int(CustomToolBtn::Normal));
    }

    void linkAlignmentFollowsLanguage()
    {
        MCsAppSettings::instance().setLanguage("ar");
        // Testing one flag with & lets the alignment carry other flags as well, such as a vertical
        // one.
        QVERIFY(LinkButton::textAlignment() & Qt::AlignRight);
        MCsAppSettings::instance().setLanguage("en");
        QVERIFY(LinkButton::textAlignment() & Qt::AlignLeft);
    }

    void aboutDialogLinks()
    {
        // The language is set before the dialog is built. For "de" the title is still the English
        // text and both links are present.
        MCsAppSettings::instance().setLanguage("de");
        MCsAboutDialog dialog;
        QCOMPARE(dialog.windowTitle(), QStringLiteral("About us"));
        QCOMPARE(dialog.height(), 376);
        auto *home = dialog.findChild<QLabel *>("m_homepage");
        auto *support = dialog.findChild<QLabel *>("m_contactUs");
        QVERIFY(home && support);
        QVERIFY(home->openExternalLinks());
        // The expected text comes from the dialog's own linkHtml, so this checks which addresses
        // are used; the following check pins the markup itself.
        QCOMPARE(home->text(), MCsAboutDialog::linkHtml(productPageUrl(), homePageUrl()));
        QVERIFY(home->text().contains("style=\" text-decoration: underline; color:#0000ff;\""));
        QVERIFY(support->text().contains(supportUrl()) && support->text().contains(">Contact Us<"));
        QCOMPARE(dialog.findChild<QLabel *>("m_version")->text(), QStringLiteral("3.0.1"));
        QVERIFY(!dialog.findChild<QLabel *>("logo")->pixmap().isNull());

        MCsAppSettings::instance().setLanguage("nl");
        MCsAboutDialog noLinks;
        // For "nl" the home page label must equal what linkHtml gives for two empty strings.
        QCOMPARE(noLinks.findChild<QLabel *>("m_homepage")->text(), MCsAboutDialog::linkHtml(QString(), QString()));
        MCsAppSettings::instance().setLanguage("en");
    }

    void activityLogShowsEntriesAndClearsOnYes()
    {
        MCsUserOpLogManager &log = MCsUserOpLogManager::instance();
        log.clear();
        {
            MCsLogViewerDialog empty;
            QCOMPARE(empty.shownText(), QString());
        }
        log.append(MCsUserOpLogManager::Manual, "Recording saved", true);
        log.append(MCsUserOpLogManager::Schedule, "Encoder failed", false);
        MCsLogViewerDialog dialog;
        // Skipping empty parts keeps a trailing newline from counting as a third line.
        const QStringList lines = dialog.shownText().split('\n', Qt::SkipEmptyParts);
        QCOMPARE(lines.size(), 2);
        // Anchored at both ends, so the whole line must match, for example "[2024-05-01 10:20:30]
        // [Schedule] Encoder failed (Failed)". The false given to append() shows as "(Failed)".
        QVERIFY2(QRegularExpression("^\\[\\d{4}-\\d\\d-\\d\\d \\d\\d:\\d\\d:\\d\\d\\] \\[Schedule\\] Encoder failed \\(Failed\\)$")
                     .match(lines.at(1))
                     .hasMatch(),
                 qPrintable(lines.at(1)));
        QVERIFY(lines.at(0).endsWith("[Manual] Recording saved (Success)"));

        // Answering No must leave both entries and the file on disk; Yes below must remove the
        // entries, the file and the shown text.
        answerNextQuestion(QMessageBox::No);
        dialog.onClearLogsClicked();
        QCOMPARE(log.recent(10).size(), 2);
        QVERIFY(QFile::exists(log.filePath()));

        answerNextQuestion(QMessageBox::Yes);
        dialog.onClearLogsClicked();
        QVERIFY(log.recent(10).isEmpty());
        QVERIFY(!QFile::exists(log.filePath()));
        QCOMPARE(dialog.shownText(), QString());
    }
};

QTEST_MAIN(TestAppWidgets)
#include "tst_app_widgets.moc"
