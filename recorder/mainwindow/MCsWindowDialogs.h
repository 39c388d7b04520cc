#pragma once

#include <QCoreApplication>
#include <QString>

#include <functional>

class MCsVoice2TextController;
class QProgressDialog;
class QWidget;

// The main window's modal helpers: a message box of a kind, and a job run
// behind an application-modal busy dialog. Interface thread only.
class MCsWindowDialogs
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    // Kinds of message; the first three are QMessageBox's icons.
    enum Kind { Information = 1, Warning = 2, Critical = 3, About = 100 };
    // The help buttons of the form.
    enum Help { LowMicrophoneHelp, VolumeHelp, VoiceToTextHelp };

    // A help button's note: its title and its text (the volume note with the
    // stored silence threshold).
    static QString helpTitle(Help help);
    static QString helpText(Help help);

    // Shows a message box of the kind over parent and waits for it. A text
    // that holds names from outside (a folder, a stored format) is shown
    // with Qt::PlainText, so that no markup in them is interpreted. While a
    // run that started by itself must leave the keyboard where it is
    // (MCsQuietWindows), the box is left open without waiting and without
    // being modal or activated, and returned (it deletes itself once
    // closed); otherwise null, the box closed already.
    static QWidget *show(QWidget *parent, int kind, const QString &title, const QString &text,
                         Qt::TextFormat format = Qt::AutoText);
    // Whether window is a box show() left open: it stands for the user's
    // answer as a modal box does, so it holds what a modal one holds.
    static bool isLeftOpen(const QWidget *window);
    // Runs the settings dialog over parent on a tab (kKeepDefaultTab or more:
    // its own first tab); true when accepted (it stored its values).
    static bool runSettings(QWidget *parent, MCsVoice2TextController *controller, int initialTab);
    // The modal note shown while a recording stops; the caller closes it.
    // Not modal, and not activated, while MCsQuietWindows keeps the keyboard away.
    static QProgressDialog *showStopping(QWidget *parent);
    // Cancels the message boxes that are open (nobody may be there to answer).
    static void cancelOpenBoxes();
    // Runs job behind a busy dialog over parent; done gets its result. An
    // exception from the job counts as a failure. A run that started by
    // itself shows the busy dialog only over a window in sight, and then
    // (while the user works elsewhere) not modal and not activated.
    static bool runBusy(QWidget *parent, const QString &label, const std::function<bool()> &job,
                        const std::function<void(bool)> &done);
};
