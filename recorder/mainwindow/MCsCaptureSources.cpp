/*
 * Turns the stored settings and the devices present into a configured collector and hands its
 * captured PCM on. A full set-up runs in order: choosePreferredFormat fills m_preferredFormat,
 * reconfigure reads it and gives the stopped collector its format, sources and mode, and rebuild
 * makes the graph and may start it. While capture runs, takeBlock drains the buffer in blocks, and
 * the two findLost methods compare what is being recorded with the devices listed now.
 * m_knownInputIds stands apart from that path: it only serves to tell new microphones from those
 * already seen.
 */
#include "recorder/mainwindow/MCsCaptureSources.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsWindowDevices.h"

#include <QDebug>
#include <QSet>

namespace {
// The microphone's processing works on 10 ms frames.
constexpr int kMicFrameMs = 10;
} // namespace

MCsCaptureSources::MCsCaptureSources(QObject *parent)
    : QObject(parent)
{
    m_collector = new MCsAudioInputSourceDataCollector(MCsAppSettings::instance().micMergeRatio(), this);
    connect(m_collector, &MCsAudioInputSourceDataCollector::sourceFailed, this, &MCsCaptureSources::sourceLost);
    connect(m_collector->builder(), &MCsMediaGraphBuilder::micVoiceSegmentDetected, this,
            &MCsCaptureSources::micVoiceSegment);
    // Microphones present at the start count as known, so newPhysicalMicrophone reports only those
    // that come later.
    for (const MCsMicDevice &d : MCsWindowDevices::microphones())
        m_knownInputIds.append(QString::fromUtf8(d.id()));
}

MCsCaptureSources::~MCsCaptureSources()
{
    if (m_collector)
        m_collector->stop();
    // Deleted here because the QObject parent would do it only after this class's own members are
    // gone. Deleting a child also takes it off its parent's list, so it is not freed twice.
    delete m_collector;
    m_collector = nullptr;
}

QAudioFormat MCsCaptureSources::toQAudioFormat(const MCsAudioFormat &f)
{
    QAudioFormat q;
    q.setSampleRate(f.sampleRate);
    q.setChannelCount(f.channels);
    q.setChannelConfig(QAudioFormat::ChannelConfigUnknown);
    // The float flag is checked before the width, since 32 bits alone could mean Float or Int32.
    // Any width not named below becomes Int16, so the sample type is never left unknown; takeBlock
    // divides by its size.
    if (f.isFloat)
        q.setSampleFormat(QAudioFormat::Float);
    else if (f.bitsPerSample == 8)
        q.setSampleFormat(QAudioFormat::UInt8);
    else if (f.bitsPerSample == 32)
        q.setSampleFormat(QAudioFormat::Int32);
    else
        q.setSampleFormat(QAudioFormat::Int16);
    return q;
}

QAudioFormat MCsCaptureSources::captureFormat() const
{
    return m_collector ? toQAudioFormat(m_collector->format()) : QAudioFormat();
}

void MCsCaptureSources::choosePreferredFormat(Mode mode)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    QString outputId = s.outputAudioPCDevID();
    // A stored device that is away gives way to the default for this calculation only; the setting
    // itself is not changed.
    if (outputId.isEmpty() || !MCsWindowDevices::isAvailable(outputId))
        outputId = MCsWindowDevices::defaultOutputId();
    QString inputId = s.inputMicDevID();
    if (inputId.isEmpty() || !MCsWindowDevices::isAvailable(inputId))
        inputId = MCsWindowDevices::defaultInputId();

    QStringList ids;
    if (mode == MCsAudioInputSourceDataCollector::MicAndPC || mode == MCsAudioInputSourceDataCollector::PCOnly)
        ids << outputId;
    if (mode == MCsAudioInputSourceDataCollector::MicAndPC || mode == MCsAudioInputSourceDataCollector::MicOnly)
        ids << inputId;
    // A default id may be empty when there is no such device. Dropping it lets a MicAndPC set-up
    // with one device present still get that device's format.
    ids.removeAll(QString());
    if (!ids.isEmpty()) {
        m_preferredFormat = MCsWindowDevices::closestCommonFormat(ids);
    } else {
        qWarning() << "setupRecordModeAndGetBestAudioFormat: no valid device IDs, skipping format calculation.";
        // Cleared so that the format of an earlier call does not linger; reconfigure sees the zero
        // rate and skips setFormat.
        m_preferredFormat = QAudioFormat();
    }
    qDebug() << "m_preferredRecordingFormat  => " << ", Sample Rate : " << m_preferredFormat.sampleRate()
             << ", Channels : " << m_preferredFormat.channelCount()
             << ", Bytes Per Sample(single) : " << m_preferredFormat.bytesPerSample();
}

