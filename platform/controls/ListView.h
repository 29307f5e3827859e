#pragma once
// A list of items shown as large icons with captions below. It reports every change
// of an item's caption, image or state (selected, focused) to OnChange: the items
// that lose a state before the items that gain one, and nothing when nothing changes.

#include "Control.h"

#include "platform/core/Collection.h"
#include "platform/graphics/ImageList.h"

#include <QPointer>

class QListWidget;
class QListWidgetItem;
class TListView;


class TListItem : public TPersistent {
    Q_OBJECT
public:
    QString Caption() const { return caption_; }
    void SetCaption(const QString& caption);
    int ImageIndex() const { return imageIndex_; }
    void SetImageIndex(int index);
    bool Selected() const { return selected_; }
    void SetSelected(bool selected);
    bool Focused() const { return focused_; }
    void SetFocused(bool focused);
    // Scrolls the list so that the whole item shows.
    void MakeVisible();
    int Index() const;
    TListView* ListView() const { return view_; }

private:
    friend class TListView;
    friend class TListItems;
    explicit TListItem(TListView* view);

    TListView* view_;
    QListWidgetItem* row_ = nullptr;
    QString caption_;
    int imageIndex_ = 0;
    bool selected_ = false;  // the states last reported, to tell changes apart
    bool focused_ = false;
};

class TListItems : public TPersistent {
    Q_OBJECT
public:
    ~TListItems() override;

    TListItem* Add();
    int Count() const { return static_cast<int>(items_.size()); }
    TListItem* Item(int index) const;
    void Clear();
    // Redrawing waits between these for a batch of changes.
    void BeginUpdate();
    void EndUpdate();

private:
    friend class TListView;
    friend class TListItem;
    explicit TListItems(TListView* view) : view_(view) {}

    TListView* view_;
    QList<TListItem*> items_;
    int updating_ = 0;
};

class TIconOptions : public TPersistent {
    Q_OBJECT
    Q_PROPERTY(bool AutoArrange MEMBER autoArrange)
    Q_PROPERTY(bool WrapText MEMBER wrapText)
public:
    using TPersistent::TPersistent;
    bool autoArrange = false;
    bool wrapText = true;
};

class TListColumn : public TCollectionItem {
    Q_OBJECT
    Q_PROPERTY(QString Caption MEMBER caption)
    Q_PROPERTY(int Width MEMBER width)
public:
    explicit TListColumn(TCollection* collection) { SetCollection(collection); }
    QString caption;
    int width = 50;
};

// Sender, Item (or none), Change.
using TLVChangeEvent = TEvent<TPersistent*, TListItem*, TItemChange>;

class TListView : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(TImageList* LargeImages READ LargeImages WRITE SetLargeImages)
    Q_PROPERTY(TIconOptions* IconOptions READ IconOptions)
    Q_PROPERTY(TCollection* Columns READ Columns)
    Q_PROPERTY(bool ColumnClick MEMBER columnClick_)
    Q_PROPERTY(bool FlatScrollBars MEMBER flatScrollBars_)
    Q_PROPERTY(bool ReadOnly MEMBER readOnly_)
public:
    Q_INVOKABLE explicit TListView(TComponent* owner = nullptr);
    ~TListView() override;

    TListItems* Items() { return &items_; }
    TListItem* Selected() const;
    TImageList* LargeImages() const { return largeImages_; }
    void SetLargeImages(TImageList* images);
    TIconOptions* IconOptions() { return &iconOptions_; }
    TCollection* Columns() { return &columns_; }
    QListWidget* ListWidget() const;

    TEventSlot* EventSlot(QStringView name) override;
    void SetBounds(int left, int top, int width, int height) override;

    TLVChangeEvent OnChange;

protected:
    void ApplyFont() override;

private:
    friend class TListItem;
    friend class TListItems;
    QListWidgetItem* MakeRow(TListItem* item);
    void RemoveRow(TListItem* item);
    void RefreshIcon(TListItem* item);
    void Change(TListItem* item, TItemChange change);
    // Compares what Qt shows selected and current with what was last reported, and
    // reports the differences: losses first, then gains.
    void SyncStates();
    void Batch(bool starting);
    // The cells follow the list's width, its font and the icons' size.
    void UpdateGrid();

    TListItems items_;
    QPointer<TImageList> largeImages_;
    TIconOptions iconOptions_;
    TCollection columns_;
    bool columnClick_ = true;
    bool flatScrollBars_ = false;
    bool readOnly_ = false;
    bool syncing_ = false;
    int batching_ = 0;
};
