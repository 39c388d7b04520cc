/*
 * Checks the start-up helpers: parsing a typed bitrate, finding and applying the --installLang
 * argument, the language tables, and the links and folders derived from the settings. The two
 * parsing tests run from data tables and touch no state. The tests for installing a language,
 * links, folders and subtitles go through the one MCsAppSettings instance of the process, so a
 * language or output folder set in one test is still set in the next. initTestCase() has to run
 * first, because the names it sets decide which store and which data folder the later tests see.
 */
#include "recorder/app/MCsAppEntry.h"
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"

#include <QSettings>
#include <QTemporaryDir>
#include <QtTest>

class TestAppEntry : public QObject
{
    Q_OBJECT
private slots:
    void initTestCase()
    {
        // Both names are set before instance() is first called here. The default-constructed
        // QSettings further down and the data folder path are built from them, so changing one
        // means changing the path expected in foldersAreCreated() too.
        QCoreApplication::setOrganizationName(QStringLiteral("Vaskel Laboratory"));
        QCoreApplication::setApplicationName(QStringLiteral("PurlwaveXEntryTest"));
        MCsAppSettings::instance();
    }

    void bitrateTexts_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<qint64>("bits");
        QTest::newRow("kbps") << "192 Kbps" << true << qint64(192000);
        // The unit is matched without regard to case and the factor is decimal: 1.5 x 1,000,000
        // gives 1500000.
        QTest::newRow("mbps mixed case") << "1.5 MbPs" << true << qint64(1500000);
        QTest::newRow("mbps upper") << "1.5 MBPS" << true << qint64(1500000);
        QTest::newRow("bps no blank") << "128bps" << true << qint64(128);
        QTest::newRow("surrounding blanks") << "  320 kbps  " << true << qint64(320000);
        // 0.0015 x 1000 is 1.5 bits, and the fraction is dropped rather than rounded, leaving 1.
        QTest::newRow("fraction cut toward zero") << "0.0015 kbps" << true << qint64(1);
        QTest::newRow("bare number") << "192" << false << qint64(0);
        QTest::newRow("bare unit") << "kbps" << false << qint64(0);
        QTest::newRow("kb/s") << "192 kb/s" << false << qint64(0);
        QTest::newRow("negative") << "-192 kbps" << false << qint64(0);
        QTest::newRow("empty") << "" << false << qint64(0);
        QTest::newRow("two numbers") << "1 2 kbps" << false << qint64(0);
        QTest::newRow("dot without fraction") << "192. kbps" << false << qint64(0);
        // The number alone already exceeds the largest qint64, about 9.22e18, before the unit is
        // applied; it has to be refused, not wrapped or capped.
        QTest::newRow("beyond 64 bits") << "99999999999999999999 mbps" << false << qint64(0);
    }

    void bitrateTexts()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(qint64, bits);
        qint64 out = 0;
        QCOMPARE(MCsAppEntry::parseBitrateText(text, out), accepted);
        // The output value is compared only for accepted text, so nothing is promised here about
        // what a refused text leaves in it.
        if (accepted)
            QCOMPARE(out, bits);
    }

    void installLangOption_data()
    {
        QTest::addColumn<QStringList>("args");
        QTest::addColumn<bool>("found");
        QTest::addColumn<QString>("code");
        QTest::newRow("code") << QStringList{"prog", "--installLang", "de"} << true << "de";
        QTest::newRow("trimmed") << QStringList{"prog", "--installLang", " ja "} << true << "ja";
        QTest::newRow("last argument") << QStringList{"prog", "--installLang"} << false << "";
        // An argument that begins like an option is not taken as the code, so --run-id is not
        // swallowed as a language.
        QTest::newRow("followed by option") << QStringList{"prog", "--installLang", "--run-id", "r"} << false << "";
        QTest::newRow("blank value") << QStringList{"prog", "--installLang", "  "} << false << "";
        QTest::newRow("case-sensitive") << QStringList{"prog", "--installlang", "de"} << false << "";
        // The search ends at the first --installLang. Its next argument is an option, so the
        // result is "not found", although a valid fr follows the second one.
        QTest::newRow("first occurrence counts") << QStringList{"prog", "--installLang", "--x", "--installLang", "fr"}
                                                 << false << "";
    }

    void installLangOption()
    {
        QFETCH(QStringList, args);
        QFETCH(bool, found);
        QFETCH(QString, code);
        QString actual;
        QCOMPARE(MCsAppEntry::findInstallLangCode(args, &actual), found);
        if (found)
            QCOMPARE(actual, code);
    }

    void installLanguageStoresSupportedCodesOnly()
    {
        MCsAppSettings &settings = MCsAppSettings::instance();
        QCOMPARE(MCsAppEntry::installLanguage(QStringLiteral("de")), 0);
        QCOMPARE(settings.language(), QStringLiteral("de"));
        // Default-constructed, so it opens the store named by initTestCase(). Finding the code
        // there shows that installLanguage() wrote it out and did not just change the value in
        // memory.
        QSettings store;
        QCOMPARE(store.value("Audio/Language").toString(), QStringLiteral("de"));

        // Expected messages must be registered before the call that logs them; QtTest also fails
        // the test if one of them never arrives.
        QTest::ignoreMessage(QtWarningMsg, "Unsupported language code: cn");
        QTest::ignoreMessage(QtWarningMsg, QRegularExpression("^Supported language codes are: en, zh, .*ar$"));
        // An unsupported code still returns 0. The refusal shows only in the two warnings and in
        // the language staying at de.
        QCOMPARE(MCsAppEntry::installLanguage(QStringLiteral("cn")), 0);
        QCOMPARE(settings.language(), QStringLiteral("de"));
    }

    void languageTables()
    {
        QCOMPARE(allLanguageList().size(), 14);
        // The order matters, since the next checks read entries by index. cn is offered here at
        // index 4 but is absent from supportedLanguageCodes(), which is why installLanguage()
        // refuses it above.
        QCOMPARE(uiLanguageCodes(), (QStringList{"en", "es", "fr", "de", "cn", "zh", "ja", "it", "pt", "ko", "ar"}));
        QCOMPARE(uiLanguageList().at(0), MCsLanguagePair("en", "English"));
        QCOMPARE(uiLanguageList().at(4).second, QStringLiteral("简体中文 - Chinese (Simplified)"));
        QCOMPARE(supportedLanguageCodes(), (QStringList{"en", "zh", "ja", "es", "fr", "de", "it", "pt", "ko", "ar"}));
        QCOMPARE(languageLinkList().at(1).second, QStringLiteral("繁體中文 - Chinese (Traditional)"));
        QCOMPARE(uiLanguageLabel("ar"), QStringLiteral("العربية"));
        QCOMPARE(uiLanguageLabel("ja"), QStringLiteral("日本語"));
        QCOMPARE(uiLanguageLabel("en"), QStringLiteral("English"));
        QCOMPARE(uiLanguageLabel("xx"), QString());
        // Codes are looked up case-sensitively: de is a listed code, DE gives an empty label.
        QCOMPARE(uiLanguageLabel("DE"), QString());
        QCOMPARE(voiceToTextChunkMs("ja"), 5000);
    }

    void linksFollowTheInterfaceLanguage()
    {
        MCsAppSettings &settings = MCsAppSettings::instance();
        settings.setLanguage(QStringLiteral("fr"));
        QVERIFY(homePageUrl().endsWith('/'));
        QCOMPARE(productPageUrl(), homePageUrl() + "purlwave-pro");
        QVERIFY(supportUrl().endsWith("/anonymous_requests/new"));
        const QString french = homePageUrl();
        settings.setLanguage(QStringLiteral("de"));
        QVERIFY(homePageUrl() != french);
        // setLanguage() takes these codes, but no pages exist for them. The three links must then
        // be empty, and productPageUrl() must not return a bare "purlwave-pro" built on an empty
        // home page.
        for (const QString code : {QStringLiteral("nl"), QStringLiteral("cn")}) {
            settings.setLanguage(code);
            QVERIFY(homePageUrl().isEmpty());
            QVERIFY(productPageUrl().isEmpty());
            QVERIFY(supportUrl().isEmpty());
        }
        // Ends on a language that has pages, because the settings instance is shared with the
        // tests that follow.
        settings.setLanguage(QStringLiteral("en"));
    }

    void foldersAreCreated()
    {
        const QString data = appDataDir();
        QVERIFY(data.startsWith(qEnvironmentVariable("XDG_DATA_HOME")));
        QVERIFY(data.endsWith("Vaskel Laboratory/PurlwaveXEntryTest"));
        QVERIFY(QDir(data).exists());
        QCOMPARE(userModelsDir(), QDir(data).filePath("models"));
        QVERIFY(QDir(userModelsDir()).exists());
        const QStringList models = modelSearchDirs();
        QCOMPARE(models.size(), 2);
        QCOMPARE(models.at(1), userModelsDir());
        QVERIFY(QDir(defaultOutputDir()).exists());
        // With no output directory set there is no separate subtitle folder, and the function says
        // so with an empty string instead of falling back to defaultOutputDir().
        MCsAppSettings::instance().setOutputDirectory(QString());
        QVERIFY(subtitleStoreDir().isEmpty());
    }

    void subtitlePaths()
    {
        QTemporaryDir recordings;
        QTemporaryDir store;
        // The blanks around the path are deliberate: subtitleStoreDir() has to trim them.
        MCsAppSettings::instance().setOutputDirectory(" " + store.path() + " ");
        QCOMPARE(subtitleStoreDir(), store.path());
        // Two dots in the name show that only the last suffix is replaced: rec.part.mp3 becomes
        // rec.part.srt, not rec.srt.
        const QString audio = recordings.filePath("rec.part.mp3");
        auto touch = [](const QString &path) {
            QFile f(path);
            QVERIFY(f.open(QIODevice::WriteOnly));
        };

        // No subtitle exists yet, so the answer is the path where a new one would go. Each file
        // created below outranks the previous answer: a .vtt in the store, then a .vtt beside the
        // recording, then an .srt beside it. The files must be created in this order, as a
        // higher-ranked one would hide the rest.
        QCOMPARE(subtitlePathForAudio(audio), store.filePath("rec.part.srt"));
        touch(store.filePath("rec.part.vtt"));
        QCOMPARE(subtitlePathForAudio(audio), store.filePath("rec.part.vtt"));
        touch(recordings.filePath("rec.part.vtt"));
        QCOMPARE(subtitlePathForAudio(audio), recordings.filePath("rec.part.vtt"));
        touch(recordings.filePath("rec.part.srt"));
        QCOMPARE(subtitlePathForAudio(audio), recordings.filePath("rec.part.srt"));
        MCsAppSettings::instance().setOutputDirectory(QString());
    }
};

QTEST_MAIN(TestAppEntry)
#include "tst_app_entry.moc"
