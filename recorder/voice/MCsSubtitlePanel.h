#pragma once
#include "recorder/voice/MCsVoiceSegment.h"

#include <QList>
#include <QSet>
#include <QString>
#include <QWidget>

class QCheckBox;
class QLabel;
class QListWidget;
class QPushButton;

// The "Live Subtitles" tool window: the recognised segments of the current
// recording with auto-scroll, navigation, copy and TXT/SRT/DOCX export,
// docked beside its parent. Interface thread only (segments arrive through
// the main window's queued slots).
class MCsSubtitlePanel : public QWidget
{
    Q_OBJECT
public:
    explicit MCsSubtitlePanel(QWidget *parent = nullptr);

    // One live segment: always added (no duplicate test), then scrolled to.
    void addSegment(const MCsVoiceSegment &seg);
    void appendSegment(const MCsVoiceSegment &seg);
    void scrollToBottom();
    // Adds the segments whose "start:end" key is not shown yet.
    void mergeAllSegments(const QList<MCsVoiceSegment> &segments);
    void dockBesideParent();

    const QList<MCsVoiceSegment> &segments() const { return m_segments; }
    bool autoScroll() const { return m_autoScroll; }
    bool includeTimestamps() const;

    // The path the save dialog proposes: save directory (or, when none is
    // set, the recordings folder) + "/" + save base name + suffix.
    QString proposedSavePath(const QString &suffix) const;
    // Export without dialogs; false with lastError() on a write failure.
    bool writeTxt(const QString &path);
    bool writeSrt(const QString &path);
    bool writeDocx(const QString &path);
    QString lastError() const { return m_lastError; }

    static QString timeText(qint64 ms);
    // Qt::AlignLeft or Qt::AlignRight from the first strong character.
    static Qt::Alignment textAlignment(const QString &text);

    QString m_saveDirectory;
    QString m_saveBaseName;
    bool m_dockToRight = false;
    bool m_dockEnabled = true;

signals:
    void panelCloseRequested();

public slots:
    void onClear();
    void onAutoScrollToggled(bool checked);
    void onCopyAll();
    void onClose();
    void onScrollUp();
    void onScrollDown();
    void onPageUp();
    void onPageDown();
    void onSaveTxt();
    void onSaveSrt();
    void onSaveDocx();
    void onScrollBarValueChanged(int value);
    void cancelAutoScroll();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;
    void showEvent(QShowEvent *event) override;
    void closeEvent(QCloseEvent *event) override;
    void moveEvent(QMoveEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Docks beside the parent; the parent moves over to make room only when
    // parentMayMove (the panel opening, not following the parent).
    void dockToParent(bool parentMayMove);
    void buildForm();
    // Sets every text of the form in the current interface language.
    void retranslateUi();
    void saveWithDialog(const QString &title, const QString &suffix, const QString &filter,
                        bool (MCsSubtitlePanel::*writer)(const QString &), const QString &doneText);
    static QString keyOf(const MCsVoiceSegment &seg);

    QList<MCsVoiceSegment> m_segments;
    QSet<QString> m_shownKeys;
    bool m_autoScroll = true;
    bool m_programmaticScroll = false;
    QString m_lastError;

public:
    // The form's widgets; tests and the screenshot tool reach them by name.
    QCheckBox *btnAutoScroll = nullptr;
    QPushButton *btnCopyAll = nullptr;
    QPushButton *btnClear = nullptr;
    QPushButton *btnClose = nullptr;
    QLabel *delayMessage = nullptr;
    QListWidget *listSubtitles = nullptr;
    QPushButton *btnPageUp = nullptr;
    QPushButton *btnScrollUp = nullptr;
    QPushButton *btnScrollDown = nullptr;
    QPushButton *btnPageDown = nullptr;
    QCheckBox *chkIncludeTimestamp = nullptr;
    QPushButton *btnSaveTxt = nullptr;
    QPushButton *btnSaveSrt = nullptr;
    QPushButton *btnSaveDocx = nullptr;
};

// Turns auto-scroll off when the user turns the wheel over the list.
// Interface thread only.
class MCsSubtitleViewportFilter : public QObject
{
    Q_OBJECT
public:
    explicit MCsSubtitleViewportFilter(MCsSubtitlePanel *panel);

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    MCsSubtitlePanel *m_panel;
};
