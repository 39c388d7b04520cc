#pragma once

#include "recorder/capture/sources/MCsAudioInputSourceDataCollector.h"

#include <QCoreApplication>

class MCsAppSettings;
class MCsPurlwaveProForm;
class QComboBox;
class QRadioButton;

// Carries the stored settings into the main window's form and the form's
// choices back: output folder and format (with the encoder values the format
// allows), "Stop after", interface language and the "record from" mode; fills
// the form's lists. Works on the form's widgets: interface thread only.
class MCsFormSettingsBinder
{
    Q_DECLARE_TR_FUNCTIONS(MCsPurlwavePro)
public:
    using Mode = MCsAudioInputSourceDataCollector::Mode;
    // The least "Stop after" a user's stored choice shows.
    static constexpr int kMinStopAfterMinutes = 5;

    // form must outlive the binder.
    explicit MCsFormSettingsBinder(MCsPurlwaveProForm *form);

    // Fills the interface languages and the output formats.
    void fillLists();
    // Makes the format box searchable: typing filters the formats.
    void makeFormatSearchable();
    // The format a typed text names: a whole name or extension, else the
    // first name that starts with it, in any case; -1 when none does.
    static int formatIndexForText(const QComboBox *box, const QString &typed);
    // Enter in the format box: chooses the typed format, or shows the chosen
    // format's name again when the text names none.
    static void chooseTypedFormat(QComboBox *box);
    // Keeps the format box's text at its reading start (right in a right-to-left layout).
    static void alignFormatEditor(QComboBox *box);

    // Shows the stored settings. scheduledRun: a scheduled run shows the
    // task's own stop time, also one below kMinStopAfterMinutes. Returns the
    // stored mode.
    Mode load(bool scheduledRun);
    // Checks the stored "record from" mode and selects the stored format;
    // returns the stored mode.
    Mode showStoredModeAndFormat();
    // Stores what the form shows; idle: no recording runs, so the minutes
    // may be edited. Does not save the settings.
    void store(bool idle);
    // Stores the checked mode (nothing when none is checked).
    void storeRecordFrom() const;

    // Why a recording cannot write into this output folder (empty, missing,
    // not writable: a file is written there and removed); empty when it can.
    static QString outputFolderProblem(const QString &folder);
    // Why the chosen output format cannot be recorded (none, not supported,
    // or a stored format the list does not hold that no muxer writes, named);
    // empty when it can.
    QString outputFormatProblem() const;
    // Why the stored format's encoder does not open with the stored bit
    // rate, sample rate (shown as stored) and channels, naming the value it
    // cannot take, or that the format is not supported; empty when it opens.
    static QString encoderProblem(const MCsAppSettings &settings);

    // The capture mode the "record from" radio buttons choose; None when none is checked.
    Mode selectedMode() const;
    QRadioButton *modeButton(Mode mode) const;
    // Shows the device button of the checked mode and the microphone's note
    // when the mode records one.
    void updateDeviceButtons();

private:
    // Stores the chosen format with encoder values its encoder opens with.
    void storeFormat(MCsAppSettings &s) const;
    // Widens the format box to show its longest name whole.
    static void fitFormatNames(QComboBox *box);
    MCsPurlwaveProForm *m_ui;
};
