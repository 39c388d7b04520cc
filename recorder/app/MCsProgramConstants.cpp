/*
 * Defines the shared texts; the three names are built during static initialisation, so other
 * files' static initialisers cannot rely on them.
 */
#include "recorder/app/MCsProgramConstants.h"

namespace MCsProgramConstants {
const QString kDefaultPortName = QStringLiteral("default");
const QString kContentPortName = QStringLiteral("content");
const QString kReversePortName = QStringLiteral("reverse");
const char *const kDeviceAdviceText = "If you need to adjust your audio settings, please do so accordingly.";
} // namespace MCsProgramConstants
