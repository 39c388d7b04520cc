/*
 * Shows the window's message boxes, busy notes and settings dialog, and asks MCsQuietWindows
 * whether they may be modal and take the keyboard. A box is either left open and returned at once,
 * or run modally, in which case an event loop runs inside the call and other slots may fire before
 * it returns. The property set on a left-open box is what isLeftOpen later reads, so no list of
 * boxes is kept. runBusy works synchronously and hands its result to the callback first, then to
 * the caller.
 */
#include "recorder/mainwindow/MCsWindowDialogs.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsV2tEnvironmentBuilder.h"
#include "recorder/widgets/MCsQuietWindows.h"

#include <QApplication>
#include <QDebug>
#include <QElapsedTimer>
#include <QMessageBox>
#include <QProgressDialog>

#include <exception>
#include <stdexcept>

// show() casts a kind straight to QMessageBox::Icon, so the numbers must agree, and a mismatch
// stops the build here. About has no matching icon and is handled apart.
static_assert(int(MCsWindowDialogs::Information) == int(QMessageBox::Information)
                  && int(MCsWindowDialogs::Warning) == int(QMessageBox::Warning)
                  && int(MCsWindowDialogs::Critical) == int(QMessageBox::Critical),
              "the kinds follow QMessageBox's icons");

namespace {
// Marks a box left open by show(), for isLeftOpen.
constexpr const char *kLeftOpenProperty = "mcsLeftOpenBox";
} // namespace

bool MCsWindowDialogs::isLeftOpen(const QWidget *window)
{
    // A window without the property yields an invalid QVariant, which reads as false, so any
    // widget may be passed, null included.
    return window && window->property(kLeftOpenProperty).toBool();
}

QWidget *MCsWindowDialogs::show(QWidget *parent, int kind, const QString &title, const QString &text,
                            Qt::TextFormat format)
{
    if (MCsQuietWindows::keepsKeyboardAway()) {
        // A box of a run that started by itself, while the user works in
        // another program: left open beside the window, not modal and not
        // activated, for when the user comes to it.
        auto *box = new QMessageBox(parent);
        // The box goes away once closed, or earlier with its parent, so a caller that keeps the
        // returned pointer must guard it, for example with a QPointer.
        box->setAttribute(Qt::WA_DeleteOnClose);
        box->setWindowModality(Qt::NonModal);
        box->setWindowTitle(title);
        box->setTextFormat(format);
        box->setText(text);
        // About shows the window icon, at most 64 by 64, in place of a standard icon. A kind
        // outside the enum, such as 7, becomes a warning, as it does in the switch further down.
        if (kind == About)
            box->setIconPixmap(box->windowIcon().pixmap(box->windowIcon().actualSize(QSize(64, 64))));
        else
            box->setIcon(kind == Information || kind == Critical ? QMessageBox::Icon(kind) : QMessageBox::Warning);
        box->setStandardButtons(QMessageBox::Ok);
        // Set before the box is shown, so that isLeftOpen already answers true when the box
        // appears.
        box->setProperty(kLeftOpenProperty, true);
        MCsQuietWindows::prepare(box);
        box->show();
        return box;
    }
    // The static QMessageBox functions take no text format, so any format other than AutoText
    // needs a box built by hand.
    if (format != Qt::AutoText) {
        // As the static boxes below build theirs, with the text taken as given.
        QMessageBox box(parent);
        box.setWindowTitle(title);
        box.setTextFormat(format);
        box.setText(text);
        if (kind == About)
            box.setIconPixmap(box.windowIcon().pixmap(box.windowIcon().actualSize(QSize(64, 64))));
        else
            box.setIcon(kind == Information || kind == Critical ? QMessageBox::Icon(kind) : QMessageBox::Warning);
        box.setStandardButtons(QMessageBox::Ok);
        box.exec();
        return nullptr;
    }
    switch (kind) {
    case Information:
        QMessageBox::information(parent, title, text, QMessageBox::Ok);
        break;
    case Critical:
        QMessageBox::critical(parent, title, text, QMessageBox::Ok);
        break;
    case About:
        QMessageBox::about(parent, title, text);
        break;
    default:
        QMessageBox::warning(parent, title, text, QMessageBox::Ok);
        break;
    }
    return nullptr;
}

