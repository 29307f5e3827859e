/*
 * Builds a FormRecord tree by driving a FormDecoder one event at a time, and counts a built tree.
 * WalkForm checks the signature first. It then adds each record under the innermost open one, adds
 * each property to that record, and closes the innermost record on any other event. CountForm
 * walks the finished tree recursively and tallies what it finds.
 */
#include "FormWalker.h"

#include "FormDecoder.h"

#include "platform/core/Windows1250.h"

namespace {

// Declared ahead because values and property lists recurse into each other.
void CountValue(const FormValue& value, FormStats& stats);

void CountProperties(const std::vector<FormProperty>& properties, FormStats& stats)
{
    for (const FormProperty& property : properties) {
        CountValue(property.value, stats);
    }
}

// Counts this value, then its list elements and the property values of its collection items. Set
// members and call arguments are not counted.
void CountValue(const FormValue& value, FormStats& stats)
{
    ++stats.values;
    ++stats.valuesByTag[value.type];
    stats.binaryValues += value.type == vaBinary ? 1 : 0;
    for (const FormValue& element : value.list) {
        CountValue(element, stats);
    }
    for (const FormCollectionItem& item : value.items) {
        ++stats.collectionItems;
        CountProperties(item.properties, stats);
    }
}

void CountRecord(const FormRecord& record, FormStats& stats)
{
    ++stats.records;
    CountProperties(record.properties, stats);
    for (const FormRecord& child : record.children) {
        CountRecord(child, stats);
    }
}

}  // namespace

FormWalk WalkForm(QByteArrayView bytes)
{
    FormDecoder decoder(bytes);
    decoder.ReadSignature();
    FormWalk walk;
    // The records still open, innermost last; a record only gains children while it
    // is the innermost, so the pointers to its ancestors stay valid.
    std::vector<FormRecord*> open;
    for (FormEvent event = decoder.Next(); event != FormEvent::Done; event = decoder.Next()) {
        if (event == FormEvent::Record) {
            FormRecord& record = open.empty() ? walk.root : open.back()->children.emplace_back();
            const FormRecordHead& head = decoder.Head();
            record.flags = head.flags;
            record.childPosition = head.childPosition;
            record.className = head.className;
            record.objectName = head.objectName;
            open.push_back(&record);
        } else if (event == FormEvent::Property) {
            const FormRecord& owner = *open.back();
            // The owner's object name, or its class name when it has none, is decoded from
            // Windows-1250 and passed to ReadValue.
            const QByteArray& name = owner.objectName.isEmpty() ? owner.className : owner.objectName;
            open.back()->properties.push_back({decoder.PropertyName(), decoder.ReadValue(FromWindows1250(name))});
        } else {
            open.pop_back();
        }
    }
    // After Done, the decoder's offset is where the root record ended.
    walk.endOffset = decoder.Offset();
    return walk;
}

FormStats CountForm(const FormRecord& root)
{
    FormStats stats;
    CountRecord(root, stats);
    return stats;
}
