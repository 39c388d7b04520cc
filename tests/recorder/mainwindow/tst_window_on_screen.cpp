// The main window on the screens users have (the test runs on offscreen
// screens of 1280x900 and 1024x768):
// the docked player and subtitle panel wholly on the screen beside it,
// covering neither the window nor each other where the screen has room (side
// by side, or one above the other where only a column fits), and
// never Record, Pause, Stop or the source choice; and the window's height
// following its contents both ways (a longer note, German and back, a larger
// stored size) within the screen.

#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "tests/recorder/mainwindow/support/DockedFrames.h"
#include "tests/recorder/mainwindow/support/StillProblems.h"
#include "tests/support/LayoutCheck.h"

#include <QAbstractNativeEventFilter>
#include <QComboBox>
#include <QElapsedTimer>
#include <QLabel>
#include <QLayout>
#include <QPushButton>
#include <QRadioButton>
#include <QScopeGuard>
#include <QScreen>
#include <QSettings>
#include <QTextDocument>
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

// Where the docked windows are wrong: not wholly on the screen (frames:
// title bars included); over Record, Pause, Stop or the source choice; or,
// where the screen holds the window and them side by side, not beside the
// window, or over it or each other.
QStringList dockProblems(MCsPurlwavePro &w, const QList<QWidget *> &docked)
{
    QStringList out;
    const QRect win = w.frameGeometry();
    const QRect avail = available();
    int needed = win.width();
    for (QWidget *d : docked)
        needed += kGap + d->frameGeometry().width();
    const bool fits = needed <= avail.width();
    // Where the screen's height holds them one above the other at their
    // minimums, they stand so rather than over each other; beside the
    // window where its width also holds the column.
    int columnHeight = 0;
    int columnWidth = 0;
    for (QWidget *d : docked) {
        const QSize least = d->minimumSize().expandedTo(d->minimumSizeHint());
        columnHeight += least.height() + d->frameGeometry().height() - d->height() + kGap - 1;
        columnWidth = std::max(columnWidth, d->frameGeometry().width());
    }
    const bool column = !fits && docked.size() == 2 && columnHeight - kGap + 1 <= avail.height();
    const bool columnBeside = win.width() + kGap + columnWidth <= avail.width();
    MCsPurlwaveProForm *ui = w.form();
    const QList<QWidget *> kept{ui->btnContinue, ui->btnPause, ui->btnStop, ui->rbPCSoundsMic, ui->rbPCSounds,
                                ui->rbMicrophone, ui->btnChg_rbPCSoundsMic, ui->btnChg_rbPCSounds, ui->btnChg_rbMic};
    int rightEdge = win.right();
    int leftEdge = win.left();
    for (int i = 0; i < docked.size(); ++i) {
        QWidget *d = docked.at(i);
        const QRect f = d->frameGeometry();
        const QString name = QLatin1String(d->metaObject()->className());
        if (!avail.contains(f))
            out << QStringLiteral("%1 at %2 not wholly on the screen %3").arg(name, show(f), show(avail));
        for (QWidget *control : kept)
            if (control->isVisible() && f.intersects(globalRect(control)))
                out << QStringLiteral("%1 over %2").arg(name, control->objectName());
        if (column) {
            for (int j = 0; j < i; ++j)
                if (f.intersects(docked.at(j)->frameGeometry()))
                    out << QStringLiteral("%1 at %2 over the other at %3 where a column fits")
                               .arg(name, show(f), show(docked.at(j)->frameGeometry()));
            if (columnBeside && f.intersects(win))
                out << QStringLiteral("%1 at %2 over the window at %3 where a column fits beside it")
                           .arg(name, show(f), show(win));
        }
        if (fits) {
            if (f.intersects(win))
                out << QStringLiteral("%1 at %2 over the window at %3").arg(name, show(f), show(win));
            if (f.left() == rightEdge + kGap)
                rightEdge = f.right();
            else if (f.right() == leftEdge - kGap - 1)
                leftEdge = f.left();
            else
                out << QStringLiteral("%1 at %2 not beside the window at %3").arg(name, show(f), show(win));
            for (int j = 0; j < i; ++j)
                if (f.intersects(docked.at(j)->frameGeometry()))
                    out << QStringLiteral("%1 at %2 over the other at %3").arg(name, show(f), show(docked.at(j)->frameGeometry()));
        }
    }
    if (!avail.contains(win) && win.width() <= avail.width())
        out << QStringLiteral("the window at %1 is moved off the screen").arg(show(win));
    return out;
}

// The window at the screen's left edge (0), centred (1) or at its right edge (2), at its top.
bool placeWindow(MCsPurlwavePro &w, int place)
{
    const QRect avail = available();
    const int width = w.frameGeometry().width();
    const int x = place == 0 ? avail.left() : place == 1 ? avail.left() + (avail.width() - width) / 2 : avail.right() - width + 1;
    w.move(x, avail.top());
    return QTest::qWaitFor([&] { return w.frameGeometry().topLeft() == QPoint(x, avail.top()); });
}

