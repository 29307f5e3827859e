#include "RichTextView.h"

#include "CopiedHtml.h"
#include "DocumentText.h"
#include "DocumentZoom.h"
#include "FormulaMenu.h"
#include "FormulaMimeData.h"
#include "FormulaPictureHandler.h"
#include "PictureFormat.h"
#include "RichTextAccessible.h"
#include "ToolTipLines.h"

#include <QAbstractTextDocumentLayout>
#include <QContextMenuEvent>
#include <QHelpEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextFrame>
#include <QToolTip>
#include <QWheelEvent>

#include <algorithm>
#include <array>
#include <utility>

namespace {

constexpr std::array<double, 14> kZoomLevels = {0.5, 0.67, 0.75, 0.8, 0.9, 1.0, 1.1, 1.25, 1.5, 1.75, 2.0, 2.5, 3.0, 4.0};
static_assert(kZoomLevels.back() == kLargestZoom);
constexpr double kSelectionBarWidth = 10.0;

QTextCharFormat FormatOfCharacter(const QTextDocument& document, int position)
{
    const QTextBlock block = document.findBlock(position);
    for (auto it = block.begin(); !it.atEnd(); ++it) {
        const QTextFragment fragment = it.fragment();
        if (fragment.contains(position)) {
            return fragment.charFormat();
        }
    }
    return {};
}

double NextZoom(double zoom, int direction)
{
    if (direction > 0) {
        const auto next = std::upper_bound(kZoomLevels.begin(), kZoomLevels.end(), zoom + 1e-6);
        return next != kZoomLevels.end() ? *next : kZoomLevels.back();
    }
    const auto next = std::lower_bound(kZoomLevels.begin(), kZoomLevels.end(), zoom - 1e-6);
    return next != kZoomLevels.begin() ? *std::prev(next) : kZoomLevels.front();
}

}  // namespace

RichTextView::RichTextView(QWidget* parent) : QTextEdit(parent)
{
    setReadOnly(true);
    setUndoRedoEnabled(false);
    // A fixed vertical scroll bar spares Qt a second layout pass when a long
    // document turns the bar on; documents are read wrapped to the width. Only a
    // picture wider than the view (or a zoomed one) needs the horizontal bar.
    setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    setHorizontalScrollBarPolicy(Qt::ScrollBarAsNeeded);
    viewport()->setMouseTracking(true);
    // Screen readers read pictures as their alternative text, in offsets of their own.
    InstallRichTextAccessibility();
}

void RichTextView::ShowDocument(std::unique_ptr<QTextDocument> document)
{
    make_ = nullptr;
    Prepare(*document);
    pending_ = std::move(document);
    Replaced();
}

void RichTextView::ShowDocumentLater(DocumentMaker make)
{
    pending_.reset();
    make_ = std::move(make);
    Replaced();
}

void RichTextView::Prepare(QTextDocument& document) const
{
    if (zoom_ != 1.0) {
        ApplyZoom(document, zoom_);
    }
    ApplySelectionBar(document);
    // With a null page size Qt does not lay the document out at no width when the
    // editor takes it; the editor then sets its width and lays it out once.
    document.setPageSize(QSizeF(0, 0));
}

void RichTextView::MakePending() const
{
    if (make_) {
        std::unique_ptr<QTextDocument> document = std::exchange(make_, nullptr)();
        Prepare(*document);
        pending_ = std::move(document);
    }
}

void RichTextView::Replaced()
{
    // The mark belongs to the document it was set in, shown or not yet.
    if (!hitMark_.isNull()) {
        hitMark_ = QTextCursor();
        viewport()->update();
    }
    if (isVisible() && !attachQueued_) {
        // Shown when the event loop comes back, ahead of the paint: a document that is
        // replaced before then (a topic click loads the previous topic again, then the
        // new one) is never laid out or painted.
        attachQueued_ = true;
        QMetaObject::invokeMethod(
            this,
            [this] {
                attachQueued_ = false;
                AttachPending();
            },
            Qt::QueuedConnection);
    }
}

QTextDocument* RichTextView::Document() const
{
    MakePending();
    return pending_ ? pending_.get() : document();
}

