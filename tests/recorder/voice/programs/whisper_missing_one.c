/* Stand-ins for whisper.cpp's entries: never called, only resolved. */
#define STUB(name) void name(void) {}
/* Only the symbol names matter to a lookup, so every entry gets the same empty signature.
   Including the real whisper header here would clash with these definitions. Each STUB expands to
   a complete function, hence no semicolons. Adding whisper_tokenize would make its lookup succeed
   and defeat the purpose. */
STUB(whisper_init_from_file_with_params) STUB(whisper_free) STUB(whisper_context_default_params)
STUB(whisper_full_default_params) STUB(whisper_full) STUB(whisper_full_n_segments)
STUB(whisper_full_get_segment_text) STUB(whisper_full_get_segment_t0) STUB(whisper_full_get_segment_t1)
STUB(whisper_full_get_segment_no_speech_prob) STUB(whisper_full_get_segment_speaker_turn_next)
STUB(whisper_token_count) /* whisper_tokenize is left out on purpose */ STUB(whisper_token_to_str)
STUB(whisper_lang_max_id) STUB(whisper_lang_id) STUB(whisper_lang_str) STUB(whisper_lang_str_full)
STUB(whisper_lang_auto_detect) STUB(whisper_n_vocab) STUB(whisper_n_text_ctx) STUB(whisper_n_audio_ctx)
STUB(whisper_is_multilingual) STUB(whisper_model_type_readable) STUB(whisper_model_ftype)
STUB(whisper_print_system_info) STUB(whisper_version) STUB(whisper_get_timings) STUB(whisper_print_timings)
STUB(whisper_reset_timings) STUB(whisper_pcm_to_mel)
