#pragma once

#include <QWidget>

class QLabel;
class QProgressBar;

// A dark translucent cover with a centred message and an endless busy bar,
// laid over its parent while slow work runs. The owner hides it when done and
// keeps its size equal to the parent's. Interface thread only.
class MCsOverlayMask : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kBusyBarWidth = 200;
    static constexpr int kBusyBarHeight = 6;
    static constexpr int kBusyBarBelowCentre = 30;

    explicit MCsOverlayMask(QWidget *parent = nullptr);

    // Covers the whole parent, shows the text and raises itself.
    void showMessage(const QString &text);

    QLabel *label() const { return m_label; }
    QProgressBar *busyBar() const { return m_busyBar; }

protected:
    void resizeEvent(QResizeEvent *event) override;
    void paintEvent(QPaintEvent *event) override;

private:
    void layoutChildren();

    QLabel *m_label = nullptr;
    QProgressBar *m_busyBar = nullptr;
};
