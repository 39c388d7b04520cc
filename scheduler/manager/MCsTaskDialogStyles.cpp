/*
 * Gives check boxes, spin boxes, switches and scroll bars one look whatever the platform style
 * draws. Check and spin boxes get a proxy style that paints them; switches, scroll bars and font
 * sizes are done with style sheets. The apply functions for whole windows search below a root
 * object and mark each widget they treat, so they can be called again after widgets are added. A
 * switch carries the check box mark too, so applySwitchStyle has to run before applyCheckBoxStyle
 * reaches that box.
 */
#include "scheduler/manager/MCsTaskDialogStyles.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QPainter>
#include <QPainterPath>
#include <QProxyStyle>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyleOption>

namespace Scheduler {

namespace {

// Names of dynamic properties set on the widgets. A property that was never set reads as an
// invalid variant, whose toBool is false, so an untreated widget needs no preparation.
constexpr const char *kCheckMarker = "win10CheckBoxStyleApplied";
constexpr const char *kSpinMarker = "win10SpinBoxStyleApplied";
constexpr const char *kScrollMarker = "win11ScrollBarStyleApplied";

// The switch widget is larger than its 42 by 22 indicator, leaving 10 pixels across and 6 down.
constexpr int kSwitchWidth = 52;
constexpr int kSwitchHeight = 28;
// The indicator is the size the images are drawn at.
const char *const kSwitchSheet =
    "QCheckBox { spacing: 0px; }"
    "QCheckBox::indicator { width: 42px; height: 22px; }"
    "QCheckBox::indicator:unchecked { image: url(:/images/switch_off.png); }"
    "QCheckBox::indicator:checked { image: url(:/images/switch_on.png); }";

// The spin-box frame, as the window's style sheet draws its line edits.
constexpr QRgb kFrameBorder = 0xffcfd6dd;
// Equals QColor(74, 144, 226), the fill of a ticked check box. A focus frame in this blue would
// vanish against that fill, hence the darker one used there.
constexpr QRgb kFrameFocus = 0xff4a90e2;
constexpr QRgb kFrameDisabled = 0xffdddddd;
constexpr QRgb kFieldBase = 0xffffffff;
constexpr QRgb kFieldDisabled = 0xfff0f0f0;
constexpr qreal kFrameRadius = 4.0;

// A bar 14 pixels thick less its 2 pixel margin leaves 12 for the handle, so a radius of 6 gives
// round ends. The minimum of 48 keeps the handle easy to grab when the content is long, and the
// zero-sized line controls remove the arrow buttons.
const char *const kScrollBarSheet =
    "QScrollBar:vertical { width: 14px; margin: 2px 2px 2px 0px; background: transparent; }"
    "QScrollBar:horizontal { height: 14px; margin: 0px 2px 2px 2px; background: transparent; }"
    "QScrollBar::handle { background: #b7bec7; border-radius: 6px; }"
    "QScrollBar::handle:vertical { min-height: 48px; }"
    "QScrollBar::handle:horizontal { min-width: 48px; }"
    "QScrollBar::handle:hover { background: #98a2ad; }"
    "QScrollBar::handle:pressed { background: #7d8792; }"
    "QScrollBar::add-line, QScrollBar::sub-line { width: 0px; height: 0px; border: none; background: none; }"
    "QScrollBar::add-page, QScrollBar::sub-page { background: transparent; }";

// Replaces only the check box indicator and its size; label, layout and all other elements still
// come from the base style. The colours depend on the option's state flags alone, so the style
// keeps no data between calls.
class Windows10LikeCheckBoxStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override
    {
        if (element != PE_IndicatorCheckBox || !option || !painter) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        // The painter belongs to the caller, so pen, brush and render hint are put back by the
        // restore at the end.
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        // The inset leaves room for the frame, since a pen stroke lies half outside the rectangle
        // it follows. The 16 pixel indicator becomes 14 by 14.
        const QRectF r = QRectF(option->rect).adjusted(1, 1, -1, -1);
        const bool enabled = option->state & State_Enabled;
        const bool on = option->state & State_On;
        // A partly checked box is filled like a ticked one, but gets a bar instead of the tick.
        const bool partial = option->state & State_NoChange;
        const bool checked = on || partial;
        QColor border, fill, mark(255, 255, 255);
        // Tested first, so hovering or pressing never changes the look of a disabled box.
        if (!enabled) {
            border = checked ? QColor(182, 198, 218) : QColor(199, 204, 211);
            fill = checked ? QColor(157, 183, 223) : QColor(243, 244, 246);
            mark = QColor(245, 247, 250);
        } else if (!checked) {
            // Depends on the hover attribute that applyCheckBoxStyle sets, which makes Qt repaint
            // the box as the mouse enters and leaves.
            const bool over = option->state & State_MouseOver;
            border = over ? QColor(106, 116, 128) : QColor(143, 153, 163);
            fill = over ? QColor(249, 250, 251) : QColor(255, 255, 255);
        } else {
            const bool sunken = option->state & State_Sunken;
            border = fill = sunken ? QColor(43, 108, 176) : QColor(74, 144, 226);
        }
        // With the focus the frame is drawn twice as wide in the focus colour
        // (darker on a ticked box): a box without a text of its own has no
        // label for the base style's focus frame to go round.
        const bool focused = enabled && (option->state & State_HasFocus);
        if (focused)
            border = checked ? QColor(29, 79, 145) : QColor(kFrameFocus);
        painter->setPen(QPen(border, focused ? 2.0 : 1.0, Qt::SolidLine, Qt::SquareCap, Qt::BevelJoin));
        painter->setBrush(fill);
        // Both frames end at the same outer edge: 1 pixel inset less half of a 1 pixel pen is 0.5,
        // and 1.5 less half of a 2 pixel pen is 0.5 as well. The focus frame therefore grows
        // inwards and is not clipped.
        painter->drawRoundedRect(focused ? r.adjusted(0.5, 0.5, -0.5, -0.5) : r, 3.0, 3.0);
        if (on) {
            QPainterPath tick;
            // The points are fractions of the box, so the tick scales with it. In a 14 pixel box
            // starting at 1 the first point is about (4.1, 8.7), the corner (7.0, 11.4) and the
            // end (11.9, 5.2).
            tick.moveTo(r.left() + 0.22 * r.width(), r.top() + 0.55 * r.height());
            tick.lineTo(r.left() + 0.43 * r.width(), r.top() + 0.74 * r.height());
            tick.lineTo(r.left() + 0.78 * r.width(), r.top() + 0.30 * r.height());
            // drawPath also fills an open path, so with the brush left on the tick would become a
            // solid triangle.
            painter->setBrush(Qt::NoBrush);
            painter->setPen(QPen(mark, 2.0, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin));
            painter->drawPath(tick);
        } else if (partial) {
            painter->setPen(Qt::NoPen);
            painter->setBrush(mark);
            painter->drawRoundedRect(QRectF(r.left() + 0.22 * r.width(), r.top() + 0.43 * r.height(),
                                            0.56 * r.width(), 0.16 * r.height()),
                                     1.0, 1.0);
        }
        painter->restore();
    }

