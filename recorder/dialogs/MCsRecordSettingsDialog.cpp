/*
 * Lets the user pick the recording mode, the devices, the microphone volumes and the mix ratio,
 * with a live level meter on each listed device. The window opens nearly empty; loadDevices then
 * lists the devices, builds one row per device and starts a monitor stream for each. The stream
 * callbacks only queue levels under m_levelsMutex, and a timer on the interface thread averages
 * the queue into the meters. Changes reported by the followed watcher lead to a delayed relisting
 * that rebuilds the rows but keeps what the user wanted. The opener reads the results through the
 * const getters.
 */
#include "recorder/dialogs/MCsRecordSettingsDialog.h"

#include "recorder/app/RecorderVocabulary.h"

#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/capture/sources/MCsWasapiLoopbackCapture.h"
#include "recorder/widgets/MCsLevelMeter.h"
#include "platform/audio/MCsAudioDeviceWatcher.h"
#include "platform/audio/MCsLoopbackStream.h"
#include "platform/audio/MCsServerSilence.h"
#include "ui_MCsRecordSettingsDialog.h"

#include <QButtonGroup>
#include <QCloseEvent>
#include <QCoreApplication>
#include <QDebug>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressDialog>
#include <QPushButton>
#include <QRadioButton>
#include <QScrollArea>
#include <QShowEvent>
#include <QSlider>
#include <QVBoxLayout>

#include <algorithm>
#include <atomic>

namespace {
constexpr int kBalancedLow = 35;  // up to here the PC sound is louder
constexpr int kBalancedHigh = 64; // up to here the mix is balanced
constexpr int kFallbackRate = 48000;
constexpr int kFallbackChannels = 2;
constexpr int kFirstCallbackLogs = 5;
constexpr int kCallbackLogEvery = 200;
constexpr int kFirstRefreshLogs = 3;
constexpr int kRefreshLogEvery = 100;

const char *const kVolumeSliderStyle =
    "QSlider::groove:horizontal { height: 6px; background: #d0d0d0; border-radius: 3px; }"
    "QSlider::sub-page:horizontal { background: #4a90e2; border-radius: 3px; }"
    "QSlider::handle:horizontal { background: #ffffff; border: 1px solid #9e9e9e; width: 12px; margin: -4px 0;"
    " border-radius: 6px; }"
    "QSlider::handle:horizontal:hover { border-color: #0b3d91; background: #0b3d91; }"
    "QSlider::handle:horizontal:pressed { border-color: #ff8c00; background: #ff8c00; }"
    "QSlider::sub-page:horizontal:pressed { background: #ff8c00; }";

// Atomic because the data callbacks of all loopback captures share it; the plain counter below is
// touched by onRefreshMeters alone.
std::atomic<int> g_callbackCount{0};
int g_refreshCount = 0;

// Empties a device list. Deleting a row widget takes its radio button, slider and meter along, so
// the row maps hold dangling pointers until they are cleared too. The trailing stretch has no
// widget, and deleting null does nothing.
void clearLayout(QVBoxLayout *layout)
{
    while (QLayoutItem *item = layout->takeAt(0)) {
        delete item->widget();
        delete item;
    }
}

// Puts the radio button on the top line of a row, with a red tag behind it for a virtual device.
// The widgets get their parent when the line joins rowLayout, which already belongs to the row
// widget.
QWidget *firstLine(QRadioButton *radio, bool isVirtual, QVBoxLayout *rowLayout)
{
    auto *line = new QHBoxLayout;
    line->setContentsMargins(0, 0, 0, 0);
    line->setSpacing(4);
    line->addWidget(radio);
    if (isVirtual) {
        auto *tag = new QLabel(QStringLiteral("<b style=\"color:red;\">")
                               + MCsRecordSettingsDialog::tr("Virtual") + QStringLiteral("</b>"));
        tag->setTextFormat(Qt::RichText);
        line->addWidget(tag);
    }
    line->addStretch();
    rowLayout->addLayout(line);
    return radio;
}
} // namespace

