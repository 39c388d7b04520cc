// The service keeps the C library's zone data between conversions (TZ names
// the zone file) and must still follow a zone chosen while it runs: a
// replaced file or a retargeted link is read again on refresh().
#include "platform/system/MCsLocalZone.h"

#include <QDateTime>
#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <cstdint>

namespace {

void putBigEndian(QByteArray &out, std::uint32_t value)
{
    for (int shift = 24; shift >= 0; shift -= 8)
        out.append(char((value >> shift) & 0xff));
}

// A version 1 zone file with one fixed offset and no transitions: enough
// for the C library, and no zone database needed on the machine.
QByteArray fixedZoneFile(int offsetSeconds, const char *abbreviation)
{
    QByteArray out("TZif");
    out.append(QByteArray(16, '\0')); // version 1 and reserved bytes
    const QByteArray name = QByteArray(abbreviation) + '\0';
    putBigEndian(out, 0);           // UT/local indicators
    putBigEndian(out, 0);           // standard/wall indicators
    putBigEndian(out, 0);           // leap seconds
    putBigEndian(out, 0);           // transitions
    putBigEndian(out, 1);           // local time types
    putBigEndian(out, name.size()); // abbreviation bytes
    putBigEndian(out, std::uint32_t(offsetSeconds));
    out.append('\0'); // not daylight saving
    out.append('\0'); // abbreviation index
    out.append(name);
    return out;
}

bool writeFile(const QString &path, const QByteArray &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate) && file.write(bytes) == bytes.size();
}

int offsetNow()
{
    return QDateTime(QDate(2026, 1, 15), QTime(12, 0), Qt::LocalTime).offsetFromUtc();
}

} // namespace

class TestLocalZone : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanup();
    void replacedFileIsReadAgain();
    void retargetedLinkIsReadAgain();
    void zoneFromEnvironmentStays();
    void childrenDoNotInheritThePin();

private:
    QTemporaryDir m_dir;
    QByteArray m_savedTz;
    bool m_hadTz = false;
};

void TestLocalZone::init()
{
    m_hadTz = qEnvironmentVariableIsSet("TZ");
    m_savedTz = qgetenv("TZ");
    qunsetenv("TZ");
    QVERIFY(m_dir.isValid());
    QVERIFY(writeFile(m_dir.filePath("plus-one"), fixedZoneFile(3600, "AAA")));
    QVERIFY(writeFile(m_dir.filePath("minus-five"), fixedZoneFile(-5 * 3600, "BBB")));
}

void TestLocalZone::cleanup()
{
    MCsLocalZone::unpin();
    if (m_hadTz)
        qputenv("TZ", m_savedTz);
    else
        qunsetenv("TZ");
    tzset();
}

void TestLocalZone::replacedFileIsReadAgain()
{
    const QString zone = m_dir.filePath("localtime");
    QVERIFY(QFile::copy(m_dir.filePath("plus-one"), zone));
    QVERIFY(MCsLocalZone::pin(zone));
    QVERIFY(MCsLocalZone::isPinned());
    QCOMPARE(offsetNow(), 3600);
    QVERIFY(!MCsLocalZone::refresh()); // nothing changed

    // Replaced the way package tools do it: a new file renamed over the old.
    QVERIFY(QFile::copy(m_dir.filePath("minus-five"), zone + ".new"));
    QVERIFY(::rename(QFile::encodeName(zone + ".new").constData(), QFile::encodeName(zone).constData()) == 0);
    QVERIFY(MCsLocalZone::refresh());
    QCOMPARE(offsetNow(), -5 * 3600);
    QVERIFY(!MCsLocalZone::refresh());

    // And back, which needs the first spelling of the path again.
    QVERIFY(QFile::copy(m_dir.filePath("plus-one"), zone + ".new"));
    QVERIFY(::rename(QFile::encodeName(zone + ".new").constData(), QFile::encodeName(zone).constData()) == 0);
    QVERIFY(MCsLocalZone::refresh());
    QCOMPARE(offsetNow(), 3600);
}

void TestLocalZone::retargetedLinkIsReadAgain()
{
    const QString zone = m_dir.filePath("link");
    QVERIFY(QFile::link(m_dir.filePath("minus-five"), zone));
    QVERIFY(MCsLocalZone::pin(zone));
    QCOMPARE(offsetNow(), -5 * 3600);
    QVERIFY(QFile::remove(zone));
    QVERIFY(QFile::link(m_dir.filePath("plus-one"), zone));
    QVERIFY(MCsLocalZone::refresh());
    QCOMPARE(offsetNow(), 3600);
}

void TestLocalZone::zoneFromEnvironmentStays()
{
    qputenv("TZ", "UTC0");
    QVERIFY(!MCsLocalZone::pin(m_dir.filePath("plus-one")));
    QVERIFY(!MCsLocalZone::isPinned());
    QCOMPARE(qgetenv("TZ"), QByteArray("UTC0"));
    QVERIFY(!MCsLocalZone::refresh());
}

void TestLocalZone::childrenDoNotInheritThePin()
{
    QVERIFY(MCsLocalZone::pin(m_dir.filePath("plus-one")));
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    QVERIFY(env.contains("TZ"));
    MCsLocalZone::removePinFrom(&env);
    QVERIFY(!env.contains("TZ"));

    QProcessEnvironment own;
    own.insert("TZ", "Europe/Berlin"); // someone else's choice stays
    MCsLocalZone::removePinFrom(&own);
    QCOMPARE(own.value("TZ"), QString("Europe/Berlin"));
}

QTEST_GUILESS_MAIN(TestLocalZone)
#include "tst_engine_local_zone.moc"
