// The manager's window and task dialog in other interface languages: the
// language given on the command line is loaded while the window is built, so
// its texts and those of the task dialog opened from it are translated, Arabic
// lays them out right to left, and a window built for English shows English.
// No service is needed: the window is never shown, so it never connects.

#include "scheduler/common/AuditLog.h"
#include "scheduler/common/BuiltinTaskTypes.h"
#include "scheduler/common/TaskTypeSchema.h"
#include "scheduler/manager/MCsDynamicFormWidget.h"
#include "scheduler/manager/MCsFileSizeSpinBox.h"
#include "scheduler/manager/MCsMainWindow.h"
#include "scheduler/manager/MCsTaskDialog.h"
#include "tests/support/TranslatedTexts.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QDateTimeEdit>
#include <QApplication>
#include <QCheckBox>
#include <QDialogButtonBox>
#include <QFile>
#include <QFormLayout>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLayout>
#include <QLineEdit>
#include <QMessageBox>
#include <QPushButton>
#include <QSpinBox>
#include <QStyleOptionButton>
#include <QTextDocument>
#include <QTextLayout>
#include <QTableWidget>
#include <QTreeWidget>
#include <QtTest>

using Scheduler::AuditLog;
using Scheduler::MCsDynamicFormWidget;
using Scheduler::MCsFileSizeSpinBox;
using Scheduler::MCsMainWindow;
using Scheduler::MCsTaskDialog;
using Scheduler::TaskTypeSchema;