MCsRecordSettingsDialog::MCsRecordSettingsDialog(int mode, const QAudioFormat &captureFormat,
                                                 const QString &inputDeviceId,
                                                 const QHash<QString, double> &initialVolumes,
                                                 const QString &outputDeviceId, int micRatioPercent, QWidget *parent)
    : QDialog(parent)
    , m_mode(mode)
    , m_captureFormat(captureFormat)
    , m_inputDeviceId(inputDeviceId)
    , m_volumes(initialVolumes)
    , m_outputDeviceId(outputDeviceId)
    , m_wantedInputId(inputDeviceId)
    , m_wantedOutputId(outputDeviceId)
{
    buildForm();
    // Radio buttons exclude each other by themselves only among siblings, and every device row is
    // a parent of its own. One group for each side makes the choice exclusive across the rows.
    m_outputGroup = new QButtonGroup(this);
    m_outputGroup->setExclusive(true);
    m_inputGroup = new QButtonGroup(this);
    m_inputGroup->setExclusive(true);

    if (mode == kMixedMode)
        rbMixed->setChecked(true);
    else if (mode == kPCSoundsMode)
        rbOnlyOutput->setChecked(true);
    else
        rbOnlyInput->setChecked(true);

    sldMicLoopbackVolumeRatio->setValue(micRatioPercent); // the slider keeps it within its range
    // The slider is not connected yet, and setValue emits nothing when the value stays the same,
    // so the labels are filled by hand. The slider's own value is passed on because it may have
    // been clamped.
    onMicLoopbackVolumeRatioChanged(sldMicLoopbackVolumeRatio->value());
    gbAdjustVolumeRatio->setVisible(mode == kMixedMode);

    connect(sldMicLoopbackVolumeRatio, &QSlider::valueChanged, this,
            &MCsRecordSettingsDialog::onMicLoopbackVolumeRatioChanged);
    // Connected after the initial setChecked, so opening the window does not count as a mode
    // change. A switch emits toggled from the button going off and from the one going on, which is
    // why onModeChanged reads the buttons instead of an argument.
    for (QRadioButton *rb : {rbMixed, rbOnlyOutput, rbOnlyInput})
        connect(rb, &QRadioButton::toggled, this, &MCsRecordSettingsDialog::onModeChanged);
    connect(btnOk, &QPushButton::clicked, this, &MCsRecordSettingsDialog::onOk);
    connect(btnCancel, &QPushButton::clicked, this, &MCsRecordSettingsDialog::reject);
    m_meterTimer.setInterval(kMeterIntervalMs);
    connect(&m_meterTimer, &QTimer::timeout, this, &MCsRecordSettingsDialog::onRefreshMeters);
    m_relistTimer.setSingleShot(true);
    m_relistTimer.setInterval(kRelistSettleMs);
    connect(&m_relistTimer, &QTimer::timeout, this, &MCsRecordSettingsDialog::relistDevices);

    for (QWidget *w : std::initializer_list<QWidget *>{lblSoundServerAway, groupMode, gbAdjustVolumeRatio, groupInputs,
                                                       groupOutputs, btnOk, btnCancel})
        w->hide();
    // The device lists take a moment (every meter opens a stream): show the
    // window first and fill it from the event loop.
    QTimer::singleShot(0, this, &MCsRecordSettingsDialog::loadDevices);
}

MCsRecordSettingsDialog::~MCsRecordSettingsDialog()
{
    // The stream callbacks capture this and use the mutex and the level queue, so the streams must
    // end before the members are destroyed. The microphone streams also have no parent that would
    // delete them.
    stopAllMonitors();
}

void MCsRecordSettingsDialog::buildForm()
{
    // The fixed part of the form comes from MCsRecordSettingsDialog.ui; the
    // device rows are built from the device lists (buildRows).
    Ui::MCsRecordSettingsDialog form;
    // The form object is only a set of pointers and may go out of scope: setupUi makes the widgets
    // children of the dialog, and the members below keep the pointers.
    form.setupUi(this);
    lblSoundServerAway = form.lblSoundServerAway;
    // Kept because showServerAwayText replaces the label's text and needs the original wording
    // back later.
    m_serverGoneText = lblSoundServerAway->text();
    groupMode = form.groupMode;
    rbMixed = form.rbMixed;
    rbOnlyOutput = form.rbOnlyOutput;
    rbOnlyInput = form.rbOnlyInput;
    gbAdjustVolumeRatio = form.gbAdjustVolumeRatio;
    lblMicVolumeRatio = form.lblMicVolumeRatio;
    sldMicLoopbackVolumeRatio = form.sldMicLoopbackVolumeRatio;
    lblPCVolumeRatio = form.lblPCVolumeRatio;
    lblMicLoopbackVolumeRatio = form.lblMicLoopbackVolumeRatio;
    groupInputs = form.groupInputs;
    lblDefaultInput = form.lblDefaultInput;
    vInputsList = form.vInputsList;
    groupOutputs = form.groupOutputs;
    lblDefaultOutput = form.lblDefaultOutput;
    vOutputsList = form.vOutputsList;
    btnOk = form.btnOk;
    btnCancel = form.btnCancel;
}

