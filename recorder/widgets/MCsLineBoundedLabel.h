#pragma once

#include <QLabel>

class QTextDocument;

// A word-wrapped label that, given less height than its text needs, shows the
// whole lines that fit, the last one ending in an ellipsis, instead of lines
// cut through; its first line shows whatever its height. text() stays the
// whole text (a tool tip may show it). Rich text keeps its markup. Interface
// thread only.
class MCsLineBoundedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MCsLineBoundedLabel(QWidget *parent = nullptr);

    // Whether the height it has leaves part of its text unseen.
    bool isCut() const;
    // The text as it is drawn, as plain text: the whole text when it fits,
    // else the lines shown, the last ending in the ellipsis.
    QString shownText() const;
    // The height of the whole lines of its text that fit within maxHeight
    // when the label is labelWidth wide: never less than its first line
    // (0 without text), never more than the whole text needs.
    int heightOfLinesWithin(int labelWidth, int maxHeight) const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The text laid out as the label lays it out, at the text width a label
    // labelWidth wide has.
    void layOut(QTextDocument &doc, int labelWidth) const;
    // The height its text has for drawing at its present size.
    int textHeight() const;
    // Cuts the laid-out text after the last line within height (after the
    // first line at least), the last kept ending in the ellipsis; false
    // when the whole text fits.
    bool cut(QTextDocument &doc, int height) const;
};
