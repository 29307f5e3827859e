/*
 * Keeps bytes in a QByteArray with a position and a borrowed flag. Borrowing wraps outside memory
 * without copying it. CopyFrom into an empty stream either shares the source's array or borrows a
 * slice of it. Every change clears the flag. Because of QByteArray's copy-on-write, the first
 * change makes a private copy, so lent memory is never written. Decoders that fill memory directly
 * call WriteWindow, then CommitWrite. Write goes through the same two calls.
 */
#include "MemoryStream.h"

#include "Exceptions.h"

#include <QtEndian>

#include <algorithm>
#include <cstring>
#include <utility>

TMemoryStream::TMemoryStream(QByteArray bytes) : bytes_(std::move(bytes)) {}

TMemoryStream TMemoryStream::Borrowing(QByteArrayView bytes)
{
    // fromRawData wraps the memory without copying it, so the bytes must outlive this stream and
    // every stream that borrows from it.
    TMemoryStream stream(QByteArray::fromRawData(bytes.data(), bytes.size()));
    stream.borrowed_ = true;
    return stream;
}

void TMemoryStream::SetPosition(qint64 position)
{
    position_ = std::max<qint64>(position, 0);
}

void TMemoryStream::SetSize(qint64 size)
{
    borrowed_ = false;
    const qint64 old = bytes_.size();
    // QByteArray::resize leaves the added bytes uninitialised, so the next line zeroes them.
    bytes_.resize(std::max<qint64>(size, 0));
    if (bytes_.size() > old) {
        std::memset(bytes_.data() + old, 0, static_cast<std::size_t>(bytes_.size() - old));
    }
    // After shrinking, a position beyond the new end is pulled back to it.
    position_ = std::min(position_, Size());
}

void TMemoryStream::Clear()
{
    borrowed_ = false;
    bytes_.clear();
    position_ = 0;
}

qint64 TMemoryStream::Read(void* buffer, qint64 count)
{
    // The position may lie past the end, which makes available 0 and the read empty.
    const qint64 available = std::max<qint64>(Size() - position_, 0);
    const qint64 n = std::clamp<qint64>(count, 0, available);
    if (n > 0) {
        std::memcpy(buffer, bytes_.constData() + position_, static_cast<std::size_t>(n));
        position_ += n;
    }
    return n;
}

void TMemoryStream::ReadBuffer(void* buffer, qint64 count)
{
    // Checked before reading, so a failed read leaves the position unchanged.
    if (count < 0 || count > Size() - position_) {
        throw EStreamError(QString::fromUtf16(kStreamReadError));
    }
    Read(buffer, count);
}

void TMemoryStream::Write(const void* buffer, qint64 count)
{
    if (count <= 0) {
        return;
    }
    std::span<char> window = WriteWindow(count);
    std::memcpy(window.data(), buffer, window.size());
    CommitWrite(count);
}

std::int32_t TMemoryStream::ReadInt32()
{
    char raw[4];
    ReadBuffer(raw, sizeof raw);
    return qFromLittleEndian<std::int32_t>(raw);
}

void TMemoryStream::WriteInt32(std::int32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    Write(raw, sizeof raw);
}

void TMemoryStream::CopyFrom(TMemoryStream& source, qint64 count)
{
    if (count == 0) {
        source.SetPosition(0);
        count = source.Size();
        if (count > 0 && Size() == 0 && position_ == 0 && &source != this) {
            // The common case of taking over a whole stream: share the bytes.
            bytes_ = source.bytes_;
            borrowed_ = source.borrowed_;
            position_ = Size();
            // The source is left at its end, as if it had been read through.
            source.SetPosition(count);
            return;
        }
    }
    if (count < 0 || count > source.Size() - source.Position()) {
        throw EStreamError(QString::fromUtf16(kStreamReadError));
    }
    if (source.borrowed_ && count > 0 && Size() == 0 && position_ == 0 && &source != this) {
        // Lent bytes stay lent: the part asked for is lent on, not copied.
        bytes_ = QByteArray::fromRawData(source.bytes_.constData() + source.Position(), count);
        borrowed_ = true;
        position_ = count;
        source.SetPosition(source.Position() + count);
        return;
    }
    // mid returns a copy, and Write appends that copy at this stream's position.
    const QByteArray slice = source.bytes_.mid(source.Position(), count);
    source.SetPosition(source.Position() + count);
    Write(slice.constData(), slice.size());
}

std::span<char> TMemoryStream::WriteWindow(qint64 count)
{
    borrowed_ = false;
    sizeBeforeWindow_ = Size();
    const qint64 end = position_ + std::max<qint64>(count, 0);
    if (end > Size()) {
        const qint64 old = Size();
        // Only the gap between the old end and the position is zeroed below; the window itself is
        // left for the caller to fill.
        bytes_.resize(end);
        if (position_ > old) {
            std::memset(bytes_.data() + old, 0, static_cast<std::size_t>(position_ - old));
        }
    }
    // Non-const data() detaches a shared or raw-data array first, so the caller writes to this
    // stream's own copy.
    return {bytes_.data() + position_, static_cast<std::size_t>(end - position_)};
}

void TMemoryStream::CommitWrite(qint64 written)
{
    position_ += std::max<qint64>(written, 0);
    if (Size() > position_) {
        // With size 10 and position 8, WriteWindow(100) grows the stream to 108; CommitWrite(5)
        // moves the position to 13 and shrinks the stream to max(13, 10) = 13.
        bytes_.resize(std::max(position_, sizeBeforeWindow_));
    }
}

std::span<const char> TMemoryStream::Remaining() const
{
    // A position past the end gives an empty span, not a negative length.
    const qint64 start = std::min(position_, Size());
    return {bytes_.constData() + start, static_cast<std::size_t>(Size() - start)};
}
