// The label that shows the whole lines of its text that fit its height: cut
// or not, at any height it shows text (its first line at least), the last
// line shown ends in an ellipsis, nothing is drawn cut through, and the
// heights it offers are whole lines.
#include "recorder/widgets/MCsLineBoundedLabel.h"

#include <QAbstractTextDocumentLayout>
#include <QTextBlock>
#include <QTextDocument>
#include <QTextLayout>
#include <QtTest>

namespace {
constexpr QChar kEllipsis(0x2026);
constexpr int kWidth = 300;

// The size/duration note's kind of text: rich, with bold parts and a break.
const char kRich[] =
    "Note: The current splitting mode is that each file cannot exceed <b>5.00 MB</b>. <b>With the current "
    "settings (WAV 48000 Hz / 2 ch, 1536 kbps), each file records about 00:27.</b> To modify this, please "
    "click \"Settings\" -&gt; \"File Length Limitation\" -&gt; \"Limitation type\" to make changes.<br>"
    "Total output for this session is limited to <b>500 MB</b>.";
const char kPlain[] =
    "A plain text of several lines, long enough to wrap a few times at the width of three hundred pixels, "
    "so that any height short of the whole cuts it somewhere, and a few more words to be sure it takes more "
    "than four lines in any font.";

// The lines a text takes in the label at its width, as an independent
// layout of the same text finds them: where each starts in the plain text
// and where its bottom is.
struct Line
{
    int start = 0;
    qreal bottom = 0;
};

QList<Line> linesOf(const MCsLineBoundedLabel &l, const QString &text)
{
    QTextDocument doc;
    doc.setDefaultFont(l.font());
    doc.setDocumentMargin(0);
    if (Qt::mightBeRichText(text))
        doc.setHtml(text);
    else
        doc.setPlainText(text);
    doc.setTextWidth(l.contentsRect().width());
    doc.size();
    QList<Line> out;
    for (QTextBlock b = doc.begin(); b.isValid(); b = b.next())
        for (int i = 0; i < b.layout()->lineCount(); ++i) {
            const QTextLine line = b.layout()->lineAt(i);
            out.append({b.position() + line.textStart(), b.layout()->position().y() + line.y() + line.height()});
        }
    return out;
}

QList<qreal> lineBottoms(const MCsLineBoundedLabel &l, const QString &text)
{
    QList<qreal> out;
    for (const Line &line : linesOf(l, text))
        out << line.bottom;
    return out;
}

QImage grabbed(QWidget &w)
{
    QImage img(w.size(), QImage::Format_ARGB32);
    img.fill(Qt::white);
    w.render(&img);
    return img;
}

// Rows that carry ink (anything darker than the white it is drawn on).
QList<bool> inkRows(const QImage &img)
{
    QList<bool> rows(img.height(), false);
    for (int y = 0; y < img.height(); ++y)
        for (int x = 0; x < img.width() && !rows[y]; ++x)
            rows[y] = qGray(img.pixel(x, y)) < 160;
    return rows;
}

QString plainOf(const QString &text)
{
    QTextDocument doc;
    if (Qt::mightBeRichText(text))
        doc.setHtml(text);
    else
        doc.setPlainText(text);
    return doc.toPlainText();
}
} // namespace

