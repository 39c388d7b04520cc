// The manager's main window opens wholly on its screen, title bar and borders
// included, at every screen size from 1024x768 up, and a stored geometry off
// the screen is brought back onto it. Each row starts a display of its own
// (Xvfb) with a window manager that frames windows (openbox) and shows the
// window there through a probe program.

#include "scheduler/manager/MCsWindowPlacement.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

using Scheduler::MCsWindowPlacement;

namespace {
constexpr int kWaitMs = 30000;
const QSize kWindowSize(983, 700); // the window's size in its form

QRect rectFrom(const QJsonValue &value)
{
    const QJsonArray a = value.toArray();
    return QRect(a.at(0).toInt(), a.at(1).toInt(), a.at(2).toInt(), a.at(3).toInt());
}

QString text(const QRect &r)
{
    return QStringLiteral("%1x%2%3%4%5%6")
        .arg(r.width())
        .arg(r.height())
        .arg(r.x() < 0 ? "" : "+")
        .arg(r.x())
        .arg(r.y() < 0 ? "" : "+")
        .arg(r.y());
}

// One X display with a window manager, ended with the object.
class FramedDisplay
{
public:
    ~FramedDisplay()
    {
        for (QProcess *p : {m_probe.get(), m_windowManager.get(), m_server.get()}) {
            if (p && p->state() != QProcess::NotRunning) {
                p->terminate();
                if (!p->waitForFinished(10000)) {
                    p->kill();
                    p->waitForFinished(10000);
                }
            }
        }
    }

    bool start(const QSize &screen)
    {
        m_server = std::make_unique<QProcess>();
        // -displayfd: the server picks a free display and writes its number.
        // -noreset: the server would otherwise reset when its last client
        // leaves and drop one that connects meanwhile.
        m_server->start(QStringLiteral("Xvfb"),
                        {"-displayfd", "1", "-screen", "0",
                         QStringLiteral("%1x%2x24").arg(screen.width()).arg(screen.height()), "-nolisten", "tcp",
                         "-noreset"});
        if (!m_server->waitForStarted(kWaitMs))
            return false;
        QElapsedTimer clock;
        clock.start();
        while (!m_server->canReadLine() && clock.elapsed() < kWaitMs)
            m_server->waitForReadyRead(100);
        const QByteArray number = m_server->readLine().trimmed();
        if (number.isEmpty())
            return false;
        m_display = ":" + QString::fromLatin1(number);

        // openbox runs its start-up command once it manages the screen.
        const QString ready = m_dir.filePath("wm-ready");
        m_windowManager = std::make_unique<QProcess>();
        m_windowManager->setProcessEnvironment(environment());
        m_windowManager->start(QStringLiteral("openbox"),
                               {"--sm-disable", "--startup", QStringLiteral("touch '%1'").arg(ready)});
        if (!m_windowManager->waitForStarted(kWaitMs))
            return false;
        clock.restart();
        while (!QFile::exists(ready) && clock.elapsed() < kWaitMs)
            QTest::qWait(50);
        return QFile::exists(ready);
    }

    // The probe shows the window, with the given geometry when it is valid.
    bool showWindow(const QRect &stored)
    {
        QProcessEnvironment env = environment();
        env.insert("QT_QPA_PLATFORM", "xcb");
        // No service and no service manager: the window only tries to connect.
        env.insert("PATH", m_dir.path());
        m_probe = std::make_unique<QProcess>();
        m_probe->setProcessEnvironment(env);
        QStringList args;
        if (stored.isValid())
            args << QString::number(stored.x()) << QString::number(stored.y()) << QString::number(stored.width())
                 << QString::number(stored.height());
        m_probe->start(QStringLiteral(WINDOW_PROBE), args);
        return m_probe->waitForStarted(kWaitMs);
    }

    // The probe's latest report.
    QJsonObject state()
    {
        while (m_probe->canReadLine())
            m_last = QJsonDocument::fromJson(m_probe->readLine()).object();
        if (!m_probe->canReadLine())
            m_probe->waitForReadyRead(50);
        return m_last;
    }

private:
    QProcessEnvironment environment() const
    {
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert("DISPLAY", m_display);
        return env;
    }

    QTemporaryDir m_dir;
    QString m_display;
    std::unique_ptr<QProcess> m_server;
    std::unique_ptr<QProcess> m_windowManager;
    std::unique_ptr<QProcess> m_probe;
    QJsonObject m_last;
};

// Framed by the window manager (the frame is larger than the client), and
// the frame within the screen's available area.
bool framedOnScreen(const QJsonObject &state)
{
    const QRect frame = rectFrom(state.value("frame"));
    return state.value("exposed").toBool() && frame != rectFrom(state.value("client"))
        && rectFrom(state.value("available")).contains(frame);
}
} // namespace

