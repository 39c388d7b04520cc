// The manager's window when the service is not there: the service stops while
// the window is open and comes back, no service manager can start it, and a
// second manager of the same type is refused. The window must report each
// case and never hang.

#include "scheduler/service/support/KestrineProcess.h"
#include "scheduler/manager/MCsMainWindow.h"
#include "scheduler/manager/MCsServiceControl.h"
#include "scheduler/manager/support/ModalWatcher.h"
#include "scheduler/service/MCsServiceInstaller.h"

#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QTableWidget>
#include <QtTest>

using Scheduler::MCsMainWindow;

class TestMainWindowService : public QObject
{
    Q_OBJECT

private:
    static constexpr int kWaitMs = 60000;
    static constexpr const char *kType = "task_type.test";

    QProgressDialog *visibleDialog(MCsMainWindow &window, const char *name)
    {
        auto *d = window.findChild<QProgressDialog *>(name);
        return d && d->isVisible() ? d : nullptr;
    }

private slots:
    void managerUsesTheUnitTheServiceInstalls()
    {
        QCOMPARE(QString(Scheduler::MCsServiceControl::kUnitName), QString(Scheduler::MCsServiceInstaller::kUnitName));
        QCOMPARE(Scheduler::MCsServiceControl().unitName(), QString("vaskokestrine.service"));
    }

    void lostServiceIsReportedAndTheWindowReconnects()
    {
        KestrineProcess service;
        KestrineClient raw;
        const QString program = service.writeScript("ok.sh", "exit 0");
        QVERIFY(service.start(&raw));
        raw.data("task.create",
                 {{"task", QJsonObject{{"name", "kept"}, {"programName", "tests"}, {"targetProgram", program},
                                       {"type", kType}, {"enabled", true},
                                       {"paramsJson", QJsonObject{{"startRecordingOn",
                                                                   QJsonObject{{"mode", "EveryDay"},
                                                                               {"dailyTime", "23:59:59"}}}}}}}});
        raw.close();

        ModalWatcher watcher;
        MCsMainWindow window("en", kType, "Tests", program, QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        auto *table = window.findChild<QTableWidget *>("taskTable");
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, kWaitMs);

        service.kill();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Reconnecting), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(visibleDialog(window, "reconnectDialog"), kWaitMs);
        QCOMPARE(visibleDialog(window, "reconnectDialog")->windowTitle(), QString("Connection Lost"));
        QVERIFY(!window.findChild<QPushButton *>("createButton")->isEnabled());
        QVERIFY(!window.findChild<QPushButton *>("refreshGroupButton")->isEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(window.statusLabel()->text().startsWith("Reconnecting (1/8)"), kWaitMs);

        // The window keeps serving events while the client retries.
        bool ran = false;
        QTimer::singleShot(0, &window, [&ran] { ran = true; });
        QTRY_VERIFY_WITH_TIMEOUT(ran, kWaitMs);

        KestrineClient again;
        QVERIFY(service.start(&again));
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(!visibleDialog(window, "reconnectDialog"), kWaitMs);
        QCOMPARE(window.statusLabel()->text(), QString("Connected"));
        QVERIFY(window.findChild<QPushButton *>("createButton")->isEnabled());
        QTRY_COMPARE_WITH_TIMEOUT(table->rowCount(), 1, kWaitMs);
        QVERIFY2(watcher.seen().isEmpty(), "a recovered connection showed a message box");
    }

    void withoutAServiceManagerTheWindowOffersRetry()
    {
        // No systemctl on the search path: nothing can start the service.
        const QByteArray oldPath = qgetenv("PATH");
        QTemporaryDir emptyBin;
        qputenv("PATH", emptyBin.path().toLocal8Bit());

        KestrineProcess service;
        KestrineClient raw;
        ModalWatcher watcher;
        bool started = false;
        watcher.setHandler([&](QMessageBox *box) {
            if (box->objectName() != "noServiceManagerBox")
                return QMessageBox::NoButton;
            // Start the service by hand, then let the window try again.
            started = service.start(&raw);
            return QMessageBox::Retry;
        });

        MCsMainWindow window("en", kType, "Tests", "/bin/true", QString());
        window.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(window.state()), int(MCsMainWindow::Connected), kWaitMs);
        qputenv("PATH", oldPath);
        QVERIFY(started);
        QTRY_COMPARE_WITH_TIMEOUT(watcher.seen().size(), 2, kWaitMs); // the retry offer, then "no tasks: create one?"
        QCOMPARE(watcher.seen().at(0).title, QString("Service Error"));
        QVERIFY(watcher.seen().at(0).text.contains("Retry"));
        QCOMPARE(watcher.seen().at(1).title, QString("No Tasks Found"));
        QVERIFY(!visibleDialog(window, "connectProgressDialog"));
    }

    void aSecondManagerOfTheSameTypeIsRefused()
    {
        KestrineProcess service;
        KestrineClient raw;
        QVERIFY(service.start(&raw));
        ModalWatcher watcher;
        MCsMainWindow first("en", kType, "Tests", "/bin/true", QString());
        first.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(first.state()), int(MCsMainWindow::Connected), kWaitMs);

        MCsMainWindow second("en", kType, "Tests", "/bin/true", QString());
        second.show();
        QTRY_COMPARE_WITH_TIMEOUT(int(second.state()), int(MCsMainWindow::Closing), kWaitMs);
        QTRY_VERIFY_WITH_TIMEOUT(watcher.sawText("multiple manager instances are running"), kWaitMs);
        QVERIFY(!visibleDialog(second, "connectProgressDialog"));
        QCOMPARE(int(first.state()), int(MCsMainWindow::Connected));
    }
};

QTEST_MAIN(TestMainWindowService)
#include "tst_main_window_service.moc"
