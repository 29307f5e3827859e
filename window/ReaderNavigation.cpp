/*
 * Records the reader's jumps between topics in a PlaceHistory and replays them. Showing opens one
 * pending Jump that holds the current place and queues Settle. Later calls in the same turn of the
 * event loop only change its target. Settle files the origin, and Show replays a place with
 * replaying_ set so that its own Showing calls are ignored.
 */
#include "ReaderNavigation.h"

#include "KodMenu.h"

#include <QAbstractTextDocumentLayout>
#include <QScopedValueRollback>
#include <QScrollBar>
#include <QTextDocument>

ReaderNavigation::ReaderNavigation(TMenuGL& window) : window_(window) {}

ReaderPlace ReaderNavigation::Here() const
{
    // Until some topic has been shown, the place reads as the help document.
    return {shown_.value_or(ReaderPlace::kHelp), window_.Scena->View()->verticalScrollBar()->value()};
}

void ReaderNavigation::Showing(int topic, bool found)
{
    if (replaying_) {
        return;
    }
    if (!jump_) {
        // Read before the new document replaces the old one, which keeps its scroll
        // position until the event loop comes back.
        jump_ = Jump{shown_ ? std::optional(Here()) : std::nullopt};
        QMetaObject::invokeMethod(this, &ReaderNavigation::Settle, Qt::QueuedConnection);
    }
    jump_->to = topic;
    jump_->found = jump_->found || found;
}

void ReaderNavigation::Settle()
{
    if (!jump_) {
        return;
    }
    const Jump jump = *jump_;
    jump_.reset();
    // Returning to the same topic counts only when a found place caused it; the first jump has no
    // origin.
    if (jump.from && (jump.found || jump.from->topic != jump.to)) {
        history_.Left(*jump.from);
    }
    shown_ = jump.to;
}

void ReaderNavigation::GoBack()
{
    // Settling first puts a still-pending jump into the history before Back reads it.
    Settle();
    if (const std::optional<ReaderPlace> place = history_.Back(Here())) {
        Show(*place);
    }
}

void ReaderNavigation::GoForward()
{
    Settle();
    if (const std::optional<ReaderPlace> place = history_.Forward(Here())) {
        Show(*place);
    }
}

void ReaderNavigation::Show(const ReaderPlace& place)
{
    {
        const QScopedValueRollback replaying(replaying_, true);
        if (place.topic == ReaderPlace::kHelp) {
            window_.HelpClick(window_.Button(WindowButton::Help));
        } else {
            window_.ShowFoundTopic(place.topic);
        }
    }
    shown_ = place.topic;
    // The scroll position needs the document laid out at the viewer's width.
    RichTextView* view = window_.Scena->View();
    view->AttachPending();
    // Asking for the size forces the layout, so the scroll bar's range reaches place.scroll
    // instead of clamping it.
    view->document()->documentLayout()->documentSize();
    view->verticalScrollBar()->setValue(place.scroll);
}
