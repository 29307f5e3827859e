/*
 * Checks the reader's place history on its own. Left records the place being left at a jump. Back
 * and Forward take the place shown now and give the place to go to, or nullopt at either end. The
 * back list keeps only the newest kMostPlaces places.
 */
#include "window/PlaceHistory.h"

#include <gtest/gtest.h>

namespace {

ReaderPlace Topic(int index, int scroll = 0)
{
    return {index, scroll};
}

TEST(PlaceHistory, GoesBackAndForwardAndForgetsTheWayForwardOnANewJump)
{
    PlaceHistory history;
    EXPECT_EQ(history.Back(Topic(0)), std::nullopt);
    history.Left(Topic(0, 120));             // 0 -> 5
    history.Left(Topic(5, 40));              // 5 -> help
    const ReaderPlace help{ReaderPlace::kHelp, 0};
    EXPECT_EQ(history.Back(help), Topic(5, 40));
    // Back stores the place passed in as the one to come forward to, so Forward later gives (5,
    // 10), not the (5, 40) left at the jump.
    EXPECT_EQ(history.Back(Topic(5, 10)), Topic(0, 120));
    EXPECT_EQ(history.Back(Topic(0, 120)), std::nullopt);
    EXPECT_EQ(history.Forward(Topic(0, 120)), Topic(5, 10)) << "the place as it was left going back";
    EXPECT_EQ(history.Forward(Topic(5, 10)), help);
    EXPECT_EQ(history.Forward(help), std::nullopt);

    EXPECT_EQ(history.Back(help), Topic(5, 10));
    history.Left(Topic(5, 10));  // 5 -> 9: help lies no longer ahead
    EXPECT_TRUE(history.ForwardPlaces().empty());
    EXPECT_EQ(history.Back(Topic(9)), Topic(5, 10));
    EXPECT_EQ(history.Back(Topic(5, 10)), Topic(0, 120));
}

TEST(PlaceHistory, KeepsTheNewestPlacesOnly)
{
    PlaceHistory history;
    const int jumps = static_cast<int>(PlaceHistory::kMostPlaces) + 30;
    for (int i = 0; i < jumps; ++i) {
        history.Left(Topic(i % 17, i));
    }
    ASSERT_EQ(history.BackPlaces().size(), PlaceHistory::kMostPlaces);
    // Each jump's scroll is its number, so after kMostPlaces + 30 jumps the oldest place kept is
    // jump 30 and the newest is jump jumps − 1.
    EXPECT_EQ(history.BackPlaces().front().scroll, 30);
    EXPECT_EQ(history.BackPlaces().back().scroll, jumps - 1);
}

}  // namespace
