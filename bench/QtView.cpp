/*
 * Holds a read-only QTextEdit of the viewer's size, with its scroll bars fixed, shown and exposed
 * before any document arrives. TimeQtShowing swaps in each new document and times it until the
 * viewport paints.
 */
#include "QtView.h"

#include "Painting.h"

QtView::QtView()
{
    view_.setReadOnly(true);
    view_.setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    view_.setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    view_.resize(kViewerSize);
    ShowExposed(view_);
}

void QtView::Show(std::unique_ptr<QTextDocument> document)
{
    document->setParent(&view_);
    // Reassigning shown_ destroys the previous document after setDocument has moved the view off
    // it.
    view_.setDocument(document.get());
    shown_ = std::move(document);
}

void TimeQtShowing(benchmark::State& state, const std::function<std::unique_ptr<QTextDocument>()>& make)
{
    QtView view;
    for (auto _ : state) {
        view.Show(make());
        if (!ProcessUntilPainted(view.Viewport())) {
            state.SkipWithError("the view was not painted");
            break;
        }
        // Settling is left out of the timing.
        state.PauseTiming();
        Settle();
        state.ResumeTiming();
    }
}
