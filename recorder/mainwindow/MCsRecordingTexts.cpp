#include "recorder/mainwindow/MCsRecordingTexts.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/capture/helpers/MCsPcmMeasures.h"
#include "recorder/codec/MCsAudioFileProbe.h"
#include "recorder/pipeline/MCsPL_ManagerPreprocessor.h"
#include "recorder/widgets/MCsBidiText.h"

#include <QFileInfo>

QString MCsRecordingTexts::limitReached(const QString &reason)
{
    return tr("The stopping condition has been met, and the recording program has stopped!")
        + QStringLiteral("\n\n") + tr("Reason :") + QLatin1Char(' ') + Recorder::limitDetail(reason);
}

QString MCsRecordingTexts::pipelineFailed(const QString &pipelineName, const QString &reason)
{
    // A full disk or a name too long is the user's to fix, not a fault of the program.
    if (Recorder::isFileSystemReason(reason))
        return Recorder::fileSystemDetail(reason);
    // What reaches here (an output file that cannot be opened or written, an
    // encoder that does not open, a stage stuck or failing) ends this
    // recording only: the program goes on, and neither a restart nor an
    // update is what mends it, so the text advises neither.
    return tr("A serious error occurred in the processing workflow! The recording has stopped.")
        + QStringLiteral("\n\n") + pipelineName + QStringLiteral(", ") + reason;
}

QString MCsRecordingTexts::sourceLost(const QString &reason)
{
    return tr("The recording stopped because an audio source was lost.") + QStringLiteral("\n\n")
        + tr("Reason :") + QLatin1Char(' ') + reason + QStringLiteral("\n\n")
        + tr("The audio recorded before the loss is kept in the files.");
}

QString MCsRecordingTexts::endRequested(const QString &cause)
{
    return tr("The recording was stopped because the program was asked to end (%1).").arg(cause);
}

QString MCsRecordingTexts::endedBeforeStart(const QString &cause)
{
    return tr("The program was asked to end (%1) before the recording started.").arg(cause);
}

QString MCsRecordingTexts::startedEntry(const QString &folder)
{
    // A folder reads left to right in every language: in a right-to-left
    // line its leading slash would otherwise show at its end.
    return tr("Recording started in %1.").arg(MCsBidiText::leftToRightRun(folder));
}

QString MCsRecordingTexts::stoppedEntry(const MCsRecordingOutcome &stop)
{
    return tr("Recording stopped. %n file(s). Duration %1. Total %2.", nullptr, int(stop.files.size()))
        .arg(MCsBidiText::numberWithUnit(formatDuration(filesSeconds(stop))),
             MCsBidiText::numberWithUnit(formatFileSize(stop.bytes, interfaceDecimalPoint())));
}

QString MCsRecordingTexts::endedEntry(const MCsRecordingOutcome &stop, const Ending &ending)
{
    QStringList parts;
    if (!stop.files.isEmpty())
        parts << stoppedEntry(stop);
    if (ending.isError && !ending.message.trimmed().isEmpty())
        parts << ending.message.simplified();
    // Stopped before anything reached a file: the entry after "Recording
    // started" must still say what became of it.
    if (parts.isEmpty())
        parts << tr("No audio file was written.");
    return parts.join(QLatin1Char(' '));
}

double MCsRecordingTexts::filesSeconds(const MCsRecordingOutcome &stop)
{
    qint64 totalMs = 0;
    for (const QString &path : stop.files) {
        const qint64 ms = MCsAudioFileProbe::probe(path).durationMs;
        if (ms <= 0)
            return stop.seconds;
        totalMs += ms;
    }
    return stop.files.isEmpty() ? stop.seconds : totalMs / 1000.0;
}

MCsRecordingTexts::Ending MCsRecordingTexts::ending(const MCsRecordingOutcome &stop, bool unattended)
{
    Ending e{stop.isError, stop.showMessage, stop.message};
    if (unattended && stop.files.isEmpty()) {
        e.isError = true;
        e.message = e.message.isEmpty() ? tr("No audio file was written.")
                                        : e.message + QStringLiteral("\n\n") + tr("No audio file was written.");
        e.showMessage = true;
    }
    return e;
}

QString MCsRecordingTexts::waitingLine(bool server)
{
    return QStringLiteral("<b style=\"color:blue\">")
        + (server ? tr("Waiting for the sound server...") : tr("Waiting for the audio devices..."))
        + QStringLiteral("</b>");
}

MCsRecordingTexts::Ending MCsRecordingTexts::withMissingSources(const Ending &ending, const QString &missing,
                                                                const QStringList &files)
{
    Ending e = ending;
    QStringList parts{missing};
    if (!files.isEmpty()) {
        QStringList names;
        for (const QString &f : files)
            names << QFileInfo(f).fileName();
        parts << tr("Files kept: %1").arg(names.join(QStringLiteral(", ")));
    }
    if (!ending.message.trimmed().isEmpty())
        parts << ending.message;
    e.isError = true;
    e.showMessage = true;
    e.message = parts.join(QStringLiteral("\n\n"));
    return e;
}

QString MCsRecordingTexts::statusLine(bool idle, bool paused, int state)
{
    if (idle)
        return QString();
    if (paused)
        return QStringLiteral("<b style=\"color:blue\">") + tr("Paused") + QStringLiteral("</b>");
    if (state == NotPaused)
        return QStringLiteral("<b style=\"color:green\">") + tr("Recording") + QStringLiteral("</b>");
    if (state == PausedBySilence)
        return QStringLiteral("<b style=\"color:blue\">") + tr("Record Paused") + QStringLiteral("</b>");
    return QString();
}
