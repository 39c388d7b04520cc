// The settings dialog's "Download..." flow against a real local HTTPS server:
// catalogue, model choice, download and MD5-checked install.
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/voice/MCsTestHttpsServer.h"
#include "recorder/voice/MCsWhisperModelSelectDialog.h"

#include <QApplication>
#include <QComboBox>
#include <QFileInfo>
#include <QLabel>
#include <QDir>
#include <QCryptographicHash>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QListWidget>
#include <QMessageBox>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

// Runs one download per data row against a server inside this process. initTestCase prepares the
// certificates, the served bytes and the settings; each row then publishes its own catalogue,
// clicks the download button and checks the message, the tab and the model folder.
class TestModelDownload : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase();
    void download_data();
    void download();

private:
    QTemporaryDir m_dir;
    MCsTestHttpsServer m_server;
    // The exact bytes served as the model. The catalogue's size and MD5 are derived from them, and
    // the installed file is compared with them.
    QByteArray m_body;
};

void TestModelDownload::initTestCase()
{
    QVERIFY(m_dir.isValid());
    QList<QSslCertificate> ca;
    QSslCertificate cert;
    QSslKey key;
    QVERIFY(makeTestCertificates(m_dir.path(), ca, cert, key));
    // This test process (only) trusts its own certificate authority.
    QSslConfiguration conf = QSslConfiguration::defaultConfiguration();
    // Adds to the default authorities instead of replacing them. The result must become the
    // process default before the first request is made, because the download code builds its own
    // connections.
    conf.addCaCertificates(ca);
    QSslConfiguration::setDefaultConfiguration(conf);
    m_body = QByteArray(200 * 1024, 'w');
    // Every seventh byte gets the low byte of its index, for example 7 at index 7 and 3 at index
    // 259 (259 & 0xff). The body is therefore not one repeated letter, and misplaced blocks can
    // show up in the final comparison.
    for (int i = 0; i < m_body.size(); i += 7)
        m_body[i] = char(i & 0xff);
    m_server.body = m_body;
    QVERIFY(m_server.start(cert, key));
    // The port is read from the server's own URL, so this has to come after start().
    MCsAppSettings::instance().setModelDownloadHostGlobal(
        QStringLiteral("127.0.0.1:%1").arg(QUrl(m_server.url("/")).port()));
    MCsAppSettings::instance().setLanguage(QStringLiteral("en"));
    // The test's HOME outlives a run: start without the models a previous run installed.
    for (const QString& f : QDir(userModelsDir()).entryList({"ggml-test-*"}, QDir::Files))
        QVERIFY(QFile::remove(userModelsDir() + "/" + f));
}

// rightMd5 selects the checksum the catalogue advertises and also whether a file is expected on
// disk afterwards.
void TestModelDownload::download_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("rightMd5");
    QTest::addColumn<QString>("messagePart");
    QTest::newRow("installed") << "ggml-test-a" << true << "Download completed!";
    QTest::newRow("wrong md5 not installed") << "ggml-test-b" << false << "corrupted";
}

void TestModelDownload::download()
{
    QFETCH(QString, name);
    QFETCH(bool, rightMd5);
    QFETCH(QString, messagePart);
    // The wrong value still has the 32 hex digits of an MD5, so the row exercises a mismatch and
    // not a malformed checksum.
    const QString md5 = rightMd5 ? QString::fromLatin1(QCryptographicHash::hash(m_body, QCryptographicHash::Md5).toHex())
                                 : QString(32, QLatin1Char('f'));
    const QJsonObject model{{"model_name", name}, {"language", "multi"}, {"precision", "q5"},
                            {"file_size_bytes", m_body.size()}, {"md5", md5},
                            {"downloads", QJsonArray{QJsonObject{{"url", m_server.url("/model")}, {"region", "global"}}}}};
    // Both rows publish under the same path, each with a catalogue of one model, which is why the
    // chooser's row 0 is the right one.
    m_server.fixedBodies.insert("/purlwave/models.json",
        QJsonDocument(QJsonObject{{"schema_version", "1"}, {"models", QJsonArray{model}}}).toJson());

    QStringList messages;
    QTimer driver;
    // The click further down stays inside modal dialogs until the flow ends, so this timer plays
    // the user from within their event loops. Ticks without a modal window do nothing, since
    // qobject_cast of null gives null.
    connect(&driver, &QTimer::timeout, this, [&] {
        QWidget* w = QApplication::activeModalWidget();
        if (auto* chooser = qobject_cast<MCsWhisperModelSelectDialog*>(w)) {
            chooser->list()->setCurrentRow(0);
            if (chooser->okButton()->isEnabled())
                chooser->okButton()->click();
            else
                chooser->reject(); // never hang on a model that cannot be picked

        } else if (auto* box = qobject_cast<QMessageBox*>(w)) {
            // The text is stored before the box is closed, because the checks run after the box
            // has gone.
            messages << box->text();
            box->done(QMessageBox::Ok);
        }
    });
    driver.start(50);

    MCsAppSettings::instance().setVoiceToTextEnabled(true); // a user who turned it on before any model
    MCsSettingsDialog d;
    // The tab lists what the model folder holds, as the window's engine view does.
    d.voiceEnvironment = [] {
        MCsV2tEnvironment e;
        // Size order is largest first, so Reversed lists the smallest model first.
        for (const QFileInfo& fi : QDir(userModelsDir()).entryInfoList({"*.bin"}, QDir::Files, QDir::Size | QDir::Reversed))
            e.models << MCsV2tModelFile{fi.fileName(), fi.absoluteFilePath(), fi.size()};
        return e;
    };
    // The dialog was constructed before voiceEnvironment was assigned, so the lists and settings
    // are loaded again here to take in the hook's answer.
    d.refreshV2tModelCombo();
    d.refreshV2tGpuDeviceCombo();
    d.loadV2tSettings();
    QLabel* status = d.findChild<QLabel*>("v2tStatusLabel");
    QVERIFY(status);
    // Copied before the click, as the label's text changes once a model is installed.
    const QString statusBefore = status->text();
    d.findChild<QPushButton*>("v2tDownloadBtn")->click();
    driver.stop();
    // After an install the tab's status no longer says no model exists.
    if (rightMd5) {
        // Checked for the first row alone: its model stays in the folder, so when the second row
        // runs a model already exists and the "before" text would not hold.
        QVERIFY2(statusBefore.contains("No model available"), qPrintable(statusBefore));
        QVERIFY2(!status->text().contains("No model available"), qPrintable(status->text()));
        // The combo's item data is the full file path; findData gives -1 when no item has it.
        QCOMPARE(d.findChild<QComboBox*>("v2tModelCombo")->findData(userModelsDir() + "/" + name + ".bin") >= 0, true);
    }

    // Exactly one message box per run, for success and failure alike.
    QCOMPARE(messages.size(), 1);
    QVERIFY2(messages.first().contains(messagePart), qPrintable(messages.first()));
    const QString installed = userModelsDir() + "/" + name + ".bin";
    QCOMPARE(QFile::exists(installed), rightMd5);
    // Holds for both rows: a rejected download must not leave its partial file behind either.
    QVERIFY(!QFile::exists(installed + ".part"));
    if (rightMd5) {
        QFile f(installed);
        QVERIFY(f.open(QIODevice::ReadOnly));
        QVERIFY(f.readAll() == m_body);
    }
}

QTEST_MAIN(TestModelDownload)
#include "tst_model_download.moc"
