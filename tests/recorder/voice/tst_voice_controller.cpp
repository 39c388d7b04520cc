// The voice-to-text controller and its inference worker with the real
// libwhisper.so beside the programs and the tiny model.
#include "support/MCsTinyWhisperModel.h"
#include "support/VoiceTestFormats.h"
#include "recorder/voice/InferWorker.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsVoiceEngineAdapter.h"
#include "recorder/voice/MCsWhisperEngineBase.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QSemaphore>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <memory>

using VoiceTestFormats::stereo48k;

namespace {
// MCS_BINARY_DIR must be a string literal macro, because it is joined to "/bin" at compile time.
QString binDir() { return QStringLiteral(MCS_BINARY_DIR "/bin"); }

// Five seconds at 48000 frames of 4 bytes each: 48000 * 4 * 5 = 960000 bytes. One byte in 64 is
// set, which is one frame in 16, so the chunk is not pure zeros.
QByteArray chunk5s(char fill = 1)
{
    QByteArray pcm(48000 * 4 * 5, 0);
    for (int i = 0; i < pcm.size(); i += 64)
        pcm[i] = fill;
    return pcm;
}

// An engine whose decode holds until the test lets it go, whatever abort
// says: a decode that outlives the controller's bounded stop. It notes
// whether it was destroyed while a decode was inside it.
struct HeldDecodeState
{
    // Released by the decode as it begins, so a test that acquires it knows the worker is inside
    // transcribe().
    QSemaphore entered;
    // Each decode takes one permit here before it can return, so the test must release one per
    // decode.
    QSemaphore letGo;
    // Lives in the shared state rather than in the adapter, so the test can still read it after
    // the adapter is gone.
    std::atomic<bool> alive{true};
    std::atomic<bool> destroyedUnderDecode{false};
    std::atomic<bool> decoding{false};
};

// Reports a loaded model without reading one, so the test needs no model file and decides by
// semaphore alone how long a decode lasts.
class HeldDecodeAdapter : public MCsVoiceEngineAdapter
{
public:
    explicit HeldDecodeAdapter(std::shared_ptr<HeldDecodeState> state) : m_state(std::move(state)) {}
    ~HeldDecodeAdapter() override
    {
        if (m_state->decoding)
            m_state->destroyedUnderDecode = true;
        // Cleared last. The test waits for this flag and then reads destroyedUnderDecode, which
        // must hold its final value by then.
        m_state->alive = false;
    }
    QSet<QString> languages() const override { return {QStringLiteral("en")}; }
    bool initModel(const QString &, bool, int, bool) override { return true; }
    void release() override {}
    bool switchToGPU(const QString &, int) override { return false; }
    bool switchToCPU(const QString &) override { return false; }
    MCsWhisperEngineBase *engine() const override { return nullptr; }
    bool isModelLoaded() const override { return true; }
    bool isUsingGpu() const override { return false; }
    bool isBusy() const override { return m_state->decoding; }
    QString lastError() const override { return {}; }
    QString modelPath() const override { return {}; }
    bool abort() override { return true; } // asked, but this decode goes on
    QList<MCsVoiceSegment> transcribe(const QAudioFormat &, const QByteArray &, const QString &, const char *,
                                      bool) override
    {
        // Set before entered is released, so that a test which has acquired entered is sure to see
        // decoding as true.
        m_state->decoding = true;
        m_state->entered.release();
        m_state->letGo.acquire();
        // What the real engine does after its decode: the script converters,
        // members of the engine, turn the text.
        const QString text = m_converted.toUpper();
        // Cleared after m_converted has been read, so that destroying the adapter during that read
        // still counts as destroyed under a decode.
        m_state->decoding = false;
        return {MCsVoiceSegment{text, 0, 1000}};
    }
    int tokenCount(const QString &) override { return 0; }
    bool loadGpuBackend() override { return false; }
    bool isGpuBackendLoaded() const override { return false; }
    int gpu_getDeviceCount() override { return 0; }
    QString gpu_getDeviceDescription(int) override { return {}; }
    bool gpu_getDeviceMemory(int, size_t *, size_t *) override { return false; }
    int gpuBufferTypeIndex(int) override { return -1; }

private:
    std::shared_ptr<HeldDecodeState> m_state;
    // Read after the hold ends, which makes the decode depend on the adapter itself still existing
    // and not just on the shared state.
    QString m_converted = QStringLiteral("held");
};

QStringList g_prompts;
// A message handler is a plain function without state of its own, so the handler to forward to has
// to be kept in a global.
QtMessageHandler g_previous = nullptr;
// Collects the text after the marker, whose length is 14: "Previous text: hello world" is stored
// as "hello world". Each message is also passed on, so the log and Qt Test's own message checks
// keep working.
void captureHandler(QtMsgType type, const QMessageLogContext &ctx, const QString &msg)
{
    const int at = msg.indexOf(QLatin1String("Previous text:"));
    if (at >= 0)
        g_prompts.append(msg.mid(at + 14).trimmed());
    if (g_previous)
        g_previous(type, ctx, msg);
}
} // namespace

