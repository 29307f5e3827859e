#pragma once
// The byte level of RTF: groups, control words with their parameters, control
// symbols, \'hh bytes and runs of plain text. It never reads past the end of its
// bytes, whatever they hold, and it finds the next brace or backslash in one pass of
// many bytes at a time (RtfMarkupBytes.h), so that long runs (the hex of a picture)
// cost next to nothing to step over.

#include <cstddef>
#include <cstdint>
#include <span>
#include <string_view>

enum class RtfTokenKind {
    GroupOpen,
    GroupClose,
    ControlWord,  // word, and parameter when hasParameter
    ControlSymbol,  // symbol: the character after the backslash
    HexByte,  // \'hh: parameter is the byte; two hex digits are required
    Text,  // text: a run holding no brace and no backslash
    End,
};

struct RtfToken {
    RtfTokenKind kind = RtfTokenKind::End;
    std::string_view word;
    std::string_view text;
    std::int32_t parameter = 0;
    bool hasParameter = false;
    char symbol = 0;
};

class RtfLexer {
public:
    explicit RtfLexer(std::span<const char> bytes);

    RtfToken Next();

    // The count bytes of a \bin, or as many as are left.
    std::span<const char> TakeBinary(std::int64_t count);

    // Steps over the rest of the group just opened, up to and including its closing
    // brace (or to the end of the input): escaped braces and \bin data do not count.
    void SkipGroup();

    bool AtEnd() const { return position_ >= size_; }

private:
    RtfToken ReadEscape();
    RtfToken ReadControlWord();
    std::size_t NextSpecial();
    void SkipBinaryWord();

    const char* bytes_;
    std::size_t size_;
    std::size_t position_ = 0;
    // Where the next '{', '}' or '\\' lies; -1 or a passed position means "search again".
    std::ptrdiff_t nextSpecial_ = -1;
};
