#pragma once
// One named document of a store, held compressed or plain in memory. The rest of the
// program never sees compressed bytes: it asks for the document with OpenContent.

#include "CompressionLevel.h"

#include "platform/core/Collection.h"
#include "platform/core/Events.h"
#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"

#include <QString>

#include <cstdint>

// Two items of one store may not share a name.
class EDaneError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr char16_t kDuplicateItemName[] = u"Taka nazwa danych już istnieje";

// A handler that is shown the stream an item reads from or writes to.
using TDaneEvent = TEvent<TPersistent*, TMemoryStream&>;

class TDaneItem : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(DaneTypes::TCompressionLevel Compression READ Compression WRITE SetCompression)
    Q_PROPERTY(int Tag READ Tag WRITE SetTag)
    Q_PROPERTY(QString Name READ Name WRITE SetName)
    Q_PROPERTY(QString FileName READ FileName WRITE SetFileName)
    Q_PROPERTY(int FileSize READ FileSize WRITE SetFileSize)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(QString Ratio READ Ratio WRITE SetRatio)
public:
    // Joins the collection, which names the item, and starts empty at clDefault.
    explicit TDaneItem(TCollection* collection = nullptr);
    // Releases the content, leaves the collection, then raises OnDestroy.
    ~TDaneItem() override;

    // Replaces the content by the source's bytes, encoded as Compression says.
    void PackFrom(TMemoryStream* source);
    // Writes the plain document into the destination at its position.
    void UnpackTo(TMemoryStream* destination);
    // Expands the item in place, once, and lends its own content stream at position 0.
    TMemoryStream* OpenContent();

    // Copies Tag and the stored bytes, with the level that says how to read them.
    void CopyTo(TPersistent* destination) override;

    // The "StoredItem" value of the form stream: a 32-bit length, then the bytes.
    void ReadStoredItem(TMemoryStream& stream);
    void WriteStoredItem(TMemoryStream& stream);
    bool ReadCustomValue(QStringView name, TValueReader& reader) override;

    TEventSlot* EventSlot(QStringView name) override;

    TCompressionLevel Compression() const { return compression_; }
    void SetCompression(TCompressionLevel level);

    int Tag() const { return tag_; }
    void SetTag(int tag) { tag_ = tag; }

    QString Name() const { return name_; }
    // Fails with "Taka nazwa danych już istnieje" when another item of the collection
    // has the name under the locale comparison; a change of letter case is ignored.
    void SetName(const QString& name);
    QString DisplayName() const override { return name_; }
    void SetDisplayName(const QString& name) override { SetName(name); }

    // Informational; taken only while the owning store is being read.
    QString FileName() const { return fileName_; }
    void SetFileName(const QString& fileName);
    std::int32_t FileSize() const { return fileSize_; }
    void SetFileSize(std::int32_t fileSize);

    // Derived from the content; the values the form stream carries are ignored.
    std::int32_t Size() const;
    void SetSize(std::int32_t) {}
    QString Ratio() const;
    void SetRatio(const QString&) {}

    const TMemoryStream& Content() const { return content_; }

    TNotifyEvent OnCreate;
    TNotifyEvent OnDestroy;
    TDaneEvent OnBeforeLoad;
    TDaneEvent OnBeforeSave;
    TNotifyEvent OnAfterLoad;
    TNotifyEvent OnAfterSave;

private:
    bool StoreIsLoading() const;
    void Recode(TCompressionLevel level);
    void Compress(TMemoryStream& source);
    void Expand(TMemoryStream& destination);

    int tag_ = 0;
    QString name_;
    QString fileName_;
    std::int32_t fileSize_ = 0;
    TMemoryStream content_;
    TCompressionLevel compression_ = clDefault;
};