    int pixelMetric(PixelMetric metric, const QStyleOption *option = nullptr,
                    const QWidget *widget = nullptr) const override
    {
        // Qt lays out the indicator by these two metrics, so they determine the rectangle
        // drawPrimitive receives. Equal values keep it square.
        if (metric == PM_IndicatorWidth || metric == PM_IndicatorHeight)
            return 16;
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
};

// Paints the box and also decides where its parts lie. Qt asks subControlRect for the edit field
// and for the button under the mouse, so the drawn arrows and the clickable areas agree as long as
// both use that method.
class Windows10LikeSpinBoxStyle : public QProxyStyle
{
public:
    void drawPrimitive(PrimitiveElement element, const QStyleOption *option, QPainter *painter,
                       const QWidget *widget = nullptr) const override
    {
        const bool up = element == PE_IndicatorSpinUp;
        if ((!up && element != PE_IndicatorSpinDown) || !option || !painter) {
            QProxyStyle::drawPrimitive(element, option, painter, widget);
            return;
        }
        painter->save();
        painter->setRenderHint(QPainter::Antialiasing);
        const QRect r = option->rect.adjusted(3, 3, -3, -3);
        const int cx = r.center().x();
        const int cy = r.center().y();
        const QColor colour = (option->state & State_Enabled) ? QColor(45, 45, 45) : QColor(160, 160, 160);
        // The minimums keep the arrow visible in a flat button. One of 22 by 12 shrinks to 16 by
        // 6, giving a half width of 4 and a half height of 2, where 6 / 5 alone would give 1.
        const int hw = qMax(r.width() / 4, 3);
        const int hh = qMax(r.height() / 5, 2);
        QPolygon triangle;
        if (up)
            triangle << QPoint(cx, cy - hh) << QPoint(cx - hw, cy + hh) << QPoint(cx + hw, cy + hh);
        else
            triangle << QPoint(cx - hw, cy - hh) << QPoint(cx + hw, cy - hh) << QPoint(cx, cy + hh);
        painter->setPen(Qt::NoPen);
        painter->setBrush(colour);
        painter->drawPolygon(triangle, Qt::OddEvenFill);
        painter->restore();
    }

