#pragma once

#include <QLabel>
#include <QString>

// A one-line label that shows as much of its text as its own width allows,
// the rest cut to an ellipsis, and fits it again whenever its width, font or
// style changes, so a text set before the window is laid out still shows in
// full where it fits. It never asks its layout for the whole text's width.
// Interface thread only.
class MCsElidedLabel : public QLabel
{
    Q_OBJECT
public:
    explicit MCsElidedLabel(QWidget *parent = nullptr);

    // The whole text; what shows is text().
    void setFullText(const QString &text);
    QString fullText() const { return m_full; }

    QSize minimumSizeHint() const override;

protected:
    void resizeEvent(QResizeEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void fit();

    QString m_full;
    QString m_shown; // what fit() last showed; any other text() was set as a whole
};
