/*
 * Builds the test rows for format changes and checks encoder values by writing a synthetic tone to
 * a real file and decoding it again. encodeAndDecode drives the writer through prepare, openFile,
 * write and finish in that order, and the first step that fails supplies the returned text. Its
 * results live in a static table keyed by the text from describe, so equal values are encoded once
 * per test process.
 */
#include "support/EncoderRoundTrip.h"

#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsAudioFileWriter.h"
#include "support/PipelineTestSupport.h"

#include <QDir>
#include <QHash>
#include <QTest>

namespace {
// Long enough for every encoder's delay and first frames (Opus, AAC, Vorbis).
constexpr int kToneMs = 300;
// What must come back of the tone: encoders pad, some drop the priming.
constexpr double kMinShare = 0.8;
// The input stays at 48000 Hz stereo whatever the values ask for, so other rates and channel
// counts also exercise the writer's conversion.
constexpr int kInputRate = 48000;
constexpr int kInputChannels = 2;
constexpr int kOpusDecodeRate = 48000;
} // namespace

QStringList everyOutputFormat()
{
    QStringList names;
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
        names << f.extUpper;
    return names;
}

void addEveryFormatChangeRows()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    const QStringList formats = everyOutputFormat();
    for (const QString &from : formats) {
        for (const QString &to : formats) {
            if (from != to)
                QTest::addRow("%s to %s", qPrintable(from), qPrintable(to)) << from << to;
        }
    }
}

// Also serves as the result key in encodeAndDecode: a new field that affects encoding must appear
// here, or different values would share one result.
QString describe(const MCsEncoderValues &v)
{
    return QStringLiteral("%1 %2 bit/s %3 Hz %4 ch%5")
        .arg(v.format)
        .arg(v.bitrate)
        .arg(v.sampleRate)
        .arg(v.channels)
        .arg(v.variableBitrate ? QStringLiteral(" VBR") : QString());
}

QString encodeAndDecode(const MCsEncoderValues &values, const QString &folder)
{
    // Failures are kept as well as successes, and the folder is not part of the key.
    static QHash<QString, QString> done;
    const QString key = describe(values);
    if (done.contains(key))
        return done.value(key);

    QString problem;
    const QAudioFormat input = pcmFormat(kInputRate, kInputChannels);
    // 48000 * 300 / 1000 = 14400 frames.
    const int frames = kInputRate * kToneMs / 1000;
    // The number of results so far makes the name unique, so two bit rates of one format do not
    // overwrite each other's file.
    const QString path = QDir(folder).filePath(QStringLiteral("%1-%2.%3")
                                                   .arg(done.size())
                                                   .arg(values.format.toLower(), values.format.toLower()));
    MCsAudioFileWriter writer;
    if (!writer.prepare(values.encodeSettings(), input))
        problem = QStringLiteral("prepare: ") + writer.lastError();
    else if (!writer.openFile(path))
        problem = QStringLiteral("open file: ") + writer.lastError();
    else if (!writer.write(toneBlock(0, frames, input)))
        problem = QStringLiteral("write: ") + writer.lastError();
    if (problem.isEmpty()) {
        // The file has to be finished before it is decoded, as encoders hold back their last
        // frames until then.
        writer.finish();
        const DecodedAudio decoded = decodeAudioFile(path);
        const bool opus = decoded.codec.contains(QLatin1String("opus"));
        const int expectedRate = opus ? kOpusDecodeRate : values.sampleRate;
        if (!decoded.ok)
            problem = QStringLiteral("decode: ") + decoded.error;
        else if (decoded.channels != values.channels || decoded.sampleRate != expectedRate)
            problem = QStringLiteral("decoded %1 Hz %2 ch").arg(decoded.sampleRate).arg(decoded.channels);
        else if (decoded.seconds() < kMinShare * kToneMs / 1000.0)
            problem = QStringLiteral("decoded only %1 s").arg(decoded.seconds());
    }
    writer.discard();
    done.insert(key, problem);
    return problem;
}
