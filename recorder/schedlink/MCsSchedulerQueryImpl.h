/*
 * Declares the Qt side of the scheduler query: an object that owns one client, relays its events
 * and remembers the last error. The interface methods forward to that client, while the error
 * getters read the copy kept here. Qt code can listen to the signals, and code without Qt slots
 * can set one plain function per event.
 */
#pragma once

#include "recorder/schedlink/MCsSchedulerQuery.h"

#include <QObject>

namespace Scheduler {
class MCsSchedulerClient;
}

// The scheduler query over one pipe client registered under the task type;
// passes the client's connection events on as signals and callbacks. Lives
// on the thread that created it; call it only from there.
class MCsSchedulerQueryImpl : public QObject, public MCsSchedulerQuery
{
    Q_OBJECT
public:
    // The limit for one connect call; connectForReport can use it twice, once registered and once
    // not.
    static constexpr int kConnectAttempts = 3;

    // With a parent, Qt deletes the query along with it; without one, the creator must delete it.
    explicit MCsSchedulerQueryImpl(int taskType, QObject *parent = nullptr);
    ~MCsSchedulerQueryImpl() override;

    bool connectToScheduler() override;
    bool connectForReport() override;
    void disconnectFromScheduler() override;
    bool isConnected() const override;
    void setCancelFlag(std::shared_ptr<const Scheduler::MCsCancelFlag> flag) override;
    void setAutoReconnect(bool enabled, int maxAttempts) override;
    bool autoReconnect() const override;
    bool countTasks(int &count) override;
    bool upcomingTasks(int minutes, QList<MCsUpcomingTask> &out) override;
    bool taskName(const QString &taskId, QString &name) override;
    bool updateOutputMeta(const QString &runId, int code, const QString &codeStr,
                          const QString &resultMessage) override;
    // Still holds the previous call's error after disconnectFromScheduler or isConnected, which do
    // not touch it.
    QString lastErrorCode() const override { return m_lastErrorCode; }
    QString lastErrorMessage() const override { return m_lastErrorMessage; }

    // Setting a callback replaces the one before it, and null turns it off. Being plain function
    // pointers, callbacks carry no state of their own.
    void setOnConnected(VoidCallback callback) override { m_onConnected = callback; }
    void setOnDisconnected(VoidCallback callback) override { m_onDisconnected = callback; }
    void setOnError(ErrorCallback callback) override { m_onError = callback; }
    void setOnReconnecting(ReconnectingCallback callback) override { m_onReconnecting = callback; }
    void setOnReconnected(VoidCallback callback) override { m_onReconnected = callback; }
    void setOnReconnectFailed(VoidCallback callback) override { m_onReconnectFailed = callback; }

    int taskType() const { return m_taskType; }
    QString typeString() const { return m_typeString; }
    // The run outcome text: compact JSON {"code","codeStr","resultMessage"}.
    static QString outputMetaText(int code, const QString &codeStr, const QString &resultMessage);

signals:
    void sig_connected();
    void sig_disconnected();
    void sig_error(const QString &message);
    void sig_reconnecting(int attempt, int maxAttempts);
    void sig_reconnected();
    void sig_reconnectFailed();

private:
    void clearError();
    // False means the not-connected error has already been stored, so callers just return.
    bool checkConnected();
    void copyClientError();

    int m_taskType;
    QString m_typeString;
    // Created in the constructor and deleted in the destructor, so it is valid for every call in
    // between.
    Scheduler::MCsSchedulerClient *m_client = nullptr;
    QString m_lastErrorCode;
    QString m_lastErrorMessage;
    VoidCallback m_onConnected = nullptr;
    VoidCallback m_onDisconnected = nullptr;
    ErrorCallback m_onError = nullptr;
    ReconnectingCallback m_onReconnecting = nullptr;
    VoidCallback m_onReconnected = nullptr;
    VoidCallback m_onReconnectFailed = nullptr;
};
