/*
 * Wraps zlib's deflate and inflate for whole in-memory buffers. Deflater feeds its input in slices
 * that fit zlib's counters and pumps output into a TMemoryStream in 256 KiB windows, committing
 * only what deflate filled; Finish closes the stream. Inflater hands its borrowed span to zlib
 * slice by slice. Its two reads turn every zlib failure, early end or exhausted input into an
 * EDecompressionError. Each object serves one stream, from construction to destruction.
 */
#include "ZlibStreams.h"

#include "platform/core/MemoryStream.h"

#include <algorithm>
#include <array>
#include <climits>

namespace {

// zlib counts in uInt; larger buffers are fed in slices of this size.
constexpr qint64 kMaxSlice = qint64{1} << 30;
// Each deflate call is offered 256 KiB of output room.
constexpr qint64 kOutputChunk = qint64{256} << 10;

uInt SliceOf(qint64 available)
{
    // A 3 GiB input is fed as three slices of 1 GiB.
    return static_cast<uInt>(std::min(available, kMaxSlice));
}

QString Reason(const z_stream& stream, int code)
{
    // zlib's own message is preferred when it set one; otherwise the generic text for the code is
    // used.
    return QString::fromLatin1(stream.msg != nullptr ? stream.msg : zError(code));
}

[[noreturn]] void ThrowCompression(const z_stream& stream, int code)
{
    throw ECompressionError(FormatMessage(u"Compression error: %s", {Reason(stream, code)}));
}

[[noreturn]] void ThrowDecompression(const QString& reason)
{
    throw EDecompressionError(FormatMessage(u"Decompression error: %s", {reason}));
}

}  // namespace

Deflater::Deflater(int level)
{
    // Window bits 15 select a zlib header and an Adler-32 trailer, which is what the Inflater's
    // inflateInit2 with 15 expects.
    const int code = deflateInit2(&stream_, level, Z_DEFLATED, 15, 8, Z_DEFAULT_STRATEGY);
    if (code != Z_OK) {
        ThrowCompression(stream_, code);
    }
}

Deflater::~Deflater()
{
    deflateEnd(&stream_);
}

void Deflater::Write(std::span<const char> bytes, TMemoryStream& out)
{
    while (!bytes.empty()) {
        const uInt slice = SliceOf(static_cast<qint64>(bytes.size()));
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
        stream_.avail_in = slice;
        Pump(Z_NO_FLUSH, out);
        // Under Z_NO_FLUSH, Pump returns only once avail_in is 0, so the whole slice has been
        // taken before the span moves on.
        bytes = bytes.subspan(slice);
    }
}

void Deflater::Finish(TMemoryStream& out)
{
    // With no input left, Z_FINISH drains deflate's pending output and writes the trailer.
    stream_.next_in = nullptr;
    stream_.avail_in = 0;
    Pump(Z_FINISH, out);
}

void Deflater::Pump(int flush, TMemoryStream& out)
{
    for (;;) {
        std::span<char> window = out.WriteWindow(kOutputChunk);
        stream_.next_out = reinterpret_cast<Bytef*>(window.data());
        stream_.avail_out = static_cast<uInt>(window.size());
        const int code = deflate(&stream_, flush);
        // Only the bytes that deflate filled are committed.
        out.CommitWrite(static_cast<qint64>(window.size() - stream_.avail_out));
        if (code == Z_STREAM_END) {
            return;
        }
        // Z_BUF_ERROR means this call could make no progress, not that it failed; the loop offers
        // fresh room.
        if (code != Z_OK && code != Z_BUF_ERROR) {
            ThrowCompression(stream_, code);
        }
        // Without a flush, the call is done once all input is taken and deflate still had room,
        // meaning it has nothing more to emit yet. Under Z_FINISH, only Z_STREAM_END leaves the
        // loop.
        if (flush == Z_NO_FLUSH && stream_.avail_in == 0 && stream_.avail_out != 0) {
            return;
        }
    }
}

