#pragma once
// The document store: a non-visual component keeping named documents compressed in
// memory, found by position or by name, with totals over them.

#include "CompressionLevel.h"
#include "DaneItem.h"
#include "DaneItems.h"

#include "platform/core/Component.h"

#include <cstdint>

// Sender, Path, FileName.
using TExtractErrorEvent = TEvent<TPersistent*, const QString&, const QString&>;
// Sender, Path and FileName and CanExtract, all three changeable by the handler.
using TBeforeExtractEvent = TEvent<TPersistent*, QString&, QString&, bool&>;
// Sender, Path, FileName.
using TAfterExtractEvent = TEvent<TPersistent*, const QString&, const QString&>;

class TDane : public TComponent {
    Q_OBJECT
    Q_PROPERTY(int OriginalSize READ OriginalSize WRITE SetOriginalSize)
    Q_PROPERTY(QString Ratio READ Ratio WRITE SetRatio)
    Q_PROPERTY(int Size READ Size WRITE SetSize)
    Q_PROPERTY(TDaneItems* StoredItems READ StoredItems WRITE SetStoredItems)
public:
    Q_INVOKABLE explicit TDane(TComponent* owner = nullptr);
    ~TDane() override;

    // The store's own collection, the same object for the store's whole life.
    TDaneItems* StoredItems() const { return items_; }
    // Copies another collection's items into new, default-named items of this one.
    void SetStoredItems(TPersistent* items);

    // The item at that position, or none outside 0 to count - 1.
    TDaneItem* ItemAt(int index) const;
    // The first item whose name matches under the locale comparison, or none.
    TDaneItem* FindItem(QStringView name) const;

    // Totals over the items, computed on every read; writing them does nothing.
    std::int32_t Size() const;
    void SetSize(std::int32_t) {}
    std::int32_t OriginalSize() const;
    void SetOriginalSize(std::int32_t) {}
    QString Ratio() const;
    void SetRatio(const QString&) {}

    TEventSlot* EventSlot(QStringView name) override;

    // Persisted for the form stream; nothing raises them.
    TExtractErrorEvent OnExtractError;
    TBeforeExtractEvent OnBeforeExtract;
    TAfterExtractEvent OnAfterExtract;

private:
    TDaneItems* items_;
};
