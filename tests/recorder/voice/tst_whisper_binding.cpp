// The run-time binding of whisper.cpp, the engine and the adapter, against
// the real libwhisper.so built beside the programs and a tiny model.
#include "support/MCsTinyWhisperModel.h"
#include "recorder/voice/MCsVoiceEngineAdapterVulkanImpl.h"
#include "recorder/voice/MCsWhisperDynLoader.h"
#include "recorder/voice/MCsWhisperEngineVulkan.h"

#include <QTemporaryDir>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <memory>

namespace {
QString binDir() { return QStringLiteral(MCS_BINARY_DIR "/bin"); }

// Fills interleaved 16-bit stereo with a 440 Hz sine, the same value in both channels, so mixing
// down to mono by averaging keeps the peak. The amplitude is a fraction of full scale and must
// stay within 0 to 1, or the cast to qint16 no longer fits: 0.3 gives a peak of 9830.
QByteArray toneInt16Stereo(int rate, int ms, double amplitude)
{
    // Multiplying before dividing keeps whole frames for short lengths, but the product must fit
    // an int: 16000 * 45000 is 720,000,000 and fits, while 48000 * 45000 would not.
    const int frames = rate * ms / 1000;
    // A frame is two channels of two bytes, so 5000 ms at 48 kHz is 240000 frames and 960000
    // bytes. The loop below writes both samples of each frame, which is why the buffer can start
    // uninitialized.
    QByteArray pcm(frames * 4, Qt::Uninitialized);
    auto *p = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < frames; ++i) {
        const auto v = qint16(std::lround(amplitude * 32767 * std::sin(2 * M_PI * 440.0 * i / rate)));
        p[2 * i] = v;
        p[2 * i + 1] = v;
    }
    return pcm;
}

QAudioFormat fmt(int rate, int channels, QAudioFormat::SampleFormat sf)
{
    QAudioFormat f;
    f.setSampleRate(rate);
    f.setChannelCount(channels);
    f.setSampleFormat(sf);
    return f;
}
} // namespace

// Qt Test runs the slots in the order they are declared, and that order matters here: the loader
// is a single shared instance, so the slots that expect an unbound library come before the one
// that binds the real one. Most slots build their own engine or adapter; only the chunk-length
// rows share one, through m_engine.
class TestWhisperBinding : public QObject
{
    Q_OBJECT
private slots:
    // Runs first: the binding is process-wide and stays loaded once loaded.
    void refusesMissingFileAndIncompleteLibrary()
    {
        auto &wl = MCsWhisperDynLoader::instance();
        QVERIFY(!wl.load(QStringLiteral("/nonexistent/libwhisper.so")));
        QVERIFY(wl.lastError().startsWith(QLatin1String("Failed to load libwhisper.so: ")));
        // Something must follow the fixed prefix, so a failure that loses the system's reason is
        // caught.
        QVERIFY(wl.lastError().size() > int(strlen("Failed to load libwhisper.so: ")));

        // This library opens but lacks one function. Binding is all or nothing: the checks below
        // expect each entry to be null again, including those that could have been resolved before
        // the missing one.
        QVERIFY(!wl.load(QStringLiteral(MCS_MISSING_ONE_LIB)));
        QCOMPARE(wl.lastError(), QStringLiteral("Failed to resolve: whisper_tokenize"));
        QVERIFY(!wl.isLoaded());
        for (int i = 0; i < MCsWhisperDynLoader::kEntryCount; ++i)
            QVERIFY2(!wl.entry(i), MCsWhisperDynLoader::kEntryNames[i]);
        QVERIFY(!wl.whisper_full);

        // The engine refuses to load a model without the binding.
        QTemporaryDir dir;
        const QString model = dir.filePath(QStringLiteral("tiny.bin"));
        // The model is a valid one, so the refusal below can only come from the missing binding
        // and not from the file.
        QVERIFY(MCsTinyWhisperModel::write(model));
        MCsWhisperEngineVulkan engine;
        QVERIFY(!engine.initModel(model, false, 0, false));
        QCOMPARE(engine.lastError(), QStringLiteral("libwhisper.so is not loaded"));
    }

