// The main window's layout with the size/duration note under the format row:
// the note is there at start, after a language switch and after a settings
// change, and the window makes room for it in every language, so nothing is
// squeezed together or covers anything else. A scheduled run's "Stop after"
// shows the task's own stop time.

#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "tests/support/LayoutCheck.h"

#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

#include <memory>

namespace {
// Without a sound server the window warns that there are no devices; a window
// run for a scheduled task logs such warnings instead of showing a box.
const QString kScheduledRun = QStringLiteral("layout");

bool chooseInWindow(MCsPurlwavePro &window, const QString &code)
{
    auto *box = window.findChild<QComboBox *>(QStringLiteral("languageComboBox"));
    const int index = box ? box->findData(code) : -1;
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    return true;
}

// What squeezes when the window keeps its height: the note itself, the
// radio buttons and the Auto Record button over the source line.
QStringList squeezed(MCsPurlwaveProForm *ui)
{
    QStringList out;
    QLabel *note = ui->m_splitModeNote;
    if (note->height() < note->heightForWidth(note->width()))
        out << QStringLiteral("note has %1 px of %2").arg(note->height()).arg(note->heightForWidth(note->width()));
    for (QRadioButton *rb : {ui->rbPCSoundsMic, ui->rbPCSounds, ui->rbMicrophone})
        if (rb->height() < rb->minimumHeight())
            out << QStringLiteral("%1 has %2 px").arg(rb->objectName()).arg(rb->height());
    return out + layoutcheck::overlaps(ui->centralwidget);
}
} // namespace

