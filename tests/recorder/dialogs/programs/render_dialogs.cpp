// Renders every tab of the settings dialog and the recording-source dialog to
// PNG files, for the README's pictures (scripts/screenshot-dialogs.sh runs it
// under a virtual X server with the test sound server).
//
//   render_dialogs <output folder>
#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsRecordSettingsDialog.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "tests/support/WidgetPicture.h"

#include <QApplication>
#include <QDir>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {
constexpr int kMeterSettleMs = 1500;
const char *const kTabNames[] = {"files", "voice-activation", "effects", "file-length", "hotkeys", "voice-to-text"};
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_dialogs <output folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(dir.path());
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setOutputDirectory(QStringLiteral("/home/user/Music")); // a neutral path for the picture
    s.setRecordFromType(0);

    bool ok = true;
    {
        MCsSettingsDialog settings;
        settings.show();
        auto *tabs = settings.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        for (int i = 0; i < tabs->count(); ++i) {
            tabs->setCurrentIndex(i);
            QTest::qWait(200);
            ok = saveWidgetPicture(settings, dir,
                                   QStringLiteral("settings-%1-%2.png").arg(i + 1).arg(QLatin1String(kTabNames[i])))
                 && ok;
        }
    }
    {
        QAudioFormat f;
        f.setSampleRate(48000);
        f.setChannelCount(2);
        f.setSampleFormat(QAudioFormat::Int16);
        MCsRecordSettingsDialog source(0, f, s.inputMicDevID(), s.inputMicDevVolume(), s.outputAudioPCDevID(), 40);
        source.show();
        if (!QTest::qWaitFor([&] { return source.devicesLoaded(); }, 20000)) {
            std::fprintf(stderr, "device list did not load\n");
            return 1;
        }
        QTest::qWait(kMeterSettleMs);
        ok = saveWidgetPicture(source, dir, QStringLiteral("record-settings.png")) && ok;
        source.stopAllMonitors();
    }
    return ok ? 0 : 1;
}
