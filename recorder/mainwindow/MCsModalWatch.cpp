/*
 * Turns the application's show and hide events into paired calls: opened when a blocking window
 * shows, closed when it goes. The set of open windows links the two, so a repeated show or a
 * second sign of closing reports nothing. Events are only observed and go on to their widgets.
 */
#include "recorder/mainwindow/MCsModalWatch.h"

#include "recorder/mainwindow/MCsWindowDialogs.h"

#include <QCoreApplication>
#include <QEvent>
#include <QProgressDialog>
#include <QWidget>

#include <utility>

MCsModalWatch::MCsModalWatch(std::function<void(const QWidget *)> opened, std::function<void()> closed,
                             QObject *parent)
    : QObject(parent)
    , m_opened(std::move(opened))
    , m_closed(std::move(closed))
{
    QCoreApplication::instance()->installEventFilter(this);
}

MCsModalWatch::~MCsModalWatch()
{
    // The application object may already be gone when this is destroyed.
    if (QCoreApplication *app = QCoreApplication::instance())
        app->removeEventFilter(this);
}

bool MCsModalWatch::counts(const QWidget *widget)
{
    return widget->isWindow() && (widget->isModal() || MCsWindowDialogs::isLeftOpen(widget))
        && !qobject_cast<const QProgressDialog *>(widget);
}

bool MCsModalWatch::eventFilter(QObject *watched, QEvent *event)
{
    // A window minimised or restored by the window manager gets spontaneous
    // show and hide events; it stays open all the same.
    if ((event->type() != QEvent::Show && event->type() != QEvent::Hide) || event->spontaneous()
        || !watched->isWidgetType())
        return false;
    auto *widget = static_cast<QWidget *>(watched);
    if (event->type() == QEvent::Hide) {
        // Not tested with counts() again: a window that stopped being modal while open must still
        // get its closed call.
        close(widget);
        return false;
    }
    if (m_open.contains(widget) || !counts(widget))
        return false;
    m_open.insert(widget);
    // A dialog deleted while shown may never be hidden.
    connect(widget, &QObject::destroyed, this, [this](QObject *gone) { close(gone); });
    m_opened(widget);
    return false;
}

void MCsModalWatch::close(QObject *window)
{
    // Hides of uncounted windows end here. A dialog hidden and then deleted is reported once, at
    // the hide.
    if (!m_open.remove(window))
        return;
    // A window shown again connects anew; without this its connections would pile up.
    disconnect(window, &QObject::destroyed, this, nullptr);
    m_closed();
}
