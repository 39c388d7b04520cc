// A recording process killed with SIGKILL after 10 s: every slice it had
// finished must still decode. The slice being written when the kill came
// keeps what was written of it (MP4-family files as fragments of a second).
#include <QtTest>

#include <csignal>
#include <sys/types.h>

#include "support/PipelineSession.h"
#include "support/PipelineTestSupport.h"

namespace {
constexpr int kRecordMs = 10000;
constexpr double kSliceSeconds = 2.0;
// Files a child must have started before it is killed: the last one is cut,
// the others must be finished slices.
constexpr int kMinFiles = 4;
// A loaded machine may start the children or encode slowly: wait for the
// slices rather than for a fixed time, but not forever.
constexpr int kStartWaitMs = 60000;
constexpr int kSliceWaitMs = 180000;
const QStringList kFormats = {"MP3", "AAC", "FLAC", "OGG", "WAV", "M4A", "MP4"};
// The cut-slice check: audio pushed into one long slice before the kill, and
// what the file may lose of it (the last unfinished MP4 fragment is 1 s).
constexpr double kPushedSeconds = 5.0;
constexpr double kHeldSliceSeconds = 600.0;
constexpr double kMaxLostSeconds = 1.0;
// Formats whose cut slice keeps its audio: MP4-family as fragments, the
// others because their frames stand alone.
const QStringList kCutFormats = {"MP3", "AAC", "FLAC", "WAV", "M4A", "MP4"};
constexpr int kStableChecks = 3;
constexpr int kStableIntervalMs = 1000;

QStringList sliceFiles(const QString &dir, const QString &ext)
{
    return QDir(dir).entryList({"slice_*." + ext.toLower()}, QDir::Files, QDir::Name);
}
} // namespace

class TestKilledRecording : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void finishedSlicesSurvive_data();
    void finishedSlicesSurvive();
    void cutSliceKeepsWrittenAudio_data();
    void cutSliceKeepsWrittenAudio();

private:
    QTemporaryDir m_root;
    QHash<QString, QString> m_dirs;
};

void TestKilledRecording::initTestCase()
{
    // All formats record at once, so the whole test takes one kill's time.
    QList<QProcess *> children;
    for (const QString &ext : kFormats) {
        const QString dir = m_root.filePath(ext);
        QVERIFY(QDir().mkpath(dir));
        m_dirs.insert(ext, dir);
        auto *p = new QProcess(this);
        p->setProcessChannelMode(QProcess::ForwardedErrorChannel);
        p->start(QStringLiteral(PIPELINE_CHILD_PATH), {dir, ext, QString::number(kSliceSeconds)});
        QVERIFY2(p->waitForStarted(kStartWaitMs), qPrintable(ext));
        QVERIFY2(p->waitForReadyRead(kStartWaitMs), qPrintable(ext));
        children << p;
    }
    QTest::qWait(kRecordMs);
    for (const QString &ext : kFormats)
        QTRY_VERIFY2_WITH_TIMEOUT(sliceFiles(m_dirs.value(ext), ext).size() >= kMinFiles + 1, qPrintable(ext),
                                  kSliceWaitMs);
    for (QProcess *p : std::as_const(children)) {
        ::kill(pid_t(p->processId()), SIGKILL);
        QVERIFY(p->waitForFinished(10000));
        QCOMPARE(p->exitStatus(), QProcess::CrashExit);
    }
}

void TestKilledRecording::finishedSlicesSurvive_data()
{
    QTest::addColumn<QString>("ext");
    for (const QString &ext : kFormats)
        QTest::newRow(qPrintable(ext)) << ext;
}

