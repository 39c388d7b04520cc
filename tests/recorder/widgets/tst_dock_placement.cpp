// Where the player and the subtitle panel go beside the main window on the
// screens users have, by their frames: always wholly on the screen; where the
// screen holds the window and them side by side, beside it, over neither the
// window nor each other, on their own sides (the window moving over to make
// room when they open, and back when one closes); where it does not, one
// above the other in a column beside the window, shrunk no further than
// their minimums, never over each other where such a column fits; only where
// nothing fits, over the window's edge with the fewest controls, never over
// Record, Pause, Stop or the source choice.
#include "recorder/widgets/MCsDockPlacement.h"

#include <QGridLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QtTest>

Q_DECLARE_METATYPE(MCsDockPlacement::Item)

namespace {
using Item = MCsDockPlacement::Item;
using Control = MCsDockPlacement::Control;
using Mode = MCsDockPlacement::Mode;

constexpr int kGap = 6;
// Frames: the client areas with a 22 px title bar and 1 px borders.
const QSize kWindow(668, 756);
const QSize kPlayer(483, 592);
const QSize kPanel(388, 747);
// The smallest frames their contents take.
const QSize kPlayerMin(412, 566);
const QSize kPanelMin(372, 377);
const Item kPlayerItem{kPlayer, true, kGap, kPlayerMin};
const Item kPanelItem{kPanel, false, kGap, kPanelMin};
// The same without a window manager: no title bars, so a column of the two
// at their minimums fits a 900 px screen.
const Item kBarePlayerItem{QSize(481, 565), true, kGap, QSize(410, 539)};
const Item kBarePanelItem{QSize(386, 720), false, kGap, QSize(370, 350)};

// As they are now: the playlist may be two rows short, and each may be
// covered over its list (the part of the frame inside these margins): the
// panel's from below its note to above its check box, clear of the page
// buttons on its right; the player's from below the playlist's buttons to
// above the playlist's file buttons.
Item coverable(Item item, const QMargins &part)
{
    item.mayBeCovered = true;
    item.coverable = part;
    return item;
}
const Item kListPlayerItem = coverable({kPlayer, true, kGap, QSize(412, 502)}, QMargins(0, 330, 0, 125));
const Item kListPanelItem = coverable(kPanelItem, QMargins(0, 120, 43, 102));
const Item kBareListPlayerItem = coverable({QSize(481, 565), true, kGap, QSize(410, 475)}, QMargins(0, 308, 0, 120));
const Item kBareListPanelItem = coverable(kBarePanelItem, QMargins(0, 98, 42, 97));

// The recorder's window as its controls lie in its frame: the source choice
// and Record, Pause, Stop (to stay uncovered) at the left and bottom; the
// rest (language, voice to text, Auto Record, format, folder, player
// buttons, stop-after, View All) over the right half; a margin of some 20 px
// without controls at either side.
const QList<Control> kControls{
    // the source choice and its settings button
    {QRect(29, 150, 168, 26), true}, {QRect(29, 176, 168, 26), true}, {QRect(29, 205, 168, 26), true},
    {QRect(201, 177, 80, 30), true},
    // Record, Pause, Stop
    {QRect(21, 611, 131, 45), true}, {QRect(167, 611, 132, 45), true}, {QRect(314, 611, 131, 45), true},
    // header: language box, home, about
    {QRect(293, 28, 250, 26), false}, {QRect(559, 25, 46, 32), false}, {QRect(612, 25, 46, 32), false},
    // voice to text: switch, language link, subtitle panel, help
    {QRect(415, 99, 41, 22), false}, {QRect(470, 100, 106, 20), false}, {QRect(585, 100, 20, 20), false},
    {QRect(613, 100, 20, 20), false},
    // Auto Record, the volume help
    {QRect(479, 194, 160, 38), false}, {QRect(627, 404, 20, 24), false},
    // format box and its settings, the folder line and its three buttons
    {QRect(167, 446, 367, 30), false}, {QRect(548, 446, 84, 30), false}, {QRect(163, 562, 303, 32), false},
    {QRect(488, 561, 30, 32), false}, {QRect(540, 561, 30, 32), false}, {QRect(597, 561, 30, 32), false},
    // stop after, its minutes, View All
    {QRect(460, 610, 85, 20), false}, {QRect(563, 605, 48, 28), false}, {QRect(569, 698, 66, 28), false},
};

QString show(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

int widthNeeded(const QList<Item> &items)
{
    int w = kWindow.width();
    for (const Item &i : items)
        w += i.gap + i.frameSize.width();
    return w;
}

// Whether the screen's height holds them one above the other at their minimums.
bool columnFits(const QRect &screen, const QList<Item> &items)
{
    if (items.size() < 2)
        return false;
    // Each gap pixels below the one above it.
    int h = int(items.size() - 1) * (kGap - 1);
    for (const Item &i : items)
        h += i.minimumFrameSize.height();
    return h <= screen.height();
}

// Whether the screen's width holds the window and a column of them beside it.
bool columnBeside(const QRect &screen, const QList<Item> &items)
{
    int widest = 0;
    for (const Item &i : items)
        widest = std::max(widest, i.frameSize.width());
    return kWindow.width() + kGap + widest <= screen.width();
}

// What is wrong with a layout of items beside the window at win on screen.
QStringList problems(const QRect &screen, const QRect &win, const QList<Item> &items, const QList<QRect> &frames)
{
    QStringList out;
    if (frames.size() != items.size())
        return {QStringLiteral("%1 frames for %2 windows").arg(frames.size()).arg(items.size())};
    if (!screen.contains(win))
        out << "the window at " + show(win) + " is not wholly on the screen";
    const bool room = widthNeeded(items) <= screen.width();
    const bool column = !room && columnFits(screen, items);
    int rightEdge = win.right();  // last column taken on the right
    int leftEdge = win.left();    // first column taken on the left
    for (int i = 0; i < items.size(); ++i) {
        const QRect f = frames.at(i);
        const QString name = QStringLiteral("window %1 at %2").arg(i).arg(show(f));
        const Item &item = items.at(i);
        // Shrunk only in a column, and no further than its minimum.
        if (f.size() != item.frameSize
            && (room || items.size() < 2 || f.width() != item.frameSize.width()
                || f.height() < item.minimumFrameSize.height() || f.height() > item.frameSize.height()))
            out << name + " was resized";
        if (!screen.contains(f))
            out << name + " is not wholly on the screen " + show(screen);
        if (room && f.top() != std::clamp(win.top(), screen.top(), screen.bottom() - f.height() + 1))
            out << name + " is not top-aligned with the window as far as the screen allows";
        if (column) {
            for (int j = 0; j < i; ++j)
                if (f.intersects(frames.at(j)))
                    out << name + " is over window " + QString::number(j) + " where a column fits";
            if (columnBeside(screen, items) && f.intersects(win))
                out << name + " is over the window where a column fits beside it";
        }
        for (const Control &c : kControls)
            if (c.keepUncovered && f.intersects(c.rect.translated(win.topLeft())))
                out << name + " covers the control at " + show(c.rect);
        if (room) {
            // Beside the window, outside the ones docked before it on its side.
            if (f.left() == rightEdge + items.at(i).gap)
                rightEdge = f.right();
            else if (f.right() == leftEdge - items.at(i).gap - 1)
                leftEdge = f.left();
            else
                out << name + " is not beside the window at " + show(win);
            if (f.intersects(win))
                out << name + " is over the window";
            for (int j = 0; j < i; ++j)
                if (f.intersects(frames.at(j)))
                    out << name + " is over window " + QString::number(j);
        }
    }
    return out;
}

int coveredControls(const QRect &win, const QList<QRect> &frames)
{
    int n = 0;
    for (const Control &c : kControls)
        for (const QRect &f : frames)
            if (f.intersects(c.rect.translated(win.topLeft()))) {
                ++n;
                break;
            }
    return n;
}

struct Step
{
    bool open;
    bool player; // else the panel
};
} // namespace

Q_DECLARE_METATYPE(Step)

class TestDockPlacement : public QObject
{
    Q_OBJECT
private slots:
    // What a user can do, on each screen, with the window at the left edge,
    // centred, at the right edge, lower down: open the player, the panel,
    // both in either order, and close either again. After every step every
    // frame is on the screen, Record, Pause, Stop and the source choice are
    // uncovered, and where the screen has room the windows are beside the
    // window; they stay where they are when the window then merely follows.
    void sequences_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QList<Step>>("steps");
        QTest::addColumn<bool>("titleBars");
        const QList<QPair<const char *, QList<Step>>> sequences{
            {"player", {{true, true}}},
            {"panel", {{true, false}}},
            {"player, panel", {{true, true}, {true, false}}},
            {"panel, player", {{true, false}, {true, true}}},
            {"player, panel, close panel", {{true, true}, {true, false}, {false, false}}},
            {"player, panel, close player", {{true, true}, {true, false}, {false, true}}},
            {"panel, player, close panel", {{true, false}, {true, true}, {false, false}}},
            {"panel, player, close player", {{true, false}, {true, true}, {false, true}}},
            {"panel, player, close both", {{true, false}, {true, true}, {false, false}, {false, true}}},
        };
        const QList<QRect> screens{QRect(0, 0, 1024, 768), QRect(0, 0, 1280, 900), QRect(0, 0, 1366, 768),
                                   QRect(0, 0, 1920, 1080),
                                   QRect(1920, 30, 1280, 870)}; // a second screen, a panel at its top
        for (const QRect &s : screens) {
            const QList<QPair<const char *, QPoint>> places{
                {"left edge", s.topLeft()},
                {"centred", QPoint(s.left() + (s.width() - kWindow.width()) / 2, s.top())},
                {"right edge", QPoint(s.right() + 1 - kWindow.width(), s.top())},
                {"lower", QPoint(s.left() + (s.width() - kWindow.width()) / 2,
                                 s.top() + std::min(100, s.height() - kWindow.height()))},
            };
            for (const bool titleBars : {true, false})
                for (const auto &place : places)
                    for (const auto &seq : sequences)
                        QTest::newRow(qPrintable(QStringLiteral("%1x%2%3%4, %5, %6")
                                                     .arg(s.width()).arg(s.height())
                                                     .arg(s.left() ? QStringLiteral(" second") : QString())
                                                     .arg(titleBars ? QString() : QStringLiteral(" no title bars"))
                                                     .arg(place.first, seq.first)))
                            << s << place.second << seq.second << titleBars;
        }
    }

