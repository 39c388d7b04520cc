/*
 * Fetches one https address at a time into a local file, driven by the signals of a network reply.
 * startDownload() checks the address, sendRequest() builds the request and attachReply() connects
 * the reply; arriving bytes then pass acceptStatusOnce() before writeReceivedData() stores them. A
 * redirect or a refused range swaps in a fresh reply without ending the download. Errors end in
 * reportError(), cancelling in stop() and success in onReplyFinished(), and these emit
 * reportFinished. resumeOffset links the steps: it grows with the bytes written and is where the
 * next Range request starts.
 */
#include "recorder/voice/MCsQtDownloader.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkRequest>
#include <QSslConfiguration>

namespace {
// Upper bound on what a reply holds unread; when it is full, Qt takes no more from the network
// until readAll() makes room.
constexpr int kReadBufferBytes = 524288;
constexpr int kWatchdogMs = 2000;
constexpr int kMaxSpeedSamples = 5;

// Whole seconds: two events within the same second are 0 apart, which the speed calculations have
// to allow for.
qint64 nowSeconds() { return QDateTime::currentSecsSinceEpoch(); }
} // namespace

MCsQtDownloader::MCsQtDownloader()
    : m_manager(new QNetworkAccessManager(this))
{
    m_watchdog.setInterval(kWatchdogMs);
    connect(&m_watchdog, &QTimer::timeout, this, &MCsQtDownloader::checkServerReply);
}

MCsQtDownloader::~MCsQtDownloader()
{
    m_watchdog.stop();
    cleanupReply();
}

void MCsQtDownloader::setProxy(const QNetworkProxy& proxy) { m_manager->setProxy(proxy); }

void MCsQtDownloader::setExtraCaCertificates(const QList<QSslCertificate>& certificates)
{
    m_extraCa = certificates;
}

void MCsQtDownloader::setStallTimeoutSeconds(int seconds)
{
    // At least one second keeps the halved interval above zero: a limit of 1 gives a check every
    // 500 ms, 3 gives 1500 ms, and from 4 upward the usual 2000 ms applies. Requests take the
    // limit when they are built, so a change during a transfer reaches it only through the
    // watchdog.
    m_timeoutSeconds = qMax(1, seconds);
    // Check often enough that a short limit is noticed soon after it passes.
    m_watchdog.setInterval(qMin(kWatchdogMs, m_timeoutSeconds * 1000 / 2));
}