void MCsRecordSettingsDialog::followSoundServer(MCsAudioDeviceWatcher *watcher)
{
    // Drops the connections to the previous watcher, so that a second call neither doubles the
    // signals nor keeps listening to the old one. Passing null ends the following.
    if (m_server)
        disconnect(m_server, nullptr, this, nullptr);
    m_server = watcher;
    if (!watcher)
        return;
    // The server's streams end with it: the meters are closed at once. Its
    // return and every change of its devices are listed once they settle.
    connect(watcher, &MCsAudioDeviceWatcher::serverLost, this, &MCsRecordSettingsDialog::onSoundServerLost);
    // Starting a running single-shot timer begins its wait anew, so a burst of signals ends in one
    // relisting, kRelistSettleMs after the last of them.
    const auto relistSoon = [this] { m_relistTimer.start(); };
    connect(watcher, &MCsAudioDeviceWatcher::serverAvailable, this, relistSoon);
    connect(watcher, &MCsAudioDeviceWatcher::renderEndpointsChanged, this, relistSoon);
    connect(watcher, &MCsAudioDeviceWatcher::captureEndpointsChanged, this, relistSoon);
}

// Runs once from the event loop after construction. The processEvents calls let the progress
// window paint between the slow steps, but they also deliver watcher signals in the middle of
// loading. Until m_loaded is set, onSoundServerLost and relistDevices therefore only restart the
// relist timer and leave the half-built rows alone.
void MCsRecordSettingsDialog::loadDevices()
{
    // A range of 0 to 0 shows a busy indicator, as the number of steps is not known beforehand.
    QProgressDialog progress(tr("Loading audio devices..."), QString(), 0, 0, this);
    progress.setWindowTitle(tr("Please Wait"));
    progress.setWindowModality(Qt::WindowModal);
    progress.setCancelButton(nullptr);
    progress.setMinimumDuration(0);
    progress.show();
    QCoreApplication::processEvents();

    listDevices();
    QCoreApplication::processEvents();

    buildRows();
    QCoreApplication::processEvents();

    applyInitialSelection();
    progress.close();

    applyModeVisibility();
    btnOk->show();
    btnCancel->show();
    // buildRows went through stopAllMonitors, which stops this timer, so it has to be started
    // again after the rows are built.
    if (!m_meterTimer.isActive())
        m_meterTimer.start();
    // Set last: from here on, the watcher's signals may change the rows.
    m_loaded = true;
}

void MCsRecordSettingsDialog::listDevices()
{
    // Everything is emptied before the server is asked, so the early returns below leave no
    // devices or default names from an earlier listing.
    m_outputDevices.clear();
    m_inputDevices.clear();
    m_defaultInputId.clear();
    lblDefaultOutput->setText(tr("Default output: (not detected)"));
    lblDefaultInput->setText(tr("Default input: (not detected)"));
    // The followed watch is what the window believes of the server too; Qt's
    // own output list would only repeat what it saw before the server went.
    // A server that left a request unanswered (hung) is not asked again: its
    // lists would come back empty, which says nothing of its devices.
    m_serverAway = (m_server && !m_server->isWatching()) || MCsServerSilence::isSilent();
    showServerAwayText();
    lblSoundServerAway->setVisible(m_serverAway);
    if (m_serverAway)
        return;

    m_outputDevices = listRenderEndpoints();
    // Monitors of playback devices are not microphones; the platform's default
    // input is used because Qt's may be wrong on this sound server.
    m_inputDevices = listMicrophones();
    // Two empty lists alone could mean a machine without devices; only together with a silent
    // server do they count as no answer.
    if (m_outputDevices.isEmpty() && m_inputDevices.isEmpty() && MCsServerSilence::isSilent()) {
        // The server stopped answering while it was asked: say so, as above.
        m_inputDevices.clear();
        m_serverAway = true;
        showServerAwayText();
        lblSoundServerAway->show();
        return;
    }
    // Qt's list stands in when the server named no playback device. It comes after the silence
    // check, so it is not used for a server that has just stopped answering.
    if (m_outputDevices.isEmpty())
        m_outputDevices = listAudioOutputDevices();
    m_defaultInputId = defaultAudioInputId();
    for (const DeviceInfo &d : m_outputDevices) {
        if (!d.isDefault)
            continue;
        const QString name = localizeDeviceDescription(d.name.isEmpty() ? d.description : d.name);
        if (!name.isEmpty())
            lblDefaultOutput->setText(tr("Current OS Default output: %1").arg(name));
        break;
    }
    for (const MCsMicDevice &d : m_inputDevices)
        if (QString::fromUtf8(d.id()) == m_defaultInputId)
            lblDefaultInput->setText(tr("Current OS Default input: %1").arg(localizeDeviceDescription(d.description())));
}

