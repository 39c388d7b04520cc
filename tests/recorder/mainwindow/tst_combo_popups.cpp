// The styled drop-down lists of the recorder (the main window's language and
// format lists, the player's speed and play-mode lists) show their current
// item readably when they open: its text stands out from the row's colour.

#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/player/MCsAudioPlayerDialogForm.h"
#include "tests/support/PopupCheck.h"

#include <QAbstractItemView>
#include <QComboBox>
#include <QDialog>
#include <QHash>
#include <QMainWindow>
#include <QtTest>


class TestComboPopups : public QObject
{
    Q_OBJECT

private slots:
    void playerListsShowTheirCurrentItem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("current");
        QTest::newRow("speed 1.0x") << "cmbSpeed" << 2;
        QTest::newRow("play mode") << "cmbPlayMode" << 0;
    }

    void playerListsShowTheirCurrentItem()
    {
        QFETCH(QString, name);
        QFETCH(int, current);
        QDialog dialog;
        MCsAudioPlayerDialogForm form;
        form.setupUi(&dialog);
        auto *box = dialog.findChild<QComboBox *>(name);
        QVERIFY(box);
        popupcheck::checkPopup(box, current);
    }

    void windowListsShowTheirCurrentItem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("language") << "languageComboBox";
        QTest::newRow("format") << "cmbFormat";
    }

    void windowListsShowTheirCurrentItem()
    {
        QFETCH(QString, name);
        QMainWindow window;
        MCsPurlwaveProForm form;
        form.setupUi(&window);
        auto *box = window.findChild<QComboBox *>(name);
        QVERIFY(box);
        if (box->count() < 3)
            box->addItems({"English", "Deutsch", "Français"});
        popupcheck::checkPopup(box, 1);
    }
};

QTEST_MAIN(TestComboPopups)
#include "tst_combo_popups.moc"