void TestKilledRecording::finishedSlicesSurvive()
{
    QFETCH(QString, ext);
    QStringList files = sliceFiles(m_dirs.value(ext), ext);
    // At least 10 s of audio in 2 s slices reached the encoder before the kill.
    QVERIFY2(files.size() >= kMinFiles, qPrintable(QString::number(files.size())));
    const MCsPLEncoderConfig config = encoderConfigFor(ext);
    const double slack = double(encoderSlackSamples(config)) / config.sampleRate;
    const QString cut = files.takeLast();
    for (int i = 0; i < files.size(); ++i) {
        QCOMPARE(files[i], QStringLiteral("slice_%1.%2").arg(i, 4, 10, QLatin1Char('0')).arg(ext.toLower()));
        const DecodedAudio d = decodeAudioFile(QDir(m_dirs.value(ext)).filePath(files[i]));
        QVERIFY2(d.ok, qPrintable(files[i] + ": " + d.error));
        QCOMPARE(d.channels, config.channels);
        QCOMPARE(d.sampleRate, config.sampleRate);
        QVERIFY2(d.seconds() >= kSliceSeconds - slack && d.seconds() <= kSliceSeconds + 0.2 + slack,
                 qPrintable(QString::number(d.seconds())));
    }
    // The slice that was being written: report what is left of it.
    const DecodedAudio last = decodeAudioFile(QDir(m_dirs.value(ext)).filePath(cut));
    qInfo("%s: the slice cut by the kill %s (%.2f s decodable)", qPrintable(ext),
          last.ok ? "decodes" : "does not decode", last.seconds());
}

void TestKilledRecording::cutSliceKeepsWrittenAudio_data()
{
    QTest::addColumn<QString>("ext");
    for (const QString &ext : kCutFormats)
        QTest::newRow(qPrintable(ext)) << ext;
}

void TestKilledRecording::cutSliceKeepsWrittenAudio()
{
    QFETCH(QString, ext);
    QTemporaryDir dir;
    QProcess p;
    p.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    p.start(QStringLiteral(PIPELINE_CHILD_PATH),
            {dir.path(), ext, QString::number(kHeldSliceSeconds), QString::number(kPushedSeconds)});
    QVERIFY(p.waitForStarted(kStartWaitMs));
    QByteArray said;
    QTRY_VERIFY_WITH_TIMEOUT((said += p.readAllStandardOutput()).contains("pushed")
                                 || p.state() != QProcess::Running,
                             kSliceWaitMs);
    QCOMPARE(p.state(), QProcess::Running);
    // The encoder thread may still be behind: wait until the file stops growing.
    const auto fileSize = [&] {
        const QStringList files = sliceFiles(dir.path(), ext);
        return files.isEmpty() ? qint64(-1) : QFileInfo(QDir(dir.path()).filePath(files.last())).size();
    };
    int stable = 0;
    qint64 last = -2;
    QElapsedTimer waited;
    waited.start();
    while (stable < kStableChecks && waited.elapsed() < kSliceWaitMs) {
        QTest::qWait(kStableIntervalMs);
        const qint64 now = fileSize();
        stable = (now > 0 && now == last) ? stable + 1 : 0;
        last = now;
    }
    ::kill(pid_t(p.processId()), SIGKILL);
    QVERIFY(p.waitForFinished(10000));
    const QStringList files = sliceFiles(dir.path(), ext);
    QCOMPARE(files.size(), 1);
    const MCsPLEncoderConfig config = encoderConfigFor(ext);
    const double slack = double(encoderSlackSamples(config)) / config.sampleRate;
    const DecodedAudio d = decodeAudioFile(QDir(dir.path()).filePath(files.first()));
    QVERIFY2(d.ok, qPrintable(files.first() + ": " + d.error));
    QVERIFY2(d.seconds() >= kPushedSeconds - kMaxLostSeconds - slack && d.seconds() <= kPushedSeconds + slack,
             qPrintable(QStringLiteral("%1 s decodable of %2 s pushed").arg(d.seconds()).arg(kPushedSeconds)));
}

QTEST_GUILESS_MAIN(TestKilledRecording)
#include "tst_killed_recording.moc"