// Reached from the watcher's signal and from relistDevices when the server is still away. It
// closes the streams and greys the lists but leaves the row maps filled, so the getters go on
// reading the user's choice from them.
void MCsRecordSettingsDialog::onSoundServerLost()
{
    if (!m_loaded) {
        m_relistTimer.start(); // the loading under way is looked at again once done
        return;
    }
    // The rows stay, greyed, with what the user chose on them: a server that
    // comes back with the same devices finds the same choice.
    m_relistTimer.stop();
    stopAllMonitors();
    // The meter timer has just been stopped, so without this the bars would stay at the last level
    // they showed.
    for (const OutputRow &r : std::as_const(m_outputRows))
        r.meter->setLevel(0.0);
    for (const InputRow &r : std::as_const(m_inputRows))
        r.meter->setLevel(0.0);
    m_serverAway = true;
    lblDefaultOutput->setText(tr("Default output: (not detected)"));
    lblDefaultInput->setText(tr("Default input: (not detected)"));
    showServerAwayText();
    lblSoundServerAway->show();
    // Disables the widget that holds the whole list, not the single rows; relistDevices enables it
    // again.
    vOutputsList->parentWidget()->setEnabled(false);
    vInputsList->parentWidget()->setEnabled(false);
}

void MCsRecordSettingsDialog::showServerAwayText()
{
    // A server that is there but does not answer (hung) is not called gone.
    lblSoundServerAway->setText(
        (m_server && m_server->serverNotAnswering()) || MCsServerSilence::isSilent()
            ? tr("The sound server does not answer. The devices are listed again as soon as it answers.")
            : m_serverGoneText);
}

void MCsRecordSettingsDialog::relistDevices()
{
    // While loadDevices is still running, the relisting is put off by another interval, again and
    // again until loading is done.
    if (!m_loaded) {
        m_relistTimer.start();
        return;
    }
    if (!isVisible())
        return; // closed: the opener reads the results and stops the meters
    // Checked before listDevices, which would empty the device lists; this way the old rows
    // survive for as long as the server is away.
    if ((m_server && !m_server->isWatching()) || MCsServerSilence::isSilent()) {
        onSoundServerLost();
        return;
    }
    qDebug() << "[RecordSettings] listing the devices again";
    listDevices();
    buildRows();
    applyInitialSelection();
    vOutputsList->parentWidget()->setEnabled(true);
    vInputsList->parentWidget()->setEnabled(true);
    if (!m_meterTimer.isActive())
        m_meterTimer.start();
}

// Replaces all rows and their monitors with new ones for the listed devices. The order matters:
// slider values are saved first, then the streams end, and only then are the widgets deleted. The
// maps are cleared right after, as they still point at the deleted widgets. Only the sides that
// m_mode records are built.
void MCsRecordSettingsDialog::buildRows()
{
    // The sliders are about to be deleted, so their positions go to m_volumes, from which the new
    // ones are set. A device that is missing from this listing keeps its entry and gets its volume
    // back when it returns.
    for (auto it = m_inputRows.cbegin(); it != m_inputRows.cend(); ++it)
        if (it->slider)
            m_volumes.insert(it.key(), it->slider->value() / 100.0);
    // Must come before the new rows: startMicMonitor skips an id that still has a stream in
    // m_micMonitors.
    stopAllMonitors();
    clearLayout(vOutputsList);
    clearLayout(vInputsList);
    m_outputRows.clear();
    m_inputRows.clear();

    if (m_mode != kMicrophoneMode) {
        for (const DeviceInfo &d : m_outputDevices) {
            auto *row = new QWidget;
            auto *v = new QVBoxLayout(row);
            v->setContentsMargins(4, 4, 4, 4);
            v->setSpacing(2);
            const QString text = localizeDeviceDescription(d.name.isEmpty() ? d.description : d.name);
            auto *radio = new QRadioButton(text);
            firstLine(radio, isVirtualAudioDevice(false, d.id, text), v);
            auto *meter = new MCsLevelMeter;
            meter->setBarHeight(kMeterBarHeight);
            meter->setFixedHeight(kMeterBarHeight);
            v->addWidget(meter);
            vOutputsList->addWidget(row);
            // Checked before the signal is connected, so restoring the wanted device does not run
            // the handler below.
            radio->setChecked(!m_wantedOutputId.isEmpty() && m_wantedOutputId == d.id);
            const QString id = d.id;
            connect(radio, &QRadioButton::toggled, this, [this, id](bool on) {
                if (!on)
                    return;
                if (!m_placingSelection)
                    m_wantedOutputId = id;
                selectionCheck();
                // selectionCheck passes over an empty opening id. This comparison also covers that
                // case: with no output given at opening, checking any device counts as a change.
                if (id != m_outputDeviceId)
                    m_devicesChanged = true;
            });
            m_outputRows.insert(d.id, {radio, meter});
            startMonitoringRenderVirtual(d, m_captureFormat);
        }
        vOutputsList->addStretch();
        // The buttons join the group only now, when all rows exist. Up to here at most the wanted
        // device's button is checked, so the group finds no conflict.
        for (const OutputRow &r : std::as_const(m_outputRows))
            m_outputGroup->addButton(r.radio);
    }

    if (m_mode != kPCSoundsMode) {
        for (const MCsMicDevice &d : m_inputDevices) {
            const QString id = QString::fromUtf8(d.id());
            // Stored volumes are fractions and the slider works in percent: 0.8 becomes 80, and a
            // device without a stored volume starts at 100.
            const double volume = m_volumes.contains(id) ? m_volumes.value(id) * 100.0 : 100.0;
            auto *row = new QWidget;
            auto *v = new QVBoxLayout(row);
            v->setContentsMargins(4, 4, 4, 4);
            v->setSpacing(2);
            const QString text = localizeDeviceDescription(d.description());
            auto *radio = new QRadioButton(text);
            firstLine(radio, isVirtualAudioDevice(true, id, text), v);
            auto *sliderLine = new QHBoxLayout;
            auto *slider = new QSlider(Qt::Horizontal);
            slider->setRange(0, 100);
            // Rounded: a stored 0.57 is 57.000000000000007 or 56.99999999999999
            // once scaled, and truncating the latter would show 56.
            slider->setValue(qRound(volume));
            slider->setFixedWidth(kVolumeSliderWidth);
            slider->setStyleSheet(QLatin1String(kVolumeSliderStyle));
            sliderLine->addWidget(slider);
            sliderLine->addStretch();
            v->addLayout(sliderLine);
            auto *meter = new MCsLevelMeter;
            meter->setBarHeight(kMeterBarHeight);
            meter->setFixedHeight(kMeterBarHeight);
            v->addWidget(meter);
            vInputsList->addWidget(row);
            radio->setChecked(!m_wantedInputId.isEmpty() && m_wantedInputId == id);
            connect(radio, &QRadioButton::toggled, this, [this, id](bool on) {
                if (!on)
                    return;
                if (!m_placingSelection)
                    m_wantedInputId = id;
                selectionCheck();
                if (id != m_inputDeviceId)
                    m_devicesChanged = true;
            });
            // The stream's callback reads m_micVolumes on another thread, hence the lock. Moving
            // the slider changes the meter from the next packet on; a position of 80 is stored as
            // 0.8.
            connect(slider, &QSlider::valueChanged, this, [this, id](int value) {
                QMutexLocker lock(&m_levelsMutex);
                m_micVolumes.insert(id, value / 100.0);
            });
            // The row must be in the map before startMicMonitor runs, because that method looks up
            // the slider here for the starting volume. The slider was set before its signal was
            // connected, so nothing has entered the volume yet.
            m_inputRows.insert(id, {radio, slider, meter});
            startMicMonitor(id, d);
        }
        vInputsList->addStretch();
        for (const InputRow &r : std::as_const(m_inputRows))
            m_inputGroup->addButton(r.radio);
    }
}

