#pragma once

#include <QByteArray>
#include <QJsonObject>
#include <QString>

namespace Scheduler {

// Checks a task's parameter object ("paramsJson") for the given schedule mode.
// Returns the text of the first rule that fails, or the empty text when the
// object is accepted; the texts reach clients as VALIDATION_ERROR messages.
// No state; any thread. Reads the clock and the file system ("runProgram",
// "customFolder"), so two calls a moment apart may answer differently.
QString validateTaskParams(const QJsonObject &paramsJson, const QString &scheduleMode);

// A task's parameters reach its program as one command-line argument, the
// Base64 of their compact JSON ("--params"). The kernel refuses to start a
// program with a single argument of 128 KiB or more (MAX_ARG_STRLEN), so the
// encoded form is held well below that.
constexpr int kMaxEncodedParamsBytes = 96 * 1024;

// The "--params" value exactly as the service passes it to the program.
QByteArray encodeLaunchParams(const QJsonObject &paramsJson);

// Empty when the encoded parameters fit the limit; otherwise the refusal,
// naming the encoded size and the limit. Checked whether or not the task is
// enabled: a switched-off task can still be triggered by hand.
QString checkEncodedParamsSize(const QJsonObject &paramsJson);

// The longest wait before a task's program starts that a task may ask for
// ("actionBeforeAutoStart"."sleepAfterSeconds"), as the manager offers it.
constexpr int kMaxSleepAfterSeconds = 3600;

// Empty when "actionBeforeAutoStart"."sleepAfterSeconds" is absent, not a
// whole number (read as 0) or at most kMaxSleepAfterSeconds; otherwise the
// refusal naming the field. Checked whether or not the task is enabled, like
// the size.
QString checkSleepAfterSeconds(const QJsonObject &paramsJson);

} // namespace Scheduler