    void bindsAll31EntriesOfTheRealLibrary()
    {
        auto &wl = MCsWhisperDynLoader::instance();
        // The failed attempts of the slot before must not stop this one: the same loader instance
        // has to accept a good path after bad ones.
        QVERIFY2(wl.load(binDir() + QStringLiteral("/libwhisper.so")), qPrintable(wl.lastError()));
        QVERIFY(wl.isLoaded());
        for (int i = 0; i < MCsWhisperDynLoader::kEntryCount; ++i)
            QVERIFY2(wl.entry(i), MCsWhisperDynLoader::kEntryNames[i]);
        QVERIFY(QString::fromUtf8(wl.whisper_version()).startsWith(QLatin1String("1.9")));
        // Once loaded, another path is not even looked at.
        QVERIFY(wl.load(QStringLiteral("/nonexistent/other.so")));
    }

    // Each row pairs a path with the exact error text; the missing file's error also repeats the
    // path.
    void engineModelLoadErrors_data()
    {
        QTest::addColumn<QString>("path");
        QTest::addColumn<QString>("error");
        QTest::newRow("empty") << QString() << QStringLiteral("Model path is empty");
        QTest::newRow("missing") << QStringLiteral("/nonexistent/m.bin")
                                 << QStringLiteral("Model file not found: /nonexistent/m.bin");
    }
    void engineModelLoadErrors()
    {
        QFETCH(QString, path);
        QFETCH(QString, error);
        MCsWhisperEngineVulkan engine;
        QVERIFY(!engine.initModel(path, false, 0, false));
        QCOMPARE(engine.lastError(), error);
        // A refused path must leave the engine without a model, not just report an error.
        QVERIFY(!engine.isModelLoaded());
    }

    void engineRefusesCorruptModel()
    {
        QTemporaryDir dir;
        const QString model = dir.filePath(QStringLiteral("bad.bin"));
        QFile f(model);
        QVERIFY(f.open(QIODevice::WriteOnly));
        f.write("not a model at all");
        // Closing flushes the buffered bytes, so the engine, which opens the file by its path,
        // sees them.
        f.close();
        MCsWhisperEngineVulkan engine;
        QVERIFY(!engine.initModel(model, false, 0, false));
        // The loader's own reason follows the fixed text.
        QCOMPARE(engine.lastError(), QStringLiteral("Failed to initialize Whisper context with Vulkan backend: "
                                                    "invalid model data (bad magic)"));
        QVERIFY(!engine.isModelLoaded());
        // The audio itself is valid, 64000 bytes of float mono being 16000 samples or one second
        // of silence. The empty result therefore comes from the model that failed to load, as the
        // new error text confirms.
        QVERIFY(engine.transcribe(fmt(16000, 1, QAudioFormat::Float), QByteArray(64000, 0), {}, "en", false).isEmpty());
        QCOMPARE(engine.lastError(), QStringLiteral("Model not initialized"));
    }

