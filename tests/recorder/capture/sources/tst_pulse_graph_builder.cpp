// The graph builder's topologies for every mix of microphones and PC-sound
// sources: which nodes exist, how content and reverse (far-end) paths are
// wired, and the refusals (nothing configured, a duplicate source id).
#include "recorder/capture/sources/MCsAudioDeviceList.h"
#include "recorder/capture/graph/MCsMediaGraph.h"
#include "recorder/capture/sources/MCsMediaGraphBuilder.h"
#include "recorder/capture/support/PulseTestAudio.h"

#include <QtTest>

#include <memory>
#include "tests/support/SoundTestMain.h"

using namespace PulseTestAudio;

namespace {
// Matches on the device id, not on the display name. A null device comes back when the microphone
// is not listed, so callers test isNull() before relying on it.
QAudioDevice micDevice()
{
    for (const QAudioDevice &d : listMicrophoneInputs())
        if (d.id() == QByteArray(kMicSource))
            return d;
    return {};
}
} // namespace

// Qt Test runs each private slot as a test and pairs a _data slot with the slot of the same name.
// As the class is declared in a .cpp file, the moc include at the end must stay or its meta-object
// code is missing.
class TestPulseGraphBuilder : public QObject
{
    Q_OBJECT

private slots:
    // Each row gives its values in the order the columns are added. The last column counts only
    // links that leave a reverse port, so a far end wired directly to the microphone counts as 0.
    void buildsTopology_data()
    {
        QTest::addColumn<int>("mics");
        QTest::addColumn<int>("loopbacks");
        QTest::addColumn<bool>("reverseMixer");
        QTest::addColumn<int>("reverseConnections"); // graph connections on the reverse port
        QTest::newRow("one microphone") << 1 << 0 << false << 0;
        QTest::newRow("one PC sound") << 0 << 1 << false << 0;
        QTest::newRow("microphone and PC sound: direct far end") << 1 << 1 << false << 0;
        QTest::newRow("two microphones, one PC sound") << 2 << 1 << false << 0;
        QTest::newRow("two PC sounds: reverse mixer") << 1 << 2 << true << 2;
        // No microphone: nothing to clean, so no far-end path is wired.
        QTest::newRow("two PC sounds, no microphone") << 0 << 2 << true << 0;
    }
    void buildsTopology()
    {
        QFETCH(int, mics);
        QFETCH(int, loopbacks);
        QFETCH(bool, reverseMixer);
        QFETCH(int, reverseConnections);
        const QAudioDevice mic = micDevice();
        QVERIFY(!mic.isNull());
        MCsMediaGraphBuilder b;
        b.setOutputFormat(MCsAudioFormat(48000, 2, 16, false));
        QStringList sourceIds;
        // The same device is added repeatedly with no id set, so the builder has to make up a
        // different id for each source.
        for (int i = 0; i < mics; ++i) {
            MCsMicSourceConfig c;
            c.device = mic;
            c.echoCancellation = true;
            c.voiceDetection = false;
            sourceIds << b.addMicSource(c);
        }
        for (int i = 0; i < loopbacks; ++i)
            sourceIds << b.addLoopbackSource({QString(), QLatin1String(kSpeakerSink), MCsAudioFormat(48000, 2, 16, false)});
        // A refused source returns an empty id, which would show up here.
        QVERIFY(!sourceIds.contains(QString()));
        QCOMPARE(QSet<QString>(sourceIds.begin(), sourceIds.end()).size(), mics + loopbacks); // ids unique
        // The caller owns the built graph. It is declared after the builder and so is destroyed
        // before it.
        std::unique_ptr<MCsMediaGraph> graph(b.build(0.5f));
        QVERIFY2(graph, qPrintable(b.lastError()));
        QCOMPARE(bool(b.reverseMixer()), reverseMixer);
        QCOMPARE(b.micNodes().size(), mics);
        QCOMPARE(b.loopbackNodes().size(), loopbacks);
        QVERIFY(b.audioMixer() && b.outputNode());
        const QStringList nodes = graph->nodeIds();
        QVERIFY(nodes.contains(QStringLiteral("audio_mixer")) && nodes.contains(QStringLiteral("audio_output")));
        QCOMPARE(nodes.contains(QStringLiteral("reverse_mixer")), reverseMixer);

        int content = 0;
        int reverse = 0;
        // Links are sorted by source port first, so a reverse link can never pass as content. With
        // one microphone and two PC sounds this gives content 3 and reverse 2. Links that fit
        // neither branch are not counted.
        for (const MCsMediaGraph::Connection &c : graph->connections()) {
            if (c.sourcePort == MCsPort::Reverse) {
                ++reverse;
                QCOMPARE(c.targetId, QStringLiteral("reverse_mixer"));
            } else if (c.targetId == QStringLiteral("audio_mixer")) {
                ++content;
            }
        }
        // Every source feeds the mixer exactly once, PC sound through its content port.
        QCOMPARE(content, mics + loopbacks);
        QCOMPARE(reverse, reverseConnections);
        QCOMPARE(b.micDeviceIds().size(), mics);
        // Device names are kept once per source, not merged: two PC sounds on one sink give the
        // name twice.
        QCOMPARE(b.loopbackDeviceIds(), QStringList(QList<QString>(loopbacks, QLatin1String(kSpeakerSink))));
    }

    void refusesEmptyAndDuplicateSources()
    {
        MCsMediaGraphBuilder b;
        b.setOutputFormat(MCsAudioFormat(48000, 2, 16, false));
        std::unique_ptr<MCsMediaGraph> none(b.build(0.5f));
        QVERIFY(!none);
        QVERIFY2(b.lastError().startsWith(QLatin1String("Error:")), qPrintable(b.lastError()));
        const MCsLoopbackSourceConfig pc{QStringLiteral("loopback_x"), QLatin1String(kSpeakerSink),
                                         MCsAudioFormat(48000, 2, 16, false)};
        // An id set by the caller is kept as it is.
        QCOMPARE(b.addLoopbackSource(pc), QStringLiteral("loopback_x"));
        QVERIFY(b.addLoopbackSource(pc).isEmpty()); // same id twice
        MCsMicSourceConfig mic;
        mic.id = QStringLiteral("mic_x");
        mic.device = micDevice();
        QCOMPARE(b.addMicSource(mic), QStringLiteral("mic_x"));
        QVERIFY(b.addMicSource(mic).isEmpty());
        std::unique_ptr<MCsMediaGraph> graph(b.build(0.5f));
        QVERIFY2(graph, qPrintable(b.lastError()));
        // The refused duplicates left the first source of each kind in place, and the build still
        // succeeds.
        QCOMPARE(b.loopbackNodes().size(), 1);
        QCOMPARE(b.micNodes().size(), 1);
        // Clearing takes the sources away, so the next build is refused as on a new builder, while
        // the earlier graph is still held.
        b.clear();
        std::unique_ptr<MCsMediaGraph> cleared(b.build(0.5f));
        QVERIFY(!cleared);
    }
};

MCS_SOUND_TEST_MAIN(TestPulseGraphBuilder)
#include "tst_pulse_graph_builder.moc"
