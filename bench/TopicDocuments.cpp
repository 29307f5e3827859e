/*
 * Builds RTF topic documents from a fixed table of names, target sizes and picture counts.
 * MakeTopicDocument writes a header and a heading, then either a prefix table, when there are no
 * pictures, or a numbered line and a formula picture for each count. Each picture is a Windows
 * metafile whose stretch record carries a 24-bit DIB, written into the RTF as hex. One
 * pseudo-random seed, taken from the target size, runs through every picture of a document, so
 * each topic comes out the same on every run.
 */
#include "TopicDocuments.h"

#include <QtEndian>

#include <algorithm>
#include <array>
#include <cstdint>

namespace {

struct TopicShape {
    const char* name;  // RTF, Polish letters as Windows-1250 escapes
    qsizetype fileSize;
    int pictures;
};

// Store order: the sixteenth entry is the largest, 2.6 MB with 18 pictures.
constexpr std::array<TopicShape, 17> kTopics = {{
    {"Elektrostatyka", 1078363, 11},
    {"Fale", 760053, 5},
    {"Fizyka wsp\\'f3\\'b3czesna", 1539294, 11},
    {"Grawitacja", 977098, 6},
    {"Hydrostatyka", 129538, 3},
    {"Optyka", 591848, 6},
    {"Pole magnetyczne", 1133843, 10},
    {"Pr\\'b9d przemienny", 1126479, 8},
    {"Pr\\'b9d sta\\'b3y", 550670, 7},
    {"Przedrostki", 884, 0},
    {"Ruch drgaj\\'b9cy", 713598, 6},
    {"Ruch obrotowy", 760193, 7},
    {"Ruch po okr\\'eagu", 447917, 4},
    {"Ruch prostoliniowy", 758363, 9},
    {"Spr\\'ea\\'bfysto\\'9c\\'e6", 161753, 2},
    {"Sta\\'b3e fizyczne", 2607897, 18},
    {"Termodynamika", 928117, 13},
}};

// Bounds on a picture's pixel size; with both reached a picture holds 428 x 171 = 73,188 pixels,
// so larger targets yield smaller documents than asked.
constexpr int kMaxWidth = 428;
constexpr int kMaxHeight = 171;

void Put16(QByteArray& out, std::uint16_t value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    out.append(raw, 2);
}

void Put32(QByteArray& out, std::uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    out.append(raw, 4);
}

// A typeset formula: white, with a few dark strokes.
QByteArray FormulaDib(int width, int height, std::uint32_t& seed)
{
    QByteArray dib;
    // BITMAPINFOHEADER: its own size 40, width, height, then one plane and 24 bits a pixel; the
    // six zeros are no compression and no size, resolution or palette fields.
    for (std::uint32_t field : {40u, static_cast<std::uint32_t>(width), static_cast<std::uint32_t>(height)}) {
        Put32(dib, field);
    }
    Put16(dib, 1);
    Put16(dib, 24);
    for (int i = 0; i < 6; ++i) {
        Put32(dib, 0);
    }
    // Rows are padded to four bytes: a width of 50 takes 150 bytes, stored as 152.
    const int stride = (width * 3 + 3) & ~3;
    QByteArray rows(static_cast<qsizetype>(stride) * height, '\xff');
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            // An LCG step for each pixel; taking the top byte below 12 darkens about 12 in 256
            // pixels, about 4.7 %.
            seed = seed * 1664525u + 1013904223u;
            if ((seed >> 24) < 12) {
                std::fill_n(rows.data() + y * stride + x * 3, 3, '\x1a');
            }
        }
    }
    return dib + rows;
}

QByteArray Record(std::uint16_t function, const QByteArray& parameters)
{
    QByteArray out;
    // WMF record size in 16-bit words: 3 for the 4-byte size and 2-byte function, plus the
    // parameters, which must be of even length (the DIB's 40-byte header and padded rows keep them
    // so).
    Put32(out, static_cast<std::uint32_t>(3 + parameters.size() / 2));
    Put16(out, function);
    return out + parameters;
}

QByteArray FormulaMetafile(int width, int height, std::uint32_t& seed)
{
    QByteArray origin;
    Put32(origin, 0);
    QByteArray extent;
    // WMF parameters go in reverse order, so height comes before width.
    Put16(extent, static_cast<std::uint16_t>(height));
    Put16(extent, static_cast<std::uint16_t>(width));
    QByteArray stretch;
    // SRCCOPY, then a zero colour-usage word and the source and destination sizes and origins,
    // each pair reversed.
    Put32(stretch, 0x00CC0020);
    Put16(stretch, 0);
    for (int v : {height, width, 0, 0, height, width, 0, 0}) {
        Put16(stretch, static_cast<std::uint16_t>(v));
    }
    const QByteArray stretchRecord = Record(0x0F43, stretch + FormulaDib(width, height, seed));
    const QByteArray records = Record(0x020B, origin) + Record(0x020C, extent) + stretchRecord + Record(0, {});
    QByteArray header;
    // Metafile header of 9 words (18 bytes): type, header size, version, total size in words, no
    // objects, the largest record (the stretch record), no parameters.
    Put16(header, 1);
    Put16(header, 9);
    Put16(header, 0x0300);
    Put32(header, static_cast<std::uint32_t>((18 + records.size()) / 2));
    Put16(header, 0);
    Put32(header, static_cast<std::uint32_t>(stretchRecord.size() / 2));
    Put16(header, 0);
    return header + records;
}