    void transcribesOnCpuWithTinyModel()
    {
        QTemporaryDir dir;
        const QString model = dir.filePath(QStringLiteral("tiny.bin"));
        QVERIFY(MCsTinyWhisperModel::write(model));
        MCsWhisperEngineVulkan engine;
        QVERIFY2(engine.initModel(model, false, 0, false), qPrintable(engine.lastError()));
        QVERIFY(engine.isModelLoaded());
        QVERIFY(!engine.isUsingGpu());
        QCOMPARE(engine.modelPath(), model);

        // Stereo 16-bit at 48 kHz differs from the 16 kHz samples the decoder takes in rate,
        // channels and sample type, so this one call covers the conversion as well as the decode.
        const auto segs = engine.transcribe(fmt(48000, 2, QAudioFormat::Int16), toneInt16Stereo(48000, 5000, 0.3),
                                            QString(), "en", false);
        QVERIFY2(!segs.isEmpty(), qPrintable(engine.lastError()));
        QCOMPARE(segs.first().text.trimmed(), QString::fromUtf8(MCsTinyWhisperModel::kText).trimmed());
        QCOMPARE(segs.first().startMs, 0);
        // The end time is a constant of the tiny model and does not follow the audio: the same
        // value is expected for 300 ms and for 45 s in chunkLengthsDecode.
        QCOMPARE(segs.first().endMs, qint64(MCsTinyWhisperModel::kSegmentEndMs));
        QVERIFY(!engine.isBusy());
        QVERIFY(engine.tokenCount(QStringLiteral(" hello world")) > 0);

        // An empty list is also the failure result, so the error text is what tells a refused call
        // from a decode that found nothing.
        QVERIFY(engine.transcribe(fmt(48000, 2, QAudioFormat::Int16), QByteArray(), {}, "en", false).isEmpty());
        QCOMPARE(engine.lastError(), QStringLiteral("PCM data is empty"));

        // A decode asked to abort before it starts still runs: the flag is cleared at its start.
        engine.requestAbort();
        // Three seconds of float silence: 16000 samples * 4 bytes * 3. A leftover abort flag would
        // make this list empty.
        QVERIFY(!engine.transcribe(fmt(16000, 1, QAudioFormat::Float), QByteArray(16000 * 4 * 3, 0), QStringLiteral("hello"),
                                   "en", false)
                     .isEmpty());

        // Switching to the CPU while on it with a loaded model changes nothing.
        QVERIFY(engine.switchToCPU(QString()));
        QVERIFY(engine.isModelLoaded());
        engine.release();
        QVERIFY(!engine.isModelLoaded());
        // Without a model there is no vocabulary to count with, and the result is 0 rather than a
        // failure code.
        QCOMPARE(engine.tokenCount(QStringLiteral("x")), 0);
        // After release() either answer is accepted, but a true result must mean that a model is
        // loaded again.
        QVERIFY(!engine.switchToCPU(QString()) || engine.isModelLoaded());
    }

    // A chunk shorter than whisper's 30 s window is encoded over its own
    // length plus a margin; the window is only used whole when that reaches it.
    void audioContextForChunk_data()
    {
        QTest::addColumn<qint64>("samples");
        QTest::addColumn<int>("modelCtx");
        QTest::addColumn<int>("expected");
        // One context position covers 320 samples, so 80000 samples need 250 positions, and 128
        // are added as margin. A result of 0 stands for the whole window.
        QTest::newRow("5 s chunk") << qint64(80000) << 1500 << 250 + 128;
        // 80001 / 320 is just over 250 and becomes 251, so the last sample is not cut off.
        QTest::newRow("one sample more rounds up") << qint64(80001) << 1500 << 251 + 128;
        QTest::newRow("short last chunk") << qint64(4800) << 1500 << 15 + 128;
        QTest::newRow("27 s still shrinks") << qint64(432000) << 1500 << 1350 + 128;
        // 440000 / 320 is 1375, and with the margin 1503, which is past the model's 1500, so the
        // whole window is used. The row above stays below it with 1350 + 128 = 1478.
        QTest::newRow("margin reaches the window") << qint64(440000) << 1500 << 0;
        QTest::newRow("30 s") << qint64(480000) << 1500 << 0;
        QTest::newRow("longer than the window") << qint64(720000) << 1500 << 0;
        // With a context size of 0 there is nothing to shrink, and the result is 0 again.
        QTest::newRow("no model context") << qint64(80000) << 0 << 0;
    }
    void audioContextForChunk()
    {
        QFETCH(qint64, samples);
        QFETCH(int, modelCtx);
        QFETCH(int, expected);
        // The function is static and takes the context size as an argument, so the arithmetic is
        // tested without loading a model.
        QCOMPARE(MCsWhisperEngineBase::audioContextFor(size_t(samples), modelCtx), expected);
    }

