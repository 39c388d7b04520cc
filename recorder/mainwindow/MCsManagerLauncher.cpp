#include "recorder/mainwindow/MCsManagerLauncher.h"

#include <QCoreApplication>
#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryFile>
#include <QTimer>

MCsManagerLauncher::MCsManagerLauncher(QObject *parent)
    : QObject(parent)
{
}

MCsManagerLauncher::~MCsManagerLauncher() = default;

QString MCsManagerLauncher::program() const
{
    if (!m_program.isEmpty())
        return m_program;
    return QDir(QCoreApplication::applicationDirPath()).filePath(QLatin1String(kProgram));
}

QString MCsManagerLauncher::parametersJson(const QString &defaultFormat, const QStringList &formats)
{
    QJsonObject outputFormat;
    outputFormat.insert(QStringLiteral("defaultValue"), defaultFormat);
    outputFormat.insert(QStringLiteral("options"), QJsonArray::fromStringList(formats));
    QJsonObject root;
    root.insert(QStringLiteral("outputFormat"), outputFormat);
    return QString::fromUtf8(QJsonDocument(root).toJson(QJsonDocument::Compact));
}

void MCsManagerLauncher::removeParameterFile()
{
    if (!m_paramFile.isEmpty())
        QFile::remove(m_paramFile);
    m_paramFile.clear();
}

bool MCsManagerLauncher::writeParameterFile(const QString &json, QString *error)
{
    // A private file with a fresh name: a fixed name in a shared folder could
    // be read, or planted in advance, by another user. QTemporaryFile creates
    // it owner-only (0600); the runtime folder is the user's own (0700).
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty() || !QFileInfo(folder).isDir())
        folder = QStandardPaths::writableLocation(QStandardPaths::TempLocation);
    removeParameterFile();
    QTemporaryFile file(QDir(folder).filePath(QLatin1String(kParamTemplate)));
    file.setAutoRemove(false);
    if (!file.open()) {
        *error = file.errorString();
        return false;
    }
    file.setPermissions(QFileDevice::ReadOwner | QFileDevice::WriteOwner);
    const QByteArray bytes = json.toUtf8();
    if (file.write(bytes) != bytes.size() || !file.flush()) {
        *error = file.errorString();
        file.remove();
        return false;
    }
    m_paramFile = file.fileName();
    return true;
}

MCsManagerLauncher::Launch MCsManagerLauncher::launch(const QString &language, const QString &defaultFormat,
                                                      const QStringList &formats, QString *error)
{
    const QString path = program();
    if (!QFileInfo(path).isFile())
        return ProgramMissing;
    if (!writeParameterFile(parametersJson(defaultFormat, formats), error))
        return ParameterFileFailed;
    const QStringList arguments{QStringLiteral("--language"), language,
                                QStringLiteral("--task-type"), QLatin1String(kTaskType),
                                QStringLiteral("--program-name"), QLatin1String(kProgramName),
                                QStringLiteral("--program-path"),
                                QDir::toNativeSeparators(QCoreApplication::applicationFilePath()),
                                QStringLiteral("--program-parameters-file"), QDir::toNativeSeparators(m_paramFile)};
    auto *process = new QProcess(this);
    m_process = process;
    process->setProgram(path);
    process->setArguments(arguments);
    connect(process, &QProcess::readyReadStandardOutput, this,
            [process] { qDebug() << "[Scheduler stdout]" << process->readAllStandardOutput(); });
    connect(process, &QProcess::readyReadStandardError, this,
            [process] { qDebug() << "[Scheduler stderr]" << process->readAllStandardError(); });
    connect(process, &QProcess::started, this, [this, process] {
        qDebug() << "Tallowick process started, waiting for its window...";
        QTimer::singleShot(kHideDelayMs, this, [this, process] {
            // A manager that already ended has given the recorder back;
            // taking over now would leave it hidden for good.
            if (m_process != process || process->state() == QProcess::NotRunning)
                return;
            emit takenOver();
        });
    });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        // A crash after a good start ends through `finished`.
        if (e != QProcess::FailedToStart || m_process != process)
            return;
        const QString text = process->errorString();
        qWarning().noquote() << "Tallowick failed to start:" << text;
        process->deleteLater();
        m_process.clear();
        removeParameterFile();
        emit failedToStart(text);
    });
    connect(process, &QProcess::finished, this, [this, process](int code, QProcess::ExitStatus) {
        qDebug() << "Scheduler exited with code:" << code;
        process->deleteLater();
        if (m_process != process)
            return;
        m_process.clear();
        removeParameterFile();
        emit finished(code);
    });
    process->start(QIODevice::ReadWrite);
    qDebug().noquote() << "Start Tallowick:" << path << "Arguments:" << arguments.join(QLatin1Char(' '));
    return Launched;
}
