/*
 * Switches the interface language and reads the result back from application-wide state: the
 * translated text of the Schedule module and the layout direction. Data rows pair a language code
 * with the word expected after applyLanguage. That state outlasts a single test, so the English
 * and unknown-code tests first apply another language and then check that it is gone. The last
 * test only builds a window and checks what its constructor arguments set.
 */
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"

#include <QApplication>
#include <QtTest>

// The interface language switch that every window relies on.
class TestApplyLanguage : public QObject
{
    Q_OBJECT
private slots:
    void everyInterfaceLanguageHasATranslation_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("schedule");
        QTest::newRow("de") << "de" << QStringLiteral("Zeitplan");
        QTest::newRow("es") << "es" << QStringLiteral("Programado");
        QTest::newRow("fr") << "fr" << QStringLiteral("Planifié");
        QTest::newRow("cn") << "cn" << QStringLiteral("计划");
        QTest::newRow("zh") << "zh" << QStringLiteral("排程");
        QTest::newRow("ja") << "ja" << QStringLiteral("スケジュール");
        QTest::newRow("it") << "it" << QStringLiteral("Pianificato");
        QTest::newRow("pt") << "pt" << QStringLiteral("Agendado");
        QTest::newRow("ko") << "ko" << QStringLiteral("예약");
        QTest::newRow("ar") << "ar" << QStringLiteral("مجدول");
    }

    void everyInterfaceLanguageHasATranslation()
    {
        QFETCH(QString, code);
        QFETCH(QString, schedule);
        // Checked first, so that a translation missing from the resources fails here and not as a
        // wrong word below.
        QVERIFY(QFile::exists(QStringLiteral(":/res/translations/purlwavex_%1.qm").arg(code)));
        MCsPurlwavePro::applyLanguage(code);
        QCOMPARE(MCsUserOpLogManager::moduleText(MCsUserOpLogManager::Schedule), schedule);
        QCOMPARE(QApplication::layoutDirection(), code == QLatin1String("ar") ? Qt::RightToLeft : Qt::LeftToRight);
    }

    void englishRemovesTheTranslation()
    {
        // Arabic changes both the word and the direction, so English has two things to undo.
        MCsPurlwavePro::applyLanguage("ar");
        MCsPurlwavePro::applyLanguage("en");
        QCOMPARE(MCsUserOpLogManager::moduleText(MCsUserOpLogManager::Schedule), QStringLiteral("Schedule"));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
    }

    void unknownCodeWarnsAndFallsBackToEnglish()
    {
        MCsPurlwavePro::applyLanguage("de");
        // Has to come before the call. The test also fails if this exact warning never appears.
        QTest::ignoreMessage(QtWarningMsg, "Failed to load translation: :/res/translations/purlwavex_xx.qm");
        MCsPurlwavePro::applyLanguage("xx");
        QCOMPARE(MCsUserOpLogManager::moduleText(MCsUserOpLogManager::Schedule), QStringLiteral("Schedule"));
    }

    void windowKeepsItsFlags()
    {
        MCsPurlwavePro window(false, true, "run-9");
        QVERIFY(!window.persistSettings());
        QVERIFY(window.exitWhenDone());
        QCOMPARE(window.runId(), QStringLiteral("run-9"));
        QVERIFY(!window.isVisible());
        // indexOfSlot gives -1 for an unknown signature, so renaming the slot still compiles but
        // fails here.
        QVERIFY(window.metaObject()->indexOfSlot("startRecordingAsAuto()") >= 0);
    }
};

QTEST_MAIN(TestApplyLanguage)
#include "tst_apply_language.moc"
