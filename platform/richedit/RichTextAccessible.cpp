/*
 * Gives assistive technology a view of a RichTextView through a factory that Qt consults. The
 * interface shows SpokenText's version of the document, in which pictures are read as words. Every
 * offset crossing the accessibility boundary is translated between spoken offsets and document
 * positions with OffsetOf and PositionOf. Pictures become child interfaces, registered with
 * QAccessible on first request and deleted whenever the spoken text is rebuilt for another
 * document or revision. Words and lines come from SpokenUnits, other boundaries from Qt.
 */
#include "RichTextAccessible.h"

#include "RichTextView.h"
#include "SpokenText.h"
#include "SpokenUnits.h"

#include <QAccessibleWidget>
#include <QPointer>
#include <QScrollBar>
#include <QTextDocument>

#include <memory>

namespace {

// Where the character at a document position stands on the screen.
QRect CharacterRectOnScreen(RichTextView& view, int position)
{
    QTextCursor at(view.document());
    // The position is clamped to the last one, characterCount minus one, so an offset past the end
    // still gives a caret rect.
    at.setPosition(std::clamp(position, 0, view.document()->characterCount() - 1));
    QRect rect = view.cursorRect(at);
    QTextCursor next = at;
    if (next.movePosition(QTextCursor::NextCharacter)) {
        const QRect nextRect = view.cursorRect(next);
        // A caret rect is only a thin line. When the next caret stands on the same line further
        // right, the rect is widened up to it, so it covers the character; otherwise it stays a
        // caret.
        if (nextRect.top() == rect.top() && nextRect.left() > rect.left()) {
            rect.setRight(nextRect.left() - 1);
        }
    }
    // Viewport coordinates become global screen coordinates, as accessibility clients expect.
    return QRect(view.viewport()->mapToGlobal(rect.topLeft()), rect.size());
}

// One picture of the viewer's document, while that document is shown.
class PictureAccessible : public QAccessibleInterface, public QAccessibleImageInterface {
public:
    // view_ is a QPointer, so once the view is destroyed the picture reports itself invalid with
    // an empty rect and no window.
    PictureAccessible(RichTextView& view, const SpokenText::Picture& picture) : view_(&view), picture_(picture) {}

    bool isValid() const override { return view_ != nullptr; }
    // No QObject backs a picture; the parent interface registers it and deletes it by id.
    QObject* object() const override { return nullptr; }
    QWindow* window() const override { return view_ != nullptr ? view_->window()->windowHandle() : nullptr; }
    QAccessibleInterface* focusChild() const override { return nullptr; }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }
    QAccessibleInterface* parent() const override { return QAccessible::queryAccessibleInterface(view_.data()); }
    QAccessibleInterface* child(int) const override { return nullptr; }
    int childCount() const override { return 0; }
    int indexOfChild(const QAccessibleInterface*) const override { return -1; }

    QString text(QAccessible::Text kind) const override
    {
        switch (kind) {
        case QAccessible::Name:
            // The name is the spoken reading and the description is the LaTeX alt text.
            return picture_.spoken;
        case QAccessible::Description:
            return picture_.altText;
        default:
            return {};
        }
    }
    void setText(QAccessible::Text, const QString&) override {}
    QRect rect() const override { return view_ != nullptr ? RectOnScreen() : QRect(); }
    QAccessible::Role role() const override { return QAccessible::Graphic; }
    QAccessible::State state() const override
    {
        QAccessible::State state;
        state.readOnly = true;
        return state;
    }
    void* interface_cast(QAccessible::InterfaceType type) override
    {
        // Only the image interface is offered; any other cast gives null.
        return type == QAccessible::ImageInterface ? static_cast<QAccessibleImageInterface*>(this) : nullptr;
    }

    QString imageDescription() const override { return picture_.altText; }
    // Size and position come from the screen rect of the character the picture occupies, so they
    // follow scrolling.
    QSize imageSize() const override { return rect().size(); }
    QPoint imagePosition() const override { return rect().topLeft(); }

private:
    QRect RectOnScreen() const { return CharacterRectOnScreen(*view_, picture_.position); }

    QPointer<RichTextView> view_;
    SpokenText::Picture picture_;
};

class RichTextAccessible : public QAccessibleWidget, public QAccessibleTextInterface {
public:
    explicit RichTextAccessible(RichTextView& view) : QAccessibleWidget(&view, QAccessible::EditableText) {}
    // Every picture interface it registered is deleted with it.
    ~RichTextAccessible() override { ForgetPictures(); }

    void* interface_cast(QAccessible::InterfaceType type) override
    {
        if (type == QAccessible::TextInterface) {
            return static_cast<QAccessibleTextInterface*>(this);
        }
        return QAccessibleWidget::interface_cast(type);
    }

    QAccessible::State state() const override
    {
        QAccessible::State state = QAccessibleWidget::state();
        // Read-only follows the view at each call, and editable is always its opposite.
        state.readOnly = View().isReadOnly();
        state.editable = !state.readOnly;
        state.multiLine = true;
        state.selectableText = true;
        return state;
    }

