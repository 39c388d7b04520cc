#include "recorder/widgets/MCsBidiText.h"

#include <QChar>
#include <QGuiApplication>

namespace {
constexpr char16_t kLeftToRightMark = 0x200E;
constexpr char16_t kRightToLeftMark = 0x200F;
constexpr char16_t kLeftToRightEmbedding = 0x202A;
constexpr char16_t kPopDirectionalFormatting = 0x202C;

bool rightToLeft() { return QGuiApplication::layoutDirection() == Qt::RightToLeft; }
} // namespace

QString MCsBidiText::numberWithUnit(const QString &text)
{
    return rightToLeft() ? QChar(kLeftToRightMark) + text : text;
}

QString MCsBidiText::valuesLine(const QStringList &values, const QString &separator)
{
    if (!rightToLeft())
        return values.join(separator);
    // The leading mark sets the line's direction; the marks around each value
    // keep it one left-to-right piece and end it back in the right-to-left
    // flow, so the separators stand between the values and not inside one.
    // (Qt 6.4 lays out no directional isolates, so marks it is.)
    QString line = QChar(kRightToLeftMark);
    for (int i = 0; i < values.size(); ++i) {
        if (i > 0)
            line += separator;
        line += QChar(kLeftToRightMark) + values.at(i) + QChar(kRightToLeftMark);
    }
    return line;
}

QString MCsBidiText::leftToRightRun(const QString &text)
{
    if (!rightToLeft())
        return text;
    return QChar(kLeftToRightEmbedding) + text + QChar(kPopDirectionalFormatting);
}

QString MCsBidiText::inInterfaceDirection(const QString &text)
{
    return rightToLeft() ? QChar(kRightToLeftMark) + text : text;
}
