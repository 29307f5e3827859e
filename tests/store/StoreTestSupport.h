#pragma once
// Fixtures for the store tests: zlib streams made independently of the store, items
// filled the way the form stream reader fills them, and a log of an item's handlers.

#include "store/Dane.h"

#include "support/QtPrinters.h"
#include "support/ZlibFixtures.h"

#include <QtEndian>

#include <zlib.h>

#include <string>
#include <vector>

// A zlib stream of the document framed as a compressed item holds it: N, then N bytes.
inline QByteArray CompressedDocument(const QByteArray& document, int level = Z_BEST_COMPRESSION)
{
    return ZlibOf(Framed(static_cast<qint32>(document.size()), document), level);
}

inline QByteArray Expanded(const QByteArray& zlibStream)
{
    QByteArray out(1 << 20, Qt::Uninitialized);
    uLongf size = static_cast<uLongf>(out.size());
    const int code = uncompress(reinterpret_cast<Bytef*>(out.data()), &size,
                                reinterpret_cast<const Bytef*>(zlibStream.constData()),
                                static_cast<uLong>(zlibStream.size()));
    return code == Z_OK ? out.left(static_cast<qsizetype>(size)) : QByteArray("<not a zlib stream>");
}

// The "StoredItem" value of the form stream for these stored bytes.
inline QByteArray StoredItemValue(const QByteArray& stored)
{
    QByteArray value(4, Qt::Uninitialized);
    qToLittleEndian(static_cast<qint32>(stored.size()), value.data());
    return value + stored;
}

inline QByteArray Bytes(TMemoryStream& stream)
{
    return stream.Bytes();
}

inline QByteArray PlainDocument(TDaneItem& item)
{
    TMemoryStream plain;
    item.UnpackTo(&plain);
    return plain.Bytes();
}

// Adds an item as the form stream reader does: while the store is loading, its level,
// file name and size are taken as they come and the stored bytes are taken as held.
inline TDaneItem* AddReadItem(TDane& store, const QString& name, TCompressionLevel level,
                              const QByteArray& stored, qint32 fileSize)
{
    const bool wasLoading = store.IsLoading();
    store.BeginLoading();
    TDaneItem* item = store.StoredItems()->Add();
    item->SetCompression(level);
    item->SetName(name);
    item->SetFileName(name + QStringLiteral(".rtf"));
    item->SetFileSize(fileSize);
    TMemoryStream value(StoredItemValue(stored));
    item->ReadStoredItem(value);
    if (!wasLoading) {
        store.Loaded();
    }
    return item;
}

// Records the item's handlers in the order they are raised.
struct HandlerLog {
    std::vector<std::string> calls;

    void Attach(TDaneItem& item)
    {
        item.OnBeforeLoad = [this](TPersistent*, TMemoryStream&) { calls.push_back("BeforeLoad"); };
        item.OnAfterLoad = [this](TPersistent*) { calls.push_back("AfterLoad"); };
        item.OnBeforeSave = [this](TPersistent*, TMemoryStream&) { calls.push_back("BeforeSave"); };
        item.OnAfterSave = [this](TPersistent*) { calls.push_back("AfterSave"); };
    }
};

using Calls = std::vector<std::string>;
