#include "RtfFontTable.h"

#include <array>

namespace {

constexpr std::int32_t kSymbolCharset = 2;
constexpr std::int32_t kEastEuropeCharset = 238;

struct FamilyMapping {
    const char16_t* prefix;
    const char16_t* family;
};

// Matched by prefix, so that "Arial CE" and "Times New Roman CE" find their family.
constexpr std::array<FamilyMapping, 8> kFamilies = {{
    {u"Arial", u"Liberation Sans"},
    {u"MS Sans Serif", u"Liberation Sans"},
    {u"Helvetica", u"Liberation Sans"},
    {u"Symbol", u"Liberation Sans"},
    {u"Times New Roman", u"Liberation Serif"},
    {u"Times", u"Liberation Serif"},
    {u"Courier New", u"Liberation Mono"},
    {u"Courier", u"Liberation Mono"},
}};

}  // namespace

QString RtfFontTable::DefaultFamily()
{
    return QStringLiteral("Liberation Sans");
}

QString RtfFontTable::FamilyFor(const QString& rtfName)
{
    const QString name = rtfName.trimmed();
    for (const FamilyMapping& mapping : kFamilies) {
        if (name.startsWith(QStringView(mapping.prefix), Qt::CaseInsensitive)) {
            return QString::fromUtf16(mapping.family);
        }
    }
    return name.isEmpty() ? DefaultFamily() : name;
}

void RtfFontTable::Add(std::int32_t number, const QString& rtfName, std::int32_t charset, RtfCodePage documentPage)
{
    // Bytes of fonts with an ANSI or default charset follow the document's \ansicpg:
    // documents written on a Polish system label Arial as charset 0 yet fill it with
    // Windows-1250 letters, and RichEdit shows them as such.
    RtfCodePage page = documentPage;
    if (charset == kSymbolCharset || rtfName.trimmed().compare(u"Symbol", Qt::CaseInsensitive) == 0) {
        page = RtfCodePage::Symbol;
    } else if (charset == kEastEuropeCharset) {
        page = RtfCodePage::Windows1250;
    }
    fonts_.insert(number, RtfFont{number, FamilyFor(rtfName), page});
}

const RtfFont* RtfFontTable::Find(std::int32_t number) const
{
    const auto it = fonts_.constFind(number);
    return it != fonts_.constEnd() ? &*it : nullptr;
}
