// Opens a drop-down list and checks that its current item is as readable as
// the others (its text stands out from the row's colour). GUI thread only.
#pragma once

#include <QAbstractItemView>
#include <QComboBox>
#include <QHash>
#include <QImage>
#include <QtTest>

namespace popupcheck {

// Pixels of the row that differ clearly from the row's most common colour:
// the text of a readable row, nothing for a blank or white-on-white one.
inline int textPixels(const QImage &picture, const QRect &row)
{
    QHash<QRgb, int> counts;
    // Inside the row's frame: a focus frame around an empty row is no text.
    const QRect r = row.adjusted(5, 4, -5, -4).intersected(picture.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            ++counts[picture.pixel(x, y)];
    QRgb background = 0;
    int most = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (it.value() > most) {
            most = it.value();
            background = it.key();
        }
    int text = 0;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x) {
            const QRgb p = picture.pixel(x, y);
            const int d = qAbs(qRed(p) - qRed(background)) + qAbs(qGreen(p) - qGreen(background))
                          + qAbs(qBlue(p) - qBlue(background));
            if (d > 240)
                ++text;
        }
    return text;
}

// Opens the list with `current` chosen and measures the rows of the current
// item and of another one.
inline void checkPopup(QComboBox *box, int current)
{
    QVERIFY(box->count() > 1);
    box->setCurrentIndex(current);
    box->window()->show();
    QVERIFY(QTest::qWaitForWindowExposed(box->window()));
    box->showPopup();
    QAbstractItemView *view = box->view();
    QTRY_VERIFY(view->isVisible());
    QTest::qWait(50); // the pop-up's own animation and first paint
    const QImage picture = view->viewport()->grab().toImage();
    const int other = current == 0 ? 1 : 0;
    const QRect currentRow = view->visualRect(box->model()->index(current, box->modelColumn()));
    const QRect otherRow = view->visualRect(box->model()->index(other, box->modelColumn()));
    const int currentText = textPixels(picture, currentRow);
    const int otherText = textPixels(picture, otherRow);
    box->hidePopup();
    QVERIFY2(otherText >= 10, qPrintable(QStringLiteral("%1: another row shows %2 text pixels")
                                             .arg(box->objectName()).arg(otherText)));
    // The current row is as readable as the others.
    // Text pixels grow with the text's length: compare per character.
    const double perChar = double(otherText) / qMax(1, int(box->itemText(other).size()));
    QVERIFY2(currentText >= perChar * box->itemText(current).size() / 3 && currentText >= 10,
             qPrintable(QStringLiteral("%1: the current row \"%2\" shows %3 text pixels, another row %4")
                            .arg(box->objectName(), box->itemText(current)).arg(currentText).arg(otherText)));
}

} // namespace popupcheck
