#include "HitList.h"

#include "AccessibleNames.h"

#include <QApplication>
#include <QPainter>
#include <QScreen>
#include <QStyledItemDelegate>

#include <algorithm>

namespace {

enum Role { kExcerpt = Qt::UserRole, kMatchStart, kMatchLength, kTopic };

constexpr int kVisibleRows = 8;
constexpr int kContextBefore = 24;
constexpr int kExcerptLength = 120;

// Draws a row as excerpt, bold match, rest of the excerpt, and the topic at the right.
class HitRowDelegate : public QStyledItemDelegate {
public:
    using QStyledItemDelegate::QStyledItemDelegate;

    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override
    {
        QStyleOptionViewItem background = option;
        initStyleOption(&background, index);
        background.text.clear();
        const QWidget* widget = option.widget;
        QStyle* style = widget != nullptr ? widget->style() : QApplication::style();
        style->drawControl(QStyle::CE_ItemViewItem, &background, painter, widget);

        const bool chosen = option.state & QStyle::State_Selected;
        const QPalette::ColorRole textRole = chosen ? QPalette::HighlightedText : QPalette::Text;
        const QRect area = option.rect.adjusted(4, 0, -4, 0);
        const QString topic = index.data(kTopic).toString();
        QFont topicFont = option.font;
        topicFont.setItalic(true);
        // The rounded advance can fall short of the italic text's real width, which
        // would elide a name that fits: give it a character's slack.
        const QFontMetrics topicMetrics(topicFont);
        const int topicWidth = std::min(topicMetrics.horizontalAdvance(topic) + topicMetrics.averageCharWidth(),
                                        area.width() * 2 / 5);

        painter->save();
        painter->setPen(option.palette.color(QPalette::Active, textRole));
        painter->setFont(topicFont);
        const QRect topicArea(area.right() - topicWidth, area.top(), topicWidth, area.height());
        painter->drawText(topicArea, Qt::AlignRight | Qt::AlignVCenter,
                          topicMetrics.elidedText(topic, Qt::ElideRight, topicWidth));

        const QString excerpt = index.data(kExcerpt).toString();
        const int start = index.data(kMatchStart).toInt();
        const int length = index.data(kMatchLength).toInt();
        QFont bold = option.font;
        bold.setBold(true);
        int x = area.left();
        const int right = topicArea.left() - 8;
        const auto piece = [&](const QString& text, const QFont& font) {
            if (text.isEmpty() || x >= right) {
                return;
            }
            const QFontMetrics metrics(font);
            const QString shown = metrics.elidedText(text, Qt::ElideRight, right - x);
            painter->setFont(font);
            painter->drawText(QRect(x, area.top(), right - x, area.height()), Qt::AlignLeft | Qt::AlignVCenter, shown);
            x += metrics.horizontalAdvance(shown);
        };
        piece(excerpt.left(start), option.font);
        piece(excerpt.mid(start, length), bold);
        piece(excerpt.mid(start + length), option.font);
        painter->restore();
    }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const override
    {
        return {0, QFontMetrics(option.font).height() + 6};
    }
};

}  // namespace

QString HitList::ChosenRowText() const
{
    const QListWidgetItem* chosen = currentItem();
    return chosen != nullptr ? chosen->data(Qt::AccessibleTextRole).toString() : QString();
}

HitList::HitList(QWidget* owner) : QListWidget(owner)
{
    // A window of its own, so that it may reach past the shaped main window, yet one
    // that never takes the focus away from the edit.
    setWindowFlags(Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowDoesNotAcceptFocus);
    setAttribute(Qt::WA_ShowWithoutActivating);
    setFocusPolicy(Qt::NoFocus);
    setSelectionMode(QAbstractItemView::SingleSelection);
    setUniformItemSizes(true);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    setItemDelegate(new HitRowDelegate(this));
    // A window of its own takes the desktop's font for lists; it reads as part of the
    // window it belongs to.
    if (owner != nullptr) {
        setFont(owner->font());
    }
    connect(this, &QListWidget::itemClicked, this, [this](QListWidgetItem* item) {
        if (OnPicked) {
            OnPicked(row(item));
        }
    });
}

