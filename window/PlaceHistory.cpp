/*
 * Keeps two stacks of places, back and forward, each capped at kMostPlaces. A step pops the place
 * to show from one stack and pushes the current place onto the other.
 */
#include "PlaceHistory.h"

namespace {

void Push(std::vector<ReaderPlace>& places, const ReaderPlace& place)
{
    // At the cap, the oldest place at the front goes: after 101 pushes, places 2 to 101 remain.
    if (places.size() == PlaceHistory::kMostPlaces) {
        places.erase(places.begin());
    }
    places.push_back(place);
}

std::optional<ReaderPlace> Step(std::vector<ReaderPlace>& from, std::vector<ReaderPlace>& to, const ReaderPlace& here)
{
    if (from.empty()) {
        return std::nullopt;
    }
    // Copied before pop_back, which destroys the element back() refers to.
    const ReaderPlace next = from.back();
    from.pop_back();
    Push(to, here);
    return next;
}

}  // namespace

void PlaceHistory::Left(const ReaderPlace& place)
{
    Push(back_, place);
    forward_.clear();
}

std::optional<ReaderPlace> PlaceHistory::Back(const ReaderPlace& here)
{
    return Step(back_, forward_, here);
}

std::optional<ReaderPlace> PlaceHistory::Forward(const ReaderPlace& here)
{
    return Step(forward_, back_, here);
}
