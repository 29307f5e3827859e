#pragma once
// The bytes that end a run of RTF text: '{', '}' and '\\'. Found in one pass over the
// bytes, many at a time, since a document is mostly the hex of its pictures, which
// holds none of them.

#include <span>

// The first of them from begin on, or end when there is none before it.
const char* FindRtfMarkup(const char* begin, const char* end);

// Every way of finding them that this processor runs, the widest (the one
// FindRtfMarkup takes) first; each gives the same answers.
struct RtfMarkupFinder {
    using Find = const char* (*)(const char* begin, const char* end);
    const char* name;
    Find find;
};
std::span<const RtfMarkupFinder> RtfMarkupFinders();
