// Runs the built PurlwaveX on a private X server and presses its start/stop
// hot key (Ctrl+F9) the ways a keyboard and automation tools deliver it: each
// press starts or stops exactly one recording, counted from the user-action
// log and the files written, after waiting long enough to see any repeat.

#include <QDeadlineTimer>
#include <QDirIterator>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

namespace {
// Generous: a loaded two-core machine running other tests starts slowly.
constexpr int kStartWaitMs = 120000;
constexpr int kRecordWaitMs = 60000;
// A key the server auto-repeats does so after about 0.6 s, then 25 times a
// second; a toggle on repeats showed every 0.3 s.
constexpr int kRepeatWatchMs = 3000;
constexpr int kHeldKeyMs = 2000;
const char *const kOrg = "Vaskel Laboratory";
// The main window's title; the busy dialog that starts capture has another.
const char *const kMainTitle = "Vasko Purlwave X";

QByteArray run(const QString &program, const QStringList &args, const QProcessEnvironment &env)
{
    QProcess p;
    p.setProcessEnvironment(env);
    p.start(program, args);
    if (!p.waitForFinished(kStartWaitMs))
        p.kill();
    p.waitForFinished();
    return p.readAllStandardOutput().trimmed();
}
} // namespace

class TestPulseHotkeyProgram : public QObject
{
    Q_OBJECT
private:
    std::unique_ptr<QTemporaryDir> m_dir; // one per row: its own settings, logs and output
    QProcess m_xvfb;
    QProcess m_app;
    QProcessEnvironment m_env;
    QString m_window;

    QString outputDir() const { return m_dir->filePath(QStringLiteral("out")); }

    QByteArray xdotool(const QStringList &args) { return run(QStringLiteral("xdotool"), args, m_env); }

    QStringList visibleWindows()
    {
        return QString::fromLatin1(xdotool({"search", "--onlyvisible", "--class", "PurlwaveX"}))
            .split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    }
    // The visible windows that carry the main window's title.
    QStringList mainWindows()
    {
        QStringList found;
        for (const QString &window : visibleWindows())
            if (xdotool({"getwindowname", window}).startsWith(kMainTitle))
                found.append(window);
        return found;
    }

    // Waits by the clock: on a loaded machine one try can take long.
    template <typename Ready>
    static bool waitUntil(Ready ready, int ms)
    {
        const QDeadlineTimer deadline(ms);
        while (!ready()) {
            if (deadline.hasExpired())
                return false;
            QTest::qWait(50);
        }
        return true;
    }

    void stopProcesses()
    {
        for (QProcess *p : {&m_app, &m_xvfb}) {
            if (p->state() != QProcess::NotRunning) {
                p->terminate(); // lets Xvfb remove its display lock
                if (!p->waitForFinished(kStartWaitMs)) {
                    p->kill();
                    p->waitForFinished(kStartWaitMs);
                }
            }
        }
    }

    int logEntries(const QByteArray &text) const
    {
        QDirIterator it(m_dir->filePath(QStringLiteral("data")), {QStringLiteral("user_op_log.jsonl")}, QDir::Files,
                        QDirIterator::Subdirectories);
        if (!it.hasNext())
            return 0;
        QFile log(it.next());
        return log.open(QIODevice::ReadOnly) ? int(log.readAll().count(text)) : 0;
    }
    int starts() const { return logEntries("\"Recording started"); }
    int stops() const { return logEntries("\"Recording stopped"); }
    int files() const { return int(QDir(outputDir()).entryList(QDir::Files).size()); }

