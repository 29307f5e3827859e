// Checks over the resource the build embeds in the program, not over the files it was
// made from: what the program carries is what users get.
#include "resource/FormWalker.h"
#include "resource/ProgramResources.h"

#include "platform/core/Windows1250.h"
#include "platform/graphics/Dib.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "store/DaneItem.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <QImage>
#include <QRegularExpression>
#include <QtEndian>

#include <map>

namespace {

// The main form's bytes from the resources built into the test binary. If the resource is absent
// the view is empty, which the first test asserts against.
QByteArrayView MainForm()
{
    return FindResource(ProgramResources(), TResourceType::RCData, u"TMENUGL").value_or(QByteArrayView());
}

const FormRecord& Root()
{
    // Walked once and kept for the whole run, so Record can hand out references into it.
    static const FormRecord root = WalkForm(MainForm()).root;
    return root;
}

// Searches only the root's direct children. An absent name records a failure and returns a static
// empty record, so the caller can carry on.
const FormRecord& Record(const char* name)
{
    for (const FormRecord& child : Root().children) {
        if (child.objectName == name) {
            return child;
        }
    }
    static const FormRecord none;
    ADD_FAILURE() << "no record " << name;
    return none;
}

// Gives the first property with that name, or nullptr when there is none.
const FormValue* Property(const std::vector<FormProperty>& properties, const char* name)
{
    for (const FormProperty& property : properties) {
        if (property.name == name) {
            return &property.value;
        }
    }
    return nullptr;
}

// One item of a store: its name, the size recorded beside it, and its expanded content.
struct StoredDocument {
    QString name;
    qint32 fileSize = 0;
    QByteArray document;
};

std::vector<StoredDocument> Documents(const char* store)
{
    std::vector<StoredDocument> documents;
    // A store without StoredItems yields no documents.
    const FormValue* items = Property(Record(store).properties, "StoredItems");
    if (items == nullptr) {
        return documents;
    }
    for (const FormCollectionItem& entry : items->items) {
        TDaneItem item;
        item.SetCompression(clMax);  // relabels: a free item was never packed
        TMemoryStream value(Property(entry.properties, "StoredItem")->bytes);
        // The stored bytes are read as a packed item. fileSize comes from a separate property so
        // the tests can compare it with the expanded size.
        item.ReadStoredItem(value);
        EXPECT_EQ(Property(entry.properties, "Compression")->bytes, "clMax");
        StoredDocument document;
        document.name = FromWindows1250(Property(entry.properties, "Name")->bytes);
        document.fileSize = static_cast<qint32>(Property(entry.properties, "FileSize")->integer);
        document.document = item.OpenContent()->Bytes();
        documents.push_back(document);
    }
    return documents;
}

const std::vector<StoredDocument>& Topics()
{
    static const std::vector<StoredDocument> topics = Documents("Dane");
    return topics;
}

TEST(ProgramContent, TheFormWalksToItsLastByteThroughItsSixteenRecordsInOrder)
{
    const QByteArrayView form = MainForm();
    ASSERT_FALSE(form.isEmpty());
    const FormWalk walk = WalkForm(form);
    // The walk must use every byte: an end offset equal to the size means nothing trails the form.
    EXPECT_EQ(walk.endOffset, form.size());
    QStringList order;
    // Goes depth-first, parent before children. It is a std::function so that the lambda can call
    // itself through the captured reference.
    const std::function<void(const FormRecord&)> visit = [&](const FormRecord& record) {
        order << QString::fromLatin1(record.objectName);
        for (const FormRecord& child : record.children) {
            visit(child);
        }
    };
    visit(walk.root);
    EXPECT_EQ(order, QStringList({"MenuGL", "Tlo", "TkTytul", "Tytul", "Scena", "Menu", "PanelSzukaj", "Label1",
                                  "Label2", "PkSzukajWzoru", "EdSzukaj", "RESzukaj", "Dane", "Ikony", "Dane2",
                                  "Przyciski"}));
}

TEST(ProgramContent, TheSeventeenTopicsComeInOrderAndExpandToTheirRecordedSizes)
{
    QStringList names;
    for (const StoredDocument& topic : Topics()) {
        names << topic.name;
        EXPECT_EQ(topic.document.size(), topic.fileSize) << topic.name.toStdString();
        EXPECT_TRUE(topic.document.startsWith("{\\rtf1\\ansi\\ansicpg1250")) << topic.name.toStdString();
    }
    EXPECT_EQ(names, QStringList({"Elektrostatyka", "Fale", "Fizyka współczesna", "Grawitacja", "Hydrostatyka",
                                  "Optyka", "Pole magnetyczne", "Prąd przemienny", "Prąd stały", "Przedrostki",
                                  "Ruch drgający", "Ruch obrotowy", "Ruch po okręgu", "Ruch prostoliniowy",
                                  "Sprężystość", "Stałe fizyczne", "Termodynamika"}));
}

TEST(ProgramContent, TheHelpStoreHoldsOnlyInfo)
{
    const std::vector<StoredDocument> help = Documents("Dane2");
    // Info sits alone in its own store and holds an embedded object. The loop below checks that no
    // topic has that name in any letter case.
    ASSERT_EQ(help.size(), 1u);
    EXPECT_EQ(help[0].name, QStringLiteral("Info"));
    EXPECT_EQ(help[0].document.size(), help[0].fileSize);
    EXPECT_TRUE(help[0].document.contains("\\object\\objemb"));
    for (const StoredDocument& topic : Topics()) {
        EXPECT_NE(topic.name.compare(u"Info", Qt::CaseInsensitive), 0);
    }
}

// The text of the first paragraph: control words dropped, \'hh decoded.
QString FirstParagraph(const QByteArray& rtf)
{
    // The paragraph runs from the first \pard to the next \par. Searching from start + 5 is needed
    // because \pard itself begins with \par and would otherwise end the paragraph at once.
    const qsizetype start = rtf.indexOf("\\pard");
    const QByteArray paragraph = rtf.mid(start, rtf.indexOf("\\par", start + 5) - start);
    QByteArray text;
    for (qsizetype i = 0; i < paragraph.size(); ++i) {
        // A \'hh escape puts one Windows-1250 byte from its two hex digits; i += 3 together with
        // the loop's ++i steps over all four characters.
        if (paragraph[i] == '\\' && paragraph.mid(i + 1, 1) == "'") {
            text += static_cast<char>(paragraph.mid(i + 2, 2).toInt(nullptr, 16));
            i += 3;
        } else if (paragraph[i] == '\\') {
            // A control word is letters, digits and hyphens. A single space after it belongs to
            // the word and is dropped; on any other character i steps back, so the loop's ++i
            // reads that character as text.
            ++i;
            while (i < paragraph.size() && (std::isalnum(static_cast<unsigned char>(paragraph[i])) || paragraph[i] == '-')) {
                ++i;
            }
            if (i < paragraph.size() && paragraph[i] != ' ') {
                --i;
            }
        } else if (paragraph[i] != '\r' && paragraph[i] != '\n' && paragraph[i] != '{' && paragraph[i] != '}') {
            text += paragraph[i];
        }
    }
    return FromWindows1250(text);
}

TEST(ProgramContent, EachTopicOpensWithItsOwnNameAsItsHeading)
{
    for (const StoredDocument& topic : Topics()) {
        EXPECT_EQ(FirstParagraph(topic.document), topic.name);
    }
}

// Index just past the group that opens at start, escaped braces left alone.
qsizetype SkipGroup(const QString& text, qsizetype start)
{
    // A backslash skips the next character, so \{ and \} leave the depth alone. A group that never
    // closes runs to the end of the text.
    int depth = 0;
    for (qsizetype i = start; i < text.size(); ++i) {
        if (text[i] == u'\\') {
            ++i;
        } else if (text[i] == u'{') {
            ++depth;
        } else if (text[i] == u'}' && --depth == 0) {
            return i + 1;
        }
    }
    return text.size();
}

// The hexadecimal data of a picture whose control words end at start: any group
// before it (the alternative text) skipped, line ends dropped.
QString PictureHex(const QString& text, qsizetype start)
{
    // Whitespace after the control words is skipped first, so a following group is seen at its
    // brace.
    while (start < text.size() && text[start].isSpace()) {
        ++start;
    }
    if (text.mid(start, 1) == u"{") {
        start = SkipGroup(text, start);
    }
    // The hex runs up to the next closing brace, which ends the picture group.
    QString hex = text.mid(start, text.indexOf(u'}', start) - start);
    hex.remove(QRegularExpression(QStringLiteral("\\s")));
    return hex;
}

// Every formula picture: a metafile with the standard header and exactly the window
// origin, window extent, StretchDIB and end records, its bitmap 24-bit and in range.
void CheckPictures(const StoredDocument& topic, int expected)
{
    // Captures picw, pich, picwgoal and pichgoal; only the two goal sizes are checked.
    static const QRegularExpression pict(
        QStringLiteral(R"(\{\\pict\\wmetafile8\\picw(\d+)\\pich(\d+)\\picwgoal(\d+)\\pichgoal(\d+))"));
    int count = 0;
    // Latin-1 maps each byte to one character, so match offsets are byte offsets.
    const QString text = QString::fromLatin1(topic.document);
    for (auto match = pict.globalMatch(text); match.hasNext(); ++count) {
        const auto m = match.next();
        const int goalWidth = m.captured(3).toInt();
        const int goalHeight = m.captured(4).toInt();
        EXPECT_TRUE(goalWidth >= 719 && goalWidth <= 3990) << topic.name.toStdString() << " " << goalWidth;
        EXPECT_TRUE(goalHeight >= 330 && goalHeight <= 2564) << topic.name.toStdString() << " " << goalHeight;
        const QString hex = PictureHex(text, m.capturedEnd());
        const QByteArray metafile = QByteArray::fromHex(hex.toLatin1());
        // The minimum is the 18-byte header, two 10-byte window records and the 6-byte end record.
        ASSERT_GE(metafile.size(), 18 + 10 + 10 + 6);
        const auto word = [&](qsizetype offset) { return qFromLittleEndian<quint16>(metafile.constData() + offset); };
        const auto dword = [&](qsizetype offset) { return qFromLittleEndian<quint32>(metafile.constData() + offset); };
        // The header words give the type 1, a header of 9 words and version 0x0300; word 10 is the
        // object count.
        EXPECT_EQ(word(0), 1);
        EXPECT_EQ(word(2), 9);
        EXPECT_EQ(word(4), 0x0300);
        EXPECT_EQ(word(10), 0);  // no objects
        qsizetype at = 18;
        std::vector<quint16> functions;
        // Each record opens with its size in words as a dword, then its function word, and the
        // walk moves on by size × 2 bytes.
        while (at + 6 <= metafile.size()) {
            const quint32 words = dword(at);
            functions.push_back(word(at + 4));
            // In the StretchDIB record the raster operation is at 6 and the colour usage at 10.
            // Its eleven parameter words, 22 bytes, come before the DIB.
            if (word(at + 4) == 0x0F43) {
                EXPECT_EQ(dword(at + 6), 0x00CC0020u);  // SRCCOPY
                EXPECT_EQ(word(at + 10), 0);            // DIB_RGB_COLORS
                const std::optional<DibLayout> dib = InspectDib(QByteArrayView(metafile).sliced(at + 6 + 22));
                ASSERT_TRUE(dib.has_value()) << topic.name.toStdString();
                EXPECT_EQ(dib->bitCount, 24);
                EXPECT_TRUE(dib->width >= 48 && dib->width <= 428) << dib->width;
                EXPECT_TRUE(std::abs(dib->height) >= 22 && std::abs(dib->height) <= 171) << dib->height;
            }
            // A size under three words cannot hold a record header and would stop the walk from
            // advancing.
            if (words < 3) {
                break;
            }
            at += qsizetype{words} * 2;
        }
        // Exactly four records, in this order: window origin, window extent, StretchDIB and end.
        EXPECT_EQ(functions, (std::vector<quint16>{0x020B, 0x020C, 0x0F43, 0x0000})) << topic.name.toStdString();
    }
    EXPECT_EQ(count, expected) << topic.name.toStdString();
}

TEST(ProgramContent, EveryTopicHasItsFormulaPicturesInTheirMetafileForm)
{
    // The counts sum to 126. at() throws for any topic missing from the map, which gtest reports
    // as a failure.
    const std::map<QString, int> pictures = {
        {"Elektrostatyka", 11}, {"Fale", 5},          {"Fizyka współczesna", 11}, {"Grawitacja", 6},
        {"Hydrostatyka", 3},    {"Optyka", 6},        {"Pole magnetyczne", 10},   {"Prąd przemienny", 8},
        {"Prąd stały", 7},      {"Przedrostki", 0},   {"Ruch drgający", 6},       {"Ruch obrotowy", 7},
        {"Ruch po okręgu", 4},  {"Ruch prostoliniowy", 9}, {"Sprężystość", 2},   {"Stałe fizyczne", 18},
        {"Termodynamika", 13},
    };
    for (const StoredDocument& topic : Topics()) {
        CheckPictures(topic, pictures.at(topic.name));
    }
}

TEST(ProgramContent, TheBackgroundIsKeyedByIndex245AtItsBorder)
{
    TPicture picture;
    picture.LoadFromData(Property(Record("Tlo").properties, "Picture.Data")->bytes);
    ASSERT_NE(picture.Bitmap(), nullptr);
    const QImage& image = picture.Bitmap()->Image();
    ASSERT_EQ(image.size(), QSize(478, 299));
    ASSERT_EQ(image.format(), QImage::Format_Indexed8);
    // Index 245 holds the key colour and no other palette entry does, so the key is that index
    // alone.
    EXPECT_EQ(image.color(245), qRgb(252, 0, 252));
    for (int i = 0; i < image.colorCount(); ++i) {
        EXPECT_TRUE(i == 245 || image.color(i) != qRgb(252, 0, 252)) << i;
    }
    for (const QPoint corner : {QPoint(0, 0), QPoint(477, 0), QPoint(0, 298), QPoint(477, 298)}) {
        EXPECT_EQ(image.pixelIndex(corner), 245);
    }
    // The two bottom rows are key colour all the way across.
    for (int x = 0; x < 478; ++x) {
        EXPECT_EQ(image.pixelIndex(x, 297), 245);
        EXPECT_EQ(image.pixelIndex(x, 298), 245);
    }
    // The enclosed key areas: key pixels that no path of key pixels links to the border.
    QImage reached(image.size(), QImage::Format_Grayscale8);
    reached.fill(0);
    // Flood fill from the top and bottom rows through key pixels joined by an edge; reached marks
    // each pixel already visited.
    std::vector<QPoint> stack;
    for (int x = 0; x < 478; ++x) {
        stack.push_back({x, 0});
        stack.push_back({x, 298});
    }
    while (!stack.empty()) {
        const QPoint p = stack.back();
        stack.pop_back();
        // A point is dropped if it is off the image, already reached, or not key colour.
        if (!image.rect().contains(p) || reached.pixelColor(p).value() != 0 || image.pixelIndex(p) != 245) {
            continue;
        }
        reached.setPixelColor(p, Qt::white);
        stack.insert(stack.end(), {p + QPoint(1, 0), p - QPoint(1, 0), p + QPoint(0, 1), p - QPoint(0, 1)});
    }
    int enclosed = 0;
    for (int y = 0; y < 299; ++y) {
        for (int x = 0; x < 478; ++x) {
            enclosed += image.pixelIndex(x, y) == 245 && reached.pixelColor(x, y).value() == 0 ? 1 : 0;
        }
    }
    // 2869 key pixels cannot be reached from those rows.
    EXPECT_EQ(enclosed, 2869);
}

TEST(ProgramContent, ButtonImagesComeInGroupsOfNormalLighterAndPressed)
{
    TImageList strip;
    strip.LoadFromStream(Property(Record("Przyciski").properties, "Bitmap")->bytes);
    ASSERT_EQ(strip.Count(), 12);
    EXPECT_EQ(strip.BkColor(), TColor::clFuchsia);
    // Adds up the grey values of the pixels; fully transparent pixels add zero, so only what is
    // shown counts.
    const auto brightness = [](const QImage& image) {
        qint64 sum = 0;
        for (int y = 0; y < image.height(); ++y) {
            for (int x = 0; x < image.width(); ++x) {
                const QRgb p = image.pixel(x, y);
                sum += qAlpha(p) == 0 ? 0 : qGray(p);
            }
        }
        return sum;
    };
    // Twelve images in four groups of three: the third equals the first, and the second is
    // brighter than the first.
    for (int base : {0, 3, 6, 9}) {
        EXPECT_EQ(strip.Image(base), strip.Image(base + 2)) << base;
        EXPECT_GT(brightness(strip.Image(base + 1)), brightness(strip.Image(base))) << base;
    }
    TImageList icons;
    icons.LoadFromStream(Property(Record("Ikony").properties, "Bitmap")->bytes);
    ASSERT_EQ(icons.Count(), 1);
    EXPECT_EQ(icons.Image(0).size(), QSize(32, 32));
}

TEST(ProgramContent, TheApplicationIconHoldsA32And48PixelImage)
{
    const std::optional<QByteArrayView> icon = FindResource(ProgramResources(), TResourceType::GroupIcon, u"MAINICON");
    ASSERT_TRUE(icon.has_value());
    // Reads a 6-byte header and two entries 16 bytes apart. The word at offset 4 must be 2, and
    // the first bytes at offsets 6 and 22 must be 32 and 48.
    ASSERT_GE(icon->size(), 6 + 2 * 16);
    EXPECT_EQ(qFromLittleEndian<quint16>(icon->data() + 4), 2);
    EXPECT_EQ(static_cast<quint8>((*icon)[6]), 32);
    EXPECT_EQ(static_cast<quint8>((*icon)[6 + 16]), 48);
}

}  // namespace
