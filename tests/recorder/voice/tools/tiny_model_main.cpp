/*
 * Writes the default small test model to the path given as the only argument and exits with 0, 1
 * if writing fails, or 2 on wrong usage.
 */
#include "support/MCsTinyWhisperModel.h"

#include <QCoreApplication>
#include <QTextStream>

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    if (argc != 2) {
        QTextStream(stderr) << "usage: mcs_tiny_whisper_model <output.bin>\n";
        return 2;
    }
    QString error;
    if (!MCsTinyWhisperModel::write(QString::fromLocal8Bit(argv[1]), &error)) {
        QTextStream(stderr) << "cannot write the model: " << error << "\n";
        return 1;
    }
    return 0;
}