quint32 MCsQtDownloader::downloadFileSync(const QString& url, const QString& filePath, QString& errorText,
                                          int& averageKBps, const QNetworkProxy& proxy,
                                          const QList<QSslCertificate>& extraCaCertificates)
{
    MCsQtDownloader downloader;
    downloader.resumeEnabled = false;
    if (proxy.type() != QNetworkProxy::DefaultProxy)
        downloader.setProxy(proxy);
    downloader.setExtraCaCertificates(extraCaCertificates);
    downloader.url = url;
    downloader.filePath = filePath;
    downloader.resumeOffset = 0;
    QEventLoop loop;
    // Queued, because startDownload() can report a failure before exec() runs: a direct quit()
    // would be lost on a loop not yet running, and the wait would never end.
    connect(&downloader, &QtDownload::reportFinished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
    downloader.startDownload(-1);
    // Other events of this thread are handled during the wait, so the caller's own state can
    // change before this returns.
    loop.exec();
    errorText = downloader.errorText;
    averageKBps = int(downloader.averageKBps);
    return downloader.lastErrorCode;
}

bool MCsQtDownloader::isPlaceholderHost(const QString& host)
{
    const QString h = host.trimmed().toLower();
    if (h.isEmpty())
        return true;
    // tld + 1 skips the dot, so the bare name "example" matches as well as "host.example".
    for (const char* tld : {".example", ".invalid"})
        if (h.endsWith(QLatin1String(tld)) || h == QLatin1String(tld + 1))
            return true;
    // The added dot limits the match to real subdomains: "cdn.example.com" matches,
    // "myexample.com" does not.
    for (const char* domain : {"example.com", "example.net", "example.org"})
        if (h == QLatin1String(domain) || h.endsWith(QLatin1Char('.') + QLatin1String(domain)))
            return true;
    return false;
}

bool MCsQtDownloader::isSecure(const QUrl& u) { return u.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0; }

void MCsQtDownloader::startDownload(int maxDownloadSize)
{
    maxSize = maxDownloadSize;
    // Clears the outcome of the previous run so that one object can be started again; resumeOffset
    // is not cleared here, which lets a cancelled download continue.
    finishedOk = errorReported = false;
    lastErrorCode = 0;
    errorText.clear();
    m_redirectCount = 0;
    m_restartedWhole = false;
    m_speedSamples.clear();

    // With an offset of 0 the file's size decides: 1000 bytes on disk make the request start at
    // byte 1000. A nonzero offset, set by the caller or left by an earlier run, is taken as it is.
    if (resumeEnabled && resumeOffset == 0 && QFileInfo::exists(filePath))
        resumeOffset = QFileInfo(filePath).size();
    if (!resumeEnabled)
        resumeOffset = 0;

    const QUrl target = QUrl::fromEncoded(url.toUtf8());
    // A host left at its placeholder would only fail as "host not found",
    // which sends the user looking for a network fault.
    if (url.isEmpty() || (target.isValid() && isPlaceholderHost(target.host()))) {
        const QString host = target.host();
        reportError(kCodeHostNotConfigured,
                    host.isEmpty() ? tr("The download host is not configured. Set the host name in the recorder's "
                                        "settings file.")
                                   : tr("The download host \"%1\" is not configured: it is a placeholder name. Set "
                                        "the real host name in the recorder's settings file.")
                                         .arg(host));
        return;
    }
    // Plain http could be altered on the way and is never followed safely: only https.
    if (!target.isValid() || !isSecure(target)) {
        reportError(kCodeInsecureAddress, tr("Only https addresses can be downloaded: %1").arg(url));
        return;
    }
    // A transfer still running is disconnected and aborted first, so its late signals cannot be
    // mistaken for those of the new reply.
    cleanupReply();
    m_reply = sendRequest(target);
    if (!m_reply) {
        reportError(kCodeNoRequest, tr("Failed to create network request"));
        return;
    }
    receivedBytes = 0;
    lastSpeedBytes = 0;
    startTime = lastSpeedTime = lastProgressTime = nowSeconds();
    attachReply();
}

QNetworkReply* MCsQtDownloader::sendRequest(const QUrl& target)
{
    QNetworkRequest request(target);
    // Remembered for acceptStatusOnce() and onError(), which treat a 206 or a 416 specially only
    // if a range was asked for. An offset of 1000 gives "bytes=1000-", which skips the first 1000
    // bytes.
    m_rangeSent = resumeEnabled && resumeOffset > 0;
    if (m_rangeSent)
        request.setRawHeader("Range", QStringLiteral("bytes=%1-").arg(resumeOffset).toLatin1());
    // Under this policy Qt follows redirects itself but refuses a step from https to http, which
    // reaches onError() as InsecureRedirectError.
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute, QNetworkRequest::NoLessSafeRedirectPolicy);
    request.setMaximumRedirectsAllowed(m_redirectLimit);
    request.setTransferTimeout(m_timeoutSeconds * 1000);
    if (!m_extraCa.isEmpty()) {
        QSslConfiguration ssl = request.sslConfiguration();
        ssl.addCaCertificates(m_extraCa);
        request.setSslConfiguration(ssl);
    }
    return m_manager->get(request);
}

void MCsQtDownloader::attachReply()
{
    m_reply->setReadBufferSize(kReadBufferBytes);
    // A snapshot, because resumeOffset grows with every write while the reply counts its own bytes
    // from 0. With 1000 bytes kept and 500 received, progress is 1000 + 500; adding the grown
    // offset would count the 500 twice.
    m_progressBase = resumeOffset;
    m_statusChecked = false;
    m_statusOk = false;
    // Each new reply gets the full stall limit, even after a redirect or restart that used up part
    // of the previous one's.
    lastSpeedTime = m_lastDataTime = nowSeconds();
    m_watchdog.start();
    connect(m_reply, &QNetworkReply::downloadProgress, this, &MCsQtDownloader::downloadProgress);
    connect(m_reply, &QNetworkReply::errorOccurred, this, &MCsQtDownloader::onError);
    connect(m_reply, &QNetworkReply::readyRead, this, &MCsQtDownloader::onReadyRead);
    connect(m_reply, &QNetworkReply::finished, this, &MCsQtDownloader::onReplyFinished);
}

