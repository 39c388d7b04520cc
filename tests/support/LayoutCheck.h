// Checks a laid-out window the way a reader would: no two visible controls
// cover each other and no label or button text is cut short. GUI thread only.
#pragma once

#include <QAbstractButton>
#include <QAbstractSpinBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QScrollArea>
#include <QSlider>
#include <QStringList>
#include <QTextDocument>
#include <QWidget>

namespace layoutcheck {

inline QString describe(const QWidget *w)
{
    QString text;
    if (auto *l = qobject_cast<const QLabel *>(w))
        text = l->text();
    else if (auto *b = qobject_cast<const QAbstractButton *>(w))
        text = b->text();
    return QStringLiteral("%1 \"%2\" \"%3\"").arg(QLatin1String(w->metaObject()->className()), w->objectName(),
                                                  text.left(40));
}

inline bool isControl(const QWidget *w)
{
    return qobject_cast<const QLabel *>(w) || qobject_cast<const QAbstractButton *>(w)
           || qobject_cast<const QLineEdit *>(w) || qobject_cast<const QComboBox *>(w)
           || qobject_cast<const QAbstractSpinBox *>(w) || qobject_cast<const QSlider *>(w);
}

// The innermost scroll area a widget sits in: widgets of different scrolled
// layers are not compared, as their positions are not on one sheet.
inline const QWidget *layer(const QWidget *w, const QWidget *root)
{
    for (const QWidget *p = w->parentWidget(); p && p != root; p = p->parentWidget())
        if (qobject_cast<const QScrollArea *>(p))
            return p;
    return root;
}

// Texts that need more room than their widget has.
inline QStringList cutTexts(QWidget *root)
{
    QStringList problems;
    for (QWidget *w : root->findChildren<QWidget *>()) {
        if (!w->isVisibleTo(root) || w->width() <= 0)
            continue;
        if (auto *l = qobject_cast<QLabel *>(w)) {
            if (l->wordWrap() || l->text().isEmpty() || !l->pixmap().isNull())
                continue;
            QString plain = l->text();
            if (Qt::mightBeRichText(plain)) {
                QTextDocument doc;
                doc.setHtml(plain);
                plain = doc.toPlainText();
            }
            const QFontMetrics fm(l->font());
            int need = 0;
            for (const QString &line : plain.split(QLatin1Char('\n')))
                need = qMax(need, fm.horizontalAdvance(line));
            if (need > l->contentsRect().width())
                problems << QStringLiteral("cut: %1 needs %2 px, has %3").arg(describe(l)).arg(need).arg(
                                l->contentsRect().width());
        } else if (auto *b = qobject_cast<QAbstractButton *>(w)) {
            if (!b->text().isEmpty() && b->sizeHint().width() > b->width())
                problems << QStringLiteral("cut: %1 needs %2 px, has %3").arg(describe(b)).arg(b->sizeHint().width()).arg(
                                b->width());
        }
    }
    return problems;
}

// Pairs of visible controls whose areas cross (touching edges are allowed).
inline QStringList overlaps(QWidget *root)
{
    QList<QWidget *> controls;
    for (QWidget *w : root->findChildren<QWidget *>())
        if (isControl(w) && w->isVisibleTo(root) && w->width() > 0 && w->height() > 0)
            controls << w;
    QStringList problems;
    for (int i = 0; i < controls.size(); ++i) {
        for (int j = i + 1; j < controls.size(); ++j) {
            QWidget *a = controls.at(i);
            QWidget *b = controls.at(j);
            if (a->isAncestorOf(b) || b->isAncestorOf(a) || layer(a, root) != layer(b, root))
                continue;
            const QRect ra(a->mapTo(root, QPoint(0, 0)), a->size());
            const QRect rb(b->mapTo(root, QPoint(0, 0)), b->size());
            const QRect both = ra.adjusted(1, 1, -1, -1).intersected(rb.adjusted(1, 1, -1, -1));
            if (!both.isEmpty())
                problems << QStringLiteral("overlap: %1 and %2").arg(describe(a), describe(b));
        }
    }
    return problems;
}

inline QStringList problems(QWidget *root) { return overlaps(root) + cutTexts(root); }

} // namespace layoutcheck