// Each test builds its own controller; the model file is written once and shared. Results arrive
// as signals, so the tests wait by running the event loop. The 240000 ms limits are ceilings for
// slow machines, not expected durations.
class TestVoiceController : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_model;

    // Holds the controller's mutex over both the lookup and the use of the worker. Gives false
    // when there is no worker or when the worker refuses the chunk.
    bool enqueue(MCsVoice2TextController &c, const QByteArray &pcm)
    {
        QMutexLocker lock(&c.mutex());
        InferWorker *w = c.workerLocked();
        return w && w->enqueue(pcm);
    }

    // Returns the success flag, the signal's first argument, and hands out its message, the
    // second. A timeout gives false and leaves message untouched.
    bool loadModel(MCsVoice2TextController &c, QString *message = nullptr)
    {
        // Created before initAsync() so that the signal cannot slip by unrecorded.
        QSignalSpy init(&c, &MCsVoice2TextController::initFinished);
        c.initAsync(m_model, 0);
        // wait() counts only signals that arrive while it runs, so the isEmpty() check accepts one
        // that came earlier.
        if (!init.wait(240000) && init.isEmpty())
            return false;
        if (message)
            *message = init.first().at(1).toString();
        return init.first().at(0).toBool();
    }

private slots:
    // Qt Test runs this before the other tests and skips them all if it fails, so they can rely on
    // m_model.
    void initTestCase()
    {
        m_model = m_dir.filePath(QStringLiteral("ggml-tiny-test.bin"));
        QVERIFY(MCsTinyWhisperModel::write(m_model));
    }

    void startChecksLanguage_data()
    {
        QTest::addColumn<QString>("language");
        QTest::addColumn<bool>("ok");
        QTest::addColumn<QString>("errorStart");
        QTest::newRow("cn is accepted") << "cn" << true << QString();
        QTest::newRow("en") << "en" << true << QString();
        // The check is case sensitive: "cn" passes and "CN" does not.
        QTest::newRow("CN is not") << "CN" << false << QStringLiteral("language is invalied! accepted are ");
        QTest::newRow("empty") << "" << false << QStringLiteral("language is empty!");
    }
    void startChecksLanguage()
    {
        QFETCH(QString, language);
        QFETCH(bool, ok);
        QFETCH(QString, errorStart);
        MCsVoice2TextController c(binDir());
        // No model has been loaded here, so a start is accepted or refused on the language alone.
        QCOMPARE(c.start(language, stereo48k()), ok);
        if (!ok)
            QVERIFY2(c.lastError().startsWith(errorStart), qPrintable(c.lastError()));
    }

    void noGpuFallsBackToCpu()
    {
        MCsVoice2TextController c(binDir());
        QVERIFY(c.isWhisperAvailable());
        QString error;
        QVERIFY(!c.checkGpuBackend(error));
        const MCsGpuDeviceQuery q = c.queryGpuDevices();
        // The expected error depends on whether the backend library lies beside the programs. The
        // query code separates the cases: 0 when it loads but lists no device, -11 when it cannot
        // be loaded.
        if (QFileInfo::exists(binDir() + QStringLiteral("/libggml-vulkan.so"))) {
            // The backend loads; ggml lists no real GPU here (the software device is hidden).
            if (!q.devices.isEmpty())
                QSKIP("a Vulkan GPU is listed on this machine");
            QCOMPARE(error, QStringLiteral("No GPU devices available for the current backend"));
            QCOMPARE(q.code, 0);
        } else {
            QVERIFY2(error.startsWith(QLatin1String("Failed to load GPU backend: ")), qPrintable(error));
            QCOMPARE(q.code, -11);
            QVERIFY(q.devices.isEmpty());
        }

        QString message;
        // The failed GPU check above must not spoil the controller: loading on the same object
        // still succeeds.
        QVERIFY(loadModel(c, &message));
        QVERIFY2(message.contains(QLatin1String("Running on CPU")), qPrintable(message));
        QVERIFY(c.isInitialized());
        QVERIFY(!c.adapter()->isUsingGpu());
    }

    void missingModelFailsInit()
    {
        MCsVoice2TextController c(binDir());
        QSignalSpy init(&c, &MCsVoice2TextController::initFinished);
        c.initAsync(QStringLiteral("/nonexistent/ggml-base.bin"), 0);
        // A failed load must still emit initFinished, or callers would wait for it in vain.
        QVERIFY(init.wait(240000));
        QCOMPARE(init.first().at(0).toBool(), false);
        QVERIFY(!c.isInitialized());
    }

    void segmentsTimedFromReceivedAudioWithPromptFeedback()
    {
        g_prompts.clear();
        g_previous = qInstallMessageHandler(captureHandler);
        MCsVoice2TextController c(binDir());
        QVERIFY(loadModel(c));
        QSignalSpy segs(&c, &MCsVoice2TextController::segmentReady);
        QSignalSpy stopped(&c, &MCsVoice2TextController::receivingStopped);
        QVERIFY(c.start(QStringLiteral("en"), stereo48k()));
        for (int i = 0; i < 3; ++i)
            QVERIFY(enqueue(c, chunk5s()));
        // Each chunk's first segment is at 0..2 s of that chunk.
        QList<qint64> starts;
        // The list is rebuilt on each poll, so it holds every segment received so far once. The
        // third 5 s chunk begins at 10000 ms, so its start time marks the last chunk as decoded.
        QTRY_VERIFY_WITH_TIMEOUT(([&] {
                                     starts.clear();
                                     for (const auto &args : segs)
                                         starts.append(args.at(0).value<MCsVoiceSegment>().startMs);
                                     return starts.contains(10000);
                                 }()),
                                 240000);
        QVERIFY(starts.contains(0));
        QVERIFY(starts.contains(5000));
        for (const auto &args : segs) {
            const auto s = args.at(0).value<MCsVoiceSegment>();
            // Times are the chunk's offset plus the position inside the chunk: a segment ending 2
            // s into the third chunk runs from 10000 to 12000 ms.
            if (s.startMs == 10000)
                QCOMPARE(s.endMs, 10000 + MCsTinyWhisperModel::kSegmentEndMs);
            QCOMPARE(s.session, c.currentSession());
        }
        // The second and later chunks are decoded with the earlier text as prompt.
        QVERIFY(!g_prompts.isEmpty());
        QVERIFY(g_prompts.last().contains(QLatin1String("hello world")));

        // Draining: clearQueue stops the worker, which reports every result.
        {
            QMutexLocker lock(&c.mutex());
            c.workerLocked()->clearQueue();
        }
        QTRY_VERIFY_WITH_TIMEOUT(!stopped.isEmpty(), 240000);
        // The signal carries the whole result list, with at least one segment for each of the
        // three chunks.
        const int firstCount = stopped.last().at(0).value<QList<MCsVoiceSegment>>().size();
        QVERIFY(firstCount >= 3);
        QVERIFY(!enqueue(c, chunk5s())); // not accepting any more

        // A second start reuses the worker, restarts the time base, keeps old results.
        const quint64 firstSession = c.currentSession();
        QVERIFY(c.start(QStringLiteral("en"), stereo48k()));
        QVERIFY(c.currentSession() > firstSession);
        // Drops the first session's signals, so that first() below belongs to the new session.
        segs.clear();
        QVERIFY(enqueue(c, chunk5s()));
        QTRY_VERIFY_WITH_TIMEOUT(!segs.isEmpty(), 240000);
        // Had the time base run on, this chunk would start at 15000 ms, after the three earlier
        // ones.
        QCOMPARE(segs.first().at(0).value<MCsVoiceSegment>().startMs, 0);
        {
            QMutexLocker lock(&c.mutex());
            c.workerLocked()->clearQueue();
        }
        QTRY_VERIFY_WITH_TIMEOUT(stopped.size() >= 2, 240000);
        // The list is cumulative: it holds the first session's segments as well as the new ones.
        QVERIFY(stopped.last().at(0).value<QList<MCsVoiceSegment>>().size() > firstCount);
        qInstallMessageHandler(g_previous);
    }

    void stopWhileDecodingIsBoundedAndReleasesModel()
    {
        MCsVoice2TextController c(binDir());
        QVERIFY(loadModel(c));
        QVERIFY(c.start(QStringLiteral("en"), stereo48k()));
        // Queues 100 s of audio, so that plenty of work is left when stop() is called.
        for (int i = 0; i < 20; ++i)
            QVERIFY(enqueue(c, chunk5s()));
        // Makes sure that stop() meets a running decode and not an idle worker.
        QTRY_VERIFY_WITH_TIMEOUT(c.adapter()->isBusy(), 240000);
        QElapsedTimer t;
        t.start();
        c.stop();
        // Generous: the decode is aborted, and the wait is bounded regardless.
        QVERIFY(t.elapsed() < MCsVoice2TextController::kStopWaitMs + 5000);
        // The path is cleared by the time stop() returns, even if the model itself is released
        // later.
        QVERIFY(c.modelPath().isEmpty());
        // Released at once, or as soon as an aborted decode that outlived the wait ends.
        QTRY_VERIFY_WITH_TIMEOUT(!c.isInitialized(), 240000);
        QCOMPARE(c.start(QStringLiteral("en"), stereo48k()), true); // a new worker; model must be loaded again
    }

    // The window's teardown: the controller goes while a decode runs past the
    // bounded stop. The engine must outlive that decode and go after it.
    void destroyedWhileADecodeOutlivesTheStop()
    {
        auto state = std::make_shared<HeldDecodeState>();
        // The adapter is passed as a temporary and the test keeps no reference to it, so alive
        // shows just how long the controller and its worker hold the engine.
        auto *c = new MCsVoice2TextController(std::make_shared<HeldDecodeAdapter>(state));
        QVERIFY(c->start(QStringLiteral("en"), stereo48k()));
        QVERIFY(enqueue(*c, chunk5s()));
        QVERIFY(state->entered.tryAcquire(1, 240000));
        // Has to be registered before the delete that triggers the warning. Qt Test fails the test
        // if the message does not come.
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("inference thread did not end within"));
        delete c; // waits kStopWaitMs for the thread, then leaves it
        QVERIFY(state->alive);
        QVERIFY(state->decoding);
        state->letGo.release();
        // The worker and with it the engine go once the decode has returned.
        QTRY_VERIFY_WITH_TIMEOUT(!state->alive, 240000);
        QVERIFY(!state->destroyedUnderDecode);
    }

    // A file that is not a model fails to load with the loader's own reason.
    void notAModelFailsWithTheLoadersReason()
    {
        // A name other than m_model's, so the good model in the same folder is not overwritten.
        const QString path = m_dir.filePath(QStringLiteral("ggml-base.bin"));
        {
            // The inner scope closes the file, which flushes the data to disk before the
            // controller opens it.
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
            QByteArray noise(1 << 20, Qt::Uninitialized);
            for (int i = 0; i < noise.size(); ++i)
                noise[i] = char((i * 7919 + 13) % 251);
            f.write(noise);
        }
        MCsVoice2TextController c(binDir());
        QSignalSpy init(&c, &MCsVoice2TextController::initFinished);
        c.initAsync(path, 0);
        QVERIFY(init.wait(240000) || !init.isEmpty());
        QCOMPARE(init.first().at(0).toBool(), false);
        const QString message = init.first().at(1).toString();
        QVERIFY2(message.startsWith(QLatin1String("Failed to initialize Whisper context with Vulkan backend")),
                 qPrintable(message));
        // The loader's reason must reach the caller inside the message, after the general prefix.
        QVERIFY2(message.contains(QLatin1String("invalid model data (bad magic)")), qPrintable(message));
        QVERIFY(!c.isInitialized());
    }

    // Values outside 0 to 1 are stored as the nearest bound: 1.5 becomes 1 and -0.2 becomes 0,
    // while 0.55 stays as it is.
    void noSpeechThresholdIsClamped_data()
    {
        QTest::addColumn<float>("in");
        QTest::addColumn<float>("stored");
        QTest::newRow("above one") << 1.5f << 1.0f;
        QTest::newRow("below zero") << -0.2f << 0.0f;
        QTest::newRow("inside") << 0.55f << 0.55f;
    }
    void noSpeechThresholdIsClamped()
    {
        QFETCH(float, in);
        QFETCH(float, stored);
        MCsVoice2TextController c(binDir());
        c.setNoSpeechThreshold(in, QStringLiteral("[Unrecognized]"));
        // Read back from the engine itself, which exists before any model is loaded.
        QCOMPARE(c.adapter()->engine()->noSpeechThreshold(), stored);
    }
};

// Runs the tests under a QCoreApplication: signals and timers work, and no display is needed.
QTEST_GUILESS_MAIN(TestVoiceController)
#include "tst_voice_controller.moc"
