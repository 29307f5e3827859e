/*
 * Reads little-endian integers and length-prefixed strings from a byte view. Every read goes
 * through PeekByte or ReadBytes, and these check what remains before the position moves. The views
 * it returns point into the caller's buffer, so they are only valid while that buffer lives.
 */
#include "ByteCursor.h"

#include "Exceptions.h"

#include <QtEndian>

namespace {

[[noreturn]] void ThrowReadError()
{
    throw EStreamError(QString::fromUtf16(kStreamReadError));
}

}  // namespace

TByteCursor::TByteCursor(QByteArrayView bytes) : bytes_(bytes) {}

std::uint8_t TByteCursor::PeekByte() const
{
    if (AtEnd()) {
        ThrowReadError();
    }
    return static_cast<std::uint8_t>(bytes_[position_]);
}

std::uint8_t TByteCursor::ReadByte()
{
    const std::uint8_t byte = PeekByte();
    ++position_;
    return byte;
}

QByteArrayView TByteCursor::ReadBytes(qint64 count)
{
    // Checked before slicing, so a failed read never moves the position.
    if (count < 0 || count > Remaining()) {
        ThrowReadError();
    }
    const QByteArrayView view = bytes_.sliced(position_, static_cast<qsizetype>(count));
    position_ += static_cast<qsizetype>(count);
    return view;
}

std::int16_t TByteCursor::ReadInt16()
{
    return qFromLittleEndian<std::int16_t>(ReadBytes(2).data());
}

std::int32_t TByteCursor::ReadInt32()
{
    return qFromLittleEndian<std::int32_t>(ReadBytes(4).data());
}

std::int64_t TByteCursor::ReadInt64()
{
    return qFromLittleEndian<std::int64_t>(ReadBytes(8).data());
}

QByteArrayView TByteCursor::ReadShortString()
{
    const qsizetype start = position_;
    const std::uint8_t length = ReadByte();
    // With a length byte of 5 and 3 bytes left, the cursor goes back to the length byte before
    // throwing, so a failed string read leaves the cursor unchanged.
    if (length > Remaining()) {
        position_ = start;
        ThrowReadError();
    }
    return ReadBytes(length);
}
