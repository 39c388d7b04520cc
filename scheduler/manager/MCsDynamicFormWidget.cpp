/*
 * Builds a group box of input rows from a task type's schema and moves values between those inputs
 * and JSON. setTaskTypes fills the lookup table that buildForm reads, so it has to come first.
 * createFields then discards the old rows, merges the schema's defaults with the overrides and
 * records each new input in m_fields. Reading, filling, lookup by key and tab order all walk that
 * list, so they follow row order. The class of the input widget, not the stored type text, decides
 * how a value is read or set.
 */
#include "scheduler/manager/MCsDynamicFormWidget.h"

#include "scheduler/common/Logger.h"

#include <QCheckBox>
#include <QComboBox>
#include <QCoreApplication>
#include <QDoubleSpinBox>
#include <QFormLayout>
#include <QGuiApplication>
#include <QGroupBox>
#include <QJsonArray>
#include <QJsonDocument>
#include <QLabel>
#include <QLineEdit>
#include <QSpinBox>
#include <QVBoxLayout>

namespace Scheduler {

namespace {
constexpr const char *kLogSource = "DynamicFormWidget";
// Upper bound for number fields whose schema maximum is not above the minimum, for example when
// both are 0.
constexpr int kFallbackMax = 999999;
// The option whose presence the select trace reports.
constexpr const char *kTracedOption = "OGG";
constexpr char16_t kLeftToRightMark = 0x200E;

// A choice shown in the box: one that begins with a number ("192 Kbps",
// "48000 Hz") reads number first in a right-to-left interface too, as the
// recorder shows it, instead of "Kbps 192". The choice itself, as stored,
// is unchanged.
QString shownChoice(const QString &choice)
{
    // The mark goes into the shown text only. Lookups and collectValues use the item's data, so
    // they never meet it.
    if (QGuiApplication::layoutDirection() == Qt::RightToLeft && !choice.isEmpty() && choice.at(0).isDigit())
        return QChar(kLeftToRightMark) + choice;
    return choice;
}

// The text form of an overriding default value, as a schema would write it.
QString defaultText(const QJsonValue &v)
{
    // Numbers keep six significant digits without trailing zeros: 48000 gives "48000" and 0.50
    // gives "0.5". Null, arrays and objects end as the empty text.
    if (v.isDouble())
        return QString::number(v.toDouble(), 'g', 6);
    if (v.isBool())
        return v.toBool() ? QStringLiteral("true") : QStringLiteral("false");
    if (v.isString())
        return v.toString();
    return QString();
}

// The field labels of the built-in task types, for the translation files; a
// label of any other type shows as the type's description has it.
const char *const kBuiltInLabels[] = {
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Audio Source"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Audio Bitrate"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Audio Sample Rate"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Channels"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Enable VBR if supported"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Output format"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Screen Index"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Capture Audio"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Video Quality"),
    QT_TRANSLATE_NOOP("Scheduler::MCsDynamicFormWidget", "Frame Rate (FPS)"),
};

// Translates the label only when it equals a built-in one exactly, then adds the marks, so the
// star and colon must not be part of the schema's label. A required "Channels" shows untranslated
// as "Channels*:".
QString rowLabel(const FieldSchema &field)
{
    QString label = field.label;
    for (const char *known : kBuiltInLabels) {
        if (label == QLatin1String(known)) {
            label = QCoreApplication::translate("Scheduler::MCsDynamicFormWidget", known);
            break;
        }
    }
    if (field.required)
        label += QLatin1Char('*');
    return label + QLatin1Char(':');
}
} // namespace

MCsDynamicFormWidget::MCsDynamicFormWidget(QWidget *parent)
    : QWidget(parent)
    , m_layout(new QVBoxLayout(this))
{
    m_layout->setContentsMargins(0, 0, 0, 0);
}

void MCsDynamicFormWidget::setTaskTypes(const QList<TaskTypeSchema> &types)
{
    // Replaces the whole table; of two entries with the same type the later one wins. A form
    // already on screen stays as it was until the next buildForm.
    m_taskTypes.clear();
    for (const TaskTypeSchema &t : types)
        m_taskTypes.insert(t.type, t);
}

bool MCsDynamicFormWidget::buildForm(const QString &taskTypeKey, const QString &programParametersText)
{
    // An empty or unknown key removes the old rows too, so collectValues cannot return values of
    // the type chosen before.
    if (taskTypeKey.isEmpty() || !m_taskTypes.contains(taskTypeKey)) {
        clearForm();
        hide();
        return false;
    }
    const TaskTypeSchema schema = m_taskTypes.value(taskTypeKey);
    createFields(schema, programParametersText);
    // True means the type is known, not that there are rows: for a schema without fields
    // createFields hides the widget, and hasFields tells the two apart.
    return true;
}

void MCsDynamicFormWidget::clearForm()
{
    // The entries go first, so no method finds an input of a section on its way out.
    m_fields.clear();
    if (m_section) {
        // deleteLater leaves the box alive until the event loop runs again, so it is taken out of
        // the layout and hidden at once; otherwise old and new rows could show together.
        m_layout->removeWidget(m_section);
        m_section->hide();
        m_section->deleteLater();
        m_section = nullptr;
    }
}

QWidget *MCsDynamicFormWidget::inputFor(const QString &key) const
{
    // With duplicate keys the first row wins; an unknown key gives null.
    for (const FieldEntry &f : m_fields)
        if (f.key == key)
            return f.input;
    return nullptr;
}

QWidget *MCsDynamicFormWidget::placeInTabOrderAfter(QWidget *previous) const
{
    for (const FieldEntry &f : m_fields) {
        if (!f.input)
            continue;
        // Each input is chained to the one placed before it, so the rows follow one another
        // instead of all being put directly after the first widget.
        QWidget::setTabOrder(previous, f.input);
        previous = f.input;
    }
    return previous;
}

void MCsDynamicFormWidget::createFields(const TaskTypeSchema &schema, const QString &programParametersText)
{
    // Comes before the check for an empty schema, so a type without fields also loses the rows of
    // the type before it.
    clearForm();
    if (schema.fields.isEmpty()) {
        hide();
        return;
    }
    show();

    // Stays empty when the text is not valid JSON or its root is not an object; every field then
    // keeps its schema default.
    QJsonObject overrides;
    if (!programParametersText.isEmpty()) {
        QJsonParseError error{};
        const QJsonDocument doc = QJsonDocument::fromJson(programParametersText.toUtf8(), &error);
        if (error.error == QJsonParseError::NoError && doc.isObject())
            overrides = doc.object();
    }

    auto *box = new QGroupBox(this);
    box->setObjectName(QStringLiteral("dynamicParamsGroup"));
    box->setStyleSheet(QStringLiteral(
        "QGroupBox {  background-color: #ffffff;  border: 1.5px solid #a8c8f0;  border-radius: 8px;  margin-top: 0px;"
        "  padding: 12px 10px 10px 10px;}QGroupBox::title {  color: transparent;}"));
    auto *boxLayout = new QVBoxLayout(box);
    auto *title = new QLabel(tr("⚙️ Program Parameters"), box);
    title->setProperty("class", QStringLiteral("sectionTitleLabel"));
    title->setStyleSheet(QStringLiteral("font-size: 14px;font-weight: bold;color: #FFB878; background-color: "
                                        "#ffffff;padding: 0px;padding-bottom: 15px;"));
    boxLayout->addWidget(title);
    auto *form = new QFormLayout;
    boxLayout->addLayout(form);

    for (const FieldSchema &field : schema.fields) {
        QString def = field.defaultValue;
        QStringList options = field.options;
        // An override is either a plain value, as in {"key": 5}, which replaces the default, or an
        // object that may carry "defaultValue", "options" or both. Whatever the object leaves out
        // stays as the schema has it.
        if (overrides.contains(field.key)) {
            const QJsonValue o = overrides.value(field.key);
            if (!o.isObject()) {
                def = defaultText(o);
            } else {
                const QJsonObject obj = o.toObject();
                if (obj.contains(QStringLiteral("defaultValue")))
                    def = defaultText(obj.value(QStringLiteral("defaultValue")));
                const QJsonArray opts = obj.value(QStringLiteral("options")).toArray();
                // An absent or empty list keeps the schema's options, so an override cannot empty
                // the box. An entry that is not text becomes an empty choice.
                if (!opts.isEmpty()) {
                    options.clear();
                    for (const QJsonValue &e : opts)
                        options << (e.isString() ? e.toString() : QString());
                }
            }
        }

        QWidget *input = nullptr;
        if (field.type == QLatin1String("int")) {
            auto *spin = new QSpinBox(box);
            // The range must be set before the value, because a spin box clamps to the range it
            // has at that moment, 0 to 99 when new. A default that is not a whole number reads as
            // 0 and is then raised to the minimum if that is higher.
            spin->setRange(field.min, field.max > field.min ? field.max : kFallbackMax);
            spin->setValue(def.toInt());
            if (!field.placeholder.isEmpty())
                spin->setToolTip(field.placeholder);
            input = spin;
        } else if (field.type == QLatin1String("double")) {
            auto *spin = new QDoubleSpinBox(box);
            // The box rounds to two decimals, so a default of 1.256 is held, and later collected,
            // as 1.26.
            spin->setDecimals(2);
            spin->setRange(field.min, field.max > field.min ? double(field.max) : double(kFallbackMax));
            spin->setValue(def.toDouble());
            if (!field.placeholder.isEmpty())
                spin->setToolTip(field.placeholder);
            input = spin;
        } else if (field.type == QLatin1String("bool")) {
            auto *check = new QCheckBox(box);
            // Other spellings, such as "TRUE" or "yes", leave the box unticked. An override of
            // true or 1 arrives here as "true" or "1" through defaultText.
            check->setChecked(def == QLatin1String("true") || def == QLatin1String("1"));
            input = check;
        } else if (field.type == QLatin1String("select")) {
            auto *combo = new QComboBox(box);
            for (const QString &option : std::as_const(options))
                combo->addItem(shownChoice(option), option);
            // These lines trace how a select field got its first choice: the
            // usual question when a program's parameter file seems ignored.
            Logger &log = Logger::instance();
            const QString source = QLatin1String(kLogSource);
            log.debug(source, QStringLiteral("[SELECT] combo item count=%1 contains OGG=%2")
                                  .arg(combo->count())
                                  .arg(options.contains(QLatin1String(kTracedOption)) ? 1 : 0));
            if (!def.isEmpty()) {
                // Searches the stored options, not the shown texts, which may carry the direction
                // mark. The match is exact and case-sensitive; without one the box stays on its
                // first item, which Qt selected when it was added.
                const int at = combo->findData(def, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
                log.debug(source, QStringLiteral("[SELECT] findText(%1) = idx %2").arg(def).arg(at));
                if (at >= 0)
                    combo->setCurrentIndex(at);
                else
                    log.warn(source, QStringLiteral("[SELECT] WARNING: overrideDefault not found in combo items!"));
            }
            log.debug(source, QStringLiteral("[SELECT] final currentText=%1").arg(combo->currentData().toString()));
            input = combo;
        } else {
            auto *edit = new QLineEdit(box);
            edit->setText(def);
            if (!field.placeholder.isEmpty())
                edit->setPlaceholderText(field.placeholder);
            input = edit;
        }
        // The prefix and key form the name by which style sheets and findChild can reach the
        // input.
        input->setObjectName(QStringLiteral("field_") + field.key);
        form->addRow(rowLabel(field), input);
        // The entry holds the input through a QPointer, which turns null if the widget is
        // destroyed; the loops over m_fields test for that.
        m_fields.append({field.key, field.label, field.type, input});
    }
    m_layout->addWidget(box);
    // Remembered so that the next clearForm can remove this box together with all its rows.
    m_section = box;
    Logger::instance().debug(QLatin1String(kLogSource),
                             QStringLiteral("Built %1 fields for %2").arg(m_fields.size()).arg(schema.type));
}

QJsonObject MCsDynamicFormWidget::collectValues() const
{
    QJsonObject values;
    for (const FieldEntry &f : m_fields) {
        if (!f.input)
            continue;
        // The widget class fixes the JSON type: numbers from spin boxes, a boolean from a check
        // box, text from the others. A combo box gives the option as stored, or the empty text
        // when it has no items.
        if (auto *spin = qobject_cast<QSpinBox *>(f.input))
            values.insert(f.key, spin->value());
        else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(f.input))
            values.insert(f.key, dspin->value());
        else if (auto *check = qobject_cast<QCheckBox *>(f.input))
            values.insert(f.key, check->isChecked());
        else if (auto *combo = qobject_cast<QComboBox *>(f.input))
            values.insert(f.key, combo->currentData().toString());
        else if (auto *edit = qobject_cast<QLineEdit *>(f.input))
            values.insert(f.key, edit->text().trimmed());
    }
    return values;
}

void MCsDynamicFormWidget::applyValues(const QJsonObject &values, const QStringList &skipKeys)
{
    for (const FieldEntry &f : m_fields) {
        // Fields that are skipped or absent from the values keep what they show, so a partial
        // object changes only the keys it names.
        if (!f.input || skipKeys.contains(f.key) || !values.contains(f.key))
            continue;
        const QJsonValue v = values.value(f.key);
        if (auto *spin = qobject_cast<QSpinBox *>(f.input)) {
            // Numbers are also taken from text, so "30" and 30 both set 30. The spin box clamps
            // the result to the field's range.
            spin->setValue(v.isString() ? v.toString().toInt() : v.toInt());
        } else if (auto *dspin = qobject_cast<QDoubleSpinBox *>(f.input)) {
            dspin->setValue(v.isString() ? v.toString().toDouble() : v.toDouble());
        } else if (auto *check = qobject_cast<QCheckBox *>(f.input)) {
            check->setChecked(v.isBool() ? v.toBool()
                                         : (v.toString() == QLatin1String("true") || v.toString() == QLatin1String("1")));
        } else if (auto *combo = qobject_cast<QComboBox *>(f.input)) {
            // An option the box does not offer leaves the current choice in place.
            const int at = combo->findData(v.toString(), Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
            if (at >= 0)
                combo->setCurrentIndex(at);
        } else if (auto *edit = qobject_cast<QLineEdit *>(f.input)) {
            // Numbers and booleans are written as defaultText writes them; null empties the field.
            edit->setText(v.isString() ? v.toString() : defaultText(v));
        }
    }
}

} // namespace Scheduler
