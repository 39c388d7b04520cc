#pragma once

#include "ui_MCsAudioPlayerDialogForm.h"

// The player's widget tree: object names the player relies on, sizes, style
// sheet and texts come from MCsAudioPlayerDialogForm.ui; what depends on the
// running program (the logo, the width a translation needs) is added here.
// Interface thread only.
class MCsAudioPlayerDialogForm : public Ui::MCsAudioPlayerDialog
{
public:
    static constexpr int kMinWidth = 380;
    static constexpr int kLogoSide = 36;
    // The least width of the playlist's Add, Remove and Clear buttons.
    static constexpr int kListButtonMinWidth = 55;
    // The playlist's least height: about two rows. Beside the main window
    // on a screen too small for the player and the subtitle panel side by
    // side, the player gives up playlist rows, never buttons, to stand clear
    // of the panel's title bar and buttons.
    static constexpr int kPlaylistMinHeight = 56;

    void setupUi(QDialog *dialog);
    void retranslateUi(QDialog *dialog);
};
