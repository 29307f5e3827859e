#include "ZlibStreams.h"

#include "platform/core/MemoryStream.h"

#include <algorithm>
#include <climits>

namespace {

// zlib counts in uInt; larger buffers are fed in slices of this size.
constexpr qint64 kMaxSlice = qint64{1} << 30;
constexpr qint64 kOutputChunk = qint64{256} << 10;

uInt SliceOf(qint64 available)
{
    return static_cast<uInt>(std::min(available, kMaxSlice));
}

QString Reason(const z_stream& stream, int code)
{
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
        bytes = bytes.subspan(slice);
    }
}

void Deflater::Finish(TMemoryStream& out)
{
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
        out.CommitWrite(static_cast<qint64>(window.size() - stream_.avail_out));
        if (code == Z_STREAM_END) {
            return;
        }
        if (code != Z_OK && code != Z_BUF_ERROR) {
            ThrowCompression(stream_, code);
        }
        if (flush == Z_NO_FLUSH && stream_.avail_in == 0 && stream_.avail_out != 0) {
            return;
        }
    }
}

namespace {

// The two-byte zlib header (RFC 1950), checked as zlib's own inflate checks it.
std::span<const char> AfterZlibHeader(std::span<const char> compressed)
{
    if (compressed.size() < 2) {
        ThrowDecompression(QStringLiteral("the compressed data is truncated"));
    }
    const auto method = static_cast<unsigned char>(compressed[0]);
    const auto flags = static_cast<unsigned char>(compressed[1]);
    if ((method * 256u + flags) % 31 != 0) {
        ThrowDecompression(QStringLiteral("incorrect header check"));
    }
    if ((method & 0x0F) != Z_DEFLATED) {
        ThrowDecompression(QStringLiteral("unknown compression method"));
    }
    if ((method >> 4) + 8 > 15) {
        ThrowDecompression(QStringLiteral("invalid window size"));
    }
    if ((flags & 0x20) != 0) {
        ThrowDecompression(QStringLiteral("a preset dictionary is needed"));
    }
    return compressed.subspan(2);
}

}  // namespace

Inflater::Inflater(std::span<const char> compressed)
{
    // The header is checked here and the deflate data inflated raw: the documents are
    // read only up to their length, before the trailer, so zlib's running Adler-32 of
    // every expanded byte (more work than the inflation itself) would never be used.
    remaining_ = AfterZlibHeader(compressed);
    stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(remaining_.data()));
    stream_.avail_in = 0;
    const int code = inflateInit2(&stream_, -15);
    if (code != Z_OK) {
        ThrowDecompression(Reason(stream_, code));
    }
}

Inflater::~Inflater()
{
    inflateEnd(&stream_);
}

void Inflater::ReadExactly(std::span<char> buffer)
{
    while (!buffer.empty()) {
        if (stream_.avail_in == 0 && !remaining_.empty()) {
            const uInt slice = SliceOf(static_cast<qint64>(remaining_.size()));
            stream_.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(remaining_.data()));
            stream_.avail_in = slice;
            remaining_ = remaining_.subspan(slice);
        }
        const uInt want = SliceOf(static_cast<qint64>(buffer.size()));
        stream_.next_out = reinterpret_cast<Bytef*>(buffer.data());
        stream_.avail_out = want;
        const int code = inflate(&stream_, Z_NO_FLUSH);
        const uInt produced = want - stream_.avail_out;
        buffer = buffer.subspan(produced);
        if (buffer.empty()) {
            return;
        }
        if (code == Z_STREAM_END) {
            ThrowDecompression(QStringLiteral("the data ends before the document does"));
        }
        if (code == Z_BUF_ERROR && stream_.avail_in == 0 && remaining_.empty()) {
            ThrowDecompression(QStringLiteral("the compressed data is truncated"));
        }
        if (code != Z_OK && code != Z_BUF_ERROR) {
            ThrowDecompression(Reason(stream_, code == Z_NEED_DICT ? Z_DATA_ERROR : code));
        }
    }
}

qint64 MaxInflatedSize(qint64 compressedSize)
{
    return compressedSize * 1032;
}
