#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;
class QTimer;

// The listening side of a local (Unix domain) socket that survives running
// out of file descriptors: while none is free, or the next would be one of
// those kept for the process's own files (the top of the limit), the newest
// connection is accepted and closed at once, so the listener keeps listening
// instead of giving up (as QLocalServer does) and the process's own files
// always find a descriptor. The socket file is
// made user-only (0600). Lives on the thread that created it (an event loop
// is needed); call it only from there.
class MCsLocalListener : public QObject
{
    Q_OBJECT
public:
    explicit MCsLocalListener(QObject *parent = nullptr);
    ~MCsLocalListener() override;

    // Creates the socket file at path and listens; fails (EEXIST) when
    // anything has that name by then.
    bool listen(const QString &path, QString *error = nullptr);
    // Stops listening; removes the socket file when it is still this one's.
    void close();
    bool isListening() const { return m_fd >= 0; }
    QString path() const { return m_path; }

    // False once the socket file at path() was removed or replaced: clients
    // can no longer find this listener.
    bool socketFileIsOurs() const;

    // True when a server accepts connections on the socket file at path now
    // (one whose queue of waiting clients is full counts too). Connects
    // without waiting and creates nothing; any thread.
    static bool serverAnswers(const QString &path);

    // Closes a descriptor handed out by newConnection that nobody took over.
    static void closeDescriptor(qintptr descriptor);

    // Accepts the clients that have connected and wait to be accepted now,
    // rather than when the event loop next looks (newConnection for each).
    void acceptWaiting();

signals:
    // A new connected socket; the receiver owns the descriptor.
    void newConnection(qintptr descriptor);
    // The first connection refused for want of descriptors since they last
    // ran out. One descriptor is free during the call, so a receiver may
    // write a log file.
    void descriptorsExhausted();
    // Descriptors are to spare again after they had run out.
    void descriptorsAvailable();
    // The listening socket cannot accept any more (reason from the system).
    void failed(const QString &reason);

private slots:
    void onReadable();

private:
    bool dropNewest();
    void beginExhaustion();
    bool hasHeadroom() const;
    void recoverIfHeadroom();
    void pause();

    int m_fd = -1;
    int m_reserveFd = -1;
    QSocketNotifier *m_notifier = nullptr;
    QTimer *m_resumeTimer = nullptr;
    QTimer *m_recoveryTimer = nullptr;
    QString m_path;
    quint64 m_device = 0;
    quint64 m_inode = 0;
    bool m_exhausted = false;
};
