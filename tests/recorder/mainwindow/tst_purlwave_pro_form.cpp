// The window's form on its own: the controls while recording and not, the
// recognition language on its link, and the height the size/duration note
// asks of the window.
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/widgets/LinkButton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QMainWindow>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

// Drives one form, set up once on a main window that is never shown, and checks what its methods
// leave in the widgets. Qt Test runs initTestCase first, so the widgets exist before a test
// touches them. The tests share the form and its state, so each one sets the texts and checks it
// depends on before calling the form. The recording test runs once per data row, and the other two
// step through several inputs in a row.
class TestPurlwaveProForm : public QObject
{
    Q_OBJECT
private:
    QMainWindow m_window;
    MCsPurlwaveProForm m_ui;

private slots:
    void initTestCase() { m_ui.setupUi(&m_window); }

    void recordingState_data()
    {
        QTest::addColumn<bool>("recording");
        QTest::addColumn<bool>("autoRecord");
        QTest::newRow("recording") << true << false;
        QTest::newRow("idle, Auto Record free") << false << true;
        // Idle with Auto Record still disabled: shows that its button follows the second argument,
        // not the recording state.
        QTest::newRow("idle, Auto Record waits") << false << false;
    }
    void recordingState()
    {
        QFETCH(bool, recording);
        QFETCH(bool, autoRecord);
        // Starts from the other caption, so the later comparison with "Pause" proves that
        // setRecordingState resets it.
        m_ui.btnPause->setText(QStringLiteral("Resume"));
        m_ui.m_autoStopAfter->setChecked(true);
        m_ui.setRecordingState(recording, autoRecord);
        QCOMPARE(m_ui.btnContinue->isEnabled(), !recording);
        QCOMPARE(m_ui.btnStop->isEnabled(), recording);
        QCOMPARE(m_ui.btnPause->isEnabled(), recording);
        QCOMPARE(m_ui.btnPause->text(), QStringLiteral("Pause"));
        // The list's type is spelled out because the widgets have different classes, from which no
        // common type would be deduced.
        for (QWidget *w : std::initializer_list<QWidget *>{m_ui.rbPCSounds, m_ui.cmbFormat, m_ui.edtDirectory,
                                                           m_ui.languageComboBox, m_ui.m_cbEnableVoice2Text,
                                                           m_ui.m_targetLanguage, m_ui.m_autoStopAfter,
                                                           m_ui.m_autoStopAfterMinutes})
            QVERIFY2(w->isEnabled() == !recording, qPrintable(w->objectName()));
        QCOMPARE(m_ui.btnAutoRecord->isEnabled(), autoRecord);
        // Without "Stop after" checked its minutes stay locked when idle.
        m_ui.m_autoStopAfter->setChecked(false);
        m_ui.setRecordingState(recording, autoRecord);
        QVERIFY(!m_ui.m_autoStopAfterMinutes->isEnabled());
    }

    void recognitionLanguage()
    {
        m_ui.showRecognitionLanguage(QStringLiteral("de"));
        QCOMPARE(m_ui.m_targetLanguage->linkText(), QStringLiteral("Language : Deutsch"));
        m_ui.showRecognitionLanguage(QStringLiteral("ja"));
        QCOMPARE(m_ui.m_targetLanguage->linkText(), QStringLiteral("Language : \u65e5\u672c\u8a9e"));
        // An unknown code must clear the name left by the Japanese call above, not keep it.
        m_ui.showRecognitionLanguage(QStringLiteral("no-such-code"));
        QCOMPARE(m_ui.m_targetLanguage->linkText(), QStringLiteral("Language : "));
    }

    // A longer note asks for more height, a shorter one for less again,
    // never less than the form's own.
    void noteHeight()
    {
        m_window.resize(MCsPurlwaveProForm::kWidth, MCsPurlwaveProForm::kHeight);
        m_ui.m_splitModeNote->setText(QString());
        const int bare = m_ui.layOutNote(&m_window).height();
        QVERIFY(bare >= MCsPurlwaveProForm::kHeight);
        QVERIFY(m_ui.layOutNote(&m_window).width() >= MCsPurlwaveProForm::kWidth);
        QCOMPARE(m_ui.m_splitModeNote->minimumHeight(), 0);
        // 45 characters repeated 30 times make 1350, with one space in each 45 where the line can
        // break.
        m_ui.m_splitModeNote->setText(QString(40, QLatin1Char('x')).append(QStringLiteral(" word")).repeated(30));
        const int longer = m_ui.layOutNote(&m_window).height();
        QVERIFY(longer >= bare);
        const int longNote = m_ui.m_splitModeNote->minimumHeight();
        // More than three text heights shows that the note wrapped. layOutNote must run before
        // minimumHeight is read, since that call updates it.
        QVERIFY(longNote > 3 * m_ui.m_splitModeNote->fontMetrics().height());
        m_ui.m_splitModeNote->setText(QStringLiteral("A short note."));
        QVERIFY(m_ui.layOutNote(&m_window).height() <= longer);
        // One line again.
        QVERIFY(m_ui.m_splitModeNote->minimumHeight() < 2 * m_ui.m_splitModeNote->fontMetrics().lineSpacing());
    }
};

// Creates the application object before the test object, whose QMainWindow member cannot be
// constructed without it.
QTEST_MAIN(TestPurlwaveProForm)
#include "tst_purlwave_pro_form.moc"
