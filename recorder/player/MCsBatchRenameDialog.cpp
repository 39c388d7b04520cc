/*
 * Builds a small dialog with one radio button per batch name and a line edit for the new name. The
 * constructor does all the work; the button group ties the list index of a name to its button, and
 * a click copies that name into the edit as a text to start from. After the dialog is accepted,
 * the caller reads selectedBatch and newBatchName. Nothing is renamed or checked here.
 */
#include "recorder/player/MCsBatchRenameDialog.h"

#include <QAbstractButton>
#include <QButtonGroup>
#include <QCoreApplication>
#include <QDialogButtonBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QRadioButton>
#include <QScrollArea>
#include <QVBoxLayout>

MCsBatchRenameDialog::MCsBatchRenameDialog(const QStringList &batchNames, QWidget *parent)
    : QDialog(parent)
{
    if (objectName().isEmpty())
        setObjectName(QStringLiteral("Dialog"));
    resize(400, 300);
    setWindowTitle(QCoreApplication::translate("Dialog", "Batch Rename"));
    auto *verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    auto *label = new QLabel(QCoreApplication::translate("Dialog", "Please choose the batch to rename:"), this);
    label->setObjectName(QStringLiteral("label"));
    verticalLayout->addWidget(label);
    auto *scrollArea = new QScrollArea(this);
    scrollArea->setObjectName(QStringLiteral("scrollArea_showBatches"));
    scrollArea->setWidgetResizable(true);
    // Created without a parent because setWidget below hands it to the scroll area, which then
    // owns and deletes it.
    auto *contents = new QWidget();
    contents->setObjectName(QStringLiteral("scrollAreaWidgetContents"));
    contents->setGeometry(0, 0, 380, 199);
    scrollArea->setWidget(contents);
    verticalLayout->addWidget(scrollArea);
    auto *horizontalLayout = new QHBoxLayout();
    horizontalLayout->setObjectName(QStringLiteral("horizontalLayout"));
    auto *label_2 = new QLabel(QCoreApplication::translate("Dialog", "New Batch Name:"), this);
    label_2->setObjectName(QStringLiteral("label_2"));
    m_edNewBatchName = new QLineEdit(this);
    m_edNewBatchName->setObjectName(QStringLiteral("edNewBatchName"));
    horizontalLayout->addWidget(label_2);
    horizontalLayout->addWidget(m_edNewBatchName);
    verticalLayout->addLayout(horizontalLayout);
    m_buttonBox = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, Qt::Horizontal, this);
    m_buttonBox->setObjectName(QStringLiteral("buttonBox"));
    verticalLayout->addWidget(m_buttonBox);
    connect(m_buttonBox, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(m_buttonBox, &QDialogButtonBox::rejected, this, &QDialog::reject);

    m_group = new QButtonGroup(this);
    m_group->setExclusive(true);
    auto *buttons = new QVBoxLayout(contents);
    buttons->setAlignment(Qt::AlignTop);
    // The button ids are the list indices, so id 0 is the first name and is looked up as such
    // below.
    for (int i = 0; i < batchNames.size(); ++i) {
        auto *radio = new QRadioButton(batchNames.at(i), contents);
        buttons->addWidget(radio);
        m_group->addButton(radio, i);
    }
    // With an empty list there is no button 0: nothing gets checked and the edit stays empty.
    if (QAbstractButton *first = m_group->button(0)) {
        first->setChecked(true);
        m_edNewBatchName->setText(first->text());
    }
    // idClicked answers clicks only, not setChecked, which is why the first name is filled in by
    // hand above. A click replaces whatever was typed in the edit.
    connect(m_group, &QButtonGroup::idClicked, this, [this](int id) {
        if (QAbstractButton *b = m_group->button(id))
            m_edNewBatchName->setText(b->text());
    });
}

QString MCsBatchRenameDialog::selectedBatch() const
{
    // Null when the list was empty; the caller then gets a null string.
    QAbstractButton *b = m_group->checkedButton();
    return b ? b->text() : QString();
}

// Can be empty, since OK is not tied to the edit's content; MCsBatchRenamer::checkNewStem catches
// that case.
QString MCsBatchRenameDialog::newBatchName() const { return m_edNewBatchName->text().trimmed(); }
