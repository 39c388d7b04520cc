/*
 * Serves canned replies over TLS on the loopback address, so that a downloading client can be put
 * through redirects, resumed ranges, dropped connections and slow or stalled bodies.
 * makeTestCertificates() supplies the certificate and key that start() needs, and url() gives
 * usable addresses only once start() has succeeded. Each request is collected until its headers
 * are complete, then the path picks the reply. The public fields are read while a request is
 * answered, so a test can change them between requests.
 */
#pragma once

// A small HTTPS server for tests, on the test's own thread, and a helper that
// makes a throw-away certificate authority and server certificate with openssl.
#include <QDir>
#include <QFile>
#include <QHash>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QSslKey>
#include <QSslServer>
#include <QSslSocket>
#include <QTimer>
#include <memory>

// A tiny HTTPS server: each path is a behaviour; one request per connection.
class MCsTestHttpsServer : public QObject
{
public:
    QByteArray body;
    // When false, a Range header is still recorded but the reply is 200 with the whole body, as
    // from a server without resume support.
    bool honourRange = true;
    QList<QByteArray> rangeHeaders;
    QHash<QByteArray, QByteArray> fixedBodies; // path -> whole reply body

    bool start(const QSslCertificate& cert, const QSslKey& key)
    {
        QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
        conf.setLocalCertificate(cert);
        conf.setPrivateKey(key);
        conf.setPeerVerifyMode(QSslSocket::VerifyNone);
        m_server.setSslConfiguration(conf);
        // QSslServer hands out QSslSocket objects, which is what makes the static_cast valid.
        connect(&m_server, &QTcpServer::pendingConnectionAvailable, this, [this] {
            while (QTcpSocket* s = m_server.nextPendingConnection())
                connect(s, &QIODevice::readyRead, this, [this, s] { onRead(static_cast<QSslSocket*>(s)); });
        });
        // No port is given, so the system picks a free one and url() reads it back.
        return m_server.listen(QHostAddress::LocalHost);
    }
    QString url(const QString& path) const
    {
        return QStringLiteral("https://127.0.0.1:%1%2").arg(m_server.serverPort()).arg(path);
    }

private:
    void onRead(QSslSocket* s)
    {
        // A request may arrive in several pieces, so bytes are kept per socket until the blank
        // line that ends the headers.
        QByteArray& buf = m_buffers[s];
        buf += s->readAll();
        if (!buf.contains("\r\n\r\n"))
            return;
        const QList<QByteArray> lines = buf.left(buf.indexOf("\r\n\r\n")).split('\n');
        buf.clear();
        const QByteArray path = lines.value(0).split(' ').value(1);
        qint64 from = 0;
        bool range = false;
        for (const QByteArray& l : lines) {
            if (l.toLower().startsWith("range:")) {
                rangeHeaders.append(l.trimmed());
                range = true;
                // Only the start offset is used: "bytes=400-" gives 400, and an end offset is
                // ignored.
                from = l.mid(l.indexOf('=') + 1).split('-').value(0).toLongLong();
            }
        }
        if (path.startsWith("/loop/")) {
            // Each hop leads to the next number, /loop/3 to /loop/4, so the chain ends only when
            // the client gives up.
            const int n = path.mid(6).toInt();
            s->write("HTTP/1.1 302 Found\r\nLocation: /loop/" + QByteArray::number(n + 1)
                     + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        if (path == "/downgrade") {
            s->write("HTTP/1.1 302 Found\r\nLocation: http://127.0.0.1:" + QByteArray::number(m_server.serverPort())
                     + "/model\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        // These replies ignore Range and are always 200; the two redirect paths above take
        // precedence over an entry here.
        if (fixedBodies.contains(path)) {
            const QByteArray b = fixedBodies.value(path);
            s->write("HTTP/1.1 200 OK\r\nContent-Length: " + QByteArray::number(b.size()) + "\r\nConnection: close\r\n\r\n" + b);
            s->disconnectFromHost();
            return;
        }
        // With a body of 1000 bytes, offset 1000 gets 416 while 999 still gets the last byte.
        if (range && honourRange && from >= body.size()) {
            s->write("HTTP/1.1 416 Range Not Satisfiable\r\nContent-Range: bytes */" + QByteArray::number(body.size())
                     + "\r\nContent-Length: 0\r\nConnection: close\r\n\r\n");
            s->disconnectFromHost();
            return;
        }
        // Offset 0 is answered as a plain 200 with the whole body.
        const bool partial = range && honourRange && from > 0 && from < body.size();
        const QByteArray part = partial ? body.mid(from) : body;
        QByteArray head = partial ? "HTTP/1.1 206 Partial Content\r\n" : "HTTP/1.1 200 OK\r\n";
        if (partial)
            head += "Content-Range: bytes " + QByteArray::number(from) + "-" + QByteArray::number(body.size() - 1)
                    + "/" + QByteArray::number(body.size()) + "\r\n";
        // For 1000 bytes resumed at 400 the range is 400-999/1000 and the length 600. The full
        // length is announced even for /cut and /stall, which lets the client notice that bytes
        // are lacking.
        head += "Content-Length: " + QByteArray::number(part.size()) + "\r\nConnection: close\r\n\r\n";
        s->write(head);
        if (path == "/cut") { // half the body, then the connection drops
            s->write(part.left(part.size() / 2));
            s->flush();
            // abort() discards unsent data, so the half body is flushed and given time to leave
            // first.
            QTimer::singleShot(200, s, [s] { s->abort(); });
            return;
        }
        if (path == "/stall") { // a little data, then silence with the connection open
            s->write(part.left(1000));
            return;
        }
        if (path == "/slow") { // 16 KiB every 100 ms
            auto* t = new QTimer(s);
            // The lambda's captures are const, so the position lives behind a shared pointer. A
            // body of 40000 bytes takes three ticks: 16384, 16384, then the remaining 7232.
            auto pos = std::make_shared<qint64>(0);
            connect(t, &QTimer::timeout, s, [s, part, pos, t] {
                s->write(part.mid(*pos, 16384));
                *pos += 16384;
                if (*pos >= part.size()) {
                    t->stop();
                    s->disconnectFromHost();
                }
            });
            t->start(100);
            return;
        }
        s->write(part);
        // disconnectFromHost() waits for pending data to be written before it closes.
        s->disconnectFromHost();
    }

    QSslServer m_server;
    QHash<QSslSocket*, QByteArray> m_buffers;
};

// False also covers openssl not starting or running beyond 60 seconds.
inline bool runOpenssl(const QString& dir, const QStringList& args)
{
    QProcess p;
    p.setWorkingDirectory(dir);
    p.start(QStringLiteral("openssl"), args);
    return p.waitForFinished(60000) && p.exitStatus() == QProcess::NormalExit && p.exitCode() == 0;
}


// Writes ca.crt/ca.key and a server certificate for 127.0.0.1 signed by it into dir.
inline bool makeTestCertificates(const QString& d, QList<QSslCertificate>& ca, QSslCertificate& cert, QSslKey& key)
{
    QFile ext(d + "/ext.cnf");
    if (!ext.open(QIODevice::WriteOnly))
        return false;
    // Clients match the address in the URL against these names, and url() uses 127.0.0.1.
    ext.write("subjectAltName=IP:127.0.0.1,DNS:localhost\n");
    ext.close();
    // The authority must exist before the last command signs with it; -nodes leaves the keys
    // unencrypted, so no passphrase is needed to load them.
    if (!runOpenssl(d, {"req", "-x509", "-newkey", "rsa:2048", "-nodes", "-keyout", "ca.key", "-out", "ca.crt",
                        "-days", "2", "-subj", "/CN=Downloader Test CA"})
        || !runOpenssl(d, {"req", "-newkey", "rsa:2048", "-nodes", "-keyout", "srv.key", "-out", "srv.csr",
                           "-subj", "/CN=127.0.0.1"})
        || !runOpenssl(d, {"x509", "-req", "-in", "srv.csr", "-CA", "ca.crt", "-CAkey", "ca.key", "-CAcreateserial",
                           "-out", "srv.crt", "-days", "2", "-extfile", "ext.cnf"}))
        return false;
    ca = QSslCertificate::fromPath(d + "/ca.crt");
    const QList<QSslCertificate> certs = QSslCertificate::fromPath(d + "/srv.crt");
    QFile keyFile(d + "/srv.key");
    if (ca.size() != 1 || certs.size() != 1 || !keyFile.open(QIODevice::ReadOnly))
        return false;
    cert = certs.first();
    key = QSslKey(&keyFile, QSsl::Rsa);
    return !key.isNull();
}
