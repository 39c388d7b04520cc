// The windows that open beside and over the main window on short screens (run
// on X servers of 1280x720 and 1024x768 with a window manager, see
// short_screens.cmake; offscreen elsewhere), in every interface language: the
// subtitle panel and the box telling why a recording ended lie wholly within
// the screen's available area, title bar included, with no other window over
// them, and the panel's save buttons show their whole texts.

#include "recorder/app/MCsAppSettings.h"
#include "recorder/capture/sources/MCsCaptureEndTexts.h"
#include "recorder/mainwindow/MCsInterfaceLanguage.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRecordingTexts.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "tests/recorder/mainwindow/support/DockedFrames.h"
#include "tests/recorder/mainwindow/support/StillProblems.h"
#include "tests/recorder/mainwindow/support/MainWindowTestSupport.h"
#include "tests/support/LayoutCheck.h"
#include "tests/support/SoundTestMain.h"
#include "tests/support/TonePlayer.h"

#include <QComboBox>
#include <QDir>
#include <QElapsedTimer>
#include <QFileInfo>
#include <QMessageBox>
#include <QProcess>
#include <QPushButton>
#include <QScopeGuard>
#include <QScreen>
#include <QStyle>
#include <QStyleOptionButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QtTest>

namespace {
using dockedframes::frameOf;
using dockedframes::show;

constexpr int kWaitMs = 30000;

// Without a sound server the window warns that there are no devices; a window
// run for a scheduled task logs such warnings instead of showing a box.
const QString kScheduledRun = QStringLiteral("short-screen");


bool windowManager() { return qEnvironmentVariableIntValue("MCS_TEST_WINDOW_MANAGER") == 1; }

bool framed(const QWidget *w) { return !windowManager() || dockedframes::xFramed(w); }

QRect available() { return QGuiApplication::primaryScreen()->availableGeometry(); }

// Every interface language the program carries a translation for.
QStringList interfaceLanguages()
{
    const QFileInfo pattern(QString::fromLatin1(MCsInterfaceLanguage::kTranslationPattern).arg(QStringLiteral("*")));
    QStringList codes;
    for (const QString &file : QDir(pattern.path(), pattern.fileName()).entryList(QDir::Files, QDir::Name))
        codes << file.section(QLatin1Char('_'), 1).section(QLatin1Char('.'), 0, 0);
    return codes;
}

void useLanguage(const QString &code)
{
    MCsAppSettings::instance().setLanguage(code);
    MCsPurlwavePro::applyLanguage(code);
}

QString nameOf(const QWidget *w)
{
    return w->objectName().isEmpty() ? QLatin1String(w->metaObject()->className()) : w->objectName();
}

// The windows a viewer sees over w: on an X server, every mapped top-level
// window stacked above w's frame that overlaps it (a window manager's own
// included); nothing without X, where the stacking is not known.
QStringList windowsOver(const QWidget *w)
{
    QStringList out;
    xcb_connection_t *c = dockedframes::xConnection();
    if (!c)
        return out;
    const dockedframes::XReply<xcb_query_tree_reply_t> top(
        xcb_query_tree_reply(c, xcb_query_tree(c, dockedframes::xRoot(c)), nullptr), &std::free);
    if (!top)
        return {QStringLiteral("the X server's windows are not known")};
    const xcb_window_t *children = xcb_query_tree_children(top.get());
    const int count = xcb_query_tree_children_length(top.get());
    const xcb_window_t own = dockedframes::xTopLevel(c, w);
    const int at = int(std::find(children, children + count, own) - children);
    if (at == count)
        return {QStringLiteral("%1 is not on the screen").arg(nameOf(w))};
    const QRect frame = frameOf(w);
    for (int i = at + 1; i < count; ++i) {
        const dockedframes::XReply<xcb_get_window_attributes_reply_t> attributes(
            xcb_get_window_attributes_reply(c, xcb_get_window_attributes(c, children[i]), nullptr), &std::free);
        if (!attributes || attributes->map_state != XCB_MAP_STATE_VIEWABLE)
            continue;
        const dockedframes::XReply<xcb_get_geometry_reply_t> g(
            xcb_get_geometry_reply(c, xcb_get_geometry(c, children[i]), nullptr), &std::free);
        if (!g)
            continue;
        const QRect other(g->x, g->y, g->width + 2 * g->border_width, g->height + 2 * g->border_width);
        if (!other.intersects(frame))
            continue;
        QString name = QStringLiteral("X window 0x%1").arg(children[i], 0, 16);
        for (const QWidget *t : QApplication::topLevelWidgets())
            if (t->isVisible() && t->internalWinId() && dockedframes::xTopLevel(c, t) == children[i])
                name = nameOf(t);
        out << QStringLiteral("%1 at %2 over %3 at %4").arg(name, show(other), nameOf(w), show(frame));
    }
    return out;
}

// Where the window is not wholly seen: its frame past the screen's available
// area, another window over it.
QStringList notWhole(const QWidget *w)
{
    if (!w->isVisible() || !framed(w))
        return {QStringLiteral("%1 not shown and framed yet").arg(nameOf(w))};
    QStringList out;
    const QRect frame = frameOf(w);
    if (!available().contains(frame))
        out << QStringLiteral("%1 at %2 not within the screen's %3").arg(nameOf(w), show(frame), show(available()));
    return out + windowsOver(w);
}

// A push button's text wider than the room its style leaves for it.
QString cutText(const QPushButton *b)
{
    QStyleOptionButton option;
    option.initFrom(b);
    option.text = b->text();
    option.icon = b->icon();
    option.iconSize = b->iconSize();
    const QRect contents = b->style()->subElementRect(QStyle::SE_PushButtonContents, &option, b);
    const int text = b->fontMetrics().horizontalAdvance(b->text());
    if (b->isVisible() && text <= contents.width())
        return QString();
    return QStringLiteral("%1 \"%2\" needs %3 px, its contents have %4 of its %5")
        .arg(b->objectName(), b->text())
        .arg(text)
        .arg(contents.width())
        .arg(b->width());
}

} // namespace

