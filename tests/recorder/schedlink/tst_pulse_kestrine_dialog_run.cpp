// A recording planned through the manager's task dialog: the user fills in a
// daily start a few seconds ahead with the shortest duration stop the dialog
// offers (one minute); the real Kestrine starts the real PurlwaveX at that
// time, the recorder records the fixture's speaker and reports success.

#include <QtTest>

#include "scheduler/service/support/KestrineProcess.h"
#include "scheduler/client/MCsSchedulerClient.h"
#include "recorder/schedlink/support/SchedLinkTestSupport.h"
#include "scheduler/manager/MCsDynamicFormWidget.h"
#include "scheduler/manager/MCsTaskDialog.h"
#include "scheduler/manager/support/ModalWatcher.h"
#include "tests/support/ProgramCopy.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QJsonArray>
#include <QLineEdit>
#include <QRadioButton>
#include <QSpinBox>
#include <QTimeEdit>

namespace {
// Start-up, one minute of recording, stop and report; more on a loaded machine.
constexpr int kRunWaitMs = 180000;
// Far enough ahead that the task is stored and armed before its time comes.
constexpr int kStartAheadSeconds = 15;

QByteArray toneBytes(int seconds)
{
    constexpr int rate = 48000;
    QByteArray pcm(rate * seconds * 2 * int(sizeof(qint16)), Qt::Uninitialized);
    auto *out = reinterpret_cast<qint16 *>(pcm.data());
    for (int i = 0; i < rate * seconds; ++i)
        out[2 * i] = out[2 * i + 1] = qint16(12000 * qSin(2 * M_PI * 440.0 * i / rate));
    return pcm;
}
} // namespace

class TestDialogRun : public QObject
{
    Q_OBJECT

private slots:
    void taskFromTheDialogRecordsAtItsTime()
    {
        // The service ends earlier instances of its target: this test's own
        // copy of the recorder, so it touches no other PurlwaveX.
        ProgramCopy program;
        QVERIFY(program.make(QStringLiteral(PURLWAVEX_PROGRAM)));
        QTemporaryDir config;
        qputenv("XDG_CONFIG_HOME", config.path().toUtf8());
        KestrineProcess service;
        KestrineClient probe;
        QVERIFY(service.start(&probe));
        probe.close();

        QProcess tone;
        tone.start(QStringLiteral("pacat"), {"--playback", "-d", "mcs_speaker", "--format=s16le", "--rate=48000",
                                             "--channels=2", "--latency-msec=20"});
        QVERIFY(tone.waitForStarted(10000));
        tone.write(toneBytes(150));

        const QString outDir = QDir(service.dir()).filePath(QStringLiteral("recordings"));
        QVERIFY(QDir().mkpath(outDir));

        Scheduler::MCsSchedulerClient client;
        client.setClientType(QStringLiteral("task_type.audio_record"));
        QVERIFY2(client.connectToDaemon(3), qPrintable(client.lastErrorMessage()));

        ModalWatcher watcher;
        Scheduler::MCsTaskDialog dialog(&client, QString(), QStringLiteral("Vasko Purlwave X"),
                                        program.path(), QString(), QString());
        dialog.show();
        dialog.findChild<QLineEdit *>("nameEdit")->setText("daily from the dialog");
        dialog.findChild<QRadioButton *>("startModeEveryDay")->setChecked(true);
        const QDateTime startAt = QDateTime::currentDateTime().addSecs(kStartAheadSeconds);
        dialog.findChild<QTimeEdit *>("dailyTimeEdit")->setTime(startAt.time());
        dialog.findChild<QRadioButton *>("stopModeByDuration")->setChecked(true);
        auto *minutes = dialog.findChild<QSpinBox *>("durationMinutesSpin");
        minutes->setValue(minutes->minimum());
        dialog.findChild<QRadioButton *>("afterActionCloseProgram")->setChecked(true);
        dialog.findChild<QRadioButton *>("displayModeHide")->setChecked(true);
        dialog.findChild<QRadioButton *>("useCustomOutputRadio")->setChecked(true);
        dialog.findChild<QLineEdit *>("customFolderEdit")->setText(outDir);
        qobject_cast<QComboBox *>(dialog.dynamicForm()->inputFor("outputFormat"))->setCurrentText("WAV");
        qobject_cast<QComboBox *>(dialog.dynamicForm()->inputFor("audioSourceMode"))->setCurrentText("PC");
        dialog.findChild<QDialogButtonBox *>("buttonBox")->button(QDialogButtonBox::Save)->click();
        QTRY_VERIFY_WITH_TIMEOUT(!watcher.seen().isEmpty(), 30000);
        QVERIFY2(watcher.sawText("Task created successfully."), qPrintable(watcher.seen().first().text));

        QString taskId;
        for (const Scheduler::TaskInfo &t : client.listTasks())
            if (t.name == QLatin1String("daily from the dialog"))
                taskId = t.id;
        QVERIFY(!taskId.isEmpty());

        QJsonObject run;
        QTRY_VERIFY_WITH_TIMEOUT(newestRunEnded(client, taskId, run), kRunWaitMs);
        tone.kill();
        tone.waitForFinished(5000);

        // The run began at the planned time, not when the task was saved.
        const QDateTime began = QDateTime::fromString(run.value("startAt").toString(), Qt::ISODate);
        if (began.isValid())
            QVERIFY2(began.toLocalTime() >= startAt.addSecs(-1), qPrintable(run.value("startAt").toString()));
        QVERIFY2(run.value("status").toString() == QLatin1String("success"),
                 QJsonDocument(run).toJson(QJsonDocument::Compact).constData());
        QCOMPARE(run.value("exitCode").toInt(-1), 0);
        // The recorder's own report, although the dialog's client (as the
        // manager's would) holds the recorder's task type all along.
        const QJsonObject meta = storedMeta(run);
        QVERIFY2(meta.value("codeStr").toString() == QLatin1String("success"),
                 QJsonDocument(run).toJson(QJsonDocument::Compact).constData());
        QCOMPARE(meta.value("code").toInt(-1), 0);
        QVERIFY(!QDir(outDir).entryList({QStringLiteral("*.wav")}, QDir::Files).isEmpty());
    }
};

QTEST_MAIN(TestDialogRun)

#include "tst_pulse_kestrine_dialog_run.moc"
