// How the manager's dialogs look inside the main window's style sheet: the
// task's on/off switch is drawn from its images, the stop conditions read a
// size smaller, combo boxes show their arrows, spin boxes are drawn by their
// own style (button widths and triangles), and nothing overlaps or is cut
// short.

#include "scheduler/client/MCsSchedulerClient.h"
#include "scheduler/manager/MCsGroupDialog.h"
#include "ui_MCsMainWindow.h"
#include "scheduler/manager/MCsTaskDialog.h"
#include "tests/support/FocusWalk.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/PopupCheck.h"

#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QtTest>

#include <climits>

using namespace Scheduler;

namespace {

// How many pixels of `area` in `picture` are dark: the arrows are drawn in a
// dark grey on the boxes' white.
int darkPixels(const QImage &picture, const QRect &area)
{
    int dark = 0;
    const QRect r = area.intersected(picture.rect());
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 140)
                ++dark;
    return dark;
}

// Which way the dark shape in `area` points: an arrow is narrow at its tip
// and spread at its foot ("^" spreads below). +1 up, -1 down, 0 for no shape
// or a shape that points nowhere.
int pointing(const QImage &picture, const QRect &area)
{
    const QRect r = area.intersected(picture.rect());
    QList<QPoint> dark;
    for (int y = r.top(); y <= r.bottom(); ++y)
        for (int x = r.left(); x <= r.right(); ++x)
            if (qGray(picture.pixel(x, y)) < 160)
                dark << QPoint(x, y);
    if (dark.size() < 3)
        return 0;
    int top = INT_MAX, bottom = INT_MIN;
    double cx = 0;
    for (const QPoint &p : dark) {
        top = qMin(top, p.y());
        bottom = qMax(bottom, p.y());
        cx += p.x();
    }
    cx /= dark.size();
    const double mid = (top + bottom) / 2.0;
    double upper = 0, lower = 0;
    int nUpper = 0, nLower = 0;
    for (const QPoint &p : dark) {
        if (p.y() < mid) {
            upper += qAbs(p.x() - cx);
            ++nUpper;
        } else if (p.y() > mid) {
            lower += qAbs(p.x() - cx);
            ++nLower;
        }
    }
    if (!nUpper || !nLower)
        return 0;
    const double diff = lower / nLower - upper / nUpper;
    return diff > 0.5 ? 1 : diff < -0.5 ? -1 : 0;
}

QRect arrowArea(QComboBox *box)
{
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = box->isEditable();
    return box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxArrow, box);
}

QRect arrowArea(QAbstractSpinBox *box, QStyle::SubControl which)
{
    QStyleOptionSpinBox option;
    option.initFrom(box);
    option.buttonSymbols = box->buttonSymbols();
    option.subControls = QStyle::SC_SpinBoxUp | QStyle::SC_SpinBoxDown | QStyle::SC_SpinBoxFrame;
    option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
    return box->style()->subControlRect(QStyle::CC_SpinBox, &option, which, box);
}

QColor colourNear(const QImage &picture, const QPoint &p) { return QColor(picture.pixel(p)); }

// The grey of one pixel.
int greyAt(const QImage &picture, const QPoint &p) { return qGray(picture.pixel(p)); }

bool close(const QColor &a, const QColor &b)
{
    return qAbs(a.red() - b.red()) < 24 && qAbs(a.green() - b.green()) < 24 && qAbs(a.blue() - b.blue()) < 24;
}

} // namespace

class TestDialogLooks : public QObject
{
    Q_OBJECT

private:
    // The dialogs open over the main window and take its style sheet.
    QMainWindow m_host;
    Ui::MCsMainWindow m_ui;
    MCsSchedulerClient m_client; // never connected: the dialogs show their empty state

    // The tests that look at both dialogs take them as rows.
    static void addDialogRows()
    {
        QTest::addColumn<bool>("taskDialog");
        QTest::newRow("group dialog") << false;
        QTest::newRow("task dialog") << true;
    }

    // A new task or group dialog over the host window, not shown yet.
    std::unique_ptr<QDialog> newDialog(bool taskDialog)
    {
        if (taskDialog)
            return std::make_unique<MCsTaskDialog>(&m_client, QString(), "Tests", "/bin/true", QString(), QString(),
                                                   &m_host);
        return std::make_unique<MCsGroupDialog>(&m_client, QString(), "task_type.test", &m_host);
    }

private slots:
    void initTestCase()
    {
        m_ui.setupUi(&m_host);
        m_host.show();
        QVERIFY(QTest::qWaitForWindowExposed(&m_host));
    }

