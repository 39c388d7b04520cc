#pragma once

// Answers the modal message boxes a window opens from inside its own event
// handling, where the test function itself cannot run: each box is recorded
// and then handled by the test's callback, or closed with its escape button.

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QPointer>
#include <QPushButton>
#include <QTimer>

#include <functional>

class ModalWatcher : public QObject
{
public:
    struct Seen
    {
        QString title;
        QString text;
        QMessageBox::Icon icon;
    };
    // Returns the button to press, or 0 for the box's escape/default button.
    using Handler = std::function<QMessageBox::StandardButton(QMessageBox *)>;

    ModalWatcher()
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, &ModalWatcher::poll);
        m_timer.start();
    }

    void setHandler(Handler handler) { m_handler = std::move(handler); }
    QList<Seen> seen() const { return m_seen; }
    void clear() { m_seen.clear(); }
    bool sawText(const QString &part) const
    {
        for (const Seen &s : m_seen)
            if (s.text.contains(part))
                return true;
        return false;
    }

private:
    void poll()
    {
        if (m_busy)
            return;
        for (QWidget *w : QApplication::topLevelWidgets()) {
            auto *box = qobject_cast<QMessageBox *>(w);
            if (!box || !box->isVisible() || m_handled.contains(box))
                continue;
            m_handled.append(box);
            m_seen.append({box->windowTitle(), box->text(), box->icon()});
            m_busy = true;
            QPointer<QMessageBox> guard(box);
            const QMessageBox::StandardButton answer = m_handler ? m_handler(box) : QMessageBox::NoButton;
            m_busy = false;
            if (!guard)
                return;
            QAbstractButton *button = answer != QMessageBox::NoButton ? box->button(answer) : nullptr;
            if (!button)
                button = box->escapeButton() ? box->escapeButton() : static_cast<QAbstractButton *>(box->defaultButton());
            if (button)
                button->click();
            else
                box->reject();
            return;
        }
    }

    QTimer m_timer;
    Handler m_handler;
    QList<Seen> m_seen;
    QList<QPointer<QMessageBox>> m_handled;
    bool m_busy = false;
};
