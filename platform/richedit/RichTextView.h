#pragma once
// The widget under TRxRichEdit: a QTextEdit that shows a read document with sharp
// pictures, hides its selection while it has no focus (when asked), reports clicks
// on links with either button, zooms with Ctrl, copies pictures as their text (and a
// lone formula as math), and marks a found place.

#include "DocumentLinks.h"

#include <QTextCursor>
#include <QTextEdit>

#include <functional>
#include <memory>

class QMenu;
class QTextBlock;

class RichTextView : public QTextEdit {
    Q_OBJECT
public:
    using LinkClickHandler = std::function<void(const QString& address, Qt::MouseButton button)>;

    explicit RichTextView(QWidget* parent = nullptr);

    // Shows the document (taking it over) with the caret at its start and its top in
    // view. The view keeps it aside until the event loop comes back (or it is shown, or
    // painted, or AttachPending is called), so that a view that only hands out text, or
    // a document replaced at once, is never laid out.
    void ShowDocument(std::unique_ptr<QTextDocument> document);
    // The same for the document that make gives, made only when it is first needed
    // (asked for, attached, shown or painted): a document replaced before then is never
    // made, and a hidden view that only hands out its text, as the search's does, never
    // makes one.
    using DocumentMaker = std::function<std::unique_ptr<QTextDocument>()>;
    void ShowDocumentLater(DocumentMaker make);
    bool DocumentMade() const { return !make_; }
    void AttachPending();
    // The document shown, or to be shown (made now if it was not).
    QTextDocument* Document() const;

    void SetHideSelection(bool hide);
    void SetSelectionBar(bool on);
    void SetLinksActive(bool active) { linksActive_ = active; }
    void SetLinkClickHandler(LinkClickHandler handler) { onLinkClick_ = std::move(handler); }

    // A found place, marked apart from the selection, so that it shows whether or not
    // the view has the focus; gone when another document is shown or the user clicks.
    void SetHitMark(int start, int end);
    QTextCursor HitMark() const { return hitMark_; }
    static QColor HitMarkColor();
    // Scrolls the paragraph of the range near the top, in the upper third, with the
    // picture that follows it in view where both fit; the range itself always shows.
    void ScrollToUpperThird(int start, int end);

    // The menu the right button opens at a point of the text area: Qt's own, with the
    // formula commands on top when the point is on a formula.
    std::unique_ptr<QMenu> ContextMenuAt(QPoint viewportPoint);
    // The position of the formula picture under a point of the text area, or -1.
    int FormulaUnder(QPoint viewportPoint) const;

    double Zoom() const { return zoom_; }
    void SetZoom(double zoom);
    // One step up (direction above 0) or down the zoom levels the wheel and keys go by.
    void StepZoom(int direction);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool viewportEvent(QEvent* event) override;
    void showEvent(QShowEvent* event) override;
    void focusInEvent(QFocusEvent* event) override;
    void focusOutEvent(QFocusEvent* event) override;
    QMimeData* createMimeDataFromSelection() const override;

private:
    int CharacterAt(QPoint viewportPoint) const;
    LinkRange LinkUnder(QPoint viewportPoint) const;
    QRectF CharacterBox(int position) const;
    bool InSelectionBar(QPoint viewportPoint) const;
    void SelectLineAt(QPoint viewportPoint);
    void ApplySelectionBar(QTextDocument& document) const;
    void Prepare(QTextDocument& document) const;
    void Replaced();
    void MakePending() const;
    bool SelectionShown() const;
    double PictureBottomAfter(const QTextBlock& block) const;

    bool hideSelection_ = true;
    bool selectionBar_ = false;
    bool linksActive_ = true;
    double zoom_ = 1.0;
    // Mutable: the document is made when a const caller first asks for it.
    mutable std::unique_ptr<QTextDocument> pending_;
    mutable DocumentMaker make_;
    bool attachQueued_ = false;
    QTextCursor hitMark_;
    LinkRange pressedLink_;
    Qt::MouseButton pressedButton_ = Qt::NoButton;
    LinkClickHandler onLinkClick_;
};