namespace {
// Texts a user sees are found by object name ("" = the window's title,
// "header:<n>" = column n of the window's task table or group tree).
const Shown kWindow[] = {{"label_2", "Note: To run the program, stay signed in to your account and make sure "
                                     "your computer is set not to lock automatically."},
                         {"taskCountLabel", "Tasks: 0"},
                         {"logLabel", "Activity Log:"},
                         {"connectionStatusLabel", "Disconnected"},
                         {"tree:0", "Groups"},
                         {"table:1", "Type"},
                         {"table:4", "Last Run Status"}};
const Shown kTaskDialog[] = {{"", "Create Task"},
                             {"useCustomOutputRadio", "Custom Output"},
                             {"startModeEveryWeek", "📆 Every Week"},
                             {"stopModeByDuration", "⏱️ By Duration"}};

QString shownText(QWidget *window, const char *object)
{
    const QString name = QLatin1String(object);
    if (name.isEmpty())
        return window->windowTitle();
    if (name.startsWith(QLatin1String("tree:"))) {
        auto *tree = window->findChild<QTreeWidget *>(QStringLiteral("groupTree"));
        return tree ? tree->headerItem()->text(name.section(':', 1).toInt()) : QStringLiteral("<no tree>");
    }
    if (name.startsWith(QLatin1String("table:"))) {
        auto *table = window->findChild<QTableWidget *>(QStringLiteral("taskTable"));
        QTableWidgetItem *item = table ? table->horizontalHeaderItem(name.section(':', 1).toInt()) : nullptr;
        return item ? item->text() : QStringLiteral("<no table>");
    }
    QWidget *w = window->findChild<QWidget *>(name);
    if (auto *l = qobject_cast<QLabel *>(w))
        return l->text();
    if (auto *b = qobject_cast<QAbstractButton *>(w))
        return b->text();
    return QStringLiteral("<no %1>").arg(name);
}

template <size_t N>
QStringList wrongTexts(QWidget *window, const Shown (&table)[N], bool translated)
{
    return wrongTextsOf(window, table, translated, shownText);
}

std::unique_ptr<MCsMainWindow> window(const QString &language)
{
    return std::make_unique<MCsMainWindow>(language, QStringLiteral("task_type.audio_record"),
                                           QStringLiteral("Vasko Purlwave X"), QStringLiteral("/bin/true"), QString());
}

// Qt's standard buttons: translated when the window's texts are (Qt's own
// translation for the language), English otherwise.
QStringList standardButtonsWrongTexts(QDialogButtonBox *buttons, bool translated)
{
    QStringList wrong;
    QMessageBox question(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                         QMessageBox::Yes | QMessageBox::No);
    const QPair<QAbstractButton *, QString> shown[] = {
        {buttons ? buttons->button(QDialogButtonBox::Save) : nullptr, QStringLiteral("Save")},
        {buttons ? buttons->button(QDialogButtonBox::Cancel) : nullptr, QStringLiteral("Cancel")},
        {question.button(QMessageBox::Yes), QStringLiteral("&Yes")},
        {question.button(QMessageBox::No), QStringLiteral("&No")}};
    for (const auto &[button, english] : shown) {
        if (!button)
            wrong << QStringLiteral("<no %1 button>").arg(english);
        else if (button->text().isEmpty() || (button->text() == english) == translated)
            wrong << QStringLiteral("%1 \"%2\"").arg(english, button->text());
    }
    return wrong;
}

QStringList taskDialogWrongTexts(MCsMainWindow &w, bool translated, Qt::LayoutDirection direction)
{
    MCsTaskDialog dialog(w.client(), QString(), QStringLiteral("Vasko Purlwave X"), QStringLiteral("/bin/true"),
                         QString(), QString());
    QStringList wrong = wrongTexts(&dialog, kTaskDialog, translated);
    wrong << standardButtonsWrongTexts(dialog.findChild<QDialogButtonBox *>(), translated);
    if (dialog.layoutDirection() != direction)
        wrong << QStringLiteral("layout direction");
    return wrong;
}

// The built-in description of a task type, as the service hands it out.
TaskTypeSchema builtInType(const QString &type)
{
    QFile file(Scheduler::taskTypesResourcePath());
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QJsonArray types = QJsonDocument::fromJson(file.readAll()).object().value("taskTypes").toArray();
    for (const QJsonValue &t : types) {
        if (t.toObject().value("type").toString() == type)
            return TaskTypeSchema::fromJson(t.toObject());
    }
    return {};
}

// The labels of the task type's own parameters, as the task dialog shows them.
QStringList fieldLabels(const QString &type)
{
    MCsDynamicFormWidget form;
    form.setTaskTypes({builtInType(type)});
    form.buildForm(type, QString());
    QStringList labels;
    for (auto *layout : form.findChildren<QFormLayout *>()) {
        for (int row = 0; row < layout->rowCount(); ++row) {
            QLayoutItem *item = layout->itemAt(row, QFormLayout::LabelRole);
            if (auto *label = item ? qobject_cast<QLabel *>(item->widget()) : nullptr)
                labels << label->text();
        }
    }
    return labels;
}

// The columns of `button` where its label leaves ink: the button drawn as it
// is, against the same button drawn without text or icon.
QPair<int, int> labelInk(QPushButton *button)
{
    const QImage drawn = button->grab().toImage();
    const QString text = button->text();
    const QIcon icon = button->icon();
    button->setText(QString());
    button->setIcon(QIcon());
    const QImage bare = button->grab().toImage();
    button->setText(text);
    button->setIcon(icon);
    int first = -1, last = -1;
    for (int x = 0; x < qMin(drawn.width(), bare.width()); ++x) {
        for (int y = 0; y < qMin(drawn.height(), bare.height()); ++y) {
            if (drawn.pixel(x, y) != bare.pixel(x, y)) {
                if (first < 0)
                    first = x;
                last = x;
                break;
            }
        }
    }
    const qreal ratio = drawn.devicePixelRatio();
    return {qFloor(first / ratio), qFloor(last / ratio)};
}

// Where the characters at and after drawn from a text laid out in direction
// stand: true when the first is left of the second.
bool drawnLeftOf(const QString &text, int first, int second, Qt::LayoutDirection direction)
{
    QTextLayout layout(text);
    QTextOption option;
    option.setTextDirection(direction);
    layout.setTextOption(option);
    layout.beginLayout();
    QTextLine line = layout.createLine();
    line.setLineWidth(100000);
    layout.endLayout();
    return line.cursorToX(first) < line.cursorToX(second);
}
} // namespace

