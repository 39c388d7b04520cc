#include "recorder/mainwindow/MCsManagerLauncher.h"

#include "platform/system/MCsFileReadWatcher.h"
#include "platform/system/MCsProcessEndWatcher.h"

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
    , m_end(new MCsProcessEndWatcher(this))
    , m_read(new MCsFileReadWatcher(this))
{
    connect(m_end, &MCsProcessEndWatcher::ended, this, &MCsManagerLauncher::onEnded);
    // The file is handed over for one reading: once the manager has read it,
    // it goes, also when the manager outlives the recorder.
    connect(m_read, &MCsFileReadWatcher::read, this, [this] {
        qDebug() << "Scheduler read its parameter file; removing it";
        removeParameterFile(false);
    });
}

MCsManagerLauncher::~MCsManagerLauncher()
{
    // The manager is not ended with the recorder. Its file goes unless a
    // manager that still runs has not read it yet.
    if (!m_running)
        removeParameterFile(true);
}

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

void MCsManagerLauncher::removeParameterFile(bool forget)
{
    m_read->stop();
    if (!m_paramFile.isEmpty())
        QFile::remove(m_paramFile);
    if (forget)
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
    removeParameterFile(true);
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
    file.close();
    m_paramFile = file.fileName();
    QString watchError;
    if (!m_read->watch(m_paramFile, &watchError))
        qWarning().noquote() << "Parameter file not watched; it goes when the manager ends:" << watchError;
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
    qDebug().noquote() << "Start Tallowick:" << path << "Arguments:" << arguments.join(QLatin1Char(' '));
    // Detached, not a child: a child would end with the recorder, and the
    // recorder ends whenever one of the manager's tasks runs. The manager's
    // output goes where the recorder's own goes: a pipe to a recorder that
    // is gone would end the manager at its next line.
    QProcess starter;
    starter.setProgram(path);
    starter.setArguments(arguments);
    qint64 pid = 0;
    const int launch = ++m_launches;
    if (!starter.startDetached(&pid) || pid <= 0) {
        QString text = starter.errorString();
        if (text.isEmpty())
            text = QStringLiteral("the program could not be started");
        qWarning().noquote() << "Tallowick failed to start:" << text;
        removeParameterFile(true);
        // After the caller has shown the launch under way.
        QTimer::singleShot(0, this, [this, text] { emit failedToStart(text); });
        return Launched;
    }
    m_running = true;
    m_pid = pid;
    qDebug() << "Tallowick process started, waiting for its window..." << "pid" << pid;
    QString watchError;
    if (!m_end->watch(pid, &watchError)) {
        // Already gone again: it ended before it could be watched.
        qDebug().noquote() << "Scheduler not watched:" << watchError;
        QTimer::singleShot(0, this, [this, launch] {
            if (m_running && launch == m_launches)
                onEnded();
        });
        return Launched;
    }
    QTimer::singleShot(kHideDelayMs, this, [this, launch] {
        // A manager that already ended has given the recorder back; taking
        // over now would leave it hidden for good.
        if (m_running && launch == m_launches)
            emit takenOver();
    });
    return Launched;
}

void MCsManagerLauncher::onEnded()
{
    qDebug() << "Scheduler exited";
    m_end->stop();
    m_running = false;
    m_pid = 0;
    removeParameterFile(true);
    emit finished();
}