void AppendHex(QByteArray& out, const QByteArray& bytes)
{
    const QByteArray hex = bytes.toHex();
    // Lines of at most 128 hex characters, each after a CRLF: 300 characters go as 128, 128 and
    // 44.
    for (qsizetype i = 0; i < hex.size(); i += 128) {
        out += "\r\n";
        out += QByteArrayView(hex).sliced(i, std::min<qsizetype>(128, hex.size() - i));
    }
}

void AppendPicture(QByteArray& out, int width, int height, std::uint32_t& seed)
{
    // Shown at 96 dpi from a bitmap set at about 200 dpi.
    out += "{\\pict\\wmetafile8\\picw" + QByteArray::number(width * 13) + "\\pich" + QByteArray::number(height * 13)
        + "\\picwgoal" + QByteArray::number(width * 7) + "\\pichgoal" + QByteArray::number(height * 7);
    AppendHex(out, FormulaMetafile(width, height, seed));
    out += "}\r\n";
}

QByteArray Header(const QByteArray& name)
{
    // Code page 1250 and a Central European Arial to match the escaped names; the heading is
    // centred, bold, in colour 1 at 8 pt (fs counts half points).
    return "{\\rtf1\\ansi\\ansicpg1250\\deff0\\deflang1045{\\fonttbl{\\f0\\fswiss\\fcharset238 Arial CE;}"
           "{\\f1\\fswiss\\fcharset0 Arial;}{\\f2\\fswiss Arial;}}\r\n{\\colortbl ;\\red0\\green0\\blue128;}\r\n"
           "\\viewkind4\\uc1\\pard\\qc\\cf1\\b\\f0\\fs16 " + name + "\\cf0\\b0\\par\r\n\\pard\\par\r\n";
}

QByteArray PrefixTable()
{
    QByteArray out;
    // Tab stops at 1200 and 2600 twips align the three columns under a bold title row.
    out += "\\pard\\tx1200\\tx2600\\b Mno\\'bfnik\\tab Przedrostek\\tab Symbol\\b0\\par\r\n";
    const char* rows[] = {"9\\tab giga\\tab G", "6\\tab mega\\tab M", "3\\tab kilo\\tab k", "2\\tab hekto\\tab h",
                          "1\\tab deka\\tab da", "-1\\tab decy\\tab d", "-2\\tab centy\\tab c", "-3\\tab mili\\tab m",
                          "-6\\tab mikro\\tab \\'b5", "-9\\tab nano\\tab n", "-12\\tab piko\\tab p"};
    for (const char* row : rows) {
        const QByteArray text(row);
        const qsizetype tab = text.indexOf("\\tab");
        // The text before the first tab becomes the exponent: "-3\tab mili\tab m" gives "10{\super
        // -3}\tab mili\tab m\par".
        out += "10{\\super " + text.left(tab) + "}" + text.mid(tab) + "\\par\r\n";
    }
    return out;
}

}  // namespace

QByteArray MakeTopicDocument(const QByteArray& name, qsizetype approximateSize, int pictures)
{
    QByteArray out = Header(name);
    // Reserving after the header keeps its bytes; the extra 4096 covers the closing text and
    // rounding of picture sizes.
    out.reserve(approximateSize + 4096);
    // With no pictures the document is only the prefix table, whatever the target size.
    if (pictures == 0) {
        return out + PrefixTable() + "}\r\n";
    }
    std::uint32_t seed = static_cast<std::uint32_t>(approximateSize);
    // Hex doubles the bytes; 24-bit rows take three bytes a pixel.
    const qsizetype pixelsEach = std::max<qsizetype>((approximateSize - out.size()) / pictures / 6, 48 * 22);
    for (int i = 1; i <= pictures; ++i) {
        // Width is the pixel budget over 80, so the height comes out near 80 unless a bound is
        // hit: 16,300 gives 204 x 80. Every picture of a document has the same size.
        const int width = static_cast<int>(std::clamp<qsizetype>(pixelsEach / 80, 48, kMaxWidth));
        const int height = static_cast<int>(std::clamp<qsizetype>(pixelsEach / width, 22, kMaxHeight));
        out += "Wz\\'f3r " + QByteArray::number(i) + " \\'bf\\'f3\\'b3ty\\par\r\n";
        AppendPicture(out, width, height, seed);
        out += "\\par\r\n\\par\r\n";
    }
    return out + "}\r\n";
}

std::vector<QByteArray> MakeAllTopicDocuments()
{
    std::vector<QByteArray> documents;
    for (const TopicShape& topic : kTopics) {
        documents.push_back(MakeTopicDocument(topic.name, topic.fileSize, topic.pictures));
    }
    return documents;
}
