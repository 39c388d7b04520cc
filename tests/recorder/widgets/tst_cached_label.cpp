// The label that keeps a picture of its text: drawn as a plain label draws
// it, drawn again only when something it shows has changed.
#include "recorder/widgets/MCsCachedLabel.h"

#include <QLabel>
#include <QtTest>

namespace {
// The clock's look over the waveform: white bold text, transparent.
const char kClockStyle[] =
    "QLabel {    color: white;     font-size: 13pt;    font-weight: bold;    background: transparent;}";

// Draws the widget without showing it. Passing only DrawChildren leaves out the window background,
// so the black fill stays and any light in the picture comes from the text.
QImage render(QWidget &w)
{
    QImage img(w.size(), QImage::Format_RGB32);
    img.fill(Qt::black);
    w.render(&img, QPoint(), QRegion(), QWidget::DrawChildren);
    return img;
}

// The bounding box of the lit pixels, and how much light there is.
struct Ink
{
    // Stays a null rectangle when no pixel is lit; uniting a null rectangle with a pixel gives
    // just that pixel.
    QRect box;
    qint64 light = 0;
};

Ink ink(const QImage &img)
{
    Ink r;
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width(); ++x) {
            const int v = qGray(img.pixel(x, y));
            // Grey values up to 40 are ignored, so the faintest edge smoothing neither widens the
            // box nor adds to the light.
            if (v > 40) {
                r.box |= QRect(x, y, 1, 1);
                r.light += v;
            }
        }
    return r;
}

// A template so that the plain and the cached label go through the very same calls with their own
// types, and any difference in the pictures comes from the drawing.
template<typename Label>
void setUp(Label &l, const QString &text, Qt::Alignment align)
{
    l.setStyleSheet(QLatin1String(kClockStyle));
    l.setAlignment(align);
    l.setText(text);
    l.setGeometry(0, 0, 140, 30);
    // The label is not shown, so the style sheet's font and colour are applied here explicitly
    // before anything is drawn.
    l.ensurePolished();
}
} // namespace

// Two things are observed: the pixels a label produces, and renderCount(), which tells how often
// the cached picture was made. Pixels alone could not show whether the cache was used.
class TestCachedLabel : public QObject
{
    Q_OBJECT
private slots:
    void looksLikeAPlainLabel_data()
    {
        // The alignment travels as a plain int and is turned back into Qt::Alignment by the test.
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("align");
        QTest::newRow("clock, left") << QStringLiteral("01:23:45.67") << int(Qt::AlignLeft | Qt::AlignVCenter);
        QTest::newRow("clock, right") << QStringLiteral("00:00:09.90") << int(Qt::AlignRight | Qt::AlignVCenter);
        QTest::newRow("clock, centred") << QStringLiteral("12:00") << int(Qt::AlignCenter);
        QTest::newRow("words") << QStringLiteral("Paused") << int(Qt::AlignLeft | Qt::AlignVCenter);
    }

    void looksLikeAPlainLabel()
    {
        QFETCH(QString, text);
        QFETCH(int, align);
        QLabel plain;
        MCsCachedLabel cached;
        setUp(plain, text, Qt::Alignment(align));
        setUp(cached, text, Qt::Alignment(align));
        const Ink want = ink(render(plain));
        const Ink got = ink(render(cached));
        // Without this, two blank pictures would agree with each other and pass.
        QVERIFY(want.light > 0);
        QCOMPARE(cached.renderCount(), 1);
        // Same place within a pixel (characters set side by side round their
        // positions), and about the same amount of light.
        QVERIFY2(std::abs(got.box.left() - want.box.left()) <= 1 && std::abs(got.box.right() - want.box.right()) <= 2
                     && std::abs(got.box.top() - want.box.top()) <= 1
                     && std::abs(got.box.bottom() - want.box.bottom()) <= 1,
                 qPrintable(QStringLiteral("plain %1,%2 %3x%4, cached %5,%6 %7x%8")
                                .arg(want.box.x()).arg(want.box.y()).arg(want.box.width()).arg(want.box.height())
                                .arg(got.box.x()).arg(got.box.y()).arg(got.box.width()).arg(got.box.height())));
        // The total may differ by a tenth either way: a plain label with a light of 50000 accepts
        // 45000 to 55000.
        QVERIFY2(std::abs(got.light - want.light) <= want.light / 10,
                 qPrintable(QStringLiteral("light %1 against %2").arg(got.light).arg(want.light)));
    }

    void drawsTheTextOncePerChange()
    {
        MCsCachedLabel l;
        setUp(l, QStringLiteral("00:00:00.00"), Qt::AlignLeft | Qt::AlignVCenter);
        const QImage first = render(l);
        // Six draws in all, counting the first, must be identical and leave the count at 1.
        for (int i = 0; i < 5; ++i)
            QCOMPARE(render(l), first);
        QCOMPARE(l.renderCount(), 1);

        // Setting an equal string must not discard the picture.
        l.setText(QStringLiteral("00:00:00.00")); // the same text
        render(l);
        QCOMPARE(l.renderCount(), 1);

        // From here on the counts add up, 2 for the text, 3 for the style, 4 for the size and 5
        // for the alignment. Each change is drawn before the next one is made so that its own step
        // can be seen.
        l.setText(QStringLiteral("00:00:01.10"));
        const QImage second = render(l);
        QCOMPARE(l.renderCount(), 2);
        QVERIFY(second != first);

        // What else it shows: colour, size, alignment.
        l.setStyleSheet(QStringLiteral("QLabel { color: red; font-size: 13pt; font-weight: bold; }"));
        const QImage red = render(l);
        QCOMPARE(l.renderCount(), 3);
        QVERIFY(ink(red).light > 0);
        bool reddish = false;
        // One pixel with strong red and little green is enough. The earlier white text could not
        // pass, since its red and green are about equal, so a stale picture is caught.
        for (int y = 0; y < red.height() && !reddish; ++y)
            for (int x = 0; x < red.width() && !reddish; ++x)
                reddish = qRed(red.pixel(x, y)) > 150 && qGreen(red.pixel(x, y)) < 60;
        QVERIFY(reddish);
        l.resize(200, 40);
        render(l);
        QCOMPARE(l.renderCount(), 4);
        l.setAlignment(Qt::AlignRight | Qt::AlignVCenter);
        const QImage right = render(l);
        QCOMPARE(l.renderCount(), 5);
        // The label is now 200 pixels wide, so right-aligned text has to end near column 199; left
        // over from the old alignment it would end well before 180.
        QVERIFY(ink(right).box.right() > 180);
    }

    void richTextIsDrawnByTheLabel()
    {
        MCsCachedLabel l;
        setUp(l, QStringLiteral("<b>Rec</b>"), Qt::AlignLeft | Qt::AlignVCenter);
        const Ink drawn = ink(render(l));
        QVERIFY(drawn.light > 0);
        // The count stays at 0 although something was drawn: markup bypasses the cached picture.
        QCOMPARE(l.renderCount(), 0);
        // Back to plain text: the picture is used again.
        l.setText(QStringLiteral("00:00:02.00"));
        render(l);
        render(l);
        // Two draws of plain text add a single render, and the rich text before them added none.
        QCOMPARE(l.renderCount(), 1);
    }
};

// Widgets need a full QApplication, which this macro creates.
QTEST_MAIN(TestCachedLabel)
#include "tst_cached_label.moc"
