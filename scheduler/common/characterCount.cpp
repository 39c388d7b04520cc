/*
 * Takes one off the UTF-16 length for each high surrogate directly followed by a low one.
 */
#include "scheduler/common/characterCount.h"

namespace Scheduler {

qsizetype characterCount(const QString &text)
{
    qsizetype count = text.size();
    // Starting at 1 keeps i - 1 valid.
    for (qsizetype i = 1; i < text.size(); ++i) {
        if (text.at(i).isLowSurrogate() && text.at(i - 1).isHighSurrogate())
            --count;
    }
    return count;
}

} // namespace Scheduler