HitList::Excerpt HitList::ExcerptOf(const QString& paragraph, int offset, int length)
{
    int from = std::max(0, offset - kContextBefore);
    // Start at a word, unless the word is the match itself.
    if (from > 0) {
        const qsizetype space = paragraph.indexOf(u' ', from);
        if (space >= 0 && space < offset) {
            from = static_cast<int>(space) + 1;
        }
    }
    QString cut = paragraph.mid(from, std::max(kExcerptLength, offset - from + length));
    // One line per row: breaks and tabs show as the spaces they stand for.
    for (QChar& c : cut) {
        if (c.isSpace() || c == QChar::ObjectReplacementCharacter) {
            c = u' ';
        }
    }
    const QString ellipsis = from > 0 ? QStringLiteral("…") : QString();
    return {ellipsis + cut, static_cast<int>(ellipsis.size()) + offset - from, length};
}

void HitList::SetRows(const std::vector<Row>& rows, std::size_t partialFrom)
{
    clear();
    hits_.clear();
    for (std::size_t r = 0; r < rows.size(); ++r) {
        if (r == partialFrom) {
            auto* line = new QListWidgetItem(this);
            line->setData(Qt::DisplayRole, kPartialLine);
            line->setData(kExcerpt, kPartialLine);
            line->setFlags(Qt::NoItemFlags);
            hits_.push_back({});
        }
        const Row& row = rows[r];
        const Excerpt excerpt = ExcerptOf(row.paragraph, row.hit.place.offset, row.hit.length);
        auto* item = new QListWidgetItem(this);
        item->setData(Qt::DisplayRole, excerpt.text.mid(excerpt.matchStart, excerpt.matchLength));
        item->setData(kExcerpt, excerpt.text);
        item->setData(kMatchStart, excerpt.matchStart);
        item->setData(kMatchLength, excerpt.matchLength);
        item->setData(kTopic, row.topic);
        item->setToolTip(row.topic);
        item->setData(Qt::AccessibleTextRole, SpokenHitRow(excerpt.text, excerpt.matchStart, excerpt.matchLength, row.topic));
        hits_.push_back(row.hit);
    }
    // No row is chosen until the user moves to one: Return then goes to the next hit.
    setCurrentRow(-1);
}

bool HitList::IsPartialLine(int row) const
{
    return row >= 0 && row < count() && item(row)->flags() == Qt::NoItemFlags;
}

std::optional<Hit> HitList::ChosenHit() const
{
    const int row = currentRow();
    if (row < 0 || IsPartialLine(row)) {
        return std::nullopt;
    }
    return HitOfRow(row);
}

void HitList::Choose(const Hit& hit)
{
    for (int row = 0; row < count(); ++row) {
        if (!IsPartialLine(row) && HitOfRow(row).place == hit.place) {
            setCurrentRow(row);
            return;
        }
    }
}

int HitList::HeightOfRows() const
{
    const int rows = std::min(count(), kVisibleRows);
    const int rowHeight = std::max(sizeHintForRow(0), 1);
    return rows * rowHeight + 2 * frameWidth();
}

void HitList::ShowAt(QPoint topLeft, int width)
{
    resize(width, HeightOfRows());
    move(topLeft);
    show();
}

void HitList::MoveChoice(int steps)
{
    if (count() == 0) {
        return;
    }
    int chosen = std::clamp(currentRow() + steps, -1, count() - 1);
    // The line before the partial rows is passed over.
    if (IsPartialLine(chosen)) {
        chosen = chosen + (steps > 0 ? 1 : -1) < count() ? chosen + (steps > 0 ? 1 : -1) : chosen - 1;
    }
    if (chosen < 0) {
        setCurrentRow(-1);
        clearSelection();
        return;
    }
    setCurrentRow(chosen);
    scrollToItem(item(chosen));
}
