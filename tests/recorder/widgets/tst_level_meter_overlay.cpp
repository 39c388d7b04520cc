// The level bar with its peak mark and the busy cover, as real widgets
// rendered offscreen.
#include "recorder/widgets/MCsLevelMeter.h"
#include "recorder/widgets/MCsOverlayMask.h"

#include <QLabel>
#include <QProgressBar>
#include <QtTest>

namespace {
// Counts paint events of a meter.
class CountingMeter : public MCsLevelMeter
{
public:
    int paints = 0;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        ++paints;
        MCsLevelMeter::paintEvent(e);
    }
};

QImage render(QWidget &w)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::magenta);
    w.render(&img);
    return img;
}
} // namespace

class TestLevelMeterOverlay : public QObject
{
    Q_OBJECT
private slots:
    void levelIsClampedAndPeakNeverFalls_data()
    {
        QTest::addColumn<QList<double>>("inputs");
        QTest::addColumn<double>("level");
        QTest::addColumn<double>("peak");
        QTest::newRow("below zero") << QList<double>{-0.3} << 0.0 << 0.0;
        QTest::newRow("above one") << QList<double>{1.7} << 1.0 << 1.0;
        QTest::newRow("falls, peak stays") << QList<double>{0.8, 0.2} << 0.2 << 0.8;
        QTest::newRow("rises past peak") << QList<double>{0.3, 0.9, 0.1} << 0.1 << 0.9;
    }
    void levelIsClampedAndPeakNeverFalls()
    {
        QFETCH(QList<double>, inputs);
        QFETCH(double, level);
        QFETCH(double, peak);
        MCsLevelMeter m;
        for (double v : inputs)
            m.setLevel(v);
        QCOMPARE(m.level(), level);
        QCOMPARE(m.peak(), peak);
    }

    void sameLevelRepaintsOnce()
    {
        CountingMeter m;
        m.resize(100, 3);
        m.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m));
        QTRY_VERIFY(m.paints > 0); // the first paint of the shown widget is behind us
        QTest::qWait(20);
        const int before = m.paints;
        m.setLevel(0.5);
        m.setLevel(0.5);
        // The repaint comes when the event loop gets to it; a second one
        // would follow it at once.
        QTRY_COMPARE(m.paints, before + 1);
        QTest::qWait(50);
        QCOMPARE(m.paints, before + 1);
    }

    void barHeightFixesTheWidget()
    {
        MCsLevelMeter m;
        QCOMPARE(m.height(), 2);
        m.setBarHeight(3);
        QCOMPARE(m.minimumHeight(), 3);
        QCOMPARE(m.maximumHeight(), 3);
        QCOMPARE(m.minimumSizeHint(), QSize(40, 3));
    }

    void barAndPeakAreDrawnWhereTheLevelSays()
    {
        MCsLevelMeter m;
        m.setBarHeight(3);
        m.resize(100, 3);
        m.setLevel(0.8);
        m.setLevel(0.2);
        const QImage img = render(m);
        // The bar covers a fifth of the width and ends in red.
        QVERIFY(qRed(img.pixel(18, 1)) > 150);
        QCOMPARE(img.pixel(30, 1) & 0xffffff, QColor(Qt::black).rgb() & 0xffffff);
        // The peak line stays at 80 %.
        // Drawn antialiased on the pixel edge: it shows on column 78 or 79.
        QVERIFY(std::max(qGray(img.pixel(78, 1)), qGray(img.pixel(79, 1))) > 60);
        QCOMPARE(img.pixel(60, 1) & 0xffffff, QColor(Qt::black).rgb() & 0xffffff);
    }

    void tinyLevelDrawsNoBar()
    {
        MCsLevelMeter m;
        m.resize(100, 3);
        m.setLevel(0.004); // rounds to no pixel, and so does its peak
        const QImage img = render(m);
        for (int x = 0; x < 100; ++x)
            QCOMPARE(img.pixel(x, 1) & 0xffffff, QColor(Qt::black).rgb() & 0xffffff);
    }

    void overlayCoversItsParentAndCentresTheBusyBar()
    {
        QWidget parent;
        parent.resize(300, 500);
        MCsOverlayMask overlay(&parent);
        QVERIFY(overlay.isHidden());
        QCOMPARE(overlay.busyBar()->minimum(), 0);
        QCOMPARE(overlay.busyBar()->maximum(), 0);
        overlay.showMessage(QStringLiteral("Loading, please wait..."));
        QVERIFY(!overlay.isHidden());
        QCOMPARE(overlay.geometry(), QRect(0, 0, 300, 500));
        QCOMPARE(overlay.label()->text(), QStringLiteral("Loading, please wait..."));
        QCOMPARE(overlay.label()->geometry(), QRect(0, 0, 300, 500));
        QCOMPARE(overlay.busyBar()->pos(), QPoint(50, 280));

        parent.resize(400, 200);
        overlay.showMessage(QStringLiteral("again"));
        QCOMPARE(overlay.geometry(), QRect(0, 0, 400, 200));
        QCOMPARE(overlay.busyBar()->pos(), QPoint(100, 130));
    }

    void overlayPaintsItsTranslucentBackground()
    {
        QWidget parent;
        parent.resize(120, 80);
        MCsOverlayMask overlay(&parent);
        overlay.showMessage(QString());
        QImage img(overlay.size(), QImage::Format_ARGB32);
        img.fill(Qt::white);
        overlay.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
        const QRgb px = img.pixel(5, 5);
        QVERIFY2(qGray(px) < 140 && qGray(px) > 40, qPrintable(QString::number(qGray(px))));
    }
};

QTEST_MAIN(TestLevelMeterOverlay)
#include "tst_level_meter_overlay.moc"
