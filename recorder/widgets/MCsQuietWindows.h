#pragma once

class QWidget;

// A program that starts by itself (a scheduled run) leaves the keyboard where
// the user has it. While it is on and none of the program's windows is
// active, a window it shows comes up without being activated, and its notes
// are not modal (a modal window asks the window manager for the keyboard as
// it maps). While the user is in one of its windows it behaves as a program
// started by hand; once the user is back in another program it is quiet
// again. Off, nothing changes. Interface thread only.
class MCsQuietWindows
{
public:
    // For the whole process; off unless a scheduled run turns it on.
    static void setEnabled(bool on);
    static bool isEnabled();
    // Whether a window shown now must leave the keyboard where it is: on,
    // and the user is working in another program.
    static bool keepsKeyboardAway();
    // Whether window (a top-level) can be seen: shown and not minimised.
    static bool inSight(const QWidget *window);
    // Called right before window (a top-level) is shown: it comes up without
    // being activated while keepsKeyboardAway, and as usual otherwise.
    // Returns keepsKeyboardAway, so that the caller leaves out its own
    // raise-and-activate too.
    static bool prepare(QWidget *window);
};
