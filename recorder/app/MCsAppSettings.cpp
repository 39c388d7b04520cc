/*
 * Keeps the recorder's settings in memory and moves them to and from the native store. The
 * MCS_APP_SETTINGS list is expanded once per job, so getters, defaults, load, save and snapshot
 * all cover the same values, with the toStored and fromStored overloads converting each type. The
 * first instance() call settles the store names and loads; setters then change memory only, until
 * save() writes. g_instanceMutex guards the object's creation and names, m_mutex its values; where
 * both are held, g_instanceMutex is taken first.
 */
#include "recorder/app/MCsAppSettings.h"

#include "recorder/app/RecorderVocabulary.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QMutexLocker>
#include <QSettings>
#include <QStandardPaths>

#include <algorithm>
#include <memory>
#include <cmath>

using VolumeMap = MCsAppSettings::VolumeMap;

namespace {

const char *const kKeyPattern = "Audio/%1";
const char *const kFallbackOrganization = "DefaultOrg";
const char *const kFallbackApplication = "DefaultProduct";
// The native store on Linux: INI files named after the application and, as
// its fall-back, the organisation, in the user's and the system's folders.
const char *const kStoreSuffix = ".conf";
const char *const kSystemConfigDir = "/etc/xdg";

constexpr int kMinNoSpeechThreshold = 1;
constexpr int kMaxNoSpeechThreshold = 99;
constexpr int kMaxSilenceDBLevel = 3;
// From here on the values repeat defaults in MCS_APP_SETTINGS; change both together, or a rejected
// stored value and a missing one give different results.
constexpr int kDefaultAudioBitrate = 192000;
constexpr int kDefaultSampleRate = 48000;
constexpr int kDefaultChannels = 2;
constexpr int kDefaultStopAfterNMinutes = 5;
constexpr int kDefaultLimitTimeSeconds = 180;
constexpr int kDefaultLimitSizeKB = 5120;

QMutex g_instanceMutex;
MCsAppSettings *g_instance = nullptr;
QString g_organization;
QString g_application;

// The store names are written before the settings object exists (under the
// instance mutex) and only read afterwards, so reading them needs no lock;
// load() also runs inside instance(), which already holds that mutex.
QString storeOrganization()
{
    // Still empty here only when neither setStoreNames() nor the application supplied a name.
    return g_organization.isEmpty() ? QString::fromLatin1(kFallbackOrganization) : g_organization;
}

QString storeApplication()
{
    return g_application.isEmpty() ? QString::fromLatin1(kFallbackApplication) : g_application;
}

QString storedKey(const char *name)
{
    return QString::fromLatin1(kKeyPattern).arg(QLatin1String(name));
}

MCsAppSettings::VolumeMap clampedVolumes(const MCsAppSettings::VolumeMap &in)
{
    MCsAppSettings::VolumeMap out;
    for (auto it = in.cbegin(); it != in.cend(); ++it)
        out.insert(it.key(), std::clamp(it.value(), 0.0, 1.0));
    return out;
}

// Conversions between a member and what the store and the snapshot hold.
void fromStored(const QVariant &v, QString &out) { out = v.toString(); }
void fromStored(const QVariant &v, int &out) { out = v.toInt(); }
void fromStored(const QVariant &v, qint64 &out) { out = v.toLongLong(); }
void fromStored(const QVariant &v, bool &out) { out = v.toBool(); }
void fromStored(const QVariant &v, float &out) { out = v.toFloat(); }
void fromStored(const QVariant &v, QAudioFormat::SampleFormat &out)
{
    // Only the low 16 bits count, so a stored 65537 reads as 1; text that is no number reads as 0.
    out = static_cast<QAudioFormat::SampleFormat>(static_cast<qint16>(v.toInt()));
}
void fromStored(const QVariant &v, MCsAppSettings::VolumeMap &out)
{
    out.clear();
    QVariantMap map;
    if (v.metaType().id() == QMetaType::QVariantMap) {
        map = v.toMap();
    } else if (v.metaType().id() == QMetaType::QVariantHash) {
        // Copied into the ordered map so that one loop below serves both forms.
        const QVariantHash hash = v.toHash();
        for (auto it = hash.cbegin(); it != hash.cend(); ++it)
            map.insert(it.key(), it.value());
    } else {
        return; // anything that is no map yields no volumes
    }
    for (auto it = map.cbegin(); it != map.cend(); ++it) {
        // An entry that is no number is dropped alone; the other devices keep their volumes.
        bool ok = false;
        const double volume = it.value().toDouble(&ok);
        if (ok)
            out.insert(it.key(), std::clamp(volume, 0.0, 1.0));
    }
}

QVariant toStored(const QString &v) { return v; }
QVariant toStored(int v) { return v; }
QVariant toStored(qint64 v) { return v; }
QVariant toStored(bool v) { return v; }
QVariant toStored(float v) { return static_cast<double>(v); }
QVariant toStored(QAudioFormat::SampleFormat v) { return static_cast<int>(v); }
QVariant toStored(const MCsAppSettings::VolumeMap &v)
{
    QVariantMap map;
    for (auto it = v.cbegin(); it != v.cend(); ++it)
        map.insert(it.key(), it.value());
    return map;
}

} // namespace

