/*
 * Builds a Word document in memory and saves it in one step. documentXml turns the entries into
 * the main XML part, ZipStore packs it together with two constant parts that tell a reader what
 * the package holds, and write() puts the bytes into a QSaveFile. ZipStore gathers file data and
 * central directory side by side, so finish() must come after the last add(). The zip time stamps
 * are constant, so equal entries give equal bytes.
 */
#include "recorder/voice/MCsDocxWriter.h"

#include <QSaveFile>
#include <QXmlStreamWriter>

namespace {

// Fixed date stamp for the zip entries (1 Jan 2024, 00:00): the package's
// content does not depend on when it was written.
constexpr quint16 kZipDosDate = ((2024 - 1980) << 9) | (1 << 5) | 1;
constexpr quint16 kZipDosTime = 0;
constexpr quint16 kZipVersion = 20;

// The CRC-32 that zip entries carry: the register starts with all bits set and is inverted at the
// end, so empty data gives 0. Each byte is folded in through one table lookup instead of eight
// single shifts.
quint32 crc32Of(const QByteArray &data)
{
    static quint32 table[256];
    static bool ready = false;
    if (!ready) {
        for (quint32 i = 0; i < 256; ++i) {
            quint32 c = i;
            for (int k = 0; k < 8; ++k)
                c = (c & 1) ? 0xEDB88320u ^ (c >> 1) : c >> 1;
            table[i] = c;
        }
        ready = true;
    }
    quint32 crc = 0xFFFFFFFFu;
    for (unsigned char b : data)
        crc = table[(crc ^ b) & 0xFF] ^ (crc >> 8);
    return crc ^ 0xFFFFFFFFu;
}

// Zip fields are little-endian whatever the machine: 0x0800 goes out as 00 08.
void put16(QByteArray &out, quint16 v)
{
    out.append(char(v & 0xFF));
    out.append(char(v >> 8));
}

// Low half first, so the signature 0x04034b50 becomes the bytes 50 4B 03 04, which begin with
// "PK".
void put32(QByteArray &out, quint32 v)
{
    put16(out, quint16(v & 0xFFFF));
    put16(out, quint16(v >> 16));
}

// A small stored (uncompressed) zip archive writer: enough for a package of
// a few XML parts, which every zip reader opens.
class ZipStore
{
public:
    // Writes the entry twice: local header plus data into m_out, and a matching directory record
    // into m_central. Both must carry the same name, checksum and sizes. Sizes and offsets have 32
    // bits and the name length 16, so larger values do not fit this format.
    void add(const QByteArray &name, const QByteArray &data)
    {
        const quint32 crc = crc32Of(data);
        // Read before anything is appended: the directory record must point at the first byte of
        // this local header.
        const quint32 offset = quint32(m_out.size());
        put32(m_out, 0x04034b50);
        put16(m_out, kZipVersion);
        put16(m_out, 0x0800); // names are UTF-8
        put16(m_out, 0);      // stored
        put16(m_out, kZipDosTime);
        put16(m_out, kZipDosDate);
        put32(m_out, crc);
        // Compressed and uncompressed size, equal because the data is stored as it is.
        put32(m_out, quint32(data.size()));
        put32(m_out, quint32(data.size()));
        put16(m_out, quint16(name.size()));
        put16(m_out, 0);
        m_out.append(name);
        m_out.append(data);

        put32(m_central, 0x02014b50);
        put16(m_central, kZipVersion);
        put16(m_central, kZipVersion);
        put16(m_central, 0x0800);
        put16(m_central, 0);
        put16(m_central, kZipDosTime);
        put16(m_central, kZipDosDate);
        put32(m_central, crc);
        put32(m_central, quint32(data.size()));
        put32(m_central, quint32(data.size()));
        put16(m_central, quint16(name.size()));
        put16(m_central, 0); // extra
        put16(m_central, 0); // comment
        put16(m_central, 0); // disk
        put16(m_central, 0); // internal attributes
        put32(m_central, 0); // external attributes
        put32(m_central, offset);
        m_central.append(name);
        ++m_count;
    }