const char *placeName(int place) { return place == 0 ? "left edge" : place == 1 ? "centred" : "right edge"; }

// Run on an X server with a window manager (on_xvfb.sh ... wm): windows are
// checked once it has framed them.
bool windowManager() { return qEnvironmentVariableIntValue("MCS_TEST_WINDOW_MANAGER") == 1; }

bool framed(const QWidget *w) { return !windowManager() || dockedframes::xFramed(w); }

QHash<const QWidget *, QString> names(MCsPurlwavePro &w)
{
    return {{w.playerDialog(), QStringLiteral("player")}, {w.subtitlePanel(), QStringLiteral("panel")}};
}

// Moves a window as its user does: on an X server with a window manager
// through the window manager (as a pager or a drag asks it to), without one
// by the X request itself, elsewhere by the toolkit. framePos is where its
// frame's top-left corner goes.
void moveAsUser(QWidget *w, const QPoint &framePos)
{
    xcb_connection_t *c = dockedframes::xConnection();
    if (!c) {
        w->move(framePos);
        return;
    }
    const xcb_window_t id = xcb_window_t(w->winId());
    if (windowManager()) {
        const QByteArray name("_NET_MOVERESIZE_WINDOW");
        const dockedframes::XReply<xcb_intern_atom_reply_t> atom(
            xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, name.size(), name.constData()), nullptr), &std::free);
        if (!atom)
            return;
        // North-west gravity: x and y are the frame's; only they are given;
        // the request comes from a pager (the user), not the program.
        constexpr uint32_t kNorthWest = 1;
        constexpr uint32_t kXGiven = 1u << 8;
        constexpr uint32_t kYGiven = 1u << 9;
        constexpr uint32_t kFromUser = 2u << 12;
        xcb_client_message_event_t message{};
        message.response_type = XCB_CLIENT_MESSAGE;
        message.format = 32;
        message.window = id;
        message.type = atom->atom;
        message.data.data32[0] = kNorthWest | kXGiven | kYGiven | kFromUser;
        message.data.data32[1] = uint32_t(framePos.x());
        message.data.data32[2] = uint32_t(framePos.y());
        xcb_send_event(c, 0, dockedframes::xRoot(c),
                       XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                       reinterpret_cast<const char *>(&message));
    } else {
        const uint32_t xy[] = {uint32_t(framePos.x()), uint32_t(framePos.y())};
        xcb_configure_window(c, id, XCB_CONFIG_WINDOW_X | XCB_CONFIG_WINDOW_Y, xy);
    }
    xcb_flush(c);
}

// The frame as the X server has it (the window manager's title bar
// included), else as the toolkit has it.
QRect frameOf(const QWidget *w) { return dockedframes::frameOf(w); }

// Where the X server has the window's client area: its top-left corner on
// the screen.
QPoint xClientPos(const QWidget *w)
{
    xcb_connection_t *c = dockedframes::xConnection();
    const dockedframes::XReply<xcb_translate_coordinates_reply_t> at(
        xcb_translate_coordinates_reply(
            c, xcb_translate_coordinates(c, xcb_window_t(w->winId()), dockedframes::xRoot(c), 0, 0), nullptr),
        &std::free);
    return at ? QPoint(at->dst_x, at->dst_y) : QPoint(-1, -1);
}

// What a window manager sends the program once it has carried out a move
// (the ICCCM's synthetic ConfigureNotify: the client area's place and
// size), here with the place of an earlier request, as a busy machine
// delivers it after a later one.
void reportAt(const QWidget *w, const QPoint &clientPos)
{
    xcb_connection_t *c = dockedframes::xConnection();
    xcb_configure_notify_event_t report{};
    report.response_type = XCB_CONFIGURE_NOTIFY;
    report.event = xcb_window_t(w->winId());
    report.window = report.event;
    report.above_sibling = XCB_NONE;
    report.x = int16_t(clientPos.x());
    report.y = int16_t(clientPos.y());
    report.width = uint16_t(w->width());
    report.height = uint16_t(w->height());
    // No event mask: to the program that made the window only.
    xcb_send_event(c, 0, report.window, 0, reinterpret_cast<const char *>(&report));
    xcb_flush(c);
}