MCsAppSettings &MCsAppSettings::instance()
{
    // Held through construction, so two threads cannot both create the object; the constructor
    // must not call instance() or setStoreNames(), which would deadlock.
    QMutexLocker lock(&g_instanceMutex);
    if (!g_instance) {
        g_instance = new MCsAppSettings();
        // Runs when the QCoreApplication is destroyed; references handed out earlier are invalid
        // from then on.
        qAddPostRoutine(&MCsAppSettings::destroyInstance);
    }
    return *g_instance;
}

void MCsAppSettings::setStoreNames(const QString &organization, const QString &application)
{
    QMutexLocker lock(&g_instanceMutex);
    g_organization = organization;
    g_application = application;
}

bool MCsAppSettings::storeFilesAreRegular(const QString &organization, const QString &application,
                                          QString *offending)
{
    QStringList dirs = QStandardPaths::standardLocations(QStandardPaths::GenericConfigLocation);
    dirs.append(QString::fromLatin1(kSystemConfigDir));
    const QString suffix = QString::fromLatin1(kStoreSuffix);
    for (const QString &dir : std::as_const(dirs)) {
        const QDir d(dir);
        // For the fallback names this checks DefaultOrg/DefaultProduct.conf and DefaultOrg.conf in
        // every folder.
        for (const QString &name : {organization + QLatin1Char('/') + application + suffix, organization + suffix}) {
            const QFileInfo info(d.filePath(name));
            // A missing file passes, since the store may not have been written yet. The test
            // queries the file without opening it, so it cannot block on a FIFO itself.
            if (info.exists() && !info.isFile()) {
                if (offending)
                    *offending = info.filePath();
                return false;
            }
        }
    }
    return true;
}

void MCsAppSettings::destroyInstance()
{
    QMutexLocker lock(&g_instanceMutex);
    delete g_instance;
    g_instance = nullptr;
}

