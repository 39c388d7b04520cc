#pragma once

#include "recorder/codec/MCsEncoderValues.h"

#include <QList>
#include <QString>

// Every output format of the installed FFmpeg, by name ("MP3", "OGG", ...).
QStringList everyOutputFormat();

// The rows "<from> to <to>" (QString columns "from" and "to") of every
// output format reached from every other one.
void addEveryFormatChangeRows();

// Writes a short tone with `values` through the recording's file writer into
// folder and decodes the file again: empty when the decoded file has the
// values' channels and rate (Opus: 48000 Hz as its decoder gives) and most
// of the tone's length, else what went wrong. Results are kept per values,
// so a table whose rows end at the same values writes one file.
QString encodeAndDecode(const MCsEncoderValues &values, const QString &folder);

// QtTest's text for a set of values in a failure message.
QString describe(const MCsEncoderValues &values);
