#pragma once

#include "recorder/mainwindow/MCsRecordingSession.h"

#include <QCoreApplication>
#include <QString>

// The texts the main window shows and logs when a recording ends: met stop
// conditions, failures, a lost source, an outside request to end, the log
// entry of the files written, and how a scheduled run's end is judged.
// Stateless; interface thread (the file lengths are read from disk).
class MCsRecordingTexts
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    // What the end of a recording shows or reports.
    struct Ending
    {
        bool isError = false;
        bool showMessage = false;
        QString message;
    };

    // A stop condition (file length, disk space) was met; reason as the pipeline gave it.
    static QString limitReached(const QString &reason);
    static QString pipelineFailed(const QString &pipelineName, const QString &reason);
    static QString sourceLost(const QString &reason);
    static QString endRequested(const QString &cause);
    static QString endedBeforeStart(const QString &cause);
    // The activity-log entry of a recording's start in folder.
    static QString startedEntry(const QString &folder);
    // The activity-log entry of a recording that wrote files.
    static QString stoppedEntry(const MCsRecordingOutcome &stop);
    // The activity-log entry of a recording's end: the files written (when
    // any), followed by the reason when it ended in an error; that no audio
    // file was written when neither applies.
    static QString endedEntry(const MCsRecordingOutcome &stop, const Ending &ending);
    // The recorded length as the player shows it: the files' durations as
    // FFmpeg reads them (with the encoder's padding), so the log and the
    // player's total agree; the encoder's own count when a file cannot be read.
    static double filesSeconds(const MCsRecordingOutcome &stop);
    // The recording state line: empty while idle; paused by the user,
    // recording, or paused by the silence detection (state).
    static QString statusLine(bool idle, bool paused, int state);
    // The status line of an idle window whose record request waits for the
    // sound server (server) or for its devices.
    static QString waitingLine(bool server);
    // A scheduled run's end when some of its sources were missing at its
    // start (missing says which): a failure that names them, and the files
    // written with the others.
    static Ending withMissingSources(const Ending &ending, const QString &missing, const QStringList &files);
    // The stop's outcome; a scheduled (unattended) run that wrote no file did
    // not do its job and ends as an error that is reported.
    static Ending ending(const MCsRecordingOutcome &stop, bool unattended);
};
