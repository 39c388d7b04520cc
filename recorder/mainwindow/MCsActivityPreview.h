#pragma once

#include "recorder/app/MCsUserOpLogManager.h"

#include <QList>
#include <QString>

class MCsElidedLabel;

// The main window's recent-activity preview: the two newest entries of the
// activity log, one line each, cut to the label's width (whenever that
// changes) with the whole entry in its tool tip. Works on the window's
// labels: interface thread only.
class MCsActivityPreview
{
public:
    // How many entries the preview shows.
    static constexpr int kLines = 2;

    // Shows items (oldest first, at most kLines used) on the two lines;
    // "No recent activity" when there are none.
    static void show(MCsElidedLabel *first, MCsElidedLabel *second, const QList<MCsUserOpLogViewItem> &items);
    // One entry as a line: "[when] module - event ✔/✖".
    static QString formatEntry(const MCsUserOpLogViewItem &item);
};
