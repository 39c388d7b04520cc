#pragma once

#include <QObject>
#include <QString>

class QSocketNotifier;

// Says when a file has been read: another program opened it without writing
// and closed it again (inotify), so a file handed over for one reading can
// go once it was read. Lives on the thread that created it; `read` is
// emitted there, once per watch.
class MCsFileReadWatcher : public QObject
{
    Q_OBJECT
public:
    explicit MCsFileReadWatcher(QObject *parent = nullptr);
    ~MCsFileReadWatcher() override;

    // Watches path in place of any file watched before; false with error
    // when the file cannot be watched.
    bool watch(const QString &path, QString *error = nullptr);
    void stop();
    bool isWatching() const { return m_fd >= 0; }

signals:
    void read();

private:
    void onReadable();

    int m_fd = -1;
    QSocketNotifier *m_notifier = nullptr;
};
