/*
 * Next returns one token per call from position_. Braces and backslashes are read directly, and
 * any other byte starts a text run up to the next markup byte. That byte is found by FindRtfMarkup
 * and cached in nextSpecial_, so a long run is searched only once. Control words take letters, an
 * optional minus, digits saturated at the int32 maximum, and one trailing space. TakeBinary and
 * SkipGroup step over raw data and whole groups using the same search. Every string_view in a
 * token points into the input bytes, which must outlive it.
 */
#include "RtfLexer.h"

#include "RtfMarkupBytes.h"

#include <algorithm>
#include <limits>

namespace {

// Longer parameters are still read to their last digit, but their value saturates.
constexpr std::int64_t kParameterLimit = std::numeric_limits<std::int32_t>::max();

bool IsLetter(char c)
{
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z');
}

bool IsDigit(char c)
{
    return c >= '0' && c <= '9';
}

int HexValue(char c)
{
    if (c >= '0' && c <= '9') {
        return c - '0';
    }
    if (c >= 'a' && c <= 'f') {
        return c - 'a' + 10;
    }
    if (c >= 'A' && c <= 'F') {
        return c - 'A' + 10;
    }
    return -1;
}

}  // namespace

RtfLexer::RtfLexer(std::span<const char> bytes) : bytes_(bytes.data()), size_(bytes.size()) {}

std::size_t RtfLexer::NextSpecial()
{
    // The cached hit stays good until position_ moves past it. A search that finds nothing returns
    // size_.
    if (nextSpecial_ < static_cast<std::ptrdiff_t>(position_)) {
        nextSpecial_ = FindRtfMarkup(bytes_ + position_, bytes_ + size_) - bytes_;
    }
    return static_cast<std::size_t>(nextSpecial_);
}

RtfToken RtfLexer::Next()
{
    if (AtEnd()) {
        // A default token has kind End.
        return {};
    }
    const char c = bytes_[position_];
    if (c == '{' || c == '}') {
        ++position_;
        RtfToken token;
        token.kind = c == '{' ? RtfTokenKind::GroupOpen : RtfTokenKind::GroupClose;
        return token;
    }
    if (c == '\\') {
        ++position_;
        return ReadEscape();
    }
    // position_ is on a non-markup byte here, so the run holds at least one byte.
    const std::size_t end = NextSpecial();
    RtfToken token;
    token.kind = RtfTokenKind::Text;
    token.text = std::string_view(bytes_ + position_, end - position_);
    position_ = end;
    return token;
}

RtfToken RtfLexer::ReadEscape()
{
    if (AtEnd()) {
        return {};
    }
    const char c = bytes_[position_];
    // A letter starts a control word; any other byte is a one-character control symbol.
    if (IsLetter(c)) {
        return ReadControlWord();
    }
    ++position_;
    RtfToken token;
    if (c != '\'') {
        token.kind = RtfTokenKind::ControlSymbol;
        token.symbol = c;
        return token;
    }
    // A \' without two hex digits is dropped; the characters after it stay text.
    token.kind = RtfTokenKind::HexByte;
    // The bounds checks make a \' at the very end of the input come out as a plain symbol too.
    const int high = position_ < size_ ? HexValue(bytes_[position_]) : -1;
    const int low = position_ + 1 < size_ ? HexValue(bytes_[position_ + 1]) : -1;
    if (high < 0 || low < 0) {
        token.kind = RtfTokenKind::ControlSymbol;
        token.symbol = '\'';
        return token;
    }
    position_ += 2;
    // For example, \'e9 gives 14 * 16 + 9 = 233.
    token.parameter = high * 16 + low;
    token.hasParameter = true;
    return token;
}

RtfToken RtfLexer::ReadControlWord()
{
    RtfToken token;
    token.kind = RtfTokenKind::ControlWord;
    const std::size_t start = position_;
    while (position_ < size_ && IsLetter(bytes_[position_])) {
        ++position_;
    }
    token.word = std::string_view(bytes_ + start, position_ - start);
    bool negative = false;
    // A minus counts only when a digit follows it: "\li-x" has no parameter, and the '-' stays as
    // text.
    if (position_ + 1 < size_ && bytes_[position_] == '-' && IsDigit(bytes_[position_ + 1])) {
        negative = true;
        ++position_;
    }
    std::int64_t value = 0;
    while (position_ < size_ && IsDigit(bytes_[position_])) {
        // For example, \fs99999999999 gives 2147483647, and with a minus it gives -2147483647.
        value = std::min(value * 10 + (bytes_[position_] - '0'), kParameterLimit);
        token.hasParameter = true;
        ++position_;
    }
    token.parameter = static_cast<std::int32_t>(negative ? -value : value);
    // A single space is the delimiter and is consumed; any further spaces remain text.
    if (position_ < size_ && bytes_[position_] == ' ') {
        ++position_;
    }
    return token;
}

std::span<const char> RtfLexer::TakeBinary(std::int64_t count)
{
    // A negative count takes nothing, and a count larger than what is left takes the rest.
    const std::size_t n = static_cast<std::size_t>(std::clamp<std::int64_t>(count, 0, static_cast<std::int64_t>(size_ - position_)));
    const std::span<const char> taken(bytes_ + position_, n);
    position_ += n;
    return taken;
}

void RtfLexer::SkipBinaryWord()
{
    const RtfToken word = ReadControlWord();
    // Only \bin with a parameter skips data, so braces inside the skipped bytes never change the
    // depth.
    if (word.word == "bin" && word.hasParameter) {
        TakeBinary(word.parameter);
    }
}

void RtfLexer::SkipGroup()
{
    // The depth starts at 1 because the group's opening brace has already been consumed.
    int depth = 1;
    while (depth > 0) {
        position_ = NextSpecial();
        if (AtEnd()) {
            return;
        }
        const char c = bytes_[position_++];
        if (c == '{') {
            ++depth;
        } else if (c == '}') {
            --depth;
        } else if (position_ < size_) {
            // An escaped brace or backslash is text; \bin hides bytes that may be anything.
            if (IsLetter(bytes_[position_])) {
                SkipBinaryWord();
            } else {
                ++position_;
            }
        }
    }
}
