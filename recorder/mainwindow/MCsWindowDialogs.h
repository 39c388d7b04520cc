#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class QWidget;

// The main window's modal helpers: a message box of a kind, and a job run
// behind an application-modal busy dialog. Interface thread only.
class MCsWindowDialogs
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    // Kinds of message; the first three are QMessageBox's icons.
    enum Kind { Information = 1, Warning = 2, Critical = 3, About = 100 };

    // Shows a message box of the kind over parent and waits for it.
    static void show(QWidget *parent, int kind, const QString &title, const QString &text);
    // Runs job behind a busy dialog over parent; done gets its result. An
    // exception from the job counts as a failure.
    static bool runBusy(QWidget *parent, const QString &label, const std::function<bool()> &job,
                        const std::function<void(bool)> &done);
};