void RichTextView::AttachPending()
{
    MakePending();
    if (!pending_) {
        return;
    }
    // QTextEdit frees only the document it made itself; the ones shown here are ours.
    std::unique_ptr<QTextDocument> previous(document()->parent() == this ? document() : nullptr);
    pending_->setParent(this);
    setDocument(pending_.release());
    DrawFormulasFromOutlines(*document());
    pressedLink_ = LinkRange();
    pressedButton_ = Qt::NoButton;
    setTextCursor(QTextCursor(this->document()));
    verticalScrollBar()->setValue(0);
    horizontalScrollBar()->setValue(0);
}

void RichTextView::SetHideSelection(bool hide)
{
    hideSelection_ = hide;
    viewport()->update();
}

void RichTextView::SetSelectionBar(bool on)
{
    selectionBar_ = on;
    // A document still to be made takes the setting when it is made.
    if (DocumentMade()) {
        ApplySelectionBar(*Document());
    }
}

void RichTextView::ApplySelectionBar(QTextDocument& document) const
{
    QTextFrame* root = document.rootFrame();
    QTextFrameFormat format = root->frameFormat();
    const double margin = document.documentMargin() + (selectionBar_ ? kSelectionBarWidth : 0.0);
    // A new frame format lays the whole document out again; only change it when needed.
    if (format.leftMargin() != margin) {
        format.setLeftMargin(margin);
        root->setFrameFormat(format);
    }
}

void RichTextView::SetHitMark(int start, int end)
{
    AttachPending();
    const int last = document()->characterCount() - 1;
    hitMark_ = QTextCursor(document());
    hitMark_.setPosition(std::clamp(start, 0, last));
    hitMark_.setPosition(std::clamp(end, 0, last), QTextCursor::KeepAnchor);
    viewport()->update();
}

QColor RichTextView::HitMarkColor()
{
    // A highlighter's yellow, no selection colour of any usual palette.
    return QColor(255, 221, 0);
}

double RichTextView::PictureBottomAfter(const QTextBlock& block) const
{
    // A formula stands beside its caption, follows it directly, or follows a line or
    // two more of text; an empty paragraph ends the entry, and the formula's search.
    QTextBlock next = block;
    for (int step = 0; step < 4 && next.isValid() && next.length() > 1; ++step, next = next.next()) {
        for (auto it = next.begin(); !it.atEnd(); ++it) {
            if (IsPicture(it.fragment().charFormat())) {
                return document()->documentLayout()->blockBoundingRect(next).bottom();
            }
        }
    }
    return -1.0;
}

void RichTextView::ScrollToUpperThird(int start, int end)
{
    AttachPending();
    QAbstractTextDocumentLayout* layout = document()->documentLayout();
    const QTextBlock block = document()->findBlock(start);
    if (!block.isValid()) {
        return;
    }
    const double top = layout->blockBoundingRect(block).top();
    QTextCursor rangeEnd(document());
    rangeEnd.setPosition(std::clamp(end, 0, document()->characterCount() - 1));
    const double rangeBottom = cursorRect(rangeEnd).bottom() + verticalScrollBar()->value();
    const double height = viewport()->height();
    // The paragraph's top goes to the top edge, just below the document's margin...
    double value = top - document()->documentMargin();
    // ...unless the formula after it would then be cut: it rises until it shows, as
    // far as the paragraph's top allows...
    const double pictureBottom = PictureBottomAfter(block);
    if (pictureBottom - value > height) {
        value = std::min(pictureBottom - height, top);
    }
    // ...and the found words show in any case.
    if (rangeBottom - value > height) {
        value = rangeBottom - height;
    }
    verticalScrollBar()->setValue(static_cast<int>(value + 0.5));
}

void RichTextView::SetZoom(double zoom)
{
    zoom = std::clamp(zoom, kZoomLevels.front(), kZoomLevels.back());
    if (zoom == zoom_) {
        return;
    }
    zoom_ = zoom;
    if (DocumentMade()) {
        ApplyZoom(*Document(), zoom_);
    }
}

void RichTextView::StepZoom(int direction)
{
    SetZoom(NextZoom(zoom_, direction));
}

bool RichTextView::SelectionShown() const
{
    return !hideSelection_ || hasFocus();
}