bool MCsWindowDialogs::runBusy(QWidget *parent, const QString &label, const std::function<bool()> &job,
                               const std::function<void(bool)> &done)
{
    // A run that started by itself shows no box over a window kept out of
    // sight (the box would map, and take the keyboard, where nothing else
    // shows), and none that takes the keyboard over a window that shows.
    const bool boxed = !MCsQuietWindows::isEnabled() || MCsQuietWindows::inSight(parent ? parent->window() : nullptr);
    // Stays null when no dialog may be shown; the job and the callback run all the same.
    QProgressDialog *dialog = nullptr;
    if (boxed) {
        // Minimum and maximum both 0 make a busy indicator without a percentage, as the job
        // reports no progress.
        dialog = new QProgressDialog(label, QString(), 0, 0, parent);
        dialog->setWindowModality(MCsQuietWindows::prepare(dialog) ? Qt::NonModal : Qt::ApplicationModal);
        dialog->setCancelButton(nullptr);
        dialog->setAutoClose(true);
        dialog->setAutoReset(true);
        dialog->setWindowTitle(tr("Please wait..."));
        dialog->show();
    }
    QElapsedTimer t;
    t.start();
    qDebug() << "#### start operation ####";
    bool ok = false;
    try {
        // A missing job takes the same path as one that throws: it is logged, ok stays false and
        // done is still called.
        if (!job)
            throw std::runtime_error("no job");
        // Runs on the calling thread and blocks it until finished, so the dialog repaints only as
        // far as the job lets events be handled.
        ok = job();
    } catch (const std::exception &e) {
        qWarning() << "Operation failed with exception:" << e.what();
        ok = false;
    } catch (...) {
        qWarning() << "Operation failed with unknown exception";
        ok = false;
    }
    qDebug() << "Operation took" << t.elapsed() << "ms";
    // Closed before done runs, so that a box opened by the callback does not compete with a modal
    // busy dialog. The object itself is deleted later, by the event loop.
    if (dialog) {
        dialog->close();
        dialog->deleteLater();
    }
    // Called outside the try block, so an exception from the callback reaches the caller and is
    // not counted as a failed job.
    if (done)
        done(ok);
    return ok;
}

bool MCsWindowDialogs::runSettings(QWidget *parent, MCsVoice2TextController *controller, int initialTab)
{
    MCsSettingsDialog dialog(parent);
    // The environment is built each time the dialog asks for it, not here. The lambda holds the
    // bare controller pointer, so the controller must live until the dialog is gone.
    dialog.voiceEnvironment = [controller] { return MCsV2tEnvironmentBuilder::build(controller); };
    dialog.refreshV2tModelCombo();
    dialog.refreshV2tGpuDeviceCombo();
    dialog.loadV2tSettings();
    if (initialTab < MCsSettingsDialog::kKeepDefaultTab)
        dialog.initialTab = MCsSettingsDialog::TabIndex(initialTab);
    return dialog.exec() == QDialog::Accepted;
}

QProgressDialog *MCsWindowDialogs::showStopping(QWidget *parent)
{
    auto *dialog = new QProgressDialog(tr("Stopping recording processes ... "), QString(), 0, 0, parent);
    // Not modal while the user works in another program: a modal note asks
    // for the keyboard as it maps.
    dialog->setWindowModality(MCsQuietWindows::prepare(dialog) ? Qt::NonModal : Qt::ApplicationModal);
    dialog->setCancelButton(nullptr);
    // With no minimum duration there is no waiting period before the note appears. Auto close and
    // auto reset are off so that it stays up until the caller closes it; closing does not delete
    // it, so the caller or the parent must.
    dialog->setMinimumDuration(0);
    dialog->setAutoClose(false);
    dialog->setAutoReset(false);
    dialog->show();
    return dialog;
}

void MCsWindowDialogs::cancelOpenBoxes()
{
    // Ends both modal boxes, whose exec() then returns Cancel, and those left open by show().
    // Progress dialogs and the settings dialog are not message boxes and stay.
    for (QWidget *w : QApplication::topLevelWidgets())
        if (auto *box = qobject_cast<QMessageBox *>(w); box && box->isVisible())
            box->done(QMessageBox::Cancel);
}

QString MCsWindowDialogs::helpTitle(Help help)
{
    switch (help) {
    case LowMicrophoneHelp:
        return tr("Low Microphone Input");
    case VolumeHelp:
        return tr("Volume Note");
    // Leaves the switch for the return below it, which also serves a value outside the enum.
    case VoiceToTextHelp:
        break;
    }
    return tr("Voice-to-Text Help");
}

QString MCsWindowDialogs::helpText(Help help)
{
    switch (help) {
    case LowMicrophoneHelp:
        return tr("Please move closer to the microphone, or increase the input volume in Settings => Effects => Volume "
                  "Gain.");
    case VolumeHelp:
        // The threshold is read at each call, so the note follows a changed setting. The text
        // carries bold tags and must not be shown as plain text, where they would appear
        // literally.
        return tr("If the volume falls below %1, it will be recognized as silence. You can change this threshold in "
                  "<b>Settings → Voice Activation System → Silence Detection Threshold.</b>")
            .arg(MCsAppSettings::instance().silenceThresholdDb());
    case VoiceToTextHelp:
        break;
    }
    return tr("This feature converts speech to text in real time and allows you to save the results as TXT, SRT, "
              "or DOCX files. A supported GPU (NVIDIA, AMD, or Intel) is required.");
}
