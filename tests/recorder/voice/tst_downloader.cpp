// The model downloader against a real local HTTPS server with its own test
// certificate authority, generated with openssl for each run.
#include <QtTest>
#include <QCryptographicHash>
#include <QSslCertificate>
#include <QTemporaryDir>

#include "recorder/voice/MCsQtDownloader.h"
#include "recorder/voice/MCsWhisperModelInstaller.h"
#include "recorder/voice/MCsTestHttpsServer.h"

namespace {

// Takes the arguments of one reportFinished signal; done stays false until it arrives, which is
// what the waiting loops poll.
struct Result {
    bool done = false;
    bool ok = false;
    quint32 code = 0;
    QString text;
};

} // namespace

// Qt Test calls the private slots in declared order, initTestCase first, and feeds each _data
// table to the slot of the same name. One server and one temporary folder serve the whole run, so
// a test must use its own subfolder and put back server settings it changes.
class TestDownloader : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void download_data();
    void download();
    void resumeAfterInterruption_data();
    void resumeAfterInterruption();
    void partialThatCannotBeContinued();
    void wrongMd5NotInstalled();
    void cancelReportsOwnCode();
    void placeholderHostIsNotConfigured_data();
    void placeholderHostIsNotConfigured();

private:
    void runTo(MCsQtDownloader& d, Result& r, int timeoutMs = 60000);

    QTemporaryDir m_dir;
    QList<QSslCertificate> m_ca;
    MCsTestHttpsServer m_server;
    QByteArray m_body;
};

void TestDownloader::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QSslCertificate cert;
    QSslKey key;
    QVERIFY(makeTestCertificates(m_dir.path(), m_ca, cert, key));

    // The pattern moves on by one every 977 bytes, so data shifted by a round block size shows up
    // in a comparison. Byte 0 is 0 and byte 1024 is 1 (1024 * 131 leaves 0 in the low eight bits,
    // 1024 / 977 adds 1); without the second term both would be 0.
    m_body.resize(600 * 1024);
    for (int i = 0; i < m_body.size(); ++i)
        m_body[i] = char((i * 131 + i / 977) & 0xff);
    m_server.body = m_body;
    QVERIFY(m_server.start(cert, key));
}

// Connects before starting, so that a result reported at once is not missed, then spins the event
// loop until r.done is set. The lambda writes to the caller's r, which must outlive the transfer.
// A failed check here returns from this helper only, so callers still test r themselves.
void TestDownloader::runTo(MCsQtDownloader& d, Result& r, int timeoutMs)
{
    connect(&d, &QtDownload::reportFinished, this, [&r](bool ok, quint32 code, QString text) {
        QVERIFY2(!r.done, "reportFinished came twice");
        r = {true, ok, code, text};
    });
    d.startDownload(-1);
    QTRY_VERIFY_WITH_TIMEOUT(r.done, timeoutMs);
}

void TestDownloader::download_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("trustCa");
    QTest::addColumn<int>("stallSeconds");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<quint32>("code");
    QTest::addColumn<QString>("textPart");
    QTest::newRow("whole file") << "/slow" << true << 30 << true << 0u << "";
    QTest::newRow("untrusted certificate") << "/model" << false << 30 << false << quint32(QNetworkReply::SslHandshakeFailedError) << "certificate";
    QTest::newRow("plain http address") << "http:/model" << true << 30 << false << MCsQtDownloader::kCodeInsecureAddress << "https";
    QTest::newRow("downgrade redirect") << "/downgrade" << true << 30 << false << MCsQtDownloader::kCodeInsecureRedirect << "insecure";
    QTest::newRow("too many redirects") << "/loop/0" << true << 30 << false << MCsQtDownloader::kCodeTooManyRedirects << "10";
    // Only this row shortens the stall limit: 2 seconds lets the timeout fire well inside the 60
    // seconds runTo waits.
    QTest::newRow("stalled transfer") << "/stall" << true << 2 << false << MCsQtDownloader::kCodeTimedOut << "no data";
}

