#pragma once

#include <QDoubleSpinBox>

namespace Scheduler {

// Size entry for the "stop by file size" condition: shows the value in KB, MB or
// GB (powers of 1024) and switches the unit by itself as the value crosses 2 MB
// or 2 GB; the value is always kept between 200 KB and 10 TB. GUI thread only.
class MCsFileSizeSpinBox : public QDoubleSpinBox
{
    Q_OBJECT

public:
    enum Unit { Kilobytes = 0, Megabytes = 1, Gigabytes = 2 };

    static constexpr qint64 kMinBytes = 204800;             // 200 KB
    static constexpr qint64 kMaxBytes = 10995116277760LL;   // 10 TB

    explicit MCsFileSizeSpinBox(QWidget *parent = nullptr);

    void setBytes(qint64 bytes);
    qint64 bytes() const;
    Unit unit() const { return m_unit; }

private slots:
    void onValueChanged(double newDisplayValue);

private:
    static Unit unitFor(qint64 bytes);
    static qint64 factor(Unit unit);
    void applyUnit(Unit unit, qint64 bytes);

    Unit m_unit = Kilobytes;
    bool m_updating = false;
};

} // namespace Scheduler
