#pragma once
// The byte format of a form stream: its signature and the tags of its values.

#include <cstdint>

inline constexpr char kFormSignature[4] = {'T', 'P', 'F', '0'};

// One byte before every value says what follows.
enum TValueType : std::uint8_t {
    vaNull = 0,
    vaList = 1,
    vaInt8 = 2,
    vaInt16 = 3,
    vaInt32 = 4,
    vaExtended = 5,
    vaString = 6,
    vaIdent = 7,
    vaFalse = 8,
    vaTrue = 9,
    vaBinary = 10,
    vaSet = 11,
    vaLString = 12,
    vaNil = 13,
    vaCollection = 14,
    vaSingle = 15,
    vaCurrency = 16,
    vaDate = 17,
    vaWString = 18,
    vaInt64 = 19,
};
inline constexpr int kValueTypeCount = 20;

// A record's first byte at or above this is a prefix carrying flags in its low bits.
inline constexpr std::uint8_t kRecordPrefix = 0xF0;
enum TRecordFlag : std::uint8_t {
    rfInherited = 0x1,      // the component exists already and is looked up by name
    rfChildPosition = 0x2,  // an integer follows with the component's place among siblings
    rfInline = 0x4,         // the component is an inline sub-tree
};

// Records, lists and collections nest; deeper than this is refused rather than risk
// the stack on a hostile stream.
inline constexpr int kMaxNesting = 64;
