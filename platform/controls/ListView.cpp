/*
 * An icon-mode QListWidget paired with item objects, each TListItem owning one QListWidgetItem row
 * at the same index. Qt's selection and current-item signals, and the end of each batched mouse or
 * key step, call SyncStates. SyncStates compares Qt's state with each item's last-reported
 * selected_ and focused_ and raises OnChange for the differences. The syncing_ flag mutes these
 * reports while rows are removed and after destruction begins, and batching_ defers them until an
 * input step ends. UpdateGrid sizes the cells from the list's width, its font and the image list's
 * icons.
 */
#include "ListView.h"

#include "Application.h"
#include "FocusRing.h"
#include "IconCaptions.h"

#include <QKeyEvent>
#include <QListWidget>
#include <QMouseEvent>
#include <QPainter>

#include <functional>
#include <QScrollBar>
#include <QStyle>

namespace {

// Qt moves the selection and the current item in separate steps of one mouse press or
// key press; the list reports once the whole step is done, so that every loss comes
// before every gain.
class IconListWidget : public QListWidget {
public:
    explicit IconListWidget(std::function<void(bool)> batch) : batch_(std::move(batch)) {}

protected:
    // Each input event is bracketed by Batch(true) and Batch(false), so signals Qt emits in the
    // middle of an event report nothing until the event has been handled.
    void mousePressEvent(QMouseEvent* event) override { Batched([&] { QListWidget::mousePressEvent(event); }); }
    void mouseMoveEvent(QMouseEvent* event) override { Batched([&] { QListWidget::mouseMoveEvent(event); }); }
    void mouseReleaseEvent(QMouseEvent* event) override { Batched([&] { QListWidget::mouseReleaseEvent(event); }); }
    void keyPressEvent(QKeyEvent* event) override { Batched([&] { QListWidget::keyPressEvent(event); }); }

    void paintEvent(QPaintEvent* event) override
    {
        // After the base class has painted every item, the selected item is painted again on top,
        // with its full caption, so it lies over the neighbouring cells.
        QListWidget::paintEvent(event);
        QPainter painter(viewport());
        // The selected item's whole caption lies over the items below it.
        const QModelIndexList selected = selectionModel()->selectedIndexes();
        if (!selected.isEmpty()) {
            QStyleOptionViewItem option;
            initViewItemOption(&option);
            option.rect = visualRect(selected.first());
            option.state |= QStyle::State_Selected;
            option.state.setFlag(QStyle::State_Active, hasFocus());
            itemDelegate()->paint(&painter, option, selected.first());
        }
        PaintFocusFrame(painter, selected.isEmpty() ? QModelIndex() : selected.first());
    }

    // The item the keys act on (the selected one until the user moves the current
    // item) is framed while the list has the focus.
    void PaintFocusFrame(QPainter& painter, const QModelIndex& selected)
    {
        // The framed item is the current one if there is one, otherwise the selected one. Nothing
        // is framed when the list lacks focus or neither exists.
        const QModelIndex framed = currentIndex().isValid() ? currentIndex() : selected;
        if (!hasFocus() || !framed.isValid()) {
            return;
        }
        QPen pen(FocusRing::Colour(palette()), FocusRing::kWidth);
        pen.setJoinStyle(Qt::MiterJoin);
        painter.setPen(pen);
        painter.setBrush(Qt::NoBrush);
        // A pen is centred on the path it strokes. Insetting the rectangle by half the pen width
        // keeps the whole frame inside the item's cell.
        const qreal half = FocusRing::kWidth / 2.0;
        painter.drawRect(QRectF(visualRect(framed)).adjusted(half, half, -half, -half));
    }

    // The focus frame and the selected item's colours depend on hasFocus, so gaining or losing
    // focus repaints the viewport.
    void focusInEvent(QFocusEvent* event) override
    {
        QListWidget::focusInEvent(event);
        viewport()->update();
    }
    void focusOutEvent(QFocusEvent* event) override
    {
        QListWidget::focusOutEvent(event);
        viewport()->update();
    }

private:
    // Nested steps only raise the counter in TListView::Batch further. States are synchronised
    // once, when the outermost step ends.
    template <typename Step>
    void Batched(Step step)
    {
        batch_(true);
        step();
        batch_(false);
    }

    std::function<void(bool)> batch_;
};

}  // namespace

TListItem::TListItem(TListView* view) : view_(view) {}

// An unchanged caption reports nothing. A changed one updates the row's text, then reports ctText.
void TListItem::SetCaption(const QString& caption)
{
    if (caption == caption_) {
        return;
    }
    caption_ = caption;
    row_->setText(caption);
    view_->Change(this, ControlTypes::ctText);
}