    // The whole box is drawn here: the base style may paint arrows of its own
    // (Fusion draws images and never asks for the indicator elements), so
    // the frame follows the window's line edits and the arrows are drawn
    // through drawPrimitive in the button rectangles of subControlRect.
    void drawComplexControl(ComplexControl control, const QStyleOptionComplex *option, QPainter *painter,
                            const QWidget *widget = nullptr) const override
    {
        // The cast yields null for a missing option or one of another type, and the base style
        // then handles the call.
        const auto *spin = qstyleoption_cast<const QStyleOptionSpinBox *>(option);
        if (control != CC_SpinBox || !spin || !painter) {
            QProxyStyle::drawComplexControl(control, option, painter, widget);
            return;
        }
        const bool enabled = spin->state & State_Enabled;
        const bool buttons = spin->buttonSymbols != QAbstractSpinBox::NoButtons;
        // Frame and buttons are independent: a frameless box still gets its arrows, but no
        // background and no dividing line. The text is not painted here, because it belongs to the
        // line edit inside the spin box.
        if (spin->frame) {
            painter->save();
            painter->setRenderHint(QPainter::Antialiasing);
            const QColor border = !enabled                        ? QColor(kFrameDisabled)
                                  : (spin->state & State_HasFocus) ? QColor(kFrameFocus)
                                                                   : QColor(kFrameBorder);
            painter->setPen(QPen(border, 1.0));
            painter->setBrush(enabled ? QColor(kFieldBase) : QColor(kFieldDisabled));
            // Shifting by half a pixel centres the 1 pixel pen on whole pixels, so the straight
            // edges stay sharp.
            painter->drawRoundedRect(QRectF(spin->rect).adjusted(0.5, 0.5, -0.5, -0.5), kFrameRadius, kFrameRadius);
            if (buttons) {
                const QRect up = subControlRect(CC_SpinBox, spin, SC_SpinBoxUp, widget);
                const QRect down = subControlRect(CC_SpinBox, spin, SC_SpinBoxDown, widget);
                // Smoothing is turned off so that the straight divider covers exactly one column,
                // just left of the buttons.
                painter->setRenderHint(QPainter::Antialiasing, false);
                painter->setPen(QColor(kFrameBorder));
                painter->drawLine(up.left() - 1, up.top(), up.left() - 1, down.bottom());
            }
            painter->restore();
        }
        if (!buttons)
            return;
        struct Button
        {
            SubControl sub;
            PrimitiveElement element;
            QAbstractSpinBox::StepEnabledFlag step;
        };
        for (const Button &b : {Button{SC_SpinBoxUp, PE_IndicatorSpinUp, QAbstractSpinBox::StepUpEnabled},
                                Button{SC_SpinBoxDown, PE_IndicatorSpinDown, QAbstractSpinBox::StepDownEnabled}}) {
            if (!(spin->subControls & b.sub))
                continue;
            // The caller's option is const and describes the whole box, so each arrow gets a copy
            // with its own rectangle and flags.
            QStyleOptionSpinBox arrow(*spin);
            arrow.rect = subControlRect(CC_SpinBox, spin, b.sub, widget);
            // An arrow that cannot step (the end of the range) is drawn as disabled.
            if (!(spin->stepEnabled & b.step))
                arrow.state &= ~State_Enabled;
            if (spin->activeSubControls != b.sub)
                arrow.state &= ~(State_Sunken | State_MouseOver);
            drawPrimitive(b.element, &arrow, painter, widget);
        }
    }

