// Where the player and the subtitle panel go beside the main window on the
// screens users have: always wholly on the screen; where the screen holds the
// window and them side by side, over neither the window nor each other, on
// their own sides (the window moving over to make room when they open); only
// where it cannot, over part of the window, as little as the screen allows.
#include "recorder/widgets/MCsDockPlacement.h"

#include <QtTest>

Q_DECLARE_METATYPE(MCsDockPlacement::Item)

namespace {
constexpr int kGap = 6;
const QSize kWindow(660, 754);
const QSize kPlayer(481, 565);
const QSize kPanel(386, 720);

using Item = MCsDockPlacement::Item;
const Item kPlayerItem{kPlayer, true, kGap};
const Item kPanelItem{kPanel, false, kGap};

QString show(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

int overlapWidth(const QRect &a, const QRect &b) { return a.intersects(b) ? a.intersected(b).width() : 0; }
} // namespace

class TestDockPlacement : public QObject
{
    Q_OBJECT
private slots:
    void opening_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QList<Item>>("items");
        const QList<QSize> screens{{1024, 768}, {1280, 900}, {1920, 1080}};
        const QList<QPair<const char *, QList<Item>>> docked{
            {"player", {kPlayerItem}},
            {"panel", {kPanelItem}},
            {"player then panel", {kPlayerItem, kPanelItem}},
            {"panel then player", {kPanelItem, kPlayerItem}},
        };
        for (const QSize &s : screens) {
            const QRect screen(QPoint(0, 0), s);
            const QList<QPair<const char *, int>> places{
                {"left edge", 0}, {"centred", (s.width() - kWindow.width()) / 2}, {"right edge", s.width() - kWindow.width()}};
            for (const auto &place : places)
                for (const auto &d : docked)
                    QTest::newRow(qPrintable(QStringLiteral("%1x%2, %3, %4")
                                                 .arg(s.width()).arg(s.height()).arg(place.first, d.first)))
                        << screen << QRect(QPoint(place.second, 0), kWindow) << d.second;
        }
        // A screen that does not start at 0,0 (a second monitor, a panel on the left).
        QTest::newRow("offset screen, centred, both")
            << QRect(1920, 40, 1280, 860) << QRect(QPoint(1920 + 310, 40), kWindow)
            << QList<Item>{kPlayerItem, kPanelItem};
    }

