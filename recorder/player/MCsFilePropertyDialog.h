#pragma once

#include "recorder/player/MCsAudioPlayerDialog.h"

#include <QDialog>
#include <QFileInfo>

class QLabel;

// Shows one block of text about a playlist file: what the file system says and
// what the player's probe found. Modal, interface thread only.
class MCsFilePropertyDialog : public QDialog
{
    Q_OBJECT
public:
    MCsFilePropertyDialog(const QString &path, const MCsAudioPlayerDialog::CachedTrackInfo *trackInfo,
                          QWidget *parent = nullptr);

    QString text() const;
    static QString formatPropertyDuration(qint64 ms);

private:
    QString buildText() const;

    QString m_path;
    QFileInfo m_fileInfo;
    const MCsAudioPlayerDialog::CachedTrackInfo *m_trackInfo = nullptr;
    QLabel *m_textLabel = nullptr;
};
