// A disk that fills during a recording: the file the encoder closes then
// states what it holds, for every format a recording is commonly made in,
// and still opens and decodes in every format offered.
#include <QCryptographicHash>
#include <QProcess>
#include <QScopeGuard>
#include <QtEndian>
#include <QtTest>

#include "recorder/app/RecorderVocabulary.h"
#include "recorder/pipeline/MCsPL_AudioFileAutoEncoder.h"
#include "support/OfferedFormatRows.h"
#include "support/PipelineSession.h"
#include "support/PipelineTestSupport.h"

namespace {
// Big enough for the header and some seconds of every format, small enough
// to fill within a few hundred items.
constexpr const char *kSmallDiskSize = "size=256k";
constexpr qint64 kSmallDiskBytes = 256 * 1024;
constexpr int kItemFrames = kSessionRate / 5; // the recording pipeline's 200 ms items
constexpr int kMaxItems = 3000;               // 10 minutes: far more than fits
constexpr int kProbeTimeoutMs = 60000;
// Vorbis frames vary; the long block is the longest the encoder makes.
constexpr int kVorbisLongBlock = 2048;
constexpr double kRoundingSeconds = 1e-6; // ffprobe prints microseconds

struct Probe
{
    QString warnings; // what ffprobe says at level "warning" and above
    double seconds = -1.0;
};

// The duration the file's header and index give, as a player reads it.
Probe probe(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("ffprobe"), {QStringLiteral("-v"), QStringLiteral("warning"), QStringLiteral("-show_entries"),
                                        QStringLiteral("format=duration"), QStringLiteral("-of"),
                                        QStringLiteral("default=nw=1:nk=1"), path});
    Probe out;
    if (!p.waitForFinished(kProbeTimeoutMs)) {
        out.warnings = QStringLiteral("ffprobe did not finish");
        return out;
    }
    out.warnings = QString::fromUtf8(p.readAllStandardError()).trimmed();
    bool ok = false;
    out.seconds = QString::fromLatin1(p.readAllStandardOutput()).trimmed().toDouble(&ok);
    if (!ok)
        out.seconds = -1.0;
    return out;
}

// The MD5 of the decoded samples as FLAC sums them (16-bit little-endian,
// interleaved).
QByteArray decodedMd5(const QString &path)
{
    QProcess p;
    p.start(QStringLiteral("ffmpeg"), {QStringLiteral("-v"), QStringLiteral("error"), QStringLiteral("-i"), path,
                                       QStringLiteral("-f"), QStringLiteral("s16le"), QStringLiteral("-")});
    if (!p.waitForFinished(kProbeTimeoutMs))
        return {};
    return QCryptographicHash::hash(p.readAllStandardOutput(), QCryptographicHash::Md5);
}

QByteArray fileBytes(const QString &path)
{
    QFile f(path);
    return f.open(QIODevice::ReadOnly) ? f.readAll() : QByteArray();
}

// A small tmpfs mounted for one case and unmounted when it ends.
class SmallDisk
{
public:
    SmallDisk()
    {
        if (!m_dir.isValid())
            return;
        m_path = m_dir.filePath(QStringLiteral("small"));
        m_mounted = QDir().mkpath(m_path)
                    && QProcess::execute(QStringLiteral("mount"), {"-t", "tmpfs", "-o", kSmallDiskSize, "tmpfs", m_path})
                           == 0;
    }
    ~SmallDisk()
    {
        if (m_mounted)
            QProcess::execute(QStringLiteral("umount"), {m_path});
    }
    SmallDisk(const SmallDisk &) = delete;
    SmallDisk &operator=(const SmallDisk &) = delete;
    bool mounted() const { return m_mounted; }
    QString path() const { return m_path; }

private:
    QTemporaryDir m_dir;
    QString m_path;
    bool m_mounted = false;
};

// What a recording into a disk that fills up left behind.
struct FilledDisk
{
    MCsPLEncoderConfig config;
    MCsPLIAudioProcessorResultPack lastResult; // the item that failed
    QStringList files;
    qint64 totalBytes = 0;
    double totalSeconds = 0.0;
};

