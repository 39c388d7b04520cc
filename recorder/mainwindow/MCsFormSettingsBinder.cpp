#include "recorder/mainwindow/MCsFormSettingsBinder.h"

#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/app/RecorderVocabulary.h"
#include "recorder/codec/MCsAudioFileFormat.h"
#include "recorder/codec/MCsEncoderValues.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/widgets/MCsBidiText.h"
#include "recorder/mainwindow/MCsPurlwaveProForm.h"
#include "recorder/mainwindow/MCsWindowDevices.h"

#include <QAbstractItemView>
#include <QAbstractProxyModel>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QCompleter>
#include <QDebug>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QRadioButton>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QStyleOptionComboBox>
#include <QTemporaryFile>
#include <QTimer>
#include <QToolButton>

#include <algorithm>

namespace {
// A width to ask the style for the edit field's share of the box.
constexpr int kFormatProbeWidth = 400;
// QLineEdit keeps this many pixels between its text and each side.
constexpr int kLineEditTextInset = 2;
constexpr const char *kWriteTestTemplate = "/.qt_write_testXXXXXX";
constexpr const char *kWriteTestBytes = "test";
// The sample rate of a format whose encoder names none.
constexpr int kFallbackSampleRate = 48000;
// The format box's property holding a stored format name the list does not
// hold, shown in place of a chosen item until the user picks one.
constexpr const char *kUnlistedFormatProperty = "mcsUnlistedFormat";
} // namespace

MCsFormSettingsBinder::MCsFormSettingsBinder(MCsPurlwaveProForm *form)
    : m_ui(form)
{
}

void MCsFormSettingsBinder::fillLists()
{
    m_ui->languageComboBox->blockSignals(true);
    m_ui->languageComboBox->clear();
    for (const auto &entry : languageLinkList()) {
        if (entry.first == QLatin1String("cn"))
            continue;
        m_ui->languageComboBox->addItem(entry.second, entry.first);
    }
    m_ui->languageComboBox->blockSignals(false);
    m_ui->cmbFormat->clear();
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
        m_ui->cmbFormat->addItem(f.extUpper + QStringLiteral(" - ") + f.description, f.extUpper);
}

void MCsFormSettingsBinder::makeFormatSearchable()
{
    QComboBox *box = m_ui->cmbFormat;
    box->setEditable(true);
    box->setInsertPolicy(QComboBox::NoInsert);
    auto *completer = new QCompleter(box->model(), box);
    completer->setFilterMode(Qt::MatchContains);
    completer->setCaseSensitivity(Qt::CaseInsensitive);
    box->setCompleter(completer);
    // The clear button is there while the user searches the list; over a
    // chosen format it would hide the end of a long name ("…MP4 (MPEG-4
    // Part 14)" in a narrower German row).
    if (QLineEdit *edit = box->lineEdit()) {
        QObject::connect(qApp, &QApplication::focusChanged, box, [box](QWidget *, QWidget *now) {
            QLineEdit *edit = box->lineEdit();
            if (!edit)
                return;
            const QWidget *popup = box->completer() ? box->completer()->popup() : nullptr;
            // The box takes the focus for its line edit (its focus proxy).
            const bool searching = now && (now == box || now == edit || now == popup || now == box->view());
            if (edit->isClearButtonEnabled() != searching)
                edit->setClearButtonEnabled(searching);
        });
        edit->setClearButtonEnabled(box->hasFocus());
    }
    QObject::connect(box, &QComboBox::currentIndexChanged, box, [box] { alignFormatEditor(box); });
    QObject::connect(box, &QComboBox::activated, box, [box] { alignFormatEditor(box); });
    alignFormatEditor(box);
    // Typing opens the completer's list, filtered to the formats that contain
    // the text, and the keys stay in the line edit. The box's own list must
    // not open here: it takes the keyboard, reads the next key as a search
    // of its own and Enter then chooses whatever it has highlighted.
    if (box->lineEdit())
        QObject::connect(box->lineEdit(), &QLineEdit::returnPressed, box, [box] { chooseTypedFormat(box); });
    else
        qWarning() << "ui->cmbFormat->lineEdit() is nullptr after setupSearchableComboBox()";
    fitFormatNames(box);
}

int MCsFormSettingsBinder::formatIndexForText(const QComboBox *box, const QString &typed)
{
    const QString text = typed.trimmed();
    if (text.isEmpty())
        return -1;
    // A whole name or extension first, so that "MP2" is MP2 even where
    // another name starts with it; then the first name that starts so.
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).compare(text, Qt::CaseInsensitive) == 0
            || box->itemData(i).toString().compare(text, Qt::CaseInsensitive) == 0)
            return i;
    }
    for (int i = 0; i < box->count(); ++i) {
        if (box->itemText(i).startsWith(text, Qt::CaseInsensitive))
            return i;
    }
    return -1;
}

