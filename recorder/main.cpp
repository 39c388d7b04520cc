// PurlwaveX: the recorder's entry point and start-up order.

#include "recorder/app/MCsAppEntry.h"
#include "recorder/app/MCsAppLogger.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/mainwindow/MCsWindowDialogs.h"
#include "recorder/pipeline/MCsPLRecordingSetup.h"
#include "recorder/schedlink/MCsLaunchArgs.h"
#include "recorder/schedlink/MCsRunStopClock.h"
#include "recorder/schedlink/MCsScheduledStart.h"
#include "recorder/widgets/MCsQuietWindows.h"
#include "platform/audio/MCsAudioProcessExit.h"
#include "platform/system/MCsStopSignals.h"

#include <QApplication>
#include <QDebug>
#include <QSslSocket>
#include <QTimer>

#include <cstdio>

#include <cstdlib>
#include <ctime>
#include <memory>

namespace {
// How long a stop asked for by a signal may take before the program ends as
// it is, and the exit code it then ends with.
constexpr int kEndBoundMs = 20000;
constexpr int kStuckEndExitCode = 3;
// How often boxes opened by the start-up are closed while a stop signal that
// came before the window was built waits for it.
constexpr int kEarlyBoxCancelMs = 50;

// Ends a scheduled run that must not record, before any window or setting is
// touched: the reason goes to the log, the activity log and the service, at
// once (a hidden recorder has nobody to tell otherwise).
int refuseScheduledStart(const MCsLaunchArgs &launch, const QString &reason)
{
    const QString message =
        QCoreApplication::translate("MCsScheduledStart", "The scheduled recording was not started: %1").arg(reason);
    qCritical().noquote() << "[AutoStart] run" << launch.runId << "of task" << launch.taskId << "refused:" << reason;
    MCsUserOpLogManager::instance().append(MCsUserOpLogManager::Schedule, message, false);
    MCsRunResult result;
    result.runId = launch.runId;
    result.code = MCsRunReport::kRunFailureCode;
    result.status = QLatin1String(MCsRunReport::kFailureText);
    result.message = message;
    // Reported, the run's failure is on record and exit code 0 keeps the
    // service from starting the same refused parameters again; unreported,
    // the exit code is the only word the service gets.
    MCsRunReport::report(result);
    return MCsRunReport::exitCode();
}

int runRecorder(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QString organization = QString::fromLatin1(MCsAppEntry::kOrganizationName);
    const QString application = QString::fromLatin1(MCsAppEntry::kApplicationName);
    QCoreApplication::setOrganizationName(organization);
    QCoreApplication::setApplicationName(application);
    // The audio-processing library draws from the C library's generator.
    std::srand(static_cast<unsigned>(std::time(nullptr)));
    MCsAppSettings::setStoreNames(organization, application);

    // Logout, shutdown and the scheduler's time-out end the program with a
    // signal, also while it is still starting (a box of the window's set-up
    // may be waiting for an answer): watched from here on, so that no moment
    // of the start ends by the signal's default action. A signal before the
    // window is built is kept and carried out as soon as the window runs.
    MCsStopSignals stopSignals(true, true);
    MCsPurlwavePro *builtWindow = nullptr;
    QString endBeforeWindow;
    QTimer boxCanceller; // boxes the set-up opens after such a signal get no answer either
    boxCanceller.setInterval(kEarlyBoxCancelMs);
    QObject::connect(&boxCanceller, &QTimer::timeout, [] { MCsWindowDialogs::cancelOpenBoxes(); });
    QObject::connect(&stopSignals, &MCsStopSignals::stopRequested, &app,
                     [&builtWindow, &endBeforeWindow, &boxCanceller](int signalNumber) {
        static bool boundStarted = false;
        if (!boundStarted) {
            // A stop that hangs must not keep the session waiting: after the
            // bound the program ends as it is (finished slices stay whole).
            boundStarted = true;
            QTimer::singleShot(kEndBoundMs, qApp, [] {
                std::fprintf(stderr, "PurlwaveX: the stop did not end within %d ms; exiting\n", kEndBoundMs);
                std::fflush(stderr);
                std::_Exit(kStuckEndExitCode);
            });
        }
        const QString cause = MCsStopSignals::signalName(signalNumber);
        if (builtWindow) {
            builtWindow->endOnRequest(cause);
            return;
        }
        qInfo().noquote() << "[End] asked to end by" << cause << "while starting";
        if (endBeforeWindow.isEmpty())
            endBeforeWindow = cause;
        MCsWindowDialogs::cancelOpenBoxes();
        boxCanceller.start();
    });

    MCsUserOpLogManager::instance().init(appDataDir(), MCsAppEntry::kUserOpLogMaxEntries,
                                         QString::fromLatin1(MCsUserOpLogManager::kDefaultFileName));
    MCsAppLogger::instance().init(QCoreApplication::applicationDirPath(), appDataDir());
    QObject::connect(&app, &QCoreApplication::aboutToQuit, [] { MCsAppLogger::instance().uninstall(); });

    MCsAppSettings &settings = MCsAppSettings::instance();
    MCsPurlwavePro::applyLanguage(settings.language());

    qDebug().noquote() << "TLS library (build):" << QSslSocket::sslLibraryBuildVersionString();
    qDebug().noquote() << "TLS supported:" << QSslSocket::supportsSsl();

    const QStringList args = QCoreApplication::arguments();
    QString languageCode;
    if (MCsAppEntry::findInstallLangCode(args, &languageCode))
        return MCsAppEntry::installLanguage(languageCode);

    const MCsLaunchArgs launch = parseLaunchArgs(args);
    const QString taskName = scheduledRunTaskName(launch, settings);
    const QString refusal = scheduledStartRefusal(launch, settings, taskName);
    if (!refusal.isEmpty())
        return refuseScheduledStart(launch, refusal);
    const MCsStartFlags flags = applyScheduledStart(launch, settings);
    // The run's files take their task's name where the pattern asks for it.
    if (flags.scheduledRun)
        MCsPLRecordingSetup::setScheduledTaskName(taskName);

    // A run starts by itself while the user may be typing in another
    // program: none of its windows takes the keyboard from there.
    MCsQuietWindows::setEnabled(flags.scheduledRun);
    auto window = std::make_unique<MCsPurlwavePro>(flags.persistSettings, flags.exitWhenDone, flags.runId);
    MCsQuietWindows::prepare(window.get());
    if (!flags.visible)
        window->hide();
    else if (flags.minimised)
        window->showMinimized(); // minimised before it maps: it maps iconic
    else
        window->show();
    boxCanceller.stop();
    builtWindow = window.get();
    if (!endBeforeWindow.isEmpty()) {
        // Carried out once the event loop runs: a quit asked for before it
        // would be lost. A scheduled run then never starts its recording.
        QTimer::singleShot(0, window.get(), [&window, endBeforeWindow] { window->endOnRequest(endBeforeWindow); });
    } else if (flags.scheduledRun) {
        qInfo().noquote() << "[AutoStart] scheduled run" << flags.runId << "visible:" << window->isVisible()
                          << "minimised:" << window->isMinimized() << "persistSettings:" << flags.persistSettings
                          << "exitWhenDone:" << flags.exitWhenDone;
        qInfo().noquote() << "[AutoStart] settings:" << scheduledRunSettingsText(settings);
        QTimer::singleShot(0, window.get(), &MCsPurlwavePro::startRecordingAsAuto);
    }
    // A task that stops at a clock time: the clock asks the window to stop
    // until it has a recording to stop.
    MCsRunStopClock stopClock;
    if (flags.stopAt) {
        QObject::connect(&stopClock, &MCsRunStopClock::reached, window.get(), [&stopClock, &window] {
            if (window->stopAtRunStopTime(stopClock.target()))
                stopClock.stop();
        });
        stopClock.start(*flags.stopAt);
    }

    const int exitCode = app.exec();
    builtWindow = nullptr;
    window.reset(); // the window shuts itself down in its destructor
    // A failed run whose report the service did not take (refused, say while
    // it backs up its store, or never sent: no service, a time-out) must not
    // end as a success.
    return exitCode != 0 ? exitCode : MCsRunReport::exitCode();
}

} // namespace

int main(int argc, char *argv[])
{
    // Every window, recording and file is closed and the application object
    // is gone when runRecorder returns; the process then ends without the
    // global destructors, one of which (Qt's sound-server connection) can
    // abort inside libpulse.
    MCsStopSignals::holdUntilWatched();
    MCsAudioProcessExit::leave(runRecorder(argc, argv));
}