// Fills what is left of `disk` with another file.
void fillUp(const QString &disk)
{
    QFile filler(QDir(disk).filePath(QStringLiteral("filler")));
    if (!filler.open(QIODevice::WriteOnly))
        return;
    const QByteArray block(4096, '\0');
    while (filler.write(block) == block.size() && filler.flush()) {
    }
}

// Records a tone in `ext` into `disk`, 200 ms items as the recording
// pipeline gives them, until an item fails, or, with fillAtBytes, fills the
// disk once the file holds that much; then stops as the pipeline does.
FilledDisk recordUntilFull(const QString &ext, const QString &disk, qint64 fillAtBytes = 0)
{
    FilledDisk out;
    MCsPLEncoderParams params;
    params.config = encoderConfigFor(ext);
    params.outputDir = disk;
    params.sliceMode = MCsPLEncoderParams::kSliceNone;
    out.config = params.config;
    MCsPL_AudioFileAutoEncoder enc(params);
    enc.onStart();
    const QAudioFormat f = pcmFormat();
    for (int i = 0; i < kMaxItems; ++i) {
        if (fillAtBytes > 0 && !enc.sessionFiles().isEmpty()
            && QFileInfo(enc.sessionFiles().last()).size() >= fillAtBytes) {
            fillUp(disk);
            break;
        }
        const qint64 first = qint64(i) * kItemFrames;
        out.lastResult = enc.process(first, kItemFrames, nullptr, NoCommand, false, toneBlock(first, kItemFrames, f), f);
        if (out.lastResult.resultType != ResultOk)
            break;
    }
    enc.onStop();
    out.files = enc.sessionFiles();
    out.totalBytes = enc.sessionTotalBytes();
    out.totalSeconds = enc.sessionTotalSeconds();
    return out;
}

// The file of `filled` decodes to what its header claims, is what the
// session counted and, per format, carries the sizes and sums of what it holds.
void checkStatesWhatItHolds(const QString &ext, const FilledDisk &filled)
{
    QCOMPARE(filled.files.size(), 1);
    const QString path = filled.files.first();
    const qint64 onDisk = QFileInfo(path).size();
    QCOMPARE(filled.totalBytes, onDisk);
    const DecodedAudio decoded = decodeAudioFile(path);
    QVERIFY2(decoded.ok, qPrintable(decoded.error));
    const Probe probed = probe(path);
    QVERIFY2(probed.warnings.isEmpty(), qPrintable(probed.warnings));
    // What the header claims is what decodes, within one encoder frame.
    int frame = std::max(1, streamFrameSize(path));
    if (decoded.codec.contains(QLatin1String("vorbis")))
        frame = std::max(frame, kVorbisLongBlock);
    const double frameSeconds = double(frame) / decoded.sampleRate + kRoundingSeconds;
    QVERIFY2(qAbs(probed.seconds - decoded.seconds()) <= frameSeconds,
             qPrintable(QStringLiteral("header %1 s, decoded %2 s").arg(probed.seconds).arg(decoded.seconds())));
    // The session's total counts what the file plays.
    const double slack = double(encoderSlackSamples(filled.config) + frame) / decoded.sampleRate;
    QVERIFY2(qAbs(filled.totalSeconds - decoded.seconds()) <= slack,
             qPrintable(QStringLiteral("total %1 s, decoded %2 s").arg(filled.totalSeconds).arg(decoded.seconds())));

    const QByteArray bytes = fileBytes(path);
    if (ext == QLatin1String("WAV")) {
        // The two sizes a stricter player believes: RIFF and data.
        QCOMPARE(qint64(qFromLittleEndian<quint32>(bytes.constData() + 4)), onDisk - 8);
        const qint64 data = bytes.indexOf("data");
        QVERIFY(data > 0);
        QCOMPARE(qint64(qFromLittleEndian<quint32>(bytes.constData() + data + 4)), onDisk - data - 8);
    }
    if (ext == QLatin1String("FLAC")) {
        // STREAMINFO's MD5 (bytes 26-41) sums exactly the samples there.
        QCOMPARE(bytes.mid(26, 16).toHex(), decodedMd5(path).toHex());
    }
}
} // namespace