void MCsFormSettingsBinder::chooseTypedFormat(QComboBox *box)
{
    int index = -1;
    // An entry highlighted in the search list (arrow keys) is the choice;
    // otherwise what was typed names it.
    if (const QCompleter *completer = box->completer()) {
        const QAbstractItemView *list = completer->popup();
        const auto *filtered = qobject_cast<const QAbstractProxyModel *>(completer->completionModel());
        if (list && list->isVisible() && list->currentIndex().isValid() && filtered) {
            const QModelIndex source = filtered->mapToSource(list->currentIndex());
            if (source.isValid() && source.model() == box->model())
                index = source.row();
        }
    }
    if (index < 0)
        index = formatIndexForText(box, box->lineEdit()->text());
    if (index < 0) {
        // Nothing matches: the chosen format stays, and so does its name
        // (or the stored name the list does not hold).
        qDebug() << "No output format matches" << box->lineEdit()->text();
        box->setEditText(box->currentIndex() >= 0 ? box->itemText(box->currentIndex())
                                                  : box->property(kUnlistedFormatProperty).toString());
        alignFormatEditor(box);
        return;
    }
    box->setCurrentIndex(index);
    box->setEditText(box->itemText(index));
    // A choice typed by the user counts as one picked from the list.
    emit box->activated(index);
}

void MCsFormSettingsBinder::fitFormatNames(QComboBox *box)
{
    // The field is at least as wide as the longest format name needs, so the
    // window widens to show a chosen name whole (in German the label beside
    // it takes more of the row); the names are the same in every language.
    QLineEdit *edit = box->lineEdit();
    if (!edit)
        return;
    box->ensurePolished();
    edit->ensurePolished();
    QStyleOptionComboBox option;
    option.initFrom(box);
    option.editable = true;
    option.rect = QRect(0, 0, kFormatProbeWidth, box->sizeHint().height());
    const QRect field = box->style()->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, box);
    const QMargins margins = edit->textMargins();
    const int chrome = kFormatProbeWidth - field.width() + margins.left() + margins.right() + 2 * kLineEditTextInset;
    int widest = 0;
    for (int i = 0; i < box->count(); ++i)
        widest = std::max(widest, edit->fontMetrics().horizontalAdvance(box->itemText(i)));
    box->setMinimumWidth(std::max(box->minimumWidth(), widest + chrome));
}

void MCsFormSettingsBinder::alignFormatEditor(QComboBox *comboBox)
{
    auto apply = [box = QPointer<QComboBox>(comboBox)] {
        if (!box || !box->lineEdit())
            return;
        if (QApplication::layoutDirection() == Qt::RightToLeft) {
            box->lineEdit()->setAlignment(Qt::AlignRight);
            box->lineEdit()->setCursorPosition(box->lineEdit()->text().size());
        } else {
            box->lineEdit()->setAlignment(Qt::AlignLeft);
            box->lineEdit()->setCursorPosition(0);
        }
    };
    apply();
    // The box sets its text after this signal; align once more when it has.
    QTimer::singleShot(0, comboBox, apply);
}

MCsFormSettingsBinder::Mode MCsFormSettingsBinder::load(bool scheduledRun)
{
    const MCsAppSettings &s = MCsAppSettings::instance();
    m_ui->m_toolLowNote->hide();
    m_ui->m_micSoundNote->clear();
    // Its pale box shows only around a note.
    m_ui->m_micSoundNote->hide();
    QString folder = s.outputDirectory().trimmed();
    // A stored folder that is missing now stays visible, so that a start
    // refuses it with its name instead of recording somewhere else.
    if (folder.isEmpty())
        folder = defaultOutputDir();
    const QSignalBlocker b1(m_ui->edtDirectory), b2(m_ui->m_autoStopAfter), b3(m_ui->m_autoStopAfterMinutes),
        b4(m_ui->languageComboBox);
    m_ui->edtDirectory->setText(QDir::toNativeSeparators(folder));
    m_ui->m_autoStopAfter->setChecked(s.enableStopAfterNMinutes());
    // A scheduled run shows the task's own stop time, also a short one; the
    // floor only keeps a user's stored choice sensible.
    m_ui->m_autoStopAfterMinutes->setValue(scheduledRun ? s.stopAfterNMinutes()
                                                        : std::max(s.stopAfterNMinutes(), kMinStopAfterMinutes));
    const QString language = s.language().isEmpty() ? QStringLiteral("en") : s.language();
    const int lang = m_ui->languageComboBox->findData(language);
    if (lang >= 0)
        m_ui->languageComboBox->setCurrentIndex(lang);
    const Mode mode = showStoredModeAndFormat();
    updateDeviceButtons();
    return mode;
}

