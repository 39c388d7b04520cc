#pragma once
#include <QAudioFormat>
#include <QByteArray>
#include <QObject>
#include <memory>
#include <vector>

namespace webrtc {
class AudioProcessing;
class AudioFrame;
}

// One WebRTC audio-processing instance used from a single thread (the owner's
// worker thread): processes PCM in 10 ms chunks and keeps the voice verdict of
// the last chunk. Not thread-safe; processingError is emitted on that thread.
class MCsAudioWebtrcProcessEngine4OneThread : public QObject
{
    Q_OBJECT
public:
    MCsAudioWebtrcProcessEngine4OneThread(bool echoCancel, bool noiseSuppress, int noiseSuppressionLevel,
                                          bool gainControl, int gainPercent, bool highPass, bool voiceDetect,
                                          int voiceLikelihood, bool lastFlag = false);
    ~MCsAudioWebtrcProcessEngine4OneThread() override;

    QByteArray process(const QByteArray &pcm, const QAudioFormat &format);
    bool hasVoice() const { return m_voice; }
    void clearVoice() { m_voice = false; }
    webrtc::AudioProcessing *audioProcessing() const { return m_apm.get(); }
    QString lastError() const { return m_lastError; }

signals:
    void processingError(QString reason);

private:
    void setError(const QString &text);
    bool processFloat(const QByteArray &pcm, const QAudioFormat &format, QByteArray &out);
    QByteArray processInt16(const QByteArray &pcm, const QAudioFormat &format);
    static QString logPrefix(const QByteArray &pcm, const QAudioFormat &format);
    void updateVoice();

    const bool m_echo, m_noise;
    const int m_noiseLevel;
    const bool m_gain;
    const int m_gainPercent;
    const bool m_highPass, m_voiceDetect;
    const int m_likelihood;
    QString m_lastError;
    std::unique_ptr<webrtc::AudioProcessing> m_apm;
    std::unique_ptr<webrtc::AudioFrame> m_frame;
    bool m_voice = false;
};