    // The pictures are its children; the viewport and the scroll bars are not read.
    int childCount() const override { return static_cast<int>(Spoken().Pictures().size()); }
    QAccessibleInterface* child(int index) const override
    {
        // This call matters for its effect: a rebuilt spoken text resizes pictureIds_ to the
        // current picture count before the index is checked.
        Spoken();
        if (index < 0 || index >= static_cast<int>(pictureIds_.size())) {
            return nullptr;
        }
        // An id of 0 marks a picture not yet registered. Its interface is made on first request
        // and kept under that id until ForgetPictures.
        if (pictureIds_[index] == 0) {
            pictureIds_[index] =
                QAccessible::registerAccessibleInterface(new PictureAccessible(View(), spoken_->Pictures()[index]));
        }
        return QAccessible::accessibleInterface(pictureIds_[index]);
    }
    int indexOfChild(const QAccessibleInterface* child) const override
    {
        // An interface not among the registered pictures gives -1.
        const QAccessible::Id id = QAccessible::uniqueId(const_cast<QAccessibleInterface*>(child));
        const auto found = std::find(pictureIds_.begin(), pictureIds_.end(), id);
        return found == pictureIds_.end() ? -1 : static_cast<int>(found - pictureIds_.begin());
    }
    QAccessibleInterface* childAt(int, int) const override { return nullptr; }

    void selection(int index, int* start, int* end) const override
    {
        const QTextCursor cursor = View().textCursor();
        *start = *end = 0;
        // Only one selection exists, index 0. Its document positions are translated to spoken
        // offsets, and without a selection both ends are 0.
        if (index == 0 && cursor.hasSelection()) {
            *start = Spoken().OffsetOf(cursor.selectionStart());
            *end = Spoken().OffsetOf(cursor.selectionEnd());
        }
    }
    int selectionCount() const override { return View().textCursor().hasSelection() ? 1 : 0; }
    void addSelection(int start, int end) override { setSelection(0, start, end); }
    void removeSelection(int index) override
    {
        if (index == 0) {
            QTextCursor cursor = View().textCursor();
            cursor.clearSelection();
            View().setTextCursor(cursor);
        }
    }
    void setSelection(int index, int start, int end) override
    {
        if (index != 0) {
            return;
        }
        QTextCursor cursor = View().textCursor();
        cursor.setPosition(Spoken().PositionOf(start));
        // The anchor goes to start and the cursor moves to end with KeepAnchor, so a start after
        // end selects backwards.
        cursor.setPosition(Spoken().PositionOf(end, true), QTextCursor::KeepAnchor);
        View().setTextCursor(cursor);
    }

    int cursorPosition() const override { return Spoken().OffsetOf(View().textCursor().position()); }
    void setCursorPosition(int offset) override
    {
        QTextCursor cursor = View().textCursor();
        cursor.setPosition(Spoken().PositionOf(offset));
        View().setTextCursor(cursor);
    }

    QString text(QAccessible::Text kind) const override
    {
        // Value is the whole spoken text; other kinds come from the widget.
        if (kind == QAccessible::Value) {
            return Spoken().Text();
        }
        return QAccessibleWidget::text(kind);
    }
    QString text(int start, int end) const override
    {
        const QString& all = Spoken().Text();
        // Both ends are clamped into the spoken text, with end never before start. text(-5, 3) on
        // 10 characters gives characters 0 to 3.
        start = std::clamp(start, 0, static_cast<int>(all.size()));
        end = std::clamp(end, start, static_cast<int>(all.size()));
        return all.mid(start, end - start);
    }
    int characterCount() const override { return static_cast<int>(Spoken().Text().size()); }
    QRect characterRect(int offset) const override
    {
        return CharacterRectOnScreen(View(), Spoken().PositionOf(offset));
    }
    int offsetAtPoint(const QPoint& point) const override
    {
        const QPoint inViewport = View().viewport()->mapFromGlobal(point);
        // A point outside the visible viewport gives -1.
        if (!View().viewport()->rect().contains(inViewport)) {
            return -1;
        }
        return Spoken().OffsetOf(View().cursorForPosition(inViewport).position());
    }
    void scrollToSubstring(int start, int) override
    {
        QTextCursor at(View().document());
        // Only the start is used. When its caret is outside the viewport, the scroll bar moves by
        // the caret's top in viewport coordinates, bringing it to the viewport's top.
        at.setPosition(std::clamp(Spoken().PositionOf(start), 0, View().document()->characterCount() - 1));
        const QRect rect = View().cursorRect(at);
        if (!View().viewport()->rect().contains(rect)) {
            QScrollBar* bar = View().verticalScrollBar();
            bar->setValue(bar->value() + rect.top());
        }
    }
    // Words and lines are the viewer's own (SpokenUnits.h), other units Qt's.
    QString textAtOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (!IsOwnUnit(boundary)) {
            return QAccessibleTextInterface::textAtOffset(offset, boundary, start, end);
        }
        return Give(UnitAt(offset, boundary), start, end);
    }
    QString textBeforeOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (!IsOwnUnit(boundary)) {
            return QAccessibleTextInterface::textBeforeOffset(offset, boundary, start, end);
        }
        const std::pair<int, int> at = UnitAt(offset, boundary);
        // The unit before is the one holding the offset just before the current unit's start. At
        // the very start there is none, and an empty range at 0 is given.
        return Give(at.first > 0 ? UnitAt(at.first - 1, boundary) : std::pair(0, 0), start, end);
    }
    QString textAfterOffset(int offset, QAccessible::TextBoundaryType boundary, int* start, int* end) const override
    {
        if (!IsOwnUnit(boundary)) {
            return QAccessibleTextInterface::textAfterOffset(offset, boundary, start, end);
        }
        const std::pair<int, int> at = UnitAt(offset, boundary);
        const int size = characterCount();
        // The unit after starts where the current one ends. If that is the text's end, or it does
        // not lie past the offset, an empty range at the end is given.
        return Give(at.second < size && at.second > offset ? UnitAt(at.second, boundary) : std::pair(size, size), start,
                    end);
    }
    QString attributes(int, int* start, int* end) const override
    {
        *start = 0;
        *end = characterCount();
        return {};
    }