    // A docked window opening: everything on the screen; side by side where
    // it fits; else the least covered.
    void opening()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, anchor);
        QFETCH(QList<Item>, items);
        const MCsDockPlacement::Layout l = MCsDockPlacement::arrange(anchor, items, screen, true);
        QCOMPARE(l.frames.size(), items.size());
        const QRect win(l.anchor, anchor.size());
        QVERIFY2(screen.contains(win), qPrintable("window at " + show(win)));
        QCOMPARE(win.top(), anchor.top());
        int needed = win.width();
        for (const Item &i : items)
            needed += i.gap + i.frameSize.width();
        const bool fits = needed <= screen.width();
        int covered = 0;
        for (int i = 0; i < items.size(); ++i) {
            const QRect f = l.frames.at(i);
            QCOMPARE(f.size(), items.at(i).frameSize);
            QVERIFY2(screen.contains(f), qPrintable(show(f) + " not on the screen " + show(screen)));
            // Tops aligned with the window's as far as the screen allows.
            QCOMPARE(f.top(), std::min(anchor.top(), screen.bottom() - f.height() + 1));
            covered += overlapWidth(f, win);
            if (fits) {
                QVERIFY2(!f.intersects(win), qPrintable(show(f) + " over the window at " + show(win)));
                QVERIFY2(items.at(i).preferRight ? f.left() > win.right() : f.right() < win.left(),
                         qPrintable(show(f) + " on the wrong side of " + show(win)));
            }
            for (int j = 0; j < i; ++j)
                if (items.at(i).frameSize.width() + items.at(j).frameSize.width() + 2 * kGap <= screen.width())
                    QVERIFY2(!f.intersects(l.frames.at(j)), qPrintable(show(f) + " over " + show(l.frames.at(j))));
        }
        // Where it cannot fit, the window is covered by no more than the
        // screen's lack of room (less the gaps that are no longer needed).
        int gaps = 0;
        for (const Item &i : items)
            gaps += i.gap;
        const int lack = std::max(0, needed - screen.width());
        QVERIFY2(covered <= lack && covered >= lack - gaps,
                 qPrintable(QStringLiteral("covered %1 px, lacking %2 px").arg(covered).arg(lack)));
        // Moved only as far as it takes.
        if (fits && win.left() != anchor.left())
            QVERIFY2(l.frames.last().left() == screen.left() || l.frames.last().right() == screen.right()
                         || l.frames.first().left() == screen.left() || l.frames.first().right() == screen.right(),
                     qPrintable("window moved from " + show(anchor) + " to " + show(win)));
    }

    // The cases users reported, to the pixel.
    void reported_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QPoint>("window");
        QTest::addColumn<QList<QPoint>>("expected");
        // Was 181 px past the right edge: the window moves left.
        QTest::newRow("1280, centred, player")
            << QRect(0, 0, 1280, 900) << QRect(QPoint(310, 0), kWindow) << QList<Item>{kPlayerItem}
            << QPoint(1280 - 481 - 5 - 660, 0) << QList<QPoint>{QPoint(1280 - 481, 0)};
        // The panel was at x = -85: 660 + 487 + 392 px do not fit in 1280,
        // so the window stays and each comes in from its edge.
        QTest::newRow("1280, centred, both")
            << QRect(0, 0, 1280, 900) << QRect(QPoint(310, 0), kWindow) << QList<Item>{kPlayerItem, kPanelItem}
            << QPoint(310, 0) << QList<QPoint>{QPoint(1280 - 481, 0), QPoint(0, 0)};
        QTest::newRow("1920, centred, both: side by side")
            << QRect(0, 0, 1920, 1080) << QRect(QPoint(630, 0), kWindow) << QList<Item>{kPlayerItem, kPanelItem}
            << QPoint(630, 0) << QList<QPoint>{QPoint(630 + 665, 0), QPoint(630 - 392, 0)};
        // 172 of the player's 481 px showed: the window goes to the left edge,
        // the player to the right edge over the window's last 123 px.
        QTest::newRow("1024, centred, player")
            << QRect(0, 0, 1024, 768) << QRect(QPoint(182, 0), kWindow) << QList<Item>{kPlayerItem}
            << QPoint(0, 0) << QList<QPoint>{QPoint(1024 - 481, 0)};
        QTest::newRow("1024, centred, both: each from its edge")
            << QRect(0, 0, 1024, 768) << QRect(QPoint(182, 0), kWindow) << QList<Item>{kPlayerItem, kPanelItem}
            << QPoint(182, 0) << QList<QPoint>{QPoint(1024 - 481, 0), QPoint(0, 0)};
    }

    void reported()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, anchor);
        QFETCH(QList<Item>, items);
        QFETCH(QPoint, window);
        QFETCH(QList<QPoint>, expected);
        const MCsDockPlacement::Layout l = MCsDockPlacement::arrange(anchor, items, screen, true);
        QList<QPoint> at;
        for (const QRect &f : l.frames)
            at << f.topLeft();
        QCOMPARE(l.anchor, window);
        QCOMPARE(at, expected);
    }

    // Following a window the user moves: the window stays where it is put;
    // a docked window takes the other side when its own has no room, and
    // stays on the screen when neither has.
    void following_data()
    {
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QList<Item>>("items");
        QTest::addColumn<QList<QPoint>>("expected");
        QTest::newRow("room on its side")
            << QRect(QPoint(0, 0), kWindow) << QList<Item>{kPlayerItem} << QList<QPoint>{QPoint(665, 0)};
        QTest::newRow("no room on its side: the other one")
            << QRect(QPoint(1280 - 660, 0), kWindow) << QList<Item>{kPlayerItem} << QList<QPoint>{QPoint(133, 0)};
        QTest::newRow("moved down: tops aligned as far as the screen allows")
            << QRect(QPoint(0, 300), kWindow) << QList<Item>{kPanelItem} << QList<QPoint>{QPoint(665, 900 - 720)};
        QTest::newRow("neither side has room: on the screen's edge")
            << QRect(QPoint(400, 0), kWindow) << QList<Item>{kPlayerItem} << QList<QPoint>{QPoint(1280 - 481, 0)};
    }

    void following()
    {
        QFETCH(QRect, anchor);
        QFETCH(QList<Item>, items);
        QFETCH(QList<QPoint>, expected);
        const QRect screen(0, 0, 1280, 900);
        const MCsDockPlacement::Layout l = MCsDockPlacement::arrange(anchor, items, screen, false);
        QCOMPARE(l.anchor, anchor.topLeft());
        QList<QPoint> at;
        for (const QRect &f : l.frames) {
            at << f.topLeft();
            QVERIFY2(screen.contains(f), qPrintable(show(f)));
        }
        QCOMPARE(at, expected);
    }

    // Laid out again at once (the window's own move brings that), nothing moves.
    void stable()
    {
        const QRect screen(0, 0, 1024, 768);
        const QList<Item> items{kPlayerItem, kPanelItem};
        for (int x : {0, 182, 364}) {
            const MCsDockPlacement::Layout first = MCsDockPlacement::arrange(QRect(QPoint(x, 0), kWindow), items, screen, true);
            const MCsDockPlacement::Layout again =
                MCsDockPlacement::arrange(QRect(first.anchor, kWindow), items, screen, false);
            QCOMPARE(again.anchor, first.anchor);
            QCOMPARE(again.frames, first.frames);
        }
    }

    // A docked window taller or wider than the screen is cut to it.
    void largerThanScreen()
    {
        const QRect screen(0, 0, 800, 600);
        const MCsDockPlacement::Layout l =
            MCsDockPlacement::arrange(QRect(0, 0, 300, 500), {Item{QSize(900, 720), true, kGap}}, screen, true);
        QCOMPARE(l.frames.first(), screen);
    }

    // Without a screen to keep to, the docked windows go beside the anchor on their sides.
    void withoutScreen()
    {
        const QRect anchor(100, 50, 300, 200);
        const MCsDockPlacement::Layout l = MCsDockPlacement::arrange(anchor, {kPlayerItem, kPanelItem}, QRect(), true);
        QCOMPARE(l.anchor, anchor.topLeft());
        QCOMPARE(l.frames, (QList<QRect>{QRect(QPoint(405, 50), kPlayer), QRect(QPoint(100 - 386 - 6, 50), kPanel)}));
    }
};

QTEST_MAIN(TestDockPlacement)
#include "tst_dock_placement.moc"