void TestDownloader::download()
{
    QFETCH(QString, path);
    QFETCH(bool, trustCa);
    QFETCH(int, stallSeconds);
    QFETCH(bool, ok);
    QFETCH(quint32, code);
    QFETCH(QString, textPart);

    // The row's tag names the folder, so no row finds a partial file left by another and tries to
    // resume it. The test does not create the folder; the downloader has to.
    const QString target = m_dir.path() + "/" + QTest::currentDataTag() + "/model.bin.part";
    MCsQtDownloader d;
    if (trustCa)
        d.setExtraCaCertificates(m_ca);
    d.setStallTimeoutSeconds(stallSeconds);
    // The http: prefix in a row is a marker: mid(5) turns http:/model into /model, and the scheme
    // of the finished address is swapped, giving the same server over plain http.
    d.url = path.startsWith("http:") ? m_server.url(path.mid(5)).replace("https:", "http:") : m_server.url(path);
    d.filePath = target;
    d.labelPrefix = "Downloading";
    QList<int> percents;
    QStringList speeds;
    connect(&d, &QtDownload::reportProgressPercent, this, [&](int p) { percents << p; });
    connect(&d, &QtDownload::reportCurrentSpeedKBPerSecond, this, [&](const QString& s) { speeds << s; });
    Result r;
    runTo(d, r);
    QCOMPARE(r.ok, ok);
    QCOMPARE(r.code, code);
    QCOMPARE(d.finishedOk, ok);
    QCOMPARE(d.lastErrorCode, code);
    QVERIFY2(r.text.contains(textPart, Qt::CaseInsensitive), qPrintable(r.text));
    if (ok) {
        QFile f(target);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == m_body);
        QCOMPARE(f.permissions() & (QFileDevice::ReadOther | QFileDevice::ReadGroup), QFileDevice::Permissions());
        QVERIFY(!percents.isEmpty());
        QCOMPARE(percents.last(), 100);
        QVERIFY(std::is_sorted(percents.begin(), percents.end()));
        // the transfer takes several seconds, so a speed sample (once a second) is reported
        QVERIFY(!speeds.isEmpty());
        QVERIFY2(speeds.first().startsWith("Downloading ") && speeds.first().endsWith(" KB/s"), qPrintable(speeds.first()));
    } else {
        // nothing from an error page, redirect or untrusted server ends up in the file
        QVERIFY(!QFile::exists(target) || path == "/stall");
    }
}

void TestDownloader::resumeAfterInterruption_data()
{
    QTest::addColumn<bool>("honourRange");
    QTest::newRow("server resumes with 206") << true;
    QTest::newRow("server ignores Range, file starts over") << false;
}

// Breaks off a transfer at /cut, then lets a second downloader continue from the same partial file
// at /model. Nothing but that file links the two objects, as when the program is restarted between
// attempts.
void TestDownloader::resumeAfterInterruption()
{
    QFETCH(bool, honourRange);
    m_server.honourRange = honourRange;
    // Headers from earlier tests would spoil the count of one checked below.
    m_server.rangeHeaders.clear();
    const QString dir = m_dir.path() + "/resume" + QString::number(honourRange);
    const QString partial = dir + "/tiny.bin.part";
    const QString target = dir + "/tiny.bin";

    MCsQtDownloader d;
    d.setExtraCaCertificates(m_ca);
    d.url = m_server.url("/cut");
    d.filePath = partial;
    Result first;
    runTo(d, first);
    QVERIFY(!first.ok);
    QVERIFY(first.code != 0);
    const qint64 have = QFileInfo(partial).size();
    QVERIFY2(have > 0 && have < m_body.size(), qPrintable(QString::number(have)));
    {
        QFile f(partial);
        QVERIFY(f.open(QIODevice::ReadOnly));
        // What was kept must be an exact beginning of the body, since the resumed bytes are
        // appended to it.
        QVERIFY(m_body.startsWith(f.readAll()));
    }

    MCsQtDownloader again;
    again.setExtraCaCertificates(m_ca);
    again.url = m_server.url("/model");
    again.filePath = partial;
    QList<qint64> progress;
    connect(&again, &QtDownload::reportProgress, this, [&](qint64 got, qint64) { progress << got; });
    Result second;
    runTo(again, second);
    QVERIFY2(second.ok, qPrintable(second.text));
    QCOMPARE(m_server.rangeHeaders.size(), 1);
    // With 200000 bytes on disk the request reads "Range: bytes=200000-": offsets count from 0, so
    // the size is also the first missing byte.
    QCOMPARE(m_server.rangeHeaders.first(), QByteArray("Range: bytes=") + QByteArray::number(have) + "-");
    // Progress counts from the start of the file, kept bytes included. A server that ignores Range
    // sends everything again, so no lower bound holds there.
    if (honourRange)
        QVERIFY(progress.first() >= have);
    QCOMPARE(progress.last(), qint64(m_body.size()));

    QString error;
    const QString md5 = QString::fromLatin1(QCryptographicHash::hash(m_body, QCryptographicHash::Md5).toHex());
    // toHex gives lower case, so passing upper case shows that the installer compares checksums
    // without regard to case.
    QVERIFY2(MCsWhisperModelInstaller::install(partial, target, md5.toUpper(), error), qPrintable(error));
    QFile f(target);
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == m_body);
    QVERIFY(!QFile::exists(partial));
    // The second row turned this off on the shared server, and the next test needs Range support
    // to get its 416.
    m_server.honourRange = true;
}

