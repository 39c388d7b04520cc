// Which settings changes make the window load the speech model anew: the
// switch, the model, the recognition language and the device; nothing else.
#include "recorder/mainwindow/MCsVoiceToTextLink.h"

#include <QtTest>

// Runs MCsVoiceToTextLink::modelSettingsDiffer on pairs of settings maps. Qt Test calls the data
// function first, then the test body once per row. A row carries the whole map after a change and
// the expected answer; the body holds the map before it.
class TestVoiceToTextLink : public QObject
{
    Q_OBJECT
private slots:
    void modelSettingsDiffer_data()
    {
        const QVariantMap base{{QStringLiteral("VoiceToTextEnabled"), true},
                               {QStringLiteral("VoiceToTextModelPath"), QStringLiteral("/models/base.bin")},
                               {QStringLiteral("VoiceToTextLanguage"), QStringLiteral("en")},
                               {QStringLiteral("VoiceToTextGpuDevice"), 0},
                               {QStringLiteral("OutputFormat"), QStringLiteral("MP3")}};
        QTest::addColumn<QVariantMap>("after");
        QTest::addColumn<bool>("differ");
        QTest::newRow("same") << base << false;
        // Copies base, so a row differs from it in one key and a failure points at that setting.
        auto with = [&](const char *key, const QVariant &value) {
            QVariantMap m = base;
            m.insert(QLatin1String(key), value);
            return m;
        };
        QTest::newRow("other setting") << with("OutputFormat", QStringLiteral("WAV")) << false;
        QTest::newRow("switched off") << with("VoiceToTextEnabled", false) << true;
        QTest::newRow("model") << with("VoiceToTextModelPath", QStringLiteral("/models/small.bin")) << true;
        QTest::newRow("language") << with("VoiceToTextLanguage", QStringLiteral("de")) << true;
        QTest::newRow("device") << with("VoiceToTextGpuDevice", 1) << true;
        // A lookup of the removed key gives an invalid QVariant, not 0, so this row fails if the
        // raw values are compared.
        QVariantMap missing = base;
        missing.remove(QStringLiteral("VoiceToTextGpuDevice"));
        QTest::newRow("missing device counts as device 0") << missing << false;
        // Text "0" must equal the integer 0; QSettings, for one, reads numbers from an INI file
        // back as strings.
        QVariantMap text = base;
        text.insert(QStringLiteral("VoiceToTextGpuDevice"), QStringLiteral("0"));
        QTest::newRow("device as text") << text << false;
    }
    void modelSettingsDiffer()
    {
        // Keep equal to base in the data function: a stray difference breaks the rows expecting
        // false and can hide a failure in those expecting true.
        const QVariantMap before{{QStringLiteral("VoiceToTextEnabled"), true},
                                 {QStringLiteral("VoiceToTextModelPath"), QStringLiteral("/models/base.bin")},
                                 {QStringLiteral("VoiceToTextLanguage"), QStringLiteral("en")},
                                 {QStringLiteral("VoiceToTextGpuDevice"), 0},
                                 {QStringLiteral("OutputFormat"), QStringLiteral("MP3")}};
        QFETCH(QVariantMap, after);
        QFETCH(bool, differ);
        QCOMPARE(MCsVoiceToTextLink::modelSettingsDiffer(before, after), differ);
        // Swapped, the answer must hold too: this covers switching on, and a missing or textual
        // device on the old side.
        QCOMPARE(MCsVoiceToTextLink::modelSettingsDiffer(after, before), differ);
    }
};

QTEST_GUILESS_MAIN(TestVoiceToTextLink)
#include "tst_voice_to_text_link.moc"
