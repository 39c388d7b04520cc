#include "recorder/mainwindow/MCsActivityPreview.h"

#include <QLabel>

#include <algorithm>

void MCsActivityPreview::show(QLabel *first, QLabel *second, const QList<MCsUserOpLogViewItem> &items)
{
    for (QLabel *l : {first, second}) {
        l->clear();
        l->setToolTip(QString());
    }
    if (items.isEmpty()) {
        first->setText(QStringLiteral("No recent activity"));
        return;
    }
    // Oldest of the two on the first line, the newest below it.
    QLabel *labels[] = {first, second};
    for (int i = 0; i < std::min<int>(kLines, items.size()); ++i) {
        const QString line = formatEntry(items.at(i));
        // One line each: an entry's own line breaks become spaces, and what
        // does not fit ends in an ellipsis; the tool tip has it all.
        const int width = labels[i]->contentsRect().width() > 0 ? labels[i]->contentsRect().width()
                                                                 : first->parentWidget()->minimumWidth();
        labels[i]->setText(labels[i]->fontMetrics().elidedText(line.simplified(), Qt::ElideRight, width));
        labels[i]->setToolTip(line);
    }
}

QString MCsActivityPreview::formatEntry(const MCsUserOpLogViewItem &item)
{
    return QStringLiteral("[%1] %2 - %3 %4")
        .arg(item.relativeTime, item.module, item.event,
             item.success ? QStringLiteral("\u2714") : QStringLiteral("\u2716"));
}
