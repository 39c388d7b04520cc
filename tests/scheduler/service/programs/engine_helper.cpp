// A stand-in for a task's target program. It records its command line, prints
// output, sleeps and exits as told, either by its own options or by the
// "helper" object inside the task parameters it receives with --params:
//   {"record": file, "stdout": text, "stderr": text, "sleepMs": n,
//    "exitCode": n, "crash": bool, "ignoreTerm": bool}
// Options: --record <file> --sleep-ms <n> --exit <n> --ignore-term.
// ENGINE_HELPER_RECORD in the environment names a file that also gets the
// command line (used when the helper stands in for another program, such as
// xdg-open). Records are JSON objects, one per line: {"argv": [...], "env": {...}}.
#include <QByteArray>
#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QThread>

#include <csignal>
#include <cstdio>
#include <cstdlib>

namespace {

void record(const QString &path, const QStringList &args)
{
    if (path.isEmpty())
        return;
    QJsonObject env;
    for (const char *name : {"DISPLAY", "WAYLAND_DISPLAY", "XDG_RUNTIME_DIR",
                             "DBUS_SESSION_BUS_ADDRESS", "KESTRINE_SHOW_STATE"}) {
        if (qEnvironmentVariableIsSet(name))
            env.insert(QString::fromLatin1(name), qEnvironmentVariable(name));
    }
    QJsonObject line{{"argv", QJsonArray::fromStringList(args)}, {"env", env}};
    QFile f(path);
    if (f.open(QIODevice::Append)) {
        f.write(QJsonDocument(line).toJson(QJsonDocument::Compact));
        f.write("\n");
    }
}

} // namespace

int main(int argc, char **argv)
{
    QStringList args;
    for (int i = 0; i < argc; ++i)
        args.append(QString::fromLocal8Bit(argv[i]));

    QJsonObject helper;
    for (int i = 1; i + 1 < args.size(); ++i) {
        if (args.at(i) == QLatin1String("--params")) {
            const QJsonObject params =
                QJsonDocument::fromJson(QByteArray::fromBase64(args.at(i + 1).toLatin1())).object();
            helper = params.value(QStringLiteral("helper")).toObject();
        }
    }
    QString recordFile = helper.value(QStringLiteral("record")).toString();
    int sleepMs = helper.value(QStringLiteral("sleepMs")).toInt();
    int exitCode = helper.value(QStringLiteral("exitCode")).toInt();
    bool ignoreTerm = helper.value(QStringLiteral("ignoreTerm")).toBool();
    for (int i = 1; i < args.size(); ++i) {
        const QString &a = args.at(i);
        const bool hasValue = i + 1 < args.size();
        if (a == QLatin1String("--record") && hasValue)
            recordFile = args.at(++i);
        else if (a == QLatin1String("--sleep-ms") && hasValue)
            sleepMs = args.at(++i).toInt();
        else if (a == QLatin1String("--exit") && hasValue)
            exitCode = args.at(++i).toInt();
        else if (a == QLatin1String("--ignore-term"))
            ignoreTerm = true;
    }

    // The disposition comes first: a test that waits for the record file
    // may signal the helper as soon as the file is there.
    if (ignoreTerm)
        std::signal(SIGTERM, SIG_IGN);
    record(recordFile, args);
    record(qEnvironmentVariable("ENGINE_HELPER_RECORD"), args);

    const QByteArray out = helper.value(QStringLiteral("stdout")).toString().toUtf8();
    if (!out.isEmpty()) {
        std::fwrite(out.constData(), 1, size_t(out.size()), stdout);
        std::fflush(stdout);
    }
    const QByteArray err = helper.value(QStringLiteral("stderr")).toString().toUtf8();
    if (!err.isEmpty()) {
        std::fwrite(err.constData(), 1, size_t(err.size()), stderr);
        std::fflush(stderr);
    }
    if (sleepMs > 0)
        QThread::msleep(ulong(sleepMs));
    if (helper.value(QStringLiteral("crash")).toBool())
        std::abort();
    return exitCode;
}
