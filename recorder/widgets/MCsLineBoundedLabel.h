#pragma once

#include <QLabel>

class QTextDocument;

// A word-wrapped label that, given less height than its text needs, shows the
// whole lines that fit, the last one ending in an ellipsis, instead of lines
// cut through; text() stays the whole text (a tool tip may show it). Rich
// text keeps its markup. Interface thread only.
class MCsLineBoundedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MCsLineBoundedLabel(QWidget *parent = nullptr);

    // Whether the height it has leaves part of its text unseen.
    bool isCut() const;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    // The text laid out as the label lays it out, at its contents' width.
    void layOut(QTextDocument &doc) const;
};
