// The main window on the screens users have (the test runs on offscreen
// screens of 1280x900 and 1024x768):
// the docked player and subtitle panel wholly on the screen beside it,
// covering neither the window nor each other where the screen has room; and the window's height
// following its contents both ways (a longer note, German and back, a larger
// stored size) within the screen.

#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "tests/support/LayoutCheck.h"

#include <QComboBox>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScreen>
#include <QSettings>
#include <QtTest>

namespace {
// Without a sound server the window warns that there are no devices; a window
// run for a scheduled task logs such warnings instead of showing a box.
const QString kScheduledRun = QStringLiteral("screen");
constexpr int kGap = 6;

QString show(const QRect &r)
{
    return QStringLiteral("%1,%2 %3x%4").arg(r.x()).arg(r.y()).arg(r.width()).arg(r.height());
}

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

int shownWidth(const QRect &r) { return r.intersected(available()).width(); }

QRect globalRect(const QWidget *w) { return QRect(w->mapToGlobal(QPoint(0, 0)), w->size()); }

bool chooseInWindow(MCsPurlwavePro &window, const QString &code)
{
    auto *box = window.form()->languageComboBox;
    const int index = box->findData(code);
    if (index < 0)
        return false;
    box->setCurrentIndex(index);
    // The switch's own re-translation and the one the event brings later.
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
    return true;
}

// The size/duration note: a short one (MP3, no limits) or the longest the
// window shows (FLAC cut by size with a total limit).
void setNote(bool longNote)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setOutputFormat(longNote ? QStringLiteral("FLAC") : QStringLiteral("MP3"));
    s.setSampleRate(48000);
    s.setChannels(2);
    s.setLimitType(longNote ? 1 : 0);
    s.setLimitSizeKB(10240);
    s.setFflMode(0);
    s.setLimitOutputFolderTotalSize(longNote);
    s.setLimitOutputFolderTotalSizeMB(500);
}

// The height the window's contents need at its width, within the screen.
int neededHeight(MCsPurlwavePro &w)
{
    const int frame = w.frameGeometry().height() - w.height();
    return std::min(w.form()->layOutNote(&w).height(), available().height() - frame);
}

// Waits for the schedule line's answer (it may take another number of lines)
// and for the window to fit its contents.
bool settled(MCsPurlwavePro &w)
{
    QLabel *schedule = w.form()->lblAutoPlanCounts;
    if (!QTest::qWaitFor([&] { return schedule->text() != MCsPurlwavePro::tr("Checking schedule..."); }))
        return false;
    return QTest::qWaitFor([&] { return w.height() == neededHeight(w); });
}

// Where the docked windows are wrong: not wholly on the screen; or, where
// the screen holds the window and them side by side, over the window, its
// controls or each other; or over each other where the screen holds the two.
QStringList dockProblems(MCsPurlwavePro &w, const QList<QWidget *> &docked)
{
    QStringList out;
    const QRect win = w.frameGeometry();
    const QRect avail = available();
    int needed = win.width();
    for (QWidget *d : docked)
        needed += kGap + d->frameGeometry().width();
    const bool fits = needed <= avail.width();
    for (int i = 0; i < docked.size(); ++i) {
        QWidget *d = docked.at(i);
        const QRect f = d->frameGeometry();
        const QString name = QLatin1String(d->metaObject()->className());
        if (!avail.contains(f))
            out << QStringLiteral("%1 at %2 not wholly on the screen %3").arg(name, show(f), show(avail));
        if (fits && f.intersects(win))
            out << QStringLiteral("%1 at %2 over the window at %3").arg(name, show(f), show(win));
        if (fits)
            for (QWidget *control : std::initializer_list<QWidget *>{w.form()->btnAutoRecord, w.form()->btnSettings,
                                                                     w.form()->btnChg_rbPCSoundsMic})
                if (f.intersects(globalRect(control)))
                    out << QStringLiteral("%1 over %2").arg(name, control->objectName());
        for (int j = 0; j < i; ++j) {
            const QRect e = docked.at(j)->frameGeometry();
            if (f.width() + e.width() + 2 * kGap <= avail.width() && f.intersects(e))
                out << QStringLiteral("%1 at %2 over the other at %3").arg(name, show(f), show(e));
        }
    }
    if (!avail.contains(win) && win.width() <= avail.width())
        out << QStringLiteral("the window at %1 is moved off the screen").arg(show(win));
    return out;
}
} // namespace