class TestFullDiskFiles : public QObject
{
    Q_OBJECT
private slots:
    void fileStatesWhatItHolds_data();
    void fileStatesWhatItHolds();
    void fullAtCloseStatesWhatItHolds_data();
    void fullAtCloseStatesWhatItHolds();
    void everyFormatStillPlays_data();
    void everyFormatStillPlays();
};

void TestFullDiskFiles::fileStatesWhatItHolds_data()
{
    QTest::addColumn<QString>("ext");
    for (const char *ext : {"WAV", "FLAC", "MP3", "M4A", "OGG", "AIFF", "AU"})
        QTest::newRow(ext) << QString::fromLatin1(ext);
}

void TestFullDiskFiles::fileStatesWhatItHolds()
{
    QFETCH(QString, ext);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not allowed here (needs root)");
    const FilledDisk filled = recordUntilFull(ext, disk.path());
    const MCsPLIAudioProcessorResultPack &r = filled.lastResult;
    QCOMPARE(r.resultType, qint32(ResultFailed));
    QVERIFY2(Recorder::fileSystemDetail(r.message).startsWith(QStringLiteral("The disk is full: ") + disk.path()),
             qPrintable(r.message));
    QCOMPARE(filled.files.size(), 1);
    // Cut to its whole packets, the file still holds most of the disk.
    const qint64 onDisk = QFileInfo(filled.files.first()).size();
    QVERIFY2(onDisk > kSmallDiskBytes / 2, qPrintable(QString::number(onDisk)));
    checkStatesWhatItHolds(ext, filled);
}

void TestFullDiskFiles::fullAtCloseStatesWhatItHolds_data()
{
    fileStatesWhatItHolds_data();
}

// The disk fills between the last item and the stop, so that what the file
// still needs at its close (the encoder's last frames, the last fragment or
// page, the trailer) may not fit.
void TestFullDiskFiles::fullAtCloseStatesWhatItHolds()
{
    QFETCH(QString, ext);
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not allowed here (needs root)");
    // Past the header and a first fragment or page, far from filling the disk.
    constexpr qint64 kFileBytesBeforeFull = 16 * 1024;
    const FilledDisk filled = recordUntilFull(ext, disk.path(), kFileBytesBeforeFull);
    QCOMPARE(filled.lastResult.resultType, qint32(ResultOk));
    checkStatesWhatItHolds(ext, filled);
}

void TestFullDiskFiles::everyFormatStillPlays_data()
{
    addEveryOfferedFormatRows();
}

// Whatever the format, what the full disk left opens, decodes and is what
// the session counted; where the header is not rewritten, players read the
// packets to the end.
void TestFullDiskFiles::everyFormatStillPlays()
{
    QFETCH(QString, ext);
    QVERIFY(!ext.isEmpty());
    if (ext == QLatin1String("TTA"))
        QSKIP("FFmpeg's TTA muxer keeps the whole recording in memory and writes it only when the file closes");
    SmallDisk disk;
    if (!disk.mounted())
        QSKIP("mounting a small tmpfs is not allowed here (needs root)");
    const FilledDisk filled = recordUntilFull(ext, disk.path());
    QCOMPARE(filled.lastResult.resultType, qint32(ResultFailed));
    QCOMPARE(filled.files.size(), 1);
    const QString path = filled.files.first();
    QCOMPARE(filled.totalBytes, QFileInfo(path).size());
    const DecodedAudio decoded = decodeAudioFile(path);
    QVERIFY2(decoded.ok, qPrintable(decoded.error));
}

QTEST_GUILESS_MAIN(TestFullDiskFiles)
#include "tst_full_disk_files.moc"
