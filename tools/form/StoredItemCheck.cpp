/*
 * Walks a form stream's tree, gathers each collection item that holds a binary "StoredItem" value
 * together with its name and compression level, and opens each one through a fresh store, as
 * loading would. CollectStoredItems visits a record's own properties before its children, depth
 * first, so the items come out in stream order. CheckStoredItems prints one line per item and
 * turns the first Exception, whether from finding or from opening, into a message and a false
 * result.
 */
#include "StoredItemCheck.h"

#include "resource/FormWalker.h"
#include "store/Dane.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Windows1250.h"

#include <QMetaEnum>
#include <QTextStream>

namespace {

// This is a linear search in which the first property with the name wins. It returns null when the
// name is absent, and the callers turn that into a default.
const FormValue* FindProperty(const std::vector<FormProperty>& properties, QByteArrayView name)
{
    for (const FormProperty& property : properties) {
        if (property.name == name) {
            return &property.value;
        }
    }
    return nullptr;
}

QString TextOf(const FormValue* value)
{
    if (value == nullptr) {
        return QStringLiteral("(no name)");
    }
    // A wide-string value is used as it is; a value of any other type is read as Windows-1250
    // bytes.
    return value->type == vaWString ? value->wide : FromWindows1250(value->bytes);
}

TCompressionLevel LevelOf(const FormValue* value)
{
    if (value == nullptr) {
        return clDefault;  // the declared default, left out of the stream
    }
    bool known = false;
    // The value's bytes are taken as the key name of a TCompressionLevel enumerator and looked up
    // through Qt's meta-enum. An unknown name stops the whole check instead of falling back to
    // some level.
    const int level = QMetaEnum::fromType<TCompressionLevel>().keyToValue(value->bytes.constData(), &known);
    if (!known) {
        throw Exception(QStringLiteral("unknown compression level '%1'").arg(QString::fromLatin1(value->bytes)));
    }
    return static_cast<TCompressionLevel>(level);
}

void CollectStoredItems(const FormRecord& record, std::vector<FormStoredItem>& found)
{
    for (const FormProperty& property : record.properties) {
        if (property.value.type != vaCollection) {
            continue;
        }
        for (const FormCollectionItem& entry : property.value.items) {
            const FormValue* stored = FindProperty(entry.properties, "StoredItem");
            // Items with no StoredItem property, or with one that is not binary, are passed over
            // without a word.
            if (stored != nullptr && stored->type == vaBinary) {
                // A copy: the walk's binary values point into the form's bytes.
                found.push_back({TextOf(FindProperty(entry.properties, "Name")),
                                 LevelOf(FindProperty(entry.properties, "Compression")),
                                 QByteArray(stored->bytes.constData(), stored->bytes.size())});
            }
        }
    }
    // Children come after the record's own collections, which keeps the result in stream order.
    for (const FormRecord& child : record.children) {
        CollectStoredItems(child, found);
    }
}

}  // namespace

std::vector<FormStoredItem> FindStoredItems(QByteArrayView form)
{
    std::vector<FormStoredItem> found;
    CollectStoredItems(WalkForm(form).root, found);
    return found;
}

QByteArray OpenStoredItem(const FormStoredItem& item)
{
    TDane store;
    // BeginLoading first and Loaded last bracket the read, as the form reader does. The level set
    // here therefore labels bytes that ReadStoredItem takes as they are held, and the content is
    // opened only after Loaded.
    store.BeginLoading();
    TDaneItem* stored = store.StoredItems()->Add();
    stored->SetCompression(item.level);
    TMemoryStream value(item.value);
    stored->ReadStoredItem(value);
    store.Loaded();
    return stored->OpenContent()->Bytes();
}

bool CheckStoredItems(QByteArrayView form, QTextStream& out)
{
    try {
        for (const FormStoredItem& item : FindStoredItems(form)) {
            // The stored size is the value's size without its 4-byte length, clamped at 0. For
            // example, a 1004-byte value prints 1000.
            out << item.name << '\t' << qMax(0, item.value.size() - 4) << '\t';
            // The flush puts the name and stored size out before opening. If opening throws, the
            // error message then ends that same line.
            out.flush();
            out << OpenStoredItem(item).size() << "\tok\n";
        }
    } catch (const Exception& error) {
        out << error.Message() << '\n';
        return false;
    }
    return true;
}
