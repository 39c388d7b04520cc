// Where a docked window goes beside the main window on screens of the sizes
// users have: on its side when there is room, on the other side when not,
// outside a window docked there before it, and where neither fits, off the
// screen's edge rather than over the main window's controls.
#include "recorder/widgets/MCsDockPlacement.h"

#include <QtTest>

namespace {
constexpr int kGap = 6;
const QSize kWindow(660, 754);
const QSize kPlayer(481, 565);
const QSize kPanel(386, 720);
const QRect k1280(0, 0, 1280, 900);
const QRect k1024(0, 0, 1024, 768);

QString show(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}
} // namespace

class TestDockPlacement : public QObject
{
    Q_OBJECT
private slots:
    void beside_data()
    {
        QTest::addColumn<QRect>("screen");
        QTest::addColumn<QRect>("anchor");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<bool>("preferRight");
        QTest::addColumn<QList<QRect>>("taken");
        QTest::addColumn<QPoint>("expected");

        const QRect leftEdge(QPoint(0, 0), kWindow);
        const QRect rightEdge1280(QPoint(1280 - 660, 0), kWindow);
        const QRect centred1024(QPoint((1024 - 660) / 2, 0), kWindow);
        QTest::newRow("room on the preferred side")
            << k1280 << leftEdge << kPlayer << true << QList<QRect>{} << QPoint(665, 0);
        QTest::newRow("no room on the preferred side: the other one")
            << k1280 << rightEdge1280 << kPlayer << true << QList<QRect>{} << QPoint(133, 0);
        // The case of two windows docked at the same place.
        QTest::newRow("beside a window docked before, off the screen's edge")
            << k1280 << leftEdge << kPanel << false << QList<QRect>{QRect(QPoint(665, 0), kPlayer)}
            << QPoint(1151, 0);
        QTest::newRow("window at the right edge: outside the player on the left")
            << k1280 << rightEdge1280 << kPanel << false << QList<QRect>{QRect(QPoint(133, 0), kPlayer)}
            << QPoint(-259, 0);
        // The player that covered Auto Record and the settings button.
        QTest::newRow("too narrow for both: off the edge, not over the window")
            << k1024 << leftEdge << kPlayer << true << QList<QRect>{} << QPoint(665, 0);
        QTest::newRow("too narrow, centred window: the side where most shows")
            << k1024 << centred1024 << kPlayer << true << QList<QRect>{} << QPoint(847, 0);
        QTest::newRow("too narrow, centred window: the other side for the second")
            << k1024 << centred1024 << kPanel << false << QList<QRect>{QRect(QPoint(847, 0), kPlayer)}
            << QPoint(-210, 0);
        QTest::newRow("nowhere to be seen beside: in from the edge over the player")
            << k1024 << leftEdge << kPanel << false << QList<QRect>{QRect(QPoint(665, 0), kPlayer)}
            << QPoint(1024 - MCsDockPlacement::kMinShownPx, 0);
        QTest::newRow("a window that fills the screen is covered")
            << k1024 << QRect(0, 0, 1024, 754) << kPlayer << true << QList<QRect>{} << QPoint(1024 - 481, 0);
        QTest::newRow("tops aligned as far as the screen lets the whole height show")
            << k1024 << QRect(QPoint(0, 300), kWindow) << kPanel << true << QList<QRect>{} << QPoint(665, 48);
    }

    void beside()
    {
        QFETCH(QRect, screen);
        QFETCH(QRect, anchor);
        QFETCH(QSize, size);
        QFETCH(bool, preferRight);
        QFETCH(QList<QRect>, taken);
        QFETCH(QPoint, expected);
        const QPoint at = MCsDockPlacement::beside(anchor, size, preferRight, kGap, screen, taken);
        const QRect placed(at, size);
        QVERIFY2(at == expected, qPrintable(QStringLiteral("at %1, expected %2,%3")
                                                .arg(show(placed)).arg(expected.x()).arg(expected.y())));
        const QRect seen = placed.intersected(screen);
        QVERIFY2(seen.width() >= MCsDockPlacement::kMinShownPx, qPrintable(show(seen)));
        if (anchor.width() < screen.width())
            QVERIFY2(!placed.intersects(anchor), qPrintable(show(placed) + " over the window " + show(anchor)));
    }

    // Without a screen to keep to, the docked window goes beside the anchor on its side.
    void withoutScreen()
    {
        const QRect anchor(100, 50, 300, 200);
        QCOMPARE(MCsDockPlacement::beside(anchor, kPlayer, true, kGap, QRect()), QPoint(405, 50));
        QCOMPARE(MCsDockPlacement::beside(anchor, kPlayer, false, kGap, QRect()), QPoint(100 - 481 - 6, 50));
    }
};

QTEST_MAIN(TestDockPlacement)
#include "tst_dock_placement.moc"
