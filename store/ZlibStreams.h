#pragma once
// zlib compressor and expander owned for exactly one operation: each releases its
// zlib state when it goes out of scope, on failure too.

#include "platform/core/Exceptions.h"

#include <zlib.h>

#include <span>

class TMemoryStream;

class ECompressionError : public Exception {
public:
    using Exception::Exception;
};

class EDecompressionError : public Exception {
public:
    using Exception::Exception;
};

// Writes one zlib stream (window bits 15, memory level 8, default strategy).
class Deflater {
public:
    explicit Deflater(int level);
    ~Deflater();
    Deflater(const Deflater&) = delete;
    Deflater& operator=(const Deflater&) = delete;

    void Write(std::span<const char> bytes, TMemoryStream& out);
    // Flushes everything, trailer included, into out.
    void Finish(TMemoryStream& out);

private:
    void Pump(int flush, TMemoryStream& out);

    z_stream stream_{};
};

// Reads one zlib stream (window bits 15) from bytes it does not own. zlib checks the
// header and, when the stream ends where the document does, the Adler-32 trailer.
class Inflater {
public:
    explicit Inflater(std::span<const char> compressed);
    ~Inflater();
    Inflater(const Inflater&) = delete;
    Inflater& operator=(const Inflater&) = delete;

    // Fills the whole buffer with expanded bytes, or fails when the data is corrupt
    // or ends first. Expanded bytes beyond the buffer are never produced.
    void ReadExactly(std::span<char> buffer);
    // Runs the stream on to its end, dropping what it expands beyond the bytes read,
    // so that its checksum is compared: a byte flipped anywhere fails, and so does a
    // stream that runs out of input before its end. A stream that goes on for more
    // than bound further bytes is left there unchecked: its tail is never expanded.
    void ReadToEnd(qint64 bound);

private:
    void Feed();

    z_stream stream_{};
    std::span<const char> remaining_;
};

// The most bytes a zlib stream of this many bytes can expand to: deflate codes a
// 258-byte match in no fewer than 2 bits.
qint64 MaxInflatedSize(qint64 compressedSize);

// How far past a document's end its stream is expanded to reach the checksum. A change
// among a stream's last bytes adds far less output than this, so every such change
// is still checked, while a long tail costs no more than this.
constexpr qint64 kMaxCheckedTail = qint64{1} << 20;

// No stored document expands to more than this, whatever its length field claims: far
// above any real document, far below what would strain the machine.
constexpr qint64 kMaxExpandedDocument = qint64{256} << 20;
