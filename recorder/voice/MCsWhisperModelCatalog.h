#pragma once
#include <QJsonObject>
#include <QList>
#include <QString>
#include <QUrl>

// The speech-model catalogue ("models.json") read into plain records, and
// the rules for where it comes from and where a model may be stored.
// Plain values; any thread.
struct MCsWhisperModelDownload
{
    QString url;
    QString region;
};

struct MCsWhisperModelInfo
{
    QString modelName;
    QString language;
    QString precision;
    qint64 fileSizeBytes = 0;
    QString md5;
    bool isDownloaded = false;
    QString localPath;
    QList<MCsWhisperModelDownload> downloads;

    static MCsWhisperModelInfo fromJson(const QJsonObject &obj);
};

struct MCsWhisperModelCatalog
{
    static constexpr const char *kCataloguePath = "/purlwave/models.json";

    QString schemaVersion;
    QString modelFamily;
    QList<MCsWhisperModelInfo> models;

    static MCsWhisperModelCatalog fromJson(const QJsonObject &obj);

    // The catalogue address: the China-region host for the interface
    // language "cn", the global host for every other one.
    static QUrl catalogueUrl(const QString &interfaceLanguage, const QString &globalHost, const QString &chinaHost);

    // A catalogue name becomes a file name in the model folder: only a plain
    // name (no separators, no "." or "..", no control characters, not empty)
    // is accepted, so no entry can write outside that folder.
    static bool isSafeModelName(const QString &name);

    // "<folder>/<model_name>.bin", or empty for an unsafe name.
    static QString modelFilePath(const QString &folder, const QString &modelName);

    // Fills isDownloaded and localPath from the model folders (file names
    // compared in lower case).
    void markDownloaded(const QStringList &modelFolders);
};
