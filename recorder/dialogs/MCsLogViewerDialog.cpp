/*
 * Shows recent entries of the user operation log as read-only text and lets the user clear the
 * log. The constructor builds the widgets by hand and then calls fillText, which formats what the
 * log manager returns. Clearing goes through the same manager and refills the view from it, so the
 * text reflects what the manager then holds. The text is a snapshot: entries logged later do not
 * appear by themselves.
 */
#include "recorder/dialogs/MCsLogViewerDialog.h"

#include "recorder/app/MCsUserOpLogManager.h"

#include <QCoreApplication>
#include <QHBoxLayout>
#include <QMessageBox>
#include <QPushButton>
#include <QTextCursor>
#include <QTextEdit>
#include <QVBoxLayout>

namespace {
const char *const kLineFormat = "[%1] [%2] %3 (%4)\n";
const char *const kTimeFormat = "yyyy-MM-dd HH:mm:ss";
const char *const kTextStyle = "\nQTextEdit {\n    background: #ffffff;\n    border: 1px solid #ccc;\n"
                               "    font-family: Consolas;\n    font-size: 9pt;\n}\n      ";
constexpr int kStartWidth = 600;
constexpr int kStartHeight = 517;
constexpr int kMinWidth = 600;
constexpr int kMinHeight = 400;

} // namespace

MCsLogViewerDialog::MCsLogViewerDialog(QWidget *parent)
    : QDialog(parent)
{
    setObjectName(QStringLiteral("MCsLogViewerDialog"));
    resize(kStartWidth, kStartHeight);
    setMinimumSize(kMinWidth, kMinHeight);
    setWindowTitle(QCoreApplication::translate("MCsLogViewerDialog", "Activity Log"));

    auto *vbox = new QVBoxLayout(this);
    vbox->setObjectName(QStringLiteral("vboxLayout"));
    m_logTextEdit = new QTextEdit(this);
    m_logTextEdit->setObjectName(QStringLiteral("logTextEdit"));
    m_logTextEdit->setReadOnly(true);
    m_logTextEdit->setStyleSheet(QString::fromLatin1(kTextStyle));
    vbox->addWidget(m_logTextEdit);

    auto *hbox = new QHBoxLayout();
    hbox->setObjectName(QStringLiteral("hboxLayout"));
    m_btnClearAll = new QPushButton(QCoreApplication::translate("MCsLogViewerDialog", "Clear All"), this);
    m_btnClearAll->setObjectName(QStringLiteral("btnClearAll"));
    m_btnClose = new QPushButton(QCoreApplication::translate("MCsLogViewerDialog", "Close"), this);
    m_btnClose->setObjectName(QStringLiteral("btnClose"));
    hbox->addWidget(m_btnClearAll);
    // The stretch takes the spare width, keeping Clear All at the left edge and Close at the
    // right.
    hbox->addStretch();
    hbox->addWidget(m_btnClose);
    vbox->addLayout(hbox);

    connect(m_btnClose, &QPushButton::clicked, this, &QDialog::accept);
    connect(m_btnClearAll, &QPushButton::clicked, this, &MCsLogViewerDialog::onClearLogsClicked);
    // Has to come last, since it writes into the text edit created above.
    fillText();
}

QString MCsLogViewerDialog::shownText() const
{
    return m_logTextEdit->toPlainText();
}

void MCsLogViewerDialog::fillText()
{
    QString text;
    const QList<MCsUserOpLogViewItem> items = MCsUserOpLogManager::instance().recent(kMaxShownEntries);
    for (const MCsUserOpLogViewItem &item : items) {
        // One arg call fills all four places, so a percent sign followed by digits in a module or
        // event name stays as it is.
        text += QString::fromLatin1(kLineFormat)
                    .arg(item.localTime.toString(QString::fromLatin1(kTimeFormat)), item.module, item.event,
                         item.success ? QCoreApplication::translate("MCsLogViewerDialog", "Success") : QCoreApplication::translate("MCsLogViewerDialog", "Failed"));
    }
    // Plain text keeps markup characters in an entry visible instead of having them interpreted.
    m_logTextEdit->setPlainText(text);
    // Setting the text leaves the cursor at the start, so it is moved to bring the last line into
    // view.
    m_logTextEdit->moveCursor(QTextCursor::End);
}

void MCsLogViewerDialog::onClearLogsClicked()
{
    const auto answer = QMessageBox::question(
        this, QCoreApplication::translate("MCsLogViewerDialog", "Clear Logs"), QCoreApplication::translate("MCsLogViewerDialog", "Are you sure you want to clear all logs? This action cannot be undone."),
        QMessageBox::Yes | QMessageBox::No, QMessageBox::NoButton);
    // Closing the box with Escape does not return Yes either, so the log is kept.
    if (answer != QMessageBox::Yes)
        return;
    MCsUserOpLogManager::instance().clear();
    fillText();
}
