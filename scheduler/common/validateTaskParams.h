#pragma once

#include <QJsonObject>
#include <QString>

namespace Scheduler {

// Checks a task's parameter object ("paramsJson") for the given schedule mode.
// Returns the text of the first rule that fails, or the empty text when the
// object is accepted; the texts reach clients as VALIDATION_ERROR messages.
// No state; any thread. Reads the clock and the file system ("runProgram",
// "customFolder"), so two calls a moment apart may answer differently.
QString validateTaskParams(const QJsonObject &paramsJson, const QString &scheduleMode);

} // namespace Scheduler
