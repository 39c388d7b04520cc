#pragma once

#include <QString>

namespace Scheduler {

// The length of a text in characters, as a reader counts them and as every
// "must not exceed N characters" bound of the scheduler means it: a
// character outside the Basic Multilingual Plane (an emoji, a rare CJK
// ideograph) is one, not the two UTF-16 code units QString::size() counts.
// A lone surrogate counts as one. No state; any thread.
qsizetype characterCount(const QString &text);

} // namespace Scheduler
