#pragma once

class QObject;
class QScrollArea;

namespace Scheduler {

// Flat, platform-independent check-box indicators and spin-box arrows, and thin
// scroll bars, for the task dialog and its parameter form. Each installer treats
// a widget once (marked by a dynamic property), so calling it again after new
// widgets appeared only treats those. GUI thread only.
void applyCheckBoxStyle(QObject *root);
void applySpinBoxStyle(QObject *root);
void applyScrollBarStyle(QScrollArea *area);

} // namespace Scheduler
