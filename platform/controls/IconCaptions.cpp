/*
 * Lays out and paints icon-list cells, with the icon centred at the top and the caption wrapped
 * below it. CaptionLines breaks a caption into lines. The delegate uses it, limiting an unselected
 * item to kIconCaptionLines lines and giving a selected item every line. Before painting,
 * CaptionRect measures the block the chosen lines take. sizeHint reserves room for the icon plus
 * two caption lines, so a selected caption with more lines paints past the bottom of its cell.
 */
#include "IconCaptions.h"

#include <QApplication>
#include <QListView>
#include <QPainter>
#include <QTextLayout>

namespace {

constexpr int kMargin = 2;

// The room for text inside the cell, minus a margin on each side, kept at 1 or more so a very
// narrow cell still gives the layout a positive width.
int TextWidth(const QStyleOptionViewItem& option)
{
    return qMax(1, option.rect.width() - 2 * kMargin);
}

}  // namespace

QStringList CaptionLines(const QString& caption, const QFont& font, int width, int maxLines)
{
    // Each created line records where it starts in the caption. The caption's length is then added
    // as a final start, so line i runs from starts[i] to starts[i + 1].
    QTextLayout layout(caption, font);
    QTextOption wrapping;
    wrapping.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(wrapping);
    QList<int> starts;
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        starts.append(line.textStart());
    }
    layout.endLayout();
    starts.append(static_cast<int>(caption.size()));

    // A maxLines of 0 or less keeps every line. Otherwise at most maxLines lines are kept.
    const qsizetype shown = maxLines > 0 ? qMin<qsizetype>(maxLines, starts.size() - 1) : starts.size() - 1;
    QStringList lines;
    for (qsizetype i = 0; i < shown; ++i) {
        lines.append(caption.mid(starts[i], starts[i + 1] - starts[i]).trimmed());
    }
    // Example: with maxLines 2 and four lines needed, starts holds five entries and shown is 2.
    // The second line is replaced by the whole text from its own start to the end, elided to
    // width, so the ellipsis closes the last visible line.
    if (shown < starts.size() - 1) {
        const QString rest = caption.mid(starts[shown - 1]).trimmed();
        lines.last() = QFontMetrics(font).elidedText(rest, Qt::ElideRight, width);
    }
    return lines;
}

IconCaptionDelegate::IconCaptionDelegate(QListView& view) : QStyledItemDelegate(&view), view_(view) {}

// Example: with a 32-pixel icon and a line spacing of 16, the height is 2 + 32 + 2 + 32 + 2 = 70.
// The width is the grid's width when one is set, otherwise the icon's width plus 16.
QSize IconCaptionDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    const QSize icon = view_.iconSize();
    const int height = kMargin + icon.height() + kMargin + kIconCaptionLines * option.fontMetrics.lineSpacing() + kMargin;
    const int width = view_.gridSize().isValid() ? view_.gridSize().width() : icon.width() + 8 * kMargin;
    return {width, height};
}

// The rectangle is as wide as the widest line plus a margin on each side and is centred in the
// cell. Its top sits one margin below the icon's room.
QRect IconCaptionDelegate::CaptionRect(const QStyleOptionViewItem& option, const QStringList& lines) const
{
    int width = 0;
    for (const QString& line : lines) {
        width = qMax(width, option.fontMetrics.horizontalAdvance(line));
    }
    const int top = option.rect.top() + kMargin + view_.iconSize().height() + kMargin;
    const int height = static_cast<int>(lines.size()) * option.fontMetrics.lineSpacing();
    QRect rect(0, top, width + 2 * kMargin, height);
    rect.moveLeft(option.rect.left() + (option.rect.width() - rect.width()) / 2);
    return rect;
}

void IconCaptionDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    QStyleOptionViewItem item = option;
    initStyleOption(&item, index);
    const bool selected = item.state.testFlag(QStyle::State_Selected);
    // The colours come from the Active group only while the item's state is Active, so a list
    // without focus shows its selection in Inactive colours.
    const QPalette::ColorGroup group = item.state.testFlag(QStyle::State_Active) ? QPalette::Active : QPalette::Inactive;

    painter->save();
    const QSize icon = view_.iconSize();
    const QPoint iconAt(item.rect.left() + (item.rect.width() - icon.width()) / 2, item.rect.top() + kMargin);
    item.icon.paint(painter, QRect(iconAt, icon));

    // A selected item passes 0 as maxLines, so its whole caption is drawn. The highlight fill
    // behind it then covers whatever is painted beneath.
    const QStringList lines = CaptionLines(item.text, item.font, TextWidth(item), selected ? 0 : kIconCaptionLines);
    const QRect caption = CaptionRect(item, lines);
    if (selected) {
        painter->fillRect(caption, item.palette.brush(group, QPalette::Highlight));
        painter->setPen(item.palette.color(group, QPalette::HighlightedText));
    } else {
        painter->setPen(item.palette.color(group, QPalette::Text));
    }
    painter->setFont(item.font);
    // Lines are drawn one line spacing apart, each centred across the caption rectangle's width.
    QRect line(caption.left(), caption.top(), caption.width(), item.fontMetrics.lineSpacing());
    for (const QString& text : lines) {
        painter->drawText(line, Qt::AlignHCenter | Qt::AlignTop, text);
        line.translate(0, line.height());
    }
    painter->restore();
}
