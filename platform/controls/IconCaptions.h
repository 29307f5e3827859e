#pragma once
// How an icon list shows its captions: under each icon, wrapped on up to two lines,
// the second one cut with an ellipsis only when the caption needs more; the selected
// item shows its whole caption, over whatever lies below it.

#include <QStringList>
#include <QStyledItemDelegate>

class QListView;

constexpr int kIconCaptionLines = 2;

// The caption broken into lines of at most width pixels, at word boundaries where it
// can be, anywhere inside a word too long for a line. With maxLines above 0 and more
// lines needed, the last line kept ends in an ellipsis.
QStringList CaptionLines(const QString& caption, const QFont& font, int width, int maxLines);

class IconCaptionDelegate : public QStyledItemDelegate {
public:
    explicit IconCaptionDelegate(QListView& view);

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;

    // The room a caption's lines take in the item's cell, under the icon's room.
    QRect CaptionRect(const QStyleOptionViewItem& option, const QStringList& lines) const;

private:
    QListView& view_;
};
