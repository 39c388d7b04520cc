#pragma once

#include "recorder/codec/MCsAudioFileFormat.h"

#include <QStringList>
#include <QTest>

// One row (QString column "ext") per output format the installed FFmpeg
// offers; a format every recorder needs that is missing gets a row with an
// empty ext, for the test to fail on. Test thread.
inline void addEveryOfferedFormatRows()
{
    QTest::addColumn<QString>("ext");
    QStringList formats;
    for (const MCsAudioFileFormat &f : getSupportedAudioFileFormats())
        formats << f.extUpper;
    for (const QString &must : {"MP3", "M4A", "AAC", "FLAC", "WAV", "OGG"})
        if (!formats.contains(must))
            QTest::newRow(qPrintable(must + " missing")) << QString();
    for (const QString &ext : std::as_const(formats))
        QTest::newRow(qPrintable(ext)) << ext;
}
