#pragma once

#include <QMainWindow>
#include <QString>

// The recorder's main window (a minimal stand-in until the full window lands:
// same constructor, slots and language switch). Interface thread only.
class MCsPurlwavePro : public QMainWindow
{
    Q_OBJECT
public:
    static constexpr const char *kTranslationPattern = ":/res/translations/purlwavex_%1.qm";
    static constexpr const char *kWindowSizeKey = "UI_MainWindowSize";

    // persistSettings: store the window size on close and save the settings
    // after changes. exitWhenDone: quit with code 0 when a scheduled run ends
    // or is aborted. A non-empty runId marks a scheduled run.
    MCsPurlwavePro(bool persistSettings, bool exitWhenDone, const QString &runId, QWidget *parent = nullptr);
    ~MCsPurlwavePro() override;

    // Installs the interface translation for a language code (one translator
    // for the whole process; "en" uses the built-in texts) and sets the layout
    // direction (right to left for "ar"). Never fails.
    static void applyLanguage(const QString &code);

    bool persistSettings() const { return m_persistSettings; }
    bool exitWhenDone() const { return m_exitWhenDone; }
    QString runId() const { return m_runId; }

public slots:
    // Begins a scheduled recording; main posts it once for a scheduled run.
    void startRecordingAsAuto();

protected:
    void closeEvent(QCloseEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    void retranslate();

    bool m_persistSettings;
    bool m_exitWhenDone;
    QString m_runId;
};
