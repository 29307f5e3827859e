#pragma once
// Qt's side of the viewer's benchmarks: a plain QTextEdit set up as our viewer is,
// of the main window viewer's size, shown and exposed.

#include <benchmark/benchmark.h>

#include <QTextDocument>
#include <QTextEdit>

#include <functional>
#include <memory>

class QtView {
public:
    QtView();

    // The document becomes the view's, replacing the one shown before.
    void Show(std::unique_ptr<QTextDocument> document);
    QWidget& Viewport() { return *view_.viewport(); }

private:
    QTextEdit view_;
    std::unique_ptr<QTextDocument> shown_;
};

// The main window's viewer.
inline constexpr QSize kViewerSize(284, 172);

// Times a fresh QtView showing the document made by `make`, one an iteration, from the
// import to the viewport painted on the screen.
void TimeQtShowing(benchmark::State& state, const std::function<std::unique_ptr<QTextDocument>()>& make);
