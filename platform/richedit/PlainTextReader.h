#pragma once
// Bytes that are not RTF, shown as the Windows-1250 text they are.

#include <QTextDocument>

#include <span>

// Appends the text to an empty document, one paragraph per line (CR LF, LF or CR);
// false, with the document untouched, when the bytes are no text (they hold NUL).
bool ReadPlainText(std::span<const char> bytes, QTextDocument& document);