private:
    static bool IsOwnUnit(QAccessible::TextBoundaryType boundary)
    {
        return boundary == QAccessible::WordBoundary || boundary == QAccessible::LineBoundary;
    }

    // The unit holding the spoken offset, in spoken offsets: a picture's reading is
    // inside the unit that holds the picture.
    std::pair<int, int> UnitAt(int offset, QAccessible::TextBoundaryType boundary) const
    {
        const SpokenText& spoken = Spoken();
        const int position = spoken.PositionOf(offset);
        // Words are found in the document's position text and lines in its layout. Both give
        // document positions, which are mapped back to spoken offsets.
        const PositionRange range = boundary == QAccessible::WordBoundary
                                        ? WordAround(spoken.PositionText(), position)
                                        : LineAround(*View().document(), position);
        return {spoken.OffsetOf(range.start), spoken.OffsetOf(range.end)};
    }

    QString Give(std::pair<int, int> range, int* start, int* end) const
    {
        *start = range.first;
        *end = range.second;
        return text(range.first, range.second);
    }

    RichTextView& View() const
    {
        // Every access to the view goes through here, so AttachPending runs before the document,
        // cursor or viewport is read.
        auto& view = static_cast<RichTextView&>(*widget());
        view.AttachPending();
        return view;
    }

    // The spoken text of the document shown, made again when the document changes;
    // the pictures of the document before are then no longer children.
    const SpokenText& Spoken() const
    {
        const QTextDocument* document = View().document();
        // The text is rebuilt when none exists yet, when the view shows another document, or when
        // the revision has moved on. spokenOf_ is a QPointer, so a deleted document reads as null
        // and also counts as changed.
        if (spoken_ == nullptr || document != spokenOf_ || document->revision() != spokenRevision_) {
            // The old picture interfaces go first, since their indexes and positions belong to the
            // old text.
            ForgetPictures();
            spoken_ = std::make_unique<SpokenText>(*document);
            spokenOf_ = document;
            spokenRevision_ = document->revision();
            // Every id starts at 0, not registered.
            pictureIds_.assign(spoken_->Pictures().size(), 0);
        }
        return *spoken_;
    }

    void ForgetPictures() const
    {
        for (QAccessible::Id id : pictureIds_) {
            if (id != 0) {
                // Only registered ids are deleted. The list is then emptied, so a second call,
                // such as the destructor's after a rebuild, deletes nothing twice.
                QAccessible::deleteAccessibleInterface(id);
            }
        }
        pictureIds_.clear();
    }

    // The cache fields are mutable because the const accessors fill them.
    mutable std::unique_ptr<SpokenText> spoken_;
    mutable QPointer<const QTextDocument> spokenOf_;
    mutable int spokenRevision_ = -1;
    mutable std::vector<QAccessible::Id> pictureIds_;
};

QAccessibleInterface* DescribeViewer(const QString& className, QObject* object)
{
    // Qt passes a class name. Only RichTextView's name makes an interface, and qobject_cast
    // confirms the object really is one.
    if (className == QLatin1String(RichTextView::staticMetaObject.className())) {
        if (auto* view = qobject_cast<RichTextView*>(object)) {
            return new RichTextAccessible(*view);
        }
    }
    return nullptr;
}

}  // namespace

void InstallRichTextAccessibility()
{
    // The static initializer runs once, so the factory is installed at most once however often
    // this is called.
    static const bool installed = [] {
        QAccessible::installFactory(DescribeViewer);
        return true;
    }();
    (void)installed;
}
