#pragma once

#include <QDialog>

class QTextEdit;
class QPushButton;

// The "Activity Log" dialog: the user-operation log as plain text, oldest
// first, with a button that deletes the whole log. Interface thread only.
class MCsLogViewerDialog : public QDialog
{
    Q_OBJECT
public:
    static constexpr int kMaxShownEntries = 10000;

    explicit MCsLogViewerDialog(QWidget *parent = nullptr);

    QString shownText() const;

public slots:
    void onClearLogsClicked();

private:
    void fillText();

    QTextEdit *m_logTextEdit = nullptr;
    QPushButton *m_btnClearAll = nullptr;
    QPushButton *m_btnClose = nullptr;
};
