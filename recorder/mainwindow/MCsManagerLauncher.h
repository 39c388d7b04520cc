#pragma once

#include <QObject>
#include <QPointer>
#include <QString>
#include <QStringList>

class QProcess;

// Starts the scheduler manager for the recorder's task type, without any
// widget: writes the private parameter file it reads, runs the program beside
// the recorder (or the one a test points it at), says when its window should
// have taken over and when it ended, and removes the file afterwards. One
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
    ~MCsManagerLauncher() override;

    // The output-format choices handed to the manager, as the parameter file holds them.
    static QString parametersJson(const QString &defaultFormat, const QStringList &formats);

    // The program started; empty: the manager beside the recorder.
    void setProgram(const QString &path) { m_program = path; }
    QString program() const;
    // The parameter file of the manager that runs, or of the last one started.
    QString parameterFile() const { return m_paramFile; }
    bool isRunning() const { return !m_process.isNull(); }

    // Writes the parameter file and starts the manager with the interface
    // language; error gets the reason of ParameterFileFailed.
    Launch launch(const QString &language, const QString &defaultFormat, const QStringList &formats, QString *error);

signals:
    // The manager has run long enough for its window to show.
    void takenOver();
    // It could not be started; the parameter file is gone.
    void failedToStart(const QString &error);
    // It ended; the parameter file is gone.
    void finished(int exitCode);

private:
    bool writeParameterFile(const QString &json, QString *error);
    void removeParameterFile();

    QString m_program;
    QString m_paramFile;
    QPointer<QProcess> m_process;
};