namespace {

QString InflateReason(const z_stream& stream, int code)
{
    if (code == Z_NEED_DICT) {
        // No dictionary is ever set, so a stream that asks for one cannot be expanded, and the
        // reason is stated plainly.
        return QStringLiteral("a preset dictionary is needed");
    }
    return Reason(stream, code);
}

bool InflateFailed(int code)
{
    // Z_BUF_ERROR only reports no progress; the callers decide from the input left whether that
    // means truncation.
    return code != Z_OK && code != Z_BUF_ERROR && code != Z_STREAM_END;
}

}  // namespace

Inflater::Inflater(std::span<const char> compressed)
    : remaining_(compressed)
{
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(remaining_.data()));
    // No input reaches zlib until Feed runs, so the init reads nothing from the span.
    stream_.avail_in = 0;
    const int code = inflateInit2(&stream_, 15);
    if (code != Z_OK) {
        ThrowDecompression(Reason(stream_, code));
    }
}

Inflater::~Inflater()
{
    inflateEnd(&stream_);
}

void Inflater::Feed()
{
    // A new slice is handed over only once zlib has used up the previous one.
    if (stream_.avail_in == 0 && !remaining_.empty()) {
        const uInt slice = SliceOf(static_cast<qint64>(remaining_.size()));
        stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(remaining_.data()));
        stream_.avail_in = slice;
        remaining_ = remaining_.subspan(slice);
    }
}

void Inflater::ReadExactly(std::span<char> buffer)
{
    while (!buffer.empty()) {
        Feed();
        // Each inflate call is limited to 1 GiB of output.
        const uInt want = SliceOf(static_cast<qint64>(buffer.size()));
        stream_.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream_.avail_out = want;
        const int code = inflate(&stream_, Z_NO_FLUSH);
        // A failure counts even when the buffer is already full: the bytes that came
        // with it are not to be trusted.
        if (InflateFailed(code)) {
            ThrowDecompression(InflateReason(stream_, code));
        }
        // want minus the room left is the count that inflate wrote.
        buffer = buffer.subspan(want - stream_.avail_out);
        if (buffer.empty()) {
            return;
        }
        // The stream ended while the buffer still had room, so the document is shorter than asked.
        if (code == Z_STREAM_END) {
            ThrowDecompression(QStringLiteral("the data ends before the document does"));
        }
        // No progress is possible and there is nothing left to feed: the input ran out in
        // mid-stream.
        if (code == Z_BUF_ERROR && stream_.avail_in == 0 && remaining_.empty()) {
            ThrowDecompression(QStringLiteral("the compressed data is truncated"));
        }
    }
}

void Inflater::ReadToEnd(qint64 bound)
{
    std::array<char, 16384> dropped;
    // stop is an absolute output count, so bound counts from this call. With 5000 bytes already
    // out and a bound of 1 MiB, the loop stops at 1053576.
    const qint64 stop = static_cast<qint64>(stream_.total_out) + bound;
    for (;;) {
        const qint64 room = stop - static_cast<qint64>(stream_.total_out);
        // Reaching the bound ends quietly, leaving the trailer unchecked.
        if (room <= 0) {
            return;
        }
        Feed();
        stream_.next_out = reinterpret_cast<Bytef*>(dropped.data());
        // At most 16384 bytes per call, fewer when close to stop.
        stream_.avail_out = static_cast<uInt>(std::min<qint64>(room, dropped.size()));
        const int code = inflate(&stream_, Z_NO_FLUSH);
        if (InflateFailed(code)) {
            ThrowDecompression(InflateReason(stream_, code));
        }
        if (code == Z_STREAM_END) {
            return;
        }
        // Output room was there, so no progress means no input is left.
        if (code == Z_BUF_ERROR) {
            ThrowDecompression(QStringLiteral("the compressed data is truncated"));
        }
    }
}

qint64 MaxInflatedSize(qint64 compressedSize)
{
    // 258 bytes per 2-bit code gives 4 × 258 = 1032 bytes per compressed byte, so a 100-byte
    // stream claims at most 103200.
    return compressedSize * 1032;
}
