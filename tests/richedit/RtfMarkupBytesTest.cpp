// The scan for the bytes that end a run of RTF text, which reads many bytes at a time,
// in every width this processor runs: every place and length, so that each width of
// step and each tail is crossed, and never a byte past the end.
#include "platform/richedit/RtfMarkupBytes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

namespace {

// The bytes right after the end are special, so that reading past it is found too.
struct Fenced {
    explicit Fenced(std::string text) : bytes(std::make_unique<char[]>(text.size() + 64))
    {
        std::fill_n(bytes.get(), text.size() + 64, '{');
        std::copy(text.begin(), text.end(), bytes.get());
        size = text.size();
    }
    const char* Begin() const { return bytes.get(); }
    const char* End() const { return bytes.get() + size; }
    std::unique_ptr<char[]> bytes;
    std::size_t size;
};

// Past two of the widest steps, every narrower one and the byte-wise tail.
constexpr std::size_t kLongest = 300;

TEST(RtfMarkupBytes, FindsEachMarkupByteAtEveryPlaceOfEveryLength)
{
    for (const RtfMarkupFinder& finder : RtfMarkupFinders()) {
        for (const char special : {'{', '}', '\\'}) {
            for (std::size_t length = 1; length <= kLongest; ++length) {
                std::string text(length, 'f');
                for (std::size_t at = 0; at < length; ++at) {
                    text[at] = special;
                    const Fenced input(text);
                    ASSERT_EQ(finder.find(input.Begin(), input.End()) - input.Begin(), static_cast<std::ptrdiff_t>(at))
                        << finder.name << ": '" << special << "' at " << at << " of " << length;
                    text[at] = 'f';
                }
            }
        }
    }
}

// The wide scans start on a cache line: a run may begin anywhere in one.
TEST(RtfMarkupBytes, FindsFromEveryPlaceInACacheLine)
{
    constexpr std::size_t kLine = 64;
    for (const RtfMarkupFinder& finder : RtfMarkupFinders()) {
        for (std::size_t skew = 0; skew < kLine; ++skew) {
            for (const std::size_t at : {std::size_t{0}, kLine - 1 - skew, kLine - skew, 2 * kLine, 3 * kLine + 5}) {
                std::string text(skew + 4 * kLine, 'f');
                text[skew + at] = '}';
                const Fenced input(text);
                const char* begin = input.Begin() + skew;
                ASSERT_EQ(finder.find(begin, input.End()) - begin, static_cast<std::ptrdiff_t>(at))
                    << finder.name << ": '}' at " << at << " from " << skew << " bytes into a line";
            }
        }
    }
}

TEST(RtfMarkupBytes, StopsAtTheEndWhenThereIsNone)
{
    for (const RtfMarkupFinder& finder : RtfMarkupFinders()) {
        for (std::size_t length = 0; length <= kLongest; ++length) {
            const Fenced input(std::string(length, '7'));
            ASSERT_EQ(finder.find(input.Begin(), input.End()), input.End()) << finder.name << ": " << length;
        }
    }
}

TEST(RtfMarkupBytes, TakesTheFirstOfSeveralAndNoLookAlikes)
{
    // Bytes one off from the special ones, and the special ones with the top bit set.
    const std::string lookAlikes = "z|~[]\xfb\xfd\xdc";
    std::string text;
    for (int i = 0; i < 20; ++i) {
        text += lookAlikes;
    }
    const std::size_t first = text.size();
    text += "a}b\\c{";
    const Fenced input(text);
    for (const RtfMarkupFinder& finder : RtfMarkupFinders()) {
        EXPECT_EQ(finder.find(input.Begin(), input.End()) - input.Begin(), static_cast<std::ptrdiff_t>(first + 1))
            << finder.name;
    }
    EXPECT_EQ(FindRtfMarkup(input.Begin(), input.End()) - input.Begin(), static_cast<std::ptrdiff_t>(first + 1));
}

}  // namespace