// A partial file as long as (or longer than) the server's file gets a 416; the
// download then starts over instead of failing on every attempt.
void TestDownloader::partialThatCannotBeContinued()
{
    const QString dir = m_dir.path() + "/toolong";
    const QString partial = dir + "/m.bin.part";
    QVERIFY(QDir().mkpath(dir));
    QFile f(partial);
    QVERIFY(f.open(QIODevice::WriteOnly));
    // 614410 bytes that do not match the body, so anything left over from this file would fail the
    // final comparison.
    f.write(QByteArray(m_body.size() + 10, 'x'));
    f.close();
    MCsQtDownloader d;
    d.setExtraCaCertificates(m_ca);
    d.url = m_server.url("/model");
    d.filePath = partial;
    Result r;
    runTo(d, r);
    QVERIFY2(r.ok, qPrintable(r.text));
    QVERIFY(f.open(QIODevice::ReadOnly));
    QVERIFY(f.readAll() == m_body);
}

// A download that succeeds but fails its checksum must leave the installed model alone and remove
// the partial file, which a later download would otherwise try to resume.
void TestDownloader::wrongMd5NotInstalled()
{
    const QString dir = m_dir.path() + "/md5";
    const QString partial = dir + "/base.bin.part";
    const QString target = dir + "/base.bin";
    QVERIFY(QDir().mkpath(dir));
    QFile old(target);
    QVERIFY(old.open(QIODevice::WriteOnly));
    old.write("previous model");
    old.close();

    MCsQtDownloader d;
    d.setExtraCaCertificates(m_ca);
    d.url = m_server.url("/model");
    d.filePath = partial;
    Result r;
    runTo(d, r);
    QVERIFY2(r.ok, qPrintable(r.text));
    QString error;
    QVERIFY(!MCsWhisperModelInstaller::install(partial, target, QString(32, QLatin1Char('0')), error));
    QVERIFY2(error.contains("corrupted"), qPrintable(error));
    QVERIFY(!QFile::exists(partial));
    QVERIFY(old.open(QIODevice::ReadOnly));
    QCOMPARE(old.readAll(), QByteArray("previous model"));
}

void TestDownloader::placeholderHostIsNotConfigured_data()
{
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("host");
    QTest::newRow("shipped global host") << "https://download.vaskel-lab.example/purlwave/models.json"
                                         << "download.vaskel-lab.example";
    QTest::newRow("invalid name") << "https://models.invalid/m.bin" << "models.invalid";
    QTest::newRow("example domain") << "https://cdn.example.com/m.bin" << "cdn.example.com";
    QTest::newRow("no host") << "" << "";
}

// Reserved or unset hosts must be refused with their own code and a message naming the host, so
// that missing configuration is not mistaken for a network fault.
void TestDownloader::placeholderHostIsNotConfigured()
{
    QFETCH(QString, url);
    QFETCH(QString, host);
    QVERIFY(MCsQtDownloader::isPlaceholderHost(host));
    QString text;
    int speed = -1;
    const QString target = m_dir.path() + "/placeholder/" + QTest::currentDataTag() + ".json";
    const quint32 code = MCsQtDownloader::downloadFileSync(url, target, text, speed);
    QCOMPARE(code, MCsQtDownloader::kCodeHostNotConfigured);
    QVERIFY2(text.contains("not configured") && text.contains(host) && !text.contains("not found"), qPrintable(text));
    QVERIFY(!QFile::exists(target));
    // A real name is not taken for a placeholder.
    QVERIFY(!MCsQtDownloader::isPlaceholderHost("localhost"));
    // Holds the word example but not as a whole label, so a plain substring search would wrongly
    // refuse it.
    QVERIFY(!MCsQtDownloader::isPlaceholderHost("models.example-cdn.net"));
}

void TestDownloader::cancelReportsOwnCode()
{
    const QString partial = m_dir.path() + "/cancel/m.bin.part";
    MCsQtDownloader d;
    d.setExtraCaCertificates(m_ca);
    d.url = m_server.url("/slow");
    d.filePath = partial;
    Result r;
    connect(&d, &QtDownload::reportFinished, this, [&r](bool ok, quint32 code, QString text) { r = {true, ok, code, text}; });
    // Cancels from inside the downloader's own signal, so stop() has to cope with being called
    // while progress is being reported. The limit of 32768 is far below the 614400 bytes of the
    // body, so the transfer is still under way.
    connect(&d, &QtDownload::reportProgress, &d, [&d](qint64 got, qint64) {
        if (got > 32768)
            d.stop();
    });
    d.startDownload(-1);
    QTRY_VERIFY_WITH_TIMEOUT(r.done, 60000);
    QVERIFY(!r.ok);
    QCOMPARE(r.code, MCsQtDownloader::kCodeCancelled);
    QCOMPARE(r.text, QString("Download cancelled by user"));
    QCOMPARE(d.lastErrorCode, MCsQtDownloader::kCodeCancelled);
    QVERIFY(!d.finishedOk);
    // what arrived is kept for a later resume
    QVERIFY(QFileInfo(partial).size() > 0);
    QVERIFY(QFileInfo(partial).size() < m_body.size());
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestDownloader)
#include "tst_downloader.moc"
