#pragma once
// An in-memory byte stream with a position, as the class library's memory stream.
// The bytes live in a QByteArray, so handing a whole buffer on is a cheap share and
// Qt readers can take the bytes without a copy.

#include <QByteArray>
#include <QByteArrayView>

#include <cstdint>
#include <span>

class TMemoryStream {
public:
    TMemoryStream() = default;
    explicit TMemoryStream(QByteArray bytes);

    // A stream over bytes that outlive every stream made from them, such as the
    // program's own resources: the bytes are lent, not copied, and a stream that
    // copies from a lent one borrows them in turn. A change makes them its own.
    static TMemoryStream Borrowing(QByteArrayView bytes);
    bool Borrowed() const { return borrowed_; }

    qint64 Position() const { return position_; }
    // Any position from 0 up is allowed; reads past the end return nothing and a
    // write past the end fills the gap with zero bytes.
    void SetPosition(qint64 position);
    qint64 Size() const { return bytes_.size(); }
    void SetSize(qint64 size);
    void Clear();

    // Reads at most count bytes at the position; returns how many it read.
    qint64 Read(void* buffer, qint64 count);
    // Reads exactly count bytes or fails with "Stream read error", leaving the
    // position where it was.
    void ReadBuffer(void* buffer, qint64 count);
    void Write(const void* buffer, qint64 count);

    std::int32_t ReadInt32();
    void WriteInt32(std::int32_t value);

    // Copies count bytes from the source's position into this stream at its position.
    // A count of 0 copies the whole source from its start. Fails with
    // "Stream read error" when the source holds fewer bytes than asked. An empty
    // stream shares a whole source, and borrows from a borrowing one.
    void CopyFrom(TMemoryStream& source, qint64 count);

    // Direct access for decoders that fill the buffer themselves: WriteWindow makes
    // room for count bytes at the position and returns them; CommitWrite then says
    // how many of them were written, moves the position past them and drops the
    // unused room again (never below the size the stream had before).
    std::span<char> WriteWindow(qint64 count);
    void CommitWrite(qint64 written);

    const QByteArray& Bytes() const { return bytes_; }
    std::span<const char> Remaining() const;

private:
    QByteArray bytes_;
    qint64 position_ = 0;
    qint64 sizeBeforeWindow_ = 0;
    // The bytes are lent (a QByteArray over raw data): whoever copies from them may
    // borrow them too. Any change first makes them this stream's own.
    bool borrowed_ = false;
};