    // Every chunk length decodes with segment times from the chunk's start,
    // whether its window is shrunk (short chunks) or whole (long ones).
    void chunkLengthsDecode_data()
    {
        QTest::addColumn<int>("ms");
        // 300 ms at 16 kHz is 4800 samples, the same length as the short row of
        // audioContextForChunk; 27000 ms and 45000 ms likewise match its 432000 and 720000
        // samples.
        QTest::newRow("short last chunk") << 300;
        QTest::newRow("5 s") << 5000;
        QTest::newRow("27 s") << 27000;
        QTest::newRow("45 s, longer than the window") << 45000;
    }
    void chunkLengthsDecode()
    {
        QFETCH(int, ms);
        // The first row writes the model and loads the engine, and later rows reuse both, which
        // also shows that one engine can decode chunks of changing length in turn. Loading the
        // library here lets this slot run by itself; if it is already bound, load() just returns
        // true.
        if (!m_engine) {
            auto &wl = MCsWhisperDynLoader::instance();
            QVERIFY2(wl.load(binDir() + QStringLiteral("/libwhisper.so")), qPrintable(wl.lastError()));
            m_model = m_dir.filePath(QStringLiteral("tiny.bin"));
            QVERIFY(MCsTinyWhisperModel::write(m_model));
            m_engine = std::make_unique<MCsWhisperEngineVulkan>();
            QVERIFY2(m_engine->initModel(m_model, false, 0, false), qPrintable(m_engine->lastError()));
        }
        const auto segs = m_engine->transcribe(fmt(16000, 2, QAudioFormat::Int16), toneInt16Stereo(16000, ms, 0.3),
                                               QStringLiteral("hello world"), "en", false);
        QVERIFY2(!segs.isEmpty(), qPrintable(m_engine->lastError()));
        QCOMPARE(segs.first().text.trimmed(), QString::fromUtf8(MCsTinyWhisperModel::kText).trimmed());
        // Times count from the start of the chunk passed in, so the first segment starts at 0 even
        // though the engine has decoded other chunks before.
        QCOMPARE(segs.first().startMs, 0);
        QCOMPARE(segs.first().endMs, qint64(MCsTinyWhisperModel::kSegmentEndMs));
    }

    void gpuQueriesWithoutBackend()
    {
        MCsWhisperEngineVulkan engine;
        // The count is -1 when no backend is loaded, which keeps that case apart from a loaded
        // backend that lists 0 devices.
        QCOMPARE(engine.gpu_getDeviceCount(), -1);
        QCOMPARE(engine.lastError(), QStringLiteral("Vulkan GPU backend not loaded, cannot call gpu_getDeviceCount"));
        QVERIFY(engine.gpu_getDeviceDescription(0).isEmpty());
        QCOMPARE(engine.lastError(), QStringLiteral("Vulkan GPU backend not loaded, cannot call gpu_getDeviceDescription"));
        size_t a = 0, b = 0;
        QVERIFY(!engine.gpu_getDeviceMemory(0, &a, &b));
        QCOMPARE(engine.lastError(), QStringLiteral("Vulkan GPU backend not loaded, cannot call gpu_getDeviceMemory"));
        QVERIFY(!engine.gpu_getBufferType(0));
        QCOMPARE(engine.lastError(), QStringLiteral("Vulkan GPU backend not loaded, cannot call gpu_getBufferType"));
        // The path does not exist either, yet the error names the backend: that check comes before
        // the model file is looked at.
        QVERIFY(!engine.switchToGPU(QStringLiteral("/x.bin"), 0));
        QCOMPARE(engine.lastError(), QStringLiteral("Vulkan GPU backend not loaded, cannot call switchToGPU"));

        // No library path has been set on this engine, and an empty one is reported differently
        // from a path with no file behind it.
        QVERIFY(!engine.loadGpuBackend());
        QCOMPARE(engine.lastError(), QStringLiteral("Vulkan GPU backend library path is empty"));
        engine.setGpuLibraryPath(QStringLiteral("/nonexistent/libggml-vulkan.so"));
        QVERIFY(!engine.loadGpuBackend());
        QCOMPARE(engine.lastError(), QStringLiteral("Vulkan GPU backend library not found: /nonexistent/libggml-vulkan.so"));
        // A library without the Vulkan entries is refused by name.
        engine.setGpuLibraryPath(binDir() + QStringLiteral("/libggml-base.so"));
        // libggml-base.so exists, so this gets past the file check and fails on the first Vulkan
        // function it looks up. The backend must then count as not loaded.
        QVERIFY(!engine.loadGpuBackend());
        QCOMPARE(engine.lastError(), QStringLiteral("Failed to resolve Vulkan GPU function: ggml_backend_vk_init"));
        QVERIFY(!engine.isBackendLoaded());
    }

