/*
 * Command-line wrapper that writes a tiny whisper model to the given path, in the default or the
 * tiny shape.
 */
#include "recorder/voice/support/MCsTinyWhisperModel.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    const QStringList args = app.arguments();
    const bool tinyShape = args.size() == 3 && args[1] == QLatin1String("--tiny-shape");
    if (args.size() != 2 && !tinyShape) {
        QTextStream(stderr) << "usage: mcs_tiny_whisper_model [--tiny-shape] <output.bin>\n";
        // Exit code 2 means wrong arguments; 1 means the model could not be written.
        return 2;
    }
    QString error;
    const MCsTinyWhisperModel::Shape shape = tinyShape ? MCsTinyWhisperModel::tinyShape() : MCsTinyWhisperModel::Shape{};
    if (!MCsTinyWhisperModel::write(args.last(), shape, &error)) {
        QTextStream(stderr) << "cannot write the model: " << error << "\n";
        return 1;
    }
    return 0;
}
