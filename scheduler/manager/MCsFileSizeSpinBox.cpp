/*
 * Holds a byte count as a displayed number plus a unit. Both setBytes and the user's edits choose
 * the unit through unitFor and switch it in applyUnit, which blocks onValueChanged while it works.
 */
#include "scheduler/manager/MCsFileSizeSpinBox.h"

namespace Scheduler {

namespace {
// Both limits belong to the smaller unit: 2097152 bytes show as 2048 KB, and one byte more selects
// MB.
constexpr qint64 kTwoMegabytes = 2097152;
constexpr qint64 kTwoGigabytes = 2147483648LL;
} // namespace

MCsFileSizeSpinBox::MCsFileSizeSpinBox(QWidget *parent)
    : QDoubleSpinBox(parent)
{
    applyUnit(Kilobytes, kMinBytes);
    connect(this, qOverload<double>(&QDoubleSpinBox::valueChanged), this, &MCsFileSizeSpinBox::onValueChanged);
}

qint64 MCsFileSizeSpinBox::factor(Unit unit)
{
    switch (unit) {
    case Kilobytes: return 1024;
    case Megabytes: return 1048576;
    case Gigabytes: return 1073741824LL;
    }
    return 1024;
}

MCsFileSizeSpinBox::Unit MCsFileSizeSpinBox::unitFor(qint64 bytes)
{
    if (bytes > kTwoGigabytes)
        return Gigabytes;
    if (bytes > kTwoMegabytes)
        return Megabytes;
    return Kilobytes;
}

void MCsFileSizeSpinBox::setBytes(qint64 bytes)
{
    if (bytes < kMinBytes)
        bytes = kMinBytes;
    if (bytes > kMaxBytes) {
        applyUnit(Gigabytes, kMaxBytes);
        return;
    }
    applyUnit(unitFor(bytes), bytes);
}

qint64 MCsFileSizeSpinBox::bytes() const
{
    // Computed from the rounded display, so setBytes(3000000) shows 2.9 MB and reads back as
    // 3040870.
    return static_cast<qint64>(value() * static_cast<double>(factor(m_unit)));
}

void MCsFileSizeSpinBox::applyUnit(Unit unit, qint64 bytes)
{
    // The setters below can emit valueChanged while unit, range and value disagree. Decimals come
    // first because range and value are rounded to them.
    m_updating = true;
    m_unit = unit;
    const double f = static_cast<double>(factor(unit));
    setDecimals(unit == Kilobytes ? 0 : 1);
    setSuffix(unit == Kilobytes ? QStringLiteral(" KB") : unit == Megabytes ? QStringLiteral(" MB") : QStringLiteral(" GB"));
    setSingleStep(unit == Kilobytes ? 10.0 : 0.1);
    setRange(static_cast<double>(kMinBytes) / f, static_cast<double>(kMaxBytes) / f);
    setValue(static_cast<double>(bytes) / f);
    m_updating = false;
}

void MCsFileSizeSpinBox::onValueChanged(double newDisplayValue)
{
    if (m_updating)
        return;
    qint64 b = static_cast<qint64>(newDisplayValue * static_cast<double>(factor(m_unit)));
    Unit unit;
    // Needed in GB, where the lower bound of 200 KB rounds to 0.0.
    if (b < kMinBytes) {
        b = kMinBytes;
        unit = Kilobytes;
    } else if (b > kMaxBytes) {
        b = kMaxBytes;
        unit = Gigabytes;
    } else {
        unit = unitFor(b);
    }
    // Stepping down from 2.0 to 1.9 MB gives 1992294 bytes and switches to 1946 KB.
    if (unit != m_unit)
        applyUnit(unit, b);
}

} // namespace Scheduler
