/*
 * Checks how a scheduled launch changes a recorder run: which start flags it yields, which
 * settings it overrides in memory, and which parameters get it refused. The tests turn JSON text
 * into MCsLaunchArgs through scheduled() or parseLaunchArgs(), hand it with the one shared
 * MCsAppSettings instance to applyScheduledStart() or scheduledStartRefusal(), and compare the
 * flags, the refusal text or the settings. The two calls are tested apart: the refusal check
 * leaves the settings untouched, while applying writes them. Since the settings instance and its
 * store outlive a single test, init() clears and reloads them before each test function and data
 * row.
 */
#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/schedlink/MCsScheduledStart.h"

#include <QJsonDocument>
#include <QRegularExpression>
#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// JSON written with single quotes, which read better in C++ strings
// (moc cannot parse raw string literals).
QByteArray json(const char *singleQuoted)
{
    // Replaces every single quote, so text with an apostrophe of its own cannot go through here;
    // such values are appended after the conversion.
    return QByteArray(singleQuoted).replace('\'', '"');
}

// Builds the launch as if the command line had been parsed. Text that is not valid JSON gives an
// empty object without any error, so a typo in a test's JSON behaves like "{}". An empty taskId
// makes the launch a normal start.
MCsLaunchArgs scheduled(const QByteArray &json, const QString &taskId = QStringLiteral("task-1"))
{
    MCsLaunchArgs launch;
    launch.runId = QStringLiteral("run-1");
    launch.taskId = taskId;
    launch.params = MCsTaskParams::fromJson(QJsonDocument::fromJson(json).object());
    return launch;
}
} // namespace

class TestScheduledStart : public QObject
{
    Q_OBJECT
private:
    // One instance for the whole process: a value applied by one test stays in it until load()
    // runs again.
    MCsAppSettings &settings() { return MCsAppSettings::instance(); }

private slots:
    void initTestCase()
    {
        // These names choose the store that a default-constructed QSettings opens. They must be
        // set before init() runs, because init() clears that store and would otherwise wipe one
        // that belongs to another name.
        QCoreApplication::setOrganizationName(QStringLiteral("Vaskel Laboratory"));
        QCoreApplication::setApplicationName(QStringLiteral("PurlwaveXScheduledTest"));
    }

    void init()
    {
        // Clearing comes before load(), so that load() finds no stored values and falls back to
        // the defaults the tests count on, such as the MP3 format and a stop limit of 5 minutes.
        QSettings().clear();
        settings().load();
    }

    void normalStartWithoutTaskId()
    {
        // The parameters would hide the window and switch on a stop limit if they were used. With
        // an empty task id none of that may show in the flags or the settings.
        const MCsStartFlags flags =
            applyScheduledStart(scheduled(json("{'displayMode':'Hide','autoStopCondition':{'mode':'ByDuration','durationSeconds':5}}"),
                                          QString()),
                                settings());
        QVERIFY(!flags.scheduledRun);
        QVERIFY(flags.persistSettings);
        QVERIFY(!flags.exitWhenDone);
        QVERIFY(flags.visible);
        // The launch does carry "run-1"; without a task id it is dropped, so nothing can be
        // reported for a run the scheduler did not start.
        QVERIFY(flags.runId.isEmpty());
        QCOMPARE(settings().enableStopAfterNMinutes(), false);
    }

