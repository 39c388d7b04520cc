// whisper.cpp's Vulkan backend as the recorder finds it beside the programs:
// device queries and one decode of the tiny model on a listed device (the
// software device llvmpipe where there is no GPU), and the controller's CPU
// fallback in a process that sees no device at all.
#include "support/MCsTinyWhisperModel.h"
#include "support/VoiceTestFormats.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/MCsVoiceEngineAdapterVulkanImpl.h"
#include "recorder/voice/MCsWhisperDynLoader.h"

#include <QElapsedTimer>
#include <QProcess>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

using VoiceTestFormats::mono16k;

namespace {
QString binDir() { return QStringLiteral(MCS_BINARY_DIR "/bin"); }

// Set for the child process that checks the fallback; it keeps the
// environment its parent chose.
constexpr const char *kChildVariable = "MCS_VULKAN_TEST_CHILD";
// llvmpipe runs the decoder some 600 times slower than the CPU backend: one
// short chunk is enough for the GPU path.
constexpr int kChunkMs = 1000;
constexpr int kDecodeWaitMs = 600000;

QByteArray toneFloatMono(int rate, int ms)
{
    const int frames = rate * ms / 1000;
    QByteArray pcm(frames * int(sizeof(float)), Qt::Uninitialized);
    auto *p = reinterpret_cast<float *>(pcm.data());
    for (int i = 0; i < frames; ++i)
        p[i] = float(0.3 * std::sin(2 * M_PI * 440.0 * i / rate));
    return pcm;
}
} // namespace

class TestWhisperVulkan : public QObject
{
    Q_OBJECT
private:
    QTemporaryDir m_dir;
    QString m_model;
    bool m_child = false;

private slots:
    void initTestCase()
    {
        m_child = qEnvironmentVariableIsSet(kChildVariable);
        // ggml lists only real GPUs unless devices are named by index; index 0
        // is the software device on a machine without a GPU. Must be set before
        // the backend creates its Vulkan instance (when libwhisper is loaded).
        if (!m_child && !qEnvironmentVariableIsSet("GGML_VK_VISIBLE_DEVICES"))
            qputenv("GGML_VK_VISIBLE_DEVICES", "0");
        m_model = m_dir.filePath(QStringLiteral("ggml-tiny-test.bin"));
        QVERIFY(MCsTinyWhisperModel::write(m_model));
        auto &wl = MCsWhisperDynLoader::instance();
        QVERIFY2(wl.load(binDir() + QStringLiteral("/libwhisper.so")), qPrintable(wl.lastError()));
    }

    void decodesOnListedDevice()
    {
        if (m_child)
            QSKIP("the child process only checks the fallback");
        if (!QFileInfo::exists(binDir() + QStringLiteral("/libggml-vulkan.so")))
            QSKIP("libggml-vulkan.so was not built on this machine (the build fell back to the CPU only)");
        MCsVoiceEngineAdapterVulkanImpl adapter(binDir());
        QVERIFY2(adapter.loadGpuBackend(), qPrintable(adapter.lastError()));
        const int count = adapter.gpu_getDeviceCount();
        QVERIFY(count >= 0);
        if (count == 0)
            QSKIP("no Vulkan device is listed here (mesa-vulkan-drivers gives a software one)");

        const QString description = adapter.gpu_getDeviceDescription(0);
        QVERIFY(!description.isEmpty());
        QVERIFY(adapter.gpu_getDeviceDescription(count).isEmpty());
        size_t freeBytes = 0, totalBytes = 0;
        QVERIFY(adapter.gpu_getDeviceMemory(0, &freeBytes, &totalBytes));
        QVERIFY(totalBytes > 0);
        QVERIFY(freeBytes <= totalBytes);
        QCOMPARE(adapter.gpuBufferTypeIndex(0), 0);
        QCOMPARE(adapter.gpuBufferTypeIndex(count), -1);

        QVERIFY(!adapter.initModel(m_model, true, count, false));
        QCOMPARE(adapter.lastError(),
                 QStringLiteral("Invalid GPU device index %1, only %1 devices available").arg(count));

        // The first run on a machine is spent compiling the backend's pipelines
        // for llvmpipe (then cached by Mesa); flash attention needs fewer of
        // them: about 45 s instead of 60 on one core.
        QVERIFY2(adapter.initModel(m_model, true, 0, true), qPrintable(adapter.lastError()));
        QVERIFY(adapter.isUsingGpu());
        QElapsedTimer timer;
        timer.start();
        const auto segs = adapter.transcribe(mono16k(), toneFloatMono(16000, kChunkMs), QString(), "en", false);
        qInfo().noquote() << "decoded" << kChunkMs << "ms on" << description << "in" << timer.elapsed() << "ms";
        QVERIFY2(!segs.isEmpty(), qPrintable(adapter.lastError()));
        QCOMPARE(segs.first().text.trimmed(), QString::fromUtf8(MCsTinyWhisperModel::kText).trimmed());
        QCOMPARE(segs.first().startMs, 0);

        // Back to the CPU with the same model, as the window's switch does.
        QVERIFY2(adapter.switchToCPU(QString()), qPrintable(adapter.lastError()));
        QVERIFY(!adapter.isUsingGpu());
        QVERIFY(adapter.isModelLoaded());
    }