void TListItem::SetImageIndex(int index)
{
    if (index == imageIndex_) {
        return;
    }
    imageIndex_ = index;
    view_->RefreshIcon(this);
    view_->Change(this, ControlTypes::ctImage);
}

// With single selection, selecting clears any other selection, and Deselect affects only this row.
// Qt's signal calls SyncStates first, so the explicit call afterwards finds nothing left to
// report.
void TListItem::SetSelected(bool selected)
{
    QListWidget* list = view_->ListWidget();
    const QModelIndex index = list->model()->index(Index(), 0);
    list->selectionModel()->select(index, selected ? QItemSelectionModel::ClearAndSelect : QItemSelectionModel::Deselect);
    view_->SyncStates();
}

void TListItem::SetFocused(bool focused)
{
    QListWidget* list = view_->ListWidget();
    const QModelIndex index = list->model()->index(Index(), 0);
    // NoUpdate moves the current item without touching the selection. Passing false clears the
    // current item, whichever row held it.
    list->selectionModel()->setCurrentIndex(focused ? index : QModelIndex(), QItemSelectionModel::NoUpdate);
    view_->SyncStates();
}

void TListItem::MakeVisible()
{
    QListWidget* list = view_->ListWidget();
    list->scrollTo(list->model()->index(Index(), 0), QAbstractItemView::EnsureVisible);
}

int TListItem::Index() const
{
    // The index is found by a linear search of the item list, and is -1 if the item is not in it.
    return static_cast<int>(view_->Items()->items_.indexOf(const_cast<TListItem*>(this)));
}

TListItems::~TListItems()
{
    qDeleteAll(items_);
}

TListItem* TListItems::Add()
{
    auto* item = new TListItem(view_);
    items_.append(item);
    // The row is added at the end of the list, as the item is, so item and row indices stay equal.
    item->row_ = view_->MakeRow(item);
    return item;
}

TListItem* TListItems::Item(int index) const
{
    if (index < 0 || index >= Count()) {
        throw Exception(FormatMessage(u"List index out of bounds (%d)", {QString::number(index)}));
    }
    return items_[index];
}

void TListItems::Clear()
{
    // Items are removed from the end, so the remaining items keep the same indices as their rows.
    // RemoveRow mutes state reports while each row goes.
    while (!items_.isEmpty()) {
        TListItem* item = items_.takeLast();
        view_->RemoveRow(item);
        delete item;
    }
}

void TListItems::BeginUpdate()
{
    // Only the outermost BeginUpdate and EndUpdate pair toggles repainting. An EndUpdate without a
    // matching BeginUpdate is ignored.
    if (updating_++ == 0) {
        view_->ListWidget()->setUpdatesEnabled(false);
    }
}

void TListItems::EndUpdate()
{
    if (updating_ > 0 && --updating_ == 0) {
        view_->ListWidget()->setUpdatesEnabled(true);
    }
}

TListView::TListView(TComponent* owner)
    : TWinControl(owner, new IconListWidget([this](bool starting) { Batch(starting); })),
      items_(this),
      columns_([](TCollection* collection) { return new TListColumn(collection); })
{
    QListWidget* list = ListWidget();
    list->setViewMode(QListView::IconMode);
    list->setMovement(QListView::Static);
    list->setResizeMode(QListView::Adjust);
    list->setFlow(QListView::LeftToRight);
    list->setWrapping(true);
    list->setWordWrap(true);
    list->setItemDelegate(new IconCaptionDelegate(*list));
    // Single selection means Selected finds at most one item.
    list->setSelectionMode(QAbstractItemView::SingleSelection);
    list->setEditTriggers(QAbstractItemView::NoEditTriggers);
    list->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    // A list that has never had a current item gets none from taking the focus either:
    // its items gain the focus state only from the user or from code.
    list->setCurrentIndex(QModelIndex());
    SetInitialColor(TColor::clWindow);
    // itemSelectionChanged repaints the viewport as well, because the previously selected item's
    // full caption may still be showing over other cells.
    connect(list, &QListWidget::itemSelectionChanged, this, [this] {
        // A whole caption may reach over other items: they are drawn anew.
        ListWidget()->viewport()->update();
        SyncStates();
    });
    connect(list, &QListWidget::currentItemChanged, this, [this] { SyncStates(); });
}

TListView::~TListView()
{
    // Qt's own rows go with the widget; reports about them must not run any more.
    syncing_ = true;
}

QListWidget* TListView::ListWidget() const
{
    return static_cast<QListWidget*>(Widget());
}

TListItem* TListView::Selected() const
{
    // This returns the first item whose last-reported state is selected. It reads the cached
    // state, not Qt's.
    for (TListItem* item : items_.items_) {
        if (item->Selected()) {
            return item;
        }
    }
    return nullptr;
}

