#pragma once

#include "recorder/app/RecorderVocabulary.h"

#include <QAudioFormat>
#include <QHash>
#include <QMutex>
#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>
#include <QVariantMap>

// The recorder's one settings object: 47 values (the recorder's 45 and the two
// speech-model download hosts) kept in memory behind a mutex and stored as
// "Audio/<Key>" in the user's native settings store.
// Lives on the interface thread; every getter, setter, load and save may be called from any thread.
class MCsAppSettings : public QObject
{
    Q_OBJECT
public:
    using VolumeMap = QHash<QString, double>;

    // Every value: type, key (snapshot name), getter, default, stored key.
    // G: getter and a plain compare-and-assign setter; C: getter only, its
    // setter has a rule of its own and is declared by hand below.
#define MCS_APP_SETTINGS(G, C)                                                                    \
    G(QString, InputMicDevID, inputMicDevID, QString(), "InputMicDevID")                          \
    C(VolumeMap, InputMicDevVolume, inputMicDevVolume, VolumeMap(), "InputMicDevVolume")          \
    G(QString, OutputAudioPCDevID, outputAudioPCDevID, QString(), "OutputAudioPCDevID")           \
    G(int, SilenceDBLevel, silenceDBLevel, 0, "SilenceDBLevel")                                   \
    G(float, MicMergeRatio, micMergeRatio, Recorder::kDefaultMicShare, "MicMergeRatio")             \
    G(int, RecordFromType, recordFromType, Recorder::storedValue(Recorder::kDefaultRecordFrom), "RecordFromType") \
    G(QString, TargetPCLoopDevID, targetPCLoopDevID, QString(), "TargetPCLoopDevID")              \
    G(QString, TargetMicDevID, targetMicDevID, QString(), "TargetMicDevID")                       \
    G(QAudioFormat::SampleFormat, TargetSampleFormat, targetSampleFormat, QAudioFormat::Float,    \
      "TargetSampleFormat")                                                                       \
    C(QString, OutputFormat, outputFormat, QStringLiteral("MP3"), "OutputFormat")                 \
    G(int, AudioBitrate, audioBitrate, 192000, "AudioBitrate")                                    \
    /* 64 bits: a rate no encoder takes is refused naming it as stored. */                      \
    G(qint64, SampleRate, sampleRate, 48000, "SampleRate")                                        \
    G(bool, VbrEnabled, vbrEnabled, false, "VbrEnabled")                                          \
    G(int, Channels, channels, 2, "Channels")                                                     \
    G(QString, OutputDirectory, outputDirectory, QString(), "OutputDirectory")                    \
    G(QString, FilePrefix, filePrefix, QString(), "FilePrefix")                                   \
    G(QString, NamingConvention, namingConvention, QStringLiteral("[YYYY-MM-DD][hh-mm-ss]"),      \
      "NamingConvention")                                                                         \
    G(int, SilenceThresholdDb, silenceThresholdDb, 26, "SilenceThresholdDb")                      \
    G(bool, PauseAfterSilenceEnabled, pauseAfterSilenceEnabled, false, "PauseAfterSilenceEnabled") \
    G(int, PauseAfterSilenceSec, pauseAfterSilenceSec, 2, "PauseAfterSilenceSec")                 \
    G(int, PauseAfterNSecondsRestartMode, pauseAfterNSecondsRestartMode, 2,                       \
      "PauseAfterNSecondsRestartMode")                                                            \
    G(int, StopAfterSilenceSec, stopAfterSilenceSec, 10, "StopAfterSilenceSec")                   \
    G(bool, StopAfterSilenceEnabled, stopAfterSilenceEnabled, false, "StopAfterSilenceEnabled")   \
    G(bool, NoiseSuppressionEnabled, noiseSuppressionEnabled, false, "NoiseSuppressionEnabled")   \
    G(int, NoiseSuppressionMode, noiseSuppressionMode, 1, "NoiseSuppressionMode")                 \
    G(bool, VolumeGainEnabled, volumeGainEnabled, false, "VolumeGainEnabled")                     \
    G(int, VolumeGainPercent, volumeGainPercent, 0, "VolumeGainPercent")                          \
    G(int, LimitType, limitType, 1, "LimitType")                                                  \
    G(int, LimitTimeSeconds, limitTimeSeconds, 180, "LimitTimeSeconds")                           \
    G(int, LimitSizeKB, limitSizeKB, 5120, "LimitSizeKB")                                         \
    G(int, FflMode, fflMode, 1, "FflMode")                                                        \
    G(bool, LimitOutputFolderTotalSize, limitOutputFolderTotalSize, false,                        \
      "LimitOutputFolderTotalSize")                                                               \
    G(int, LimitOutputFolderTotalSizeMB, limitOutputFolderTotalSizeMB, 0,                         \
      "LimitOutputFolderTotalSizeMB")                                                             \
    G(QString, HotkeyModifierStartStop, hotkeyModifierStartStop, QStringLiteral("ctrl"),          \
      "HotkeyModifierStartStop")                                                                  \
    G(QString, HotkeyStartStop, hotkeyStartStop, QStringLiteral("F9"), "HotkeyStartStop")         \
    G(QString, Language, language, QStringLiteral("en"), "Language")                              \
    /* Stored under their old names, which existing stores use; they hold minutes. */             \
    G(bool, EnableStopAfterNMinutes, enableStopAfterNMinutes, false, "EnableStopAfterNSeconds")   \
    C(int, StopAfterNMinutes, stopAfterNMinutes, 5, "StopAfterNSeconds")                          \
    G(bool, VoiceToTextEnabled, voiceToTextEnabled, false, "VoiceToTextEnabled")                  \
    G(QString, VoiceToTextLanguage, voiceToTextLanguage, QStringLiteral("en"),                    \
      "VoiceToTextLanguage")                                                                      \
    G(QString, VoiceToTextModelPath, voiceToTextModelPath, QString(), "VoiceToTextModelPath")     \
    G(bool, VoiceToTextUseGpu, voiceToTextUseGpu, false, "VoiceToTextUseGpu")                     \
    G(int, VoiceToTextGpuDevice, voiceToTextGpuDevice, 0, "VoiceToTextGpuDevice")                 \
    G(bool, VoiceToTextFlashAttn, voiceToTextFlashAttn, false, "VoiceToTextFlashAttn")            \
    G(int, VoiceToTextNoSpeechThreshold, voiceToTextNoSpeechThreshold, 55,                        \
      "VoiceToTextNoSpeechThreshold")                                                             \
    /* Speech-model download servers (host names; the catalogue is fetched over HTTPS). */        \
    G(QString, ModelDownloadHostGlobal, modelDownloadHostGlobal,                                  \
      QStringLiteral("download.vaskel-lab.example"), "ModelDownloadHostGlobal")                   \
    G(QString, ModelDownloadHostChina, modelDownloadHostChina,                                    \
      QStringLiteral("download-cn.vaskel-lab.example"), "ModelDownloadHostChina")

