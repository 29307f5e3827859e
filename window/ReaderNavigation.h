#pragma once
// Back and forward between the places the reader jumped from: Alt+Left, Alt+Right and
// the mouse's back and forward buttons. Every change of what the viewer shows is told
// here as it starts; one user step (a click reports the topic losing the selection,
// then the one gaining it) makes at most one jump, settled when the event loop comes
// back. Going back shows the place through the same road as a found topic, or as the
// help button, and scrolls it as it was.

#include "PlaceHistory.h"

#include <QObject>

#include <optional>

class TMenuGL;

class ReaderNavigation : public QObject {
public:
    explicit ReaderNavigation(TMenuGL& window);

    // The viewer starts showing that topic (ReaderPlace::kHelp: the help document). A
    // found place is a jump even inside the topic shown, as it scrolls elsewhere.
    void Showing(int topic, bool found = false);

    void GoBack();
    void GoForward();

    const PlaceHistory& History() const { return history_; }

private:
    struct Jump {
        std::optional<ReaderPlace> from;
        int to = ReaderPlace::kHelp;
        bool found = false;
    };

    ReaderPlace Here() const;
    void Settle();
    void Show(const ReaderPlace& place);

    TMenuGL& window_;
    PlaceHistory history_;
    std::optional<int> shown_;
    std::optional<Jump> jump_;
    bool replaying_ = false;
};