    // One press of Ctrl+F9, the way the row names.
    void press(const QString &way)
    {
        if (way == QLatin1String("keyboard")) {
            xdotool({"key", "ctrl+F9"});
        } else if (way == QLatin1String("to the window")) {
            xdotool({"key", "--window", m_window, "ctrl+F9"});
        } else if (way == QLatin1String("held")) {
            xdotool({"keydown", "ctrl+F9"});
            QTest::qWait(kHeldKeyMs);
            xdotool({"keyup", "ctrl+F9"});
        } else {
            // The keys go down through the keyboard; their release comes as a
            // synthetic event, as xdotool sends it once the focus has left the
            // window it was told to use. The server still holds the keys and
            // repeats them until they are released for real.
            const QString root = QString::fromLatin1(xdotool({"search", "--maxdepth", "0", "--name", ""}));
            xdotool({"keydown", "ctrl+F9"});
            xdotool({"keyup", "--window", root, "ctrl+F9"});
        }
    }
    void releaseForReal(const QString &way)
    {
        if (way == QLatin1String("release arrives synthetic"))
            xdotool({"keyup", "ctrl+F9"});
    }

private slots:
    void init()
    {
        stopProcesses(); // a failed start leaves its processes: cleanup() does not run after it
        if (QStandardPaths::findExecutable(QStringLiteral("Xvfb")).isEmpty()
            || QStandardPaths::findExecutable(QStringLiteral("xdotool")).isEmpty())
            QFAIL("needs Xvfb and xdotool (scripts/setup-deps.sh --tests installs them)");
        m_dir = std::make_unique<QTemporaryDir>();
        QVERIFY(m_dir->isValid());
        // Xvfb picks a free display and writes its number to standard output.
        // -noreset: without it the server resets whenever its last client
        // leaves, and drops a client that connects meanwhile (the program
        // starting while a probe just disconnected).
        m_xvfb.start(QStringLiteral("Xvfb"),
                     {"-displayfd", "1", "-screen", "0", "1280x900x24", "-nolisten", "tcp", "-noreset"});
        QVERIFY(m_xvfb.waitForStarted(kStartWaitMs));
        QTRY_VERIFY_WITH_TIMEOUT(m_xvfb.canReadLine(), kStartWaitMs);
        const QString display = QLatin1Char(':') + QString::fromLatin1(m_xvfb.readLine().trimmed());

        const QString conf = m_dir->filePath(QStringLiteral("config/%1").arg(kOrg));
        QVERIFY(QDir().mkpath(conf) && QDir().mkpath(outputDir()));
        QFile settings(conf + QStringLiteral("/PurlwaveX.conf"));
        QVERIFY(settings.open(QIODevice::WriteOnly));
        settings.write("[Audio]\nRecordFromType=1\nOutputFormat=WAV\nLanguage=en\nOutputDirectory="
                       + outputDir().toUtf8() + "\n");
        settings.close();

        m_env = QProcessEnvironment::systemEnvironment();
        m_env.insert("DISPLAY", display);
        m_env.insert("QT_QPA_PLATFORM", "xcb");
        m_env.insert("HOME", m_dir->path());
        m_env.insert("XDG_CONFIG_HOME", m_dir->filePath("config"));
        m_env.insert("XDG_DATA_HOME", m_dir->filePath("data"));
        m_app.setProcessEnvironment(m_env);
        m_app.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_app.start(QStringLiteral(PURLWAVEX_PROGRAM), {});
        QVERIFY(m_app.waitForStarted(kStartWaitMs));

        // Ready once the main window is the program's only visible window
        // (capture starts behind a busy dialog, shown before the main window
        // and for a moment alone) and holds the focus.
        QStringList main;
        QVERIFY2(waitUntil(
                     [&] {
                         main = mainWindows();
                         return main.size() == 1 && visibleWindows() == main;
                     },
                     kStartWaitMs),
                 qPrintable(QStringLiteral("main window(s) %1, visible window(s) %2")
                                .arg(main.join(QLatin1Char(' ')), visibleWindows().join(QLatin1Char(' ')))));
        m_window = main.constFirst();
        xdotool({"windowfocus", "--sync", m_window});
        QTRY_COMPARE_WITH_TIMEOUT(QString::fromLatin1(xdotool({"getwindowfocus"})), m_window, kStartWaitMs);
    }

    void cleanup()
    {
        xdotool({"keyup", "ctrl+F9"}); // never leave a key down for the next row
        stopProcesses();
    }

    void onePressOneToggle_data()
    {
        QTest::addColumn<QString>("way");
        QTest::newRow("keyboard") << QStringLiteral("keyboard");
        QTest::newRow("to the window") << QStringLiteral("to the window");
        QTest::newRow("release arrives synthetic") << QStringLiteral("release arrives synthetic");
        QTest::newRow("held") << QStringLiteral("held");
    }
    void onePressOneToggle()
    {
        QFETCH(QString, way);
        press(way);
        QTRY_COMPARE_WITH_TIMEOUT(starts(), 1, kRecordWaitMs);
        QTest::qWait(kRepeatWatchMs); // a repeat would stop it, and start another
        releaseForReal(way);
        QCOMPARE(starts(), 1);
        QCOMPARE(stops(), 0);
        QTRY_COMPARE_WITH_TIMEOUT(files(), 1, kRecordWaitMs);

        press(way);
        QTRY_COMPARE_WITH_TIMEOUT(stops(), 1, kRecordWaitMs);
        QTest::qWait(kRepeatWatchMs);
        releaseForReal(way);
        QCOMPARE(starts(), 1);
        QCOMPARE(stops(), 1);
        QTRY_COMPARE_WITH_TIMEOUT(files(), 1, kRecordWaitMs);
    }
};

QTEST_GUILESS_MAIN(TestPulseHotkeyProgram)
#include "tst_pulse_hotkey_program.moc"