MCsFormSettingsBinder::Mode MCsFormSettingsBinder::showStoredModeAndFormat()
{
    const MCsAppSettings &s = MCsAppSettings::instance();
    const Mode mode = MCsWindowDevices::modeForRecordFromType(s.recordFromType());
    if (QRadioButton *button = modeButton(mode))
        button->setChecked(true);
    QComboBox *box = m_ui->cmbFormat;
    const QString stored = s.outputFormat();
    const int formatIndex = box->findData(stored, Qt::UserRole, Qt::MatchExactly | Qt::MatchCaseSensitive);
    box->setProperty(kUnlistedFormatProperty, formatIndex >= 0 ? QString() : stored);
    if (formatIndex >= 0) {
        box->setCurrentIndex(formatIndex);
    } else {
        // A name the list does not hold (an edited settings file, a task's
        // format) is shown as stored, never as some other format the box
        // happens to hold: a start checks it by that name, and it stays
        // stored until the user picks a format. The edit field shows it as
        // plain text.
        box->setCurrentIndex(-1);
        if (box->isEditable())
            box->setEditText(stored);
    }
    return mode;
}

void MCsFormSettingsBinder::store(bool idle)
{
    MCsAppSettings &s = MCsAppSettings::instance();
    storeRecordFrom();
    // A stored format the list does not hold stays as stored, with its
    // encoder values, until the user picks a format.
    if (m_ui->cmbFormat->currentIndex() >= 0)
        storeFormat(s);

    // A folder that does not exist is never stored; the field keeps the text.
    const QString folder = m_ui->edtDirectory->text().trimmed();
    if (!folder.isEmpty() && QFileInfo(folder).isDir())
        s.setOutputDirectory(folder);
    s.setEnableStopAfterNMinutes(m_ui->m_autoStopAfter->isChecked());
    s.setStopAfterNMinutes(m_ui->m_autoStopAfterMinutes->value());
    m_ui->m_autoStopAfterMinutes->setEnabled(idle && m_ui->m_autoStopAfter->isChecked());
    // A stored language the box does not offer ("cn") is not the box's to
    // change: the box merely shows some other item then. Picking a language
    // stores it (onLanguageChanged).
    const QString language = m_ui->languageComboBox->currentData().toString();
    const QString stored = s.language().isEmpty() ? QStringLiteral("en") : s.language();
    if (!language.isEmpty() && m_ui->languageComboBox->findData(stored) >= 0)
        s.setLanguage(language);
}

void MCsFormSettingsBinder::storeFormat(MCsAppSettings &s) const
{
    QString format = m_ui->cmbFormat->currentData(Qt::UserRole).toString();
    if (format.isEmpty())
        format = s.outputFormat();
    const int dash = format.indexOf(QLatin1String(" - "));
    if (dash >= 0)
        format = format.left(dash);
    if (format.isEmpty())
        format = QStringLiteral("MP3");
    // Keep the stored encoder values when the format offers them, else take
    // the format's best (or the neutral fall-backs for a format without
    // lists). A change of format also makes sure that its encoder opens with
    // what is stored; values picked by hand for the same format stay (a
    // start refuses them when the encoder does not take them).
    const MCsEncoderValues storedValues = MCsEncoderValues::fromSettings(s);
    MCsEncoderValues::Offer offer;
    offer.bitrates = getSupportedBitrates(format);
    offer.channelCounts = getSupportedChannelCounts(format);
    if (offer.channelCounts.isEmpty())
        offer.channelCounts = {1, 2};
    offer.sampleRates = getSupportedSampleRates(format);
    if (offer.sampleRates.isEmpty())
        offer.sampleRates = {kFallbackSampleRate};
    const auto pick = MCsEncoderValues::BitratePick::KeepOrLargest;
    const MCsEncoderValues values = format != storedValues.format
        ? MCsEncoderValues::forFormatChange(format, storedValues, offer, pick)
        : MCsEncoderValues::pick(format, storedValues, offer, pick);
    values.toSettings(s);
}

void MCsFormSettingsBinder::storeRecordFrom() const
{
    const int type = MCsWindowDevices::recordFromType(selectedMode());
    if (type >= 0)
        MCsAppSettings::instance().setRecordFromType(type);
}

