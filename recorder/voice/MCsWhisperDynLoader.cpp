/*
 * Binds the whisper functions from a shared library at run time, all or nothing. load opens the
 * library, resolves each required name and stores the address twice, in m_entries by index and in
 * the typed member that slot finds for the same index. A missing name undoes the whole load, so
 * callers need to test only isLoaded before using a required entry. The optional log function is
 * looked up last and has to be tested for null by itself.
 */
#include "recorder/voice/MCsWhisperDynLoader.h"

#include <QDebug>
#include <QtGlobal>

namespace {
const char kOmpWaitPolicy[] = "OMP_WAIT_POLICY";
} // namespace

// The position here is the index used by slot and m_entries, so a name added, removed or moved
// needs the same change in slot's table and in kEntryCount. A mismatch compiles, but binds a
// function to a member of another signature.
const char *const MCsWhisperDynLoader::kEntryNames[31] = {
    "whisper_init_from_file_with_params",
    "whisper_free",
    "whisper_context_default_params",
    "whisper_full_default_params",
    "whisper_full",
    "whisper_full_n_segments",
    "whisper_full_get_segment_text",
    "whisper_full_get_segment_t0",
    "whisper_full_get_segment_t1",
    "whisper_full_get_segment_no_speech_prob",
    "whisper_full_get_segment_speaker_turn_next",
    "whisper_token_count",
    "whisper_tokenize",
    "whisper_token_to_str",
    "whisper_lang_max_id",
    "whisper_lang_id",
    "whisper_lang_str",
    "whisper_lang_str_full",
    "whisper_lang_auto_detect",
    "whisper_n_vocab",
    "whisper_n_text_ctx",
    "whisper_n_audio_ctx",
    "whisper_is_multilingual",
    "whisper_model_type_readable",
    "whisper_model_ftype",
    "whisper_print_system_info",
    "whisper_version",
    "whisper_get_timings",
    "whisper_print_timings",
    "whisper_reset_timings",
    "whisper_pcm_to_mel",
};

MCsWhisperDynLoader::MCsWhisperDynLoader() = default;

MCsWhisperDynLoader::~MCsWhisperDynLoader()
{
    // Unloading leaves the addresses dangling, so the flag and all entries are reset as well.
    if (m_library.isLoaded())
        m_library.unload();
    m_loaded = false;
    clearEntries();
}

MCsWhisperDynLoader &MCsWhisperDynLoader::instance()
{
    // A function-local static is created once even under concurrent first calls.
    static MCsWhisperDynLoader loader;
    return loader;
}

// Gives the address of the typed member for an index, seen as a plain pointer so that load and
// clearEntries can write all members in one loop. Index 1, for example, is whisper_free, as in
// kEntryNames. The index isn't checked; it must be from 0 to kEntryCount - 1.
void **MCsWhisperDynLoader::slot(int index)
{
    void **table[kEntryCount] = {
        reinterpret_cast<void **>(&whisper_init_from_file_with_params),
        reinterpret_cast<void **>(&whisper_free),
        reinterpret_cast<void **>(&whisper_context_default_params),
        reinterpret_cast<void **>(&whisper_full_default_params),
        reinterpret_cast<void **>(&whisper_full),
        reinterpret_cast<void **>(&whisper_full_n_segments),
        reinterpret_cast<void **>(&whisper_full_get_segment_text),
        reinterpret_cast<void **>(&whisper_full_get_segment_t0),
        reinterpret_cast<void **>(&whisper_full_get_segment_t1),
        reinterpret_cast<void **>(&whisper_full_get_segment_no_speech_prob),
        reinterpret_cast<void **>(&whisper_full_get_segment_speaker_turn_next),
        reinterpret_cast<void **>(&whisper_token_count),
        reinterpret_cast<void **>(&whisper_tokenize),
        reinterpret_cast<void **>(&whisper_token_to_str),
        reinterpret_cast<void **>(&whisper_lang_max_id),
        reinterpret_cast<void **>(&whisper_lang_id),
        reinterpret_cast<void **>(&whisper_lang_str),
        reinterpret_cast<void **>(&whisper_lang_str_full),
        reinterpret_cast<void **>(&whisper_lang_auto_detect),
        reinterpret_cast<void **>(&whisper_n_vocab),
        reinterpret_cast<void **>(&whisper_n_text_ctx),
        reinterpret_cast<void **>(&whisper_n_audio_ctx),
        reinterpret_cast<void **>(&whisper_is_multilingual),
        reinterpret_cast<void **>(&whisper_model_type_readable),
        reinterpret_cast<void **>(&whisper_model_ftype),
        reinterpret_cast<void **>(&whisper_print_system_info),
        reinterpret_cast<void **>(&whisper_version),
        reinterpret_cast<void **>(&whisper_get_timings),
        reinterpret_cast<void **>(&whisper_print_timings),
        reinterpret_cast<void **>(&whisper_reset_timings),
        reinterpret_cast<void **>(&whisper_pcm_to_mel),
    };
    return table[index];
}

void MCsWhisperDynLoader::clearEntries()
{
    whisper_log_set = nullptr;
    for (int i = 0; i < kEntryCount; ++i) {
        m_entries[i] = nullptr;
        *slot(i) = nullptr;
    }
}

bool MCsWhisperDynLoader::load(const QString &dllPath)
{
    // Once a library is bound, later calls succeed without looking at dllPath. After a failure
    // m_loaded is still false, so load may be tried again, also with another path.
    if (m_loaded)
        return true;
    m_library.setFileName(dllPath);
    // whisper's CPU backend runs on OpenMP, whose idle threads spin by default.
    // Beside real-time capture on a busy machine that spinning starves both the
    // capture threads and the decode itself (a 5 s chunk took 10x longer), so
    // idle threads sleep unless the user chose otherwise. OpenMP reads the
    // setting when its library loads, which happens with whisper's.
    if (qEnvironmentVariableIsEmpty(kOmpWaitPolicy))
        qputenv(kOmpWaitPolicy, "PASSIVE");
    if (!m_library.load()) {
        m_lastError = QStringLiteral("Failed to load libwhisper.so: %1").arg(m_library.errorString());
        qWarning() << "[WhisperDynLoader]" << m_lastError;
        return false;
    }
    for (int i = 0; i < kEntryCount; ++i) {
        QFunctionPointer fn = m_library.resolve(kEntryNames[i]);
        // If, say, index 5 is missing, entries 0 to 4 already point into the library. It is
        // unloaded and they are set back to null, so no half-bound interface stays behind.
        if (!fn) {
            m_lastError = QStringLiteral("Failed to resolve: %1").arg(QLatin1String(kEntryNames[i]));
            qWarning() << "[WhisperDynLoader]" << m_lastError;
            m_library.unload();
            clearEntries();
            return false;
        }
        m_entries[i] = reinterpret_cast<void *>(fn);
        *slot(i) = m_entries[i];
    }
    // A null result is accepted here: without this function models still load, and only whisper's
    // log lines can't be captured.
    whisper_log_set = reinterpret_cast<decltype(whisper_log_set)>(m_library.resolve("whisper_log_set"));
    // Set only after all the required entries are in place, since isLoaded is what callers test
    // before calling through them.
    m_loaded = true;
    qDebug() << "[WhisperDynLoader] libwhisper.so loaded successfully from" << dllPath;
    return true;
}
