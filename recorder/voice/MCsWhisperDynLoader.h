#pragma once
#include <QLibrary>
#include <QString>

#include <whisper.h>

// The whisper.cpp interface bound at run time from libwhisper.so beside the
// program, so the recorder starts and records without it. One process-wide
// object: load() runs once on the GUI thread before any worker exists; the
// entries and isLoaded() are then only read, from any thread.
class MCsWhisperDynLoader
{
public:
    // The exported names, in the order they are resolved.
    static const char *const kEntryNames[31];
    static constexpr int kEntryCount = 31;

    static MCsWhisperDynLoader &instance();

    bool load(const QString &dllPath);
    bool isLoaded() const { return m_loaded; }
    QString lastError() const { return m_lastError; }
    // Null for every entry until a load succeeded completely.
    void *entry(int index) const { return m_entries[index]; }

    decltype(&::whisper_init_from_file_with_params) whisper_init_from_file_with_params = nullptr;
    decltype(&::whisper_free) whisper_free = nullptr;
    decltype(&::whisper_context_default_params) whisper_context_default_params = nullptr;
    decltype(&::whisper_full_default_params) whisper_full_default_params = nullptr;
    decltype(&::whisper_full) whisper_full = nullptr;
    decltype(&::whisper_full_n_segments) whisper_full_n_segments = nullptr;
    decltype(&::whisper_full_get_segment_text) whisper_full_get_segment_text = nullptr;
    decltype(&::whisper_full_get_segment_t0) whisper_full_get_segment_t0 = nullptr;
    decltype(&::whisper_full_get_segment_t1) whisper_full_get_segment_t1 = nullptr;
    decltype(&::whisper_full_get_segment_no_speech_prob) whisper_full_get_segment_no_speech_prob = nullptr;
    decltype(&::whisper_full_get_segment_speaker_turn_next) whisper_full_get_segment_speaker_turn_next = nullptr;
    decltype(&::whisper_token_count) whisper_token_count = nullptr;
    decltype(&::whisper_tokenize) whisper_tokenize = nullptr;
    decltype(&::whisper_token_to_str) whisper_token_to_str = nullptr;
    decltype(&::whisper_lang_max_id) whisper_lang_max_id = nullptr;
    decltype(&::whisper_lang_id) whisper_lang_id = nullptr;
    decltype(&::whisper_lang_str) whisper_lang_str = nullptr;
    decltype(&::whisper_lang_str_full) whisper_lang_str_full = nullptr;
    decltype(&::whisper_lang_auto_detect) whisper_lang_auto_detect = nullptr;
    decltype(&::whisper_n_vocab) whisper_n_vocab = nullptr;
    decltype(&::whisper_n_text_ctx) whisper_n_text_ctx = nullptr;
    decltype(&::whisper_n_audio_ctx) whisper_n_audio_ctx = nullptr;
    decltype(&::whisper_is_multilingual) whisper_is_multilingual = nullptr;
    decltype(&::whisper_model_type_readable) whisper_model_type_readable = nullptr;
    decltype(&::whisper_model_ftype) whisper_model_ftype = nullptr;
    decltype(&::whisper_print_system_info) whisper_print_system_info = nullptr;
    decltype(&::whisper_version) whisper_version = nullptr;
    decltype(&::whisper_get_timings) whisper_get_timings = nullptr;
    decltype(&::whisper_print_timings) whisper_print_timings = nullptr;
    decltype(&::whisper_reset_timings) whisper_reset_timings = nullptr;
    decltype(&::whisper_pcm_to_mel) whisper_pcm_to_mel = nullptr;
    // Optional (not among the entries a library must have): where whisper's
    // own log lines go; null when the library lacks it.
    decltype(&::whisper_log_set) whisper_log_set = nullptr;

    ~MCsWhisperDynLoader();
    MCsWhisperDynLoader(const MCsWhisperDynLoader &) = delete;
    MCsWhisperDynLoader &operator=(const MCsWhisperDynLoader &) = delete;

private:
    MCsWhisperDynLoader();
    void clearEntries();
    void **slot(int index);

    QLibrary m_library;
    void *m_entries[kEntryCount] = {};
    bool m_loaded = false;
    QString m_lastError;
};
