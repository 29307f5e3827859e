#pragma once
// The single-byte code pages an RTF document's \'hh bytes and 8-bit text may be in.

#include <QChar>

#include <cstdint>

enum class RtfCodePage {
    Windows1250,  // Central European: our own documents
    Windows1252,  // Western; other single-byte pages fall back to it
    Symbol,  // the "Symbol" font's private encoding (\fcharset2)
};

// The page an \ansicpg number names; pages we do not know read as Windows-1252.
RtfCodePage CodePageFromAnsiCpg(std::int32_t number);

QChar DecodeByte(unsigned char byte, RtfCodePage page);
