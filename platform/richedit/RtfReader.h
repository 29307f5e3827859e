#pragma once
// Our RTF reader: one pass over the bytes into a QTextDocument, with the group state
// stack, the font and colour tables, pictures and embedded objects' result pictures.
// It never fails on content: whatever it does not know it skips, keeping the text
// around it, and bytes cut off anywhere still give the document read so far.

#include "RtfDocument.h"

#include <QByteArray>

class ViewerTextBuilder;

#include <span>

struct RtfReadOptions {
    // Pictures and embedded objects are taken in only when allowed; skipping them
    // is what makes reading a document for its text fast.
    bool allowObjects = true;
};

// Whether the bytes begin as an RTF document does ("{\rtf", after blanks).
bool LooksLikeRtf(std::span<const char> bytes);

// Appends the document the bytes hold to an empty document, which keeps a share of
// the bytes for its pictures; false, with the document untouched, when the bytes are
// not RTF at all.
bool ReadRtf(const QByteArray& bytes, RtfDocument& document, const RtfReadOptions& options);

// The same reading for the text alone: what the document would hold, told to the
// builder without a document made.
bool ReadRtf(const QByteArray& bytes, ViewerTextBuilder& text, const RtfReadOptions& options);
