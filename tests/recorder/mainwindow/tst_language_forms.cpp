// What an interface language decides beyond its words, through the program's
// real translations: the plural form for each count (English, German and
// Arabic with its six forms), the decimal separator of sizes, and the texts
// of Qt's standard buttons (from the translations the system's Qt ships).
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/MCsUserOpLogManager.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/mainwindow/MCsRecordingSession.h"
#include "recorder/mainwindow/MCsRecordingTexts.h"
#include "recorder/mainwindow/MCsScheduleStatusText.h"
#include "recorder/mainwindow/MCsSplitModeEstimator.h"

#include <QDialogButtonBox>
#include <QMessageBox>
#include <QPushButton>
#include <QtTest>

namespace {
// Changes state that outlives a test row: the settings singleton and the program's active
// language. Each test function calls this before it builds a text, and cleanup() calls it to
// restore English.
void chooseLanguage(const QString &code)
{
    MCsAppSettings::instance().setLanguage(code);
    MCsPurlwavePro::applyLanguage(code);
}

// Sets only ok and count. The rest of the result keeps its defaults, which is why every row
// expects 0 tasks coming in the next 30 minutes, whatever the count.
QString scheduleLine(int tasks)
{
    TaskStatusResult result;
    result.ok = true;
    result.count = tasks;
    return MCsScheduleStatusText::describe(result, QDateTime::currentDateTime()).text;
}

// The activity entry of a recording that wrote `files` files of 1 KB in all.
QString stoppedEntry(int files)
{
    MCsRecordingOutcome stop;
    // Only the length of this list varies between rows. Duration and size are set by hand below,
    // so 1 file and 100 files both read 00:05 and 1.00 KB.
    for (int i = 0; i < files; ++i)
        stop.files << QStringLiteral("/nonexistent/part_%1.wav").arg(i);
    stop.seconds = 5;
    stop.bytes = 1024;
    return MCsRecordingTexts::stoppedEntry(stop);
}
} // namespace

// Qt Test pairs each function with the one named after it plus _data, and runs it once per row.
// The names in QFETCH must match the column names, and the values of a row must follow the order
// of the columns.
class TestLanguageForms : public QObject
{
    Q_OBJECT
private slots:
    // Qt Test runs this after every row, also after a failed one. A failing QCOMPARE returns from
    // the test at once, so a reset at the end of the test itself would be skipped.
    void cleanup() { chooseLanguage(QStringLiteral("en")); }