MCsFormSettingsBinder::Mode MCsFormSettingsBinder::selectedMode() const
{
    using Collector = MCsAudioInputSourceDataCollector;
    if (m_ui->rbPCSoundsMic->isChecked())
        return Collector::MicAndPC;
    if (m_ui->rbPCSounds->isChecked())
        return Collector::PCOnly;
    if (m_ui->rbMicrophone->isChecked())
        return Collector::MicOnly;
    return Collector::None;
}

QRadioButton *MCsFormSettingsBinder::modeButton(Mode mode) const
{
    switch (mode) {
    case MCsAudioInputSourceDataCollector::MicAndPC:
        return m_ui->rbPCSoundsMic;
    case MCsAudioInputSourceDataCollector::PCOnly:
        return m_ui->rbPCSounds;
    case MCsAudioInputSourceDataCollector::MicOnly:
        return m_ui->rbMicrophone;
    default:
        return nullptr;
    }
}

void MCsFormSettingsBinder::updateDeviceButtons()
{
    using Collector = MCsAudioInputSourceDataCollector;
    const Mode mode = selectedMode();
    m_ui->btnChg_rbPCSoundsMic->setVisible(mode == Collector::MicAndPC);
    m_ui->btnChg_rbPCSounds->setVisible(mode == Collector::PCOnly);
    m_ui->btnChg_rbMic->setVisible(mode == Collector::MicOnly);
    if (mode != Collector::None)
        m_ui->m_micNote->setVisible(mode != Collector::PCOnly);
}

QString MCsFormSettingsBinder::outputFolderProblem(const QString &folder)
{
    if (folder.isEmpty())
        return tr("Target output folder is empty!");
    const QFileInfo info(folder);
    bool writable = false;
    if (info.exists() && info.isDir()) {
        QTemporaryFile probe(folder + QLatin1String(kWriteTestTemplate));
        probe.setAutoRemove(true);
        writable = probe.open() && probe.write(kWriteTestBytes, 4) == 4;
    }
    if (!writable)
        return tr("Target output folder is not accessible:  %1").arg(folder);
    return QString();
}

QString MCsFormSettingsBinder::outputFormatProblem() const
{
    if (m_ui->cmbFormat->currentIndex() < 0) {
        // The box shows a stored name its list does not hold: that name is
        // what a recording would write, so it is checked and named.
        const QString stored = MCsAppSettings::instance().outputFormat();
        if (stored.trimmed().isEmpty())
            return tr("Target output format is empty!");
        if (!isWritableAudioFileFormat(stored))
            return unsupportedAudioFileFormatText(stored);
        return QString();
    }
    const QString format = m_ui->cmbFormat->currentText().trimmed();
    if (format.isEmpty())
        return tr("Target output format is empty!");
    if (!isSupportedAudioFileFormat(m_ui->cmbFormat->currentData(Qt::UserRole).toString()))
        return unsupportedAudioFileFormatText();
    return QString();
}

namespace {
QString channelsText(int channels)
{
    if (channels == 1)
        return MCsFormSettingsBinder::tr("mono");
    if (channels == 2)
        return MCsFormSettingsBinder::tr("stereo");
    return MCsFormSettingsBinder::tr("%1 channels").arg(channels);
}
} // namespace

QString MCsFormSettingsBinder::encoderProblem(const MCsAppSettings &settings)
{
    const MCsEncoderValues values = MCsEncoderValues::fromSettings(settings);
    // A format no encoder writes (an edited settings file, a task's
    // parameter) is named as such, not as values it would not take.
    if (!isWritableAudioFileFormat(values.format))
        return unsupportedAudioFileFormatText(values.format);
    QString error;
    QString problem;
    // As stored: a rate beyond what the encoder values hold is shown whole.
    const QString rate = QString::number(settings.sampleRate());
    switch (values.fault(&error)) {
    case MCsEncoderValues::Fault::None:
        return QString();
    case MCsEncoderValues::Fault::SampleRate:
        problem = tr("%1 cannot encode at %2 Hz.").arg(values.format, rate);
        break;
    case MCsEncoderValues::Fault::Channels:
        problem = tr("%1 cannot encode %2.").arg(values.format, channelsText(values.channels));
        break;
    case MCsEncoderValues::Fault::Bitrate:
        problem = tr("%1 cannot encode %2 at %3 Hz %4.")
                      .arg(values.format, bitrateText(values.bitrate), rate, channelsText(values.channels));
        break;
    case MCsEncoderValues::Fault::Other:
        problem = tr("%1 cannot encode at %2 Hz %3 (%4).")
                      .arg(values.format, rate, channelsText(values.channels), error);
        break;
    }
    // The sentence starts with the format's Latin name but belongs to the interface.
    return MCsBidiText::inInterfaceDirection(problem) + QStringLiteral("\n\n")
        + tr("Choose other values for this format in the settings.");
}
