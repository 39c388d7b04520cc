// The texts and colours the manager's window shows for what the service
// returns: countdowns, run outcomes, activity-log lines and language codes.

#include "scheduler/manager/MCsMainWindow.h"

#include <QTextDocument>
#include <QtTest>

using Scheduler::AuditLog;
using Scheduler::MCsMainWindow;

// Checks the static formatting helpers of the main window one call at a time, and then the window
// itself once per language. Qt Test runs each slot whose name ends in _data first, and then the
// slot it is named after once per row, with QFETCH reading the columns by name. The helpers are
// called without a window, so those tests share no state. The last test builds real windows, which
// set the layout direction of the whole application, so it puts the direction back after each row.
class TestViewTexts : public QObject
{
    Q_OBJECT

private slots:
    // The rows sit on both sides of each change of unit. The two largest units are shown and the
    // rest is dropped, not rounded: 2 h 5 min 59 s gives "2h 5m left".
    void nextRunCountdown_data()
    {
        QTest::addColumn<qint64>("secondsAhead");
        QTest::addColumn<QString>("text");
        QTest::newRow("one minute five") << qint64(65) << "1m 5s left";
        QTest::newRow("a second later") << qint64(64) << "1m 4s left";
        QTest::newRow("seconds") << qint64(59) << "59s left";
        // Zero still counts as time left; "Overdue" starts one second later, at -1.
        QTest::newRow("now") << qint64(0) << "0s left";
        QTest::newRow("one second past") << qint64(-1) << "Overdue";
        QTest::newRow("hours") << qint64(2 * 3600 + 5 * 60 + 59) << "2h 5m left";
        // 86399 is one second short of 24 hours, so this is still hours and minutes, with the last
        // 59 seconds dropped.
        QTest::newRow("just under a day") << qint64(86399) << "23h 59m left";
        QTest::newRow("days") << qint64(3 * 86400 + 4 * 3600 + 100) << "3d 4h left";
    }

    void nextRunCountdown()
    {
        QFETCH(qint64, secondsAhead);
        QFETCH(QString, text);
        // A fixed present is passed as the second argument, so the expected text does not depend
        // on the clock or on how long the test takes.
        const QDateTime now(QDate(2026, 3, 1), QTime(10, 0, 0));
        QCOMPARE(MCsMainWindow::formatNextRun(now.addSecs(secondsAhead), now), text);
    }

    // A default-constructed QDateTime is invalid, which has to give a text of its own and not a
    // countdown or "Overdue".
    void nextRunWithoutTime()
    {
        QCOMPARE(MCsMainWindow::formatNextRun(QDateTime()), QString("Not scheduled"));
    }

    void lastRunOutcome_data()
    {
        QTest::addColumn<QString>("status");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QColor>("colour");
        QTest::newRow("success") << "success" << "Success" << QColor(0, 128, 0);
        // The reason after "failed" is left out of the text, and the status still gets the red of
        // a failure.
        QTest::newRow("failed with reason") << "failed - exit code 3" << "Failed" << QColor(255, 0, 0);
        QTest::newRow("timeout") << "timeout" << "Timeout" << QColor(255, 0, 0);
        QTest::newRow("running") << "running" << "Running" << QColor(255, 165, 0);
        QTest::newRow("cancelled unchanged") << "cancelled" << "cancelled" << QColor(160, 160, 164);
        QTest::newRow("empty") << "" << "" << QColor(160, 160, 164);
        // Colours go by the exact lower-case status: "Success" reads the same as the mapped text
        // but gets the gray of an unknown status.
        QTest::newRow("capitals named, gray") << "Success" << "Success" << QColor(160, 160, 164);
    }

    void lastRunOutcome()
    {
        QFETCH(QString, status);
        QFETCH(QString, text);
        QFETCH(QColor, colour);
        QCOMPARE(MCsMainWindow::statusText(status), text);
        QCOMPARE(MCsMainWindow::statusColor(status), colour);
    }

