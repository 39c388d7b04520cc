// The speech-model catalogue: parsing with its edge cases, the catalogue
// address rule, refusal of model names that would leave the model folder,
// marking models found on disk (also hand-copied ones), and the select
// dialog as a real widget.
#include "recorder/voice/MCsWhisperModelCatalog.h"
#include "recorder/voice/MCsWhisperModelSelectDialog.h"

#include <QJsonDocument>
#include <QListWidget>
#include <QPushButton>
#include <QTemporaryDir>
#include <QtTest>

namespace {
// Unreadable JSON ends up as an empty object, so a slip in the text shows as missing values, not
// as a parse error.
QJsonObject parse(const char *json)
{
    return QJsonDocument::fromJson(QByteArray(json)).object();
}

// Adjacent literals join into one document. Of its five models elements one is a plain string, so
// parsing leaves base, large, best and medium at indexes 0 to 3, which tests below rely on. Only
// base and large have downloads; the odd sizes and entries are there to be tolerated.
const char *const kCatalogue = "{" "  \"schema_version\": \"1.2\", \"model_family\": \"whisper\", \"extra\": true," "  \"models\": [" "    {\"model_name\": \"base\", \"language\": \"multi\", \"precision\": \"q5_1\"," "     \"file_size_bytes\": 2097151, \"md5\": \"ABCDEF0123456789abcdef0123456789\"," "     \"downloads\": [\"not an object\", {\"url\": \"https://h/base.bin\", \"region\": \"global\"}]}," "    \"not an object\"," "    {\"model_name\": \"large\", \"precision\": \"float16-extended\", \"file_size_bytes\": \"1610612736\"," "     \"downloads\": [{\"url\": \"https://h/a\"}, {\"region\": \"cn\"}]}," "    {\"model_name\": \"best\", \"file_size_bytes\": \"twelve\"}," "    {\"model_name\": \"medium\", \"file_size_bytes\": -5}" "  ]}";
} // namespace

class TestModelCatalog : public QObject
{
    Q_OBJECT
private slots:
    void parsesCatalogue();
    void oddTopLevels_data();
    void oddTopLevels();
    void catalogueUrl_data();
    void catalogueUrl();
    void modelNames_data();
    void modelNames();
    void marksDownloadedModels();
    void selectDialogRows();
    void selectDialogAllDownloaded();
    void selectDialogNames_data();
    void selectDialogNames();
};

// Bad input costs only the value concerned: a wrong element is dropped, an unusable size becomes 0
// and a missing text stays empty, while the remaining entries are still read.
void TestModelCatalog::parsesCatalogue()
{
    const MCsWhisperModelCatalog c = MCsWhisperModelCatalog::fromJson(parse(kCatalogue));
    QCOMPARE(c.schemaVersion, QStringLiteral("1.2"));
    QCOMPARE(c.modelFamily, QStringLiteral("whisper"));
    QCOMPARE(c.models.size(), 4); // the string element is skipped
    const MCsWhisperModelInfo &base = c.models.at(0);
    QCOMPARE(base.modelName, QStringLiteral("base"));
    QCOMPARE(base.fileSizeBytes, qint64(2097151));
    QCOMPARE(base.md5, QStringLiteral("ABCDEF0123456789abcdef0123456789"));
    QCOMPARE(base.downloads.size(), 1);
    QCOMPARE(base.downloads.at(0).url, QStringLiteral("https://h/base.bin"));
    QCOMPARE(base.downloads.at(0).region, QStringLiteral("global"));
    QVERIFY(!base.isDownloaded && base.localPath.isEmpty());
    const MCsWhisperModelInfo &large = c.models.at(1);
    QCOMPARE(large.fileSizeBytes, qint64(1610612736)); // from a string of digits
    QCOMPARE(large.language, QString());
    QCOMPARE(large.downloads.size(), 2);
    // An entry without an address is kept with an empty url, so the count is 2; code that uses the
    // list has to check for that.
    QCOMPARE(large.downloads.at(1).url, QString());
    QCOMPARE(c.models.at(2).fileSizeBytes, qint64(0)); // unreadable
    QCOMPARE(c.models.at(3).fileSizeBytes, qint64(0)); // negative
}

void TestModelCatalog::oddTopLevels_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<QString>("schema");
    QTest::newRow("empty object") << QByteArray("{}") << QString();
    // The numeric version 3 is not turned into "3"; a value of the wrong type reads as missing.
    QTest::newRow("models not an array") << QByteArray("{\"models\": {\"a\": 1}, \"schema_version\": 3}") << QString();
    QTest::newRow("models of strings") << QByteArray("{\"models\": [\"x\", 1, null], \"schema_version\": \"2\"}")
                                       << QStringLiteral("2");
}

void TestModelCatalog::oddTopLevels()
{
    QFETCH(QByteArray, json);
    QFETCH(QString, schema);
    const MCsWhisperModelCatalog c = MCsWhisperModelCatalog::fromJson(QJsonDocument::fromJson(json).object());
    QVERIFY(c.models.isEmpty());
    QCOMPARE(c.schemaVersion, schema);
}

