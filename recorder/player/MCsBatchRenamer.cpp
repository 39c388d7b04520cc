/*
 * Groups playlist files by stem and gives one group a new stem on disk. batches finds the groups
 * through stemOf, checkNewStem judges the user's text, renameBatch moves the files and records the
 * outcome of each, and summary turns the skipped ones into text. renameBatch does not check the
 * new stem itself, so checkNewStem has to come first.
 */
#include "recorder/player/MCsBatchRenamer.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>

namespace {
const QString kSubtitleSuffix = QStringLiteral(".srt");

QString subtitleOf(const QFileInfo &info)
{
    // Only the last extension is replaced: "Talk.a_01.mp3" belongs to "Talk.a_01.srt".
    return info.dir().filePath(info.completeBaseName() + kSubtitleSuffix);
}
} // namespace

QString MCsBatchRenamer::stemOf(const QString &filePath)
{
    // The greedy first group takes all but the last number: "Talk_01_02" gives "Talk_01". "Talk_1"
    // has too few digits and stays whole.
    static const QRegularExpression kNumbered(QStringLiteral("^(.*)_\\d{2,}$"));
    const QString base = QFileInfo(filePath).completeBaseName();
    const QRegularExpressionMatch m = kNumbered.match(base);
    return m.hasMatch() ? m.captured(1) : base;
}

QMap<QString, QStringList> MCsBatchRenamer::batches(const QStringList &paths)
{
    QMap<QString, QStringList> result;
    // A stem whose files are all gone gets no entry. Folders play no part in the key, so equal
    // stems from different folders share one batch.
    for (const QString &path : paths)
        if (QFileInfo::exists(path))
            result[stemOf(path)].append(path);
    return result;
}

QString MCsBatchRenamer::checkNewStem(const QString &newStem)
{
    if (newStem.trimmed().isEmpty())
        return tr("The new name is empty.");
    // The stem becomes part of a file name in the same folder: anything that
    // names another folder is refused.
    if (newStem.contains(QLatin1Char('/')) || newStem.contains(QLatin1Char('\\'))
        || newStem.contains(QLatin1String("..")))
        return tr("The new name must not contain \"/\", \"\\\" or \"..\".");
    return QString();
}

MCsBatchRenamer::Result MCsBatchRenamer::renameBatch(const QStringList &paths, const QString &oldStem,
                                                     const QString &newStem)
{
    Result result;
    for (const QString &oldPath : paths) {
        const QFileInfo info(oldPath);
        // A path listed twice also ends here the second time, once the first pass has renamed it.
        if (!info.exists()) {
            result.vanished.append(oldPath);
            continue;
        }
        // The old stem is cut off by length, without comparing, so the file names must begin with
        // oldStem. With "Talk", "Talk_01.mp3" leaves "_01.mp3", and the new stem "Speech" makes it
        // "Speech_01.mp3".
        const QString tail = info.fileName().mid(oldStem.size());
        const QString target = info.dir().filePath(newStem + tail);
        const QFileInfo targetInfo(target);
        // An unchanged stem is caught here too, because the target is then the file itself.
        if (targetInfo.exists()) {
            qWarning() << "[BatchRename] Target exists, skip:" << target;
            result.skipped.append({oldPath, tr("%1 already exists").arg(targetInfo.fileName())});
            continue;
        }
        const QString oldSrt = subtitleOf(info);
        const bool hasSrt = QFileInfo::exists(oldSrt);
        const QString newSrt = subtitleOf(targetInfo);
        // Both targets are checked before the first rename, so a conflict found here leaves
        // nothing to undo.
        if (hasSrt && QFileInfo::exists(newSrt)) {
            // Renaming the audio alone would part it from its subtitle.
            qWarning() << "[BatchRename] Target srt exists, skip:" << newSrt;
            result.skipped.append({oldPath, tr("%1 already exists").arg(QFileInfo(newSrt).fileName())});
            continue;
        }
        if (!QFile::rename(oldPath, target)) {
            qWarning() << "[BatchRename] Failed to rename:" << oldPath << "->" << target;
            result.skipped.append({oldPath, tr("it could not be renamed")});
            continue;
        }
        // The audio has already moved at this point; if the subtitle cannot follow, the audio is
        // moved back and counts as skipped under its old path.
        if (hasSrt && !QFile::rename(oldSrt, newSrt)) {
            qWarning() << "[BatchRename] Failed to rename srt:" << oldSrt << "->" << newSrt;
            if (QFile::rename(target, oldPath)) {
                result.skipped.append({oldPath, tr("its subtitle could not be renamed")});
                continue;
            }
            // Neither way worked: the audio has its new name, the subtitle its old one.
            result.renamed.insert(oldPath, target);
            // This file stands in both renamed and skipped. The skipped entry holds the new path,
            // the one that now exists.
            result.skipped.append({target, tr("renamed, but its subtitle %1 kept its name")
                                               .arg(QFileInfo(oldSrt).fileName())});
            continue;
        }
        result.renamed.insert(oldPath, target);
    }
    return result;
}

QString MCsBatchRenamer::summary(const Result &result)
{
    // Vanished files are not mentioned: a result with nothing but vanished entries also gives an
    // empty text.
    if (result.skipped.isEmpty())
        return QString();
    QStringList lines;
    for (const Skipped &s : result.skipped)
        lines.append(tr("%1: %2").arg(QFileInfo(s.path).fileName(), s.reason));
    return tr("%n file(s) kept their names:", "", int(result.skipped.size())) + QLatin1Char('\n')
           + lines.join(QLatin1Char('\n'));
}
