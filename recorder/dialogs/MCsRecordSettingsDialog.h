#pragma once

#include "recorder/app/RecorderVocabulary.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QDialog>
#include <QHash>
#include <QList>
#include <QMap>
#include <QMutex>
#include <QPointer>
#include <QString>
#include <QTimer>

#include "recorder/app/MCsAppSettings.h"
#include "recorder/capture/sources/MCsAudioDeviceList.h"

class MCsAudioDeviceWatcher;
class MCsLevelMeter;
class MCsWasapiLoopbackCapture;
class MCsLoopbackStream;
class QButtonGroup;
class QGroupBox;
class QLabel;
class QPushButton;
class QRadioButton;
class QScrollArea;
class QSlider;
class QVBoxLayout;

// The modal "Record Settings" dialog: choose the playback device recorded by
// loopback and the microphone, a volume per microphone and the microphone's
// share of the mix, each device with a live level meter. Stores nothing; the
// opener reads the results. Given the opener's watch on the sound server, it
// follows the server: quiet, and saying so, while the server is away; listed
// and metering again when it answers or its devices change. Interface thread;
// only the meters' capture callbacks run elsewhere, and they touch nothing
// but the level queue.
class MCsRecordSettingsDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMeterIntervalMs = 50;
    static constexpr int kMeterBarHeight = 3;
    // The microphone's share in percent, within the recorder's bounds.
    static constexpr int kMinRatio = int(Recorder::kMinMicShare * 100 + 0.5f);
    static constexpr int kMaxRatio = int(Recorder::kMaxMicShare * 100 + 0.5f);
    // The modes, numbered as the stored "record from" choice.
    static constexpr int kMixedMode = Recorder::storedValue(Recorder::RecordFrom::PCSoundsAndMicrophone);
    static constexpr int kPCSoundsMode = Recorder::storedValue(Recorder::RecordFrom::PCSoundsOnly);
    static constexpr int kMicrophoneMode = Recorder::storedValue(Recorder::RecordFrom::MicrophoneOnly);
    static constexpr int kVolumeSliderWidth = 140;
    static constexpr int kLevelMax = 100;
    static constexpr float kLevelGain = 2.1f;
    // A microphone meter's level (0..1) for a block of its input at the row's
    // volume: the volume scales the signal before the meter's top caps it,
    // as it scales the samples that are recorded, so a loud input reads as
    // loud as it records. Any thread.
    static double micMeterLevel(const QAudioFormat &format, const QByteArray &pcm, double volume);
    // A returning server, a module loaded or a headset plugged brings its
    // devices as several events in a row: they are listed once they settle.
    static constexpr int kRelistSettleMs = 200;

    MCsRecordSettingsDialog(int mode, const QAudioFormat &captureFormat, const QString &inputDeviceId,
                            const QHash<QString, double> &initialVolumes, const QString &outputDeviceId,
                            int micRatioPercent, QWidget *parent = nullptr);
    ~MCsRecordSettingsDialog() override;

    int mode() const { return m_mode; }
    QString selectedInputDeviceId() const;
    QString selectedOutputDeviceId() const;
    QHash<QString, double> inputVolumes() const;
    int micRatioPercent() const;
    bool devicesChanged() const { return m_devicesChanged; }
    // True once the device rows are built and the meters started.
    bool devicesLoaded() const { return m_loaded; }

    // The watch on the sound server the dialog follows (its opener's, set
    // before the dialog is shown); without one the lists are taken once.
    void followSoundServer(MCsAudioDeviceWatcher *watcher);
    // The followed server was away when the devices were last looked at.
    bool soundServerAway() const { return m_serverAway; }

    void startMonitoringRenderVirtual(const DeviceInfo &device, const QAudioFormat &format);
    // Stops every meter, closing its stream, and drops a pending relisting.
    void stopAllMonitors();

    // For callers and tests: each row's controls by device id.
    QRadioButton *outputRadio(const QString &id) const;
    QRadioButton *inputRadio(const QString &id) const;
    QSlider *inputVolumeSlider(const QString &id) const;
    MCsLevelMeter *meter(const QString &id) const;
    QStringList outputIds() const { return m_outputRows.keys(); }
    QStringList inputIds() const { return m_inputRows.keys(); }

