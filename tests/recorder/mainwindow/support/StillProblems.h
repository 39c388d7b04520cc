// On an X server the window manager carries out moves one by one, so windows
// may pass over one another or over the screen's edge for a moment on their
// way: a check of what a user sees is judged once things stand still.
// Header-only; GUI thread.
#pragma once

#include <QElapsedTimer>
#include <QStringList>
#include <QTest>

// How long check() must find nothing, in a row, for the windows to count as
// standing still without problems.
constexpr int kStillMs = 500;

// Waits until check() has found nothing for kStillMs in a row, timeoutMs at
// most; what it found last otherwise.
template <typename Check>
QStringList problemsOnceStill(Check check, int timeoutMs)
{
    QElapsedTimer total;
    total.start();
    QElapsedTimer clean;
    QStringList last;
    for (;;) {
        last = check();
        if (!last.isEmpty())
            clean.invalidate();
        else if (!clean.isValid())
            clean.start();
        else if (clean.elapsed() >= kStillMs)
            return QStringList();
        if (total.elapsed() > timeoutMs)
            return last.isEmpty() ? QStringList{QStringLiteral("no still moment without problems")} : last;
        QTest::qWait(50);
    }
}
