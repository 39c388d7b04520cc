#pragma once
#include "recorder/voice/MCsWhisperModelCatalog.h"

#include <QDialog>

class QListWidget;
class QPushButton;

// Lets the user pick one catalogue model to download; downloaded models are
// shown greyed and cannot be picked. Interface thread only.
class MCsWhisperModelSelectDialog : public QDialog
{
    Q_OBJECT
public:
    // The catalogue is the caller's and must outlive the dialog.
    MCsWhisperModelSelectDialog(QWidget *parent, const MCsWhisperModelCatalog &catalog);

    int selectedIndex = -1;
    // Row text of one model: display name | precision | size in MB.
    static QString rowText(const MCsWhisperModelInfo &model);

    QListWidget *list() const { return m_list; }
    QPushButton *okButton() const { return m_ok; }

private slots:
    void onSelectionChanged();

private:
    void setupUi();
    void populate();

    const MCsWhisperModelCatalog &m_catalog;
    QListWidget *m_list = nullptr;
    QPushButton *m_ok = nullptr;
    QPushButton *m_cancel = nullptr;
};