protected:
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private slots:
    void onModeChanged();
    void onOk();
    void onRefreshMeters();
    void onMicLoopbackVolumeRatioChanged(int value);

private:
    struct OutputRow
    {
        QRadioButton *radio = nullptr;
        MCsLevelMeter *meter = nullptr;
    };
    struct InputRow
    {
        QRadioButton *radio = nullptr;
        QSlider *slider = nullptr;
        MCsLevelMeter *meter = nullptr;
    };

    void buildForm();
    void loadDevices();
    void listDevices();
    void onSoundServerLost();
    // The away note names why: a server gone or one that does not answer.
    void showServerAwayText();
    void relistDevices();
    void buildRows();
    void applyInitialSelection();
    void startMicMonitor(const QString &id, const MCsMicDevice &device);
    void selectionCheck();
    void applyModeVisibility();
    void pushLevel(const QString &id, double level);

    int m_mode;
    const QAudioFormat m_captureFormat;
    const QString m_inputDeviceId;
    // The microphones' volumes: those given, then as the rows' sliders last
    // had them, for a microphone that comes back after a relisting.
    QHash<QString, double> m_volumes;
    const QString m_outputDeviceId;
    // The devices the user wants: those given until a row is checked by the
    // user. A relisting checks them again where they are back.
    QString m_wantedInputId;
    QString m_wantedOutputId;
    bool m_placingSelection = false; // rows are being checked by the dialog, not the user
    bool m_devicesChanged = false;
    bool m_loaded = false;
    QPointer<MCsAudioDeviceWatcher> m_server;
    bool m_serverAway = false;
    QString m_serverGoneText; // the form's text for a server that is not running
    QTimer m_relistTimer;

    QList<DeviceInfo> m_outputDevices;
    QList<MCsMicDevice> m_inputDevices;
    QString m_defaultInputId;
    QMap<QString, OutputRow> m_outputRows;
    QMap<QString, InputRow> m_inputRows;
    QButtonGroup *m_outputGroup = nullptr;
    QButtonGroup *m_inputGroup = nullptr;
    QMap<QString, MCsWasapiLoopbackCapture *> m_renderMonitors;
    // The microphones' meters record through the sound-server layer, which
    // (unlike Qt Multimedia) works again after the server restarts.
    QMap<QString, MCsLoopbackStream *> m_micMonitors;
    QHash<QString, QAudioFormat> m_monitorFormats; // guarded by m_levelsMutex (read by callbacks)
    QHash<QString, double> m_micVolumes;           // guarded by m_levelsMutex (read by callbacks)

    QMutex m_levelsMutex;
    QHash<QString, QList<double>> m_levels; // guarded by m_levelsMutex
    QTimer m_meterTimer;

    QLabel *lblSoundServerAway = nullptr;
    QGroupBox *groupMode = nullptr;
    QRadioButton *rbMixed = nullptr;
    QRadioButton *rbOnlyOutput = nullptr;
    QRadioButton *rbOnlyInput = nullptr;
    QGroupBox *gbAdjustVolumeRatio = nullptr;
    QLabel *lblMicVolumeRatio = nullptr;
    QSlider *sldMicLoopbackVolumeRatio = nullptr;
    QLabel *lblPCVolumeRatio = nullptr;
    QLabel *lblMicLoopbackVolumeRatio = nullptr;
    QGroupBox *groupInputs = nullptr;
    QLabel *lblDefaultInput = nullptr;
    QVBoxLayout *vInputsList = nullptr;
    QGroupBox *groupOutputs = nullptr;
    QLabel *lblDefaultOutput = nullptr;
    QVBoxLayout *vOutputsList = nullptr;
    QPushButton *btnOk = nullptr;
    QPushButton *btnCancel = nullptr;
};
