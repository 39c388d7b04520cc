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
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {
constexpr int kSettleMs = 600;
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
        MCsAudioPlayerDialog player(nullptr, {});
        player.show();
        ok = saveWidgetPicture(player, QDir(dialogs), QStringLiteral("player_%1.png").arg(code), kSettleMs) && ok;
    }
    return ok ? 0 : 1;
}