void TListView::SetLargeImages(TImageList* images)
{
    largeImages_ = images;
    UpdateGrid();
    for (TListItem* item : items_.items_) {
        RefreshIcon(item);
    }
}

// The grid follows the list's width, so each resize recalculates it.
void TListView::SetBounds(int left, int top, int width, int height)
{
    TWinControl::SetBounds(left, top, width, height);
    UpdateGrid();
}

void TListView::ApplyFont()
{
    TWinControl::ApplyFont();
    UpdateGrid();
}

void TListView::UpdateGrid()
{
    if (largeImages_ == nullptr) {
        return;
    }
    // A cell as wide as the list leaves inside its frame beside its scroll bar, as high
    // as the icon and two lines of caption.
    QListWidget* list = ListWidget();
    const QSize icon(largeImages_->Width(), largeImages_->Height());
    const int captions = kIconCaptionLines * QFontMetrics(Font()->ToQFont()).lineSpacing();
    // Example: a list 300 wide with a 2-pixel frame and a 16-pixel scroll bar leaves room of 280.
    // With 32×32 icons and a line spacing of 16, the cell becomes 280 × (32 + 32 + 8) = 280 × 72.
    // A cell is never narrower than the icon's width plus 8.
    const int room = Width() - 2 * list->frameWidth() - list->style()->pixelMetric(QStyle::PM_ScrollBarExtent, nullptr, list);
    list->setIconSize(icon);
    list->setGridSize(QSize(qMax(icon.width() + 8, room), icon.height() + captions + 8));
}

TEventSlot* TListView::EventSlot(QStringView name)
{
    return name == u"OnChange" ? &OnChange : TWinControl::EventSlot(name);
}

QListWidgetItem* TListView::MakeRow(TListItem* item)
{
    auto* row = new QListWidgetItem(ListWidget());
    row->setTextAlignment(Qt::AlignHCenter | Qt::AlignTop);
    // row_ is set here before RefreshIcon, which does nothing for an item without a row.
    item->row_ = row;
    RefreshIcon(item);
    return row;
}

void TListView::RemoveRow(TListItem* item)
{
    // Deleting a row can change Qt's selection or current item. syncing_ mutes the reports those
    // signals would trigger.
    syncing_ = true;
    delete item->row_;
    item->row_ = nullptr;
    syncing_ = false;
}

void TListView::RefreshIcon(TListItem* item)
{
    if (item->row_ == nullptr) {
        return;
    }
    // With no image list, or with an index that yields a null image, the row shows no icon.
    const QImage image = largeImages_ != nullptr ? largeImages_->Image(item->imageIndex_) : QImage();
    item->row_->setIcon(image.isNull() ? QIcon() : QIcon(QPixmap::fromImage(image)));
}

void TListView::Change(TListItem* item, TItemChange change)
{
    // Reports go out only when a handler is set, and the handler runs inside the application's
    // Guard.
    if (OnChange) {
        Application()->Guard([&] { OnChange(this, item, change); });
    }
}

void TListView::Batch(bool starting)
{
    // Example: a mouse press raises the count to 1. The selection and current-item signals fired
    // during the press return early, and the drop back to 0 runs SyncStates once.
    batching_ += starting ? 1 : -1;
    if (batching_ == 0) {
        SyncStates();
    }
}

void TListView::SyncStates()
{
    if (syncing_ || batching_ > 0) {
        return;
    }
    // Every item's cached state is updated before any report is sent. A handler that changes the
    // selection therefore starts a new SyncStates that sees only the changes it made.
    syncing_ = true;
    const QListWidgetItem* current = ListWidget()->currentItem();
    QList<TListItem*> losers;
    QList<TListItem*> gainers;
    for (TListItem* item : items_.items_) {
        const bool selected = item->row_->isSelected();
        const bool focused = item->row_ == current;
        if (selected == item->selected_ && focused == item->focused_) {
            continue;
        }
        // An item that both loses and gains a state goes to losers and is reported once. Example:
        // an item previously selected but not focused, now focused but not selected.
        const bool lost = (item->selected_ && !selected) || (item->focused_ && !focused);
        item->selected_ = selected;
        item->focused_ = focused;
        (lost ? losers : gainers).append(item);
    }
    syncing_ = false;
    // Without a current item a reader that comes to the list hears no item: the
    // selected one is the list's description until the user moves to one.
    const TListItem* chosen = Selected();
    // The description holds the selected item's caption only while there is no current item.
    // Otherwise it is cleared.
    ListWidget()->setAccessibleDescription(current == nullptr && chosen != nullptr ? chosen->Caption() : QString());
    // Each changed item gets a single ctState report, losers first, then gainers, each in list
    // order.
    for (TListItem* item : losers + gainers) {
        Change(item, ControlTypes::ctState);
    }
}
