/*
 * Puts together a plain text about one file and shows it in a label the user can select from.
 * Everything happens once, in the constructor: buildText joins the file system's data with the
 * probed audio data, and the label keeps the result. Later changes to the file or the track data
 * do not show, and text simply reads the label back.
 */
#include "recorder/player/MCsFilePropertyDialog.h"

#include "recorder/widgets/MCsBidiText.h"

#include <QDateTime>
#include <QLabel>
#include <QVBoxLayout>

namespace {
constexpr int kWidth = 460;
constexpr int kHeight = 320;
const char *const kTimeFormat = "yyyy-MM-dd HH:mm:ss";

// Every entry stands on its own line, also when a translation drops the line feed.
void appendLine(QString &text, const QString &line)
{
    // The line feed is added only where it is missing, so texts that already end in one do not get
    // a blank line after them.
    text += line;
    if (!text.endsWith(QLatin1Char('\n')))
        text += QLatin1Char('\n');
}
} // namespace

// trackInfo is borrowed and needs to live only until the constructor returns. It may be null; the
// audio section then says that nothing is available.
MCsFilePropertyDialog::MCsFilePropertyDialog(const QString &path,
                                             const MCsAudioPlayerDialog::CachedTrackInfo *trackInfo, QWidget *parent)
    : QDialog(parent)
    , m_path(path)
    , m_fileInfo(path)
    , m_trackInfo(trackInfo)
{
    setWindowTitle(tr("File Properties"));
    resize(kWidth, kHeight);
    auto *layout = new QVBoxLayout(this);
    m_textLabel = new QLabel(this);
    m_textLabel->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    m_textLabel->setWordWrap(true);
    m_textLabel->setTextInteractionFlags(Qt::TextSelectableByMouse);
    // File names may contain characters that look like markup; as plain text they are shown
    // literally.
    m_textLabel->setTextFormat(Qt::PlainText);
    m_textLabel->setFont(QFont(QStringLiteral("Consolas"), 9));
    layout->addWidget(m_textLabel);
    // buildText reads m_trackInfo, so it has to run before the pointer is cleared below.
    m_textLabel->setText(buildText());
    m_trackInfo = nullptr; // only read while the text is built
}

QString MCsFilePropertyDialog::text() const { return m_textLabel->text(); }

QString MCsFilePropertyDialog::formatPropertyDuration(qint64 ms)
{
    // An unknown or negative length reads as zero instead of giving negative parts.
    if (ms <= 0)
        return QStringLiteral("0:00");
    // Parts of a second are dropped, not rounded: 3725999 ms gives 3725 s and 1 h, shown as
    // "1:02:05".
    const qint64 s = ms / 1000;
    const qint64 h = ms / 3600000;
    if (h > 0)
        return QStringLiteral("%1:%2:%3")
            .arg(h)
            .arg((s % 3600) / 60, 2, 10, QLatin1Char('0'))
            .arg(s % 60, 2, 10, QLatin1Char('0'));
    // Below one hour the minutes are not padded: 65000 ms gives "1:05".
    return QStringLiteral("%1:%2").arg(s / 60).arg(s % 60, 2, 10, QLatin1Char('0'));
}

QString MCsFilePropertyDialog::buildText() const
{
    // For a missing file this message is the whole text, even if track data was passed in.
    if (!m_fileInfo.exists())
        return tr("File does not exist.");
    QString text;
    appendLine(text, tr("[Basic Information]\n"));
    appendLine(text, tr("File Name: %1\n").arg(m_fileInfo.fileName()));
    appendLine(text, tr("Path: %1\n").arg(m_fileInfo.absoluteFilePath()));
    // Numbers with their units and dates keep their reading order in
    // right-to-left languages.
    const auto ltr = [](const QString &value) { return MCsBidiText::numberWithUnit(value); };
    // 1536 bytes read as "1.50 KB".
    appendLine(text, tr("Size: %1 KB\n").arg(ltr(QString::number(double(m_fileInfo.size()) / 1024.0, 'f', 2))));
    // Not every file system records a creation time; the line then stays, with an empty value.
    const QDateTime born = m_fileInfo.birthTime();
    appendLine(text, tr("Created: %1\n").arg(born.isValid() ? ltr(born.toLocalTime().toString(QLatin1String(kTimeFormat)))
                                                            : QString()));
    appendLine(text, tr("Modified: %1\n")
                         .arg(ltr(m_fileInfo.lastModified().toLocalTime().toString(QLatin1String(kTimeFormat)))));
    text += QLatin1Char('\n');
    appendLine(text, tr("[Audio Information]\n"));
    // Without the probed flag the numbers are not shown, even when a track entry exists.
    if (m_trackInfo && m_trackInfo->probed) {
        appendLine(text, tr("Duration: %1\n").arg(formatPropertyDuration(m_trackInfo->durationMs)));
        appendLine(text, tr("Bitrate: %1 kbps\n").arg(ltr(QString::number(m_trackInfo->bitrateKbps))));
        appendLine(text, tr("Sample Rate: %1 Hz\n").arg(ltr(QString::number(m_trackInfo->sampleRate))));
        appendLine(text, tr("Channels: %1\n").arg(m_trackInfo->channels));
    } else {
        appendLine(text, tr("Audio information not available.\n"));
    }
    return text;
}
