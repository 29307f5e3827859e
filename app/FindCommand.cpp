/*
 * Serves --find. StoredTopics walks the main form's "Dane" store and unpacks each stored item into
 * its document. FormulaLookup feeds each document's paragraphs to a HitIndex and adds Polish
 * lemmas, and Lines formats the ranked hits. RunFind checks the query, builds a lookup and turns
 * the outcome into exit status 0, 1 or 2.
 */
#include "FindCommand.h"

#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"
#include "platform/core/Windows1250.h"
#include "platform/richedit/DocumentParagraphs.h"
#include "resource/FormWalker.h"
#include "store/DaneItem.h"
#include "window/HitIndex.h"
#include "window/PolishLemmas.h"

#include <string_view>

namespace {

const QString kPartialHeading = QStringLiteral("# Częściowe trafienia");

// Returns the first property with that name, or null. The pointer points into properties, so it is
// valid only while that vector lives.
const FormValue* PropertyOf(const std::vector<FormProperty>& properties, std::string_view name)
{
    for (const FormProperty& property : properties) {
        if (property.name == QByteArrayView(name)) {
            return &property.value;
        }
    }
    return nullptr;
}

struct Topic {
    QString name;
    QByteArray document;
};

// The topics of the window's store "Dane", in store order, as the window reads them.
std::vector<Topic> StoredTopics(QByteArrayView mainForm)
{
    const FormWalk walk = WalkForm(mainForm);
    std::vector<Topic> topics;
    for (const FormRecord& child : walk.root.children) {
        // Only children named "Dane" contribute, appended in walk order. A form without one gives
        // no topics.
        if (child.objectName != "Dane") {
            continue;
        }
        const FormValue* items = PropertyOf(child.properties, "StoredItems");
        for (const FormCollectionItem& entry : items != nullptr ? items->items : std::vector<FormCollectionItem>{}) {
            const FormValue* name = PropertyOf(entry.properties, "Name");
            const FormValue* stored = PropertyOf(entry.properties, "StoredItem");
            const FormValue* level = PropertyOf(entry.properties, "Compression");
            // Any Compression other than the exact value clNone, including a missing property, is
            // read as packed at clMax.
            TDaneItem item;
            // A free item was never packed: setting the level only relabels it.
            item.SetCompression(level != nullptr && level->bytes == "clNone" ? clNone : clMax);
            QByteArray bytes;
            // An entry without StoredItem still becomes a topic, with an empty document, so topic
            // numbers keep matching store order.
            if (stored != nullptr) {
                TMemoryStream value(stored->bytes);
                item.ReadStoredItem(value);
                bytes = item.OpenContent()->Bytes();
            }
            // Names are stored as Windows-1250 bytes. A missing name gives an empty string, which
            // Lines prints before the tab.
            topics.push_back({name != nullptr ? FromWindows1250(name->bytes) : QString(), bytes});
        }
    }
    return topics;
}

QString OneLine(QStringView text)
{
    QString line = text.toString();
    for (QChar& c : line) {
        if (c.isSpace() || c == QChar::ObjectReplacementCharacter) {
            c = u' ';
        }
    }
    return line.remove(QChar(0x200B)).simplified();
}

}  // namespace

std::optional<std::string> FindQueryArgument(std::span<const char* const> arguments)
{
    for (std::size_t i = 0; i < arguments.size(); ++i) {
        const std::string_view argument(arguments[i]);
        if (argument == "--find") {
            // "--find" as the last argument gives an empty query, which RunFind rejects. The next
            // argument is taken as it is, even when it begins with "--".
            return i + 1 < arguments.size() ? std::string(arguments[i + 1]) : std::string();
        }
        if (argument.starts_with("--find=")) {
            // Skips the seven characters of "--find=", so "--find=" alone also gives an empty
            // query.
            return std::string(argument.substr(7));
        }
    }
    return std::nullopt;
}

FormulaLookup::FormulaLookup(QByteArrayView mainForm) : index_(std::make_unique<HitIndex>())
{
    for (const Topic& topic : StoredTopics(mainForm)) {
        topics_ << topic.name;
        // The i-th name in topics_ and the i-th AddTopic call share index i. Lines relies on this
        // to turn place.topic into a name.
        index_->AddTopic(ReadParagraphs(topic.document));
    }
    // Here there is no typing to keep going: the dictionary is loaded on the spot.
    lemmas_ = PolishLemmas::Load();
    // When Load gives nothing, the index runs without lemmas.
    if (lemmas_) {
        index_->AddLemmas(lemmas_->LemmasOfAll(index_->TakeWordsWithoutLemmas()));
    }
}

FormulaLookup::~FormulaLookup() = default;

QString FormulaLookup::Lines(const QString& query)
{
    // Lemmas for the query's own words are added before Find, so the index holds them when it
    // ranks.
    if (lemmas_) {
        index_->AddLemmas(
            lemmas_->LemmasOfAll(HitIndex::WordsOf(query)));
    }
    const RankedHits hits = index_->Find(query);
    QString lines;
    for (std::size_t row = 0; row < hits.size(); ++row) {
        // partialFrom marks the first partial hit, and the heading goes before it once. With 5
        // hits and partialFrom 3, three lines come out, then the heading, then two lines. If
        // partialFrom is not below the hit count, no heading is printed.
        if (row == hits.partialFrom) {
            lines += kPartialHeading + u'\n';
        }
        const HitPlace& place = hits.hits[row].place;
        // value() gives an empty name for a topic index that topics_ lacks.
        lines += topics_.value(place.topic) + u'\t' + OneLine(index_->FormulaName(place.topic, place.paragraph))
            + u'\n';
    }
    return lines;
}

int RunFind(QByteArrayView mainForm, const QString& query, std::FILE* out, std::FILE* errors, bool polish)
{
    try {
        // A query in which WordsOf finds no words ends with status 2 before the form is read.
        if (HitIndex::WordsOf(query).isEmpty()) {
            std::fputs(polish ? "kalvento: --find potrzebuje zapytania\n" : "kalvento: --find needs a query\n", errors);
            return 2;
        }
        // Each call builds a new FormulaLookup, so the form is walked and indexed again every
        // time.
        const QString lines = FormulaLookup(mainForm).Lines(query);
        std::fputs(lines.toUtf8().constData(), out);
        // Status 1 only when nothing is printed. The heading comes only with a partial hit, so any
        // output means at least one hit.
        return lines.isEmpty() ? 1 : 0;
    } catch (const Exception& error) {
        std::fprintf(errors, "kalvento: %s\n", error.Message().toUtf8().constData());
    } catch (const std::exception& error) {
        std::fprintf(errors, "kalvento: %s\n", error.what());
    }
    // Reached only after one of the two caught exception kinds. Any other exception propagates.
    return 2;
}
