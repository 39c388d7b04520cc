// The two live audio displays, fed real PCM blocks and stepped by hand.
#include "recorder/player/MCsWaveformRealTimeWidget.h"
#include "recorder/mainwindow/MCsWaveformReverseWidget.h"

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
