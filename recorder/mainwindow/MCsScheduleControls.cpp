/*
 * Drives the schedule line and the "Auto Record" button from two asynchronous sources, the status
 * query and the manager's signals. refreshStatus() turns the button off and starts a query;
 * onStatus() stores the answer with its time, and showStatus() draws the line from that stored
 * state, which lets retranslate() redraw without asking again. launchManager() starts the manager
 * under an overlay; the signal handlers then hide the window, bring it back with a fresh query, or
 * tell why the start failed. Once closing is reported, answers and the manager's end are ignored.
 */
#include "recorder/mainwindow/MCsScheduleControls.h"

#include "recorder/app/MCsAppSettings.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/mainwindow/MCsManagerLauncher.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsScheduleStatusText.h"
#include "recorder/mainwindow/MCsWindowDialogs.h"
#include "recorder/widgets/MCsOverlayMask.h"

#include <QComboBox>
#include <QDateTime>
#include <QDebug>
#include <QLabel>
#include <QMessageBox>
#include <QPushButton>
#include <QWidget>

#include <utility>

MCsScheduleControls::MCsScheduleControls(QWidget *window, MCsPurlwaveProForm *form, MCsOverlayMask *overlay,
                                         std::function<bool()> devicesReady, std::function<bool()> closing)
    : m_window(window)
    , m_ui(form)
    , m_overlay(overlay)
    , m_devicesReady(std::move(devicesReady))
    , m_closing(std::move(closing))
{
    m_manager = new MCsManagerLauncher(window);
    // The manager's window takes over; the recorder comes back when it ends.
    QObject::connect(m_manager, &MCsManagerLauncher::takenOver, &m_receiver, [this] {
        m_overlay->hide();
        m_window->hide();
    });
    QObject::connect(m_manager, &MCsManagerLauncher::finished, &m_receiver, [this] {
        // Tested before anything else: an ending window must not be shown again, its form may be
        // gone, and no new query should start.
        if (m_closing())
            return;
        m_overlay->hide();
        m_window->show();
        m_window->raise();
        m_window->activateWindow();
        m_ui->btnAutoRecord->setEnabled(true);
        refreshStatus();
    });
    QObject::connect(m_manager, &MCsManagerLauncher::failedToStart, &m_receiver, [this](const QString &text) {
        m_overlay->hide();
        m_ui->btnAutoRecord->setEnabled(true);
        // The reason comes from the system (a program path, its error): plain text.
        MCsWindowDialogs::show(m_window, MCsWindowDialogs::Warning, tr("Error"),
                               tr("Failed to launch Scheduler Manager:\n%1").arg(text), Qt::PlainText);
    });
}

bool MCsScheduleControls::autoRecordAllowed(bool recording) const
{
    return !recording && m_queries.underWay() == 0 && !m_manager->isRunning();
}

void MCsScheduleControls::refreshStatus()
{
    // Set before showStatus(), which would otherwise draw the previous answer again.
    m_checking = true;
    showStatus();
    m_ui->btnAutoRecord->setEnabled(false);
    m_queries.start([this](const TaskStatusResult &result) { onStatus(result); });
}

void MCsScheduleControls::onStatus(const TaskStatusResult &result)
{
    // The window's teardown runs the event loop (the player's audio output,
    // the recogniser) after its form is gone: a late answer has nowhere to go.
    if (m_closing())
        return;
    // The button stays off while the manager runs; its exit asks again.
    if (!m_manager->isRunning() && m_ui->btnContinue->isEnabled())
        m_ui->btnAutoRecord->setEnabled(true);
    // Cleared for a failed check too: while it is set, showStatus() stops at "Checking
    // schedule..." and the answer just stored would not appear.
    m_checking = false;
    m_lastStatus = result;
    m_lastStatusAt = QDateTime::currentDateTime();
    if (!result.ok)
        qWarning().noquote() << "Connect failed:" << result.error;
    showStatus();
}

void MCsScheduleControls::retranslate()
{
    if (!m_closing())
        showStatus();
}

void MCsScheduleControls::showStatus()
{
    if (m_checking) {
        m_ui->lblAutoPlanCounts->setText(tr("Checking schedule..."));
        m_ui->lblAutoPlanCounts->setToolTip(QString());
        return;
    }
    // Counts from the time the answer came, not from the present: a task that was 10 minutes ahead
    // then still reads "in 10m0s" when a language change redraws the line five minutes later.
    const MCsScheduleStatusText line = MCsScheduleStatusText::describe(m_lastStatus, m_lastStatusAt);
    m_ui->lblAutoPlanCounts->setText(line.text);
    m_ui->lblAutoPlanCounts->setToolTip(line.toolTip);
    // A failed check leaves the button's tool tip as it was.
    if (m_lastStatus.ok)
        m_ui->btnAutoRecord->setToolTip(line.toolTip);
}

void MCsScheduleControls::launchManager()
{
    if (m_manager->isRunning())
        return;
    // No box here: the callback itself says which devices are missing.
    if (!m_devicesReady())
        return;
    QStringList formats;
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
        formats.append(f.extUpper);
    QString language = m_ui->languageComboBox->currentData().toString();
    if (language.isEmpty())
        language = QStringLiteral("en");
    QString error;
    switch (m_manager->launch(language, MCsAppSettings::instance().outputFormat(), formats, &error)) {
    case MCsManagerLauncher::ProgramMissing:
        QMessageBox::warning(m_window, tr("Error"), tr("Tallowick was not found in the program directory."),
                             QMessageBox::Ok);
        return;
    case MCsManagerLauncher::ParameterFileFailed:
        qWarning().noquote() << "Parameter file not written:" << error;
        QMessageBox::warning(m_window, tr("Error"), tr("Failed to create temporary parameter file."));
        return;
    case MCsManagerLauncher::Launched:
        break;
    }
    // Reached only after a launch. The button and the overlay now wait for the manager's signals:
    // takenOver clears the overlay, while finished and failedToStart clear it and also give the
    // button back.
    m_ui->btnAutoRecord->setEnabled(false);
    m_overlay->showMessage(tr("Launching Scheduler Manager, please wait..."));
}