// Runs inside instance(), which holds the process-wide mutex.
MCsAppSettings::MCsAppSettings()
{
    if (m_defaults.isEmpty()) {
// Keyed by Key, not by the stored name: the minutes default sits under StopAfterNMinutes although
// the store calls it StopAfterNSeconds.
#define MCS_ADD_DEFAULT(Type, Key, getter, Default, Stored) \
    m_defaults.insert(QStringLiteral(#Key), toStored(Type(Default)));
        MCS_APP_SETTINGS(MCS_ADD_DEFAULT, MCS_ADD_DEFAULT)
#undef MCS_ADD_DEFAULT
    }
    // Names not given through setStoreNames() come from QCoreApplication, so those must be set
    // before the first instance() call.
    if (g_organization.isEmpty())
        g_organization = QCoreApplication::organizationName();
    if (g_application.isEmpty())
        g_application = QCoreApplication::applicationName();
    load();
}

MCsAppSettings::~MCsAppSettings() = default;

template <typename T> void MCsAppSettings::assign(T &member, const T &value)
{
    {
        // Comparing and writing under one lock keeps another thread from slipping in between; an
        // equal value returns without a signal.
        QMutexLocker lock(&m_mutex);
        if (member == value)
            return;
        member = value;
    }
    emit settingsChanged(); // after unlocking, so slots may read the settings
}

#define MCS_DEFINE_GETTER(Type, Key, getter, Default, Stored) \
    Type MCsAppSettings::getter() const                       \
    {                                                         \
        QMutexLocker lock(&m_mutex);                          \
        return m_##getter;                                    \
    }
#define MCS_DEFINE_SETTER(Type, Key, getter, Default, Stored) \
    void MCsAppSettings::set##Key(const Type &value) { assign(m_##getter, value); }
#define MCS_NOTHING(Type, Key, getter, Default, Stored)
MCS_APP_SETTINGS(MCS_DEFINE_GETTER, MCS_DEFINE_GETTER)
MCS_APP_SETTINGS(MCS_DEFINE_SETTER, MCS_NOTHING)
#undef MCS_DEFINE_GETTER
#undef MCS_DEFINE_SETTER
#undef MCS_NOTHING

void MCsAppSettings::setOutputFormat(const QString &value)
{
    {
        QMutexLocker lock(&m_mutex);
        // Compared as passed: a described name ("AAC - ...") always differs
        // from the stored bare name, so it always signals.
        if (m_outputFormat == value)
            return;
        // Cuts at the first dash: a text that starts with one gives an empty name, and a text
        // without one is stored untrimmed.
        const int dash = value.indexOf(QLatin1Char('-'));
        m_outputFormat = dash >= 0 ? value.left(dash).trimmed() : value;
    }
    emit settingsChanged();
}

void MCsAppSettings::setStopAfterNMinutes(const int &value)
{
    // Limited before the comparison, so passing -3 while 0 is set changes nothing and sends no
    // signal.
    assign(m_stopAfterNMinutes, std::max(0, value));
}

void MCsAppSettings::setInputMicDevVolume(const VolumeMap &value)
{
    {
        QMutexLocker lock(&m_mutex);
        // Compares the unclamped input: passing 1.4 for a device already at 1.0 still signals,
        // though the stored volume stays 1.0.
        if (m_inputMicDevVolume == value)
            return;
        m_inputMicDevVolume = clampedVolumes(value);
    }
    emit settingsChanged();
}


void MCsAppSettings::load()
{
    // Held to the end, so no reader sees values that the rules below have not yet corrected. No
    // signal follows a load.
    QMutexLocker lock(&m_mutex);
    QString offending;
    // Stays null when the store is refused; the lookup below then returns the fallback for every
    // key.
    std::unique_ptr<QSettings> store;
    if (storeFilesAreRegular(storeOrganization(), storeApplication(), &offending))
        store = std::make_unique<QSettings>(QSettings::NativeFormat, QSettings::UserScope, storeOrganization(),
                                            storeApplication());
    else
        qWarning().noquote() << "Settings store is not a regular file, using the defaults:" << offending;
    auto stored = [&store](const char *key, const QVariant &fallback) {
        return store ? store->value(storedKey(key), fallback) : fallback;
    };

// Two names are in play: Stored finds the entry in the store, Key finds its default.
#define MCS_LOAD_VALUE(Type, Key, getter, Default, Stored) \
    fromStored(stored(Stored, m_defaults.value(QStringLiteral(#Key))), m_##getter);
    MCS_APP_SETTINGS(MCS_LOAD_VALUE, MCS_LOAD_VALUE)
#undef MCS_LOAD_VALUE

    // What is in memory now is what the store holds: no run's values remain.
    m_heldKeys.clear();
    m_micMergeRatio = Recorder::clampMicShare(m_micMergeRatio);
    // Flash attention is never taken from the store: every start begins without it.
    m_voiceToTextFlashAttn = false;

    // Clamping takes the nearest allowed value: 0 becomes 1 and 120 becomes 99.
    m_voiceToTextNoSpeechThreshold =
        std::clamp(m_voiceToTextNoSpeechThreshold, kMinNoSpeechThreshold, kMaxNoSpeechThreshold);
    if (m_voiceToTextGpuDevice < 0)
        m_voiceToTextGpuDevice = 0;
    m_silenceDBLevel = std::clamp(m_silenceDBLevel, 0, kMaxSilenceDBLevel);
    // Zero is kept; only a negative bitrate is replaced.
    if (m_audioBitrate < 0)
        m_audioBitrate = kDefaultAudioBitrate;
    if (m_sampleRate < 1)
        m_sampleRate = kDefaultSampleRate;
    // Anything but mono or stereo, such as 6, becomes 2.
    if (m_channels != 1 && m_channels != 2)
        m_channels = kDefaultChannels;
    if (m_limitOutputFolderTotalSizeMB < 0)
        m_limitOutputFolderTotalSizeMB = 0;
    // Differs from the setter: a stored -3 becomes 5 minutes here, while setStopAfterNMinutes(-3)
    // gives 0.
    if (m_stopAfterNMinutes < 0)
        m_stopAfterNMinutes = kDefaultStopAfterNMinutes;
    // A file length no one could have set in the dialog (0, negative, beyond
    // its range) would start a new file at every captured block.
    if (m_limitTimeSeconds < Recorder::kMinLimitTimeSeconds || m_limitTimeSeconds > Recorder::kMaxLimitTimeSeconds)
        m_limitTimeSeconds = kDefaultLimitTimeSeconds;
    // An out-of-range size takes the default 5120, not the nearest limit.
    if (m_limitSizeKB < Recorder::kMinLimitSizeKB || m_limitSizeKB > Recorder::kMaxLimitSizeKB)
        m_limitSizeKB = kDefaultLimitSizeKB;
}

void MCsAppSettings::save()
{
    {
        QMutexLocker lock(&m_mutex);
        QString offending;
        // Checked again on each save, because the files may have changed since load(); on refusal
        // the values in memory stay as they are.
        if (storeFilesAreRegular(storeOrganization(), storeApplication(), &offending)) {
            QSettings store(QSettings::NativeFormat, QSettings::UserScope, storeOrganization(), storeApplication());
// A held key is skipped, not removed, so its entry in the store keeps the user's value.
#define MCS_SAVE_VALUE(Type, Key, getter, Default, Stored) \
    if (!m_heldKeys.contains(QLatin1String(#Key)))            \
        store.setValue(storedKey(Stored), toStored(m_##getter));
            MCS_APP_SETTINGS(MCS_SAVE_VALUE, MCS_SAVE_VALUE)
#undef MCS_SAVE_VALUE
            store.sync();
        } else {
            qWarning().noquote() << "Settings not saved: the store is not a regular file:" << offending;
        }
    }
    // Sent even when nothing was written, and after unlocking, so slots may call the getters.
    emit settingsChanged();
}

void MCsAppSettings::holdStoredValues(const QStringList &keys)
{
    QMutexLocker lock(&m_mutex);
    // Names that are not settings keys are ignored, and repeated ones count once.
    for (const QString &key : keys)
        if (m_defaults.contains(key))
            m_heldKeys.insert(key);
}

void MCsAppSettings::releaseChangedValues(const QVariantMap &before)
{
    // Taken before locking: toVariantMap() locks m_mutex itself, and the mutex is not recursive,
    // so the reverse order would deadlock.
    const QVariantMap now = toVariantMap();
    QMutexLocker lock(&m_mutex);
    for (auto it = m_heldKeys.begin(); it != m_heldKeys.end();) {
        // With LimitTimeSeconds held, 600 before and 900 now releases it; 600 in both keeps it
        // held. A key absent from `before` counts as changed.
        if (now.value(*it) != before.value(*it))
            it = m_heldKeys.erase(it);
        else
            ++it;
    }
}

QStringList MCsAppSettings::heldKeys() const
{
    QMutexLocker lock(&m_mutex);
    QStringList keys(m_heldKeys.cbegin(), m_heldKeys.cend());
    // QSet has no defined order; sorting makes the result repeatable.
    keys.sort();
    return keys;
}

QVariantMap MCsAppSettings::toVariantMap() const
{
    // One lock for the whole snapshot, so the values belong together. They are in stored form: the
    // sample format as an int, the volumes as a QVariantMap.
    QMutexLocker lock(&m_mutex);
    QVariantMap snapshot;
#define MCS_SNAPSHOT_VALUE(Type, Key, getter, Default, Stored) \
    snapshot.insert(QStringLiteral(#Key), toStored(m_##getter));
    MCS_APP_SETTINGS(MCS_SNAPSHOT_VALUE, MCS_SNAPSHOT_VALUE)
#undef MCS_SNAPSHOT_VALUE
    return snapshot;
}

QVariantMap MCsAppSettings::defaults() const
{
    QMutexLocker lock(&m_mutex);
    return m_defaults;
}
