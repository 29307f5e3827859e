/*
 * Keeps one document's bytes and moves them between plain and stored form. PackFrom encodes a
 * source: Compress puts a 4-byte little-endian length in front of the document, and both go into
 * one zlib stream. UnpackTo reverses this through Expand, which checks the length before it writes
 * and restores the destination if expansion fails. Recode unpacks under the old level and repacks
 * under the new one, and rolls back if packing fails. The form stream carries the stored bytes
 * unchanged through ReadStoredItem and WriteStoredItem, and the setters consult the owning store's
 * loading state.
 */
#include "DaneItem.h"

#include "Ratio.h"
#include "ZlibStreams.h"

#include "platform/core/Component.h"
#include "platform/core/TextCompare.h"
#include "platform/core/ValueReader.h"

#include <QtEndian>

#include <limits>
#include <utility>

TDaneItem::TDaneItem(TCollection* collection)
{
    SetCollection(collection);
}

TDaneItem::~TDaneItem()
{
    // The content is cleared before the item leaves its collection and before OnDestroy runs, so
    // the handler sees an empty item that belongs to no collection.
    content_.Clear();
    SetCollection(nullptr);
    if (OnDestroy) {
        // A destructor cannot pass a failure on; a handler that fails here is ignored.
        try {
            OnDestroy(this);
        } catch (...) {
        }
    }
}

void TDaneItem::PackFrom(TMemoryStream* source)
{
    content_.Clear();
    // A null or empty source leaves the item empty. Compress therefore never sees zero bytes, and
    // empty content means an empty document at every level.
    if (source == nullptr || source->Size() == 0) {
        return;
    }
    // The source is rewound before OnBeforeLoad sees it, so packing starts from the first byte
    // whatever position the caller left.
    source->SetPosition(0);
    if (OnBeforeLoad) {
        OnBeforeLoad(this, *source);
    }
    if (compression_ == clNone) {
        content_.CopyFrom(*source, 0);
    } else {
        Compress(*source);
    }
    if (OnAfterLoad) {
        OnAfterLoad(this);
    }
}

void TDaneItem::Compress(TMemoryStream& source)
{
    const qint64 length = source.Size();
    // The length must fit the signed 32-bit header written below.
    if (length > std::numeric_limits<std::int32_t>::max()) {
        throw ECompressionError(QStringLiteral("Compression error: the document is too large"));
    }
    const std::span<const char> document = source.Remaining();
    // If fewer bytes can be read than the stream's size, this fails as a read error instead of
    // packing a short document.
    if (static_cast<qint64>(document.size()) < length) {
        throw EStreamError(QString::fromUtf16(kStreamReadError));
    }
    char header[4];
    // The length goes first, inside the compressed stream. A 1000-byte document is deflated as the
    // bytes E8 03 00 00 followed by the document.
    qToLittleEndian(static_cast<std::int32_t>(length), header);

    // Output builds in a local stream, and content_ receives it only after Finish has succeeded.
    TMemoryStream packed;
    Deflater deflater(ZlibLevel(compression_));
    deflater.Write(header, packed);
    deflater.Write(document.first(static_cast<std::size_t>(length)), packed);
    deflater.Finish(packed);
    // The source is left past the document, as a read of it would leave it.
    source.SetPosition(source.Position() + length);

    content_ = std::move(packed);
    // fileSize_ records the plain length that Ratio divides by.
    fileSize_ = static_cast<std::int32_t>(length);
}

void TDaneItem::UnpackTo(TMemoryStream* destination)
{
    if (destination == nullptr) {
        return;
    }
    // The content is rewound before the handler sees the destination.
    content_.SetPosition(0);
    if (OnBeforeSave) {
        OnBeforeSave(this, *destination);
    }
    // Empty content is copied as it is at any level, which matches PackFrom never compressing an
    // empty document.
    if (compression_ != clNone && content_.Size() > 0) {
        Expand(*destination);
    } else {
        destination->CopyFrom(content_, 0);
    }
    if (OnAfterSave) {
        OnAfterSave(this);
    }
}