class TestWindowOnScreen : public QObject
{
    Q_OBJECT

private slots:
    void init()
    {
        MCsAppSettings::instance().setLanguage(QStringLiteral("en"));
        MCsPurlwavePro::applyLanguage(QStringLiteral("en"));
        setNote(false);
        QSettings().remove(QLatin1String(MCsPurlwavePro::kWindowSizeKey));
    }

    void dockedPanels_data()
    {
        QTest::addColumn<int>("place"); // 0 left edge, 1 centred, 2 right edge
        QTest::addColumn<bool>("playerFirst");
        for (int place : {0, 1, 2})
            for (bool playerFirst : {true, false})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 first")
                                             .arg(place == 0 ? "left edge" : place == 1 ? "centred" : "right edge")
                                             .arg(playerFirst ? "player" : "subtitles")))
                    << place << playerFirst;
    }

    // Both docked windows open beside the window, and follow it when it moves.
    void dockedPanels()
    {
        QFETCH(int, place);
        QFETCH(bool, playerFirst);
        const QRect avail = available();
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        const int width = w.frameGeometry().width();
        const int x = place == 0 ? avail.left()
                    : place == 1 ? avail.left() + (avail.width() - width) / 2
                                 : avail.right() - width + 1;
        w.move(x, avail.top());
        QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(x, avail.top()));

        QWidget *player = w.playerDialog();
        QWidget *panel = w.subtitlePanel();
        QVERIFY(player && panel);
        QWidget *earlier = playerFirst ? player : panel;
        QWidget *later = playerFirst ? panel : player;
        const auto open = [&](QWidget *d) {
            if (d == player)
                w.onPlayMusic();
            else
                w.onShowVoice2TextPanelClicked();
        };
        open(earlier);
        QTRY_VERIFY(earlier->isVisible());
        QTRY_VERIFY2(dockProblems(w, {earlier}).isEmpty(), qPrintable(dockProblems(w, {earlier}).join(QLatin1Char('\n'))));
        open(later);
        QTRY_VERIFY(player->isVisible() && panel->isVisible());
        QTRY_VERIFY2(dockProblems(w, {earlier, later}).isEmpty(),
                     qPrintable(dockProblems(w, {earlier, later}).join(QLatin1Char('\n'))));

        // Moved, the window takes both along, still on the screen, and stays
        // where it is put.
        const QPoint earlierOffset = earlier->frameGeometry().topLeft() - w.frameGeometry().topLeft();
        const int left = w.frameGeometry().left();
        w.move(left, avail.top() + 10);
        QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(left, avail.top() + 10));
        QTRY_VERIFY2(dockProblems(w, {earlier, later}).isEmpty(),
                     qPrintable(dockProblems(w, {earlier, later}).join(QLatin1Char('\n'))));
        if (avail.bottom() - earlier->frameGeometry().height() >= avail.top() + 10)
            QTRY_COMPARE(earlier->frameGeometry().topLeft() - w.frameGeometry().topLeft(), earlierOffset);
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(left, avail.top() + 10));

        // Closed and opened again, the player is the later one.
        w.onPlayMusic();
        QTRY_VERIFY(!player->isVisible());
        w.onPlayMusic();
        QTRY_VERIFY(player->isVisible());
        QTRY_VERIFY2(dockProblems(w, {panel, player}).isEmpty(),
                     qPrintable(dockProblems(w, {panel, player}).join(QLatin1Char('\n'))));
    }

    // The height is what the contents need, up and down: a longer note, a
    // language switch to German and back return it to its first height; it
    // never passes the screen; where the screen has room nothing is squeezed.
    void heightFollowsContents()
    {
        const QRect avail = available();
        MCsPurlwavePro w(false, false, kScheduledRun);
        MCsPurlwaveProForm *ui = w.form();
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY2(settled(w), qPrintable(QStringLiteral("%1 px high, needs %2").arg(w.height()).arg(neededHeight(w))));
        const int first = w.height();
        const auto check = [&](const QString &when) {
            QStringList out;
            if (w.frameGeometry().height() > avail.height())
                out << QStringLiteral("%1: %2 px high on a screen of %3").arg(when).arg(w.frameGeometry().height()).arg(avail.height());
            if (w.height() < w.centralWidget()->layout()->totalMinimumSize().height()
                && w.frameGeometry().height() < avail.height())
                out << QStringLiteral("%1: squeezed with room on the screen").arg(when);
            if (w.frameGeometry().height() < avail.height()) {
                for (QPushButton *b : {ui->btnChg_rbPCSoundsMic, ui->btnChg_rbPCSounds, ui->btnChg_rbMic, ui->btnSettings})
                    if (b->height() < std::min(b->sizeHint().height(), b->maximumHeight()))
                        out << QStringLiteral("%1: %2 is %3 px high for a text of %4").arg(when, b->objectName())
                                   .arg(b->height()).arg(b->sizeHint().height());
                out << layoutcheck::problems(w.centralWidget());
            }
            return out;
        };
        QTRY_VERIFY2(check(QStringLiteral("at start")).isEmpty(), qPrintable(check(QStringLiteral("at start")).join('\n')));

        setNote(true);
        w.updateSplitModeNote();
        QVERIFY(settled(w));
        QTRY_VERIFY2(check(QStringLiteral("longer note")).isEmpty(), qPrintable(check(QStringLiteral("longer note")).join('\n')));
        const int longer = w.height();
        QVERIFY(longer >= first);

        QVERIFY(chooseInWindow(w, QStringLiteral("de")));
        QVERIFY(settled(w));
        QTRY_VERIFY2(check(QStringLiteral("German")).isEmpty(), qPrintable(check(QStringLiteral("German")).join('\n')));
        QVERIFY(chooseInWindow(w, QStringLiteral("en")));
        QVERIFY(settled(w));
        QTRY_COMPARE(w.height(), longer);

        setNote(false);
        w.updateSplitModeNote();
        QVERIFY(settled(w));
        QCOMPARE(w.height(), first);
        QVERIFY2(check(QStringLiteral("back")).isEmpty(), qPrintable(check(QStringLiteral("back")).join('\n')));
    }

    // A size stored on a larger screen, or from before the height followed
    // the contents, opens within this screen at the contents' height.
    void storedSizeWithinScreen()
    {
        const QRect avail = available();
        int first = 0;
        {
            MCsPurlwavePro fresh(false, false, kScheduledRun);
            fresh.show();
            QVERIFY(QTest::qWaitForWindowExposed(&fresh));
            first = fresh.height();
        }
        QSettings().setValue(QLatin1String(MCsPurlwavePro::kWindowSizeKey), QSize(3000, 2000));
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY2(w.frameGeometry().height() <= avail.height(), qPrintable(show(w.frameGeometry())));
        QVERIFY2(w.frameGeometry().width() <= std::max(avail.width(), MCsPurlwaveProForm::kWidth + 8),
                 qPrintable(show(w.frameGeometry())));
        // The wider window wraps the note to fewer lines: never taller.
        QVERIFY2(w.height() <= first, qPrintable(QStringLiteral("%1 after %2").arg(w.height()).arg(first)));
    }
};

QTEST_MAIN(TestWindowOnScreen)
#include "tst_window_on_screen.moc"
