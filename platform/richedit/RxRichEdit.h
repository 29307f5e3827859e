#pragma once
// TRxRichEdit: the rich text viewer control. Its widget is a RichTextView (a QTextEdit);
// it gives the program Lines.Clear and Lines.LoadFromStream, the plain text, the
// selection by SelStart/SelLength, link clicks through OnURLClick and Print, with the
// published settings below, readable and writable by name.

#include "RichEditLines.h"
#include "RichTextView.h"

#include "platform/controls/Control.h"

#include <QByteArray>
#include <QString>

#include <memory>

class QTextDocument;

// A detected link was clicked (pressed and released on it): sender, text, button.
using TURLClickEvent = TEvent<TPersistent*, const QString&, TMouseButton>;

class TRxRichEdit : public TWinControl {
    Q_OBJECT
    Q_PROPERTY(bool ReadOnly READ ReadOnly WRITE SetReadOnly)
    Q_PROPERTY(bool AllowObjects READ AllowObjects WRITE SetAllowObjects)
    Q_PROPERTY(bool AutoURLDetect READ AutoURLDetect WRITE SetAutoURLDetect)
    Q_PROPERTY(bool HideSelection READ HideSelection WRITE SetHideSelection)
    Q_PROPERTY(bool SelectionBar READ SelectionBar WRITE SetSelectionBar)
    Q_PROPERTY(int UndoLimit READ UndoLimit WRITE SetUndoLimit)
public:
    Q_INVOKABLE explicit TRxRichEdit(TComponent* owner = nullptr);

    TRichEditLines& Lines() { return lines_; }

    // The whole content as plain text, one character per selection position: paragraph
    // ends as '\n', each picture or object as U+FFFC.
    QString Text() const;

    // Selection positions count as Text() does. Setting SelStart collapses the
    // selection there; setting SelLength extends it from SelStart. Either way the
    // selection is brought into view.
    int SelStart() const;
    void SetSelStart(int start);
    int SelLength() const;
    void SetSelLength(int length);

    // Marks a found range apart from the selection and scrolls its paragraph into the
    // upper third of the view. The mark lasts until another document is loaded or the
    // user clicks in the viewer.
    void ShowFound(int start, int length);
    // The marked range as start and length; length 0 when nothing is marked.
    int FoundStart() const;
    int FoundLength() const;

    // Prints the whole content on the default printer as one job named title, with
    // no dialog. Fails with "There is no default printer currently selected".
    void Print(const QString& title);

    bool ReadOnly() const;
    void SetReadOnly(bool readOnly);
    bool AllowObjects() const { return allowObjects_; }
    void SetAllowObjects(bool allow) { allowObjects_ = allow; }
    bool AutoURLDetect() const { return autoUrlDetect_; }
    void SetAutoURLDetect(bool detect);
    bool HideSelection() const { return hideSelection_; }
    void SetHideSelection(bool hide);
    bool SelectionBar() const { return selectionBar_; }
    void SetSelectionBar(bool on);
    int UndoLimit() const { return undoLimit_; }
    void SetUndoLimit(int limit);

    RichTextView* View() const;
    QTextDocument* Document() const;

    TEventSlot* EventSlot(QStringView name) override;

    TURLClickEvent OnURLClick;

protected:
    void ApplyColor() override;

private:
    friend class TRichEditLines;
    void Clear();
    // What a document is read from, and how; kept for its text until it is made.
    struct Reading {
        QByteArray bytes;
        bool allowObjects = true;
        bool detectLinks = true;
        bool undo = true;
    };
    void Load(const QByteArray& bytes);
    static std::unique_ptr<QTextDocument> MakeDocument(const Reading& reading);
    static std::unique_ptr<QTextDocument> MakeShownDocument(const Reading& reading);
    void SelectRange(int anchor, int position);
    void LinkClicked(const QString& address, Qt::MouseButton button);

    TRichEditLines lines_;
    Reading loaded_;
    bool allowObjects_ = true;
    bool autoUrlDetect_ = true;
    bool hideSelection_ = true;
    bool selectionBar_ = true;
    int undoLimit_ = 100;
};
