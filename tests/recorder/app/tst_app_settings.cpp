/*
 * Checks how MCsAppSettings loads, corrects, stores and reports its values, using a store of its
 * own that the tests also open directly through rawStore(). The usual path is to write raw values,
 * call load(), and compare toVariantMap() or a getter; the other direction calls setters and
 * save(), then reads the raw store. The settings object is one instance for the process, so init()
 * empties the store and reloads before each test and each data row. Raw writes must be synced
 * before load(), or the instance might not see them.
 */
#include "recorder/app/MCsAppSettings.h"

#include <QSettings>
#include <QSignalSpy>
#include <QtTest>

namespace {
// With kApp this names a store apart from the other tests' stores; both also form the expected
// file path below, Vaskel Laboratory/PurlwaveXSettingsTest.conf.
const char *const kOrg = "Vaskel Laboratory";
const char *const kApp = "PurlwaveXSettingsTest";

QSettings rawStore()
{
    // QSettings cannot be copied. Returning the temporary directly works because C++17 builds it
    // in the caller's variable; a named local here would not compile.
    return QSettings(QSettings::NativeFormat, QSettings::UserScope, QLatin1String(kOrg), QLatin1String(kApp));
}
} // namespace

class TestAppSettings : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // QtTest calls this before the first init(), so the names are in place when the instance
        // is first used and loaded.
        MCsAppSettings::setStoreNames(QLatin1String(kOrg), QLatin1String(kApp));
    }

    // Loading from an emptied store brings every test back to the defaults, and it also drops
    // holds left by an earlier test, as load() ends them.
    void init()
    {
        QSettings store = rawStore();
        store.clear();
        store.sync();
        MCsAppSettings::instance().load();
    }

    void storeIsNativeIniUnderTheUsersConfigFolder()
    {
        // The store is empty at this point, so the defaults checked below get into the file only
        // through save().
        MCsAppSettings::instance().save();
        const QString expected = QDir(qEnvironmentVariable("XDG_CONFIG_HOME"))
                                     .filePath(QStringLiteral("%1/%2.conf").arg(kOrg, kApp));
        QVERIFY2(QFileInfo::exists(expected), qPrintable(expected));
        // Opened by path as a plain INI file, so the check does not depend on the store names
        // being resolved the same way twice.
        QSettings ini(expected, QSettings::IniFormat);
        QCOMPARE(ini.value("Audio/OutputFormat").toString(), QStringLiteral("MP3"));
        // The stop time is held in minutes but stored under a key that says seconds. The value is
        // not converted: 5 means five minutes. Renaming the key would lose the setting in existing
        // files.
        QCOMPARE(ini.value("Audio/StopAfterNSeconds").toInt(), 5);
        QVERIFY(!ini.contains("Audio/StopAfterNMinutes"));
    }

    void emptyStoreGivesTheDefaults()
    {
        const QVariantMap snapshot = MCsAppSettings::instance().toVariantMap();
        // The recorder's 45 values and the two speech-model download hosts.
        QCOMPARE(snapshot.size(), 47);
        // Ties the two ways to the defaults together: loading an empty store must give what
        // defaults() lists, so a default changed in one place only fails here.
        QCOMPARE(snapshot, MCsAppSettings::instance().defaults());
        MCsAppSettings &s = MCsAppSettings::instance();
        QCOMPARE(s.stopAfterNMinutes(), 5);
        QCOMPARE(s.voiceToTextNoSpeechThreshold(), 55);
        QCOMPARE(s.outputFormat(), QStringLiteral("MP3"));
        QCOMPARE(s.namingConvention(), QStringLiteral("[YYYY-MM-DD][hh-mm-ss]"));
        QCOMPARE(s.targetSampleFormat(), QAudioFormat::Float);
        QCOMPARE(s.micMergeRatio(), 0.5f);
        QCOMPARE(s.recordFromType(), 1);
        QCOMPARE(s.hotkeyModifierStartStop(), QStringLiteral("ctrl"));
        QCOMPARE(s.hotkeyStartStop(), QStringLiteral("F9"));
    }

    void loadRules_data()
    {
        // storedKey is the key without its Audio/ prefix, snapshotName the name in toVariantMap().
        // They differ only for the two stop-after settings, whose stored keys say seconds.
        QTest::addColumn<QString>("storedKey");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QString>("snapshotName");
        QTest::addColumn<QVariant>("expected");
        // The ratio is brought to the nearest limit, so it stays from 0.05 to 0.95: 1.2 gives 0.95
        // and 0.01 gives 0.05.
        QTest::newRow("merge ratio above") << "MicMergeRatio" << QVariant(1.2) << "MicMergeRatio" << QVariant(0.95);
        QTest::newRow("merge ratio below") << "MicMergeRatio" << QVariant(0.01) << "MicMergeRatio" << QVariant(0.05);
        // An unusable channel count is replaced by 2, while 1 is a valid choice and stays.
        QTest::newRow("channels 6") << "Channels" << QVariant(6) << "Channels" << QVariant(2);
        QTest::newRow("channels 1 kept") << "Channels" << QVariant(1) << "Channels" << QVariant(1);
        QTest::newRow("sample rate 0") << "SampleRate" << QVariant(0) << "SampleRate" << QVariant(48000);
        // Kept whole, so a start refuses it naming the rate the file holds
        // (narrowed to 32 bits it read as 1215752191, or 2^32 + 48000 as 48000).
        QTest::newRow("sample rate beyond 32 bits kept whole")
            << "SampleRate" << QVariant(QStringLiteral("99999999999")) << "SampleRate" << QVariant(Q_INT64_C(99999999999));
        // 4294967296 + 48000 is 4295015296. Kept to its low 32 bits it would pass for an ordinary
        // 48000, so the rate has to stay 64 bits wide from the store to the snapshot.
        QTest::newRow("sample rate 2^32 + 48000 not read as 48000")
            << "SampleRate" << QVariant(QStringLiteral("4295015296")) << "SampleRate" << QVariant(Q_INT64_C(4295015296));
        // A negative bitrate falls back to 192000, but 0 is let through; the check is for below
        // zero, not for zero.
        QTest::newRow("bitrate -1") << "AudioBitrate" << QVariant(-1) << "AudioBitrate" << QVariant(192000);
        QTest::newRow("bitrate 0 kept") << "AudioBitrate" << QVariant(0) << "AudioBitrate" << QVariant(0);
        // A negative time loads as the default 5. The setter treats the same -3 differently and
        // makes it 0, as settersWithRulesOfTheirOwn() shows.
        QTest::newRow("stop minutes -3") << "StopAfterNSeconds" << QVariant(-3) << "StopAfterNMinutes" << QVariant(5);
        QTest::newRow("stop minutes kept") << "StopAfterNSeconds" << QVariant(12) << "StopAfterNMinutes" << QVariant(12);
        QTest::newRow("stop enable old key") << "EnableStopAfterNSeconds" << QVariant(true)
                                             << "EnableStopAfterNMinutes" << QVariant(true);
        // The stored true is ignored and false is loaded. roundTripKeepsEveryValue() has to allow
        // for this.
        QTest::newRow("flash attention never loaded") << "VoiceToTextFlashAttn" << QVariant(true)
                                                      << "VoiceToTextFlashAttn" << QVariant(false);
        // The threshold is limited to 1 to 99, so 150 becomes 99 and 0 becomes 1.
        QTest::newRow("no-speech high") << "VoiceToTextNoSpeechThreshold" << QVariant(150)
                                        << "VoiceToTextNoSpeechThreshold" << QVariant(99);
        QTest::newRow("no-speech low") << "VoiceToTextNoSpeechThreshold" << QVariant(0)
                                       << "VoiceToTextNoSpeechThreshold" << QVariant(1);
        QTest::newRow("gpu device negative") << "VoiceToTextGpuDevice" << QVariant(-2) << "VoiceToTextGpuDevice"
                                             << QVariant(0);
        QTest::newRow("silence level") << "SilenceDBLevel" << QVariant(7) << "SilenceDBLevel" << QVariant(3);
        QTest::newRow("total size negative") << "LimitOutputFolderTotalSizeMB" << QVariant(-1)
                                             << "LimitOutputFolderTotalSizeMB" << QVariant(0);
        // Text that is no number converts to 0, and for this key 0 is accepted as it is.
        // LimitTimeSeconds below gets the same 0 from "abc" but refuses it.
        QTest::newRow("int from garbage text") << "FflMode" << QVariant(QStringLiteral("abc"))
                                               << "FflMode" << QVariant(0);
        // File length limits no one could have chosen would slice at every block.
        QTest::newRow("limit seconds 0") << "LimitTimeSeconds" << QVariant(0) << "LimitTimeSeconds" << QVariant(180);
        QTest::newRow("limit seconds -5") << "LimitTimeSeconds" << QVariant(-5) << "LimitTimeSeconds"
                                          << QVariant(180);
        // "abc" converts to 0, which lies outside the accepted 1 to 86400, so the result is 180,
        // the same as for a stored 0.
        QTest::newRow("limit seconds garbage") << "LimitTimeSeconds" << QVariant(QStringLiteral("abc"))
                                               << "LimitTimeSeconds" << QVariant(180);
        // One second past the largest accepted value: it is replaced by 180, not cut to 86400. The
        // row with 86400 itself shows that the limit is inclusive.
        QTest::newRow("limit seconds beyond a day") << "LimitTimeSeconds" << QVariant(86401) << "LimitTimeSeconds"
                                                    << QVariant(180);
        QTest::newRow("limit seconds 1 kept") << "LimitTimeSeconds" << QVariant(1) << "LimitTimeSeconds"
                                              << QVariant(1);
        QTest::newRow("limit seconds a day kept") << "LimitTimeSeconds" << QVariant(86400) << "LimitTimeSeconds"
                                                  << QVariant(86400);
        QTest::newRow("limit KB -1") << "LimitSizeKB" << QVariant(-1) << "LimitSizeKB" << QVariant(5120);
        QTest::newRow("limit KB 0") << "LimitSizeKB" << QVariant(0) << "LimitSizeKB" << QVariant(5120);
        // Too large a size is treated like one that is too small: back to 5120, not down to the
        // maximum.
        QTest::newRow("limit KB above the largest") << "LimitSizeKB" << QVariant(2000000000) << "LimitSizeKB"
                                                    << QVariant(5120);
        QTest::newRow("limit KB 1 kept") << "LimitSizeKB" << QVariant(1) << "LimitSizeKB" << QVariant(1);
        // 65538 is 65536 + 2; only the low 16 bits are kept, which leaves 2.
        QTest::newRow("sample format cut to 16 bits") << "TargetSampleFormat" << QVariant(65536 + 2)
                                                      << "TargetSampleFormat" << QVariant(2);
    }

    void loadRules()
    {
        QFETCH(QString, storedKey);
        QFETCH(QVariant, stored);
        QFETCH(QString, snapshotName);
        QFETCH(QVariant, expected);
        {
            // The block closes the raw store, and sync() writes it to disk, before the instance
            // reads the file.
            QSettings store = rawStore();
            store.setValue(QStringLiteral("Audio/") + storedKey, stored);
            store.sync();
        }
        MCsAppSettings::instance().load();
        const QVariant actual = MCsAppSettings::instance().toVariantMap().value(snapshotName);
        // The ratio is held as a float, so 0.95 comes back as roughly 0.94999999. The tolerance of
        // 1e-6 covers that loss of precision but not a wrong limit.
        if (expected.metaType().id() == QMetaType::Double)
            QVERIFY2(qAbs(actual.toDouble() - expected.toDouble()) < 1e-6, qPrintable(actual.toString()));
        else
            QCOMPARE(actual.toString(), expected.toString());
    }

    void volumesDropNonNumbersAndClamp()
    {
        {
            QSettings store = rawStore();
            QVariantMap volumes;
            // Two faults in one map: 1.5 is above the range and is cut to 1.0, while "loud" is no
            // number, so its entry is dropped instead of being read as 0.
            volumes.insert(QStringLiteral("a"), 1.5);
            volumes.insert(QStringLiteral("b"), QStringLiteral("loud"));
            store.setValue("Audio/InputMicDevVolume", volumes);
            store.sync();
        }
        MCsAppSettings::instance().load();
        MCsAppSettings::VolumeMap expected;
        expected.insert(QStringLiteral("a"), 1.0);
        QCOMPARE(MCsAppSettings::instance().inputMicDevVolume(), expected);

        {
            QSettings store = rawStore();
            // A value of the wrong type must clear the volumes. The previous load left an entry
            // for a, so an empty map here shows that old values do not survive.
            store.setValue("Audio/InputMicDevVolume", QStringLiteral("not a map"));
            store.sync();
        }
        MCsAppSettings::instance().load();
        QVERIFY(MCsAppSettings::instance().inputMicDevVolume().isEmpty());
    }

    void roundTripKeepsEveryValue()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        MCsAppSettings::VolumeMap volumes;
        volumes.insert(QStringLiteral("mic-1"), 0.25);
        // The slash would separate groups in a QSettings key. Here it is part of a name inside a
        // map stored as one value, so it must come back unchanged.
        volumes.insert(QStringLiteral("alsa_input.usb/0"), 0.75);
        s.setInputMicDevVolume(volumes);
        s.setInputMicDevID(QStringLiteral("mic-1"));
        s.setMicMergeRatio(0.3f);
        s.setOutputFormat(QStringLiteral("FLAC"));
        s.setAudioBitrate(320000);
        s.setSampleRate(44100);
        s.setChannels(1);
        s.setVbrEnabled(true);
        s.setOutputDirectory(QStringLiteral("/tmp/Records with blank"));
        s.setNamingConvention(QStringLiteral("[TaskName]-[Counter]"));
        s.setEnableStopAfterNMinutes(true);
        s.setStopAfterNMinutes(17);
        s.setLanguage(QStringLiteral("ja"));
        s.setTargetSampleFormat(QAudioFormat::Int16);
        s.setVoiceToTextNoSpeechThreshold(40);
        s.setVoiceToTextFlashAttn(true);
        // Taken before save(), with the flash attention flag still true in memory.
        const QVariantMap before = s.toVariantMap();
        s.save();

        // Change everything in memory, then read the store back.
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setLanguage(QStringLiteral("de"));
        s.setInputMicDevVolume({});
        s.load();
        QVariantMap after = s.toVariantMap();
        // The one value that does not survive the trip. Once that is confirmed, true is put back
        // in the copy so that the loop can compare every key alike.
        QCOMPARE(after.value("VoiceToTextFlashAttn").toBool(), false);
        after.insert(QStringLiteral("VoiceToTextFlashAttn"), true);
        // Equal key lists are needed first: value() on a missing key would give only an invalid
        // QVariant, and a key present on one side alone could go unnoticed.
        QCOMPARE(after.keys(), before.keys());
        for (const QString &key : before.keys()) {
            // Float rounding again, so the ratio is compared with a tolerance and everything else
            // exactly.
            if (key == QLatin1String("MicMergeRatio"))
                QVERIFY(qAbs(after.value(key).toDouble() - before.value(key).toDouble()) < 1e-6);
            else
                QVERIFY2(after.value(key) == before.value(key), qPrintable(key));
        }
    }

    void settersSignalOnlyOnChange()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        QSignalSpy spy(&s, &MCsAppSettings::settingsChanged);
        s.setChannels(s.channels());
        QCOMPARE(spy.count(), 0);
        // Picks whichever of 1 and 2 is not set, so it is a change regardless of the default.
        s.setChannels(s.channels() == 1 ? 2 : 1);
        QCOMPARE(spy.count(), 1);
        // save() signals every time, even when nothing changed since the last save, so a slot on
        // settingsChanged must not call save() without a guard.
        s.save();
        QCOMPARE(spy.count(), 2);
        s.save();
        QCOMPARE(spy.count(), 3);
    }

    void outputFormatKeepsTheNameBeforeTheDash()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        QSignalSpy spy(&s, &MCsAppSettings::settingsChanged);
        s.setOutputFormat(QStringLiteral("AAC - Advanced Audio Coding"));
        QCOMPARE(s.outputFormat(), QStringLiteral("AAC"));
        QCOMPARE(spy.count(), 1);
        // The change test uses the text as given, before it is shortened. "AAC - Advanced Audio
        // Coding" differs from the held "AAC", so it signals again although the value stays the
        // same; the plain "AAC" below does not.
        s.setOutputFormat(QStringLiteral("AAC - Advanced Audio Coding"));
        QCOMPARE(s.outputFormat(), QStringLiteral("AAC"));
        QCOMPARE(spy.count(), 2);
        s.setOutputFormat(QStringLiteral("AAC"));
        QCOMPARE(spy.count(), 2);
    }

    // Held values (a scheduled run's): save() leaves their stored text as it
    // was, also a key the store never had; a value changed by hand is saved
    // again; load() ends the hold.
    void heldValuesKeepTheirStoredText()
    {
        {
            QSettings store = rawStore();
            store.setValue("Audio/OutputFormat", "FLAC");
            store.setValue("Audio/AudioBitrate", "-1"); // loads as 192000, stays -1 in the store
            store.setValue("Audio/NamingConvention", "mine-[hh]");
            store.sync();
        }
        MCsAppSettings &s = MCsAppSettings::instance();
        s.load();
        // Channels is held although the store has no such key, and NoSuchKey is dropped because it
        // is no setting. The hold comes before the setters, so that the values they bring never
        // reach the store.
        s.holdStoredValues({"OutputFormat", "AudioBitrate", "NamingConvention", "Channels", "NoSuchKey"});
        // The held keys come back sorted, not in the order they were passed.
        QCOMPARE(s.heldKeys(), QStringList({"AudioBitrate", "Channels", "NamingConvention", "OutputFormat"}));
        s.setOutputFormat(QStringLiteral("MP3"));
        s.setAudioBitrate(128000);
        s.setNamingConvention(QStringLiteral("task-[Counter]"));
        s.setChannels(1);
        s.setFilePrefix(QStringLiteral("p-")); // not held: saved as always
        s.save();
        {
            const QSettings store = rawStore();
            QCOMPARE(store.value("Audio/OutputFormat").toString(), QStringLiteral("FLAC"));
            // The raw text is what survives: load() turned -1 into 192000 and the run set 128000,
            // yet neither is written over it.
            QCOMPARE(store.value("Audio/AudioBitrate").toString(), QStringLiteral("-1"));
            QCOMPARE(store.value("Audio/NamingConvention").toString(), QStringLiteral("mine-[hh]"));
            // A held key that was never stored must stay absent; writing the old default instead
            // would fix it in the file.
            QVERIFY(!store.contains("Audio/Channels"));
            QCOMPARE(store.value("Audio/FilePrefix").toString(), QStringLiteral("p-"));
        }
        // The run's values stay in use.
        QCOMPARE(s.outputFormat(), QStringLiteral("MP3"));

        // A change by hand: only the keys it altered are released (setting
        // the run's own value again is no change).
        const QVariantMap before = s.toVariantMap();
        s.setNamingConvention(QStringLiteral("typed-[YYYY]"));
        s.setOutputFormat(QStringLiteral("MP3"));
        // Compares the snapshot with the values now. NamingConvention differs and is released;
        // OutputFormat was MP3 in both, so it stays held. The snapshot has to be taken after the
        // run's values are set, or they would count as changes by hand.
        s.releaseChangedValues(before);
        QCOMPARE(s.heldKeys(), QStringList({"AudioBitrate", "Channels", "OutputFormat"}));
        // One save shows both outcomes: the released name is written, the held format keeps its
        // FLAC.
        s.save();
        {
            const QSettings store = rawStore();
            QCOMPARE(store.value("Audio/NamingConvention").toString(), QStringLiteral("typed-[YYYY]"));
            QCOMPARE(store.value("Audio/OutputFormat").toString(), QStringLiteral("FLAC"));
        }

        s.load();
        QVERIFY(s.heldKeys().isEmpty());
        // The run's MP3 existed only in memory, so loading brings back the stored FLAC.
        QCOMPARE(s.outputFormat(), QStringLiteral("FLAC"));
    }

    void settersWithRulesOfTheirOwn()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        // The setter stops at 0, whereas load() turns a negative stored time into 5.
        s.setStopAfterNMinutes(-3);
        QCOMPARE(s.stopAfterNMinutes(), 0);
        MCsAppSettings::VolumeMap volumes;
        // Volumes are limited to 0.0 to 1.0 on the way in, by the same rule as when loading: -0.2
        // becomes 0.0 and 3.0 becomes 1.0.
        volumes.insert(QStringLiteral("a"), -0.2);
        volumes.insert(QStringLiteral("b"), 3.0);
        s.setInputMicDevVolume(volumes);
        QCOMPARE(s.inputMicDevVolume().value(QStringLiteral("a")), 0.0);
        QCOMPARE(s.inputMicDevVolume().value(QStringLiteral("b")), 1.0);
        // The snapshot has to show the limited value too, as a nested map and not the 3.0 that was
        // passed.
        const QVariantMap snapshot = s.toVariantMap().value("InputMicDevVolume").toMap();
        QCOMPARE(snapshot.value("b").toDouble(), 1.0);
    }

    void gettersAreSafeFromOtherThreads()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        // Both flags are shared between the two threads, hence atomic. The reader only counts bad
        // values, since the QtTest checks belong to the main thread.
        std::atomic<bool> stop{false};
        std::atomic<int> badReads{0};
        QThread *reader = QThread::create([&] {
            while (!stop) {
                const QString f = s.outputFormat();
                // MP3 is the default loaded by init(), so reads before the first write are valid
                // as well. A third text would mean that a read met a half-finished change.
                if (f != QLatin1String("MP3") && f != QLatin1String("OGG"))
                    ++badReads;
            }
        });
        reader->start();
        for (int i = 0; i < 2000; ++i)
            s.setOutputFormat(i % 2 ? QStringLiteral("OGG") : QStringLiteral("MP3"));
        // Must be set before wait(), otherwise the reader loops on and the test never returns. The
        // count is read only after the thread has ended, when it is final.
        stop = true;
        reader->wait();
        delete reader;
        QCOMPARE(badReads.load(), 0);
    }
};

QTEST_MAIN(TestAppSettings)
#include "tst_app_settings.moc"