    // Appends the directory and the end record to a copy, leaving the members as they were.
    // Readers start from the end record, which gives the directory's size and position.
    QByteArray finish()
    {
        QByteArray out = m_out;
        const quint32 centralOffset = quint32(out.size());
        out.append(m_central);
        put32(out, 0x06054b50);
        put16(out, 0);
        put16(out, 0);
        // Entries on this disk and entries in total, the same for an archive in one piece.
        put16(out, m_count);
        put16(out, m_count);
        put32(out, quint32(m_central.size()));
        put32(out, centralOffset);
        put16(out, 0);
        return out;
    }

private:
    QByteArray m_out;
    QByteArray m_central;
    quint16 m_count = 0;
};

const char *const kContentTypes =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Types xmlns=\"http://schemas.openxmlformats.org/package/2006/content-types\">"
    "<Default Extension=\"rels\" ContentType=\"application/vnd.openxmlformats-package.relationships+xml\"/>"
    "<Default Extension=\"xml\" ContentType=\"application/xml\"/>"
    "<Override PartName=\"/word/document.xml\" "
    "ContentType=\"application/vnd.openxmlformats-officedocument.wordprocessingml.document.main+xml\"/>"
    "</Types>";

const char *const kRootRels =
    "<?xml version=\"1.0\" encoding=\"UTF-8\" standalone=\"yes\"?>\n"
    "<Relationships xmlns=\"http://schemas.openxmlformats.org/package/2006/relationships\">"
    "<Relationship Id=\"rId1\" "
    "Type=\"http://schemas.openxmlformats.org/officeDocument/2006/relationships/officeDocument\" "
    "Target=\"word/document.xml\"/>"
    "</Relationships>";

const char *const kWordNs = "http://schemas.openxmlformats.org/wordprocessingml/2006/main";

// XML 1.0 cannot carry most control characters; drop them rather than write
// a document that no reader opens.
QString xmlSafe(const QString &text)
{
    QString out;
    out.reserve(text.size());
    // Goes by UTF-16 units; surrogates pass through, so characters outside the basic plane stay
    // whole. "a", U+0007, "b" comes out as "ab".
    for (QChar c : text) {
        const ushort u = c.unicode();
        if (u < 0x20 && u != '\t' && u != '\n' && u != '\r')
            continue;
        if (u == 0xFFFE || u == 0xFFFF)
            continue;
        out.append(c);
    }
    return out;
}

// One paragraph with one run. Word ignores raw line feeds as breaks, so "a\nb" becomes text "a", a
// br element and text "b"; empty text still gives one empty text element.
void writeParagraph(QXmlStreamWriter &xml, const QString &text, bool bold)
{
    xml.writeStartElement(QLatin1String(kWordNs), QStringLiteral("p"));
    const QStringList lines = xmlSafe(text).split(QLatin1Char('\n'));
    xml.writeStartElement(QLatin1String(kWordNs), QStringLiteral("r"));
    // Run properties have to come first in the run, before its text.
    if (bold) {
        xml.writeStartElement(QLatin1String(kWordNs), QStringLiteral("rPr"));
        xml.writeEmptyElement(QLatin1String(kWordNs), QStringLiteral("b"));
        xml.writeEndElement();
    }
    for (int i = 0; i < lines.size(); ++i) {
        if (i > 0)
            xml.writeEmptyElement(QLatin1String(kWordNs), QStringLiteral("br"));
        xml.writeStartElement(QLatin1String(kWordNs), QStringLiteral("t"));
        // Without this, Word drops spaces at the start and end of the text.
        xml.writeAttribute(QStringLiteral("xml:space"), QStringLiteral("preserve"));
        xml.writeCharacters(lines.at(i));
        xml.writeEndElement();
    }
    xml.writeEndElement(); // r
    xml.writeEndElement(); // p
}

QByteArray documentXml(const QList<MCsDocxWriter::Entry> &entries)
{
    QByteArray out;
    QXmlStreamWriter xml(&out);
    xml.writeStartDocument(QStringLiteral("1.0"), true);
    // Declared ahead of the root element, so the writer puts the declaration there and uses the
    // prefix w for the elements inside.
    xml.writeNamespace(QLatin1String(kWordNs), QStringLiteral("w"));
    xml.writeStartElement(QLatin1String(kWordNs), QStringLiteral("document"));
    xml.writeStartElement(QLatin1String(kWordNs), QStringLiteral("body"));
    for (const auto &e : entries) {
        // An entry without a heading gets no blank bold paragraph.
        if (!e.first.isEmpty())
            writeParagraph(xml, e.first, true);
        writeParagraph(xml, e.second, false);
    }
    xml.writeEndElement(); // body
    xml.writeEndElement(); // document
    xml.writeEndDocument();
    return out;
}

} // namespace

QByteArray MCsDocxWriter::buildPackage(const QList<Entry> &entries)
{
    ZipStore zip;
    zip.add("[Content_Types].xml", QByteArray(kContentTypes));
    zip.add("_rels/.rels", QByteArray(kRootRels));
    zip.add("word/document.xml", documentXml(entries));
    return zip.finish();
}

bool MCsDocxWriter::write(const QString &path, const QList<Entry> &entries)
{
    m_lastError.clear();
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        m_lastError = file.errorString();
        return false;
    }
    // The result need not be checked here: QSaveFile remembers a failed write, and commit() then
    // fails and leaves an existing file at path untouched.
    file.write(buildPackage(entries));
    if (!file.commit()) {
        m_lastError = file.errorString();
        return false;
    }
    return true;
}
