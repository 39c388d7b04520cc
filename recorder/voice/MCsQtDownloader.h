#pragma once

#include <QList>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QObject>
#include <QPointer>
#include <QSslCertificate>
#include <QString>
#include <QTimer>

class QNetworkAccessManager;

// Shared state and signals of a single-file download; the slots are empty
// here and filled in by MCsQtDownloader. Lives on the thread that created it.
class QtDownload : public QObject
{
    Q_OBJECT
public:
    explicit QtDownload(QObject* parent = nullptr) : QObject(parent) {}

    qint64 startTime = 0;
    qint64 lastProgressTime = 0;
    qint64 averageKBps = 0;
    int maxSize = -1;
    qint64 receivedBytes = 0;
    qint64 lastSpeedTime = 0;
    qint64 lastSpeedBytes = 0;
    QString url;
    QString filePath;
    QString labelPrefix;
    qint64 resumeOffset = 0;
    bool finishedOk = false;
    bool errorReported = false;
    QString errorText;
    bool resumeEnabled = true;

signals:
    void reportCurrentSpeedKBPerSecond(QString speedText);
    void reportProgress(qint64 received, qint64 total);
    void reportProgressPercent(int percent);
    void reportFinished(bool success, quint32 errorCode, QString msg);
    void reportRecentAverageSpeed(qint64 recentKBPerSecond);

public slots:
    virtual void startDownload(int maxDownloadSize = -1) { Q_UNUSED(maxDownloadSize); }
    virtual void downloadProgress(qint64 received, qint64 total) { Q_UNUSED(received); Q_UNUSED(total); }
    virtual void stop() {}
};

// Downloads one https address into a local file, resuming a partial file with a
// Range request, verifying certificates and refusing insecure addresses.
// GUI thread (or any thread with an event loop that owns it); no member is thread-safe.
class MCsQtDownloader : public QtDownload
{
    Q_OBJECT
public:
    static constexpr quint32 kCodeSuccess = 0;
    static constexpr quint32 kCodeTimedOut = 4;
    static constexpr quint32 kCodeCancelled = 5;
    static constexpr quint32 kCodeTooManyRedirects = 3001;
    static constexpr quint32 kCodeInsecureAddress = 3002;
    static constexpr quint32 kCodeInsecureRedirect = 3003;
    static constexpr quint32 kCodeHostNotConfigured = 3004;
    static constexpr quint32 kCodeNoRequest = 9999;

    MCsQtDownloader();
    ~MCsQtDownloader() override;

    // True for no host at all and for the names reserved for examples, which
    // never reach a server ("*.example", "*.invalid", "example.com" and the
    // like): a setting still holding such a name was never configured.
    static bool isPlaceholderHost(const QString& host);

    // Waits in a local event loop; returns the result code (0 = success).
    static quint32 downloadFileSync(const QString& url, const QString& filePath, QString& errorText,
                                    int& averageKBps, const QNetworkProxy& proxy = QNetworkProxy(QNetworkProxy::DefaultProxy),
                                    const QList<QSslCertificate>& extraCaCertificates = {});

    quint32 lastErrorCode = 0;

    void setProxy(const QNetworkProxy& proxy);
    // Certificate authorities trusted in addition to the system's (e.g. a private mirror's).
    void setExtraCaCertificates(const QList<QSslCertificate>& certificates);
    // Seconds without data after which a transfer fails (30 by default).
    void setStallTimeoutSeconds(int seconds);
    int stallTimeoutSeconds() const { return m_timeoutSeconds; }

public slots:
    void startDownload(int maxDownloadSize = -1) override;
    void downloadProgress(qint64 received, qint64 total) override;
    void stop() override;
    void checkServerReply();

private slots:
    void onReplyFinished();
    void onError(QNetworkReply::NetworkError err);
    void onReadyRead();
    void onGuiCanceled();

private:
    QNetworkReply* sendRequest(const QUrl& target);
    void attachReply();
    void followRedirect(const QUrl& target);
    void writeReceivedData();
    bool acceptStatusOnce();
    void reportError(quint32 code, const QString& text);
    void cleanupReply();
    static bool isSecure(const QUrl& u);

    QNetworkAccessManager* m_manager = nullptr;
    QPointer<QNetworkReply> m_reply;
    QTimer m_watchdog;
    int m_timeoutSeconds = 30;
    int m_redirectLimit = 10;
    int m_redirectCount = 0;
    qint64 m_progressBase = 0;
    qint64 m_lastDataTime = 0; // seconds; the stall watchdog's clock
    bool m_rangeSent = false;
    bool m_restartedWhole = false;
    bool m_statusChecked = false;
    bool m_statusOk = false;
    QList<qint64> m_speedSamples;
    QList<QSslCertificate> m_extraCa;
};