// Decides once per reply whether its body belongs in the file: a 206 continues the
// partial file, a 200 replaces it (a server that ignored Range sends the whole file),
// anything else (error pages, redirects) is never written.
bool MCsQtDownloader::acceptStatusOnce()
{
    if (m_statusChecked)
        return m_statusOk;
    const QVariant attr = m_reply ? m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute) : QVariant();
    // No status has arrived yet: m_statusChecked stays false so that the next call looks again.
    if (!attr.isValid())
        return false;
    m_statusChecked = true;
    const int status = attr.toInt();
    if (status == 206 && m_rangeSent) {
        m_statusOk = true;
    } else if (status == 200) {
        m_statusOk = true;
        // This runs before a byte of the new body is written, so the cut removes only old content.
        // m_progressBase was already taken in attachReply() and must drop to 0 as well, or the
        // discarded bytes would still count as progress.
        if (resumeOffset > 0) {
            qInfo() << "[MCsQtDownloader] Server ignored the Range request; starting the file over";
            QFile::resize(filePath, 0);
            resumeOffset = 0;
            m_progressBase = 0;
        }
    }
    return m_statusOk;
}

void MCsQtDownloader::downloadProgress(qint64 received, qint64 total)
{
    if (!m_reply)
        return;
    // Must come before m_progressBase is read, since a 200 answering a range request resets it.
    acceptStatusOnce();
    const qint64 base = m_progressBase;
    // received covers this reply alone, so bytes kept from earlier runs do not count towards the
    // limit; zero or a negative limit means none. Reaching it ends through stop(), and so with
    // kCodeCancelled.
    if (maxSize > 0 && received >= maxSize) {
        stop();
        return;
    }
    const qint64 now = nowSeconds();
    const qint64 elapsed = now - lastSpeedTime;
    // Several calls within one second add no sample, which also avoids dividing by zero. 1048576
    // more bytes after 2 seconds give a sample of 512 KB/s, averaged with up to four before it.
    if (elapsed > 0) {
        m_speedSamples.append((received - lastSpeedBytes) / 1024 / elapsed);
        while (m_speedSamples.size() > kMaxSpeedSamples)
            m_speedSamples.removeFirst();
        qint64 sum = 0;
        for (qint64 s : m_speedSamples)
            sum += s;
        const qint64 average = sum / m_speedSamples.size();
        emit reportCurrentSpeedKBPerSecond(labelPrefix + QLatin1Char(' ') + tr("%1 KB/s").arg(average));
        emit reportRecentAverageSpeed(average);
        lastSpeedBytes = received;
        lastSpeedTime = now;
    }
    if (received != receivedBytes)
        m_lastDataTime = now; // data arrived: the stall clock restarts
    receivedBytes = received;
    lastProgressTime = now;
    averageKBps = (received + base) / 1024 / qMax<qint64>(1, now - startTime);
    // An unknown total, -1 in Qt, becomes 0 and suppresses the percentage. With 1000 bytes kept
    // and 500 of 1000 received, the signal carries 1500 of 2000, which is 75 percent.
    const qint64 overall = total > 0 ? total + base : 0;
    emit reportProgress(received + base, overall);
    if (overall > 0)
        emit reportProgressPercent(int(qMin<qint64>(100, (received + base) * 100 / overall)));
    // Everything announced has arrived: end here rather than wait for a server
    // that keeps the connection open. Only a body this download accepted
    // counts; an error page or redirect ends through the reply's own finish.
    if (total > 0 && received >= total && m_statusOk)
        onReplyFinished();
}

void MCsQtDownloader::onReadyRead() { writeReceivedData(); }