void TestModelCatalog::catalogueUrl_data()
{
    QTest::addColumn<QString>("language");
    QTest::addColumn<QString>("expected");
    QTest::newRow("cn") << QStringLiteral("cn") << QStringLiteral("https://china.test:8443/purlwave/models.json");
    // Matching is exact: of these rows only lower-case cn selects the second host, and even zh
    // gets the global one.
    QTest::newRow("zh") << QStringLiteral("zh") << QStringLiteral("https://global.test/purlwave/models.json");
    QTest::newRow("en") << QStringLiteral("en") << QStringLiteral("https://global.test/purlwave/models.json");
    QTest::newRow("CN is not cn") << QStringLiteral("CN") << QStringLiteral("https://global.test/purlwave/models.json");
}

void TestModelCatalog::catalogueUrl()
{
    QFETCH(QString, language);
    QFETCH(QString, expected);
    QCOMPARE(MCsWhisperModelCatalog::catalogueUrl(language, QStringLiteral("global.test"),
                                                  QStringLiteral("china.test:8443"))
                 .toString(),
             expected);
    // With no host there is no address at all, rather than one with a path and no server.
    QVERIFY(MCsWhisperModelCatalog::catalogueUrl(language, QString(), QString()).isEmpty());
}

void TestModelCatalog::modelNames_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("safe");
    QTest::newRow("plain") << QStringLiteral("base") << true;
    QTest::newRow("dotted version") << QStringLiteral("large-v3.q5_0") << true;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("dot") << QStringLiteral(".") << false;
    QTest::newRow("dotdot") << QStringLiteral("..") << false;
    QTest::newRow("parent path") << QStringLiteral("../../.bashrc") << false;
    QTest::newRow("absolute") << QStringLiteral("/etc/passwd") << false;
    QTest::newRow("subfolder") << QStringLiteral("a/b") << false;
    QTest::newRow("backslash") << QStringLiteral("..\\x") << false;
    // Refused although it would stay inside the folder; the rule is stricter than a path check,
    // while single dots as in large-v3.q5_0 pass.
    QTest::newRow("embedded dotdot") << QStringLiteral("a..b") << false;
    QTest::newRow("newline") << QStringLiteral("a\nb") << false;
}

// Checks the rule and its use together: modelFilePath must return an empty path for just the names
// isSafeModelName refuses, so callers can test the path alone. For the others the file must sit
// directly in the given folder.
void TestModelCatalog::modelNames()
{
    QFETCH(QString, name);
    QFETCH(bool, safe);
    QCOMPARE(MCsWhisperModelCatalog::isSafeModelName(name), safe);
    QTemporaryDir dir;
    const QString path = MCsWhisperModelCatalog::modelFilePath(dir.path(), name);
    QCOMPARE(path.isEmpty(), !safe);
    if (safe)
        QCOMPARE(QFileInfo(path).absolutePath(), QDir(dir.path()).absolutePath());
}

// Marking goes by the presence of a file with the model's name plus .bin, and needs a download
// entry in the catalogue. The files made here are empty, so neither size nor checksum plays a
// part.
void TestModelCatalog::marksDownloadedModels()
{
    QTemporaryDir a, b;
    // One model copied by hand under another letter case, one in the second folder.
    QFile fa(a.filePath(QStringLiteral("BASE.bin")));
    QVERIFY(fa.open(QIODevice::WriteOnly));
    fa.close();
    QFile fb(b.filePath(QStringLiteral("large.bin")));
    QVERIFY(fb.open(QIODevice::WriteOnly));
    fb.close();
    // On disk too, but the catalogue offers no download for it: not marked.
    QFile fm(b.filePath(QStringLiteral("medium.bin")));
    QVERIFY(fm.open(QIODevice::WriteOnly));
    fm.close();
    QVERIFY(QDir(a.path()).mkdir(QStringLiteral("best.bin"))); // a folder is not a model
    MCsWhisperModelCatalog c = MCsWhisperModelCatalog::fromJson(parse(kCatalogue));
    // Becomes index 4: a name that leads out of the folder, which must not be marked.
    c.models.append(MCsWhisperModelInfo());
    c.models.last().modelName = QStringLiteral("../medium");
    c.markDownloaded({a.path(), b.path()});
    QVERIFY(c.models.at(0).isDownloaded);
    // The path carries the name found on disk, BASE.bin, not the one the catalogue would give.
    QCOMPARE(c.models.at(0).localPath, QFileInfo(fa).absoluteFilePath());
    QVERIFY(c.models.at(1).isDownloaded);
    QCOMPARE(c.models.at(1).localPath, QFileInfo(fb).absoluteFilePath());
    QVERIFY(!c.models.at(2).isDownloaded);
    QVERIFY(!c.models.at(3).isDownloaded);
    QVERIFY(c.models.at(3).localPath.isEmpty());
    QVERIFY(!c.models.at(4).isDownloaded);
}