class TestWindowLanguages : public QObject
{
    Q_OBJECT

private slots:
    void windowShowsTheGivenLanguage_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<bool>("rightToLeft");
        // The recorder's codes, as it hands them over; "cn" and "pt" are
        // mapped onto the zh_CN and pt_BR files.
        QTest::newRow("de") << "de" << false;
        QTest::newRow("ja") << "ja" << false;
        QTest::newRow("cn") << "cn" << false;
        QTest::newRow("pt") << "pt" << false;
        QTest::newRow("ar") << "ar" << true;
    }

    void windowShowsTheGivenLanguage()
    {
        QFETCH(QString, code);
        QFETCH(bool, rightToLeft);
        const Qt::LayoutDirection direction = rightToLeft ? Qt::RightToLeft : Qt::LeftToRight;

        auto translated = window(code);
        expectNone(wrongTexts(translated.get(), kWindow, true));
        const QStringList labels = fieldLabels(QStringLiteral("task_type.audio_record"));
        QCOMPARE(labels.size(), 6);
        for (const QString &english : {"Audio Source:", "Channels:", "Output format:"})
            QVERIFY2(!labels.contains(english), qPrintable(labels.join(", ")));
        QCOMPARE(QApplication::layoutDirection(), direction);
        QCOMPARE(translated->layoutDirection(), direction);
        expectNone(taskDialogWrongTexts(*translated, true, direction));
        translated.reset();

        // The next start in English loads the English file and turns the
        // layout back.
        auto english = window(QStringLiteral("en"));
        expectNone(wrongTexts(english.get(), kWindow, false));
        QVERIFY(fieldLabels(QStringLiteral("task_type.audio_record")).contains("Audio Source:"));
        QCOMPARE(QApplication::layoutDirection(), Qt::LeftToRight);
        expectNone(taskDialogWrongTexts(*english, false, Qt::LeftToRight));
    }

    // German, word for word: Qt's buttons, the built-in group, the type's
    // field labels and a schedule mode in the activity log.
    void germanTextsOfQtAndTheService()
    {
        auto german = window(QStringLiteral("de"));
        MCsTaskDialog dialog(german->client(), QString(), QStringLiteral("Vasko Purlwave X"),
                             QStringLiteral("/bin/true"), QString(), QString());
        auto *buttons = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(buttons);
        QCOMPARE(buttons->button(QDialogButtonBox::Save)->text(), QStringLiteral("Speichern"));
        QCOMPARE(buttons->button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        QMessageBox question(QMessageBox::Question, QStringLiteral("t"), QStringLiteral("q"),
                             QMessageBox::Yes | QMessageBox::No);
        QCOMPARE(question.button(QMessageBox::Yes)->text(), QStringLiteral("&Ja"));
        QCOMPARE(question.button(QMessageBox::No)->text(), QStringLiteral("&Nein"));
        QCOMPARE(fieldLabels(QStringLiteral("task_type.audio_record")),
                 QStringList({"Audioquelle:", "Audio-Bitrate:", "Audio-Abtastrate:", "Kanäle:",
                              "VBR aktivieren, falls unterstützt:", "Ausgabeformat:"}));
        AuditLog created;
        created.action = QStringLiteral("task.created");
        created.entityName = QStringLiteral("Morgen");
        created.details = QJsonObject{{"scheduleMode", "EveryDay"}};
        QString line = MCsMainWindow::formatAuditEntry(created);
        QVERIFY2(line.contains(QStringLiteral(">Aufgabe 'Morgen' erstellt (Zeitplan: Täglich)<")), qPrintable(line));
        // A mode this manager does not know is shown as the service names it.
        created.details = QJsonObject{{"scheduleMode", "someFutureMode"}};
        line = MCsMainWindow::formatAuditEntry(created);
        QVERIFY2(line.contains(QStringLiteral(">Aufgabe 'Morgen' erstellt (Zeitplan: someFutureMode)<")), qPrintable(line));
    }

    // The activity-log line of a late report that changed a run's outcome,
    // in every interface language: translated, naming the task, with the
    // error and the exit code, and coloured as the end it records.
    void lateReportLineInEveryLanguage_data()
    {
        QTest::addColumn<QString>("code");
        for (const char *code : {"en", "de", "fr", "es", "it", "pt", "ja", "cn", "zh", "ar"})
            QTest::newRow(code) << QString::fromLatin1(code);
    }
    void lateReportLineInEveryLanguage()
    {
        QFETCH(QString, code);
        struct Row
        {
            const char *status;
            const char *english;
            const char *colour;
        };
        const Row rows[] = {{"success", "Late report for task 'Morning': completed successfully", "#2c3e50"},
                            {"failed", "Late report for task 'Morning': execution failed", "#e74c3c"},
                            {"timeout", "Late report for task 'Morning': execution timed out", "#e74c3c"},
                            {"cancelled", "Late report for task 'Morning': execution cancelled", "#95a5a6"},
                            {"uploading", "Late report for task 'Morning': uploading", "#2c3e50"}};
        auto w = window(code);
        QStringList lines;
        for (const Row &row : rows) {
            AuditLog entry;
            entry.action = QStringLiteral("task_run.reported");
            entry.entityName = QStringLiteral("Morning");
            entry.details = QJsonObject{{"status", row.status}, {"exitCode", 7}, {"error", "disk full"}};
            const QString markup = MCsMainWindow::formatAuditEntry(entry);
            QVERIFY2(markup.contains(QStringLiteral("color:%1'>").arg(QLatin1String(row.colour))), qPrintable(markup));
            QTextDocument doc;
            doc.setHtml(markup);
            const QString line = doc.toPlainText();
            QVERIFY2(line.contains(QStringLiteral("Morning")) && line.contains(QStringLiteral("disk full"))
                         && line.contains(QLatin1Char('7')),
                     qPrintable(line));
            QVERIFY2(!line.contains(QStringLiteral("task_run.reported")), qPrintable(line));
            QVERIFY2(line.contains(QLatin1String(row.english)) == (code == QLatin1String("en")), qPrintable(line));
            QVERIFY2(!lines.contains(line), qPrintable(line));
            lines << line;
        }
        if (code == QLatin1String("de"))
            QVERIFY2(lines.at(1).endsWith(QStringLiteral(
                         "Späte Meldung zur Aufgabe 'Morning': Ausführung fehlgeschlagen - disk full (Exitcode: 7)")),
                     qPrintable(lines.at(1)));
    }

    // The weekday boxes are named in the language, and a size is written with
    // the language's decimal separator while the bytes kept stay the same;
    // Arabic keeps the point (and Latin digits).
    void weekdaysAndSizesInTheTaskDialog_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<QStringList>("days");
        QTest::addColumn<QString>("size");
        QTest::newRow("en") << "en" << QStringList{"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"} << "1024.0 MB";
        QTest::newRow("de") << "de" << QStringList{"Mo", "Di", "Mi", "Do", "Fr", "Sa", "So"} << "1024,0 MB";
        QTest::newRow("fr") << "fr" << QStringList{"lun.", "mar.", "mer.", "jeu.", "ven.", "sam.", "dim."}
                            << "1024,0 MB";
        QTest::newRow("ja") << "ja" << QStringList{"月", "火", "水", "木", "金", "土", "日"} << "1024.0 MB";
        QTest::newRow("ar") << "ar"
                            << QStringList{"الاثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة", "السبت", "الأحد"}
                            << "1024.0 MB";
    }
    void weekdaysAndSizesInTheTaskDialog()
    {
        QFETCH(QString, code);
        QFETCH(QStringList, days);
        QFETCH(QString, size);
        auto w = window(code);
        MCsTaskDialog dialog(w->client(), QString(), QStringLiteral("Vasko Purlwave X"), QStringLiteral("/bin/true"),
                             QString(), QString());
        const QStringList english = {"Mon", "Tue", "Wed", "Thu", "Fri", "Sat", "Sun"};
        for (int i = 0; i < english.size(); ++i) {
            auto *box = dialog.findChild<QCheckBox *>(QStringLiteral("weekdayCheck") + english.at(i));
            QVERIFY2(box, qPrintable(english.at(i)));
            QCOMPARE(box->text(), days.at(i));
        }
        auto *sizeSpin = dialog.findChild<MCsFileSizeSpinBox *>(QStringLiteral("fileSizeBytesSpin"));
        QVERIFY(sizeSpin);
        const qint64 gigabyte = 1073741824LL;
        sizeSpin->setBytes(gigabyte);
        QCOMPARE(sizeSpin->text(), size);
        QCOMPARE(sizeSpin->bytes(), gigabyte);
        // A size typed with the language's separator is read as such.
        QString typed = QStringLiteral("1.5 MB");
        typed.replace(QLatin1Char('.'), size.mid(4, 1));
        int pos = 0;
        QCOMPARE(sizeSpin->validate(typed, pos), QValidator::Acceptable);
        QCOMPARE(sizeSpin->valueFromText(typed), 1.5);
    }

    // Every push button of the task dialog, over the window and in its style
    // sheet, has room for its label (icon and text) and draws it centred:
    // right to left as left to right.
    void taskDialogButtonLabelsAreWholeAndCentred_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << "en";
        QTest::newRow("de") << "de";
        QTest::newRow("ar") << "ar";
    }
    void taskDialogButtonLabelsAreWholeAndCentred()
    {
        constexpr int kIconSpacing = 4;
        constexpr int kOffCentre = 4; // rounding of the centred position and the glyphs' side bearings
        constexpr int kSpareWidth = 40;
        QFETCH(QString, code);
        auto w = window(code);
        MCsTaskDialog dialog(w->client(), QString(), QStringLiteral("Vasko Purlwave X"), QStringLiteral("/bin/true"),
                             QString(), QString(), w.get());
        dialog.show();
        QVERIFY(QTest::qWaitForWindowExposed(&dialog));
        const QList<QPushButton *> buttons = dialog.findChildren<QPushButton *>();
        auto *box = dialog.findChild<QDialogButtonBox *>();
        QVERIFY(box && buttons.contains(box->button(QDialogButtonBox::Save))
                && buttons.contains(box->button(QDialogButtonBox::Cancel)));
        // Desktops that put icons on dialog buttons (the offscreen platform
        // does not) draw icon and text as one centred label.
        for (const auto which : {QDialogButtonBox::Save, QDialogButtonBox::Cancel}) {
            if (box->button(which)->icon().isNull())
                box->button(which)->setIcon(dialog.style()->standardIcon(
                    which == QDialogButtonBox::Save ? QStyle::SP_DialogSaveButton : QStyle::SP_DialogCancelButton));
        }
        QTest::qWait(50); // the box lays the grown buttons out again
        QStringList wrong;
        int looked = 0;
        for (QPushButton *button : buttons) {
            // Buttons of choices not taken are hidden and never laid out.
            if (button->text().isEmpty() || !button->isVisibleTo(&dialog))
                continue;
            QStyleOptionButton option;
            option.initFrom(button);
            option.text = button->text();
            option.icon = button->icon();
            option.iconSize = button->iconSize();
            const QRect contents = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            int label = button->fontMetrics().horizontalAdvance(QString(button->text()).remove(QLatin1Char('&')));
            if (!button->icon().isNull())
                label += button->iconSize().width() + kIconSpacing;
            const QString name = QStringLiteral("\"%1\" (%2)").arg(button->text(), button->objectName());
            if (label > contents.width()) {
                wrong << QStringLiteral("%1 needs %2 px, has %3").arg(name).arg(label).arg(contents.width());
                continue;
            }
            // Drawn wider than it needs, the label stays in the middle
            // (the style's least width for dialog buttons often adds room).
            const QSize size = button->size();
            button->resize(size.width() + kSpareWidth, size.height());
            option.rect = button->rect();
            const QRect wide = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button);
            const auto [first, last] = labelInk(button);
            button->resize(size);
            if (first < 0) {
                wrong << name + QStringLiteral(" draws nothing");
                continue;
            }
            const int left = first - wide.left();
            const int right = wide.right() - last;
            if (left < 0 || right < 0 || qAbs(left - right) > kOffCentre)
                wrong << QStringLiteral("%1 ink %2..%3 in %4..%5").arg(name).arg(first).arg(last)
                                 .arg(wide.left()).arg(wide.right());
            ++looked;
        }
        QVERIFY(looked >= 3);
        expectNone(wrong);
    }

    // The task dialog's counted units take the language's plural forms.
    void countedUnitsInTheTaskDialog_data()
    {
        QTest::addColumn<QString>("code");
        QTest::addColumn<int>("count");
        QTest::addColumn<QString>("minutes");
        QTest::addColumn<QString>("seconds");
        QTest::newRow("en 1") << "en" << 1 << "1 minute" << "1 second";
        QTest::newRow("en 5") << "en" << 5 << "5 minutes" << "5 seconds";
        QTest::newRow("de 1") << "de" << 1 << "1 Minute" << "1 Sekunde";
        QTest::newRow("de 5") << "de" << 5 << "5 Minuten" << "5 Sekunden";
        QTest::newRow("ar 5") << "ar" << 5 << "5 دقائق" << "5 ثوانٍ";
        QTest::newRow("ar 11") << "ar" << 11 << "11 دقيقة" << "11 ثانية";
    }
    void countedUnitsInTheTaskDialog()
    {
        QFETCH(QString, code);
        QFETCH(int, count);
        QFETCH(QString, minutes);
        QFETCH(QString, seconds);
        auto w = window(code);
        MCsTaskDialog dialog(w->client(), QString(), QStringLiteral("Vasko Purlwave X"), QStringLiteral("/bin/true"),
                             QString(), QString());
        auto *duration = dialog.findChild<QSpinBox *>(QStringLiteral("durationMinutesSpin"));
        auto *wait = dialog.findChild<QSpinBox *>(QStringLiteral("sleepAfterSecondsSpin"));
        QVERIFY(duration && wait);
        // Through a count of another form first, so the suffix must change.
        duration->setValue(count == 1 ? 2 : 1);
        wait->setValue(count == 1 ? 2 : 1);
        duration->setValue(count);
        wait->setValue(count);
        QCOMPARE(duration->text(), minutes);
        QCOMPARE(wait->text(), seconds);
    }

    // In a right-to-left dialog the time and date edits still read left to
    // right: laid out right to left they showed 09:00:00 as "00:00:09".
    void timesReadLeftToRightInArabic()
    {
        auto w = window(QStringLiteral("ar"));
        MCsTaskDialog dialog(w->client(), QString(), QStringLiteral("Vasko Purlwave X"), QStringLiteral("/bin/true"),
                             QString(), QString());
        QCOMPARE(dialog.layoutDirection(), Qt::RightToLeft);
        const QDateTime nine(QDate(2026, 3, 14), QTime(9, 0, 0));
        const QPair<const char *, QString> edits[] = {{"dailyTimeEdit", "09:00:00"},
                                                      {"weeklyTimeEdit", "09:00:00"},
                                                      {"specifiedDateTimeEdit", "2026-03-14 09:00:00"},
                                                      {"stopAtTimeEdit", "2026-03-14 09:00:00"}};
        for (const auto &[name, shown] : edits) {
            auto *edit = dialog.findChild<QDateTimeEdit *>(QLatin1String(name));
            QVERIFY2(edit, name);
            edit->setDateTime(nine);
            QCOMPARE(edit->text(), shown);
            QCOMPARE(edit->layoutDirection(), Qt::LeftToRight);
            // The text is drawn by the edit's own line edit, in its direction.
            auto *line = edit->findChild<QLineEdit *>();
            QVERIFY2(line, name);
            QVERIFY2(!line->isRightToLeft(), name);
            QCOMPARE(line->text(), shown);
        }
    }

    // Choices with a number and unit read number first in Arabic too ("192
    // Kbps", not "Kbps 192"), and the task keeps the choice as it is stored.
    void numberedChoicesReadNumberFirst_data()
    {
        QTest::addColumn<QString>("code");
        QTest::newRow("en") << "en";
        QTest::newRow("ar") << "ar";
    }
    void numberedChoicesReadNumberFirst()
    {
        QFETCH(QString, code);
        auto w = window(code);
        MCsDynamicFormWidget form;
        form.setTaskTypes({builtInType(QStringLiteral("task_type.audio_record"))});
        QVERIFY(form.buildForm(QStringLiteral("task_type.audio_record"), QString()));
        const QPair<const char *, QString> fields[] = {{"Bitrate", "192 Kbps"}, {"audioSample", "48000 Hz"}};
        for (const auto &[key, choice] : fields) {
            auto *combo = qobject_cast<QComboBox *>(form.inputFor(QLatin1String(key)));
            QVERIFY2(combo, key);
            QCOMPARE(combo->currentData().toString(), choice);
            const QString shown = combo->currentText();
            QCOMPARE(QString(shown).remove(QChar(0x200E)), choice);
            const int number = shown.indexOf(choice.at(0));
            const int unit = shown.indexOf(choice.section(' ', 1));
            QVERIFY2(drawnLeftOf(shown, number, unit, combo->layoutDirection()), key);
            QCOMPARE(form.collectValues().value(QLatin1String(key)).toString(), choice);
        }
        // A stored choice is found again.
        form.applyValues(QJsonObject{{"Bitrate", "320 Kbps"}});
        QCOMPARE(form.collectValues().value("Bitrate").toString(), QStringLiteral("320 Kbps"));
    }
};

QTEST_MAIN(TestWindowLanguages)
#include "tst_window_languages.moc"
