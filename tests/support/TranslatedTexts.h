// Checks that a window shows its texts in the language asked for, shared by
// the recorder's and the manager's language tests. GUI thread only.
#pragma once

#include <QLatin1String>
#include <QStringList>
#include <QWidget>
#include <QtTest>

#include <cstddef>

// A text a user sees, found by object name (each test says how), and its
// English wording.
struct Shown
{
    const char *object;
    const char *english;
};

// The texts of `table` that are not translated (translated == false: that are
// not English), each with what `shownText(window, object)` finds; empty when
// all are as asked. A finder answers "<no ...>" for a text it cannot find.
template <std::size_t N, typename ShownText>
QStringList wrongTextsOf(QWidget *window, const Shown (&table)[N], bool translated, ShownText shownText)
{
    QStringList wrong;
    for (const Shown &s : table) {
        const QString text = shownText(window, s.object);
        const bool english = text == QString::fromUtf8(s.english);
        if (text.isEmpty() || text.startsWith(QLatin1String("<no ")) || english == translated)
            wrong << QStringLiteral("%1 \"%2\"").arg(QLatin1String(s.object), text);
    }
    return wrong;
}

// Fails naming the texts that are not as asked.
#define expectNone(wrong)                                                                                      \
    do {                                                                                                       \
        const QStringList found = (wrong);                                                                     \
        QVERIFY2(found.isEmpty(), qPrintable(found.join(QStringLiteral(", "))));                               \
    } while (false)