void MCsQtDownloader::writeReceivedData()
{
    if (!m_reply)
        return;
    if (!acceptStatusOnce()) {
        m_reply->readAll(); // not file content: drop it
        return;
    }
    const QByteArray data = m_reply->readAll();
    if (data.isEmpty())
        return;
    m_lastDataTime = nowSeconds();
    const QFileInfo info(filePath);
    QDir().mkpath(info.absolutePath());
    QFile file(filePath);
    const bool append = (resumeEnabled && resumeOffset > 0) || (info.exists() && info.size() > 0);
    const bool opened = file.open(append ? QIODevice::Append : (QIODevice::WriteOnly | QIODevice::Truncate));
    if (!opened) {
        qWarning() << (append ? "[MCsQtDownloader] Cannot open file for append:" : "[MCsQtDownloader] Cannot open file for writing:")
                   << filePath;
        return;
    }
    // A partial download is nobody else's business.
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const qint64 written = file.write(data);
    // Closed after each portion, so no handle is open when onError() or acceptStatusOnce() cuts
    // the file by its path.
    file.close();
    if (written == data.size())
        resumeOffset += written;
    else
        qWarning() << "[MCsQtDownloader] Write mismatch: expected" << data.size() << "wrote" << written;
}

void MCsQtDownloader::onReplyFinished()
{
    if (!m_reply)
        return;
    const int status = m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    const QUrl target = m_reply->attribute(QNetworkRequest::RedirectionTargetAttribute).toUrl();
    // A redirect status without an error is one Qt did not follow. resolved() completes a relative
    // target from the address that answered.
    if (m_reply->error() == QNetworkReply::NoError
        && (status == 301 || status == 302 || status == 307 || status == 308) && target.isValid()) {
        followRedirect(m_reply->url().resolved(target));
        return;
    }
    disconnect(m_reply, nullptr, this, nullptr);
    m_watchdog.stop();
    // Takes what is still buffered before the reply is dropped. It comes ahead of the error check
    // so that the accepted part of a broken transfer is kept for a later resume.
    writeReceivedData();
    if (m_reply->error() != QNetworkReply::NoError) {
        if (errorReported)
            return;
        reportError(m_reply->error(), m_reply->errorString());
        return;
    }
    cleanupReply();
    finishedOk = true;
    lastErrorCode = kCodeSuccess;
    errorText.clear();
    emit reportFinished(true, kCodeSuccess, tr("Download completed successfully"));
}

void MCsQtDownloader::followRedirect(const QUrl& target)
{
    ++m_redirectCount;
    // Counted before the test, so with a limit of 10 the tenth redirect is followed and the
    // eleventh is refused.
    if (m_redirectCount > m_redirectLimit) {
        reportError(kCodeTooManyRedirects, tr("Too many redirects (limit: %1)").arg(m_redirectLimit));
        return;
    }
    if (!isSecure(target)) {
        reportError(kCodeInsecureRedirect, tr("Redirect to an insecure address refused: %1").arg(target.toString()));
        return;
    }
    qInfo() << "[MCsQtDownloader] Redirect #" << m_redirectCount << " -> " << target.toString();
    // The old reply must go before m_reply is overwritten, or it would stay connected and keep
    // delivering signals.
    cleanupReply();
    m_reply = sendRequest(target);
    if (!m_reply) {
        reportError(kCodeNoRequest, tr("Failed to create redirected request"));
        return;
    }
    attachReply();
}

void MCsQtDownloader::checkServerReply()
{
    // m_lastDataTime moves only when bytes arrive or a reply is attached, so a long but steady
    // download never trips this. With the 30 second limit, a stall is noticed at the first 2
    // second tick after it is reached.
    if (m_reply && m_reply->isRunning() && nowSeconds() - m_lastDataTime >= m_timeoutSeconds)
        reportError(kCodeTimedOut, tr("Connection to server timed out (no data for %1 seconds)").arg(m_timeoutSeconds));
}