class TestWindowLayout : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setLanguage(QStringLiteral("en"));
        MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
        // FLAC with a size limit that stops the recording and a total limit:
        // the longest note the window shows.
        s.setOutputFormat(QStringLiteral("FLAC"));
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setLimitType(1);
        s.setLimitSizeKB(10240);
        s.setFflMode(0);
        s.setLimitOutputFolderTotalSize(true);
        s.setLimitOutputFolderTotalSizeMB(500);
    }

    void noteHasRoom_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << "en";
        QTest::newRow("de") << "de";
        QTest::newRow("ar") << "ar";
    }

    void noteHasRoom()
    {
        QFETCH(QString, code);
        MCsPurlwavePro window(false, false, kScheduledRun);
        MCsPurlwaveProForm *ui = window.form();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QVERIFY(!ui->m_splitModeNote->text().isEmpty());
        QTRY_VERIFY2(squeezed(ui).isEmpty(), qPrintable(squeezed(ui).join(QLatin1Char('\n'))));
        // It grows by the note's room, not more.
        QVERIFY2(window.height() <= MCsPurlwaveProForm::kHeight + ui->m_splitModeNote->height(),
                 qPrintable(QString::number(window.height())));

        if (code != QLatin1String("en")) {
            const QString before = ui->m_splitModeNote->text();
            QVERIFY(chooseInWindow(window, code));
            // The switch's own re-translation and the one the event brings later.
            QCoreApplication::sendPostedEvents();
            QCoreApplication::processEvents();
            QVERIFY(!ui->m_splitModeNote->text().isEmpty());
            QVERIFY(ui->m_splitModeNote->text() != before);
            QTRY_VERIFY2(squeezed(ui).isEmpty(), qPrintable(squeezed(ui).join(QLatin1Char('\n'))));
        }
        MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
    }

    // An activity entry longer than its line, with line breaks of its own,
    // shows as one line ending in an ellipsis; nothing else of the row shows.
    void recentActivityLinesFit()
    {
        const QString event = QStringLiteral("The stopping condition has been met, and the recording program has "
                                             "stopped!\n\nReason : The file reached its size limit of 5.00 MB.");
        MCsUserOpLogManager::instance().append(0, event, true);
        MCsPurlwavePro window(false, false, kScheduledRun);
        MCsPurlwaveProForm *ui = window.form();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QTRY_VERIFY2(layoutcheck::cutTexts(ui->logPreviewFrame).isEmpty(),
                     qPrintable(layoutcheck::cutTexts(ui->logPreviewFrame).join(QLatin1Char('\n'))));
        QLabel *newest = ui->lblLogLine2->text().isEmpty() ? ui->lblLogLine1 : ui->lblLogLine2;
        QVERIFY(!newest->text().contains(QLatin1Char('\n')));
        QVERIFY2(newest->text().endsWith(QChar(0x2026)), qPrintable(newest->text()));
        QVERIFY(newest->toolTip().contains(QLatin1String("Reason : The file reached")));
        QVERIFY(!ui->lblLogTitle->isVisible());
    }

    // Lines filled while the window is being built show whole once it is
    // laid out where they fit (not cut to the width the labels had before),
    // and are cut again to the labels' width when the window narrows.
    void recentActivityLinesUseTheirWidth()
    {
        MCsUserOpLogManager::instance().append(0, QStringLiteral("Recording started."), true);
        MCsUserOpLogManager::instance().append(0, QStringLiteral("Recording stopped. Files: 2"), true);
        MCsPurlwavePro window(false, false, kScheduledRun);
        MCsPurlwaveProForm *ui = window.form();
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QList<MCsUserOpLogViewItem> items = MCsUserOpLogManager::instance().recent(2);
        QCOMPARE(items.size(), 2);
        MCsElidedLabel *lines[] = {ui->lblLogLine1, ui->lblLogLine2};
        for (int i = 0; i < 2; ++i) {
            const QString whole = MCsPurlwavePro::formatActivityEntry(items.at(i));
            QVERIFY2(lines[i]->fontMetrics().horizontalAdvance(whole) < lines[i]->contentsRect().width(),
                     qPrintable(QStringLiteral("%1 px for \"%2\"").arg(lines[i]->contentsRect().width()).arg(whole)));
            QTRY_COMPARE(lines[i]->text(), whole);
        }
        QVERIFY2(layoutcheck::cutTexts(ui->logPreviewFrame).isEmpty(),
                 qPrintable(layoutcheck::cutTexts(ui->logPreviewFrame).join(QLatin1Char('\n'))));
    }

    void playerFitsItsTexts_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("de") << "de";
        QTest::newRow("ar") << "ar";
    }

    // The player's play-mode box and playlist row in long translations.
    void playerFitsItsTexts()
    {
        QFETCH(QString, code);
        MCsAudioPlayerDialog player(nullptr, {});
        player.show();
        QVERIFY(QTest::qWaitForWindowExposed(&player));
        MCsPurlwavePro::applyLanguage(code);
        auto restore = qScopeGuard([] { MCsPurlwavePro::applyLanguage(QStringLiteral("en")); });
        QCoreApplication::sendPostedEvents();
        QCoreApplication::processEvents();
        QComboBox *modes = player.form()->cmbPlayMode;
        QVERIFY(modes->currentText() != QLatin1String("Repeat All"));
        QTRY_VERIFY2(modes->width() >= modes->sizeHint().width(),
                     qPrintable(QStringLiteral("%1 px for \"%2\"").arg(modes->width()).arg(modes->currentText())));
        QTRY_VERIFY2(layoutcheck::cutTexts(&player).isEmpty(), qPrintable(layoutcheck::cutTexts(&player).join(QLatin1Char('\n'))));
    }

    // A task that stops after two minutes shows two, not the five a user's
    // stored choice is raised to.
    void scheduledRunShowsTheTasksStopTime()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setEnableStopAfterNMinutes(true);
        s.setStopAfterNMinutes(2);
        {
            MCsPurlwavePro scheduled(false, false, kScheduledRun);
            QVERIFY(scheduled.form()->m_autoStopAfter->isChecked());
            QCOMPARE(scheduled.form()->m_autoStopAfterMinutes->value(), 2);
        }
        MCsPurlwavePro byHand(false, false, QString());
        QCOMPARE(byHand.form()->m_autoStopAfterMinutes->value(), 5);
        s.setEnableStopAfterNMinutes(false);
    }
};

QTEST_MAIN(TestWindowLayout)
#include "tst_window_layout.moc"
