// Shows the manager's main window on the display it is started on and prints,
// one JSON line each time any of them changes, the window's frame and client
// rectangles and its screen's available area. With four numbers (x y width
// height) the window is given that geometry before it is shown, as a stored
// one would be. Runs until it is ended.

#include "scheduler/manager/MCsMainWindow.h"

#include <QApplication>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QTimer>
#include <QWindow>

#include <cstdio>

namespace {
constexpr int kPollMs = 50;

QJsonArray rectJson(const QRect &r)
{
    return QJsonArray{r.x(), r.y(), r.width(), r.height()};
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    Scheduler::MCsMainWindow window(QStringLiteral("en"), QStringLiteral("task_type.audio_record"),
                                    QStringLiteral("Probe"), QStringLiteral("/bin/true"), QString());
    if (args.size() >= 5)
        window.setGeometry(args.at(1).toInt(), args.at(2).toInt(), args.at(3).toInt(), args.at(4).toInt());
    window.show();

    QByteArray last;
    QTimer poll;
    QObject::connect(&poll, &QTimer::timeout, [&] {
        QScreen *screen = window.screen();
        // The native window's frame: what the window manager drew around it.
        QWindow *native = window.windowHandle();
        const QJsonObject state{{"frame", rectJson(native ? native->frameGeometry() : window.frameGeometry())},
                                {"client", rectJson(window.geometry())},
                                {"available", rectJson(screen ? screen->availableGeometry() : QRect())},
                                {"exposed", window.windowHandle() && window.windowHandle()->isExposed()}};
        const QByteArray line = QJsonDocument(state).toJson(QJsonDocument::Compact);
        if (line == last)
            return;
        last = line;
        std::fprintf(stdout, "%s\n", line.constData());
        std::fflush(stdout);
    });
    poll.start(kPollMs);
    return app.exec();
}
