// Renders the live subtitle panel, the settings dialog's voice-to-text tab
// (listing the models found in the user's model folder) and the model select
// dialog to PNG files, for the README's pictures (scripts/screenshot-voice.sh
// runs it under a virtual X server with a private home folder).
//
//   render_voice <output folder>
#include "recorder/app/MCsAppPaths.h"
#include "recorder/app/MCsAppSettings.h"
#include "recorder/dialogs/MCsSettingsDialog.h"
#include "recorder/mainwindow/MCsV2tEnvironmentBuilder.h"
#include "recorder/voice/MCsSubtitlePanel.h"
#include "recorder/voice/MCsWhisperModelSelectDialog.h"
#include "tests/support/WidgetPicture.h"

#include <QApplication>
#include <QDir>
#include <QFile>
#include <QTabWidget>
#include <QTest>

#include <cstdio>

namespace {
MCsVoiceSegment seg(qint64 start, qint64 end, const char *text)
{
    MCsVoiceSegment s;
    s.startMs = start;
    s.endMs = end;
    s.text = QString::fromUtf8(text);
    return s;
}
} // namespace

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    if (argc < 2) {
        std::fprintf(stderr, "usage: render_voice <output folder>\n");
        return 2;
    }
    const QDir dir(QString::fromLocal8Bit(argv[1]));
    QDir().mkpath(dir.path());
    MCsAppSettings &s = MCsAppSettings::instance();
    s.setOutputDirectory(QStringLiteral("/home/user/Music"));

    // Two model files "copied by hand" into the user's model folder (sparse,
    // only their size matters for the list).
    for (const auto &m : {qMakePair("ggml-base.bin", qint64(147951465)), qMakePair("ggml-medium-q5_0.bin", qint64(539212467))}) {
        QFile f(QDir(userModelsDir()).filePath(QLatin1String(m.first)));
        if (f.open(QIODevice::WriteOnly)) {
            f.write("lmgg"); // the model files' magic: the tab's check reads it
            f.resize(m.second);
        }
    }
    s.setVoiceToTextModelPath(QDir(userModelsDir()).filePath(QStringLiteral("ggml-base.bin")));

    bool ok = true;
    {
        MCsSubtitlePanel panel;
        for (const MCsVoiceSegment &x :
             {seg(0, 4200, "Good morning, everyone, and thank you for joining the weekly review."),
              seg(4200, 9800, "Let's start with the release schedule and the open issues."),
              seg(9800, 15100, "The recorder now shows live subtitles while it records."),
              seg(15100, 19600, "\xd9\x85\xd8\xb1\xd8\xad\xd8\xa8\xd8\xa7 \xd8\xa8\xd9\x83\xd9\x85 \xd8\xac\xd9\x85\xd9\x8a\xd8\xb9\xd8\xa7\xd9\x8b"),
              seg(19600, 24000, "Exports to TXT, SRT and DOCX are one click away.")})
            panel.addSegment(x);
        panel.show();
        QTest::qWait(300);
        ok = saveWidgetPicture(panel, dir, QStringLiteral("subtitle-panel.png")) && ok;
    }
    {
        MCsSettingsDialog settings;
        settings.voiceEnvironment = [] { return MCsV2tEnvironmentBuilder::build(nullptr); };
        settings.refreshV2tModelCombo();
        settings.refreshV2tGpuDeviceCombo();
        settings.loadV2tSettings();
        settings.show();
        auto *tabs = settings.findChild<QTabWidget *>(QStringLiteral("tabWidget"));
        tabs->setCurrentIndex(MCsSettingsDialog::VoiceToText);
        QTest::qWait(300);
        ok = saveWidgetPicture(settings, dir, QStringLiteral("settings-6-voice-to-text.png")) && ok;
    }
    {
        MCsWhisperModelCatalog catalog;
        const char *names[] = {"base", "medium", "best"};
        const char *precisions[] = {"q5_1", "q5_0", "f16"};
        const qint64 sizes[] = {59707625, 539212467, 1624555275};
        for (int i = 0; i < 3; ++i) {
            MCsWhisperModelInfo m;
            m.modelName = QLatin1String(names[i]);
            m.precision = QLatin1String(precisions[i]);
            m.fileSizeBytes = sizes[i];
            catalog.models.append(m);
        }
        catalog.models[0].isDownloaded = true;
        MCsWhisperModelSelectDialog select(nullptr, catalog);
        select.show();
        QTest::qWait(300);
        ok = saveWidgetPicture(select, dir, QStringLiteral("model-select.png")) && ok;
    }
    return ok ? 0 : 1;
}