void RichTextView::paintEvent(QPaintEvent* event)
{
    // QTextEdit's own painting always shows the selection and draws pictures unsmoothed;
    // this is the same drawing with both choices made here.
    QPainter painter(viewport());
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    painter.translate(-offset);
    const QRect area = event->rect().translated(offset);
    painter.setClipRect(area);

    QAbstractTextDocumentLayout::PaintContext context;
    context.clip = area;
    context.palette = palette();
    if (!isReadOnly() && hasFocus()) {
        context.cursorPosition = textCursor().position();
    }
    if (hitMark_.hasSelection()) {
        QAbstractTextDocumentLayout::Selection mark;
        mark.cursor = hitMark_;
        mark.format.setBackground(HitMarkColor());
        // Dark text on the yellow, whatever the palette gives text without a colour.
        mark.format.setForeground(QColor(Qt::black));
        context.selections.append(mark);
    }
    if (SelectionShown() && textCursor().hasSelection()) {
        const QPalette::ColorGroup group = hasFocus() ? QPalette::Active : QPalette::Inactive;
        QAbstractTextDocumentLayout::Selection selection;
        selection.cursor = textCursor();
        selection.format.setBackground(palette().brush(group, QPalette::Highlight));
        selection.format.setForeground(palette().brush(group, QPalette::HighlightedText));
        context.selections.append(selection);
    }
    document()->documentLayout()->draw(&painter, context);
}

int RichTextView::CharacterAt(QPoint viewportPoint) const
{
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    return document()->documentLayout()->hitTest(viewportPoint + offset, Qt::ExactHit);
}

LinkRange RichTextView::LinkUnder(QPoint viewportPoint) const
{
    const int position = CharacterAt(viewportPoint);
    return position >= 0 ? LinkAt(*document(), position) : LinkRange();
}

bool RichTextView::InSelectionBar(QPoint viewportPoint) const
{
    return selectionBar_ && viewportPoint.x() < document()->documentMargin() + kSelectionBarWidth;
}

void RichTextView::SelectLineAt(QPoint viewportPoint)
{
    const int textLeft = static_cast<int>(document()->documentMargin() + kSelectionBarWidth) + 1;
    QTextCursor cursor = cursorForPosition(QPoint(textLeft, viewportPoint.y()));
    cursor.movePosition(QTextCursor::StartOfLine);
    cursor.movePosition(QTextCursor::EndOfLine, QTextCursor::KeepAnchor);
    setTextCursor(cursor);
}

void RichTextView::mousePressEvent(QMouseEvent* event)
{
    if (!hitMark_.isNull()) {
        hitMark_ = QTextCursor();
        viewport()->update();
    }
    const QPoint point = event->position().toPoint();
    const Qt::MouseButton button = event->button();
    if (linksActive_ && (button == Qt::LeftButton || button == Qt::RightButton)) {
        const LinkRange link = LinkUnder(point);
        if (link.IsValid()) {
            pressedLink_ = link;
            pressedButton_ = button;
            event->accept();
            return;
        }
    }
    if (button == Qt::LeftButton && InSelectionBar(point)) {
        SelectLineAt(point);
        event->accept();
        return;
    }
    QTextEdit::mousePressEvent(event);
}

void RichTextView::mouseReleaseEvent(QMouseEvent* event)
{
    if (pressedButton_ != Qt::NoButton && event->button() == pressedButton_) {
        // A click is a press and a release of the same button on the same link.
        const LinkRange pressed = std::exchange(pressedLink_, LinkRange());
        pressedButton_ = Qt::NoButton;
        const LinkRange released = LinkUnder(event->position().toPoint());
        event->accept();
        if (linksActive_ && released.IsValid() && released == pressed && onLinkClick_) {
            onLinkClick_(released.text, event->button());
        }
        return;
    }
    QTextEdit::mouseReleaseEvent(event);
}

void RichTextView::mouseMoveEvent(QMouseEvent* event)
{
    QTextEdit::mouseMoveEvent(event);
    const QPoint point = event->position().toPoint();
    if (linksActive_ && LinkUnder(point).IsValid()) {
        viewport()->setCursor(Qt::PointingHandCursor);
    } else if (InSelectionBar(point)) {
        viewport()->setCursor(Qt::ArrowCursor);
    } else {
        viewport()->setCursor(Qt::IBeamCursor);
    }
}

