#include "recorder/player/MCsAudioPlayerDialogForm.h"

#include <algorithm>

#include <QIcon>

void MCsAudioPlayerDialogForm::setupUi(QDialog *dialog)
{
    Ui::MCsAudioPlayerDialog::setupUi(dialog);
    // The square logo: the wide one is white on clear and squeezed to a smudge here.
    label_2->setPixmap(QIcon(QStringLiteral(":/res/logo_big.png")).pixmap(kLogoSide, kLogoSide));
    retranslateUi(dialog);
}

void MCsAudioPlayerDialogForm::retranslateUi(QDialog *dialog)
{
    Ui::MCsAudioPlayerDialog::retranslateUi(dialog);
    // The fixed minimum suits English; longer translations of the playlist
    // row ("Wiedergabeliste", "Hinzufügen") need the layout's own minimum.
    dialog->ensurePolished();
    dialog->setMinimumWidth(std::max(kMinWidth, mainLayout->minimumSize().width()));
}
