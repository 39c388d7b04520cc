// Shows the recorder's window with its docked player and subtitle panel
// through the sequences users go through (each opened alone; both in either
// order, the first closed again; the window centred or at the screen's left
// or right edge), and after every step saves the whole screen with
// ImageMagick's import, so a window manager's frames are in the picture;
// prints where each frame is, which controls of the window are covered and
// which title bars or buttons of the docked windows are hidden. Used by
// scripts/screenshot-docking.sh under a virtual X server.
//
//   render_docking <output folder> [prefix]
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/widgets/MCsDockPlacement.h"
#include "tests/recorder/mainwindow/support/DockedFrames.h"

#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QProcess>
#include <QScreen>
#include <QTest>
#include <QVariant>

#include <cstdio>
#include <functional>

namespace {
constexpr int kSettleMs = 900;

QString show(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

struct Step
{
    const char *name;
    std::function<void()> act;
};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_docking <output folder> [prefix]\n");
        return 2;
    }
    const QDir out(QString::fromLocal8Bit(argv[1]));
    const QString prefix = argc > 2 ? QString::fromLocal8Bit(argv[2]) + QLatin1Char('-') : QString();
    QDir().mkpath(out.path());
    MCsAppSettings::instance().setOutputDirectory(QDir::homePath());

    MCsPurlwavePro w(false, false, QString());
    w.show();
    QTest::qWait(kSettleMs);
    QWidget *player = w.playerDialog();
    QWidget *panel = w.subtitlePanel();
    const QRect avail = w.screen()->availableGeometry();

    // Their own and their smallest client sizes standing alone, and what a
    // column of the two may shrink them to.
    for (QWidget *d : {player, panel}) {
        const QSize least = d->minimumSize().expandedTo(d->minimumSizeHint());
        const QVariant column = d->property(MCsDockPlacement::kColumnMinimumSize);
        const QSize inColumn = column.isValid() ? column.toSize().boundedTo(d->minimumSize()).expandedTo(d->minimumSizeHint()) : least;
        std::printf("%s %dx%d, at least %dx%d, in a column %dx%d\n", d == player ? "player" : "panel", d->width(),
                    d->height(), least.width(), least.height(), inColumn.width(), inColumn.height());
    }

    const QHash<const QWidget *, QString> names{{player, QStringLiteral("player")}, {panel, QStringLiteral("panel")}};
    const auto togglePlayer = [&] { w.onPlayMusic(); };
    const auto togglePanel = [&] { w.onShowVoice2TextPanelClicked(); };
    // Qt learns a window manager's frame a while after a window is shown or
    // moved: until then a docked window is taken to have the main window's.
    const auto frameOf = [&](QWidget *d) {
        const QMargins own = MCsDockPlacement::frameMargins(d);
        return d->geometry().marginsAdded(own.isNull() ? MCsDockPlacement::frameMargins(&w) : own);
    };
    const auto report = [&](const QString &name) {
        QString line = name + QStringLiteral(": window ") + show(w.frameGeometry());
        QList<QWidget *> docked;
        for (QWidget *d : {player, panel})
            if (d->isVisible()) {
                docked << d;
                line += QStringLiteral(", %1 %2").arg(d == player ? "player" : "panel", show(frameOf(d)));
                if (!avail.contains(frameOf(d)))
                    line += QStringLiteral(" (OFF THE SCREEN)");
            }
        if (docked.size() == 2 && frameOf(player).intersects(frameOf(panel)))
            line += QStringLiteral(" (OVER EACH OTHER)");
        QStringList covered;
        QStringList kept;
        const QPoint origin = w.frameGeometry().topLeft();
        const QList<MCsDockPlacement::Control> controls = MCsDockPlacement::controlsOf(&w, MCsDockPlacement::frameMargins(&w));
        for (const MCsDockPlacement::Control &c : controls)
            for (QWidget *d : docked)
                if (frameOf(d).intersects(c.rect.translated(origin))) {
                    QWidget *widget = w.childAt(c.rect.center() - (w.geometry().topLeft() - origin));
                    const QString n = widget ? widget->objectName() : QStringLiteral("?");
                    (c.keepUncovered ? kept : covered) << n;
                    break;
                }
        line += QStringLiteral("; covers %1 controls").arg(covered.size() + kept.size());
        if (!covered.isEmpty())
            line += QStringLiteral(" (") + covered.join(QLatin1Char(' ')) + QLatin1Char(')');
        if (!kept.isEmpty())
            line += QStringLiteral(", KEPT ONES: ") + kept.join(QLatin1Char(' '));
        // The title bars and buttons of the docked windows hidden by the one
        // the X server keeps above.
        QStringList hidden;
        for (const QString &problem : dockedframes::hiddenParts(&w, docked, names))
            if (problem.startsWith(QLatin1String("the ")))
                hidden << problem;
        if (!hidden.isEmpty())
            line += QStringLiteral("; HIDDEN: ") + hidden.join(QStringLiteral("; "));
        std::printf("%s\n", qPrintable(line));
        std::fflush(stdout);
        QProcess::execute(QStringLiteral("import"),
                          {QStringLiteral("-window"), QStringLiteral("root"), out.filePath(prefix + name + ".png")});
    };

    const QList<QPair<QString, int>> places{
        {QStringLiteral("centred"), 1}, {QStringLiteral("left"), 0}, {QStringLiteral("right"), 2}};
    const QList<QPair<QString, QList<Step>>> scenarios{
        {QStringLiteral("player"), {{"player", togglePlayer}}},
        {QStringLiteral("panel"), {{"panel", togglePanel}}},
        {QStringLiteral("player-panel"),
         {{"1-player", togglePlayer}, {"2-panel", togglePanel}, {"3-player-closed", togglePlayer}}},
        {QStringLiteral("panel-player"),
         {{"1-panel", togglePanel}, {"2-player", togglePlayer}, {"3-panel-closed", togglePanel}}},
    };
    for (const auto &place : places) {
        for (const auto &scenario : scenarios) {
            // Not every combination is worth a picture: the window at an edge
            // is shown with both windows opening, in either order.
            if (place.second != 1 && scenario.second.size() < 2)
                continue;
            if (player->isVisible())
                togglePlayer();
            if (panel->isVisible())
                togglePanel();
            QTest::qWait(kSettleMs / 2);
            const int width = w.frameGeometry().width();
            const int x = place.second == 0   ? avail.left()
                        : place.second == 1 ? avail.left() + (avail.width() - width) / 2
                                            : avail.right() - width + 1;
            w.move(x, avail.top());
            QTest::qWait(kSettleMs);
            for (const Step &step : scenario.second) {
                step.act();
                QTest::qWait(kSettleMs);
                report(QStringLiteral("%1-%2-%3").arg(place.first, scenario.first, QLatin1String(step.name)));
            }
        }
    }
    return 0;
}