// Sets the downloaded state by hand, so no file is needed. List rows and catalogue entries share
// one index, which is what selectedIndex holds; -1 stands for no choice.
void TestModelCatalog::selectDialogRows()
{
    MCsWhisperModelCatalog c = MCsWhisperModelCatalog::fromJson(parse(kCatalogue));
    c.models[0].isDownloaded = true;
    c.models[0].localPath = QStringLiteral("/models/base.bin");
    MCsWhisperModelSelectDialog d(nullptr, c);
    QCOMPARE(d.windowTitle(), QStringLiteral("Select a Voice to Text Model to download"));
    QListWidget *list = d.list();
    QCOMPARE(list->count(), 4);
    // The name is padded to 20 characters, the precision padded or cut to 10, and the size counted
    // in whole units of 1048576 bytes, rounded down: 2097151 gives 1 and 1610612736 gives 1536.
    // float16-extended loses all after its tenth character.
    QCOMPARE(list->item(0)->text(), QStringLiteral("Base                 | q5_1       | 1 MB"));
    QCOMPARE(list->item(1)->text(), QStringLiteral("large                | float16-ex | 1536 MB"));
    QCOMPARE(list->item(2)->text(), QStringLiteral("Best                 |            | 0 MB"));
    QVERIFY(!(list->item(0)->flags() & Qt::ItemIsSelectable));
    QCOMPARE(list->item(0)->toolTip(), QStringLiteral("/models/base.bin"));
    // The first model not yet downloaded is preselected.
    QCOMPARE(d.selectedIndex, 1);
    QVERIFY(d.okButton()->isEnabled());
    list->setCurrentRow(3);
    QCOMPARE(d.selectedIndex, 3);
    // A downloaded row made current is no choice.
    list->setCurrentRow(0);
    // setCurrentRow can still reach a row that is not selectable, so the dialog has to drop the
    // earlier index 3 and disable OK itself.
    QCOMPARE(d.selectedIndex, -1);
    QVERIFY(!d.okButton()->isEnabled());
    // Each shown row holds a full line of its font with room above and below:
    // the view insets the text, so a row exactly one line tall cuts off the
    // underscore of "q5_1" at its bottom edge.
    d.show();
    // Row rectangles are reliable only once the view has been laid out, so the dialog has to be on
    // screen first.
    QVERIFY(QTest::qWaitForWindowExposed(&d));
    const int needed = QFontMetrics(list->font()).lineSpacing() + 2;
    for (int row = 0; row < list->count(); ++row) {
        const int height = list->visualItemRect(list->item(row)).height();
        QVERIFY2(height >= needed, qPrintable(QStringLiteral("row %1: %2 < %3").arg(row).arg(height).arg(needed)));
    }
}

// With nothing left to fetch there is no row to preselect, and OK must not be offered.
void TestModelCatalog::selectDialogAllDownloaded()
{
    MCsWhisperModelCatalog c = MCsWhisperModelCatalog::fromJson(parse(kCatalogue));
    for (auto &m : c.models)
        m.isDownloaded = true;
    MCsWhisperModelSelectDialog d(nullptr, c);
    QCOMPARE(d.selectedIndex, -1);
    QVERIFY(!d.okButton()->isEnabled());
}

void TestModelCatalog::selectDialogNames_data()
{
    QTest::addColumn<QString>("modelName");
    QTest::addColumn<QString>("shown");
    QTest::newRow("base has a display name") << "base" << "Base";
    QTest::newRow("medium has a display name") << "medium" << "Medium";
    QTest::newRow("best has a display name") << "best" << "Best";
    QTest::newRow("display names are exact") << "Base" << "Base";
    QTest::newRow("other names as written") << "large-v3" << "large-v3";
    QTest::newRow("with dots") << "tiny.en" << "tiny.en";
    // The first 20 characters end at the hyphen after q5_0, so the column separators stay aligned.
    QTest::newRow("long names cut to 20") << "large-v3-turbo-q5_0-multilingual" << "large-v3-turbo-q5_0-";
}

// Every catalogue entry shows its name, so rows that differ only in their
// name can be told apart.
void TestModelCatalog::selectDialogNames()
{
    QFETCH(QString, modelName);
    QFETCH(QString, shown);
    MCsWhisperModelCatalog c;
    for (const QString &name : {modelName, QStringLiteral("small")}) {
        MCsWhisperModelInfo m;
        m.modelName = name;
        m.precision = QStringLiteral("q8_0");
        m.fileSizeBytes = 3 * 1048576;
        c.models << m;
    }
    MCsWhisperModelSelectDialog d(nullptr, c);
    QCOMPARE(d.list()->count(), 2);
    // leftJustified pads but does not cut, so Base gains 16 spaces and a name of 20 characters
    // gains none.
    QCOMPARE(d.list()->item(0)->text(), shown.leftJustified(20) + QStringLiteral(" | q8_0       | 3 MB"));
    QCOMPARE(d.list()->item(1)->text(), QStringLiteral("small                | q8_0       | 3 MB"));
}

QTEST_MAIN(TestModelCatalog)
#include "tst_model_catalog.moc"
