#pragma once

#include <QDialog>
#include <QStringList>

class QButtonGroup;
class QDialogButtonBox;
class QLineEdit;

// Lets the user pick one series (stem) of the playlist and type its new stem.
// Modal, interface thread only.
class MCsBatchRenameDialog : public QDialog
{
    Q_OBJECT
public:
    explicit MCsBatchRenameDialog(const QStringList &batchNames, QWidget *parent = nullptr);

    QString selectedBatch() const;
    QString newBatchName() const;
    QButtonGroup *buttonGroup() const { return m_group; }
    QLineEdit *nameEdit() const { return m_edNewBatchName; }
    QDialogButtonBox *buttonBox() const { return m_buttonBox; }

private:
    QButtonGroup *m_group = nullptr;
    QLineEdit *m_edNewBatchName = nullptr;
    QDialogButtonBox *m_buttonBox = nullptr;
};
