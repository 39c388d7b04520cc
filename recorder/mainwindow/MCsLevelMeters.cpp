/*
 * Drives two independent displays that share only the form. For the volume bar, addBlock gathers
 * PCM until a window is due and hands its newest part to showVolume, which turns the level into a
 * band that picks the note and colours. For the microphone, showMicSegment smooths each segment's
 * loudness into state kept between calls, so its warning depends on a run of segments rather than
 * on one.
 */
#include "recorder/mainwindow/MCsLevelMeters.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRecordingSession.h"
#include "recorder/widgets/MCsLevelMeter.h"

#include <QDebug>
#include <QLabel>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>

#include <algorithm>

namespace {
constexpr double kMicMeasureThresholdDb = -45.0;
// Counted in segments, not in time: the 25th quiet one raises the warning.
constexpr int kMicQuietLimit = 25;
constexpr double kMicQuietMeter = 0.15;
constexpr double kMicCountFloorDb = -60.0;

// Volume bar: lower bound of each band above the silent one, and per band the
// note's text colour and the bar's chunk background.
constexpr int kVolumeBandFloors[] = {16, 30, 70, 90};
// Indexed by band, like the chunk colours: both tables need one entry more than kVolumeBandFloors.
constexpr const char *kVolumeTextColours[] = {"color: #FFB300;", "color: #4caf50;", "color: #2196f3;",
                                              "color: #ff9800;", "color: #f44336;"};
constexpr const char *kVolumeChunkColours[] = {"background: #bdbdbd;", "background: #4caf50;",
                                               "background: #2196f3;", "background: #ff9800;",
                                               "background: #f44336;"};
constexpr const char *kVolumeBarTemplate =
    "QProgressBar { border: none; background: #e6e6e6; height: 6px; border-radius: 3px; text-align: center; "
    "color: #333333; font-size: 10px; } QProgressBar::chunk { border-radius: 3px; __BG_COLOR__ }";
} // namespace

MCsLevelMeters::MCsLevelMeters(MCsPurlwaveProForm *form)
    : m_ui(form)
{
    // addBlock reads elapsed(), which is undefined on a timer that was never started.
    m_levelTimer.start();
}

void MCsLevelMeters::addBlock(const QByteArray &block, const QAudioFormat &format)
{
    const qint64 frameBytes = static_cast<qint64>(format.channelCount()) * format.bytesPerSample();
    // An invalid format gives zero here, and the rounding below divides by it.
    if (frameBytes <= 0)
        return;
    m_levelBuffer.append(block);
    // Rounded down to whole frames so that the cut from the buffer's end does not split a sample:
    // 11025 bytes of 2-byte frames become 11024.
    const qint64 levelBytes = MCsRecordingSession::bytesForDuration(format, kLevelWindowMs) / frameBytes * frameBytes;
    // The time limits how often the bar is redrawn, the size ensures a full window. PCM older than
    // the newest window is dropped unmeasured.
    if (m_levelTimer.elapsed() >= kLevelWindowMs && m_levelBuffer.size() >= levelBytes) {
        showVolume(m_levelBuffer.right(levelBytes), format);
        m_levelBuffer.clear();
        m_levelTimer.restart();
    }
}

void MCsLevelMeters::showVolume(const QByteArray &pcm, const QAudioFormat &format)
{
    const int threshold = MCsAppSettings::instance().silenceThresholdDb();
    double level = 0.0;
    IsSilent(pcm, format, level, threshold);
    // Truncates, so 15.9 becomes 15 and stays in the silent band.
    const int value = static_cast<int>(level);
    m_ui->m_VolumeLevel->setValue(value);
    const int band = volumeBand(value);
    m_ui->m_VolumeStatusNote->setText(band == 0 ? tr("Silent ( < %1)").arg(threshold) : QString());
    // Setting a style sheet re-polishes the widget even when it is the same
    // text: only a change of band sets it.
    const QString noteStyle = QLatin1String(kVolumeTextColours[band]);
    if (m_ui->m_VolumeStatusNote->styleSheet() != noteStyle)
        m_ui->m_VolumeStatusNote->setStyleSheet(noteStyle);
    const QString barStyle = volumeBarStyle(band);
    if (m_ui->m_VolumeLevel->styleSheet() != barStyle)
        m_ui->m_VolumeLevel->setStyleSheet(barStyle);
}

int MCsLevelMeters::volumeBand(int level)
{
    int band = 0;
    // Counts the floors reached, which works because they ascend: 75 passes 16, 30 and 70 and
    // gives band 3.
    for (int floor : kVolumeBandFloors)
        if (level >= floor)
            ++band;
    return band;
}

QString MCsLevelMeters::volumeBarStyle(int band)
{
    // Callers may pass any number; the clamp keeps the table index valid.
    band = std::clamp(band, 0, 4);
    return QString::fromLatin1(kVolumeBarTemplate)
        .replace(QLatin1String("__BG_COLOR__"), QLatin1String(kVolumeChunkColours[band]));
}

void MCsLevelMeters::showMicSegment(const QString &deviceId, const QByteArray &pcmData, const QAudioFormat &format)
{
    double meter = 0.0;
    // With only PC sounds chosen the meter drops to zero, while the smoothed level and the warning
    // state stay as they were.
    if (!m_ui->rbPCSounds->isChecked()) {
        const double db = measureRmsDbfs(pcmData, format, kMicMeasureThresholdDb).dbfs;
        m_micSmoothedDb = smoothMicDbfs(m_micSmoothedDb, db);
        meter = micMeterLevel(m_micSmoothedDb);
        // At or below this floor a segment neither adds to the quiet count nor resets it, so a
        // practically mute input changes no note.
        if (m_micSmoothedDb > kMicCountFloorDb) {
            if (meter < kMicQuietMeter) {
                // m_micWarned keeps the warning from being logged and set again until a segment of
                // normal loudness clears it.
                if (++m_micQuietCount >= kMicQuietLimit && !m_micWarned) {
                    m_micWarned = true;
                    qDebug() << "[AudioLevel]" << "Mic volume too low:" << m_micSmoothedDb << "dBFS" << "device:" << deviceId;
                    m_ui->m_micSoundNote->setStyleSheet(QStringLiteral("color: red;"));
                    m_ui->m_micSoundNote->setText(tr("Mic volume too low"));
                    m_ui->m_micSoundNote->show();
                    m_ui->m_toolLowNote->show();
                }
            } else {
                m_micQuietCount = 0;
                m_micWarned = false;
                m_ui->m_micSoundNote->setStyleSheet(QStringLiteral("color: green;"));
                m_ui->m_micSoundNote->setText(tr("Mic volume normal"));
                m_ui->m_micSoundNote->show();
                m_ui->m_toolLowNote->hide();
            }
        }
    }
    m_ui->m_micMeter->setLevel(meter);
}