MCsMicSourceConfig MCsCaptureSources::micConfig(const MCsMicDevice &device, double volume, bool mixed)
{
    const MCsAppSettings &s = MCsAppSettings::instance();
    MCsMicSourceConfig c;
    c.device = device;
    c.volume = volume;
    // Processing is switched on as soon as one of its users needs it; a mix needs it for echo
    // cancellation even with both settings off.
    c.apmEnabled = s.volumeGainEnabled() || s.noiseSuppressionEnabled() || mixed;
    c.frameMs = kMicFrameMs;
    c.echoCancellation = mixed;
    c.noiseSuppression = s.noiseSuppressionEnabled();
    const int mode = s.noiseSuppressionMode();
    // Stored mode 2 gives level 1 and mode 3 gives level 2; every other value gives 0.
    c.noiseSuppressionLevel = (mode == 2) ? 1 : (mode == 3) ? 2 : 0;
    // Noise suppression alone also turns gain control on, but then with level 0: the stored
    // percentage counts only while volume gain is enabled.
    c.gainControl = s.volumeGainEnabled() || s.noiseSuppressionEnabled();
    c.gainLevel = s.volumeGainEnabled() ? s.volumeGainPercent() : 0;
    c.highPassFilter = false;
    return c;
}

bool MCsCaptureSources::reconfigure(Mode mode)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    // Noted before the stop below, which would lose it. The caller can pass the result to rebuild
    // as startAfter to resume capture.
    const bool wasRunning = m_collector->isRunning();
    if (wasRunning)
        m_collector->stop();
    m_collector->clearSources();
    m_collector->setMicRatio(s.micMergeRatio());

    const QAudioFormat &pf = m_preferredFormat;
    if (pf.sampleRate() < 1 || pf.channelCount() < 1) {
        qWarning() << "[applyInputSourceSettings] m_preferredRecordingFormat is invalid, skipping setFormat().";
    } else {
        // Starts as 16-bit integer, which stays for Int16; the branches below change it for the
        // other types. This is the reverse of toQAudioFormat, so Float needs both 32 bits and the
        // flag to be told from Int32.
        MCsAudioFormat f(pf.sampleRate(), pf.channelCount(), 16, false);
        if (pf.sampleFormat() == QAudioFormat::UInt8)
            f.bitsPerSample = 8;
        else if (pf.sampleFormat() == QAudioFormat::Int32)
            f.bitsPerSample = 32;
        else if (pf.sampleFormat() == QAudioFormat::Float) {
            f.bitsPerSample = 32;
            f.isFloat = true;
        }
        m_collector->setFormat(f);
    }

    // Microphone: the stored one, else the first real one, else the default.
    const MCsAppSettings::VolumeMap volumes = s.inputMicDevVolume();
    const QList<MCsMicDevice> mics = MCsWindowDevices::microphones();
    QList<DeviceInfo> micEntries;
    // The entries keep the order of mics, because the index chosen from them is used on mics
    // below.
    for (const MCsMicDevice &d : mics) {
        DeviceInfo e;
        e.id = QString::fromUtf8(d.id());
        e.name = d.description();
        micEntries.append(e);
    }
    const int micIndex = MCsWindowDevices::chooseMicrophone(micEntries, s.inputMicDevID(),
                                                            MCsWindowDevices::defaultInputId());
    const MCsMicDevice mic = micIndex >= 0 ? mics.at(micIndex) : MCsMicDevice();
    // A fall-back is only logged, not stored, so the user's choice is considered again at the next
    // reconfigure.
    if (!mic.isNull() && QString::fromUtf8(mic.id()) != s.inputMicDevID()) {
        if (MCsWindowDevices::isVirtual(true, QString::fromUtf8(mic.id()), mic.description()))
            qDebug() << "[applyInputSourceSettings] Mic fallback: all virtual, using system default:" << mic.description();
        else
            qDebug() << "[applyInputSourceSettings] Mic fallback: using non-virtual device:" << mic.description();
    }
    // Volumes are kept per device id; a microphone without a stored one runs at 1.0.
    const double micVolume = mic.isNull() ? 1.0 : volumes.value(QString::fromUtf8(mic.id()), 1.0);

    // Output: the stored endpoint when it can be captured now, else the first
    // real active endpoint, else the default one.
    const QString outputId = MCsWindowDevices::chooseOutput(MCsWindowDevices::activeOutputs(), s.outputAudioPCDevID(),
                                                            MCsWindowDevices::defaultOutputId());
    if (outputId != s.outputAudioPCDevID())
        qDebug() << "[applyInputSourceSettings] Output fallback:" << outputId;

    // Microphone and output are both added whatever the mode, which setMode passes separately.
    // Here the mode only decides on echo cancellation.
    if (!mic.isNull())
        m_collector->addMicSource(micConfig(mic, micVolume, mode == MCsAudioInputSourceDataCollector::MicAndPC));
    if (!outputId.isEmpty())
        m_collector->addLoopbackSource(outputId);

    m_collector->setMode(mode);
    qDebug() << "Audio Pipeline Manager configured" << "Mode:" << MCsAudioInputSourceDataCollector::modeToString(mode)
             << "Detected:" << MCsAudioInputSourceDataCollector::modeToString(m_collector->detectedMode());
    return wasRunning;
}

