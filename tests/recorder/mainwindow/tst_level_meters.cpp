// The window's level displays without a window or a sound server: the volume
// bar shows a level only once a whole level window of PCM has come in, its
// band colours and silent note, and the microphone meter warns about a quiet
// microphone only after a run of quiet segments and never in PC-sound mode.
#include "recorder/mainwindow/support/LevelSignals.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/mainwindow/MCsLevelMeters.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsRecordingSession.h"
#include "recorder/widgets/MCsLevelMeter.h"

#include <QElapsedTimer>
#include <QLabel>
#include <QMainWindow>
#include <QProgressBar>
#include <QRadioButton>
#include <QToolButton>
#include <QtEndian>
#include <QtTest>

#include <cmath>
#include <memory>

using LevelSignals::constantBlock;
using LevelSignals::dbForLevel;
using LevelSignals::s16;

class TestLevelMeters : public QObject
{
    Q_OBJECT
private:
    QMainWindow m_window;
    MCsPurlwaveProForm m_ui;
    std::unique_ptr<MCsLevelMeters> m_meters;

private slots:
    void initTestCase()
    {
        MCsAppSettings::instance().setSilenceThresholdDb(12);
        m_ui.setupUi(&m_window);
    }

    void init() { m_meters = std::make_unique<MCsLevelMeters>(&m_ui); }

    // The pump hands 50 ms blocks: the bar waits for a whole level window
    // of them, however long the window's time has passed.
    void volumeWaitsForAWholeLevelWindow()
    {
        const QAudioFormat f = s16(48000, 2);
        const int windowFrames = int(MCsRecordingSession::bytesForDuration(f, MCsLevelMeters::kLevelWindowMs) / 4);
        m_ui.m_VolumeLevel->setValue(0);
        QElapsedTimer since;
        since.start(); // started after the meters' own clock
        QTRY_VERIFY_WITH_TIMEOUT(since.elapsed() > MCsLevelMeters::kLevelWindowMs, 10000);
        const QByteArray loud = constantBlock(dbForLevel(80.5), windowFrames / 10, 2);
        for (int i = 0; i < 9; ++i)
            m_meters->addBlock(loud, f);
        QCOMPARE(m_ui.m_VolumeLevel->value(), 0);
        m_meters->addBlock(loud, f);
        QCOMPARE(m_ui.m_VolumeLevel->value(), 80);
        QVERIFY(m_ui.m_VolumeLevel->styleSheet().contains(QLatin1String("background: #ff9800;")));
    }

    void volumeBands_data()
    {
        QTest::addColumn<double>("level");
        QTest::addColumn<int>("band");
        QTest::addColumn<QString>("chunk");
        QTest::addColumn<QString>("note");
        QTest::newRow("quiet") << 5.5 << 0 << "background: #bdbdbd;" << "color: #FFB300;";
        QTest::newRow("just above 16") << 16.4 << 1 << "background: #4caf50;" << "color: #4caf50;";
        QTest::newRow("middle") << 50.5 << 2 << "background: #2196f3;" << "color: #2196f3;";
        QTest::newRow("loud") << 80.5 << 3 << "background: #ff9800;" << "color: #ff9800;";
        QTest::newRow("very loud") << 95.5 << 4 << "background: #f44336;" << "color: #f44336;";
    }
    void volumeBands()
    {
        QFETCH(double, level);
        QFETCH(int, band);
        QFETCH(QString, chunk);
        QFETCH(QString, note);
        m_meters->showVolume(constantBlock(dbForLevel(level), 24000, 2), s16(48000, 2));
        QCOMPARE(m_ui.m_VolumeLevel->value(), int(level));
        QCOMPARE(MCsLevelMeters::volumeBand(int(level)), band);
        QCOMPARE(m_ui.m_VolumeLevel->styleSheet(), MCsLevelMeters::volumeBarStyle(band));
        QVERIFY(m_ui.m_VolumeLevel->styleSheet().contains(chunk));
        QCOMPARE(m_ui.m_VolumeStatusNote->styleSheet(), note);
        QCOMPARE(m_ui.m_VolumeStatusNote->text(), band == 0 ? QStringLiteral("Silent ( < 12)") : QString());
    }

    void barStyleOutOfRangeBandIsClamped()
    {
        QCOMPARE(MCsLevelMeters::volumeBarStyle(-3), MCsLevelMeters::volumeBarStyle(0));
        QCOMPARE(MCsLevelMeters::volumeBarStyle(9), MCsLevelMeters::volumeBarStyle(4));
        QVERIFY(!MCsLevelMeters::volumeBarStyle(2).contains(QLatin1String("__BG_COLOR__")));
    }

    // 24 quiet voiced segments do not warn, the 25th does; a normal one
    // clears the warning. In PC-sound mode the meter rests at 0.
    void lowMicrophoneWarning()
    {
        m_ui.rbPCSoundsMic->setChecked(true);
        const QAudioFormat f = s16(16000, 1);
        const QByteArray quiet = constantBlock(-45.0, 1600, 1);
        // No note yet: no empty pale box under "Mic:".
        QVERIFY(m_ui.m_micSoundNote->text().isEmpty());
        QVERIFY(m_ui.m_micSoundNote->isHidden());
        m_meters->showMicSegment(QStringLiteral("mic"), constantBlock(-10.0, 1600, 1), f);
        QCOMPARE(m_ui.m_micSoundNote->text(), QStringLiteral("Mic volume normal"));
        QVERIFY(!m_ui.m_micSoundNote->isHidden());
        int sent = 0;
        while (m_ui.m_micMeter->level() >= 0.15) {
            m_meters->showMicSegment(QStringLiteral("mic"), quiet, f);
            QVERIFY(++sent < 10);
        }
        for (int i = 1; i < 24; ++i)
            m_meters->showMicSegment(QStringLiteral("mic"), quiet, f);
        QVERIFY(m_ui.m_toolLowNote->isHidden());
        m_meters->showMicSegment(QStringLiteral("mic"), quiet, f);
        QCOMPARE(m_ui.m_micSoundNote->text(), QStringLiteral("Mic volume too low"));
        QVERIFY(!m_ui.m_micSoundNote->isHidden());
        QVERIFY(!m_ui.m_toolLowNote->isHidden());
        m_meters->showMicSegment(QStringLiteral("mic"), constantBlock(0.0, 1600, 1), f);
        QCOMPARE(m_ui.m_micSoundNote->text(), QStringLiteral("Mic volume normal"));
        QVERIFY(m_ui.m_toolLowNote->isHidden());

        m_ui.rbPCSounds->setChecked(true);
        m_meters->showMicSegment(QStringLiteral("mic"), constantBlock(0.0, 1600, 1), f);
        QCOMPARE(m_ui.m_micMeter->level(), 0.0);
    }
};

QTEST_MAIN(TestLevelMeters)
#include "tst_level_meters.moc"