    void adapterAbortAndGpuIndex()
    {
        MCsVoiceEngineAdapterVulkanImpl adapter(binDir());
        // The two identical calls are expected to answer differently, false and then true, so the
        // adapter has to remember the first request.
        QVERIFY(!adapter.abort());
        QVERIFY(adapter.abort());
        // No backend is loaded in this adapter, so even index 0 has no buffer type and gives -1.
        QCOMPARE(adapter.gpuBufferTypeIndex(0), -1);
        QCOMPARE(adapter.languages().size(), 99);
        QVERIFY(adapter.languages().contains(QStringLiteral("haw")));
        // "cn" is accepted by convertScript() to choose Simplified characters, but it is not one
        // of the listed languages.
        QVERIFY(!adapter.languages().contains(QStringLiteral("cn")));
        // Without libggml-vulkan.so beside the program GPU use fails with the loader's reason.
        QTemporaryDir noBackend;
        MCsVoiceEngineAdapterVulkanImpl bare(noBackend.path());
        // The adapter looks for the backend in the directory given to its constructor. The error
        // is about that library and not about the model, which does not exist either.
        QVERIFY(!bare.initModel(QStringLiteral("/x.bin"), true, 0, false));
        QCOMPARE(bare.lastError(),
                 QStringLiteral("Vulkan GPU backend library not found: %1/libggml-vulkan.so").arg(noBackend.path()));
    }