    // A stop condition or a closing action turns exitWhenDone on and persistSettings off together.
    // Only the row that hides the window with nothing to stop on has both true.
    void flags_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<bool>("exitWhenDone");
        QTest::addColumn<bool>("persistSettings");
        QTest::addColumn<bool>("visible");
        QTest::addColumn<bool>("minimised");
        QTest::newRow("nothing to stop on") << QByteArray(json("{}")) << false << true << true << false;
        // The mode decides, not the amount: a duration of 0 seconds still counts as a stop
        // condition and gives the same flags as a positive one.
        QTest::newRow("duration") << QByteArray(json("{'autoStopCondition':{'mode':'ByDuration','durationSeconds':0}}"))
                                  << true << false << true << false;
        QTest::newRow("file size") << QByteArray(json("{'autoStopCondition':{'mode':'ByFileSize','fileSizeBytes':5}}"))
                                   << true << false << true << false;
        QTest::newRow("at time") << QByteArray(json("{'autoStopCondition':{'mode':'AtTime','stopAtTime':'2030-01-01T10:00:00'}}"))
                                 << true << false << true << false;
        // AtTime without a time is no stop condition, so the flags equal those of the "{}" row.
        QTest::newRow("at time empty") << QByteArray(json("{'autoStopCondition':{'mode':'AtTime','stopAtTime':''}}"))
                                       << false << true << true << false;
        QTest::newRow("close program") << QByteArray(json("{'actionAfterAutoStop':{'action':'CloseProgram'}}")) << true
                                       << false << true << false;
        QTest::newRow("shut down") << QByteArray(json("{'actionAfterAutoStop':{'action':'ShutdownComputer'}}")) << true
                                   << false << true << false;
        // Action names are matched with their case: "closeprogram" is taken as no action, and the
        // run goes on with its settings saved.
        QTest::newRow("other action") << QByteArray(json("{'actionAfterAutoStop':{'action':'closeprogram'}}")) << false
                                      << true << true << false;
        // Hidden, a window whose run is over (or never began) would linger
        // unseen: it ends, though with nothing to stop on it keeps the
        // settings rule of a run that goes on.
        QTest::newRow("hide") << QByteArray(json("{'displayMode':'Hide'}")) << true << true << false << false;
        QTest::newRow("hide with a stop") << QByteArray(json("{'displayMode':'Hide','autoStopCondition':{'mode':'ByDuration','durationSeconds':60}}"))
                                          << true << false << false << false;
        QTest::newRow("minimise") << QByteArray(json("{'displayMode':'Minimize'}")) << false << true << true << true;
        // Display modes are matched with their case too, so "hide" leaves the window visible.
        QTest::newRow("other display") << QByteArray(json("{'displayMode':'hide'}")) << false << true << true << false;
    }

    void flags()
    {
        // QFETCH declares a local variable named json, which hides the helper function of that
        // name for the rest of this method. The column already holds converted text, so it goes to
        // scheduled() as it is.
        QFETCH(QByteArray, json);
        QFETCH(bool, exitWhenDone);
        QFETCH(bool, persistSettings);
        QFETCH(bool, visible);
        QFETCH(bool, minimised);
        const MCsStartFlags flags = applyScheduledStart(scheduled(json), settings());
        QVERIFY(flags.scheduledRun);
        QCOMPARE(flags.runId, QStringLiteral("run-1"));
        QCOMPARE(flags.exitWhenDone, exitWhenDone);
        QCOMPARE(flags.persistSettings, persistSettings);
        QCOMPARE(flags.visible, visible);
        QCOMPARE(flags.minimised, minimised);
    }

    // The stop time travels with the flags to the clock that ends the
    // recording; no other stop mode and no empty time sets one.
    void atTimeCarriesItsStopTime()
    {
        // The text names no time zone and is read as local time, which is what the QDateTime built
        // from a date and a time below also means.
        const MCsStartFlags at = applyScheduledStart(
            scheduled(json("{'autoStopCondition':{'mode':'AtTime','stopAtTime':'2030-01-01T10:00:00'}}")), settings());
        // QVERIFY leaves the method on failure, so the dereference below is reached only when
        // there is a value.
        QVERIFY(at.stopAt.has_value());
        QCOMPARE(*at.stopAt, QDateTime(QDate(2030, 1, 1), QTime(10, 0)));
        // A stop at a set time does not use the minute limit; were both on, the limit could end
        // the recording before the clock does.
        QCOMPARE(settings().enableStopAfterNMinutes(), false);
        // Each text doubles as the failure message, so a failing run tells which of the three
        // parameter sets produced a stop time.
        for (const char *other : {"{'autoStopCondition':{'mode':'AtTime','stopAtTime':''}}",
                                  "{'autoStopCondition':{'mode':'ByDuration','durationSeconds':60}}", "{}"})
            QVERIFY2(!applyScheduledStart(scheduled(json(other)), settings()).stopAt, other);
    }

    // The task gives seconds and bytes, the settings hold whole minutes and megabytes of 1048576
    // bytes. Rounding up keeps the limit from ending a recording early: 61 s becomes 2 minutes,
    // where cutting would give 1 minute and lose the last second.
    void stopLimitsRoundUp_data()
    {
        QTest::addColumn<QByteArray>("json");
        QTest::addColumn<QString>("key");
        QTest::addColumn<int>("expected");
        // Takes the number as text and puts it into the JSON unchanged, so that forms such as
        // 1048576.9 or 1e300 reach the parser as written. Only the prefix needs json(), since the
        // closing braces hold no quotes.
        auto duration = [](const char *s) {
            return QByteArray(json("{'autoStopCondition':{'mode':'ByDuration','durationSeconds':")) + s + "}}";
        };
        auto size = [](const char *b) {
            return QByteArray(json("{'autoStopCondition':{'mode':'ByFileSize','fileSizeBytes':")) + b + "}}";
        };
        QTest::newRow("61 s") << duration("61") << "StopAfterNMinutes" << 2;
        QTest::newRow("60 s") << duration("60") << "StopAfterNMinutes" << 1;
        // Zero stays zero instead of rounding up to a minute, yet the limit is still switched on,
        // as the check of EnableStopAfterNMinutes requires.
        QTest::newRow("0 s") << duration("0") << "StopAfterNMinutes" << 0;
        QTest::newRow("1 byte") << size("1") << "LimitOutputFolderTotalSizeMB" << 1;
        QTest::newRow("1 MiB") << size("1048576") << "LimitOutputFolderTotalSizeMB" << 1;
        QTest::newRow("1 MiB + 1") << size("1048577") << "LimitOutputFolderTotalSizeMB" << 2;
        // The order of the steps matters: 1048576.9 is first cut to 1048576 bytes, which is
        // exactly 1 MB. Rounding the uncut value up would give 2.
        QTest::newRow("fraction cut first") << size("1048576.9") << "LimitOutputFolderTotalSizeMB" << 1;
        // A size far beyond the int range ends at INT_MAX; converting it straight to int would be
        // undefined behaviour.
        QTest::newRow("huge size saturates") << size("1e300") << "LimitOutputFolderTotalSizeMB" << INT_MAX;
    }

    void stopLimitsRoundUp()
    {
        QFETCH(QByteArray, json);
        QFETCH(QString, key);
        QFETCH(int, expected);
        applyScheduledStart(scheduled(json), settings());
        const QVariantMap s = settings().toVariantMap();
        QCOMPARE(s.value(key).toInt(), expected);
        // Each limit is a pair of settings, a number and a switch, and the run has to set both.
        // The key of the row tells which switch belongs to its number.
        if (key == QLatin1String("StopAfterNMinutes"))
            QCOMPARE(s.value("EnableStopAfterNMinutes").toBool(), true);
        else
            QCOMPARE(s.value("LimitOutputFolderTotalSize").toBool(), true);
    }

    // The first column holds only the members inside dynamicParams; dynamicValues() adds the
    // braces around them. The rows rely on the defaults that init() has just loaded.
    void dynamicValues_data()
    {
        QTest::addColumn<QByteArray>("dynamic");
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("expected");
        // Only the part before the dash is the format; the description after it is dropped.
        QTest::newRow("format with description") << QByteArray(json("'outputFormat':'OGG - Vorbis'")) << "OutputFormat"
                                                 << QVariant("OGG");
        // An unknown member stands in for an object without the wanted one, so the row shows what
        // an absent value does.
        QTest::newRow("format absent keeps setting") << QByteArray(json("'x':1")) << "OutputFormat" << QVariant("MP3");
        QTest::newRow("bitrate") << QByteArray(json("'Bitrate':'192 Kbps'")) << "AudioBitrate" << QVariant(192000);
        QTest::newRow("bitrate unreadable") << QByteArray(json("'Bitrate':'192 kb/s'")) << "AudioBitrate"
                                            << QVariant(192000);
        // 5000 Mbps is 5,000,000,000 bit/s, more than 32 bits can hold. Cut to 32 bits it would
        // turn into 705,032,704; the expected result is 192000 instead.
        QTest::newRow("bitrate beyond 32 bits") << QByteArray(json("'Bitrate':'5000 Mbps'")) << "AudioBitrate"
                                                << QVariant(192000);
        QTest::newRow("sample Hz") << QByteArray(json("'audioSample':'44100 Hz'")) << "SampleRate" << QVariant(44100);
        QTest::newRow("sample kHz unchanged") << QByteArray(json("'audioSample':'48 kHz'")) << "SampleRate"
                                              << QVariant(48000);
        // The rate may come as a JSON number as well as text with a unit.
        QTest::newRow("sample number") << QByteArray(json("'audioSample':32000")) << "SampleRate" << QVariant(32000);
        QTest::newRow("stereo") << QByteArray(json("'channels':' stereo '")) << "Channels" << QVariant(2);
        // After blanks are trimmed, only lower-case "stereo" gives two channels; any other
        // spelling tried here ends as mono.
        QTest::newRow("Stereo is mono") << QByteArray(json("'channels':'Stereo'")) << "Channels" << QVariant(1);
        // Unlike the format, an absent channel count does not keep the setting: the loaded default
        // is 2, and the run still records in mono.
        QTest::newRow("channels absent") << QByteArray(json("'x':1")) << "Channels" << QVariant(1);
        QTest::newRow("vbr text") << QByteArray(json("'enableVBR':'yes'")) << "VbrEnabled" << QVariant(true);
        // RecordFromType is 2 for the microphone, 1 for the PC's sound and 0 for both. "Mic" and
        // "Microphone" mean the same, and blanks around the name do not matter.
        QTest::newRow("mic") << QByteArray(json("'audioSourceMode':'Mic'")) << "RecordFromType" << QVariant(2);
        QTest::newRow("microphone") << QByteArray(json("'audioSourceMode':'Microphone'")) << "RecordFromType"
                                    << QVariant(2);
        QTest::newRow("pc") << QByteArray(json("'audioSourceMode':' PC '")) << "RecordFromType" << QVariant(1);
        QTest::newRow("pc and mic") << QByteArray(json("'audioSourceMode':'PC & Mic'")) << "RecordFromType"
                                    << QVariant(0);
    }

    void dynamicValues()
    {
        QFETCH(QByteArray, dynamic);
        QFETCH(QString, key);
        QFETCH(QVariant, expected);
        applyScheduledStart(scheduled(json("{'dynamicParams':{") + dynamic + "}}"), settings());
        // Compared as text, because the map and the row may hold the same value in different
        // types; the number 2 and the text "2" then count as equal.
        QCOMPARE(settings().toVariantMap().value(key).toString(), expected.toString());
    }

    void outputFolderMustExist()
    {
        QTemporaryDir out;
        // Folder and file name pattern are applied independently: the missing folder leaves the
        // output directory at its empty default, while the pattern next to it still takes effect.
        // Applying does not refuse such a task; scheduledStartRefusal() does, so it has to be
        // asked first.
        const QByteArray missing = json("{'outputSettings':{'mode':'Custom','customFolder':'/no/such/folder','customFileNamePattern':'[Counter]'}}");
        applyScheduledStart(scheduled(missing), settings());
        QCOMPARE(settings().outputDirectory(), QString());
        QCOMPARE(settings().namingConvention(), QStringLiteral("[Counter]"));

        // The path is joined in after the quotes are converted, so an apostrophe in the temporary
        // path would stay as it is.
        const QByteArray existing = json("{'outputSettings':{'mode':'Custom','customFolder':'") + out.path().toUtf8() + json("'}}");
        applyScheduledStart(scheduled(existing), settings());
        QCOMPARE(settings().outputDirectory(), out.path());
    }

    void refusalComesBeforeAnySetting_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<QString>("refusal");
        // Were the check to write anything, this task would change the format to WAV, and the
        // comparison with the earlier settings would show it.
        const QString hidden = QString::fromLatin1(json("{'displayMode':'Hide','dynamicParams':{'outputFormat':'WAV'}}").toBase64());
        const QString negative = QString::fromLatin1(
            json("{'autoStopCondition':{'mode':'ByDuration','durationSeconds':-5}}").toBase64());
        // Ends with the option name, so that whatever a row appends becomes the value of --params.
        const QStringList run{"prog", "--run-id", "r", "--task-id", "t", "--params"};
        QTest::newRow("usable") << run + QStringList{hidden} << "";
        QTest::newRow("no --params: the defaults") << QStringList{"prog", "--run-id", "r", "--task-id", "t"} << "";
        QTest::newRow("garbage") << run + QStringList{"%%%"} << "the parameters are not Base64";
        QTest::newRow("negative duration") << run + QStringList{negative} << "durationSeconds must be > 0";
        // The run records into its task's folder or not at all (not into the
        // user's own folder, reported as done).
        const auto inFolder = [&run](const QString &folder) {
            return run + QStringList{QString::fromLatin1(
                       (json("{'outputSettings':{'mode':'Custom','customFolder':'") + folder.toUtf8() + json("'}}"))
                           .toBase64())};
        };
        QTest::newRow("custom folder missing")
            << inFolder(QStringLiteral("/no/such/folder"))
            << "outputSettings.customFolder: /no/such/folder is not a folder that exists";
        // A path that exists is not enough, it has to be a folder; a file is refused in the same
        // words as a missing path.
        QTest::newRow("custom folder is a file")
            << inFolder(QStringLiteral("/etc/hostname"))
            << "outputSettings.customFolder: /etc/hostname is not a folder that exists";
        QTest::newRow("custom folder there") << inFolder(QDir::tempPath()) << "";
        // Not a scheduled run: the parameters are not used at all.
        QTest::newRow("normal start") << QStringList{"prog", "--params", "%%%"} << "";
    }

    void refusalComesBeforeAnySetting()
    {
        QFETCH(QStringList, args);
        QFETCH(QString, refusal);
        // Must be set up before the parsing that logs the warning. An expected message that never
        // arrives fails the test, so this also proves that the warning comes. The normal start
        // logs it too: the text is decoded before the missing task id makes it irrelevant.
        if (args.contains(QStringLiteral("%%%")))
            QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("^MCsTaskParams::fromBase64: .*")));
        const MCsLaunchArgs launch = parseLaunchArgs(args);
        // Comparing the whole map before and after shows that the check changes no setting,
        // whether it accepts or refuses.
        const QVariantMap before = settings().toVariantMap();
        QCOMPARE(scheduledStartRefusal(launch, settings()), refusal);
        QCOMPARE(settings().toVariantMap(), before);
    }

    // A sample rate or channel count the run's format cannot write is
    // refused with the reason (the encoder would write the rate as given);
    // the format is the task's, else the configured one.
    void encoderValuesTheFormatCannotWrite_data()
    {
        QTest::addColumn<QByteArray>("dynamic");
        QTest::addColumn<QString>("refusal"); // a part of it; empty: accepted
        QTest::newRow("WAV, 99999999 Hz") << QByteArray(json("'outputFormat':'WAV','audioSample':'99999999'"))
                                          << "dynamicParams.audioSample: WAV cannot be written at 99999999 Hz";
        // The refusal names the bare format, without the description the task gave.
        QTest::newRow("FLAC, 44101 Hz") << QByteArray(json("'outputFormat':'FLAC - Free Lossless','audioSample':'44101 Hz'"))
                                        << "dynamicParams.audioSample: FLAC cannot be written at 44101 Hz";
        QTest::newRow("MP3, 96000 Hz") << QByteArray(json("'outputFormat':'MP3','audioSample':96000"))
                                       << "dynamicParams.audioSample: MP3 cannot be written at 96000 Hz";
        // Zero with a unit is read as a rate and refused, unlike text that is no rate at all,
        // which leaves the setting alone. Without a format in the task, the configured MP3 is the
        // one judged.
        QTest::newRow("configured MP3, 0 Hz") << QByteArray(json("'audioSample':'0 Hz'"))
                                              << "dynamicParams.audioSample: MP3 cannot be written at 0 Hz";
        QTest::newRow("negative rate") << QByteArray(json("'outputFormat':'WAV','audioSample':'-48000'"))
                                       << "cannot be written at -48000 Hz";
        // 4295015296 is 2^32 + 48000. Stored in 32 bits it would become 48000, a rate WAV accepts,
        // so the range must be checked on the full number, and the refusal must quote it.
        QTest::newRow("beyond 32 bits, not wrapped to 48000")
            << QByteArray(json("'outputFormat':'WAV','audioSample':'4295015296'"))
            << "cannot be written at 4295015296 Hz";
        // 8000 Hz is a rate GSM takes, so the refusal can only come from the channel count.
        QTest::newRow("GSM, stereo") << QByteArray(json("'outputFormat':'GSM','audioSample':'8000 Hz','channels':'stereo'"))
                                     << "dynamicParams.channels: GSM cannot be written in stereo (channel counts it takes: 1)";
        QTest::newRow("WAV 44100 stereo") << QByteArray(json("'outputFormat':'WAV','audioSample':'44100 Hz','channels':'stereo'"))
                                          << "";
        QTest::newRow("MP3 48000 mono") << QByteArray(json("'outputFormat':'MP3','audioSample':'48000 Hz','channels':'mono'"))
                                        << "";
        QTest::newRow("text that is no rate keeps the setting") << QByteArray(json("'audioSample':'48 kHz'")) << "";
    }
    void encoderValuesTheFormatCannotWrite()
    {
        QFETCH(QByteArray, dynamic);
        QFETCH(QString, refusal);
        // Split at double quotes, "outputFormat":"WAV" gives an empty part, outputFormat, a colon
        // and then WAV as part 3. This works only while outputFormat is the first member of a row;
        // the contains() test below keeps rows without it from using the result.
        const QString format = QString::fromUtf8(dynamic).section(QLatin1Char('"'), 3, 3);
        // Which formats can be written depends on the FFmpeg build. Without the skip, a format it
        // lacks would be refused for that reason and not for its rate or channels.
        if (dynamic.contains("outputFormat") && !isSupportedAudioFileFormat(format.section('-', 0, 0).trimmed()))
            QSKIP("this FFmpeg cannot write the format");
        const MCsLaunchArgs launch = scheduled(json("{'dynamicParams':{") + dynamic + "}}");
        const QVariantMap before = settings().toVariantMap();
        const QString actual = scheduledStartRefusal(launch, settings());
        if (refusal.isEmpty())
            QVERIFY2(actual.isEmpty(), qPrintable(actual));
        else
            QVERIFY2(actual.contains(refusal), qPrintable(actual));
        QCOMPARE(settings().toVariantMap(), before);
    }

    // A format no muxer writes is refused as not supported, the task's or,
    // for a task without one, the configured one, named as the window names
    // it, on one line; a format the window's list leaves out but FFmpeg
    // writes (the MP4 family) still records.
    void unknownFormatsAreRefused_data()
    {
        QTest::addColumn<QByteArray>("dynamic");
        QTest::addColumn<QString>("configured");
        QTest::addColumn<QString>("refusal"); // empty: accepted
        const QString unsupported = QStringLiteral("Target output format is not supported!");
        QTest::newRow("unknown name") << QByteArray(json("'outputFormat':'bogusfmt'")) << "MP3"
                                      << unsupported + " bogusfmt";
        QTest::newRow("path-like name") << QByteArray(json("'outputFormat':'../../x'")) << "MP3"
                                        << unsupported + " ../../x";
        // The doubled backslash leaves \n for the JSON parser, so the name really contains a line
        // break. The refusal shows a single space in its place and no blanks at the ends.
        QTest::newRow("blanks and a line break around the name")
            << QByteArray(json("'outputFormat':' bogus\\nfmt '")) << "MP3" << unsupported + " bogus fmt";
        QTest::newRow("empty: the configured one") << QByteArray(json("'outputFormat':''")) << "MP3" << "";
        QTest::newRow("empty, an unknown one configured") << QByteArray(json("'outputFormat':''")) << "bogusfmt"
                                                          << unsupported + " bogusfmt";
        // With no name to quote, the message ends at its exclamation mark, without a trailing
        // space.
        QTest::newRow("none, an empty one configured") << QByteArray() << "" << unsupported;
        QTest::newRow("MP4, not in the window's list") << QByteArray(json("'outputFormat':'MP4'")) << "MP3" << "";
    }
    void unknownFormatsAreRefused()
    {
        QFETCH(QByteArray, dynamic);
        QFETCH(QString, configured);
        QFETCH(QString, refusal);
        // Set only in memory. The load() at the end takes it back, and when a failed comparison
        // returns earlier, init() does so before the next row.
        settings().setOutputFormat(configured);
        const MCsLaunchArgs launch = scheduled(json("{'dynamicParams':{") + dynamic + "}}");
        QCOMPARE(scheduledStartRefusal(launch, settings()), refusal);
        settings().load();
    }

    // Beyond the window's list a run may name only a container that holds
    // the recording in one file (MP4 and its family); muxers that write a
    // manifest beside segment files, several files, no file, a network
    // stream, checksums or bare samples are refused like an unknown name,
    // whatever FFmpeg calls them.
    void formatsBeyondTheListMustWriteOneFile_data()
    {
        QTest::addColumn<QString>("format");
        QTest::addColumn<bool>("accepted");
        QTest::newRow("MP4") << "MP4" << true;
        QTest::newRow("mp4, blanks") << " mp4 " << true;
        QTest::newRow("MOV") << "MOV" << true;
        QTest::newRow("MKV") << "MKV" << true;
        // The same output can be named by its file extension (MPD) or by its muxer (dash); both
        // ways in must be closed, and upper or lower case makes no difference.
        QTest::newRow("DASH manifest, by extension") << "MPD" << false;
        QTest::newRow("DASH manifest, lower case") << "mpd" << false;
        QTest::newRow("DASH, by muxer") << "dash" << false;
        QTest::newRow("HLS, by muxer") << "hls" << false;
        QTest::newRow("HLS playlist") << "M3U8" << false;
        QTest::newRow("segments") << "segment" << false;
        QTest::newRow("stream segments") << "stream_segment" << false;
        QTest::newRow("tee") << "tee" << false;
        QTest::newRow("image sequence") << "image2" << false;
        QTest::newRow("smooth streaming") << "smoothstreaming" << false;
        QTest::newRow("HDS") << "hds" << false;
        QTest::newRow("no file") << "null" << false;
        QTest::newRow("RTP stream") << "rtp" << false;
        QTest::newRow("checksum") << "md5" << false;
        QTest::newRow("frame checksums") << "framecrc" << false;
        QTest::newRow("bare samples") << "s16le" << false;
        QTest::newRow("fifo") << "fifo" << false;
    }
    void formatsBeyondTheListMustWriteOneFile()
    {
        QFETCH(QString, format);
        QFETCH(bool, accepted);
        // The rows are about formats outside the window's list. If this FFmpeg build puts one in
        // the list, the expected answer no longer applies.
        if (isSupportedAudioFileFormat(format))
            QSKIP("this FFmpeg offers the format in the window's list");
        settings().setOutputFormat(QStringLiteral("MP3"));
        const MCsLaunchArgs launch =
            scheduled(json("{'dynamicParams':{'outputFormat':'") + format.toUtf8() + json("'}}"));
        // The format check and the refusal are compared separately, so that the two cannot drift
        // apart; the refusal quotes the name without the blanks around it.
        QCOMPARE(isWritableAudioFileFormat(format), accepted);
        QCOMPARE(scheduledStartRefusal(launch, settings()),
                 accepted ? QString() : QStringLiteral("Target output format is not supported! ") + format.trimmed());
        settings().load();
    }

    // The window saves the settings while a run without a stop condition
    // goes on: every value the task can carry stays the user's in the store,
    // as its stored text, also where the store had none; other values save.
    void runValuesAreNeverSaved()
    {
        // The folder has to exist, otherwise the task's folder would not be applied and the check
        // of outputDirectory() below would fail.
        QTemporaryDir taskFolder;
        QVERIFY(taskFolder.isValid());
        {
            // In a scope of its own, so this object is gone before load() reads the store. The
            // stored values differ from the ones the task brings, so an overwritten one shows up.
            // Channels is left out, to see later that it is not added.
            QSettings store;
            store.setValue("Audio/OutputFormat", "FLAC");
            store.setValue("Audio/AudioBitrate", -1);
            store.setValue("Audio/SampleRate", 44100);
            store.setValue("Audio/VbrEnabled", false);
            store.setValue("Audio/RecordFromType", 2);
            store.setValue("Audio/OutputDirectory", "/home/someone/Music");
            store.setValue("Audio/NamingConvention", "mine-[hh-mm]");
            store.setValue("Audio/EnableStopAfterNSeconds", false);
            store.setValue("Audio/LimitOutputFolderTotalSize", false);
            store.setValue("Audio/Language", "de");
            store.sync();
        }
        settings().load();
        QSettings store;
        // sync() comes first to pick up what save() wrote through another QSettings object.
        // endGroup() is needed because store is reused: without it the second call would look in
        // Audio/Audio and find nothing.
        auto storedTexts = [&store] {
            store.sync();
            QMap<QString, QString> texts;
            store.beginGroup(QStringLiteral("Audio"));
            for (const QString &key : store.childKeys())
                texts.insert(key, store.value(key).toString());
            store.endGroup();
            return texts;
        };
        const QMap<QString, QString> user = storedTexts();
        const QByteArray params = json("{'outputSettings':{'mode':'Custom','customFolder':'") + taskFolder.path().toUtf8()
            + json("','customFileNamePattern':'task-[Counter]'},'dynamicParams':{'outputFormat':'MP3','Bitrate':'128 Kbps',"
                   "'audioSample':'48000 Hz','channels':'mono','enableVBR':true,'audioSourceMode':'PC & Mic'}}");
        const MCsStartFlags flags = applyScheduledStart(scheduled(params), settings());
        // The task has no stop condition, so settings are saved while it runs; that is the case in
        // which its values could leak into the store.
        QVERIFY(flags.persistSettings);
        QCOMPARE(settings().outputFormat(), QStringLiteral("MP3"));
        QCOMPARE(settings().outputDirectory(), taskFolder.path());
        // The held keys are as many as the list of values a run can carry, so none of them is left
        // to be written by save().
        QCOMPARE(settings().heldKeys().size(), scheduledRunValueKeys().size());

        settings().setFilePrefix(QStringLiteral("kept-")); // not a run's value
        settings().save();
        // take() also removes FilePrefix from the map, leaving the entries that must match the
        // user's earlier ones.
        QMap<QString, QString> now = storedTexts();
        QCOMPARE(now.take(QStringLiteral("FilePrefix")), QStringLiteral("kept-"));
        for (auto it = user.cbegin(); it != user.cend(); ++it)
            QCOMPARE(now.value(it.key()), it.value());
        // Keys the user's store never had are not added with the run's values.
        QVERIFY(!now.contains(QStringLiteral("Channels")));
        // Loading ends the run's hold on the values: the format returns to the stored FLAC, and
        // the channels go from the task's mono to the default 2, as the store has no entry for
        // them.
        settings().load();
        QCOMPARE(settings().outputFormat(), QStringLiteral("FLAC"));
        QCOMPARE(settings().channels(), 2);
    }

    void overridesAreNotSaved()
    {
        applyScheduledStart(scheduled(json("{'autoStopCondition':{'mode':'ByDuration','durationSeconds':600},'dynamicParams':{'outputFormat':'WAV'}}")),
                            settings());
        QCOMPARE(settings().outputFormat(), QStringLiteral("WAV"));
        // Reads the store through a new object; settings() would only show the value in memory.
        // init() cleared the store, so a key found here could only have come from applying the
        // task.
        QVERIFY(!QSettings().contains("Audio/OutputFormat"));
        settings().load();
        QCOMPARE(settings().outputFormat(), QStringLiteral("MP3"));
        // The task's 600 seconds had set this to 10 minutes; the reload puts the default back.
        QCOMPARE(settings().stopAfterNMinutes(), 5);
    }
};

// The .moc include that follows is needed because the Q_OBJECT class is defined in a .cpp; without
// it the class's meta-object code is not compiled in and linking fails.
QTEST_MAIN(TestScheduledStart)
#include "tst_scheduled_start.moc"