bool MCsCaptureSources::rebuild(bool startAfter)
{
    const bool rebuilt = m_collector->rebuild();
    // With startAfter, true means that both steps succeeded; after a failed rebuild no start is
    // tried.
    return rebuilt && startAfter ? m_collector->start() : rebuilt;
}

bool MCsCaptureSources::start()
{
    return m_collector->start();
}

void MCsCaptureSources::stop()
{
    m_collector->stop();
}

void MCsCaptureSources::drop()
{
    // Stopped before its sources are cleared, as in reconfigure. The preferred format and the
    // known microphones are kept.
    if (m_collector->isRunning())
        m_collector->stop();
    m_collector->clearSources();
}

bool MCsCaptureSources::isRunning() const
{
    return m_collector->isRunning();
}

bool MCsCaptureSources::switchMode(Mode mode)
{
    // Only hands the mode on; unlike reconfigure, this reads no settings and chooses no devices
    // anew.
    return m_collector->switchMode(mode);
}

QString MCsCaptureSources::lastError() const
{
    return m_collector->lastError().trimmed();
}

void MCsCaptureSources::logFormatMismatches() const
{
    for (const auto &lf : m_collector->builder()->loopbackSourceFormats()) {
        // Only rate and channel count are compared; a different sample type is not reported.
        if (lf.format.sampleRate() != m_preferredFormat.sampleRate()
            || lf.format.channelCount() != m_preferredFormat.channelCount())
            qDebug() << "Loopback format mismatch - Device:" << lf.id << "SR:" << lf.format.sampleRate() << "vs"
                     << m_preferredFormat.sampleRate() << "CH:" << lf.format.channelCount() << "vs"
                     << m_preferredFormat.channelCount();
    }
}

