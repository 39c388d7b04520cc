#pragma once
#include "recorder/pipeline/MCsPLIAudioProcessor.h"

#include <QObject>
#include <memory>

class MCsAudioWebtrcProcessEngine4OneThread;
class MCsSpeexResampler;

enum MCsPL_ManagerPreprocessorPauseState : int {
    NotPaused = 0,
    PausedBySilence = 1,
    ResumePendingNewFile = 2,
};

// The recording rules the pre-processor applies, by name.
struct MCsPLPreprocessorParams
{
    int silenceThresholdDb = 20;      // level (0..100 scale) below which a block is silent
    bool durationLimitOn = false;
    int durationLimitMinutes = 0;
    bool pauseAfterSilenceOn = false;
    int pauseAfterSilenceSec = 0;
    int pauseRestartMode = 0;         // kRestartModeNewFile: a new file after the pause
    bool stopAfterSilenceOn = false;
    int stopAfterSilenceSec = 0;
};

// Applies the recording rules that depend on time and silence (duration limit,
// pause/new file/stop after silence) to every pushed block. process runs on the
// manager's pre-process thread; reset/onStart/onStop on the GUI thread while
// that thread is not running. pauseStateChanged is emitted on the pre-process thread.
class MCsPL_ManagerPreprocessor : public QObject, public MCsPLAudioProcessorBase
{
    Q_OBJECT
public:
    MCsPL_ManagerPreprocessor(int silenceThresholdDb, bool durationLimitOn, int durationLimitMinutes,
                              bool pauseAfterSilenceOn, int pauseAfterSilenceSec, int pauseRestartMode,
                              bool stopAfterSilenceOn, int stopAfterSilenceSec);
    explicit MCsPL_ManagerPreprocessor(const MCsPLPreprocessorParams &params);
    ~MCsPL_ManagerPreprocessor() override;

    bool accepts(const MCsPcmBuffer &) const override { return true; }
    MCsPLIAudioProcessorResultPack process(qint64 frameIdx, int frameCount, void *context, int command,
                                           bool silent, const QByteArray &data,
                                           const QAudioFormat &format) override;
    void reset() override;
    void onStart() override;
    void onStop() override {}

    // Whether a pipeline reads the silent flag of the data records (the
    // voice-to-text pipeline does; the file encoder does not). When none does
    // and neither silence rule is on, no block is judged: the voice detector
    // would run for nobody. Default true; set before the pre-process thread starts.
    void setSilenceFlagUsed(bool used) { m_silenceFlagUsed = used; }
    bool judgesSilence() const;

    MCsPL_ManagerPreprocessorPauseState pauseState() const { return m_state; }
    void setPauseState(MCsPL_ManagerPreprocessorPauseState state);
    bool resampleForWebRTC(const QByteArray &data, const QAudioFormat &format, QByteArray &outData,
                           QAudioFormat &outFormat);

    static constexpr int kRestartModeNewFile = 2;

signals:
    void pauseStateChanged(MCsPL_ManagerPreprocessorPauseState originalStatus,
                           MCsPL_ManagerPreprocessorPauseState newStatus);

private:
    bool detectSilence(const QByteArray &data, const QAudioFormat &format);
    void clearSession();

    const int m_silenceThresholdDb;
    const bool m_durationLimitOn;
    const int m_durationLimitMinutes;
    const bool m_pauseOn;
    const int m_pauseSec;
    const int m_restartMode;
    const bool m_stopOn;
    const int m_stopSec;
    bool m_silenceFlagUsed = true;

    // Kept in nanoseconds: whole milliseconds per block would lose up to 1 ms
    // of every block that is not a whole number of ms long, and a limit of an
    // hour would then come minutes late.
    qint64 m_recordedNs = 0;
    qint64 m_silenceNs = 0;
    MCsPL_ManagerPreprocessorPauseState m_state = NotPaused;
    QByteArray m_heldData;
    QAudioFormat m_heldFormat;
    qint64 m_heldFrameIdx = 0;
    int m_heldFrameCount = 0;
    std::unique_ptr<MCsAudioWebtrcProcessEngine4OneThread> m_engine;
    std::unique_ptr<MCsSpeexResampler> m_resampler;
};
Q_DECLARE_METATYPE(MCsPL_ManagerPreprocessorPauseState)
