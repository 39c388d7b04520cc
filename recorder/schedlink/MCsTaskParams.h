#pragma once

#include <QByteArray>
#include <QDateTime>
#include <QJsonObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>
#include <QTime>
#include <QVariantMap>

#include <optional>

struct MCsTaskParams;
using MCsTaskParamsPtr = QSharedPointer<MCsTaskParams>;

// The parameters of a scheduled run, decoded from the task's paramsJson.
// Built once at start-up and then only read, so any thread may read it.
struct MCsTaskParams
{
    struct StartRule
    {
        QString mode;
        std::optional<QDateTime> specifiedDateTime;
        std::optional<QTime> dailyTime;
        QStringList weeklyDays;
        std::optional<QTime> weeklyTime;
        std::optional<QString> monitorProgram;
        std::optional<QString> monitorFolderPath;
        std::optional<QString> monitorFileExtensions;
    };
    struct ActionBeforeStart
    {
        std::optional<QString> runProgram;
        std::optional<QString> openUrl;
        std::optional<int> sleepAfterSeconds;
    };
    struct StopRule
    {
        QString mode;
        std::optional<int> durationSeconds;
        std::optional<double> fileSizeBytes;
        std::optional<QDateTime> stopAtTime;
    };
    struct ActionAfterStop
    {
        std::optional<QString> action;
    };
    struct Output
    {
        QString mode;
        std::optional<QString> customFolder;
        std::optional<QString> customFileNamePattern;
    };

    StartRule startRecordingOn;
    ActionBeforeStart actionBeforeAutoStart;
    StopRule autoStopCondition;
    ActionAfterStop actionAfterAutoStop;
    Output outputSettings;
    QString displayMode = QStringLiteral("Show");
    QVariantMap dynamicParams;

    // Standard Base64 of compact UTF-8 JSON. Undecodable or non-object input
    // gives a warning and default parameters; never null.
    static MCsTaskParamsPtr fromBase64(const QByteArray &data);
    // Never null; wrong value types fall back to the conversions' defaults.
    static MCsTaskParamsPtr fromJson(const QJsonObject &object);

    // The strict reading a scheduled run needs before it records anything:
    // why the --params value cannot be used (not Base64, not a JSON object,
    // a value of the wrong type, a stop limit out of range), or empty when
    // the run may use it. Logs nothing; the texts are English, like the
    // service's own checks of the same object.
    static QString checkBase64(const QByteArray &data);
    static QString checkJson(const QJsonObject &object);

    // Stop limits beyond these are no recording anyone plans: a year, and
    // more bytes than any disk holds.
    static constexpr qint64 kMaxDurationSeconds = 366LL * 24 * 60 * 60;
    static constexpr double kMaxFileSizeBytes = 1024.0 * 1024 * 1024 * 1024 * 1024; // 1 PiB

    bool dynamicParamBool(const QString &key, bool defaultValue) const;
    QString dynamicParamString(const QString &key, const QString &defaultValue) const;
};