class TestShortScreens : public QObject
{
    Q_OBJECT

private slots:
    // A window taken down asks the event loop to end: the boxes of the
    // next one would return at once.
    void init() { clearEndedEventLoop(); }
    void cleanup() { useLanguage(QStringLiteral("en")); }

    // The subtitle panel docked beside the window, in every language: switched
    // to while the panel is open, and the panel opened again in it.
    void subtitlePanelInEveryLanguage()
    {
        const QStringList codes = interfaceLanguages();
        QVERIFY2(codes.size() > 1, qPrintable(codes.join(QLatin1Char(' '))));
        MCsPurlwavePro w(false, false, kScheduledRun);
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QTRY_VERIFY_WITH_TIMEOUT(framed(&w), kWaitMs);
        MCsSubtitlePanel *panel = w.subtitlePanel();
        const auto problems = [&] {
            QStringList out = notWhole(panel);
            for (const QPushButton *b : {panel->btnSaveTxt, panel->btnSaveSrt, panel->btnSaveDocx})
                if (const QString cut = cutText(b); !cut.isEmpty())
                    out << cut;
            out << layoutcheck::problems(panel);
            return out;
        };
        const auto toggle = [&] { w.onShowVoice2TextPanelClicked(); };
        toggle();
        for (const QString &code : codes) {
            // Chosen in the window's box as a user does; a language the box
            // does not offer (the program may start in it) switched to directly.
            QComboBox *box = w.form()->languageComboBox;
            if (const int index = box->findData(code); index >= 0)
                box->setCurrentIndex(index);
            else
                useLanguage(code);
            QStringList found = problemsOnceStill(problems, kWaitMs);
            QVERIFY2(found.isEmpty(), qPrintable(code + QStringLiteral(", switched to: ") + found.join(QLatin1Char('\n'))));
            toggle();
            // Opened again as a user's next click comes: once the window
            // manager has let the closed panel go.
            QTRY_VERIFY_WITH_TIMEOUT(!panel->isVisible() && (!windowManager() || !dockedframes::xFramed(panel)), kWaitMs);
            toggle();
            found = problemsOnceStill(problems, kWaitMs);
            QVERIFY2(found.isEmpty(), qPrintable(code + QStringLiteral(", opened in it: ") + found.join(QLatin1Char('\n'))));
        }
    }

