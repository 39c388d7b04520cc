// The two live audio displays, fed real PCM blocks and stepped by hand.
#include "recorder/player/MCsWaveformRealTimeWidget.h"
#include "recorder/mainwindow/MCsWaveformReverseWidget.h"

#include <QPaintEvent>
#include <QtEndian>
#include <QtTest>

#include <cmath>

namespace {
QAudioFormat format(int rate, int channels, QAudioFormat::SampleFormat sf)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sf);
    return f;
}

// Stereo 16-bit sine, left channel at `left`, right at `right` (0..1).
QByteArray tone16(int frames, double left, double right)
{
    QByteArray out(frames * 4, Qt::Uninitialized);
    for (int i = 0; i < frames; ++i) {
        const double s = std::sin(2 * M_PI * 440.0 * i / 48000.0);
        qToLittleEndian<qint16>(static_cast<qint16>(s * left * 32767), out.data() + i * 4);
        qToLittleEndian<qint16>(static_cast<qint16>(s * right * 32767), out.data() + i * 4 + 2);
    }
    return out;
}
// Counts the reverse widget's paint events and the area they cover.
class CountingReverse : public MCsWaveformReverseWidget
{
public:
    int paints = 0;
    QRect painted;

protected:
    void paintEvent(QPaintEvent *e) override
    {
        ++paints;
        painted |= e->rect();
        MCsWaveformReverseWidget::paintEvent(e);
    }
};
} // namespace

class TestWaveformWidgets : public QObject
{
    Q_OBJECT
private slots:
    void reverseAveragesBlockLevelsPerStep()
    {
        MCsWaveformReverseWidget w;
        w.resize(50, 100);
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        w.animateBlocks();
        QCOMPARE(w.levels().size(), 50);
        w.updateWaveform(tone16(2400, 0.3, 0.3));
        w.updateWaveform(QByteArray(2400 * 4, 0));
        QCOMPARE(w.pendingBlocks(), 2);
        w.animateBlocks();
        const int loudOnly = [] {
            MCsWaveformReverseWidget v;
            v.resize(50, 100);
            v.setFormat(format(48000, 2, QAudioFormat::Int16));
            v.updateWaveform(tone16(2400, 0.3, 0.3));
            v.animateBlocks();
            return v.levels().last();
        }();
        QVERIFY(loudOnly > 0);
        // The mean of the two blocks' levels, not of their samples.
        QCOMPARE(w.levels().last(), loudOnly / 2);
        // A step without blocks adds an empty column.
        w.animateBlocks();
        QCOMPARE(w.levels().last(), 0);
    }

    void reverseMarksRecordingColumns()
    {
        MCsWaveformReverseWidget w;
        w.resize(10, 60);
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        w.animateBlocks();
        QCOMPARE(w.marks().last(), quint8(0));
        w.setRecordingMark(); // the newest column turns green at once
        QCOMPARE(w.marks().last(), quint8(1));
        w.animateBlocks();
        w.clearRecordingMark();
        w.animateBlocks();
        const QList<quint8> marks = w.marks();
        QCOMPARE(marks.at(marks.size() - 1), quint8(0));
        QCOMPARE(marks.at(marks.size() - 2), quint8(1)); // history keeps its colour
        QCOMPARE(marks.at(marks.size() - 3), quint8(1));
    }

    void reverseResizeKeepsNewestColumns()
    {
        MCsWaveformReverseWidget w;
        w.resize(20, 60);
        w.show(); // resize events reach a shown widget at once
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        w.updateWaveform(tone16(960, 0.5, 0.5));
        w.animateBlocks();
        const int newest = w.levels().last();
        w.resize(30, 60);
        QCOMPARE(w.levels().size(), 30);
        QCOMPARE(w.levels().first(), 0); // widened on the old side
        QCOMPARE(w.levels().last(), newest);
        w.resize(5, 60);
        QCOMPARE(w.levels().size(), 5);
        QCOMPARE(w.levels().last(), newest);
    }

    void reverseIgnoresBlocksWithoutFormatAndNeedsFormatToShow()
    {
        MCsWaveformReverseWidget w;
        w.updateWaveform(tone16(100, 0.5, 0.5));
        QCOMPARE(w.pendingBlocks(), 0);
        QTest::ignoreMessage(QtWarningMsg, "[WaveformReverse] Audio format not set!");
        w.startShowWave();
        QVERIFY(!w.isShowing());
        w.setFormat(format(16000, 1, QAudioFormat::Int16));
        w.startShowWave();
        QVERIFY(w.isShowing());
        w.stopShowWave();
        QVERIFY(!w.isShowing());
    }

    void reverseDrawsMirroredBars()
    {
        MCsWaveformReverseWidget w;
        w.resize(40, 41); // odd height: the lower bar starts one pixel lower
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        w.setRecordingMark();
        for (int i = 0; i < 40; ++i) {
            w.updateWaveform(tone16(960, 0.9, 0.9));
            w.animateBlocks();
        }
        QImage img(w.size(), QImage::Format_ARGB32);
        w.render(&img);
        // Green above and below the white centre line at y = 20.
        QVERIFY(qGreen(img.pixel(35, 15)) > 200 && qRed(img.pixel(35, 15)) < 150);
        QVERIFY(qGreen(img.pixel(35, 26)) > 200 && qRed(img.pixel(35, 26)) < 150);
        QCOMPARE(img.pixel(35, 20) & 0xffffff, 0xffffffu);
    }