void TDaneItem::Expand(TMemoryStream& destination)
{
    // The span covers the whole content, whatever its current position.
    const std::span<const char> compressed(content_.Bytes().constData(),
                                           static_cast<std::size_t>(content_.Size()));
    Inflater inflater(compressed);
    char header[4];
    // The first four expanded bytes are the length that Compress wrote.
    inflater.ReadExactly(header);
    const std::int32_t length = qFromLittleEndian<std::int32_t>(header);
    if (length < 0) {
        throw EDecompressionError(QStringLiteral("Decompression error: the document length is negative"));
    }
    // A claimed length above 256 MiB is refused before any room is made.
    if (length > kMaxExpandedDocument) {
        throw EDecompressionError(QStringLiteral("Decompression error: the document is too large"));
    }
    // A length the compressed bytes cannot possibly deliver is refused before any
    // room is made for it.
    if (length > MaxInflatedSize(content_.Size())) {
        throw EDecompressionError(QStringLiteral("Decompression error: the data ends before the document does"));
    }
    // A zero length still runs the stream to its trailer, so damage after the header is caught.
    // Nothing is written.
    if (length == 0) {
        inflater.ReadToEnd(kMaxCheckedTail);
        return;
    }
    // The expansion goes straight into the destination; what it covers of bytes the
    // destination already held is kept aside until the expansion has succeeded.
    const qint64 sizeBefore = destination.Size();
    const qint64 start = destination.Position();
    // mid clips at the end. With a 10-byte destination at position 8 and a length of 100, only
    // bytes 8 and 9 are kept aside.
    const QByteArray overwritten = destination.Bytes().mid(start, length);
    // The window opens length bytes at the destination's position, and CommitWrite later decides
    // how many of them count.
    std::span<char> window = destination.WriteWindow(length);
    try {
        inflater.ReadExactly(window);
        inflater.ReadToEnd(kMaxCheckedTail);
    } catch (...) {
        // Only the bytes kept aside go back into the window. Bytes past the old end are dropped
        // when the size is restored.
        std::copy(overwritten.cbegin(), overwritten.cend(), window.begin());
        // Committing nothing closes the window, and the old size and position are put back before
        // the error propagates.
        destination.CommitWrite(0);
        destination.SetSize(sizeBefore);
        destination.SetPosition(start);
        throw;
    }
    // The destination advances by length only after the whole document and its checked tail have
    // expanded.
    destination.CommitWrite(length);
}

TMemoryStream* TDaneItem::OpenContent()
{
    // Expands even while the store is still being read: relabelling compressed bytes
    // as plain would hand the caller the wrong document.
    Recode(clNone);
    // Recode has left content_ plain, so the caller reads the document itself from its start.
    content_.SetPosition(0);
    return &content_;
}

void TDaneItem::SetCompression(TCompressionLevel level)
{
    // Outside loading, a change of level re-encodes the stored bytes at once.
    if (StoreIsLoading()) {
        // The bytes arriving from the form stream are taken as they are; the level
        // only says how to read them.
        compression_ = level;
        return;
    }
    Recode(level);
}

void TDaneItem::Recode(TCompressionLevel level)
{
    // An unchanged level leaves the bytes alone, so calling this again costs nothing.
    if (level == compression_) {
        return;
    }
    TMemoryStream plain;
    // The bytes are expanded under the current level before compression_ changes, because they can
    // only be read under the level they were stored with.
    UnpackTo(&plain);

    const TCompressionLevel oldLevel = compression_;
    // The old bytes, level and plain length are kept so that a failed repack leaves the item
    // exactly as it was.
    const TMemoryStream oldContent = content_;
    const std::int32_t oldFileSize = fileSize_;
    compression_ = level;
    try {
        PackFrom(&plain);
    } catch (...) {
        compression_ = oldLevel;
        content_ = oldContent;
        fileSize_ = oldFileSize;
        throw;
    }
}

void TDaneItem::CopyTo(TPersistent* destination)
{
    auto* item = qobject_cast<TDaneItem*>(destination);
    if (item == nullptr) {
        ThrowAssignError(this, destination);
    }
    // Copying onto itself would clear the content before reading it, so that case is skipped.
    if (item == this) {
        return;
    }
    // Name, FileName and FileSize are not copied, so the receiving item keeps its own.
    item->tag_ = tag_;
    item->content_.Clear();
    item->content_.CopyFrom(content_, 0);
    // The bytes are only readable under the level they were stored with.
    item->compression_ = compression_;
}