class TestLineBoundedLabel : public QObject
{
    Q_OBJECT
private slots:
    // Every height from none to more than the text needs, for a rich and a
    // plain text, left to right and right to left.
    void showsTheWholeLinesThatFit_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<Qt::LayoutDirection>("direction");
        QTest::newRow("rich") << QString::fromUtf8(kRich) << Qt::LeftToRight;
        QTest::newRow("plain") << QString::fromUtf8(kPlain) << Qt::LeftToRight;
        QTest::newRow("rich, right to left") << QString::fromUtf8(kRich) << Qt::RightToLeft;
    }

    void showsTheWholeLinesThatFit()
    {
        QFETCH(QString, text);
        QFETCH(Qt::LayoutDirection, direction);
        MCsLineBoundedLabel label;
        QFont small = label.font();
        small.setItalic(true);
        small.setPointSize(8);
        label.setFont(small);
        label.setLayoutDirection(direction);
        label.setText(text);
        label.resize(kWidth, 100);
        const QList<qreal> bottoms = lineBottoms(label, text);
        QVERIFY2(bottoms.size() >= 4, qPrintable(QString::number(bottoms.size())));
        const int whole = qCeil(bottoms.last());
        const QString plain = plainOf(text);
        MCsLineBoundedLabel empty;
        empty.setFont(small);
        for (int height = 0; height <= whole + 10; ++height) {
            label.resize(kWidth, height);
            empty.resize(kWidth, height);
            const QString at = QStringLiteral("at %1 px of %2").arg(height).arg(whole);
            // The lines that fit whole; the first whatever the height.
            qsizetype fit = 0;
            while (fit < bottoms.size() && qRound(bottoms.at(fit)) <= height)
                ++fit;
            const bool cut = fit < bottoms.size();
            QCOMPARE(label.isCut(), cut);
            fit = std::max<qsizetype>(fit, 1);
            const QString shown = label.shownText();
            if (!cut) {
                QCOMPARE(shown, plain);
            } else {
                QVERIFY2(shown.endsWith(kEllipsis), qPrintable(at + ": " + shown));
                const QString kept = shown.chopped(1);
                QVERIFY2(!kept.trimmed().isEmpty(), qPrintable(at));
                QVERIFY2(plain.startsWith(kept), qPrintable(at + ": " + shown));
                // As many lines as fit: the text shown reaches into the
                // last of them (the ellipsis takes at most its last word).
                const QList<Line> lines = linesOf(label, text);
                QVERIFY2(kept.size() > lines.at(fit - 1).start,
                         qPrintable(QStringLiteral("%1: %2 lines fit, shown: %3").arg(at).arg(fit).arg(shown)));
                if (fit < lines.size())
                    QVERIFY2(kept.size() <= lines.at(fit).start, qPrintable(at + ": " + shown));
            }
            // What it shows is drawn: ink on each line shown and none below
            // them (no line drawn cut through); an empty label draws none.
            // (Lower than its first line, the label has no room to judge.)
            if (height < qCeil(bottoms.first()))
                continue;
            const QList<bool> rows = inkRows(grabbed(label));
            QVERIFY2(!inkRows(grabbed(empty)).contains(true), qPrintable(at));
            const int shownLines = int(cut ? fit : bottoms.size());
            for (int line = 0; line < shownLines; ++line) {
                const int top = line == 0 ? 0 : qRound(bottoms.at(line - 1));
                const int bottom = std::min(height, qRound(bottoms.at(line)));
                bool ink = false;
                for (int y = top; y < bottom && !ink; ++y)
                    ink = rows.at(y);
                QVERIFY2(ink, qPrintable(QStringLiteral("%1: line %2 of %3 drawn blank").arg(at).arg(line + 1).arg(shownLines)));
            }
            if (cut && fit > 0 && height > qCeil(bottoms.at(fit - 1)))
                for (int y = qCeil(bottoms.at(fit - 1)) + 1; y < height; ++y)
                    QVERIFY2(!rows.at(y), qPrintable(QStringLiteral("%1: ink at row %2 below the lines shown").arg(at).arg(y)));
        }
    }

    // The heights it offers a layout are whole lines: never below its first
    // line, never above the whole text, and the lines they hold are drawn
    // uncut at that height.
    void offersHeightsOfWholeLines()
    {
        MCsLineBoundedLabel label;
        label.setText(QString::fromUtf8(kRich));
        label.setContentsMargins(2, 3, 2, 3);
        label.resize(kWidth, 100);
        const QList<qreal> bottoms = lineBottoms(label, label.text());
        const int frame = 6;
        const int whole = qCeil(bottoms.last()) + frame;
        QCOMPARE(label.heightOfLinesWithin(kWidth, 100000), whole);
        QCOMPARE(label.heightOfLinesWithin(kWidth, 0), qCeil(bottoms.first()) + frame);
        for (int max = 0; max <= whole; ++max) {
            const int h = label.heightOfLinesWithin(kWidth, max);
            QVERIFY(h >= qCeil(bottoms.first()) + frame);
            QVERIFY(h <= std::max(max, qCeil(bottoms.first()) + frame));
            bool isLineEnd = false;
            for (qreal b : bottoms)
                isLineEnd = isLineEnd || h == qCeil(b) + frame;
            QVERIFY2(isLineEnd, qPrintable(QStringLiteral("%1 within %2").arg(h).arg(max)));
            label.resize(kWidth, h);
            QVERIFY(!label.shownText().isEmpty());
        }
        label.setText(QString());
        QCOMPARE(label.heightOfLinesWithin(kWidth, 100), 0);
        QCOMPARE(label.shownText(), QString());
        QVERIFY(!label.isCut());
    }
};

QTEST_MAIN(TestLineBoundedLabel)
#include "tst_line_bounded_label.moc"