    // A recording that ends because its source is lost: the player opens
    // docked with the file it wrote, and the box saying why stays whole above
    // it until OK, in every language. Needs a sound server (see
    // short_screens.cmake).
    void lostSourceBoxInEveryLanguage()
    {
        if (qEnvironmentVariableIsEmpty("PULSE_SERVER"))
            QSKIP("runs against the tests' sound server");
        QTemporaryDir tmp;
        QVERIFY(tmp.isValid());
        MCsAppSettings &s = MCsAppSettings::instance();
        const QString previousDevice = s.outputAudioPCDevID();
        const int previousType = s.recordFromType();
        auto restore = qScopeGuard([&] {
            s.setOutputAudioPCDevID(previousDevice);
            s.setRecordFromType(previousType);
        });
        for (const QString &code : interfaceLanguages()) {
            const QString sink = QStringLiteral("mcs_short_screen_") + code;
            QProcess load;
            load.start(QStringLiteral("pactl"), {QStringLiteral("load-module"), QStringLiteral("module-null-sink"),
                                                 QStringLiteral("sink_name=") + sink});
            QVERIFY(load.waitForFinished(10000) && load.exitCode() == 0);
            QString module = QString::fromUtf8(load.readAllStandardOutput()).trimmed();
            const auto unload = [&] {
                if (module.isEmpty())
                    return true;
                QProcess p;
                p.start(QStringLiteral("pactl"), {QStringLiteral("unload-module"), module});
                module.clear();
                return p.waitForFinished(10000) && p.exitCode() == 0;
            };
            auto unloadAtEnd = qScopeGuard([&] { unload(); });
            const QString folder = tmp.filePath(code);
            QVERIFY(QDir().mkpath(folder));
            s.setOutputDirectory(folder);
            s.setRecordFromType(1); // PC sounds only
            s.setOutputAudioPCDevID(sink);
            s.setOutputFormat(QStringLiteral("WAV"));
            useLanguage(code);
            const QString expected = MCsRecordingTexts::sourceLost(
                MCsCaptureEndTexts::pcSoundEnded(MCsLoopbackStream::EndCause::EndpointRemoved, QString()));

            MCsPurlwavePro w(false, false, QString());
            w.show();
            QVERIFY(QTest::qWaitForWindowExposed(&w));
            QTRY_VERIFY_WITH_TIMEOUT(framed(&w), kWaitMs);
            TonePlayer tone;
            QVERIFY(tone.start(sink, 60, 440, 0.5));
            w.form()->btnContinue->click();
            QTRY_VERIFY_WITH_TIMEOUT(!w.isIdle(), kWaitMs);
            // Something written, so the player opens with it at the end.
            const auto written = [&] {
                const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files);
                return !files.isEmpty() && files.first().size() > 4096;
            };
            QTRY_VERIFY_WITH_TIMEOUT(written(), kWaitMs);

            // The box is judged while it is open, from inside its own loop.
            QWidget *player = w.playerDialog();
            QStringList found;
            QString told;
            bool answered = false;
            QTimer watch;
            watch.setInterval(50);
            connect(&watch, &QTimer::timeout, &w, [&] {
                QMessageBox *box = nullptr;
                for (QWidget *t : QApplication::topLevelWidgets())
                    if (auto *b = qobject_cast<QMessageBox *>(t); b && b->isVisible())
                        box = b;
                if (!box)
                    return;
                watch.stop();
                told = box->text();
                found = problemsOnceStill(
                    [&] {
                        // Once the player has opened beside the window.
                        if (!player->isVisible() || !framed(player))
                            return QStringList{QStringLiteral("the player has not opened")};
                        return notWhole(box);
                    },
                    kWaitMs);
                box->button(QMessageBox::Ok)->click();
                answered = true;
            });
            watch.start();
            tone.stop();
            QVERIFY(unload());
            QTRY_VERIFY_WITH_TIMEOUT(answered, 2 * kWaitMs);
            QVERIFY2(found.isEmpty(), qPrintable(code + QStringLiteral(": ") + found.join(QLatin1Char('\n'))));
            QCOMPARE(told, expected);
            QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), kWaitMs);
        }
    }
};

MCS_SOUND_TEST_MAIN(TestShortScreens)
#include "tst_short_screens.moc"