    void pluralForms_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("count");
        // Kept apart from count because the time text picks its own unit. The seconds are chosen
        // so that its number equals count, as in 240 / 60 = 4 minutes. The qint64 casts in the
        // rows are needed, since a value's type must match its column's.
        QTest::addColumn<qint64>("agoSeconds");
        QTest::addColumn<QString>("ago");
        QTest::addColumn<QString>("schedule"); // "30" and its unit never part at a line break
        QTest::addColumn<QString>("stopped");
        QTest::newRow("en 1") << "en" << 1 << qint64(60) << "1 minute ago" << "1 task, 0 coming in 30m"
                              << "Recording stopped. 1 file. Duration 00:05. Total 1.00 KB.";
        QTest::newRow("en 4") << "en" << 4 << qint64(240) << "4 minutes ago" << "4 tasks, 0 coming in 30m"
                              << "Recording stopped. 4 files. Duration 00:05. Total 1.00 KB.";
        QTest::newRow("de 1") << "de" << 1 << qint64(60) << "vor 1 Minute" << "1 Aufgabe, 0 in den nächsten 30\u00A0Min."
                              << "Aufnahme beendet. 1 Datei. Dauer 00:05. Gesamt 1,00 KB.";
        QTest::newRow("de 4") << "de" << 4 << qint64(240) << "vor 4 Minuten" << "4 Aufgaben, 0 in den nächsten 30\u00A0Min."
                              << "Aufnahme beendet. 4 Dateien. Dauer 00:05. Gesamt 1,00 KB.";
        // Arabic: one, two, three to ten, eleven to ninety-nine, a hundred; the
        // duration and the size keep their left-to-right order (a mark before each).
        QTest::newRow("ar 1") << "ar" << 1 << qint64(60) << "منذ دقيقة واحدة" << "مهمة واحدة، 0 خلال 30\u00A0دقيقة"
                              << "توقف التسجيل. ملف واحد. المدة: \u200E00:05. الإجمالي: \u200E1.00 KB.";
        // Arabic has a dual: the noun's ending says "two", so no digit appears in any of the three
        // texts.
        QTest::newRow("ar 2") << "ar" << 2 << qint64(120) << "منذ دقيقتين" << "مهمتان، 0 خلال 30\u00A0دقيقة"
                              << "توقف التسجيل. ملفان. المدة: \u200E00:05. الإجمالي: \u200E1.00 KB.";
        QTest::newRow("ar 4") << "ar" << 4 << qint64(240) << "منذ 4 دقائق" << "4 مهام، 0 خلال 30\u00A0دقيقة"
                              << "توقف التسجيل. 4 ملفات. المدة: \u200E00:05. الإجمالي: \u200E1.00 KB.";
        QTest::newRow("ar 11") << "ar" << 11 << qint64(660) << "منذ 11 دقيقة" << "11 مهمة، 0 خلال 30\u00A0دقيقة"
                               << "توقف التسجيل. 11 ملفًا. المدة: \u200E00:05. الإجمالي: \u200E1.00 KB.";
        // This row moves from minutes to days to keep 100 as the number in the text: 8640000 /
        // 86400 = 100.
        QTest::newRow("ar 100") << "ar" << 100 << qint64(8640000) << "منذ 100 يوم" << "100 مهمة، 0 خلال 30\u00A0دقيقة"
                                << "توقف التسجيل. 100 ملف. المدة: \u200E00:05. الإجمالي: \u200E1.00 KB.";
    }
    void pluralForms()
    {
        QFETCH(QString, code);
        QFETCH(int, count);
        QFETCH(qint64, agoSeconds);
        QFETCH(QString, ago);
        QFETCH(QString, schedule);
        QFETCH(QString, stopped);
        chooseLanguage(code);
        QCOMPARE(MCsUserOpLogManager::relativeTimeText(agoSeconds), ago);
        QCOMPARE(scheduleLine(count), schedule);
        QCOMPARE(stoppedEntry(count), stopped);
    }

    // The split note's time limit counts seconds in the language's forms.
    void secondsInTheSplitNote_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("seconds");
        QTest::addColumn<QString>("limit");
        // The tags are part of the expected text and pin both ends of the phrase. A bare "1
        // second" would also be found in "1 seconds" or "11 seconds".
        QTest::newRow("en 1") << "en" << 1 << "<b>1 second</b>";
        QTest::newRow("en 90") << "en" << 90 << "<b>90 seconds</b>";
        QTest::newRow("de 1") << "de" << 1 << "<b>1 Sekunde</b>";
        QTest::newRow("de 90") << "de" << 90 << "<b>90 Sekunden</b>";
        QTest::newRow("ar 5") << "ar" << 5 << "<b>5 ثوانٍ</b>";
        QTest::newRow("ar 90") << "ar" << 90 << "<b>90 ثانية</b>";
    }
    void secondsInTheSplitNote()
    {
        QFETCH(QString, code);
        QFETCH(int, seconds);
        QFETCH(QString, limit);
        chooseLanguage(code);
        MCsSplitNoteInputs in;
        in.format = QStringLiteral("MP3");
        in.bitrate = 128000;
        in.sampleRate = 48000;
        in.channels = 2;
        // Type 0 goes with limitTimeSeconds here; the size test below pairs type 1 with
        // limitSizeKB.
        in.limitType = 0;
        in.limitTimeSeconds = seconds;
        const QString note = MCsSplitModeEstimator(in).noteText();
        QVERIFY2(note.contains(limit), qPrintable(note));
    }

    // Sizes read with the separator the language writes; digits stay Latin,
    // so Arabic keeps the point.
    void sizesUseTheLanguagesSeparator_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("limit");
        QTest::addColumn<QString>("kilobytes");
        QTest::newRow("en") << "en" << "0.10 MB" << "1.5 MB";
        QTest::newRow("de") << "de" << "0,10 MB" << "1,5 MB";
        // The French note translates the unit too, while formatKilobytes keeps MB and changes only
        // the separator.
        QTest::newRow("fr") << "fr" << "0,10 Mo" << "1,5 MB";
        QTest::newRow("ja") << "ja" << "0.10 MB" << "1.5 MB";
        QTest::newRow("ar") << "ar" << "0.10 MB" << "1.5 MB";
    }
    void sizesUseTheLanguagesSeparator()
    {
        QFETCH(QString, code);
        QFETCH(QString, limit);
        QFETCH(QString, kilobytes);
        chooseLanguage(code);
        MCsSplitNoteInputs in;
        in.format = QStringLiteral("MP3");
        in.bitrate = 128000;
        in.sampleRate = 48000;
        in.channels = 2;
        in.limitType = 1;
        // 100 KB is 100 / 1024 = 0.098 MB, which the note rounds to two decimals as 0.10.
        in.limitSizeKB = 100;
        in.fflMode = 0;
        const QString note = MCsSplitModeEstimator(in).noteText();
        QVERIFY2(note.contains(limit), qPrintable(note));
        // The argument is in KB: 1536 / 1024 = 1.5 MB.
        QCOMPARE(formatKilobytes(1536), kilobytes);
    }

    // The recorder's message boxes and button boxes take Qt's own texts in
    // the chosen language, and English again after switching back.
    void standardButtonsFollowTheLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QString>("cancel");
        QTest::addColumn<QString>("yes");
        // The ampersand marks the shortcut letter. text() returns it with the label, so the
        // expected text must hold it.
        QTest::newRow("de") << "de" << "Abbrechen" << "&Ja";
        QTest::newRow("fr") << "fr" << "Annuler" << "&Oui";
        QTest::newRow("pt") << "pt" << "Cancelar" << "&Sim";
        // The program's code for Chinese is "cn", whereas Qt's own translations use the language
        // code "zh".
        QTest::newRow("cn") << "cn" << "取消" << "是(&Y)";
        QTest::newRow("ar") << "ar" << "ألغِ" << "&نعم";
    }
    void standardButtonsFollowTheLanguage()
    {
        QFETCH(QString, code);
        QFETCH(QString, cancel);
        QFETCH(QString, yes);
        chooseLanguage(code);
        {
            // Both boxes are built after the language was chosen and are destroyed before the
            // switch back, so the last check reads a button created under English.
            QDialogButtonBox box(QDialogButtonBox::Ok | QDialogButtonBox::Cancel);
            QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), cancel);
            QMessageBox question(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                                 QMessageBox::Yes | QMessageBox::No);
            QCOMPARE(question.button(QMessageBox::Yes)->text(), yes);
        }
        // Done here as well as in cleanup(), because the return to English is itself under test.
        chooseLanguage(QStringLiteral("en"));
        QDialogButtonBox box(QDialogButtonBox::Cancel);
        QCOMPARE(box.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
    }
};

// With Qt Widgets in the build this macro creates a QApplication, which the button boxes need. The
// moc file is included below because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestLanguageForms)
#include "tst_language_forms.moc"
