#include "recorder/mainwindow/MCsActivityPreview.h"

#include "recorder/widgets/MCsElidedLabel.h"

#include <QCoreApplication>

#include <algorithm>

void MCsActivityPreview::show(MCsElidedLabel *first, MCsElidedLabel *second, const QList<MCsUserOpLogViewItem> &items)
{
    for (MCsElidedLabel *l : {first, second}) {
        l->setFullText(QString());
        l->setToolTip(QString());
    }
    if (items.isEmpty()) {
        // The window's translation holds this text; the preview is no QObject of its own.
        first->setFullText(QCoreApplication::translate("MCsPurlwavePro", "No recent activity"));
        return;
    }
    // Oldest of the two on the first line, the newest below it.
    MCsElidedLabel *labels[] = {first, second};
    for (int i = 0; i < std::min<int>(kLines, items.size()); ++i) {
        const QString line = formatEntry(items.at(i));
        // One line each: an entry's own line breaks become spaces, and what
        // does not fit the label's width ends in an ellipsis; the tool tip has it all.
        labels[i]->setFullText(line.simplified());
        labels[i]->setToolTip(line);
    }
}

QString MCsActivityPreview::formatEntry(const MCsUserOpLogViewItem &item)
{
    return QStringLiteral("[%1] %2 - %3 %4")
        .arg(item.relativeTime, item.module, item.event,
             item.success ? QStringLiteral("\u2714") : QStringLiteral("\u2716"));
}
