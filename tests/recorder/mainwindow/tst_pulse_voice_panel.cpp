// The main window's voice-to-text controls on the private sound server: the
// subtitle panel toggle (docked at the window's left), recognised segments
// reaching the panel, the panel shown for a recording with voice-to-text, and
// the language link opening the settings on the voice-to-text tab, whose
// model list holds a model copied by hand into the user's model folder and
// whose choice reloads the recogniser.
#include "recorder/widgets/LinkButton.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRunReport.h"
#include "recorder/widgets/MCsOverlayMask.h"
#include "recorder/mainwindow/support/MainWindowTestSupport.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/voice/MCsVoice2TextController.h"
#include "recorder/voice/support/MCsTinyWhisperModel.h"

#include <QApplication>
#include <QCheckBox>
#include <QLabel>
#include <QTimer>
#include <QComboBox>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QToolButton>
#include <QScopeGuard>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>

#include <functional>
#include "tests/support/SoundTestMain.h"

namespace {
constexpr const char *kSpeaker = "mcs_speaker";
constexpr const char *kMic = "mcs_mic";

MCsVoiceSegment seg(qint64 start, qint64 end, const QString &text, quint64 session = 0)
{
    MCsVoiceSegment s;
    s.session = session;
    s.startMs = start;
    s.endMs = end;
    s.text = text;
    return s;
}

} // namespace

class TestPulseVoicePanel : public QObject
{
    Q_OBJECT
    QTemporaryDir m_tmp;
    QString m_modelA;
    QString m_modelB;

private slots:
    void initTestCase()
    {
        QVERIFY(m_tmp.isValid());
        // Models copied by hand into the user's model folder.
        m_modelA = QDir(userModelsDir()).filePath(QStringLiteral("ggml-handcopied-a.bin"));
        m_modelB = QDir(userModelsDir()).filePath(QStringLiteral("ggml-handcopied-b.bin"));
        QString error;
        QVERIFY2(MCsTinyWhisperModel::write(m_modelA, &error), qPrintable(error));
        QFile::remove(m_modelB);
        QVERIFY(QFile::copy(m_modelA, m_modelB));
    }

    void init()
    {
        clearEndedEventLoop();
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setOutputAudioPCDevID(QLatin1String(kSpeaker));
        s.setInputMicDevID(QLatin1String(kMic));
        s.setOutputFormat(QStringLiteral("WAV"));
        s.setOutputDirectory(m_tmp.path());
        s.setVoiceToTextEnabled(false);
        s.setVoiceToTextLanguage(QStringLiteral("en"));
        s.setVoiceToTextModelPath(QString());
    }

    void panelToggleAndSegments()
    {
        MCsPurlwavePro w(false, false, QString());
        w.setGeometry(600, 100, w.width(), w.height());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        MCsSubtitlePanel *panel = w.subtitlePanel();
        QVERIFY(panel);
        QVERIFY(!panel->isVisible());
        QVERIFY(w.form()->btnShowVoice2TextPanel->isEnabled());
        QVERIFY(w.form()->m_targetLanguage->isEnabled());

        w.form()->btnShowVoice2TextPanel->click();
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 10000);
        // Docked to the window's left edge, its frame 6 pixels from the
        // window's, tops aligned as far as the screen lets the whole panel be seen.
        QTRY_COMPARE_WITH_TIMEOUT(panel->x(), w.frameGeometry().left() - panel->frameGeometry().width() - 6, 10000);
        const QRect avail = w.screen()->availableGeometry();
        const int lowestTop = std::max(avail.top(), avail.bottom() - panel->frameGeometry().height() + 1);
        QCOMPARE(panel->y(), std::clamp(w.frameGeometry().top(), avail.top(), lowestTop));