    void taskSwitchIsDrawnFromItsImages()
    {
        MCsTaskDialog dialog(&m_client, QString(), "Tests", "/bin/true", QString(), QString(), &m_host);
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        auto *sw = dialog.findChild<QCheckBox *>("enabledCheck");
        QVERIFY(sw);
        QCOMPARE(sw->size(), QSize(52, 28));
        QVERIFY(sw->isChecked());
        // The track's left part (the knob sits on the right when on).
        const QPoint track(8, 14);
        QVERIFY2(close(colourNear(sw->grab().toImage(), track), QColor("#4cd964")),
                 qPrintable(colourNear(sw->grab().toImage(), track).name()));
        sw->setChecked(false);
        const QImage off = sw->grab().toImage();
        // Off: grey track on the right, the knob on the left.
        QVERIFY2(close(colourNear(off, QPoint(38, 14)), QColor("#c4c9cf")), qPrintable(colourNear(off, QPoint(38, 14)).name()));
        QCOMPARE(dialog.findChild<QLabel *>("enabledStatusLabel")->text(), QString("OFF"));
    }

    void stopConditionsReadASizeSmaller()
    {
        MCsTaskDialog dialog(&m_client, QString(), "Tests", "/bin/true", QString(), QString(), &m_host);
        dialog.show();
        auto *stop = dialog.findChild<QGroupBox *>("autoStopGroup");
        QVERIFY(stop);
        // The main window's sheet gives every widget 12 px; the stop
        // conditions' labels and fields read 9 pt all the same.
        for (const char *name : {"durationMinutesSpin", "stopAtTimeEdit"}) {
            auto *w = stop->findChild<QWidget *>(name);
            QVERIFY2(w, name);
            QCOMPARE(w->font().pointSize(), 9);
        }
        const QList<QLabel *> rowLabels = stop->findChild<QWidget *>("byDurationWidget")->findChildren<QLabel *>();
        QVERIFY(!rowLabels.isEmpty());
        for (QLabel *label : rowLabels)
            QCOMPARE(label->font().pointSize(), 9);
        // Another section keeps the window's size.
        QCOMPARE(dialog.findChild<QLineEdit *>("nameEdit")->font().pixelSize(), 12);
    }

    // Under the window's style sheet as well, every Tab stop shows that it
    // has the focus: the description, the buttons and the switch included.
    void everyTabStopShowsItsFocus_data()
    {
        addDialogRows();
    }

    void everyTabStopShowsItsFocus()
    {
        QFETCH(bool, taskDialog);
        const std::unique_ptr<QDialog> dialog = newDialog(taskDialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowActive(dialog.get()));
        auto *name = dialog->findChild<QWidget *>("nameEdit");
        QVERIFY(name);
        const focuswalk::Walk walk = focuswalk::walkTabStops(name);
        QVERIFY(walk.cameBack);
        QVERIFY(walk.stops.size() >= 5);
        const QList<QWidget *> unmarked = focuswalk::stopsWithoutVisibleFocus(walk);
        QVERIFY2(unmarked.isEmpty(), qPrintable(focuswalk::describeAll(unmarked).join(", ")));
    }

    void comboAndSpinBoxesShowArrows_data()
    {
        addDialogRows();
    }

