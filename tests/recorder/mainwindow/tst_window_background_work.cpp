// The window's work in the background ends with the window: opened and
// closed at once, again and again, while the scheduler service is absent (the
// schedule line's query still trying to reach it), it leaves nothing that
// logs once it is gone, when the test's (or the program's) log may already
// have ended; a service that never answers does not hold the window.

#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/client/support/ScriptServer.h"
#include "scheduler/common/MCsSchedulerPaths.h"

#include <QElapsedTimer>
#include <QJsonArray>
#include <QTemporaryDir>

#include <QMutex>
#include <QMutexLocker>
#include <QThreadPool>
#include <QtTest>

#include <atomic>

namespace {
// A run id keeps a window without a sound server from asking with a box.
const QString kRunId = QStringLiteral("background-work");

// What the log saw: the calls after the window had gone, the first of them,
// and whether the query has told of a failed attempt while it stood.
std::atomic<bool> g_windowGone{false};
std::atomic<int> g_lateCalls{0};
std::atomic<bool> g_attemptFailed{false};
std::atomic<bool> g_requestTimedOut{false};
QMutex g_firstLateMutex;
QString g_firstLate;

void recordingHandler(QtMsgType, const QMessageLogContext &, const QString &text)
{
    if (g_windowGone.load()) {
        if (g_lateCalls.fetch_add(1) == 0) {
            QMutexLocker lock(&g_firstLateMutex);
            g_firstLate = text;
        }
        return;
    }
    if (text.contains(QLatin1String("Connection attempt 1 of")))
        g_attemptFailed = true;
    if (text.contains(QLatin1String("timed out")))
        g_requestTimedOut = true;
}

QString firstLate()
{
    QMutexLocker lock(&g_firstLateMutex);
    return g_firstLate;
}
} // namespace

class TestWindowBackgroundWork : public QObject
{
    Q_OBJECT
    QtMessageHandler m_testLog = nullptr;

private slots:
    void init()
    {
        g_windowGone = false;
        g_lateCalls = 0;
        m_testLog = qInstallMessageHandler(recordingHandler);
    }

    void cleanup() { qInstallMessageHandler(m_testLog); }

    // The window goes: never shown, shown, or shown and closed as a user
    // closes it; at once (its query perhaps not begun), or once the query
    // found the service absent (it waits to try again).
    void nothingLogsOnceTheWindowIsGone_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::addColumn<bool>("closed");
        QTest::addColumn<bool>("afterAnAttempt");
        QTest::addColumn<int>("windows");
        QTest::newRow("never shown, at once") << false << false << false << 60;
        QTest::newRow("shown, at once") << true << false << false << 60;
        QTest::newRow("closed, at once") << true << true << false << 60;
        QTest::newRow("never shown, after an attempt") << false << false << true << 20;
        QTest::newRow("closed, after an attempt") << true << true << true << 20;
    }

    void nothingLogsOnceTheWindowIsGone()
    {
        QFETCH(bool, shown);
        QFETCH(bool, closed);
        QFETCH(bool, afterAnAttempt);
        QFETCH(int, windows);
        for (int i = 0; i < windows; ++i) {
            g_windowGone = false;
            g_attemptFailed = false;
            {
                MCsPurlwavePro w(false, false, kRunId);
                if (shown)
                    w.show();
                if (afterAnAttempt)
                    QVERIFY(QTest::qWaitFor([] { return g_attemptFailed.load(); }));
                if (closed)
                    QVERIFY(w.close());
            }
            g_windowGone = true;
            // Whatever the window left running on the pool ends here, and
            // what it left for the event loop is done: none of it may log.
            QThreadPool::globalInstance()->waitForDone();
            QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
            QVERIFY2(g_lateCalls == 0, qPrintable(QStringLiteral("window %1: %2 log calls after it had gone, "
                                                                 "the first: %3")
                                                      .arg(i + 1).arg(g_lateCalls.load()).arg(firstLate())));
        }
    }

    // A service that takes the connection and never answers: the window goes
    // at once, closed as a user closes it or taken down unseen, not when the
    // schedule line's request times out, and nothing of the query logs after it.
    void aServiceThatNeverAnswersDoesNotHoldTheWindow_data()
    {
        QTest::addColumn<bool>("shown");
        QTest::newRow("closed") << true;
        QTest::newRow("never shown") << false;
    }
    void aServiceThatNeverAnswersDoesNotHoldTheWindow()
    {
        QFETCH(bool, shown);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        ScriptServer service(dir.path(), Scheduler::defaultIpcEndpoint());
        service.setScript({{"client.register", QJsonArray{QJsonObject{{"silent", true}}}}});
        QVERIFY(service.start());
        g_windowGone = false;
        g_requestTimedOut = false;
        QElapsedTimer going;
        {
            MCsPurlwavePro w(false, false, kRunId);
            if (shown)
                w.show();
            QTRY_VERIFY_WITH_TIMEOUT(!service.requests(QStringLiteral("client.register")).isEmpty(), 30000);
            going.start();
            if (shown) {
                QVERIFY(w.close());
                QVERIFY(!w.isVisible());
            }
        }
        const qint64 took = going.elapsed();
        g_windowGone = true;
        QThreadPool::globalInstance()->waitForDone();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        QVERIFY2(!g_requestTimedOut, "the window waited until the request timed out");
        QVERIFY2(took < Scheduler::MCsSchedulerClient::kRequestTimeoutMs,
                 qPrintable(QStringLiteral("the window took %1 ms to go").arg(took)));
        QVERIFY2(g_lateCalls == 0, qPrintable(QStringLiteral("%1 log calls after the window had gone, the first: %2")
                                                  .arg(g_lateCalls.load()).arg(firstLate())));
    }
};

QTEST_MAIN(TestWindowBackgroundWork)
#include "tst_window_background_work.moc"