// Checks one device on each side in use, in this order: the wanted one, the system default, the
// first row. A side without rows is left alone.
void MCsRecordSettingsDialog::applyInitialSelection()
{
    // A wanted device that is missing is stood in for without being
    // forgotten: it is checked again when a relisting finds it back.
    m_placingSelection = true;
    if (m_mode != kPCSoundsMode && !m_inputRows.isEmpty()) {
        if (m_wantedInputId.isEmpty() || !m_inputRows.contains(m_wantedInputId)) {
            if (m_inputRows.contains(m_defaultInputId))
                m_inputRows.value(m_defaultInputId).radio->setChecked(true);
            else
                m_inputRows.first().radio->setChecked(true);
        } else {
            m_inputRows.value(m_wantedInputId).radio->setChecked(true);
        }
    }
    if (m_mode != kMicrophoneMode && !m_outputRows.isEmpty()) {
        if (m_wantedOutputId.isEmpty() || !m_outputRows.contains(m_wantedOutputId)) {
            QString pick;
            // The default device is taken only if it has a row; otherwise pick stays empty and the
            // first row is used.
            for (const DeviceInfo &d : m_outputDevices)
                if (d.isDefault && m_outputRows.contains(d.id)) {
                    pick = d.id;
                    break;
                }
            (pick.isEmpty() ? m_outputRows.first() : m_outputRows.value(pick)).radio->setChecked(true);
        } else {
            m_outputRows.value(m_wantedOutputId).radio->setChecked(true);
        }
    }
    m_placingSelection = false;
}

// Compares the present choice with the ids given at opening and only ever raises the flag. Opened
// with device A and now on B, the flag is set; going back to A does not clear it here. A side
// opened without an id is skipped.
void MCsRecordSettingsDialog::selectionCheck()
{
    const QString in = selectedInputDeviceId();
    const QString out = selectedOutputDeviceId();
    if ((!m_inputDeviceId.isEmpty() && m_inputDeviceId != in) || (!m_outputDeviceId.isEmpty() && m_outputDeviceId != out))
        m_devicesChanged = true;
}

// Called from the stream callbacks, so it touches no widget. The levels pile up per device until
// onRefreshMeters takes them.
void MCsRecordSettingsDialog::pushLevel(const QString &id, double level)
{
    QMutexLocker lock(&m_levelsMutex);
    m_levels[id].append(level);
}