    void controllerWithoutDeviceRunsOnCpu_data()
    {
        QTest::addColumn<QStringList>("environment");
        // A machine without a GPU: the software device is there but not listed.
        QTest::newRow("no GPU") << QStringList();
        // A machine without any Vulkan driver: the backend cannot even create its instance.
        QTest::newRow("no Vulkan driver") << QStringList{QStringLiteral("VK_ICD_FILENAMES=/nonexistent/icd.json"),
                                                         QStringLiteral("VK_DRIVER_FILES=/nonexistent/icd.json")};
    }
    void controllerWithoutDeviceRunsOnCpu()
    {
        if (m_child)
            QSKIP("the child process only checks the fallback");
        QFETCH(QStringList, environment);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.remove(QStringLiteral("GGML_VK_VISIBLE_DEVICES"));
        env.insert(QLatin1String(kChildVariable), QStringLiteral("1"));
        for (const QString &pair : environment)
            env.insert(pair.section(QLatin1Char('='), 0, 0), pair.section(QLatin1Char('='), 1));
        QProcess child;
        child.setProcessEnvironment(env);
        child.setProcessChannelMode(QProcess::MergedChannels);
        child.start(QCoreApplication::applicationFilePath(), {QStringLiteral("childInitsOnCpu")});
        QVERIFY(child.waitForStarted());
        QVERIFY(child.waitForFinished(kDecodeWaitMs));
        const QString output = QString::fromLocal8Bit(child.readAll());
        QVERIFY2(child.exitStatus() == QProcess::NormalExit && child.exitCode() == 0, qPrintable(output));
        QVERIFY2(output.contains(QLatin1String("PASS   : TestWhisperVulkan::childInitsOnCpu()")), qPrintable(output));
    }

    // Runs in the child process started above.
    void childInitsOnCpu()
    {
        if (!m_child)
            QSKIP("runs as the child of controllerWithoutDeviceRunsOnCpu");
        MCsVoice2TextController controller(binDir());
        QString error;
        QVERIFY(!controller.checkGpuBackend(error));
        QVERIFY2(error == QLatin1String("No GPU devices available for the current backend")
                     || error.startsWith(QLatin1String("Failed to load GPU backend: ")),
                 qPrintable(error));

        QSignalSpy init(&controller, &MCsVoice2TextController::initFinished);
        controller.initAsync(m_model, 0);
        QVERIFY(init.wait(kDecodeWaitMs) || !init.isEmpty());
        QVERIFY2(init.first().at(0).toBool(), qPrintable(init.first().at(1).toString()));
        QVERIFY2(init.first().at(1).toString().startsWith(QLatin1String("Init success (Running on CPU: ")),
                 qPrintable(init.first().at(1).toString()));
        auto *adapter = controller.adapter();
        QVERIFY(adapter);
        QVERIFY(!adapter->isUsingGpu());
        const auto segs = adapter->transcribe(mono16k(), toneFloatMono(16000, kChunkMs), QString(), "en", false);
        QVERIFY2(!segs.isEmpty(), qPrintable(adapter->lastError()));
        QCOMPARE(segs.first().text.trimmed(), QString::fromUtf8(MCsTinyWhisperModel::kText).trimmed());
    }
};

QTEST_GUILESS_MAIN(TestWhisperVulkan)
#include "tst_whisper_vulkan.moc"
