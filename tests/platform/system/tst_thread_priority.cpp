// Above-normal thread priority: granted (a privileged run) it lowers the
// thread's nice value by the configured steps and leaves other threads
// alone; refused (an ordinary user) it says why and changes nothing.
#include "platform/system/MCsThreadPriority.h"

#include <QtTest>

#include <algorithm>
#include <thread>

#include <sys/wait.h>
#include <unistd.h>

class TestThreadPriority : public QObject
{
    Q_OBJECT
private slots:
    void raiseIsGrantedOrRefusedCleanly()
    {
        const int mainBefore = MCsThreadPriority::currentNice();
        int before = 0, after = 0;
        bool granted = false;
        QString error;
        std::thread t([&] {
            before = MCsThreadPriority::currentNice();
            granted = MCsThreadPriority::raiseCurrentThread(&error);
            after = MCsThreadPriority::currentNice();
        });
        t.join();
        qInfo("priority %s: nice %d -> %d %s", granted ? "granted" : "refused", before, after, qPrintable(error));
        if (granted) {
            QCOMPARE(after, std::max(-20, before - MCsThreadPriority::kAboveNormalSteps));
            QVERIFY(error.isEmpty());
        } else {
            QCOMPARE(after, before);
            QVERIFY(!error.isEmpty());
        }
        QCOMPARE(MCsThreadPriority::currentNice(), mainBefore);
    }

    // A privileged run checks the refusal too, in a child that drops to an
    // ordinary user: refused, with a reason, and the nice value unchanged.
    void ordinaryUserIsRefused()
    {
        if (::geteuid() != 0)
            QSKIP("not privileged: the refusal is what raiseIsGrantedOrRefusedCleanly saw");
        const pid_t child = ::fork();
        QVERIFY(child >= 0);
        if (child == 0) {
            if (::setgid(65534) != 0 || ::setuid(65534) != 0)
                ::_exit(3);
            const int before = MCsThreadPriority::currentNice();
            QString error;
            const bool granted = MCsThreadPriority::raiseCurrentThread(&error);
            ::_exit(granted ? 1 : (error.isEmpty() || MCsThreadPriority::currentNice() != before) ? 2 : 0);
        }
        int status = 0;
        QCOMPARE(::waitpid(child, &status, 0), child);
        QVERIFY(WIFEXITED(status));
        QCOMPARE(WEXITSTATUS(status), 0);
    }
};

QTEST_GUILESS_MAIN(TestThreadPriority)
#include "tst_thread_priority.moc"