    void reversePictureFollowsStepsAndMarks()
    {
        // The picture is composed once per change and copied for every repaint,
        // whole or in part; a change (a step, a mark) must show at the next one.
        MCsWaveformReverseWidget w;
        w.resize(60, 40);
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        auto picture = [&w](const QRegion &region = QRegion()) {
            QImage img(w.size(), QImage::Format_RGB32);
            img.fill(Qt::magenta);
            // A part is drawn at its own place (the source region starts at the offset).
            w.render(&img, region.isEmpty() ? QPoint() : region.boundingRect().topLeft(), region);
            return img;
        };
        const QImage empty = picture();
        QCOMPARE(picture(), empty);
        for (int i = 0; i < 10; ++i) {
            w.updateWaveform(tone16(960, 0.9, 0.9));
            w.animateBlocks();
        }
        const QImage bars = picture();
        QVERIFY(bars != empty);
        QCOMPARE(picture(), bars);
        // Grey while idle; the newest column turns green when the mark is set.
        QVERIFY(qRed(bars.pixel(59, 15)) == qGreen(bars.pixel(59, 15)));
        w.setRecordingMark();
        const QImage marked = picture();
        QVERIFY(qGreen(marked.pixel(59, 15)) > 200 && qRed(marked.pixel(59, 15)) < 150);
        // A repaint of a part copies that part of the same picture.
        const QRect part(50, 5, 10, 30);
        const QImage partial = picture(part);
        for (int y = 0; y < w.height(); ++y)
            for (int x = 0; x < w.width(); ++x)
                QCOMPARE(partial.pixel(x, y), part.contains(x, y) ? marked.pixel(x, y) : QColor(Qt::magenta).rgb());
        // One more step moves the history left by a column.
        w.animateBlocks();
        const QImage stepped = picture();
        QCOMPARE(stepped.pixel(58, 15), marked.pixel(59, 15));
        QCOMPARE(stepped.pixel(59, 15) & 0xffffff, empty.pixel(59, 15) & 0xffffff);
    }

    void reverseRepaintsOnlyWhatMoved()
    {
        CountingReverse w;
        w.resize(80, 40);
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        for (int i = 0; i < 3; ++i)
            QCoreApplication::processEvents();
        // Silence after silence: every column keeps its (empty) bar.
        w.paints = 0;
        for (int i = 0; i < 5; ++i) {
            w.animateBlocks();
            QCoreApplication::processEvents();
        }
        QCOMPARE(w.paints, 0);
        // One loud step: only the newest column changes.
        w.painted = QRect();
        w.updateWaveform(tone16(960, 0.9, 0.9));
        w.animateBlocks();
        QTRY_VERIFY(w.paints > 0);
        QVERIFY(w.painted.right() == 79 && w.painted.left() >= 78);
        QVERIFY(w.levels().last() > 0);
        // The next silent step moves that bar left: two columns change.
        w.painted = QRect();
        const int before = w.paints;
        w.animateBlocks();
        QTRY_VERIFY(w.paints > before);
        QVERIFY(w.painted.left() >= 77 && w.painted.right() == 79);
    }

    void realTimeUsesLeftChannelAndBoostsQuietBands()
    {
        MCsWaveformRealTimeWidget w;
        w.resize(200, 100);
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        w.updateWaveform(tone16(960, 0.5, 0.5));
        QVERIFY(w.bandLevels().isEmpty()); // not showing yet
        w.startShowWave();
        w.updateWaveform(tone16(4800, 0.0, 0.9));
        QCOMPARE(w.bandLevels().size(), 10);
        for (float b : w.bandLevels())
            QCOMPARE(b, 0.0f); // the right channel is not shown
        QVERIFY(w.isSilent());

        QCOMPARE(MCsWaveformRealTimeWidget::boostedLevel(0.05f), 0.225f);
        QCOMPARE(MCsWaveformRealTimeWidget::boostedLevel(0.2f), 0.2f);
        QCOMPARE(MCsWaveformRealTimeWidget::boostedLevel(1.5f), 1.0f);
    }

    void realTimeIgnoresInt32AndClearsOnStop()
    {
        MCsWaveformRealTimeWidget w;
        w.resize(100, 80);
        w.setFormat(format(48000, 1, QAudioFormat::Int32));
        w.startShowWave();
        w.updateWaveform(QByteArray(4000, 0x40));
        QVERIFY(w.bandLevels().isEmpty());
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        w.updateWaveform(tone16(960, 0.5, 0.5));
        QVERIFY(!w.bandLevels().isEmpty());
        w.stopShowWave();
        QVERIFY(w.bandLevels().isEmpty());
        QVERIFY(!w.isShowing());
    }

    void realTimeBarsRiseAndCapsRestOnThem()
    {
        MCsWaveformRealTimeWidget w;
        w.resize(100, 110);
        w.setFormat(format(48000, 2, QAudioFormat::Int16));
        w.startShowWave();
        w.updateWaveform(QByteArray(960 * 4, 0)); // first block silent: bars at the bottom
        for (int i = 0; i < 5; ++i) {
            QTest::qWait(15); // silence ends only after 10 ms
            w.updateWaveform(tone16(960, 0.8, 0.8));
        }
        QVERIFY(!w.isSilent());
        const float startTop = w.barTops().first();
        for (int i = 0; i < 60; ++i) {
            w.updateWaveform(tone16(960, 0.8, 0.8));
            w.animateBlocks();
        }
        QVERIFY(w.barTops().first() < startTop - 20); // the bar rose
        for (int i = 0; i < w.capTops().size(); ++i) {
            QVERIFY(w.capTops().at(i) >= 0.0f);
            QVERIFY(std::fabs(w.capTops().at(i) - w.barTops().at(i)) <= 3.0f);
        }
    }
};

QTEST_MAIN(TestWaveformWidgets)
#include "tst_waveform_widgets.moc"