    void auditLine_data()
    {
        QTest::addColumn<QString>("action");
        QTest::addColumn<QString>("name");
        QTest::addColumn<QJsonObject>("details");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("colour");
        QTest::newRow("created with schedule")
            << "task.created" << "alpha" << QJsonObject{{"scheduleMode", "EveryDay"}}
            << "Task 'alpha' created (schedule: Every Day)" << "#27ae60";
        // The name holds markup characters on purpose. Put into the HTML unescaped, "<b>" would be
        // taken as a tag and be missing from the plain text.
        QTest::newRow("escaped name") << "task.updated" << "<b>&" << QJsonObject() << "Task '<b>&' updated" << "#2c3e50";
        QTest::newRow("deleted") << "task.deleted" << "a" << QJsonObject() << "Task 'a' deleted" << "#e67e22";
        QTest::newRow("disabled") << "task.disabled" << "a" << QJsonObject() << "Task 'a' disabled" << "#95a5a6";
        // Only the first eight characters of the run id are shown.
        QTest::newRow("run started, short id")
            << "task_run.started" << "a" << QJsonObject{{"runId", "0123456789abcdef-0123-4567-89ab-0123456789ab"}}
            << "Task 'a' execution started (run: 01234567)" << "#2c3e50";
        QTest::newRow("run finished") << "task_run" << "a" << QJsonObject{{"exitCode", 0}}
                                      << "Task 'a' completed successfully (exit: 0)" << "#2c3e50";
        QTest::newRow("run finished, stored as success")
            << "task_run" << "a" << QJsonObject{{"exitCode", 0}, {"status", "success"}}
            << "Task 'a' completed successfully (exit: 0)" << "#2c3e50";
        // The program exited 0 after reporting a failure: the run is failed.
        QTest::newRow("run finished, stored as failed")
            << "task_run" << "a"
            << QJsonObject{{"exitCode", 9394}, {"status", "failed"}, {"error", "code: 9394, message: disk full"}}
            << "Task 'a' execution failed - code: 9394, message: disk full (exit: 9394)" << "#e74c3c";
        // An action without a sentence of its own falls back to "action on 'name'". The reason is
        // not shown, yet the line is red.
        QTest::newRow("not schedulable") << "task.schedule_failed" << "a" << QJsonObject{{"reason", "x"}}
                                         << "task.schedule_failed on 'a'" << "#e74c3c";
        // The "%1" in the error must come out as it is; filling a template with one arg() after
        // another could replace it with a later value.
        QTest::newRow("run failed") << "task_run.failed" << "a" << QJsonObject{{"error", "boom %1"}}
                                    << "Task 'a' execution failed - boom %1" << "#e74c3c";
        QTest::newRow("timeout") << "task_run.timeout" << "a" << QJsonObject() << "Task 'a' execution timed out"
                                 << "#e74c3c";
        QTest::newRow("cancelled") << "task_run.cancelled" << "a" << QJsonObject()
                                   << "Task 'a' execution cancelled" << "#95a5a6";
        // A report changed the outcome of a run that had ended: the line says
        // the end the run now holds, coloured as that end's own line.
        QTest::newRow("late report, failed")
            << "task_run.reported" << "a"
            << QJsonObject{{"status", "failed"}, {"exitCode", 5}, {"error", "late <boom>"}, {"previousStatus", "success"}}
            << "Late report for task 'a': execution failed - late <boom> (exit: 5)" << "#e74c3c";
        QTest::newRow("late report, success")
            << "task_run.reported" << "a" << QJsonObject{{"status", "success"}, {"exitCode", 0}}
            << "Late report for task 'a': completed successfully (exit: 0)" << "#2c3e50";
        // Without an exitCode in the details the line still ends in "(exit: 0)", and without an
        // error there is no dash.
        QTest::newRow("late report, timeout")
            << "task_run.reported" << "a" << QJsonObject{{"status", "timeout"}}
            << "Late report for task 'a': execution timed out (exit: 0)" << "#e74c3c";
        QTest::newRow("late report, cancelled")
            << "task_run.reported" << "a" << QJsonObject{{"status", "cancelled"}, {"error", "by hand"}}
            << "Late report for task 'a': execution cancelled - by hand (exit: 0)" << "#95a5a6";
        // An entry an earlier service wrote for a status that is no end.
        QTest::newRow("late report, other status")
            << "task_run.reported" << "a%2" << QJsonObject{{"status", "running%1"}, {"exitCode", 1}}
            << "Late report for task 'a%2': running%1 (exit: 1)" << "#2c3e50";
        QTest::newRow("group move") << "group.move" << "g%2" << QJsonObject() << "group.move on 'g%2'" << "#2c3e50";
    }