void MCsQtDownloader::onError(QNetworkReply::NetworkError err)
{
    if (errorReported)
        return;
    // A partial file the server cannot continue (416: the range starts at or past
    // its end, e.g. the file changed) would fail forever: fetch it whole once instead.
    if (m_reply && m_rangeSent && !m_restartedWhole
        && m_reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt() == 416) {
        qInfo() << "[MCsQtDownloader] Server cannot continue the partial file; starting it over";
        // Set once per startDownload(), which bounds the restart to a single attempt. With
        // resumeOffset back at 0 the new request carries no Range, and it goes to the original
        // url, not to a redirect's target.
        m_restartedWhole = true;
        cleanupReply();
        QFile::resize(filePath, 0);
        resumeOffset = 0;
        m_reply = sendRequest(QUrl::fromEncoded(url.toUtf8()));
        if (!m_reply) {
            reportError(kCodeNoRequest, tr("Failed to create network request"));
            return;
        }
        attachReply();
        return;
    }
    // Read now, because reportError() drops the reply and its error string with it.
    QString text = m_reply ? m_reply->errorString() : tr("Unknown network error");
    quint32 code = quint32(err);
    switch (err) {
    case QNetworkReply::TooManyRedirectsError:
        code = kCodeTooManyRedirects;
        text = tr("Too many redirects (limit: %1)").arg(m_redirectLimit);
        break;
    case QNetworkReply::InsecureRedirectError:
        code = kCodeInsecureRedirect;
        text = tr("Redirect to an insecure address refused: %1").arg(text);
        break;
    case QNetworkReply::OperationCanceledError:
    case QNetworkReply::TimeoutError:
        // Qt numbers this error 5, the same as kCodeCancelled, so passing it on would make a stall
        // look like a user's cancel. TimeoutError is already 4, equal to kCodeTimedOut, and keeps
        // Qt's text.
        if (err == QNetworkReply::OperationCanceledError) {
            // Our own aborts disconnect first, so this is the transfer time-out: a stall.
            code = kCodeTimedOut;
            text = tr("Connection to server timed out (no data for %1 seconds)").arg(m_timeoutSeconds);
        }
        break;
    default:
        break;
    }
    if (m_reply)
        disconnect(m_reply, nullptr, this, nullptr);
    m_watchdog.stop();
    reportError(code, text);
}

void MCsQtDownloader::stop()
{
    if (m_reply) {
        // Disconnected before abort(), which emits error and finished signals at once; they would
        // otherwise run onError() in the middle of the cancel. Buffered data must also be read
        // before abort() closes the reply.
        disconnect(m_reply, nullptr, this, nullptr);
        writeReceivedData(); // what arrived stays, so a later start resumes after it
    }
    m_watchdog.stop();
    if (m_reply) {
        m_reply->abort();
        m_reply->deleteLater();
        m_reply = nullptr;
    }
    finishedOk = false;
    errorReported = true;
    errorText = tr("Download cancelled by user");
    // Never leave a cancelled download looking like a success to callers that read the code.
    lastErrorCode = kCodeCancelled;
    // Emitted even when no transfer was running, so each call to stop() produces a report.
    emit reportFinished(false, kCodeCancelled, errorText);
}

void MCsQtDownloader::onGuiCanceled() { stop(); }

void MCsQtDownloader::reportError(quint32 code, const QString& text)
{
    // The reply is dropped and the result fields are set before the signal goes out, so a directly
    // connected receiver sees the final state and may start the next download from its slot.
    cleanupReply();
    finishedOk = false;
    errorReported = true;
    lastErrorCode = code;
    errorText = text;
    emit reportFinished(false, code, text);
}

void MCsQtDownloader::cleanupReply()
{
    m_watchdog.stop();
    if (!m_reply)
        return;
    QNetworkReply* reply = m_reply;
    // Cleared before abort(), so code reached from there finds no current reply. Nothing is
    // reported here, which lets the destructor and restarts use it silently.
    m_reply = nullptr;
    disconnect(reply, nullptr, this, nullptr);
    if (reply->isRunning() && reply->error() == QNetworkReply::NoError)
        reply->abort(); // a reply that already failed must not be failed twice

    // Deferred, because this often runs inside a signal of that same reply, where deleting it
    // directly would pull the sender away from under the call.
    reply->deleteLater();
}
