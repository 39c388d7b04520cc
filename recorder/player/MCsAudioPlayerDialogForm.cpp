#include "recorder/player/MCsAudioPlayerDialogForm.h"

#include "recorder/widgets/MCsDockPlacement.h"

#include <algorithm>

#include <QComboBox>
#include <QIcon>
#include <QPushButton>

void MCsAudioPlayerDialogForm::setupUi(QDialog *dialog)
{
    Ui::MCsAudioPlayerDialog::setupUi(dialog);
    // The square logo: the wide one is white on clear and squeezed to a smudge here.
    label_2->setPixmap(QIcon(QStringLiteral(":/res/logo_big.png")).pixmap(kLogoSide, kLogoSide));
    // The play modes' translations are longer than the English texts the
    // box measured itself for at first.
    cmbPlayMode->setSizeAdjustPolicy(QComboBox::AdjustToContents);
    listFiles->setMinimumHeight(kPlaylistMinHeight);
    // Where the screen has no room for the player and the subtitle panel
    // side by side, the other may stand over the playlist, never over a
    // button.
    listFiles->setProperty(MCsDockPlacement::kMayBeCovered, true);
    retranslateUi(dialog);
}

void MCsAudioPlayerDialogForm::retranslateUi(QDialog *dialog)
{
    Ui::MCsAudioPlayerDialog::retranslateUi(dialog);
    // The fixed minimum suits English; longer translations of the playlist
    // row ("Wiedergabeliste", "Hinzufügen") need the layout's own minimum.
    dialog->ensurePolished();
    // The bold title's ink runs past the box a label measures for itself;
    // it gets the whole advance of its text.
    lblPlaylistTitle->setMinimumWidth(lblPlaylistTitle->fontMetrics().horizontalAdvance(lblPlaylistTitle->text())
                                      + lblPlaylistTitle->contentsMargins().left()
                                      + lblPlaylistTitle->contentsMargins().right());
    // Add, Remove and Clear are never narrower than kListButtonMinWidth, nor
    // than their text: a fixed minimum would let the layout squeeze a longer
    // translation ("Hinzufügen") below its text.
    for (QPushButton *b : {btnAdd, btnRemove, btnClear}) {
        b->setMinimumWidth(0);
        b->setMinimumWidth(std::max(kListButtonMinWidth, b->sizeHint().width()));
    }
    // Minimums measured for the previous language's texts must not stand.
    mainLayout->invalidate();
    dialog->setMinimumWidth(std::max(kMinWidth, mainLayout->minimumSize().width()));
}