// Opens a loopback capture for one playback device and feeds its levels to the queue. A device
// without an id gets no monitor, and its row's meter stays at zero.
void MCsRecordSettingsDialog::startMonitoringRenderVirtual(const DeviceInfo &device, const QAudioFormat &format)
{
    if (device.id.isEmpty())
        return;
    QAudioFormat f = format;
    // A format without a rate, channels or sample type cannot be measured, so 48000 Hz stereo
    // float is asked for instead.
    if (f.sampleRate() < 1 || f.channelCount() < 1 || f.sampleFormat() == QAudioFormat::Unknown) {
        f = QAudioFormat();
        f.setSampleRate(kFallbackRate);
        f.setChannelCount(kFallbackChannels);
        f.setSampleFormat(QAudioFormat::Float);
    }
    {
        QMutexLocker lock(&m_levelsMutex);
        m_monitorFormats.insert(device.id, f);
    }
    auto *capture = new MCsWasapiLoopbackCapture(f, this);
    const QString id = device.id;
    capture->setDataCallback([this, capture, id](const char *data, qint64 size) {
        if (!data || size <= 0)
            return;
        // The capture may deliver a format other than the requested one, so each block is measured
        // by the actual format, and blocks are dropped while that is not usable.
        const QAudioFormat cf = capture->actualFormat();
        if (cf.sampleRate() < 1 || cf.channelCount() < 1 || cf.sampleFormat() == QAudioFormat::Unknown)
            return;
        // fromRawData wraps the buffer without copying it, which is enough because the array is
        // gone before the callback returns.
        const int level = computePcmLevel(cf, QByteArray::fromRawData(data, int(size)), kLevelMax, kLevelGain);
        pushLevel(id, level / 100.0);
        const int n = ++g_callbackCount;
        // Logs blocks 1 to 5, then every 200th (200, 400 and so on), counted over all devices
        // together.
        if (n <= kFirstCallbackLogs || n % kCallbackLogEvery == 0)
            qDebug() << "[RenderMonitor][CB] #" << n << "renderId=" << id << "len=" << size << "level=" << level / 100.0
                     << "fmt: rate=" << cf.sampleRate() << "ch=" << cf.channelCount() << "sf=" << cf.sampleFormat();
    });
    // Entered before the start, so stopAllMonitors can find and stop the capture from its first
    // block on.
    m_renderMonitors.insert(id, capture);
    capture->startCapture(id);
    qDebug() << "[RenderMonitor] started lightweight loopback for renderId =" << id << "format: rate=" << f.sampleRate()
             << "ch=" << f.channelCount() << "sf=" << f.sampleFormat();
}

// Returns the level as a fraction of kLevelMax. A volume of 0.5 halves the gain, and a negative
// volume is treated as 0.
double MCsRecordSettingsDialog::micMeterLevel(const QAudioFormat &format, const QByteArray &pcm, double volume)
{
    // The level scales with the amplitude, so the row's volume is a factor of
    // the meter's gain; the meter's top then caps the scaled level, never the
    // level before the volume lowered it.
    const float gain = kLevelGain * float(std::max(volume, 0.0));
    return computePcmLevel(format, pcm, kLevelMax, gain) / double(kLevelMax);
}

