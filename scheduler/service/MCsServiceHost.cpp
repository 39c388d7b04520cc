/*
 * Runs the daemon under systemd's notify protocol. It takes the notify socket, initializes the
 * daemon, reports ready and stays in the event loop until a stop signal, a daemon error or the
 * daemon's own stop ends it. Then it reports stopping, stops the daemon and returns the loop's
 * exit code.
 */
#include "scheduler/service/MCsServiceHost.h"

#include "platform/system/MCsServiceNotifier.h"
#include "platform/system/MCsStopSignals.h"
#include "platform/system/MCsUserSession.h"
#include "scheduler/common/Logger.h"
#include "scheduler/service/MCsAppBootstrap.h"
#include "scheduler/service/MCsServiceCommandLine.h"

#include <QCoreApplication>

namespace Scheduler {

namespace {

const QString kSource = QStringLiteral("Kestrine");
const QString kRule = QString(49, QLatin1Char('='));

} // namespace

int MCsServiceHost::runAsService(int argc, char **argv)
{
    Logger &log = Logger::instance();
    // This check comes before anything else is set up: on -1 the caller goes on to create its own
    // QCoreApplication, and the process must not be marked as a service.
    if (!MCsServiceNotifier::takeNotifySocket()) {
        log.warn(kSource, QStringLiteral("Not running as a service, starting in console mode"));
        return -1;
    }
    MCsUserSession::setRunningAsService(true);
    QCoreApplication app(argc, argv);
    setApplicationInfo();
    log.debug(kSource, kRule);
    log.debug(kSource, QStringLiteral("Starting %1 Service v%2").arg(QStringLiteral("Vasko Task Scheduler"),
                                                                      QLatin1String(MCsAppBootstrap::kApplicationVersion)));
    log.debug(kSource, kRule);

    const QString configPath = resolveConfigPath(QString());
    int rc = 0;
    {
        MCsAppBootstrap bootstrap;
        QObject::connect(&bootstrap, &MCsAppBootstrap::daemonError, &app, [](const QString &message) {
            Logger::instance().error(kSource, QStringLiteral("Daemon error during service run: %1").arg(message));
            QCoreApplication::exit(1);
        });
        QObject::connect(&bootstrap, &MCsAppBootstrap::daemonStopped, &app, []() {
            Logger::instance().debug(kSource, QStringLiteral("Daemon stopped"));
            QCoreApplication::quit();
        });
        MCsStopSignals stopSignals(false);
        QObject::connect(&stopSignals, &MCsStopSignals::stopRequested, &app, [](int) {
            Logger::instance().debug(kSource, QStringLiteral("Service stop requested"));
            // Tells systemd as soon as the signal arrives. The same call after exec() covers the
            // loop's other ways to end, a daemon error or a stop of its own.
            MCsServiceNotifier::notifyStopping();
            QCoreApplication::quit();
        });
        if (!bootstrap.initialize(configPath)) {
            log.error(kSource, QStringLiteral("Failed to initialize service"));
            // The unit lists kExitStoreInUse as a code not to restart on, so the two failures must
            // stay apart.
            return bootstrap.failure() == MCsAppBootstrap::Failure::StoreInUse
                       ? MCsServiceCommandLine::kExitStoreInUse
                       : 1;
        }
        log.debug(kSource, kRule);
        // Sent only after initialize() has succeeded, so that systemd does not count a service
        // that is still starting, or has failed, as started.
        MCsServiceNotifier::notifyReady();
        log.debug(kSource, QStringLiteral("Service is now running"));
        rc = app.exec();
        log.debug(kSource, QStringLiteral("Stopping service..."));
        MCsServiceNotifier::notifyStopping();
        // Stops the daemon while app and the stop signals still exist; the end of the block then
        // destroys the bootstrap.
        bootstrap.stop();
    }
    log.debug(kSource, QStringLiteral("Service stopped"));
    return rc;
}

} // namespace Scheduler