class TestWindowPlacement : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase()
    {
        for (const char *program : {"Xvfb", "openbox"})
            QVERIFY2(!QStandardPaths::findExecutable(program).isEmpty(),
                     qPrintable(QStringLiteral("%1 is needed (scripts/setup-deps.sh --tests)").arg(program)));
    }

    void windowFrameIsOnTheScreen_data()
    {
        QTest::addColumn<QSize>("screen");
        QTest::addColumn<QRect>("stored"); // invalid: none
        for (const QSize screen : {QSize(1024, 768), QSize(1280, 900), QSize(1920, 1080)}) {
            const QByteArray size = QByteArray::number(screen.width()) + "x" + QByteArray::number(screen.height());
            QTest::newRow(size + ", placed by the window") << screen << QRect();
            QTest::newRow(size + ", stored past the bottom right")
                << screen << QRect(QPoint(screen.width() - 300, screen.height() - 200), kWindowSize);
            QTest::newRow(size + ", stored above and left")
                << screen << QRect(QPoint(-600, -500), kWindowSize);
            QTest::newRow(size + ", stored on no screen") << screen << QRect(QPoint(5000, 4000), kWindowSize);
            QTest::newRow(size + ", stored larger than the screen")
                << screen << QRect(0, 0, screen.width() + 200, screen.height() + 200);
        }
    }

    void windowFrameIsOnTheScreen()
    {
        QFETCH(QSize, screen);
        QFETCH(QRect, stored);
        FramedDisplay display;
        QVERIFY(display.start(screen));
        QVERIFY(display.showWindow(stored));
        QJsonObject state;
        QTRY_VERIFY2_WITH_TIMEOUT(framedOnScreen(state = display.state()),
                                  QJsonDocument(state).toJson(QJsonDocument::Compact).constData(), kWaitMs);
        const QRect available = rectFrom(state.value("available"));
        const QRect frame = rectFrom(state.value("frame"));
        const QRect client = rectFrom(state.value("client"));
        QCOMPARE(available, QRect(QPoint(0, 0), screen));
        QVERIFY2(available.contains(frame), qPrintable(text(frame) + " is not within " + text(available)));
        // Cut only where the screen is too small for it.
        if (stored.isValid() && stored.width() > screen.width())
            QVERIFY(client.width() < screen.width() && client.height() < screen.height());
        else
            QCOMPARE(client.size(), kWindowSize);
    }

    // The arithmetic itself, on areas that do not start at the origin (a
    // panel on the left or at the top, a second screen).
    void fittedFrame_data()
    {
        QTest::addColumn<QRect>("frame");
        QTest::addColumn<QRect>("available");
        QTest::addColumn<QRect>("expected");
        const QRect area(40, 30, 1240, 870);
        QTest::newRow("inside stays") << QRect(100, 100, 500, 400) << area << QRect(100, 100, 500, 400);
        QTest::newRow("past the bottom") << QRect(100, 600, 500, 400) << area << QRect(100, 500, 500, 400);
        QTest::newRow("past the right") << QRect(1000, 100, 500, 400) << area << QRect(780, 100, 500, 400);
        QTest::newRow("above a top panel") << QRect(100, 0, 500, 400) << area << QRect(100, 30, 500, 400);
        QTest::newRow("left of a side panel") << QRect(-90, 100, 500, 400) << area << QRect(40, 100, 500, 400);
        QTest::newRow("larger than the area") << QRect(0, 0, 2000, 1000) << area << area;
        QTest::newRow("second screen") << QRect(1900, 100, 500, 400) << QRect(1920, 0, 1280, 1024)
                                       << QRect(1920, 100, 500, 400);
    }

    void fittedFrame()
    {
        QFETCH(QRect, frame);
        QFETCH(QRect, available);
        QFETCH(QRect, expected);
        QCOMPARE(MCsWindowPlacement::fittedFrame(frame, available), expected);
        const QRect centred = MCsWindowPlacement::centredFrame(frame.size(), available);
        QVERIFY(available.contains(centred));
        QVERIFY(qAbs(centred.center().x() - available.center().x()) <= 1);
        QVERIFY(qAbs(centred.center().y() - available.center().y()) <= 1);
    }
};

QTEST_MAIN(TestWindowPlacement)
#include "tst_window_placement.moc"
