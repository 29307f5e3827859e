#pragma once
// A non-owning cursor over bytes that checks what is left before every advance and
// leaves its position unchanged when a read fails with "Stream read error".

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>

class TByteCursor {
public:
    explicit TByteCursor(QByteArrayView bytes);

    qsizetype Offset() const { return position_; }
    qsizetype Remaining() const { return bytes_.size() - position_; }
    bool AtEnd() const { return position_ >= bytes_.size(); }

    std::uint8_t PeekByte() const;
    std::uint8_t ReadByte();
    // A view of the next count bytes, which stay owned by the underlying buffer.
    QByteArrayView ReadBytes(qint64 count);
    void Skip(qint64 count) { ReadBytes(count); }

    std::int8_t ReadInt8() { return static_cast<std::int8_t>(ReadByte()); }
    std::int16_t ReadInt16();
    std::int32_t ReadInt32();
    std::int64_t ReadInt64();
    // A length byte, then that many bytes.
    QByteArrayView ReadShortString();

private:
    QByteArrayView bytes_;
    qsizetype position_ = 0;
};