    void comboAndSpinBoxesShowArrows()
    {
        QFETCH(bool, taskDialog);
        const std::unique_ptr<QDialog> dialog = newDialog(taskDialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        int combos = 0;
        for (QComboBox *box : dialog->findChildren<QComboBox *>()) {
            if (!box->isVisible())
                continue;
            ++combos;
            const QImage picture = box->grab().toImage();
            QVERIFY2(darkPixels(picture, arrowArea(box)) >= 4, qPrintable(box->objectName()));
        }
        QVERIFY(combos > 0);
        int spins = 0;
        for (QAbstractSpinBox *box : dialog->findChildren<QAbstractSpinBox *>()) {
            if (!box->isVisibleTo(dialog.get()) || qobject_cast<QDateTimeEdit *>(box))
                continue;
            ++spins;
            // Both ways open: an arrow at the end of the range is drawn pale on purpose.
            if (auto *spin = qobject_cast<QSpinBox *>(box))
                spin->setValue((spin->minimum() + spin->maximum()) / 2);
            const QImage picture = box->grab().toImage();
            QVERIFY2(pointing(picture, arrowArea(box, QStyle::SC_SpinBoxUp)) == 1, qPrintable(box->objectName() + " up"));
            QVERIFY2(pointing(picture, arrowArea(box, QStyle::SC_SpinBoxDown)) == -1,
                     qPrintable(box->objectName() + " down"));
        }
        QVERIFY(spins > 0);
    }

    // The spin boxes' own style is what a user sees, not the platform
    // style's or the style sheet's arrows: buttons as wide as the box's
    // height allows (18 to 22 px) at the right end inside the frame, and in
    // each a filled triangle, dark grey (45) where a step is possible and
    // pale (160) at the end of the range.
    void spinBoxesAreDrawnByTheirOwnStyle_data()
    {
        addDialogRows();
    }

    void spinBoxesAreDrawnByTheirOwnStyle()
    {
        QFETCH(bool, taskDialog);
        const std::unique_ptr<QDialog> dialog = newDialog(taskDialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        int spins = 0;
        for (QAbstractSpinBox *box : dialog->findChildren<QAbstractSpinBox *>()) {
            auto *dateTime = qobject_cast<QDateTimeEdit *>(box);
            if (!box->isVisibleTo(dialog.get()) || (dateTime && dateTime->calendarPopup()))
                continue;
            ++spins;
            const QString name = box->objectName();
            // A plain spin box at its minimum can only step up; the others
            // sit inside their range.
            bool downOpen = true;
            if (auto *spin = qobject_cast<QSpinBox *>(box)) {
                spin->setValue(spin->minimum());
                downOpen = false;
            }
            const QImage picture = box->grab().toImage();
            const int fw = QApplication::style()->pixelMetric(QStyle::PM_DefaultFrameWidth);
            const int width = qBound(18, box->height() - 2 * fw, 22);
            const QRect up = arrowArea(box, QStyle::SC_SpinBoxUp);
            const QRect down = arrowArea(box, QStyle::SC_SpinBoxDown);
            QCOMPARE(up.width(), width);
            QCOMPARE(down.width(), width);
            QCOMPARE(up.right(), box->width() - 1 - fw);
            QCOMPARE(up.top(), fw);
            QCOMPARE(down.top(), up.bottom() + 1);
            QCOMPARE(down.bottom(), box->height() - 1 - fw);

            for (const bool isUp : {true, false}) {
                const QRect r = (isUp ? up : down).adjusted(3, 3, -3, -3);
                const QPoint c = r.center();
                const int hh = qMax(r.height() / 5, 2);
                // The pixel at the triangle's broad end, fully inside it.
                const QPoint inside(c.x(), isUp ? c.y() + hh - 1 : c.y() - hh);
                const int expected = (isUp || downOpen) ? 45 : 160;
                const QString where = name + (isUp ? " up" : " down");
                QVERIFY2(qAbs(greyAt(picture, inside) - expected) <= 3,
                         qPrintable(where + QStringLiteral(": grey %1").arg(greyAt(picture, inside))));
                // Beside the triangle the button stays blank.
                const QPoint beside((isUp ? up : down).left() + 1, inside.y());
                QVERIFY2(greyAt(picture, beside) > 220, qPrintable(where + " beside"));
            }
        }
        QVERIFY(spins > 0);
    }

    void listsShowTheirCurrentItem()
    {
        MCsTaskDialog dialog(&m_client, QString(), "Tests", "/bin/true", QString(), QString(), &m_host);
        auto *group = dialog.findChild<QComboBox *>("groupCombo");
        QVERIFY(group);
        group->clear();
        group->addItems({"Ungrouped", "Morning", "Evening"});
        popupcheck::checkPopup(group, 1);
        if (QTest::currentTestFailed())
            return;
        // The window's own lists take the window's sheet.
        QComboBox windowList(&m_host);
        windowList.addItems({"All Types", "Purlwave", "Test Task"});
        windowList.show();
        popupcheck::checkPopup(&windowList, 1);
    }

    void dialogsAreLaidOutWithoutOverlapsOrCutTexts_data()
    {
        addDialogRows();
    }

    void dialogsAreLaidOutWithoutOverlapsOrCutTexts()
    {
        QFETCH(bool, taskDialog);
        const std::unique_ptr<QDialog> dialog = newDialog(taskDialog);
        dialog->show();
        QVERIFY(QTest::qWaitForWindowExposed(dialog.get()));
        QTest::qWait(50); // late layout passes
        const QStringList problems = layoutcheck::problems(dialog.get());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
    }

    void windowNoteIsReadWhole()
    {
        m_host.resize(983, 700);
        QTest::qWait(50);
        const QStringList problems = layoutcheck::cutTexts(m_ui.label_2->parentWidget());
        QVERIFY2(problems.isEmpty(), qPrintable(problems.join("\n")));
        QVERIFY(!m_ui.label_2->text().contains("Windows"));
    }
};

QTEST_MAIN(TestDialogLooks)
#include "tst_dialog_looks.moc"