        // Recognised text reaches the panel live and at the end.
        QMetaObject::invokeMethod(&w, "updateVoice2TextResult", Q_ARG(MCsVoiceSegment, seg(0, 900, "one")));
        QMetaObject::invokeMethod(&w, "updateVoice2TextResult", Q_ARG(MCsVoiceSegment, seg(900, 1800, "two")));
        QCOMPARE(panel->listSubtitles->count(), 2);
        const QList<MCsVoiceSegment> all{seg(0, 900, "one"), seg(900, 1800, "two"), seg(1800, 2500, "three")};
        QMetaObject::invokeMethod(&w, "updateVoice2TextResultAllAtStop", Q_ARG(QList<MCsVoiceSegment>, all));
        QCOMPARE(panel->listSubtitles->count(), 3);

        // Export goes to the recordings folder under the session name.
        QCOMPARE(panel->proposedSavePath(QStringLiteral(".srt")), m_tmp.path() + QStringLiteral("/session_detail.srt"));

        w.form()->btnShowVoice2TextPanel->click();
        QVERIFY(!panel->isVisible());
    }

    void languageLinkOpensVoiceTabAndReloadsModel()
    {
        MCsAppSettings::instance().setVoiceToTextModelPath(m_modelA);
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (!w.voiceController() || !w.voiceController()->isWhisperAvailable())
            QSKIP("libwhisper.so is not beside the test program");

        QStringList models;
        QList<int> devices;
        int tabShown = -1;
        ModalDriver<MCsSettingsDialog> driver([&](MCsSettingsDialog *d) {
            auto *tabs = d->findChild<QTabWidget *>();
            tabShown = tabs ? tabs->currentIndex() : -1;
            auto *model = d->findChild<QComboBox *>(QStringLiteral("v2tModelCombo"));
            auto *gpu = d->findChild<QComboBox *>(QStringLiteral("v2tGpuDeviceCombo"));
            for (int i = 0; model && i < model->count(); ++i)
                models << model->itemData(i).toString();
            for (int i = 0; gpu && i < gpu->count(); ++i)
                devices << gpu->itemData(i).toInt();
            // Choose the second hand-copied model and the CPU, and accept.
            if (model)
                model->setCurrentIndex(model->findData(m_modelB));
            if (gpu)
                gpu->setCurrentIndex(qMax(0, gpu->findData(-1)));
            d->findChild<QPushButton *>(QStringLiteral("btnOK"))->click();
        });
        MCsAppSettings::instance().setVoiceToTextEnabled(true);
        QMetaObject::invokeMethod(w.form()->m_targetLanguage, "clicked");
        QVERIFY(driver.seen);
        QCOMPARE(tabShown, int(MCsSettingsDialog::VoiceToText));
        QVERIFY2(models.contains(m_modelA) && models.contains(m_modelB), qPrintable(models.join(QLatin1Char(',')) + QStringLiteral(" / ") + m_modelA));
        QVERIFY(!devices.isEmpty());
        QCOMPARE(MCsAppSettings::instance().voiceToTextModelPath(), m_modelB);
        // The choice reaches the recogniser: it loads the chosen model.
        QTRY_VERIFY_WITH_TIMEOUT(w.voiceController()->isInitialized(), 120000);
        QCOMPARE(w.voiceController()->modelPath(), m_modelB);
        QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.boxes.join('|')));
    }

    void recordingWithVoiceShowsPanel()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setVoiceToTextModelPath(m_modelA);
        s.setVoiceToTextEnabled(true);
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (!w.voiceController()->isWhisperAvailable())
            QSKIP("libwhisper.so is not beside the test program");
        QTRY_VERIFY_WITH_TIMEOUT(w.voiceController()->isInitialized(), 120000);
        MCsSubtitlePanel *panel = w.subtitlePanel();
        panel->addSegment(seg(0, 10, "left from before"));
        QTest::qWait(1000); // capture delivers before the user presses Record
        w.form()->btnContinue->click();
        QVERIFY(!w.isIdle());
        QTRY_VERIFY_WITH_TIMEOUT(panel->isVisible(), 10000);
        QVERIFY(panel->segments().isEmpty() || panel->segments().first().text != QStringLiteral("left from before"));
        QVERIFY(!w.form()->m_targetLanguage->isEnabled());
        w.form()->btnStop->click();
        QTRY_VERIFY_WITH_TIMEOUT(w.isIdle() && !w.isStopping(), 60000);
        QVERIFY(w.form()->m_targetLanguage->isEnabled());
    }

    // At a recording's end the panel takes only that recording's results: the
    // recogniser's list also holds every earlier recording's segments.
    void finalListKeepsThisRecordingOnly()
    {
        MCsPurlwavePro w(false, false, QString());
        MCsSubtitlePanel *panel = w.subtitlePanel();
        const quint64 now = w.voiceController()->currentSession();
        const QList<MCsVoiceSegment> all{seg(0, 900, "earlier", now + 7), seg(5000, 6000, "earlier too", now + 7),
                                         seg(0, 800, "this one", now)};
        QSignalSpy forwarded(&w, &MCsPurlwavePro::voice2TextAllResults);
        QMetaObject::invokeMethod(&w, "updateVoice2TextResultAllAtStop", Q_ARG(QList<MCsVoiceSegment>, all));
        QCOMPARE(panel->listSubtitles->count(), 1);
        QCOMPARE(panel->segments().first().text, QStringLiteral("this one"));
        QCOMPARE(forwarded.size(), 1);
        QCOMPARE(forwarded.first().first().value<QList<MCsVoiceSegment>>().size(), 1);
    }

    // Ticking voice-to-text with no model loaded opens the settings on the
    // Voice to Text tab: OK applies its choice (the model loads), Cancel
    // leaves the switch off and voice-to-text disabled. The title names the version.
    void tickWithoutModelOpensVoiceTab_data()
    {
        QTest::addColumn<bool>("accept");
        QTest::newRow("cancel") << false;
        QTest::newRow("ok") << true;
    }
    void tickWithoutModelOpensVoiceTab()
    {
        QFETCH(bool, accept);
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setVoiceToTextModelPath(QString()); // never chosen: the first-hour case
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        QCOMPARE(w.windowTitle(), QStringLiteral("Vasko Purlwave X 3.0.1"));
        if (!w.voiceController()->isWhisperAvailable())
            QSKIP("libwhisper.so is not beside the test program");
        int tabShown = -1;
        bool enabledWhileOpen = false;
        ModalDriver<MCsSettingsDialog> driver([&](MCsSettingsDialog *d) {
            tabShown = d->findChild<QTabWidget *>()->currentIndex();
            enabledWhileOpen = MCsAppSettings::instance().voiceToTextEnabled();
            auto *model = d->findChild<QComboBox *>(QStringLiteral("v2tModelCombo"));
            model->setCurrentIndex(model->findData(m_modelA));
            d->findChild<QCheckBox *>(QStringLiteral("v2tEnableSwitch"))->setChecked(true);
            d->findChild<QPushButton *>(accept ? QStringLiteral("btnOK") : QStringLiteral("btnCancel"))->click();
        });
        QCheckBox *sw = w.form()->m_cbEnableVoice2Text;
        sw->click();
        QVERIFY(driver.seen);
        QCOMPARE(tabShown, int(MCsSettingsDialog::VoiceToText));
        QVERIFY(enabledWhileOpen);
        QVERIFY2(driver.boxes.isEmpty(), qPrintable(driver.boxes.join('|')));
        if (!accept) {
            QVERIFY(!sw->isChecked());
            QVERIFY(!s.voiceToTextEnabled());
            QVERIFY(s.voiceToTextModelPath().isEmpty());
            QVERIFY(!w.voiceController()->isInitialized());
            return;
        }
        QVERIFY(sw->isChecked());
        QCOMPARE(s.voiceToTextModelPath(), m_modelA);
        QTRY_VERIFY_WITH_TIMEOUT(w.voiceController()->isInitialized(), 120000);
        QVERIFY(s.voiceToTextEnabled());
        QTRY_VERIFY_WITH_TIMEOUT(!w.overlay()->isVisible(), 10000);
    }

    // A stored "on" without a model path: the window comes up first, then the
    // readiness check says why in an "Error" box over it and the switch goes
    // off.
    void storedOnWithoutModelSaysWhy()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setVoiceToTextModelPath(QString());
        s.setVoiceToTextEnabled(true);
        BoxCatcher boxes;
        MCsPurlwavePro w(false, false, QString());
        if (!w.voiceController()->isWhisperAvailable())
            QSKIP("libwhisper.so is not beside the test program");
        QVERIFY2(boxes.texts.isEmpty(), qPrintable(boxes.texts.join(QLatin1Char('|'))));
        w.show();
        QTRY_COMPARE(boxes.texts, QStringList{QStringLiteral("Voice-to-Text model path is empty.")});
        QCOMPARE(boxes.overVisibleWindow, QList<bool>{true});
        QTRY_VERIFY(!w.form()->m_cbEnableVoice2Text->isChecked());
        QVERIFY(!w.voiceController()->isInitialized());
    }

    // Closing the model covers the window while the engine ends; with no
    // model loaded it returns at once (no event ran meanwhile).
    void closeModelCoversTheWindow()
    {
        MCsAppSettings &s = MCsAppSettings::instance();
        s.setVoiceToTextModelPath(m_modelA);
        s.setVoiceToTextEnabled(true);
        MCsPurlwavePro w(false, false, QString());
        w.show();
        QVERIFY(QTest::qWaitForWindowExposed(&w));
        if (!w.voiceController()->isWhisperAvailable())
            QSKIP("libwhisper.so is not beside the test program");
        // Loading shows its own cover until the engine answers.
        QTRY_VERIFY_WITH_TIMEOUT(w.voiceController()->isInitialized(), 120000);
        QTRY_VERIFY_WITH_TIMEOUT(!w.overlay()->isVisible(), 10000);

        QStringList coverTexts;
        QTimer watch;
        connect(&watch, &QTimer::timeout, this, [&] {
            if (w.overlay()->isVisible())
                for (QLabel *l : w.overlay()->findChildren<QLabel *>())
                    if (!l->text().isEmpty() && !coverTexts.contains(l->text()))
                        coverTexts << l->text();
        });
        watch.start(20);
        w.onCloseModel(true);
        watch.stop();
        QVERIFY(!w.voiceController()->isInitialized());
        QVERIFY2(coverTexts.contains(QStringLiteral("Closing Voice to Text engine, please wait...")),
                 qPrintable(coverTexts.join('|')));
        QVERIFY(!w.overlay()->isVisible());

        // The probe lives only as long as this test: its call, still queued
        // when the test ends, must not run later and write into this frame.
        bool ranMeanwhile = false;
        QObject probe;
        QTimer::singleShot(0, &probe, [&] { ranMeanwhile = true; });
        w.onCloseModel(true);
        QVERIFY(!ranMeanwhile);
        QVERIFY(!w.overlay()->isVisible());
        s.setVoiceToTextEnabled(false);
    }

    // A failed start-up prerequisite reports the scheduled run as failed with
    // its name and reason.
    void startupFailureReportsTheRun()
    {
        QList<MCsRunResult> reports;
        MCsRunReport::setReporter([&](const MCsRunResult &r) {
            reports << r;
            return true;
        });
        const auto restore = qScopeGuard([] { MCsRunReport::setReporter({}); });
        MCsPurlwavePro w(false, false, QStringLiteral("run-prereq"));
        w.onStartupFailed(QStringLiteral("SomethingNeeded"), QStringLiteral("not there"));
        QCOMPARE(reports.size(), 1);
        QCOMPARE(reports.first().runId, QStringLiteral("run-prereq"));
        QCOMPARE(reports.first().code, 9394);
        QCOMPARE(reports.first().message, QStringLiteral("Startup prerequisite [SomethingNeeded] failed: not there"));
    }
};

MCS_SOUND_TEST_MAIN(TestPulseVoicePanel)
#include "tst_pulse_voice_panel.moc"