    static MCsAppSettings &instance();

    // The organisation and application names the store is opened with. Set
    // them before the first instance() call; afterwards they are only read.
    static void setStoreNames(const QString &organization, const QString &application);
    // False when a file the native store of these names would read (the
    // user's and the system's, per application and per organisation) exists
    // but is not a regular file: reading a FIFO or device blocks forever.
    // `offending` gets the first such path. Any thread.
    static bool storeFilesAreRegular(const QString &organization, const QString &application,
                                     QString *offending = nullptr);

#define MCS_DECLARE_GETTER(Type, Key, getter, Default, Stored) Type getter() const;
#define MCS_DECLARE_SETTER(Type, Key, getter, Default, Stored) void set##Key(const Type &value);
#define MCS_NOTHING(Type, Key, getter, Default, Stored)
    MCS_APP_SETTINGS(MCS_DECLARE_GETTER, MCS_DECLARE_GETTER)
    MCS_APP_SETTINGS(MCS_DECLARE_SETTER, MCS_NOTHING)
#undef MCS_DECLARE_GETTER
#undef MCS_DECLARE_SETTER
#undef MCS_NOTHING

    // A text holding "-" keeps only the trimmed part before it ("AAC - Advanced
    // Audio Coding" -> "AAC"); the change test is made against the passed text.
    void setOutputFormat(const QString &value);
    // Negative minutes are taken as 0.
    void setStopAfterNMinutes(const int &value);
    // Stores a copy with every volume clamped to 0..1.
    void setInputMicDevVolume(const VolumeMap &value);

    // Re-reads every value from the store (missing keys take their defaults)
    // and applies the load rules. A store that is not a regular file is not
    // read: every value takes its default, and save() leaves it alone.
    void load();
    // Writes every value to the store, except held ones (below), syncs it,
    // then emits settingsChanged.
    void save();

    // A scheduled run's own values are for that run only: save() leaves the
    // stored values of these keys (key names as in toVariantMap) as they are,
    // the user's, until the user changes one by hand. load() ends the hold.
    void holdStoredValues(const QStringList &keys);
    // The user changed values by hand: each held key whose value now differs
    // from `before` (a toVariantMap taken before the change) is saved again.
    void releaseChangedValues(const QVariantMap &before);
    // The keys whose stored values save() leaves alone, sorted.
    QStringList heldKeys() const;
    // All 47 current values keyed by key name.
    QVariantMap toVariantMap() const;
    // The defaults keyed by key name.
    QVariantMap defaults() const;

signals:
    void settingsChanged();

private:
    MCsAppSettings();
    ~MCsAppSettings() override;
    static void destroyInstance();

    template <typename T> void assign(T &member, const T &value);

    mutable QMutex m_mutex;
    QVariantMap m_defaults;
    QSet<QString> m_heldKeys;
#define MCS_DECLARE_MEMBER(Type, Key, getter, Default, Stored) Type m_##getter = Default;
    MCS_APP_SETTINGS(MCS_DECLARE_MEMBER, MCS_DECLARE_MEMBER)
#undef MCS_DECLARE_MEMBER
};
