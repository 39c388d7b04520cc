// The manager's command line: the five options, the refusals for missing or
// wrong values and for a parameter file that is missing, unreadable, empty or
// too large, the notice about a parameter file the task dialogs cannot use,
// and the built program's help, version and parser errors.

#include "scheduler/common/Logger.h"
#include "scheduler/manager/MCsManagerEntry.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCommandLineParser>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <sys/stat.h>
#include <unistd.h>

using Scheduler::MCsManagerEntry;

// Checks the manager's launch settings twice: by calling the entry's functions directly, and by
// starting the built program. Qt runs each function ending in _data first to fill the rows that
// the function of the same name then fetches. The direct tests go through addOptions, parse and
// settingsFrom, and where the outcome matters on to checkSettings, which completes the settings in
// place. The tests that start the program and look for log lines give it a data folder of its own
// and poll the log file there. Files for the rows live in one temporary folder shared by the whole
// class, so their names must not clash.
class TestManagerEntry : public QObject
{
    Q_OBJECT

private:
    // Lives as long as the test object, so paths stored in the rows stay valid until their tests
    // run; the folder is removed with it.
    QTemporaryDir m_dir;

    // Gives the full path of the new file, or a null string if it can't be opened. An existing
    // file of that name is replaced. The file is closed when f goes out of scope, so the content
    // is written out before the caller uses the path. Without the Text flag the bytes go out as
    // given, which the exact size rows rely on.
    QString writeFile(const QString &name, const QByteArray &content)
    {
        QFile f(m_dir.filePath(name));
        if (!f.open(QIODevice::WriteOnly))
            return QString();
        f.write(content);
        return f.fileName();
    }

    // Reuses a path that already exists, because mkfifo fails on one, and returns a null string if
    // the FIFO can't be made. Nothing here opens the FIFO, since opening it for reading would wait
    // for a writer.
    QString makeFifo(const QString &name)
    {
        const QString path = m_dir.filePath(name);
        if (!QFileInfo::exists(path) && ::mkfifo(QFile::encodeName(path).constData(), 0600) != 0)
            return QString();
        return path;
    }

private slots:
    // Each row holds the arguments without the program's name, the exact refusal (empty when
    // accepted) and the parameter text expected afterwards. Refused rows expect an empty text too,
    // so a refusal must not leave a half-loaded file behind.
    void settingsAreCheckedInOrder_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QString>("refusal");
        QTest::addColumn<QString>("parameterText");
        // All four required options with acceptable values, so a row that appends a parameter file
        // can only be refused because of that file.
        const QStringList base{"--task-type", "task_type.audio_record", "--language", "de", "--program-name",
                               "PurlwaveX", "--program-path", "/usr/bin/true"};
        const QString json = writeFile("params.json", "  {\"fields\": []}\n");
        const QString notJson = writeFile("notjson.json", "not json at all");
        const QString blank = writeFile("blank.json", "  \n\t\n");
        const QString unreadable = writeFile("unreadable.json", "{}");
        // Takes away read permission after writing. The content is acceptable, so only the failed
        // open can cause the refusal in the row that uses it.
        QFile::setPermissions(unreadable, QFileDevice::WriteOwner);
        const qint64 limit = MCsManagerEntry::kMaxParameterFileBytes;
        // Two bytes of braces plus limit - 2 spaces make exactly the limit. One more space below
        // gives limit + 1, so the two rows pin down both sides of the boundary: the largest file
        // is still accepted, the next size is not.
        const QByteArray atLimit = "{}" + QByteArray(limit - 2, ' ');
        const QString largest = writeFile("largest.json", atLimit);
        const QString tooLarge = writeFile("toolarge.json", atLimit + ' ');

