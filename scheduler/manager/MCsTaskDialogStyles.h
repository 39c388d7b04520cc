#pragma once

class QCheckBox;
class QObject;
class QScrollArea;
class QWidget;

namespace Scheduler {

// Flat, platform-independent check-box indicators and spin-box arrows, and thin
// scroll bars, for the task dialog and its parameter form. Each installer treats
// a widget once (marked by a dynamic property), so calling it again after new
// widgets appeared only treats those. GUI thread only.
void applyCheckBoxStyle(QObject *root);
void applySpinBoxStyle(QObject *root);
void applyScrollBarStyle(QScrollArea *area);

// Turns a check box without text into the on/off switch drawn from the
// images ":/images/switch_on.png" and ":/images/switch_off.png".
void applySwitchStyle(QCheckBox *box);

// Sets the point size of a widget and of everything in it that inherits its font.
void applyPointSize(QWidget *widget, int pointSize);

} // namespace Scheduler
