// Saving a widget's picture for the screenshot tools: the path written goes
// to stdout, a failure to stderr. GUI thread only.
#pragma once

#include <QDir>
#include <QPixmap>
#include <QString>
#include <QTest>
#include <QWidget>

#include <cstdio>

// Saves `w` as dir/name after letting it settle for `settleMs` (layouts and
// late translations land first); false when the file cannot be written.
inline bool saveWidgetPicture(QWidget &w, const QDir &dir, const QString &name, int settleMs = 0)
{
    if (settleMs > 0)
        QTest::qWait(settleMs);
    const QString path = dir.filePath(name);
    if (!w.grab().save(path)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
        return false;
    }
    std::printf("%s\n", qPrintable(path));
    return true;
}
