// The scan for the bytes that end a run of RTF text, which reads many bytes at a time:
// every place and length, so that each width of step and each tail is crossed, and
// never a byte past the end.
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

TEST(RtfMarkupBytes, FindsEachMarkupByteAtEveryPlaceOfEveryLength)
{
    for (const char special : {'{', '}', '\\'}) {
        for (std::size_t length = 1; length <= 150; ++length) {
            for (std::size_t at = 0; at < length; ++at) {
                std::string text(length, 'f');
                text[at] = special;
                const Fenced input(text);
                ASSERT_EQ(FindRtfMarkup(input.Begin(), input.End()) - input.Begin(), static_cast<std::ptrdiff_t>(at))
                    << "'" << special << "' at " << at << " of " << length;
            }
        }
    }
}

TEST(RtfMarkupBytes, StopsAtTheEndWhenThereIsNone)
{
    for (std::size_t length = 0; length <= 150; ++length) {
        const Fenced input(std::string(length, '7'));
        ASSERT_EQ(FindRtfMarkup(input.Begin(), input.End()), input.End()) << length;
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
    EXPECT_EQ(FindRtfMarkup(input.Begin(), input.End()) - input.Begin(), static_cast<std::ptrdiff_t>(first + 1));
}

}  // namespace
