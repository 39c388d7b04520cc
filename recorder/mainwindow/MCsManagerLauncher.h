#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

class MCsFileReadWatcher;
class MCsProcessEndWatcher;

// Starts the scheduler manager for the recorder's task type, without any
// widget: writes the private parameter file it reads, starts the program
// beside the recorder (or the one a test points it at) detached, so that it
// outlives the recorder (running a task ends the recorder, not the manager
// it was started from), says when its window should have taken over and when
// it ended, and removes the file once the manager has read it or ended. One
// manager at a time. Lives on the interface thread and is used only there.
class MCsManagerLauncher : public QObject
{
    Q_OBJECT
public:
    static constexpr const char *kProgram = "Tallowick";
    static constexpr const char *kTaskType = "task_type.audio_record";
    static constexpr const char *kProgramName = "Vasko Purlwave X";
    static constexpr const char *kParamTemplate = "audio_record_params_XXXXXX.json";
    // How long the recorder stays visible after the manager started.
    static constexpr int kHideDelayMs = 2500;

    enum Launch { Launched, ProgramMissing, ParameterFileFailed };

    explicit MCsManagerLauncher(QObject *parent = nullptr);
    // A manager still running goes on running; its parameter file stays
    // only when it has not read it yet.
    ~MCsManagerLauncher() override;

    // The output-format choices handed to the manager, as the parameter file holds them.
    static QString parametersJson(const QString &defaultFormat, const QStringList &formats);

    // The program started; empty: the manager beside the recorder.
    void setProgram(const QString &path) { m_program = path; }
    QString program() const;
    // The parameter file of the manager that runs (gone once it was read),
    // or empty.
    QString parameterFile() const { return m_paramFile; }
    bool isRunning() const { return m_running; }
    // The process id of the manager that runs; 0 when none.
    qint64 processId() const { return m_running ? m_pid : 0; }

    // Writes the parameter file and starts the manager with the interface
    // language; error gets the reason of ParameterFileFailed. A start that
    // fails is reported through `failedToStart`, after this returns.
    Launch launch(const QString &language, const QString &defaultFormat, const QStringList &formats, QString *error);

signals:
    // The manager has run long enough for its window to show.
    void takenOver();
    // It could not be started; the parameter file is gone.
    void failedToStart(const QString &error);
    // It ended; the parameter file is gone.
    void finished();

private:
    bool writeParameterFile(const QString &json, QString *error);
    // Removes the file; forget: the launch is over, the name goes too.
    void removeParameterFile(bool forget);
    void onEnded();

    QString m_program;
    QString m_paramFile;
    bool m_running = false;
    qint64 m_pid = 0;
    int m_launches = 0; // tells a late delayed hide of an earlier launch apart
    MCsProcessEndWatcher *m_end = nullptr;
    MCsFileReadWatcher *m_read = nullptr;
};