QByteArray MCsCaptureSources::takeBlock(int minMs, QAudioFormat *format)
{
    if (!m_collector->isRunning())
        return {};
    const qint64 available = m_collector->bytesAvailable();
    if (available <= 0)
        return {};
    const QAudioFormat f = captureFormat();
    if (f.sampleRate() <= 0 || f.channelCount() <= 0)
        return {};
    const qint64 frameBytes = static_cast<qint64>(f.channelCount()) * f.bytesPerSample();
    // Whole milliseconds, rounded down. At 48000 Hz, stereo Int16, a frame has 4 bytes: 19200
    // bytes are 4800 frames or 100 ms, while 19196 bytes count as 99 ms and would still wait for a
    // minMs of 100.
    const qint64 bufferedMs = (available / frameBytes) * 1000 / f.sampleRate();
    if (bufferedMs < minMs)
        return {};
    *format = f;
    // The format is written only when a block is handed out; the early returns leave the caller's
    // value as it was.
    return m_collector->readAll();
}

bool MCsCaptureSources::hasMicrophone()
{
    return !MCsWindowDevices::microphones().isEmpty();
}

bool MCsCaptureSources::hasOutput()
{
    return !MCsWindowDevices::activeOutputs().isEmpty();
}

QString MCsCaptureSources::newPhysicalMicrophone(bool micInUse)
{
    QList<QString> ids;
    QList<MCsMicDevice> fresh;
    for (const MCsMicDevice &d : MCsWindowDevices::microphones()) {
        const QString id = QString::fromUtf8(d.id());
        // Virtual microphones are remembered too, so each is logged as ignored once, not at every
        // call.
        ids.append(id);
        if (m_knownInputIds.contains(id))
            continue;
        if (MCsWindowDevices::isVirtual(true, id, d.description()))
            qDebug() << "[AudioInputChanged] New mic ignored because it is virtual:" << d.description() << id;
        else
            fresh.append(d);
    }
    // Replaced before the returns below, so a microphone that appears while micInUse is false
    // counts as seen and is not offered later. One that is unplugged drops out here and is new
    // again when it returns.
    m_knownInputIds = ids;
    if (!micInUse || fresh.isEmpty())
        return {};
    // The first new one stands unless the system's default input is among the new ones.
    MCsMicDevice candidate = fresh.first();
    const QByteArray defId = MCsWindowDevices::defaultInputId().toUtf8();
    for (const MCsMicDevice &d : fresh)
        if (d.id() == defId)
            candidate = d;
    const QString id = QString::fromUtf8(candidate.id());
    if (id == MCsAppSettings::instance().inputMicDevID())
        return {};
    qDebug() << "[AudioInputChanged] New physical mic:" << candidate.description() << id;
    return id;
}

bool MCsCaptureSources::findLostMicrophone(QString *nodeId, QString *description) const
{
    // The sound server does not always fail a microphone stream whose source
    // went away; it just stops delivering. The device list tells.
    QSet<QByteArray> present;
    for (const MCsMicDevice &d : MCsWindowDevices::microphones())
        present.insert(d.id());
    for (const auto &mic : m_collector->micDevices()) {
        if (!present.contains(mic.second.id())) {
            *nodeId = mic.first;
            *description = mic.second.description();
            // Only the first lost microphone is told; when none is lost, both out-parameters stay
            // untouched.
            return true;
        }
    }
    return false;
}

bool MCsCaptureSources::findLostOutput(QString *id) const
{
    // Unplugged or disabled endpoints are still listed; a removed one is not.
    QSet<QString> present;
    for (const DeviceInfo &e : listRenderEndpoints())
        present.insert(e.id);
    // Each id the graph records is looked up; an empty one names no endpoint and is passed over,
    // not taken as lost.
    for (const QString &loopback : loopbackIds()) {
        if (!loopback.isEmpty() && !present.contains(loopback)) {
            *id = loopback;
            return true;
        }
    }
    return false;
}

QStringList MCsCaptureSources::loopbackIds() const
{
    // Asked of the graph builder, not the settings, because a fall-back device has another id than
    // the stored one.
    return m_collector->builder()->loopbackDeviceIds();
}

QStringList MCsCaptureSources::microphoneIds() const
{
    return m_collector->builder()->micDeviceIds();
}