    void sequences()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, start);
        QFETCH(QList<Step>, steps);
        QFETCH(bool, titleBars);
        QRect win(start, kWindow);
        QList<bool> open; // the windows open, earliest first: true the player
        for (const Step &step : steps) {
            if (step.open)
                open << step.player;
            else
                open.removeOne(step.player);
            QList<Item> items;
            for (bool player : open)
                items << (player ? (titleBars ? kPlayerItem : kBarePlayerItem)
                                 : (titleBars ? kPanelItem : kBarePanelItem));
            const MCsDockPlacement::Layout l =
                MCsDockPlacement::arrange(win, items, screen, step.open ? Mode::Opening : Mode::Settling, kControls);
            const QString when = QStringLiteral("%1 the %2").arg(step.open ? "opening" : "closing",
                                                                step.player ? "player" : "panel");
            if (!step.open && !items.isEmpty() && widthNeeded(items) <= screen.width() && l.anchor != win.topLeft())
                QVERIFY2(!MCsDockPlacement::arrange(win, items, screen, Mode::Following, kControls).sideBySide,
                         qPrintable(when + ": the window moved although the others were beside it"));
            win.moveTopLeft(l.anchor);
            QCOMPARE(win.top(), start.y());
            const QStringList p = problems(screen, win, items, l.frames);
            QVERIFY2(p.isEmpty(), qPrintable(when + ": " + p.join(QStringLiteral("; "))));
            bool clear = true;
            for (int i = 0; i < l.frames.size(); ++i) {
                clear = clear && !l.frames.at(i).intersects(win);
                for (int j = 0; j < i; ++j)
                    clear = clear && !l.frames.at(i).intersects(l.frames.at(j));
            }
            QCOMPARE(l.sideBySide, clear);
            if (widthNeeded(items) <= screen.width() || (columnFits(screen, items) && columnBeside(screen, items)))
                QVERIFY2(clear, qPrintable(when + ": over the window or each other with room for both"));
            // Following the window where it now is changes nothing.
            const MCsDockPlacement::Layout again = MCsDockPlacement::arrange(win, items, screen, Mode::Following, kControls);
            QCOMPARE(again.anchor, l.anchor);
            QCOMPARE(again.frames, l.frames);
        }
    }

    // The places, to the pixel, of the cases users reported.
    void reported_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QPoint>("window");
        QTest::addColumn<QList<QPoint>>("expected");
        QTest::addColumn<int>("covered");
        const QRect s1024(0, 0, 1024, 768);
        const QRect s1280(0, 0, 1280, 900);
        // No room beside: the window goes to the left edge and the player
        // covers its right edge (the left one holds the source choice and
        // Record), with the frame's title bar on the screen.
        QTest::newRow("1024, centred, player")
            << s1024 << QRect(QPoint(178, 0), kWindow) << QList<Item>{kPlayerItem} << QPoint(0, 0)
            << QList<QPoint>{QPoint(1024 - 483, 0)} << 11;
        // The panel prefers the left, but would cover the source choice there.
        QTest::newRow("1024, centred, panel")
            << s1024 << QRect(QPoint(178, 0), kWindow) << QList<Item>{kPanelItem} << QPoint(0, 0)
            << QList<QPoint>{QPoint(1024 - 388, 0)} << 3;
        // Both: over the right edge only, in a column too tall for the
        // screen even at their minimums: the panel, the later, at the top
        // over the player's title bar, not beside it over its controls.
        QTest::newRow("1024, centred, player then panel")
            << s1024 << QRect(QPoint(178, 0), kWindow) << QList<Item>{kPlayerItem, kPanelItem} << QPoint(0, 0)
            << QList<QPoint>{QPoint(1024 - 483, 768 - 566), QPoint(1024 - 388, 0)} << 9;
        // The other order: the player, the later, at the top over the
        // panel's title bar, the panel's list and buttons below it.
        QTest::newRow("1024, left edge, panel then player")
            << s1024 << QRect(QPoint(0, 0), kWindow) << QList<Item>{kPanelItem, kPlayerItem} << QPoint(0, 0)
            << QList<QPoint>{QPoint(1024 - 388, 768 - 377), QPoint(1024 - 483, 0)} << 11;
        QTest::newRow("1280, centred, player: the window moves left")
            << s1280 << QRect(QPoint(306, 0), kWindow) << QList<Item>{kPlayerItem} << QPoint(1280 - 483 - 5 - 668, 0)
            << QList<QPoint>{QPoint(1280 - 483, 0)} << 0;
        QTest::newRow("1280, centred, panel: the window moves right")
            << s1280 << QRect(QPoint(306, 0), kWindow) << QList<Item>{kPanelItem} << QPoint(388 + 6, 0)
            << QList<QPoint>{QPoint(0, 0)} << 0;
        // At the left edge with the player, the panel used to cover Record,
        // Pause and the source choice, then 258 px of the player's controls:
        // it stands above the player in the column beside the window, both
        // at their minimums, 48 px too tall for the screen with title bars,
        // so the panel covers the player's title bar and no more.
        QTest::newRow("1280, left edge, player then panel")
            << s1280 << QRect(QPoint(0, 0), kWindow) << QList<Item>{kPlayerItem, kPanelItem} << QPoint(0, 0)
            << QList<QPoint>{QPoint(668 + 5, 900 - 566), QPoint(668 + 5, 0)} << 0;
        // Without title bars the column fits: nothing covers anything.
        QTest::newRow("1280, left edge, player then panel, no title bars")
            << s1280 << QRect(QPoint(0, 0), kWindow) << QList<Item>{kBarePlayerItem, kBarePanelItem} << QPoint(0, 0)
            << QList<QPoint>{QPoint(668 + 5, 900 - 540), QPoint(668 + 5, 0)} << 0;
        // The other order: the player, the later, at the top; the window
        // moves over only as far as the column needs.
        QTest::newRow("1280, centred, panel then player, no title bars")
            << s1280 << QRect(QPoint(306, 0), kWindow) << QList<Item>{kBarePanelItem, kBarePlayerItem}
            << QPoint(1280 - 481 - 5 - 668, 0)
            << QList<QPoint>{QPoint(1280 - 481, 539 + 5), QPoint(1280 - 481, 0)} << 0;
        // Today's windows at 1366x768 with title bars: no column fits, so
        // the player stands beside the window over the panel's list, shrunk
        // to it, the panel at the screen's edge; in either order.
        QTest::newRow("1366, left edge, player then panel")
            << QRect(0, 0, 1366, 768) << QRect(QPoint(0, 0), kWindow) << QList<Item>{kListPlayerItem, kListPanelItem}
            << QPoint(0, 0) << QList<QPoint>{QPoint(668 + 5, 120), QPoint(1366 - 388, 0)} << 0;
        QTest::newRow("1366, centred, panel then player")
            << QRect(0, 0, 1366, 768) << QRect(QPoint(349, 0), kWindow) << QList<Item>{kListPanelItem, kListPlayerItem}
            << QPoint(0, 0) << QList<QPoint>{QPoint(1366 - 388, 0), QPoint(668 + 5, 120)} << 0;
        // At 1280x900 with title bars the shorter playlist lets the column fit.
        QTest::newRow("1280, left edge, player then panel, shorter playlist")
            << s1280 << QRect(QPoint(0, 0), kWindow) << QList<Item>{kListPlayerItem, kListPanelItem} << QPoint(0, 0)
            << QList<QPoint>{QPoint(668 + 5, 900 - 506), QPoint(668 + 5, 0)} << 0;
        QTest::newRow("1920, centred, both: side by side")
            << QRect(0, 0, 1920, 1080) << QRect(QPoint(626, 0), kWindow) << QList<Item>{kPlayerItem, kPanelItem}
            << QPoint(626, 0) << QList<QPoint>{QPoint(626 + 668 + 5, 0), QPoint(626 - 6 - 388, 0)} << 0;
    }

    void reported()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, anchor);
        QFETCH(QList<Item>, items);
        QFETCH(QPoint, window);
        QFETCH(QList<QPoint>, expected);
        QFETCH(int, covered);
        const MCsDockPlacement::Layout l = MCsDockPlacement::arrange(anchor, items, screen, Mode::Opening, kControls);
        QList<QPoint> at;
        for (const QRect &f : l.frames)
            at << f.topLeft();
        QCOMPARE(l.anchor, window);
        QCOMPARE(at, expected);
        QCOMPARE(coveredControls(QRect(l.anchor, kWindow), l.frames), covered);
    }

    // On the screens that hold the window and one of them beside it but not
    // both side by side (1280x900, 1366x768), opened in either order with
    // the window at either edge or centred, with title bars and without:
    // neither covers a control of the window, and neither hides the other's
    // title bar or buttons in the stacking the layout gives (each may cover
    // only the other's list). Where a column fits they stand in it.
    void titleBarsAndButtonsInSight_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QPoint>("start");
        QTest::addColumn<QList<Item>>("items"); // in the order opened
        for (const QRect s : {QRect(0, 0, 1280, 900), QRect(0, 0, 1366, 768)})
            for (const bool titleBars : {true, false})
                for (const bool playerFirst : {true, false})
                    for (const int place : {0, 1, 2}) {
                        const Item player = titleBars ? kListPlayerItem : kBareListPlayerItem;
                        const Item panel = titleBars ? kListPanelItem : kBareListPanelItem;
                        const int x = place == 0 ? 0 : place == 1 ? (s.width() - kWindow.width()) / 2
                                                                  : s.width() - kWindow.width();
                        QTest::newRow(qPrintable(QStringLiteral("%1x%2%3, %4, %5")
                                                     .arg(s.width()).arg(s.height())
                                                     .arg(titleBars ? "" : " no title bars")
                                                     .arg(place == 0 ? "left edge" : place == 1 ? "centred" : "right edge")
                                                     .arg(playerFirst ? "player, panel" : "panel, player")))
                            << s << QPoint(x, 0)
                            << (playerFirst ? QList<Item>{player, panel} : QList<Item>{panel, player});
                    }
    }

    void titleBarsAndButtonsInSight()
    {
        QFETCH(QRect, screen);
        QFETCH(QPoint, start);
        QFETCH(QList<Item>, items);
        QRect win(start, kWindow);
        for (int open = 1; open <= items.size(); ++open) {
            const QList<Item> shown = items.mid(0, open);
            const MCsDockPlacement::Layout l = MCsDockPlacement::arrange(win, shown, screen, Mode::Opening, kControls);
            win.moveTopLeft(l.anchor);
            QVERIFY2(screen.contains(win), qPrintable(show(win)));
            QCOMPARE(coveredControls(win, l.frames), 0);
            QCOMPARE(l.stacking.size(), shown.size());
            for (int k = 0; k < l.stacking.size(); ++k) {
                const int upper = l.stacking.at(k);
                QVERIFY2(screen.contains(l.frames.at(upper)), qPrintable(show(l.frames.at(upper))));
                QVERIFY(l.frames.at(upper).height() >= shown.at(upper).minimumFrameSize.height());
                for (int j = 0; j < k; ++j) {
                    const int lower = l.stacking.at(j);
                    QVERIFY2(!MCsDockPlacement::hides(l.frames.at(upper), shown.at(lower), l.frames.at(lower)),
                             qPrintable(QStringLiteral("window %1 at %2 hides a part of window %3 at %4")
                                            .arg(upper).arg(show(l.frames.at(upper))).arg(lower)
                                            .arg(show(l.frames.at(lower)))));
                }
            }
            if (columnFits(screen, shown))
                QVERIFY(!l.frames.first().intersects(l.frames.last()) || shown.size() == 1);
        }
    }

    // The part of a window another may cover: its marked list, out to the
    // frame's edges where no button lies between, never over its title bar.
    void coverablePart()
    {
        QWidget window;
        auto *layout = new QGridLayout(&window);
        layout->setContentsMargins(8, 8, 8, 8);
        layout->setSpacing(6);
        layout->addWidget(new QPushButton(QStringLiteral("top")), 0, 0, 1, 2);
        auto *list = new QListWidget;
        list->setProperty(MCsDockPlacement::kMayBeCovered, true);
        layout->addWidget(list, 1, 0);
        layout->addWidget(new QPushButton(QStringLiteral("side")), 1, 1);
        layout->addWidget(new QLabel(QStringLiteral("note")), 2, 0, 1, 2);
        window.resize(300, 400);
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const QMargins frame(1, 22, 1, 5);
        QMargins part;
        QVERIFY(MCsDockPlacement::coverableOf(&window, frame, &part));
        const QRect l(list->pos(), list->size());
        // Left to the frame's edge, below to it past the note; the button
        // above and the one beside it stay out.
        QCOMPARE(part, QMargins(0, frame.top() + l.top(), frame.right() + window.width() - 1 - l.right(), 0));
        list->setProperty(MCsDockPlacement::kMayBeCovered, QVariant());
        QVERIFY(!MCsDockPlacement::coverableOf(&window, frame, &part));
    }

    // At 1280x900: the panel opens (the window moves right), the player
    // opens, the panel closes: the player comes back beside the window.
    void returnsBesideAfterClose()
    {
        const QRect screen(0, 0, 1280, 900);
        QRect win(QPoint(306, 0), kWindow);
        MCsDockPlacement::Layout l = MCsDockPlacement::arrange(win, {kPanelItem}, screen, Mode::Opening, kControls);
        QCOMPARE(l.anchor, QPoint(394, 0));
        win.moveTopLeft(l.anchor);
        l = MCsDockPlacement::arrange(win, {kPanelItem, kPlayerItem}, screen, Mode::Opening, kControls);
        win.moveTopLeft(l.anchor);
        QCOMPARE(coveredControls(win, l.frames), 0);
        // The player where it was left, the panel gone: nothing moves when
        // the window merely follows, so it would stay over the window...
        const QList<QRect> playerAlone{l.frames.at(1)};
        l = MCsDockPlacement::arrange(win, {kPlayerItem}, screen, Mode::Settling, kControls);
        win.moveTopLeft(l.anchor);
        QVERIFY2(problems(screen, win, {kPlayerItem}, l.frames).isEmpty(),
                 qPrintable(problems(screen, win, {kPlayerItem}, l.frames).join("; ")));
        QVERIFY(l.sideBySide);
        QVERIFY(l.frames.first().left() > win.right());
    }

    // Following a window the user moves: the window stays where it is put;
    // a docked window takes the other side when its own has no room, and
    // where neither has, covers the window as little as it can, clear of the
    // controls that must stay uncovered.
    void following_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QList<QPoint>>("expected");
        QTest::newRow("room on its side")
            << QRect(QPoint(0, 0), kWindow) << QList<Item>{kPlayerItem} << QList<QPoint>{QPoint(673, 0)};
        QTest::newRow("no room on its side: the other one")
            << QRect(QPoint(1280 - 668, 0), kWindow) << QList<Item>{kPlayerItem} << QList<QPoint>{QPoint(123, 0)};
        QTest::newRow("moved down: tops aligned as far as the screen allows")
            << QRect(QPoint(0, 300), kWindow) << QList<Item>{kPanelItem} << QList<QPoint>{QPoint(673, 900 - 747)};
        QTest::newRow("neither side has room: the right edge, clear of the source choice")
            << QRect(QPoint(400, 0), kWindow) << QList<Item>{kPlayerItem} << QList<QPoint>{QPoint(1280 - 483, 0)};
    }

    void following()
    {
        QFETCH(QRect, anchor);
        QFETCH(QList<Item>, items);
        QFETCH(QList<QPoint>, expected);
        const QRect screen(0, 0, 1280, 900);
        const MCsDockPlacement::Layout l = MCsDockPlacement::arrange(anchor, items, screen, Mode::Following, kControls);
        QCOMPARE(l.anchor, anchor.topLeft());
        QList<QPoint> at;
        for (const QRect &f : l.frames) {
            at << f.topLeft();
            QVERIFY2(screen.contains(f), qPrintable(show(f)));
        }
        QCOMPARE(at, expected);
    }

    // Without controls to keep clear, the window is covered as little as can
    // be: from the side where less of it is covered.
    void leastCoveredWithoutControls()
    {
        const QRect screen(0, 0, 1280, 900);
        const MCsDockPlacement::Layout l =
            MCsDockPlacement::arrange(QRect(QPoint(400, 0), kWindow), {kPlayerItem}, screen, Mode::Following);
        QCOMPARE(l.frames, QList<QRect>{QRect(QPoint(0, 0), kPlayer)});
        QVERIFY(!l.sideBySide);
    }

    // A docked window taller or wider than the screen is cut to it.
    void largerThanScreen()
    {
        const QRect screen(0, 0, 800, 600);
        const MCsDockPlacement::Layout l =
            MCsDockPlacement::arrange(QRect(0, 0, 300, 500), {Item{QSize(900, 720), true, kGap}}, screen, Mode::Opening);
        QCOMPARE(l.frames.first(), screen);
    }

    // Without a screen to keep to, the docked windows go beside the anchor on their sides.
    void withoutScreen()
    {
        const QRect anchor(100, 50, 300, 200);
        const MCsDockPlacement::Layout l =
            MCsDockPlacement::arrange(anchor, {kPlayerItem, kPanelItem}, QRect(), Mode::Opening, kControls);
        QCOMPARE(l.anchor, anchor.topLeft());
        QCOMPARE(l.frames, (QList<QRect>{QRect(QPoint(405, 50), kPlayer), QRect(QPoint(100 - 388 - 6, 50), kPanel)}));
    }
};


QTEST_MAIN(TestDockPlacement)
#include "tst_dock_placement.moc"