void TDaneItem::ReadStoredItem(TMemoryStream& stream)
{
    const std::int32_t length = stream.ReadInt32();
    // The length is checked against the bytes left before anything is cleared. A field of -1, or
    // one longer than the rest of the stream, fails as a read error.
    if (length < 0 || length > stream.Size() - stream.Position()) {
        throw EStreamError(QString::fromUtf16(kStreamReadError));
    }
    content_.Clear();
    if (length > 0) {
        content_.CopyFrom(stream, length);
    }
}

void TDaneItem::WriteStoredItem(TMemoryStream& stream)
{
    content_.SetPosition(0);
    // Size is the stored byte count, so the length written always matches the bytes that follow,
    // and ReadStoredItem takes them back unchanged.
    stream.WriteInt32(Size());
    stream.Write(content_.Bytes().constData(), content_.Size());
}

bool TDaneItem::ReadCustomValue(QStringView name, TValueReader& reader)
{
    // Every other name goes to the base reader.
    if (name != u"StoredItem") {
        return TCollectionItem::ReadCustomValue(name, reader);
    }
    TMemoryStream value = reader.ReadBinary();
    // The binary value is parsed as a length field followed by that many bytes.
    ReadStoredItem(value);
    return true;
}

TEventSlot* TDaneItem::EventSlot(QStringView name)
{
    // The six item events are found by exact name; any other name goes to the base class.
    const std::pair<QStringView, TEventSlot*> byName[] = {
        {u"OnCreate", &OnCreate},         {u"OnDestroy", &OnDestroy},
        {u"OnBeforeLoad", &OnBeforeLoad}, {u"OnBeforeSave", &OnBeforeSave},
        {u"OnAfterLoad", &OnAfterLoad},   {u"OnAfterSave", &OnAfterSave},
    };
    for (const auto& [slotName, slot] : byName) {
        if (slotName == name) {
            return slot;
        }
    }
    return TCollectionItem::EventSlot(name);
}

void TDaneItem::SetName(const QString& name)
{
    // An equal name under the locale comparison returns here, so the spelling stored before is
    // kept and Changed is not raised.
    if (SameTextLocale(name, name_)) {
        return;
    }
    if (TCollection* collection = Collection()) {
        for (int i = 0; i < collection->Count(); ++i) {
            TCollectionItem* other = collection->Items(i);
            // Other items are compared through DisplayName, which for these items is their name.
            if (other != this && SameTextLocale(name, other->DisplayName())) {
                throw EDaneError(QString::fromUtf16(kDuplicateItemName));
            }
        }
    }
    name_ = name;
    // Changed runs only after the new name is stored.
    Changed();
}

void TDaneItem::SetFileName(const QString& fileName)
{
    // Outside loading, the value is dropped without any error.
    if (StoreIsLoading()) {
        fileName_ = fileName;
    }
}

void TDaneItem::SetFileSize(std::int32_t fileSize)
{
    // Sizes read from the form stream are kept as they are, even when they disagree with the
    // content.
    if (StoreIsLoading()) {
        fileSize_ = fileSize;
    }
}

std::int32_t TDaneItem::Size() const
{
    // This is the stored byte count, compressed or plain, narrowed to 32 bits.
    return static_cast<std::int32_t>(content_.Size());
}

QString TDaneItem::Ratio() const
{
    // Stored bytes are divided by the recorded plain length; a fileSize_ of 0 gives "100%".
    return FormatRatio(Size(), fileSize_);
}

bool TDaneItem::StoreIsLoading() const
{
    const TCollection* collection = Collection();
    // The owner is the store that TDaneItems returns. An item outside any collection, or whose
    // owner is not a component, counts as not loading.
    const auto* store = collection != nullptr ? qobject_cast<TComponent*>(collection->GetOwner())
                                              : nullptr;
    return store != nullptr && store->IsLoading();
}
