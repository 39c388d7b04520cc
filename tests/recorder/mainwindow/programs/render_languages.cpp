// Renders the recorder's main window in each given interface language to
// <folder>/purlwavex_<code>.png, the language applied as the program's entry
// applies the stored one; with --dialogs <folder> also the settings dialog's
// tabs and the player in each language, to check that long or right-to-left
// texts fit. Used by scripts/screenshot-languages.sh under a virtual X server.
//
//   render_languages <folder> [--dialogs <folder>] <code>...
#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsPurlwavePro.h"
#include "recorder/player/MCsAudioPlayerDialog.h"
#include "tests/support/WidgetPicture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QtEndian>

#include <cstdio>

namespace {
constexpr int kSettleMs = 600;
constexpr quint32 kToneRate = 48000;
constexpr quint16 kToneChannels = 2;

// One second of 48 kHz stereo silence as a WAV file: the player shows its
// track line (rate, bit rate, channels) the way each language writes it.
bool writeSilentWav(const QString &path)
{
    const quint32 dataBytes = kToneRate * kToneChannels * 2;
    QByteArray wav;
    auto u32 = [&wav](quint32 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char *>(&v), 4); };
    auto u16 = [&wav](quint16 v) { v = qToLittleEndian(v); wav.append(reinterpret_cast<const char *>(&v), 2); };
    wav.append("RIFF");
    u32(36 + dataBytes);
    wav.append("WAVEfmt ");
    u32(16);
    u16(1);
    u16(kToneChannels);
    u32(kToneRate);
    u32(kToneRate * kToneChannels * 2);
    u16(kToneChannels * 2);
    u16(16);
    wav.append("data");
    u32(dataBytes);
    wav.append(QByteArray(int(dataBytes), '\0'));
    QFile f(path);
    return f.open(QIODevice::WriteOnly) && f.write(wav) == wav.size();
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList args = app.arguments().mid(1);
    if (args.isEmpty()) {
        std::fprintf(stderr, "usage: render_languages <folder> [--dialogs <folder>] <code>...\n");
        return 2;
    }
    const QDir out(args.takeFirst());
    QString dialogs;
    if (args.size() >= 2 && args.first() == QLatin1String("--dialogs")) {
        args.removeFirst();
        dialogs = args.takeFirst();
    }
    QDir().mkpath(out.path());
    if (!dialogs.isEmpty())
        QDir().mkpath(dialogs);
    MCsAppSettings::instance().setOutputDirectory(QDir::homePath());
    QTemporaryDir media;
    const QString track = media.filePath(QStringLiteral("Meeting_20260314_0930_1.wav"));
    if (!dialogs.isEmpty() && !writeSilentWav(track)) {
        std::fprintf(stderr, "cannot write %s\n", qPrintable(track));
        return 1;
    }

    bool ok = true;
    for (const QString &code : std::as_const(args)) {
        MCsAppSettings::instance().setLanguage(code);
        MCsPurlwavePro::applyLanguage(code);
        {
            MCsPurlwavePro window(false, false, QString());
            window.show();
            ok = saveWidgetPicture(window, out, QStringLiteral("purlwavex_%1.png").arg(code), kSettleMs) && ok;
        }
        if (dialogs.isEmpty())
            continue;
        {
            MCsSettingsDialog settings;
            settings.show();
            auto *tabs = settings.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
            for (int i = 0; tabs && i < tabs->count(); ++i) {
                tabs->setCurrentIndex(i);
                ok = saveWidgetPicture(settings, QDir(dialogs), QStringLiteral("settings-%1_%2.png").arg(i + 1).arg(code),
                                       kSettleMs)
                     && ok;
            }
        }
        MCsAudioPlayerDialog player(nullptr, {track});
        player.show();
        ok = saveWidgetPicture(player, QDir(dialogs), QStringLiteral("player_%1.png").arg(code), kSettleMs) && ok;
    }
    return ok ? 0 : 1;
}