// The reports of windows' places (ConfigureNotify) that reach the toolkit
// from the X server, as they are handed to it: one seen here has been
// delivered to its window once the events have been processed once more.
class ReportLog : public QAbstractNativeEventFilter
{
public:
    ReportLog() { qApp->installNativeEventFilter(this); }
    ~ReportLog() override { qApp->removeNativeEventFilter(this); }
    bool seen(const QWidget *w, const QPoint &at) const
    {
        return m_seen.contains({xcb_window_t(w->winId()), at});
    }
    void clear() { m_seen.clear(); }
    bool nativeEventFilter(const QByteArray &type, void *message, qintptr *) override
    {
        if (type != "xcb_generic_event_t")
            return false;
        const auto *event = static_cast<const xcb_generic_event_t *>(message);
        if ((event->response_type & ~0x80) == XCB_CONFIGURE_NOTIFY) {
            const auto *report = static_cast<const xcb_configure_notify_event_t *>(message);
            m_seen.append({report->window, QPoint(report->x, report->y)});
        }
        return false;
    }

private:
    QList<QPair<xcb_window_t, QPoint>> m_seen;
};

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

    // What a user can do with the player and the subtitle panel: open one,
    // both in either order, close either again; the window at the screen's
    // left edge, centred or at its right edge. After every step each is
    // wholly on the screen, clear of Record, Pause, Stop and the source
    // choice, and beside the window where the screen has room (the window
    // moving back when a neighbour closes).
    void dockedPanels_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("steps"); // p / s: the player / subtitle button, in order
        const QList<QPair<const char *, const char *>> sequences{
            {"player", "p"}, {"panel", "s"}, {"player, panel", "ps"}, {"panel, player", "sp"},
            {"player, panel, close player", "psp"}, {"player, panel, close panel", "pss"},
            {"panel, player, close panel", "sps"}, {"panel, player, close player", "spp"},
        };
        for (int place : {0, 1, 2})
            for (const auto &seq : sequences)
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(placeName(place), seq.first)))
                    << place << QString::fromLatin1(seq.second);
    }

    void dockedPanels()
    {
        QFETCH(int, place);
        QFETCH(QString, steps);
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(placeWindow(w, place));
        QWidget *player = w.playerDialog();
        QWidget *panel = w.subtitlePanel();
        QVERIFY(player && panel);
        // Shrunk to stand in a column with the other, each gets its own size
        // back once it stands alone again.
        const QSize playerSize = player->size();
        const QSize panelSize = panel->size();
        const QSize panelMinimum = panel->minimumSize();
        QCOMPARE(panelMinimum, QSize(370, 720));
        QList<QWidget *> open; // earliest first
        for (const QChar step : steps) {
            QWidget *d = step == QLatin1Char('p') ? player : panel;
            if (d == player)
                w.onPlayMusic();
            else
                w.onShowVoice2TextPanelClicked();
            if (open.contains(d)) {
                open.removeOne(d);
                QTRY_VERIFY(!d->isVisible());
            } else {
                open << d;
                QTRY_VERIFY(d->isVisible());
            }
            QTRY_VERIFY2(dockProblems(w, open).isEmpty(),
                         qPrintable(QStringLiteral("after %1: ").arg(step) + dockProblems(w, open).join(QLatin1Char('\n'))));
            if (open.size() == 1)
                QTRY_COMPARE(open.first()->size(), open.first() == player ? playerSize : panelSize);
            // Only a column with the player lowers the panel's minimum.
            if (!open.contains(player))
                QCOMPARE(panel->minimumSize(), panelMinimum);
        }
        // Closed, neither keeps a shrunk size for the next time it opens alone.
        for (QWidget *d : std::as_const(open))
            d == player ? w.onPlayMusic() : w.onShowVoice2TextPanelClicked();
        QTRY_VERIFY(!player->isVisible() && !panel->isVisible());
        w.onPlayMusic();
        QTRY_VERIFY(player->isVisible());
        QTRY_COMPARE(player->size(), playerSize);
        w.onPlayMusic();
        QTRY_VERIFY(!player->isVisible());
        w.onShowVoice2TextPanelClicked();
        QTRY_VERIFY(panel->isVisible());
        QTRY_COMPARE(panel->size(), panelSize);
        QCOMPARE(panel->minimumSize(), panelMinimum);
    }

    // Opened one after the other in either order, on a screen that holds the
    // window and at least one of them beside it but not both side by side
    // (1280x900 and 1366x768 on an X server, with a window manager and
    // without; see screen_sizes.cmake): neither covers a control of the
    // window, and each keeps its title bar and every button in sight, by
    // their real frames and stacking. Where the screen has no room beside
    // the window at all (1024x768) they cover part of it, as the rows about
    // docking say.
    void dockedFramesKeepTitleBarsAndButtons_data()
    {
        QTest::addColumn<int>("place");
        QTest::addColumn<QString>("steps"); // p / s: the player / subtitle button, in order
        for (int place : {0, 1, 2})
            for (const char *steps : {"ps", "sp"})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2").arg(placeName(place),
                                                                     steps[0] == 'p' ? "player, panel" : "panel, player")))
                    << place << QString::fromLatin1(steps);
    }

    void dockedFramesKeepTitleBarsAndButtons()
    {
        QFETCH(int, place);
        QFETCH(QString, steps);
        constexpr int kWaitMs = 30000;
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(&w), kWaitMs);
        QWidget *player = w.playerDialog();
        QWidget *panel = w.subtitlePanel();
        const int widest = std::max(player->width(), panel->width()) + w.frameGeometry().width() - w.width();
        if (w.frameGeometry().width() + kGap + widest > available().width())
            QSKIP("no room beside the window for either");
        QVERIFY(placeWindow(w, place));
        QList<QWidget *> open;
        for (const QChar step : steps) {
            QWidget *d = step == QLatin1Char('p') ? player : panel;
            d == player ? w.onPlayMusic() : w.onShowVoice2TextPanelClicked();
            open << d;
            QTRY_VERIFY2_WITH_TIMEOUT(d->isVisible() && framed(d),
                                      qPrintable(QStringLiteral("%1 not framed at %2")
                                                     .arg(names(w).value(d), show(d->geometry()))),
                                      kWaitMs);
            const QStringList hidden =
                problemsOnceStill([&] { return dockedframes::hiddenParts(&w, open, names(w)); }, kWaitMs);
            QVERIFY2(hidden.isEmpty(),
                     qPrintable(QStringLiteral("after %1: ").arg(step) + hidden.join(QLatin1Char('\n'))));
        }
    }

    // The window manager's reports of where it put the windows, come late
    // and out of order as on a busy machine, after the docked window had
    // opened beside the window at the screen's edge and the window had
    // moved over to make room: the window reported at its earlier place
    // (the docked one follows it to the other side), the docked one at its
    // first place, the window where it is, then the docked one where it
    // followed to. Once still, the docked one stands beside the window,
    // over none of its controls, by the X server's real frames.
    void dockedBesideAfterLateReports_data()
    {
        QTest::addColumn<bool>("player"); // else the subtitle panel
        QTest::newRow("panel") << false;
        QTest::newRow("player") << true;
    }

    void dockedBesideAfterLateReports()
    {
        QFETCH(bool, player);
        if (!dockedframes::xConnection())
            QSKIP("the window manager's reports are X events");
        constexpr int kWaitMs = 30000;
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(&w), kWaitMs);
        QWidget *docked = player ? static_cast<QWidget *>(w.playerDialog()) : w.subtitlePanel();
        const auto toggle = [&] { player ? w.onPlayMusic() : w.onShowVoice2TextPanelClicked(); };
        // At the screen's edge on the side the docked window prefers (the
        // player the right, the panel the left), as the X server has it.
        QVERIFY(placeWindow(w, player ? 2 : 0));
        QTRY_COMPARE_WITH_TIMEOUT(xClientPos(&w), w.geometry().topLeft(), kWaitMs);
        const QPoint atEdge = w.geometry().topLeft();
        toggle();
        QTRY_VERIFY_WITH_TIMEOUT(docked->isVisible() && framed(docked), kWaitMs);
        const auto problems = [&] { return dockedframes::hiddenParts(&w, {docked}, names(w)); };
        QStringList found = problemsOnceStill(problems, kWaitMs);
        QVERIFY2(found.isEmpty(), qPrintable(QStringLiteral("opened: ") + found.join(QLatin1Char('\n'))));
        QTRY_VERIFY_WITH_TIMEOUT(xClientPos(&w) == w.geometry().topLeft()
                                     && xClientPos(docked) == docked->geometry().topLeft(),
                                 kWaitMs);
        const QPoint windowAt = w.geometry().topLeft();
        const QPoint dockedAt = docked->geometry().topLeft();
        QVERIFY2(windowAt != atEdge, "the window did not move over to make room");
        // Each report reaches the window, none folded into a later one of
        // the same window's, so they come in the order given here.
        QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, false);
        const auto compressAgain = qScopeGuard(
            [] { QCoreApplication::setAttribute(Qt::AA_CompressHighFrequencyEvents, true); });
        // Each report is waited for until the toolkit has been handed it and
        // has taken it in (the events processed once more).
        ReportLog reports;
        const auto report = [&](const QWidget *window, const QPoint &at) {
            reports.clear();
            reportAt(window, at);
            const bool handed = QTest::qWaitFor([&] { return reports.seen(window, at); }, kWaitMs);
            QCoreApplication::processEvents();
            return handed;
        };

        QVERIFY(report(&w, atEdge));
        // Followed to the window's other side, and there on the X server.
        QTRY_VERIFY_WITH_TIMEOUT(docked->geometry().topLeft() != dockedAt
                                     && xClientPos(docked) == docked->geometry().topLeft(),
                                 kWaitMs);
        const QPoint followedTo = docked->geometry().topLeft();
        // The window manager's own report of that move has come as well.
        QTRY_VERIFY_WITH_TIMEOUT(reports.seen(docked, followedTo), kWaitMs);
        QVERIFY(report(docked, dockedAt));
        QVERIFY(report(&w, windowAt));
        QVERIFY(report(docked, followedTo));

        found = problemsOnceStill(problems, kWaitMs);
        QVERIFY2(found.isEmpty(),
                 qPrintable(QStringLiteral("after the late reports: ") + found.join(QLatin1Char('\n'))));
        QCOMPARE(w.geometry().topLeft(), windowAt);
    }

    // Moved, the window takes both along, still on the screen, and stays
    // where it is put; closed and opened again, the player is the later one.
    void dockedPanelsFollow_data()
    {
        QTest::addColumn<int>("place");
        for (int place : {0, 1, 2})
            QTest::newRow(placeName(place)) << place;
    }

    void dockedPanelsFollow()
    {
        QFETCH(int, place);
        const QRect avail = available();
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(placeWindow(w, place));
        QWidget *player = w.playerDialog();
        QWidget *panel = w.subtitlePanel();
        w.onPlayMusic();
        w.onShowVoice2TextPanelClicked();
        QTRY_VERIFY(player->isVisible() && panel->isVisible());
        QTRY_VERIFY2(dockProblems(w, {player, panel}).isEmpty(), qPrintable(dockProblems(w, {player, panel}).join(QLatin1Char('\n'))));

        const QPoint playerOffset = player->frameGeometry().topLeft() - w.frameGeometry().topLeft();
        const int left = w.frameGeometry().left();
        w.move(left, avail.top() + 10);
        QTRY_COMPARE(w.frameGeometry().topLeft(), QPoint(left, avail.top() + 10));
        QTRY_VERIFY2(dockProblems(w, {player, panel}).isEmpty(), qPrintable(dockProblems(w, {player, panel}).join(QLatin1Char('\n'))));
        // Top-aligned with the window it follows it down where the screen
        // has room; in a column the screen's height holds it where it is.
        if (playerOffset.y() == 0 && avail.bottom() - player->frameGeometry().height() >= avail.top() + 10)
            QTRY_COMPARE(player->frameGeometry().topLeft() - w.frameGeometry().topLeft(), playerOffset);
        QCOMPARE(w.frameGeometry().topLeft(), QPoint(left, avail.top() + 10));

        w.onPlayMusic();
        QTRY_VERIFY(!player->isVisible());
        w.onPlayMusic();
        QTRY_VERIFY(player->isVisible());
        QTRY_VERIFY2(dockProblems(w, {panel, player}).isEmpty(), qPrintable(dockProblems(w, {panel, player}).join(QLatin1Char('\n'))));
    }

    // A docked window the user moves elsewhere stays where it is put; the
    // group takes only the window manager's late reports of its own
    // requests back.
    void dockedWindowMovedByTheUserStays()
    {
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QVERIFY(placeWindow(w, 0));
        QWidget *player = w.playerDialog();
        w.onPlayMusic();
        QTRY_VERIFY(player->isVisible());
        QTRY_VERIFY2(dockProblems(w, {player}).isEmpty(), qPrintable(dockProblems(w, {player}).join(QLatin1Char('\n'))));
        // Long enough after the group placed it that a move is the user's.
        QTest::qWait(3500);
        const QPoint moved = player->pos() + QPoint(-40, 30);
        player->move(moved);
        QTRY_COMPARE(player->pos(), moved);
        // Past the time the group waits for the windows to be still.
        QTest::qWait(1000);
        QCOMPARE(player->pos(), moved);
    }

    // Both docked, one moved by the user over the main window: closing the
    // other (whose leaving has the rest placed again), moving the main
    // window and opening the other again leave it where the user put it.
    // Closed and opened again by its button, it is docked again. On an X
    // server the move goes through the window manager where there is one.
    void dockedWindowMovedByTheUserStaysWhenTheOtherCloses_data()
    {
        QTest::addColumn<bool>("movePlayer"); // else the panel is moved, the player closed
        QTest::addColumn<QString>("opening"); // p / s: the player / subtitle button, in order
        QTest::newRow("player moved, panel closed; player first") << true << "ps";
        QTest::newRow("player moved, panel closed; panel first") << true << "sp";
        QTest::newRow("panel moved, player closed; player first") << false << "ps";
        QTest::newRow("panel moved, player closed; panel first") << false << "sp";
    }

    void dockedWindowMovedByTheUserStaysWhenTheOtherCloses()
    {
        QFETCH(bool, movePlayer);
        QFETCH(QString, opening);
        constexpr int kWaitMs = 30000;
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(&w), kWaitMs);
        QVERIFY(placeWindow(w, 1));
        QWidget *player = w.playerDialog();
        QWidget *panel = w.subtitlePanel();
        // Where the docked windows are wrong, by the frames the X server
        // has where a window manager frames them.
        const auto problems = [&](const QList<QWidget *> &docked) {
            return windowManager() ? dockedframes::hiddenParts(&w, docked, names(w)) : dockProblems(w, docked);
        };
        const auto toggle = [&](QWidget *d) { d == player ? w.onPlayMusic() : w.onShowVoice2TextPanelClicked(); };
        for (const QChar step : opening) {
            QWidget *d = step == QLatin1Char('p') ? player : panel;
            toggle(d);
            QTRY_VERIFY_WITH_TIMEOUT(d->isVisible() && framed(d), kWaitMs);
        }
        QWidget *moved = movePlayer ? player : panel;
        QWidget *other = movePlayer ? panel : player;
        const QStringList docked = problemsOnceStill([&] { return problems({player, panel}); }, kWaitMs);
        QVERIFY2(docked.isEmpty(), qPrintable(docked.join(QLatin1Char('\n'))));
        // Long enough after the group placed them that a move is the user's.
        QTest::qWait(3500);

        // Over the main window, the way a user drags a window there.
        const QRect main = frameOf(&w);
        const QPoint target = main.topLeft() + QPoint(40, 60);
        const QRect before = moved->geometry();
        moveAsUser(moved, target);
        QTRY_COMPARE_WITH_TIMEOUT(frameOf(moved).topLeft(), target, kWaitMs);
        // Once the toolkit has heard of it too.
        QTRY_VERIFY_WITH_TIMEOUT(moved->geometry().topLeft() != before.topLeft(), kWaitMs);
        const QRect put = moved->geometry();
        QVERIFY2(frameOf(moved).intersects(main), qPrintable(show(frameOf(moved))));
        // Past anything the group does once the windows are still.
        const auto stays = [&](const QString &after) {
            QTest::qWait(1000);
            return moved->geometry() == put && frameOf(moved).topLeft() == target
                       ? QString()
                       : QStringLiteral("after %1 at %2, put at %3").arg(after, show(frameOf(moved)), show(put));
        };
        QString wrong = stays(QStringLiteral("the move"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        toggle(other);
        QTRY_VERIFY(!other->isVisible());
        wrong = stays(QStringLiteral("the other closed"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));

        toggle(other);
        QTRY_VERIFY_WITH_TIMEOUT(other->isVisible() && framed(other), kWaitMs);
        wrong = stays(QStringLiteral("the other opened again"));
        QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        // The other docks as if it were alone: the moved one is no neighbour.
        const QStringList alone = problemsOnceStill([&] { return problems({other}); }, kWaitMs);
        QVERIFY2(alone.isEmpty(), qPrintable(alone.join(QLatin1Char('\n'))));

        // The main window moved by the user, away from the docked one so it
        // keeps its room beside it, takes that one along, not the moved one.
        const QRect mainNow = frameOf(&w);
        const QRect otherNow = frameOf(other);
        const int step = otherNow.center().x() < mainNow.center().x() ? 20 : -20;
        const QRect mainTo = mainNow.translated(step, 0);
        if (available().contains(mainTo) && available().contains(otherNow.translated(step, 0))) {
            moveAsUser(&w, mainTo.topLeft());
            QTRY_COMPARE_WITH_TIMEOUT(frameOf(&w).topLeft(), mainTo.topLeft(), kWaitMs);
            QTRY_COMPARE_WITH_TIMEOUT(frameOf(other).topLeft(), otherNow.topLeft() + QPoint(step, 0), kWaitMs);
            wrong = stays(QStringLiteral("the main window moved"));
            QVERIFY2(wrong.isEmpty(), qPrintable(wrong));
        }

        // Closed and opened again by its button, it is docked again.
        toggle(other);
        QTRY_VERIFY(!other->isVisible());
        toggle(moved);
        // Opened again as a user's next click comes: once the window manager
        // has let the closed window go (mapped again while it still unframes
        // it, the window would stay unmanaged, a race no click can make).
        QTRY_VERIFY_WITH_TIMEOUT(!moved->isVisible() && (!windowManager() || !dockedframes::xFramed(moved)), kWaitMs);
        toggle(moved);
        QTRY_VERIFY_WITH_TIMEOUT(moved->isVisible() && framed(moved), kWaitMs);
        const QStringList redocked = problemsOnceStill(
            [&] {
                QStringList out = problems({moved});
                if (frameOf(moved).topLeft() == target)
                    out << QStringLiteral("still where the user put it: %1").arg(show(frameOf(moved)));
                return out;
            },
            kWaitMs);
        QVERIFY2(redocked.isEmpty(), qPrintable(redocked.join(QLatin1Char('\n'))));
    }

    // Opened with the tallest split note of its language (every format,
    // cut by a 5-second length or by size, stopping at the limit, with a
    // total limit), the window lies within the screen's available area by
    // its frame (a window manager's title bar included), and its contents
    // are not squeezed: every control keeps its height and its text.
    void opensWithinTheScreen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("limitType");
        for (const char *code : {"en", "es", "fr", "de", "cn", "zh", "ja", "it", "pt", "ko", "ar"}) {
            QTest::newRow(qPrintable(QStringLiteral("%1, split by 5 s").arg(QLatin1String(code))))
                << QString::fromLatin1(code) << int(Recorder::SliceByTime);
            QTest::newRow(qPrintable(QStringLiteral("%1, split by size").arg(QLatin1String(code))))
                << QString::fromLatin1(code) << int(Recorder::SliceBySize);
        }
    }

    void opensWithinTheScreen()
    {
        QFETCH(QString, code);
        QFETCH(int, limitType);
        constexpr int kWaitMs = 30000;
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setLanguage(code);
        MCsPurlwavePro::applyLanguage(code);
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setLimitType(limitType);
        s.setLimitTimeSeconds(5);
        s.setLimitSizeKB(10240);
        s.setFflMode(Recorder::StopAtFullSlice);
        s.setLimitOutputFolderTotalSize(true);
        s.setLimitOutputFolderTotalSizeMB(500);

        MCsPurlwavePro w(false, false, kScheduledRun);
        MCsPurlwaveProForm *ui = w.form();
        // The format whose note makes the window tallest (the longest text
        // where the height is bounded).
        QString tallest;
        QPair<int, int> tallestSize(-1, -1);
        for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats()) {
            s.setOutputFormat(f.extUpper);
            w.updateSplitModeNote();
            const QPair<int, int> size(w.height(), int(ui->m_splitModeNote->toolTip().size()));
            if (size > tallestSize) {
                tallestSize = size;
                tallest = f.extUpper;
            }
        }
        QVERIFY(!tallest.isEmpty());
        s.setOutputFormat(tallest);
        w.updateSplitModeNote();
        const QString note = ui->m_splitModeNote->toolTip();

        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(&w), kWaitMs);
        const QRect avail = available();
        const auto problems = [&] {
            QStringList out;
            const QRect frame = frameOf(&w);
            if (!avail.contains(frame))
                out << QStringLiteral("%1: the window at %2 is not within the screen's %3")
                           .arg(tallest, show(frame), show(avail));
            if (w.height() < w.centralWidget()->layout()->totalMinimumSize().height())
                out << QStringLiteral("%1: squeezed to %2 px, needs %3").arg(tallest).arg(w.height())
                           .arg(w.centralWidget()->layout()->totalMinimumSize().height());
            for (QPushButton *b : {ui->btnContinue, ui->btnPause, ui->btnStop, ui->btnChg_rbPCSoundsMic,
                                   ui->btnChg_rbPCSounds, ui->btnChg_rbMic, ui->btnSettings, ui->btnBrowse})
                if (b->height() < std::min(b->sizeHint().height(), b->maximumHeight()))
                    out << QStringLiteral("%1 is %2 px high for a text of %3").arg(b->objectName())
                               .arg(b->height()).arg(b->sizeHint().height());
            out << layoutcheck::problems(w.centralWidget());
            return out;
        };
        const QStringList found = problemsOnceStill(problems, kWaitMs);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        // Whatever the note shows, its whole text is at hand.
        QCOMPARE(ui->m_splitModeNote->toolTip(), note);
        QVERIFY(!note.isEmpty());
    }

    // The size/duration note on a real screen with a window manager, in
    // every interface language (Simplified Chinese, which the language box
    // does not offer, as the program starts in it; the others switched to
    // at run time through the box, the window standing in the screen's
    // bottom right corner), with the ordinary WAV note and with M4A split
    // every 5 s: the note draws text (its first line at least, and where it
    // is cut the last line shown ends in an ellipsis), its tool tip holds
    // the whole text, the window's frame stays within the screen's
    // available area and its rows keep their heights.
    void noteShowsTextInEveryLanguage()
    {
        constexpr int kWaitMs = 30000;
        MCsAppSettings &s = MCsAppSettings::instance();
        const auto wavNote = [&s] {
            s.setOutputFormat(QStringLiteral("WAV"));
            s.setLimitType(Recorder::SliceBySize);
            s.setLimitSizeKB(5120);
            s.setFflMode(Recorder::NewFileAtFullSlice);
            s.setLimitOutputFolderTotalSize(false);
        };
        const auto m4aEvery5s = [&s] {
            s.setOutputFormat(QStringLiteral("M4A"));
            s.setLimitType(Recorder::SliceByTime);
            s.setLimitTimeSeconds(5);
            s.setFflMode(Recorder::NewFileAtFullSlice);
            s.setLimitOutputFolderTotalSize(false);
        };
        s.setSampleRate(48000);
        s.setChannels(2);
        s.setLanguage(QStringLiteral("cn"));
        MCsPurlwavePro::applyLanguage(QStringLiteral("cn"));
        wavNote();
        bool wav = true;

        MCsPurlwavePro w(false, false, kScheduledRun);
        MCsPurlwaveProForm *ui = w.form();
        MCsLineBoundedLabel *note = ui->m_splitModeNote;
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(&w), kWaitMs);
        const QRect avail = available();
        // An empty note's picture: what a note drawing nothing looks like.
        MCsLineBoundedLabel empty;
        empty.setFont(note->font());
        empty.setPalette(note->palette());
        const auto inkRows = [&] {
            empty.resize(note->size());
            const QImage drawn = note->grab().toImage();
            const QImage blank = empty.grab().toImage();
            QList<bool> rows(drawn.height(), false);
            if (drawn.size() != blank.size())
                return rows;
            for (int y = 0; y < drawn.height(); ++y)
                for (int x = 0; x < drawn.width() && !rows[y]; ++x)
                    rows[y] = drawn.pixel(x, y) != blank.pixel(x, y);
            return rows;
        };
        QString state;
        const auto problems = [&] {
            QStringList out;
            const QRect frame = frameOf(&w);
            if (!avail.contains(frame))
                out << QStringLiteral("the window at %1 is not within the screen's %2").arg(show(frame), show(avail));
            // The rows keep their heights while the note has lines to give
            // (Simplified Chinese at 1280x720 needs a few pixels more than
            // the screen has with the note at its first line).
            const int firstLine = note->heightOfLinesWithin(note->width(), 0);
            if (w.height() < w.centralWidget()->layout()->totalMinimumSize().height() && note->height() > firstLine)
                out << QStringLiteral("squeezed to %1 px, needs %2, with the note at %3 px")
                           .arg(w.height()).arg(w.centralWidget()->layout()->totalMinimumSize().height())
                           .arg(note->height());
            out << layoutcheck::problems(w.centralWidget());
            if (note->toolTip() != note->text() || note->text().isEmpty())
                out << QStringLiteral("the tool tip is not the whole note");
            const QString shown = note->shownText();
            QTextDocument whole;
            whole.setHtml(note->text());
            const QString plain = whole.toPlainText();
            if (!note->isVisible() || shown.trimmed().size() < 2 || !plain.startsWith(shown.left(shown.size() - 1)))
                out << QStringLiteral("the note shows \"%1\" of \"%2\"").arg(shown, plain);
            if (note->isCut() != shown.endsWith(QChar(0x2026)))
                out << QStringLiteral("cut: %1, shown: \"%2\"").arg(note->isCut()).arg(shown);
            // Ink where its first line stands and where its last shown
            // line stands: the note is exactly as high as its lines.
            const int line = firstLine;
            if (note->height() < line)
                out << QStringLiteral("the note is %1 px high, its first line %2").arg(note->height()).arg(line);
            const QList<bool> rows = inkRows();
            const auto inkIn = [&](int from, int to) {
                for (int y = std::max(0, from); y < std::min(to, int(rows.size())); ++y)
                    if (rows.at(y))
                        return true;
                return false;
            };
            if (!inkIn(0, line))
                out << QStringLiteral("no text drawn in the note's first line");
            if (!inkIn(note->height() - line, note->height()))
                out << QStringLiteral("no text drawn in the note's last line");
            for (QString &o : out)
                o.prepend(state + QStringLiteral(": "));
            return out;
        };
        const auto check = [&](const QString &what) {
            state = QStringLiteral("%1, %2").arg(what, wav ? QStringLiteral("WAV") : QStringLiteral("M4A every 5 s"));
            return problemsOnceStill(problems, kWaitMs);
        };
        const auto otherMode = [&] {
            wav = !wav;
            wav ? wavNote() : m4aEvery5s();
            w.updateSplitModeNote();
        };
        QStringList found = check(QStringLiteral("cn at start"));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        otherMode();
        found = check(QStringLiteral("cn"));
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));

        // Every language of the box, the one it shows last (it shows another
        // than Simplified Chinese), then German after English once more.
        QComboBox *box = ui->languageComboBox;
        QStringList codes;
        for (int i = 1; i <= box->count(); ++i)
            codes << box->itemData((box->currentIndex() + i) % box->count()).toString();
        if (codes.last() != QLatin1String("en"))
            codes << QStringLiteral("en");
        codes << QStringLiteral("de");
        for (const QString &code : std::as_const(codes)) {
            // In the screen's bottom right corner, where a larger window
            // would stand past the screen's edges.
            const QRect frame = frameOf(&w);
            const QPoint corner(avail.right() - frame.width() + 1, avail.bottom() - frame.height() + 1);
            if (frame.topLeft() != corner) {
                moveAsUser(&w, corner);
                QTRY_COMPARE_WITH_TIMEOUT(frameOf(&w).topLeft(), corner, kWaitMs);
            }
            QVERIFY(chooseInWindow(w, code));
            found = check(code + QStringLiteral(" switched to"));
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
            otherMode();
            found = check(code);
            QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
        }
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

    // The window resized the moment it is shown, before the window manager
    // has placed and framed it (what a busy machine makes of any start): a
    // language whose texts widen it, the tallest note, or both. Once still,
    // it stands wholly within the screen, title bar included.
    void resizedAsItOpensStaysOnTheScreen_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("longNote");
        for (const char *code : {"en", "de", "fr", "ar"})
            for (bool longNote : {false, true})
                if (qstrcmp(code, "en") != 0 || longNote)
                    QTest::newRow(qPrintable(QStringLiteral("%1, %2 note").arg(QLatin1String(code),
                                                                               longNote ? "long" : "short")))
                        << QString::fromLatin1(code) << longNote;
    }

    void resizedAsItOpensStaysOnTheScreen()
    {
        QFETCH(QString, code);
        QFETCH(bool, longNote);
        constexpr int kWaitMs = 30000;
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        // Asked for before any event of the window manager's is read.
        if (code != QLatin1String("en"))
            QVERIFY(chooseInWindow(w, code));
        if (longNote) {
            setNote(true);
            w.updateSplitModeNote();
        }
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(&w), kWaitMs);
        const QRect avail = available();
        const QStringList found = problemsOnceStill(
            [&] {
                const QRect frame = frameOf(&w);
                return avail.contains(frame) ? QStringList()
                                             : QStringList{QStringLiteral("the window at %1 is not within the "
                                                                          "screen's %2")
                                                               .arg(show(frame), show(avail))};
            },
            kWaitMs);
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QLatin1Char('\n'))));
    }
};

QTEST_MAIN(TestWindowOnScreen)
#include "tst_window_on_screen.moc"
