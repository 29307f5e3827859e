#pragma once
// The bytes that end a run of RTF text: '{', '}' and '\\'. Found in one pass over the
// bytes, many at a time, since a document is mostly the hex of its pictures, which
// holds none of them.

// The first of them from begin on, or end when there is none before it.
const char* FindRtfMarkup(const char* begin, const char* end);