    QRect subControlRect(ComplexControl control, const QStyleOptionComplex *option, SubControl sub,
                         const QWidget *widget = nullptr) const override
    {
        if (control != CC_SpinBox || !option)
            return QProxyStyle::subControlRect(control, option, sub, widget);
        const QRect r = option->rect;
        const int fw = QProxyStyle::pixelMetric(PM_DefaultFrameWidth, option, widget);
        // The button width follows the inner height within 18 to 22. With a frame of 1, a box 26
        // high has an inner height of 24 and gets 22.
        const int bw = qBound(18, r.height() - 2 * fw, 22);
        // The 1 is added because QRect::right() is the last column inside the rectangle. For a box
        // 100 wide at 0, with a frame of 1 and buttons of 22, x is 99 - 1 - 22 + 1 = 77, so the
        // buttons fill columns 77 to 98 and column 99 stays for the frame.
        const int x = r.right() - fw - bw + 1;
        const int y = r.top() + fw;
        const int h = qMax(r.height() - 2 * fw, 0);
        const int upper = h / 2;
        switch (sub) {
        case SC_SpinBoxUp: return QRect(x, y, bw, upper);
        // The lower button takes the odd pixel: an inner height of 25 splits into 12 and 13, with
        // no gap between them.
        case SC_SpinBoxDown: return QRect(x, y + upper, bw, h - upper);
        // Three frame widths are taken off: left, right and one between text and buttons. In the
        // example of width 100 the field covers columns 1 to 75, and the divider goes in column
        // 76.
        case SC_SpinBoxEditField: return QRect(r.left() + fw, y, qMax(r.width() - 3 * fw - bw, 0), h);
        default: return QProxyStyle::subControlRect(control, option, sub, widget);
        }
    }
};

} // namespace

// The search covers descendants at any depth but not the root itself, so passing a check box as
// root does not style that box. A null root is ignored.
void applyCheckBoxStyle(QObject *root)
{
    if (!root)
        return;
    for (QCheckBox *box : root->findChildren<QCheckBox *>()) {
        if (box->property(kCheckMarker).toBool())
            continue;
        auto *style = new Windows10LikeCheckBoxStyle;
        // setStyle does not take ownership, so the box is made the parent and the style is deleted
        // along with it.
        style->setParent(box);
        box->setAttribute(Qt::WA_Hover);
        box->setStyle(style);
        box->setProperty(kCheckMarker, true);
    }
}

void applySpinBoxStyle(QObject *root)
{
    if (!root)
        return;
    // Date and time editors derive from this class too, so they are restyled together with the
    // number boxes.
    for (QAbstractSpinBox *box : root->findChildren<QAbstractSpinBox *>()) {
        if (box->property(kSpinMarker).toBool())
            continue;
        auto *style = new Windows10LikeSpinBoxStyle;
        style->setParent(box);
        // Overrides any symbol setting made earlier, including hidden buttons. A caller who wants
        // none has to say so after this call.
        box->setButtonSymbols(QAbstractSpinBox::UpDownArrows);
        box->setStyle(style);
        box->setProperty(kSpinMarker, true);
    }
}

void applySwitchStyle(QCheckBox *box)
{
    if (!box)
        return;
    box->setFixedSize(kSwitchWidth, kSwitchHeight);
    // Replaces any style sheet the box already had.
    box->setStyleSheet(QLatin1String(kSwitchSheet));
    box->setProperty(kCheckMarker, true); // the images replace the drawn indicator
}

// Can be called again with another size, since each call replaces the widget's whole sheet; other
// rules set on it before are lost. Descendants of types not named in the selector are not reached
// by the sheet.
void applyPointSize(QWidget *widget, int pointSize)
{
    if (!widget)
        return;
    QFont font = widget->font();
    font.setPointSize(pointSize);
    widget->setFont(font);
    // The main window's style sheet sets a pixel size on every widget, which
    // wins over a font set in code: the section's own sheet wins over it. The
    // mode cards keep the size the dialog gives every card.
    widget->setStyleSheet(QStringLiteral("QLabel, QAbstractSpinBox, QLineEdit, QComboBox { font-size: %1pt; }")
                              .arg(pointSize));
}

void applyScrollBarStyle(QScrollArea *area)
{
    if (!area)
        return;
    // The mark sits on the bar and not on the area, so a bar that is exchanged later is styled on
    // the next call.
    for (QScrollBar *bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        if (!bar || bar->property(kScrollMarker).toBool())
            continue;
        // Set on the bar itself, so the area's content does not inherit the rules.
        bar->setStyleSheet(QLatin1String(kScrollBarSheet));
        bar->setProperty(kScrollMarker, true);
    }
}

} // namespace Scheduler