        QTest::newRow("all required absent")
            << QStringList() << "Missing required arguments: task type, language, program name, program path" << "";
        // Values are trimmed before the check, so two spaces count as no value. Only the two blank
        // options are named, in the same fixed order as in the row above.
        QTest::newRow("spaces count as absent")
            << QStringList{"--task-type", "  ", "--language", "en", "--program-name", "P", "--program-path", " "}
            << "Missing required arguments: task type, program path" << "";
        // Two faults at once: the language is absent and the type is unknown. Only the missing
        // argument is reported, which fixes the order of the checks.
        QTest::newRow("missing wins over a bad type")
            << QStringList{"--task-type", "nonsense", "--program-name", "P", "--program-path", "/p"}
            << "Missing required arguments: language" << "";
        QTest::newRow("type is case-sensitive")
            << QStringList{"--task-type", "TASK_TYPE.AUDIO_RECORD", "--language", "en", "--program-name", "P",
                           "--program-path", "/p"}
            << "task type error!" << "";
        QTest::newRow("all types accepted")
            << QStringList{"--task-type", "task_type.all", "--language", "en", "--program-name", "P",
                           "--program-path", "/p"}
            << "" << "";
        QTest::newRow("no parameter file") << base << "" << "";
        QTest::newRow("blank parameter path means none")
            << base + QStringList{"--program-parameters-file", "   "} << "" << "";
        // The leading spaces and the final newline must survive. Option values are trimmed, but
        // the file's content is passed on as it is.
        QTest::newRow("parameter file read untrimmed")
            << base + QStringList{"--program-parameters-file", json} << "" << "  {\"fields\": []}\n";
        // checkSettings doesn't judge the content beyond its being blank or too large. Whether the
        // dialogs can use it is decided later by parameterTextProblem, which leads to a notice and
        // not to a refusal.
        QTest::newRow("text that is not JSON passes")
            << base + QStringList{"--program-parameters-file", notJson} << "" << "not json at all";
        QTest::newRow("missing parameter file")
            << base + QStringList{"--program-parameters-file", m_dir.filePath("absent.json")}
            << "Program parameter JSON file not found!" << "";
        // The file has five bytes, all white space, so a test for size zero alone would let it
        // through.
        QTest::newRow("blank parameter file")
            << base + QStringList{"--program-parameters-file", blank} << "Program parameter JSON file is empty!" << "";
        QTest::newRow("parameter file at the size limit")
            << base + QStringList{"--program-parameters-file", largest} << "" << QString::fromLatin1(atLimit);
        QTest::newRow("parameter file one byte over the limit")
            << base + QStringList{"--program-parameters-file", tooLarge} << "Program parameter JSON file is too large!"
            << "";
        // Only a regular file is read: a folder, a device that never ends and
        // a FIFO without a writer (whose open would wait) are refused at once.
        QTest::newRow("folder") << base + QStringList{"--program-parameters-file", m_dir.path()}
                                << "Failed to open program parameter JSON file!" << "";
        QTest::newRow("endless device") << base + QStringList{"--program-parameters-file", "/dev/zero"}
                                        << "Failed to open program parameter JSON file!" << "";
        QTest::newRow("fifo") << base + QStringList{"--program-parameters-file", makeFifo("params.fifo")}
                              << "Failed to open program parameter JSON file!" << "";
        if (geteuid() != 0) // root reads any file
            QTest::newRow("unreadable parameter file")
                << base + QStringList{"--program-parameters-file", unreadable}
                << "Failed to open program parameter JSON file!" << "";
    }

    // The parser takes the first list entry as the program's name, so one is put in front of the
    // row's arguments. parse() is used because process() would end the test program on a parser
    // error. checkSettings gets a pointer since it also stores the file's text in the settings,
    // which is compared after the refusal.
    void settingsAreCheckedInOrder()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QString, refusal);
        QFETCH(QString, parameterText);
        QCommandLineParser parser;
        MCsManagerEntry::addOptions(parser);
        QVERIFY2(parser.parse(QStringList{"Tallowick"} + arguments), qPrintable(parser.errorText()));
        MCsManagerEntry::LaunchSettings settings = MCsManagerEntry::settingsFrom(parser);
        QCOMPARE(MCsManagerEntry::checkSettings(&settings), refusal);
        QCOMPARE(settings.parameterText, parameterText);
    }

    // An expected problem that ends in an open bracket is only the start of the message, as the
    // parser's own explanation follows it. All others are complete messages.
    void parameterTextProblems_data()
    {
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QString>("problem"); // empty: the task dialogs use the file
        QTest::newRow("no file") << QByteArray() << "";
        QTest::newRow("the recorder's own file")
            << QByteArray("{\"outputFormat\":{\"defaultValue\":\"MP3\",\"options\":[\"FLAC\",\"MP3\",\"WAV\"]}}") << "";
        QTest::newRow("plain values of every usable kind")
            << QByteArray("{\"Bitrate\":\"256 Kbps\",\"frameRate\":24,\"enableVBR\":false}") << "";
        QTest::newRow("empty options keep the schema's") << QByteArray("{\"Bitrate\":{\"options\":[]}}") << "";
        QTest::newRow("unknown keys are the form's to ignore") << QByteArray("{\"nothing\":\"here\"}") << "";
        QTest::newRow("not JSON") << QByteArray("not json at all") << "it is not valid JSON (";
        // The length is given because the data contains zero bytes; without it the array would end
        // after the first eight bytes. The last two bytes are not valid UTF-8 either.
        QTest::newRow("binary") << QByteArray("\x89PNG\r\n\x1a\n\0\0\0\rIHDR\xff\xfe", 18) << "it is not valid JSON (";
        // The brackets balance, so the text fails on depth alone: 3000 nested lists are more than
        // Qt's JSON parser accepts. The result must be an ordinary "not valid JSON" message, not a
        // crash.
        QTest::newRow("deeply nested") << "{\"a\":" + QByteArray(3000, '[') + QByteArray(3000, ']') + "}"
                                       << "it is not valid JSON (";
        QTest::newRow("an array") << QByteArray("[{\"Bitrate\":\"256 Kbps\"}]") << "it is not a JSON object";
        QTest::newRow("a value that is a list") << QByteArray("{\"Bitrate\":[\"256 Kbps\"]}")
                                                << "the value of \"Bitrate\" is neither a text, a number nor true or false";
        QTest::newRow("a value that is null") << QByteArray("{\"channels\":null}")
                                              << "the value of \"channels\" is neither a text, a number nor true or false";
        QTest::newRow("a default that is an object")
            << QByteArray("{\"outputFormat\":{\"defaultValue\":{\"ext\":\"MP3\"}}}")
            << "the default value of \"outputFormat\" is neither a text, a number nor true or false";
        QTest::newRow("options that are a text") << QByteArray("{\"outputFormat\":{\"options\":\"MP3,WAV\"}}")
                                                 << "the options of \"outputFormat\" are not a list of texts";
        QTest::newRow("options holding a number") << QByteArray("{\"outputFormat\":{\"options\":[\"MP3\",3]}}")
                                                  << "the options of \"outputFormat\" are not a list of texts";
    }

    // Compares only the start when the expected text ends in an open bracket, so the test doesn't
    // depend on the wording of Qt's parser errors.
    void parameterTextProblems()
    {
        QFETCH(QByteArray, text);
        QFETCH(QString, problem);
        const QString found = MCsManagerEntry::parameterTextProblem(QString::fromUtf8(text), false);
        if (problem.endsWith(QLatin1Char('(')))
            QVERIFY2(found.startsWith(problem), qPrintable(found));
        else
            QCOMPARE(found, problem);
    }

    // What the notice lists as used and as not used, key by key and, for an
    // entry with a default value and options, part by part.
    void parameterTextUseIsListed_data()
    {
        // The lists follow the sorted order of the keys in a QJsonObject, not the order in the
        // text. In the second row frameRate comes before enableVBR in the file but after it in the
        // expected list.
        QTest::addColumn<QByteArray>("text");
        QTest::addColumn<QStringList>("used");
        QTest::addColumn<QStringList>("problems");
        // An entry whose default value and options are both usable is listed by its key alone, so
        // "fmt" appears once and without naming its parts.
        QTest::newRow("all usable")
            << QByteArray(R"({"Bitrate":"256 Kbps","frameRate":24,"fmt":{"defaultValue":"MP3","options":["MP3"]}})")
            << QStringList{"\"Bitrate\"", "\"fmt\"", "\"frameRate\""} << QStringList();
        QTest::newRow("one bad value among good ones")
            << QByteArray(R"({"Bitrate":["256 Kbps"],"frameRate":24,"enableVBR":false})")
            << QStringList{"\"enableVBR\"", "\"frameRate\""}
            << QStringList{"the value of \"Bitrate\" is neither a text, a number nor true or false"};
        // When only one part of an entry is usable, the key alone would claim too much. The used
        // list then names the part, and the other part appears among the problems.
        QTest::newRow("options used, default not")
            << QByteArray(R"({"fmt":{"defaultValue":null,"options":["MP3","WAV"]}})")
            << QStringList{"the options of \"fmt\""}
            << QStringList{"the default value of \"fmt\" is neither a text, a number nor true or false"};
        QTest::newRow("default used, options not")
            << QByteArray(R"({"fmt":{"defaultValue":"WAV","options":"MP3,WAV"}})")
            << QStringList{"the default value of \"fmt\""}
            << QStringList{"the options of \"fmt\" are not a list of texts"};
        // An empty options list adds nothing and breaks nothing, so "fmt" is in neither list. The
        // list holding the number 1 is a real problem, so "rate" is reported.
        QTest::newRow("empty options are neither")
            << QByteArray(R"({"fmt":{"options":[]},"rate":{"options":[1]}})") << QStringList()
            << QStringList{"the options of \"rate\" are not a list of texts"};
        QTest::newRow("nothing usable") << QByteArray(R"({"a":null,"b":{"options":"x"}})") << QStringList()
                                        << QStringList{"the value of \"a\" is neither a text, a number nor true or false",
                                                       "the options of \"b\" are not a list of texts"};
        QTest::newRow("not an object") << QByteArray("[1]") << QStringList() << QStringList{"it is not a JSON object"};
    }

    // Also ties the two functions together: parameterTextProblem must equal the problems joined
    // with "; ". The "nothing usable" row has two problems and so tests the separator, while "all
    // usable" must give an empty text.
    void parameterTextUseIsListed()
    {
        QFETCH(QByteArray, text);
        QFETCH(QStringList, used);
        QFETCH(QStringList, problems);
        const MCsManagerEntry::ParameterTextUse use = MCsManagerEntry::parameterTextUse(QString::fromUtf8(text), false);
        QCOMPARE(use.used, used);
        QCOMPARE(use.problems, problems);
        QCOMPARE(MCsManagerEntry::parameterTextProblem(QString::fromUtf8(text), false), problems.join("; "));
    }

    // A file the dialogs use in part: the notice names what they take from it
    // and what they leave, and the log keeps both.
    void partlyUsedParameterFileIsReported()
    {
        const QString logPath = m_dir.filePath("partly.log");
        // The logger is one shared instance, so the path is set before the report is made. The
        // file name is used by this test only, so the line found below can't come from another
        // one.
        Scheduler::Logger::instance().setLogFilePath(logPath);
        QWidget window;
        window.show();
        // This call must return while the box is still open; if it waited for the user, the lines
        // below that inspect and click the box would never run. The text has frameRate first, yet
        // the notice lists Bitrate first, in key order.
        MCsManagerEntry::reportParameterTextProblem(
            &window, QStringLiteral(R"({"frameRate":24,"Bitrate":{"defaultValue":"320 Kbps","options":"320 Kbps"}})"));
        auto *box = window.findChild<QMessageBox *>(QStringLiteral("parameterFileProblem"));
        QVERIFY(box);
        // Runs the event loop while waiting, since the box need not be visible yet when the call
        // returns.
        QTRY_VERIFY_WITH_TIMEOUT(box->isVisible(), 30000);
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->text(), QStringLiteral("The task dialogs use only part of the program parameter file.\n\n"
                                             "Used: the default value of \"Bitrate\", \"frameRate\"\n\n"
                                             "Not used: the options of \"Bitrate\" are not a list of texts"));
        // The phrase belongs to the notice for a file that is not used at all. Here some of the
        // file's values do apply, so the phrase would mislead.
        QVERIFY(!box->text().contains("own defaults"));
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY2(log.readAll().contains("Program parameter JSON file used in part: used the default value of \"Bitrate\", "
                                        "\"frameRate\"; not used: the options of \"Bitrate\" are not a list of texts"),
                 qPrintable(logPath));
        box->button(QMessageBox::Ok)->click();
        // Waits until the box is gone from the window's children, not just hidden. A box that was
        // only closed would still be found and would pile up with each notice.
        QTRY_VERIFY_WITH_TIMEOUT(window.findChildren<QMessageBox *>().isEmpty(), 30000);
        Scheduler::Logger::instance().setLogFilePath(QString());
    }

    // The window says so without blocking, and the log keeps the reason.
    void unusedParameterFileIsReported()
    {
        const QString logPath = m_dir.filePath("notice.log");
        Scheduler::Logger::instance().setLogFilePath(logPath);
        QWidget window;
        window.show();
        // Valid JSON but a list, so nothing in it can be used and the notice takes its other form,
        // with a single reason and no used part.
        MCsManagerEntry::reportParameterTextProblem(&window, QStringLiteral("[1, 2]"));
        auto *box = window.findChild<QMessageBox *>(QStringLiteral("parameterFileProblem"));
        QVERIFY(box);
        QTRY_VERIFY(box->isVisible());
        QCOMPARE(box->icon(), QMessageBox::Warning);
        QCOMPARE(box->text(), QStringLiteral("The program parameter file is not used, so the task dialogs offer the "
                                             "task type's own defaults: it is not a JSON object"));
        // Window modality blocks input to the parent window only, and showing the box this way
        // doesn't hold up the caller.
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QFile log(logPath);
        QVERIFY(log.open(QIODevice::ReadOnly));
        QVERIFY2(log.readAll().contains("Program parameter JSON file not used: it is not a JSON object"),
                 qPrintable(logPath));
        box->button(QMessageBox::Ok)->click();

        // A usable file brings no notice.
        MCsManagerEntry::reportParameterTextProblem(&window, QStringLiteral("{\"Bitrate\": \"128 Kbps\"}"));
        // Covers two things at once: the box clicked away above must be deleted, and the usable
        // file must not have opened a new one. A new box would stay open with nobody to click it,
        // and the wait would run out.
        QTRY_VERIFY(window.findChildren<QMessageBox *>().isEmpty());
    }

    // The built program with files it cannot use: it starts (or refuses)
    // promptly instead of hanging, and the log says why.
    void programWithUnusableParameterFiles_data()
    {
        // The first three files are read and then found unusable, so their lines say "not used".
        // The device and the FIFO are never read, so theirs say "cannot be read" and give the path
        // and the reason.
        QTest::addColumn<QString>("file");
        QTest::addColumn<QString>("logLine");
        QTest::newRow("not JSON") << writeFile("program_notjson.json", "not json at all")
                                  << "Program parameter JSON file not used: it is not valid JSON (";
        QTest::newRow("array") << writeFile("program_array.json", "[1]")
                               << "Program parameter JSON file not used: it is not a JSON object";
        QTest::newRow("wrong types") << writeFile("program_types.json", "{\"Bitrate\":{\"options\":\"x\"}}")
                                     << "Program parameter JSON file not used: the options of \"Bitrate\" are not a list of texts";
        QTest::newRow("/dev/zero") << "/dev/zero"
                                   << "Program parameter JSON file cannot be read: /dev/zero (not a regular file)";
        // Kept in a variable because the path is needed twice: as the argument and inside the
        // expected log line.
        const QString fifo = makeFifo("program.fifo");
        QTest::newRow("fifo") << fifo
                              << QStringLiteral("Program parameter JSON file cannot be read: %1 (not a regular file)")
                                     .arg(fifo);
    }

    void programWithUnusableParameterFiles()
    {
        QFETCH(QString, file);
        QFETCH(QString, logLine);
        QTemporaryDir data; // the program's own log folder
        QVERIFY(data.isValid());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        // Sends the program's data, and with it the log, to the fresh folder, so the search below
        // can't match a line from an earlier run or touch the user's own log. The offscreen
        // platform lets the windows open without a display.
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TALLOWICK_PROGRAM, {"--task-type", "task_type.audio_record", "--language", "en", "--program-name",
                                          "PurlwaveX", "--program-path", "/usr/bin/true", "--program-parameters-file",
                                          file});
        QVERIFY(program.waitForStarted(30000));
        const QString logPath = QDir(data.path()).filePath(QStringLiteral("Vasko Task Scheduler/gui_logs.log"));
        // Opens the file anew on each poll and gives an empty text while it doesn't exist yet, so
        // the wait below can begin before the program has created its log.
        auto logText = [&] {
            QFile log(logPath);
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        };
        // The window (or the refusal's box) waits for a user: look for the
        // line while it does, then end it.
        QTRY_VERIFY2_WITH_TIMEOUT(logText().contains(logLine), qPrintable(logText()), 120000);
        // Shows that the program is still waiting for a user and has not crashed or quit after
        // writing the line.
        QCOMPARE(program.state(), QProcess::Running);
        program.kill();
        // The process must have ended before the temporary data folder is removed, or it could
        // still be writing there.
        QVERIFY(program.waitForFinished(30000));
    }

    // The service resolves a program path against its own folder, so a
    // relative one is made absolute from the folder the manager starts in.
    void relativeProgramPathIsMadeAbsolute_data()
    {
        // None of these programs exists in the test folder, so the path is worked out from the
        // text and the current folder alone. In the second row "build/.." cancels out and leaves
        // bin/PurlwaveX.
        QTest::addColumn<QString>("given");
        QTest::addColumn<QString>("expected"); // relative to the current folder unless absolute
        QTest::newRow("below the folder") << "build/bin/PurlwaveX" << "build/bin/PurlwaveX";
        QTest::newRow("dot and dot-dot") << "./build/../bin/PurlwaveX" << "bin/PurlwaveX";
        QTest::newRow("bare name") << "PurlwaveX" << "PurlwaveX";
        QTest::newRow("absolute stays") << "/opt/p/PurlwaveX" << "/opt/p/PurlwaveX";
    }

    void relativeProgramPathIsMadeAbsolute()
    {
        QFETCH(QString, given);
        QFETCH(QString, expected);
        // The current folder belongs to the whole process. It is put back before the results are
        // compared, because a failing QCOMPARE returns at once and would leave later tests in the
        // wrong folder.
        const QString previous = QDir::currentPath();
        QVERIFY(QDir::setCurrent(m_dir.path()));
        QCommandLineParser parser;
        MCsManagerEntry::addOptions(parser);
        QVERIFY(parser.parse({"Tallowick", "--task-type", "task_type.audio_record", "--language", "en",
                              "--program-name", "P", "--program-path", given}));
        MCsManagerEntry::LaunchSettings settings = MCsManagerEntry::settingsFrom(parser);
        const QString refusal = MCsManagerEntry::checkSettings(&settings);
        QVERIFY(QDir::setCurrent(previous));
        QCOMPARE(refusal, QString());
        // The current folder is reported with symbolic links resolved, while the temporary
        // folder's path may contain one. The canonical path makes both sides agree.
        const QString want =
            expected.startsWith('/') ? expected : QDir(QDir(m_dir.path()).canonicalPath()).filePath(expected);
        QCOMPARE(settings.programPath, want);
    }

    // The built program started in a folder with a relative program path
    // works with (and logs) the absolute path from that folder.
    void programMakesItsProgramPathAbsolute()
    {
        QTemporaryDir data; // the program's own log folder
        QTemporaryDir launchDir;
        QVERIFY(data.isValid() && launchDir.isValid());
        QProcess program;
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("XDG_DATA_HOME"), data.path());
        env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
        program.setProcessEnvironment(env);
        // Sets the folder for the started process only; the test's own current folder stays as it
        // is, so nothing has to be restored.
        program.setWorkingDirectory(launchDir.path());
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TALLOWICK_PROGRAM, {"--task-type", "task_type.audio_record", "--language", "en", "--program-name",
                                          "PurlwaveX", "--program-path", "build/bin/PurlwaveX"});
        QVERIFY(program.waitForStarted(30000));
        const QString logPath = QDir(data.path()).filePath(QStringLiteral("Vasko Task Scheduler/gui_logs.log"));
        auto logText = [&] {
            QFile log(logPath);
            return log.open(QIODevice::ReadOnly) ? QString::fromUtf8(log.readAll()) : QString();
        };
        // Uses the canonical path because the program sees its start folder with links resolved.
        // Looking for the full path proves that the relative one was not simply logged as given.
        const QString line = QStringLiteral("Program Path: %1/build/bin/PurlwaveX").arg(QDir(launchDir.path()).canonicalPath());
        QTRY_VERIFY2_WITH_TIMEOUT(logText().contains(line), qPrintable(logText()), 120000);
        program.kill();
        QVERIFY(program.waitForFinished(30000));
    }

    // settingsFrom does the trimming by itself; checkSettings isn't called here. Only the outer
    // spaces go: the one inside "My Program" stays.
    void trimmedValues()
    {
        QCommandLineParser parser;
        MCsManagerEntry::addOptions(parser);
        QVERIFY(parser.parse({"Tallowick", "--task-type", " task_type.test ", "--language", " cn ", "--program-name",
                              " My Program ", "--program-path", " /opt/p "}));
        const MCsManagerEntry::LaunchSettings s = MCsManagerEntry::settingsFrom(parser);
        QCOMPARE(s.taskType, QString("task_type.test"));
        QCOMPARE(s.language, QString("cn"));
        QCOMPARE(s.programName, QString("My Program"));
        QCOMPARE(s.programPath, QString("/opt/p"));
    }

    // Each expected output is only a part of what the program prints. Help and version end with
    // code 0, parser errors with code 1.
    void programHelpVersionAndParserErrors_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<int>("exitCode");
        QTest::addColumn<QString>("output");
        QTest::newRow("version") << QStringList{"--version"} << 0 << "Vasko Task Scheduler 1.0.1";
        QTest::newRow("help") << QStringList{"--help"} << 0 << "--program-parameters-file <ppath>";
        QTest::newRow("unknown option") << QStringList{"--bogus"} << 1 << "Unknown option 'bogus'";
        QTest::newRow("option without value") << QStringList{"--task-type"} << 1 << "Missing value after '--task-type'";
    }

    // With these arguments the program must end by itself, without opening a window that waits for
    // a user; otherwise waitForFinished runs out after a minute. The channels are merged so that
    // one read finds the text whether it went to standard output or standard error. The exit code
    // is only meaningful once the process has finished.
    void programHelpVersionAndParserErrors()
    {
        QFETCH(QStringList, arguments);
        QFETCH(int, exitCode);
        QFETCH(QString, output);
        QProcess program;
        program.setProcessChannelMode(QProcess::MergedChannels);
        program.start(TALLOWICK_PROGRAM, arguments);
        QVERIFY(program.waitForFinished(60000));
        const QString text = QString::fromLocal8Bit(program.readAll());
        QCOMPARE(program.exitCode(), exitCode);
        QVERIFY2(text.contains(output), qPrintable(text));
    }
};

// With the widgets module in use this creates a QApplication, which the message boxes need, and
// then runs the private slots in the order they are declared.
QTEST_MAIN(TestManagerEntry)
#include "tst_manager_entry.moc"