    void chineseScriptConversion_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<QString>("input");
        QTest::addColumn<QString>("expected");
        // The language picks the target script, whatever script the input is in. The match is
        // exact, so "CN" below leaves the text alone.
        QTest::newRow("cn gives Simplified") << "cn" << QStringLiteral("漢語說話") << QStringLiteral("汉语说话");
        QTest::newRow("zh gives Traditional") << "zh" << QStringLiteral("汉语说话") << QStringLiteral("漢語說話");
        QTest::newRow("CN is not converted") << "CN" << QStringLiteral("漢語") << QStringLiteral("漢語");
        QTest::newRow("en is not converted") << "en" << QStringLiteral("汉语") << QStringLiteral("汉语");
    }
    void chineseScriptConversion()
    {
        QFETCH(QString, language);
        QFETCH(QString, input);
        QFETCH(QString, expected);
        MCsVoiceEngineAdapterVulkanImpl adapter(binDir());
        // Checked first so that converters that failed to load show up here and not as text that
        // came back unchanged.
        QVERIFY(adapter.hasConverters());
        QCOMPARE(adapter.convertScript(input, language), expected);
    }

    void hallucinationFilter_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("hallucination");
        QTest::newRow("empty") << "   " << true;
        QTest::newRow("punctuation only") << " ... !?" << true;
        // Only one character is left once the space and the full stop are ignored, which is too
        // little to count as speech.
        QTest::newRow("one character") << " a." << true;
        QTest::newRow("phrase any case") << " THANK YOU FOR WATCHING!" << true;
        QTest::newRow("chinese phrase") << QStringLiteral("请订阅我的频道") << true;
        // "abcdefg" three times is 21 characters and is caught as repetition. The next row repeats
        // "abcde" four times but has only 20 characters, and that length is still let through.
        QTest::newRow("21 chars three repeats") << "abcdefgabcdefgabcdefg" << true;
        QTest::newRow("20 chars never repetition") << "abcdeabcdeabcdeabcde" << false;
        QTest::newRow("normal speech") << " hello world, this is a test" << false;
    }
    void hallucinationFilter()
    {
        QFETCH(QString, text);
        QFETCH(bool, hallucination);
        // The filter works on the text alone, so an engine without a model is enough.
        MCsWhisperEngineVulkan engine;
        QCOMPARE(engine.isHallucination(text), hallucination);
    }

    void pcmConversion_data()
    {
        QTest::addColumn<int>("rate");
        QTest::addColumn<double>("amplitude");
        QTest::addColumn<int>("expectedFrames");
        QTest::addColumn<double>("expectedPeak");
        // Quiet audio is raised towards a peak of 0.95: 0.95 / 0.05 is a gain of 19.
        QTest::newRow("48k stereo quiet raised by 19") << 48000 << 0.05 << 16000 << 0.95;
        // Reaching 0.95 from 0.002 would take a gain of 475; the limit of 20 gives 0.002 * 20 =
        // 0.04 instead, so near silence is not blown up into loud noise.
        QTest::newRow("48k stereo very quiet capped at 20") << 48000 << 0.002 << 16000 << 0.04;
        // A peak of 0.5 is loud enough to be left as it is, although a gain of 1.9 would bring it
        // to 0.95.
        QTest::newRow("16k stereo loud unchanged") << 16000 << 0.5 << 16000 << 0.5;
    }
    void pcmConversion()
    {
        QFETCH(int, rate);
        QFETCH(double, amplitude);
        QFETCH(int, expectedFrames);
        QFETCH(double, expectedPeak);
        MCsWhisperEngineVulkan engine;
        const auto out = engine.toWhisperInput(fmt(rate, 2, QAudioFormat::Int16), toneInt16Stereo(rate, 1000, amplitude));
        // One second should give 16000 samples; up to 199 more or fewer, about 12 ms, are allowed
        // for rate conversion.
        QVERIFY(std::abs(int(out.size()) - expectedFrames) < 200);
        float peak = 0;
        for (float v : out)
            peak = std::max(peak, std::fabs(v));
        // The tolerance is 5% of the expected peak, so the very quiet row is held to within 0.002
        // of 0.04.
        QVERIFY2(std::abs(peak - expectedPeak) < expectedPeak * 0.05, qPrintable(QString::number(peak)));
    }

    // Float input can exceed 1.0, unlike 16-bit input, and is then scaled down. The largest
    // magnitude, 2.0, sets the factor: 0.95 / 2.0 = 0.475.
    void pcmConversionAttenuatesFloatAboveOne()
    {
        MCsWhisperEngineVulkan engine;
        QByteArray pcm(16000 * 4, 0);
        auto *p = reinterpret_cast<float *>(pcm.data());
        p[10] = 2.0f;
        p[20] = -1.5f;
        const auto out = engine.toWhisperInput(fmt(16000, 1, QAudioFormat::Float), pcm);
        // The input is already 16 kHz mono, so the count is exact and sample 10 stays at index 10,
        // which the next check relies on.
        QCOMPARE(int(out.size()), 16000);
        QCOMPARE(out[10], 0.95f);
        // A format with no channels has no frame size to divide the bytes by; an empty result is
        // expected.
        QVERIFY(engine.toWhisperInput(fmt(16000, 0, QAudioFormat::Float), pcm).empty());
    }

    // Qt Test calls this after the last slot. It frees the shared engine while the model's
    // directory still exists.
    void cleanupTestCase() { m_engine.reset(); }

private:
    // Removed with its contents when the test object is destroyed. It is declared before m_engine,
    // so it outlives the engine.
    QTemporaryDir m_dir;
    QString m_model;
    // Null until the first row of chunkLengthsDecode creates it.
    std::unique_ptr<MCsWhisperEngineVulkan> m_engine;
};

QTEST_GUILESS_MAIN(TestWhisperBinding)
#include "tst_whisper_binding.moc"
