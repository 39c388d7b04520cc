#pragma once

#include <QWidget>

// A thin horizontal level bar (0..1) with a mark at the highest level it was
// ever given. Interface thread only.
class MCsLevelMeter : public QWidget
{
    Q_OBJECT
public:
    static constexpr int kDefaultBarHeight = 2;
    static constexpr int kMinimumWidth = 40;

    explicit MCsLevelMeter(QWidget *parent = nullptr);

    // Clamps to 0..1, raises the peak mark, repaints only when the level moved.
    void setLevel(double value);
    void setBarHeight(int pixels);

    double level() const { return m_level; }
    double peak() const { return m_peak; }
    int barHeight() const { return m_barHeight; }

    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;

private:
    double m_level = 0.0;
    double m_peak = 0.0; // never lowered: the maximum since construction
    int m_barHeight = kDefaultBarHeight;
};
