#pragma once
// Where the reader has been: the place left by each jump (a topic pick, a found
// place, help), to go back to and forward again, as a web browser does.

#include <cstddef>
#include <optional>
#include <vector>

struct ReaderPlace {
    static constexpr int kHelp = -1;
    // The topic's index in the topic store, or kHelp for the help document.
    int topic = kHelp;
    // How far the viewer was scrolled down, in pixels.
    int scroll = 0;
    bool operator==(const ReaderPlace&) const = default;
};

class PlaceHistory {
public:
    // A reader who jumps back and forth for hours keeps only this many places each way.
    static constexpr std::size_t kMostPlaces = 100;

    // The reader left that place for another: it is the way back, and the way forward
    // is forgotten.
    void Left(const ReaderPlace& place);
    // The place to show on going back (or forward) from here, which goes on the other
    // way; none when there is nowhere to go.
    std::optional<ReaderPlace> Back(const ReaderPlace& here);
    std::optional<ReaderPlace> Forward(const ReaderPlace& here);

    const std::vector<ReaderPlace>& BackPlaces() const { return back_; }
    const std::vector<ReaderPlace>& ForwardPlaces() const { return forward_; }

private:
    std::vector<ReaderPlace> back_;
    std::vector<ReaderPlace> forward_;
};