// Opens a capture stream for one microphone, notes the format and volume its callback needs, and
// starts it. On failure the row stays usable and only its meter remains still.
void MCsRecordSettingsDialog::startMicMonitor(const QString &id, const MCsMicDevice &)
{
    if (m_micMonitors.contains(id))
        return;
    auto *stream = new MCsLoopbackStream;
    // Event thread: only the level goes on, through the level queue.
    stream->setPacketCallback([this, id](const char *data, qint64 bytes, bool silent) {
        QAudioFormat f;
        double volume = 1.0;
        {
            // Format and volume are copied under the lock and the packet is measured after it is
            // released, so the interface thread and other streams do not wait for the calculation.
            // Without a noted volume, full volume is used.
            QMutexLocker lock(&m_levelsMutex);
            f = m_monitorFormats.value(id);
            volume = m_micVolumes.value(id, 1.0);
        }
        // A silent packet, or one without data, still queues a 0.0, so silence pulls the average
        // down.
        pushLevel(id, silent || !data ? 0.0 : micMeterLevel(f, QByteArray::fromRawData(data, int(bytes)), volume));
    });
    MCsPcmStreamFormat requested;
    requested.sampleRate = m_captureFormat.sampleRate();
    requested.channels = m_captureFormat.channelCount();
    switch (m_captureFormat.sampleFormat()) {
    case QAudioFormat::UInt8: requested.sample = MCsPcmStreamFormat::Sample::UInt8; break;
    case QAudioFormat::Int16: requested.sample = MCsPcmStreamFormat::Sample::Int16; break;
    case QAudioFormat::Int32: requested.sample = MCsPcmStreamFormat::Sample::Int32; break;
    case QAudioFormat::Float: requested.sample = MCsPcmStreamFormat::Sample::Float32; break;
    default: break; // the microphone's own format
    }
    if (!stream->openCapture(id, requested)) {
        qWarning().noquote() << "[MicMonitor]" << id << "no meter:" << stream->lastError();
        // The stream is not in m_micMonitors yet, so nobody else would delete it.
        delete stream;
        return;
    }
    // The stream may have settled on a format other than the requested one, and the bytes can only
    // be measured by the format they really have.
    const MCsPcmStreamFormat got = stream->negotiatedFormat();
    QAudioFormat f;
    f.setSampleRate(got.sampleRate);
    f.setChannelCount(got.channels);
    switch (got.sample) {
    case MCsPcmStreamFormat::Sample::UInt8: f.setSampleFormat(QAudioFormat::UInt8); break;
    case MCsPcmStreamFormat::Sample::Int16: f.setSampleFormat(QAudioFormat::Int16); break;
    case MCsPcmStreamFormat::Sample::Int32: f.setSampleFormat(QAudioFormat::Int32); break;
    case MCsPcmStreamFormat::Sample::Float32: f.setSampleFormat(QAudioFormat::Float); break;
    default: break;
    }
    {
        // Both entries are made before start() below, so that the first packet already finds its
        // format and the slider's volume.
        QMutexLocker lock(&m_levelsMutex);
        m_monitorFormats.insert(id, f);
        if (const auto row = m_inputRows.find(id); row != m_inputRows.end() && row->slider)
            m_micVolumes.insert(id, row->slider->value() / 100.0);
    }
    // Handed over before the start: a stream that fails to start stays in the map and is deleted
    // by stopAllMonitors.
    m_micMonitors.insert(id, stream);
    if (!stream->start())
        qWarning().noquote() << "[MicMonitor]" << id << "no meter:" << stream->lastError();
}

// Ends all streams and empties the data they share with the interface. It may be called
// repeatedly, as the maps are empty the second time. It also stops both timers, so a caller that
// keeps the window in use has to start the meter timer again.
void MCsRecordSettingsDialog::stopAllMonitors()
{
    m_meterTimer.stop();
    m_relistTimer.stop();
    // Closing waits for the stream's event thread, so no level arrives after.
    qDeleteAll(m_micMonitors);
    m_micMonitors.clear();
    for (MCsWasapiLoopbackCapture *c : std::as_const(m_renderMonitors)) {
        c->stopCapture();
        c->deleteLater();
    }
    m_renderMonitors.clear();
    // Taken only after the streams are closed. Closing waits for the event thread, which may
    // itself be waiting for this mutex in pushLevel; holding it earlier could lock both up for
    // good.
    QMutexLocker lock(&m_levelsMutex);
    m_monitorFormats.clear();
    m_micVolumes.clear();
    m_levels.clear();
}

// Runs on each tick of the meter timer and shows the mean of the levels queued since the last one.
// Queued levels of 0.2, 0.4 and 0.6 give 0.4.
void MCsRecordSettingsDialog::onRefreshMeters()
{
    // Every listed device starts at 0, so a meter falls to zero when its stream has sent nothing
    // since the last tick.
    QHash<QString, double> levels;
    for (const QString &id : m_outputRows.keys())
        levels.insert(id, 0.0);
    for (const QString &id : m_inputRows.keys())
        levels.insert(id, 0.0);
    int waiting = 0;
    {
        QMutexLocker lock(&m_levelsMutex);
        for (auto it = m_levels.cbegin(); it != m_levels.cend(); ++it) {
            waiting += int(it->size());
            double sum = 0.0;
            for (double v : *it)
                sum += v;
            // Levels of a device without a row are counted for the log but otherwise dropped.
            if (levels.contains(it.key()))
                levels[it.key()] = it->isEmpty() ? 0.0 : sum / it->size();
        }
        // Cleared under the same lock as the reading, so no level is lost in between or counted
        // twice.
        m_levels.clear();
    }
    for (auto it = m_outputRows.cbegin(); it != m_outputRows.cend(); ++it)
        it->meter->setLevel(levels.value(it.key()));
    // An id listed on both sides shares one queue; its level goes to the output row alone, and
    // meter() prefers that side as well.
    for (auto it = m_inputRows.cbegin(); it != m_inputRows.cend(); ++it)
        if (!m_outputRows.contains(it.key()))
            it->meter->setLevel(levels.value(it.key()));
    ++g_refreshCount;
    if (g_refreshCount <= kFirstRefreshLogs || g_refreshCount % kRefreshLogEvery == 0)
        qDebug() << "[RenderMonitor][METER] onRefreshMeters #" << g_refreshCount << "m_levels entries=" << waiting;
}

