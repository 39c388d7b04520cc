// One life of the recorder's window ended the way a user ends it: capture
// starts in mixed mode (PC sound and microphone), Record is pressed, Stop is
// pressed after a while, and the window is closed; the program then ends
// through the same exit as PurlwaveX. scripts/exit-soak.sh runs it in a loop
// and counts exit codes (an abort inside libpulse at the end shows as 134).
// Usage: bench_recorder_end <output folder> [recording ms, default 2000]

#include "platform/audio/MCsAudioProcessExit.h"
#include "recorder/app/MCsAppEntry.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"

#include <QApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <functional>
#include <memory>

namespace {

constexpr int kPollMs = 50;
constexpr int kGiveUpMs = 60000;  // a step that takes longer counts as a failure
constexpr int kCaptureWarmUpMs = 1000;
constexpr int kFailedStepExitCode = 2;

// Calls `then` once `ready` holds, or leaves the event loop with a failure.
void when(const std::function<bool()> &ready, const char *step, const std::function<void()> &then)
{
    auto clock = std::make_shared<QElapsedTimer>();
    clock->start();
    auto timer = new QTimer(qApp);
    QObject::connect(timer, &QTimer::timeout, qApp, [=] {
        if (ready()) {
            timer->deleteLater();
            then();
        } else if (clock->elapsed() > kGiveUpMs) {
            timer->deleteLater();
            std::fprintf(stderr, "bench_recorder_end: gave up waiting for %s\n", step);
            QCoreApplication::exit(kFailedStepExitCode);
        }
    });
    timer->start(kPollMs);
}

int runOnce(int argc, char *argv[])
{
    QApplication app(argc, argv);
    const QStringList args = app.arguments();
    if (args.size() < 2) {
        std::fprintf(stderr, "usage: bench_recorder_end <output folder> [recording ms]\n");
        return 1;
    }
    const int recordMs = args.size() > 2 ? args.at(2).toInt() : 2000;
    QCoreApplication::setOrganizationName(QString::fromLatin1(MCsAppEntry::kOrganizationName));
    QCoreApplication::setApplicationName(QString::fromLatin1(MCsAppEntry::kApplicationName));
    MCsAppSettings::setStoreNames(QCoreApplication::organizationName(), QCoreApplication::applicationName());
    MCsAppSettings &s = MCsAppSettings::instance();
    QDir().mkpath(args.at(1));
    s.setOutputDirectory(args.at(1));
    s.setOutputFormat(QStringLiteral("WAV"));
    s.setRecordFromType(0);

    auto window = std::make_unique<MCsPurlwavePro>(false, false, QString());
    window->show();
    MCsPurlwavePro *w = window.get();
    when([w] { return w->collector() && w->collector()->isRunning(); }, "capture to run", [w, recordMs] {
        QTimer::singleShot(kCaptureWarmUpMs, w, [w, recordMs] {
            w->form()->btnContinue->click();
            QTimer::singleShot(recordMs, w, [w] {
                w->form()->btnStop->click();
                when([w] { return w->isIdle() && !w->isStopping(); }, "the recording to stop", [w] { w->close(); });
            });
        });
    });
    const int exitCode = app.exec();
    window.reset();
    return exitCode;
}

} // namespace

int main(int argc, char *argv[])
{
    MCsAudioProcessExit::leave(runOnce(argc, argv));
}
