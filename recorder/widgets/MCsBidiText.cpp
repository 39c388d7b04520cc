#include "recorder/widgets/MCsBidiText.h"

#include <QChar>
#include <QGuiApplication>

namespace {
constexpr char16_t kLeftToRightMark = 0x200E;
}

QString MCsBidiText::numberWithUnit(const QString &text)
{
    return QGuiApplication::layoutDirection() == Qt::RightToLeft ? QChar(kLeftToRightMark) + text : text;
}
