#pragma once

#include <QMap>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

#include <functional>

enum class PrerequisiteState { Pending = 0, Running = 1, Ready = 2, Skipped = 3, Failed = 4 };
enum class PrerequisitePolicy { Skippable = 0, Fatal = 1 };

// Runs named prerequisites that must be met before an action may begin and
// reports allReady, or startupFailed when a fatal one fails.
// Interface thread only: its timers and signals run on the owner's event loop.
class MCsStartupCoordinator : public QObject
{
    Q_OBJECT
public:
    static constexpr int kDefaultTimeoutMs = 60000;
    static constexpr const char *kImmediateFailure = "startFn returned false (immediate failure)";

    struct Prerequisite
    {
        QString name;
        std::function<bool()> startFn;
        PrerequisitePolicy policy = PrerequisitePolicy::Skippable;
        int timeoutMs = kDefaultTimeoutMs; // 0 or less: no time limit
        std::function<void(const QString &)> onSkip;
        PrerequisiteState state = PrerequisiteState::Pending;
        QPointer<QTimer> timer;
    };

    explicit MCsStartupCoordinator(QObject *parent = nullptr);

    // Registers (or replaces) a prerequisite in state Pending. startFn only
    // begins the work and returns at once; its end is reported by markReady
    // or markFailed under the same name.
    void addPrerequisite(const QString &name, std::function<bool()> startFn,
                         PrerequisitePolicy policy = PrerequisitePolicy::Skippable,
                         int timeoutMs = kDefaultTimeoutMs,
                         std::function<void(const QString &)> onSkip = {});
    // Starts every prerequisite in name order. Connect both signals first:
    // allReady may be emitted inside run.
    void run();
    void markReady(const QString &name);
    void markFailed(const QString &name, const QString &reason);
    // Stops every timer and returns every prerequisite to Pending.
    void reset();
    // Emits allReady when nothing is Pending, Running or Failed.
    void checkAllDone();

    bool contains(const QString &name) const;
    PrerequisiteState state(const QString &name) const;

signals:
    void allReady();
    void startupFailed(const QString &name, const QString &reason);

private:
    void failPrerequisite(Prerequisite &prerequisite, const QString &reason);
    void onTimeout(const QString &name);
    static void releaseTimer(Prerequisite &prerequisite);

    QMap<QString, Prerequisite> m_prerequisites;
};
