// The window's modal helpers without a window: a job behind the busy dialog
// reports its result, a throwing or missing job counts as a failure and the
// dialog goes away; the help notes name the stored silence threshold.
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsWindowDialogs.h"

#include <QApplication>
#include <QProgressDialog>
#include <QWidget>
#include <QtTest>

#include <stdexcept>

class TestWindowDialogs : public QObject
{
    Q_OBJECT
private slots:
    void busyJobResult_data()
    {
        QTest::addColumn<int>("job"); // 0 succeeds, 1 fails, 2 throws, 3 none
        QTest::addColumn<bool>("ok");
        QTest::newRow("succeeds") << 0 << true;
        QTest::newRow("fails") << 1 << false;
        QTest::newRow("throws") << 2 << false;
        QTest::newRow("no job") << 3 << false;
    }
    void busyJobResult()
    {
        QFETCH(int, job);
        QFETCH(bool, ok);
        QWidget parent;
        std::function<bool()> run;
        if (job == 0)
            run = [] { return true; };
        else if (job == 1)
            run = [] { return false; };
        else if (job == 2)
            run = []() -> bool { throw std::runtime_error("device gone"); };
        int calls = 0;
        bool reported = !ok;
        QCOMPARE(MCsWindowDialogs::runBusy(&parent, QStringLiteral("Working"), run,
                                           [&](bool result) {
                                               ++calls;
                                               reported = result;
                                           }),
                 ok);
        QCOMPARE(calls, 1);
        QCOMPARE(reported, ok);
        // The busy dialog is closed and deleted once the event loop turns.
        QTRY_VERIFY(parent.findChildren<QProgressDialog *>().isEmpty());
    }

    void helpNotes()
    {
        MCsAppSettings::instance().setSilenceThresholdDb(21);
        QVERIFY(MCsWindowDialogs::helpText(MCsWindowDialogs::VolumeHelp).startsWith(QStringLiteral("If the volume falls below 21,")));
        QSet<QString> titles;
        for (auto help : {MCsWindowDialogs::LowMicrophoneHelp, MCsWindowDialogs::VolumeHelp,
                          MCsWindowDialogs::VoiceToTextHelp}) {
            QVERIFY(!MCsWindowDialogs::helpText(help).isEmpty());
            titles.insert(MCsWindowDialogs::helpTitle(help));
        }
        QCOMPARE(titles.size(), 3);
    }
};

QTEST_MAIN(TestWindowDialogs)
#include "tst_window_dialogs.moc"