    void auditLine()
    {
        QFETCH(QString, action);
        QFETCH(QString, name);
        QFETCH(QJsonObject, details);
        QFETCH(QString, text);
        QFETCH(QString, colour);
        AuditLog entry;
        entry.action = action;
        entry.entityName = name;
        entry.details = details;
        entry.createdAt = QDateTime(QDate(2026, 1, 2), QTime(3, 4, 5));
        const QString markup = MCsMainWindow::formatAuditEntry(entry);
        // The colour is looked for in the markup because the conversion to plain text below loses
        // it.
        QVERIFY2(markup.contains(QString("color:%1'>").arg(colour)), qPrintable(markup));
        // Going through QTextDocument compares what a reader sees, with tags gone and entities
        // decoded.
        QTextDocument doc;
        doc.setHtml(markup);
        QCOMPARE(doc.toPlainText(), "2026-01-02 03:04:05 " + text);
    }

    // With createdAt left unset the time span stays in the line but is empty, and the space after
    // it remains.
    void auditLineWithoutTime()
    {
        AuditLog entry;
        entry.action = "group.created";
        entry.entityName = "g";
        QVERIFY(MCsMainWindow::formatAuditEntry(entry).startsWith("<span style='color:#999'></span> "));
    }

    void languageCodes_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("mapped");
        QTest::newRow("cn") << "cn" << "zh_CN";
        QTest::newRow("zh") << "zh" << "zh_TW";
        QTest::newRow("zh_TW") << "zh_TW" << "zh_TW";
        QTest::newRow("pt") << "pt" << "pt_BR";
        QTest::newRow("ko") << "ko" << "ko";
        // Only "zh_TW" is accepted in its long form. The results "zh_CN" and "pt_BR" are not
        // accepted as input and end at English, as any unknown code here does.
        QTest::newRow("zh_CN is not a key") << "zh_CN" << "en";
        QTest::newRow("pt_BR is not a key") << "pt_BR" << "en";
        QTest::newRow("case-sensitive") << "DE" << "en";
    }

    void languageCodes()
    {
        QFETCH(QString, code);
        QFETCH(QString, mapped);
        QCOMPARE(MCsMainWindow::mapLanguageCode(code), mapped);
    }

    // Every mapped language with an embedded file loads it; Arabic mirrors the window.
    void translationFilesAndDirection_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("hasFile");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        // "cn", "zh" and "pt" find their files only through the mapping: "pt" leads to
        // Tessaloom_pt_BR.qm.
        for (const char *c : {"en", "de", "es", "fr", "it", "ja", "cn", "zh", "pt"})
            QTest::newRow(c) << QString(c) << true << Qt::LeftToRight;
        QTest::newRow("ar") << "ar" << true << Qt::RightToLeft;
        // Korean maps to itself but has no embedded file; the window must still be built, left to
        // right.
        QTest::newRow("ko") << "ko" << false << Qt::LeftToRight;
    }

    void translationFilesAndDirection()
    {
        QFETCH(QString, code);
        QFETCH(bool, hasFile);
        QFETCH(Qt::LayoutDirection, direction);
        const QString path = QString(":/i18n/Tessaloom_%1.qm").arg(MCsMainWindow::mapLanguageCode(code));
        QCOMPARE(QFile::exists(path), hasFile);
        // Building the window is what sets the application's direction, so the comparison has to
        // come after it.
        MCsMainWindow window(code, "task_type.test", "Tests", "/bin/true", QString());
        QCOMPARE(QApplication::layoutDirection(), direction);
        QCOMPARE(window.windowTitle(), QString("Vasko Task Scheduler - Tests"));
        // The direction belongs to the application and outlives the window; left as it is, the
        // Arabic row would pass right to left on to whatever runs next.
        QApplication::setLayoutDirection(Qt::LeftToRight);
    }
};

// Supplies the main function with the QApplication that must exist before a widget is built.
QTEST_MAIN(TestViewTexts)
#include "tst_view_texts.moc"