// The value is the microphone's share and the rest is the PC's: 30 shows as 30% and 70%. Up to 35
// the PC counts as louder, 36 to 64 is balanced, and from 65 on the microphone is louder.
void MCsRecordSettingsDialog::onMicLoopbackVolumeRatioChanged(int value)
{
    lblMicVolumeRatio->setText(QStringLiteral("%1%").arg(value));
    lblPCVolumeRatio->setText(QStringLiteral("%1%").arg(100 - value));
    if (value <= kBalancedLow)
        lblMicLoopbackVolumeRatio->setText(tr("PC audio is louder in the mix."));
    else if (value <= kBalancedHigh)
        lblMicLoopbackVolumeRatio->setText(tr("Balanced mix between microphone and PC audio."));
    else
        lblMicLoopbackVolumeRatio->setText(tr("Microphone is louder in the mix."));
}

void MCsRecordSettingsDialog::applyModeVisibility()
{
    gbAdjustVolumeRatio->setVisible(m_mode == kMixedMode);
    groupOutputs->setVisible(m_mode == kMixedMode || m_mode == kPCSoundsMode);
    groupInputs->setVisible(m_mode == kMixedMode || m_mode == kMicrophoneMode);
}

// If no button is checked at that moment, the mode stays as it was.
void MCsRecordSettingsDialog::onModeChanged()
{
    if (rbMixed->isChecked())
        m_mode = kMixedMode;
    else if (rbOnlyOutput->isChecked())
        m_mode = kPCSoundsMode;
    else if (rbOnlyInput->isChecked())
        m_mode = kMicrophoneMode;
    applyModeVisibility();
}

void MCsRecordSettingsDialog::onOk()
{
    // accept() does not go through closeEvent, so the monitors run on until the opener or the
    // destructor stops them. The rows stay too, and the getters can still read them.
    accept();
}

// Empty when the mode uses no microphone or no row is checked. While the server is away, rows that
// are still there are read as usual, although they are greyed.
QString MCsRecordSettingsDialog::selectedInputDeviceId() const
{
    if (m_mode == kPCSoundsMode)
        return QString();
    // Nothing listed while the server is away: the choice stays as it was.
    if (m_serverAway && m_inputRows.isEmpty())
        return m_wantedInputId;
    for (auto it = m_inputRows.cbegin(); it != m_inputRows.cend(); ++it)
        if (it->radio->isChecked())
            return it.key();
    return QString();
}

QString MCsRecordSettingsDialog::selectedOutputDeviceId() const
{
    if (m_mode == kMicrophoneMode)
        return QString();
    if (m_serverAway && m_outputRows.isEmpty())
        return m_wantedOutputId;
    for (auto it = m_outputRows.cbegin(); it != m_outputRows.cend(); ++it)
        if (it->radio->isChecked())
            return it.key();
    return QString();
}

// Gives the volumes as fractions, so a slider at 57 yields 0.57. With the server away and no rows
// built, the volumes collected so far are returned, so confirming the dialog does not lose them.
QHash<QString, double> MCsRecordSettingsDialog::inputVolumes() const
{
    QHash<QString, double> out;
    if (m_mode == kPCSoundsMode)
        return out;
    if (m_serverAway && m_inputRows.isEmpty())
        return m_volumes;
    for (auto it = m_inputRows.cbegin(); it != m_inputRows.cend(); ++it)
        out.insert(it.key(), it->slider ? it->slider->value() / 100.0 : 1.0);
    return out;
}

int MCsRecordSettingsDialog::micRatioPercent() const
{
    return sldMicLoopbackVolumeRatio->value();
}

QRadioButton *MCsRecordSettingsDialog::outputRadio(const QString &id) const
{
    return m_outputRows.value(id).radio;
}

QRadioButton *MCsRecordSettingsDialog::inputRadio(const QString &id) const
{
    return m_inputRows.value(id).radio;
}

QSlider *MCsRecordSettingsDialog::inputVolumeSlider(const QString &id) const
{
    return m_inputRows.value(id).slider;
}

MCsLevelMeter *MCsRecordSettingsDialog::meter(const QString &id) const
{
    if (m_outputRows.contains(id))
        return m_outputRows.value(id).meter;
    return m_inputRows.value(id).meter;
}

void MCsRecordSettingsDialog::showEvent(QShowEvent *event)
{
    QDialog::showEvent(event);
    // Starts only the timer; the streams are opened by buildRows. On the first showing it may tick
    // before there are any rows, which does nothing.
    if (!m_meterTimer.isActive())
        m_meterTimer.start();
}

void MCsRecordSettingsDialog::closeEvent(QCloseEvent *event)
{
    m_meterTimer.stop();
    // The streams end before the base class handles the closing. The rows are not touched, so the
    // results can still be read from a closed window.
    stopAllMonitors();
    QDialog::closeEvent(event);
}