void RichTextView::contextMenuEvent(QContextMenuEvent* event)
{
    // The right button belongs to the link it is pressed on.
    const QPoint point = viewport()->mapFrom(this, event->pos());
    event->accept();
    if (linksActive_ && LinkUnder(point).IsValid()) {
        return;
    }
    // As Qt's own: a popup that goes when it closes, the view staying live meanwhile.
    QMenu* menu = ContextMenuAt(point).release();
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

std::unique_ptr<QMenu> RichTextView::ContextMenuAt(QPoint viewportPoint)
{
    AttachPending();
    const QPoint offset(horizontalScrollBar()->value(), verticalScrollBar()->value());
    std::unique_ptr<QMenu> menu(createStandardContextMenu(viewportPoint + offset));
    const int formula = FormulaUnder(viewportPoint);
    if (formula >= 0) {
        AddFormulaActions(*menu, *document(), formula);
    }
    return menu;
}

int RichTextView::FormulaUnder(QPoint viewportPoint) const
{
    // A point on the right half of a picture hits the position after it.
    const int hit = CharacterAt(viewportPoint);
    const QPointF point = viewportPoint + QPointF(horizontalScrollBar()->value(), verticalScrollBar()->value());
    for (const int position : {hit, hit - 1}) {
        if (IsFormulaAt(*document(), position) && CharacterBox(position).contains(point)) {
            return position;
        }
    }
    return -1;
}

QRectF RichTextView::CharacterBox(int position) const
{
    const QTextBlock block = document()->findBlock(position);
    const QTextLayout* layout = block.layout();
    const QTextLine line = layout->lineForTextPosition(position - block.position());
    if (!line.isValid()) {
        return {};
    }
    const QPointF origin = layout->position();
    const double left = line.cursorToX(position - block.position());
    const double right = line.cursorToX(position - block.position() + 1);
    return QRectF(origin.x() + left, origin.y() + line.y(), right - left, line.height());
}

void RichTextView::wheelEvent(QWheelEvent* event)
{
    if (event->modifiers() & Qt::ControlModifier) {
        const int delta = event->angleDelta().y();
        if (delta != 0) {
            SetZoom(NextZoom(zoom_, delta > 0 ? 1 : -1));
        }
        event->accept();
        return;
    }
    QTextEdit::wheelEvent(event);
}

void RichTextView::keyPressEvent(QKeyEvent* event)
{
    AttachPending();
    if (event->modifiers() & Qt::ControlModifier) {
        switch (event->key()) {
        case Qt::Key_Plus:
        case Qt::Key_Equal:
            SetZoom(NextZoom(zoom_, 1));
            event->accept();
            return;
        case Qt::Key_Minus:
            SetZoom(NextZoom(zoom_, -1));
            event->accept();
            return;
        case Qt::Key_0:
            SetZoom(1.0);
            event->accept();
            return;
        default:
            break;
        }
    }
    QTextEdit::keyPressEvent(event);
}

bool RichTextView::viewportEvent(QEvent* event)
{
    // Whatever reaches the text area (a paint, the mouse) meets the newest document.
    AttachPending();
    if (event->type() != QEvent::ToolTip) {
        return QTextEdit::viewportEvent(event);
    }
    const auto* help = static_cast<QHelpEvent*>(event);
    const int position = CharacterAt(help->pos());
    const QString alt = position >= 0 ? PictureAltText(FormatOfCharacter(*document(), position)) : QString();
    if (alt.isEmpty()) {
        QToolTip::hideText();
    } else {
        QToolTip::showText(help->globalPos(), ToolTipLines(alt), viewport());
    }
    return true;
}

void RichTextView::showEvent(QShowEvent* event)
{
    AttachPending();
    QTextEdit::showEvent(event);
}

void RichTextView::focusInEvent(QFocusEvent* event)
{
    QTextEdit::focusInEvent(event);
    viewport()->update();
}

void RichTextView::focusOutEvent(QFocusEvent* event)
{
    QTextEdit::focusOutEvent(event);
    viewport()->update();
}

QMimeData* RichTextView::createMimeDataFromSelection() const
{
    // Qt's own mime data makes its text lazily from the selection, pictures dropped,
    // and names pictures in its HTML by resource names nobody else can read; ours
    // carries the pictures inside the HTML and as their source text in the text. A
    // selection that is one formula also travels as the formula itself.
    const QTextCursor cursor = textCursor();
    const int formula = SoleFormulaInSelection(*document(), cursor.selectionStart(), cursor.selectionEnd());
    if (formula >= 0) {
        return CopiedFormula(*document(), formula);
    }
    auto* mime = new QMimeData;
    mime->setHtml(CopiedHtml(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    mime->setText(CopiedText(*document(), cursor.selectionStart(), cursor.selectionEnd()));
    return mime;
}
