/*
 * Checks the memory stream. Failed reads leave the position unchanged, writes overwrite and grow
 * the bytes, and 32-bit integers are little-endian. CopyFrom copies the whole source or a count
 * from its position, and a write window keeps only what is committed. A stream may borrow bytes it
 * does not own: copies lend those bytes on, and any change first gives the stream a copy of its
 * own, so borrowed bytes are never written.
 */
#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

TEST(MemoryStream, ReadingPastTheEndFailsAndKeepsThePosition)
{
    TMemoryStream stream(QByteArray("abcdef"));
    stream.SetPosition(4);
    char buffer[4] = {};
    try {
        // From position 4 of six bytes only 2 remain, so ReadBuffer asking for 3 throws without
        // moving the position. Read instead returns the 2 bytes it could get.
        stream.ReadBuffer(buffer, 3);
        FAIL() << "read past the end succeeded";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Stream read error"));
    }
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_EQ(stream.Read(buffer, 3), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("ef"));
    // A negative count is an error as well.
    EXPECT_THROW(stream.ReadBuffer(buffer, -1), EStreamError);
}

TEST(MemoryStream, WritesOverwriteAtThePositionAndGrowOnlyWhenNeeded)
{
    TMemoryStream stream(QByteArray("abcdef"));
    stream.SetPosition(2);
    stream.Write("XY", 2);
    EXPECT_EQ(stream.Bytes(), QByteArray("abXYef"));
    stream.SetPosition(5);
    stream.Write("123", 3);
    EXPECT_EQ(stream.Bytes(), QByteArray("abXYe123"));
    // Writing at 10 past the end of 8 bytes fills positions 8 and 9 with zeros before the written
    // byte, giving 11 bytes.
    stream.SetPosition(10);
    stream.Write("!", 1);
    EXPECT_EQ(stream.Bytes(), QByteArray("abXYe123\0\0!", 11));
}

TEST(MemoryStream, Int32IsLittleEndian)
{
    TMemoryStream stream;
    // Each value takes four bytes with the lowest byte first; -1 is four bytes of all ones.
    stream.WriteInt32(25361);
    stream.WriteInt32(-1);
    EXPECT_EQ(stream.Bytes(), QByteArray("\x11\x63\x00\x00\xff\xff\xff\xff", 8));
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadInt32(), 25361);
    EXPECT_EQ(stream.ReadInt32(), -1);
    // Only 8 bytes were written, so a third read fails.
    EXPECT_THROW(stream.ReadInt32(), EStreamError);
}

TEST(MemoryStream, CopyFromTakesTheWholeSourceOrACountFromItsPosition)
{
    TMemoryStream source(QByteArray("0123456789"));
    source.SetPosition(7);

    TMemoryStream whole;
    // A count of 0 copies the whole source from its start, whatever its position (7 here), and
    // leaves both streams at their end.
    whole.CopyFrom(source, 0);
    EXPECT_EQ(whole.Bytes(), QByteArray("0123456789"));
    EXPECT_EQ(whole.Position(), 10);
    EXPECT_EQ(source.Position(), 10);

    TMemoryStream part(QByteArray("ab"));
    part.SetPosition(2);
    source.SetPosition(3);
    // A count of 4 from position 3 writes "3456" at part's position 2 and moves the source on to
    // 7.
    part.CopyFrom(source, 4);
    EXPECT_EQ(part.Bytes(), QByteArray("ab3456"));
    EXPECT_EQ(source.Position(), 7);

    // Only 3 bytes remain after position 7, so a count of 4 fails and part is left unchanged.
    EXPECT_THROW(part.CopyFrom(source, 4), EStreamError);
    EXPECT_EQ(part.Bytes(), QByteArray("ab3456"));
}

// Lent bytes must never be written, and must never be lent on once a stream has
// made them its own (its copy dies with it).
TEST(MemoryStream, LentBytesAreLentOnUntilAChangeMakesThemOwn)
{
    static const char lasting[] = "0123456789";
    TMemoryStream lender = TMemoryStream::Borrowing(QByteArrayView(lasting, 10));
    // Borrowing makes no copy: the stream's bytes are the static array itself.
    EXPECT_EQ(lender.Bytes().constData(), lasting);

    lender.SetPosition(2);
    TMemoryStream part;
    part.CopyFrom(lender, 5);
    EXPECT_EQ(part.Bytes(), QByteArray("23456"));
    // Copying from a borrowing stream lends the same bytes on, starting at the source's position
    // 2.
    EXPECT_EQ(part.Bytes().constData(), lasting + 2);
    EXPECT_TRUE(part.Borrowed());
    EXPECT_EQ(part.Position(), 5);
    EXPECT_EQ(lender.Position(), 7);

    TMemoryStream whole;
    whole.CopyFrom(part, 0);
    EXPECT_EQ(whole.Bytes().constData(), lasting + 2);
    EXPECT_TRUE(whole.Borrowed());

    // Each change: the bytes become the stream's own, the lasting ones stay as they were.
    const std::function<void(TMemoryStream&)> changes[] = {
        [](TMemoryStream& s) { s.SetPosition(1), s.Write("x", 1); },
        [](TMemoryStream& s) { s.SetSize(3); },
        [](TMemoryStream& s) { s.SetPosition(5), s.WriteWindow(2), s.CommitWrite(2); },
        [](TMemoryStream& s) { s.Clear(), s.Write("abc", 3); },
    };
    for (const auto& change : changes) {
        TMemoryStream changed;
        changed.CopyFrom(part, 0);
        change(changed);
        EXPECT_FALSE(changed.Borrowed());
        // After any change the bytes must be empty or lie outside the static array.
        EXPECT_TRUE(changed.Bytes().isEmpty() || changed.Bytes().constData() < lasting ||
                    changed.Bytes().constData() >= lasting + sizeof lasting);
        changed.SetPosition(0);
        TMemoryStream after;
        after.CopyFrom(changed, changed.Size());
        EXPECT_FALSE(after.Borrowed());
        // A copy taken from a stream that owns its bytes is a real copy at another address.
        EXPECT_NE(after.Bytes().constData(), changed.Bytes().constData());
    }
    // The static array still holds the ten characters it started with.
    EXPECT_EQ(QByteArrayView(lasting, 10), QByteArrayView("0123456789"));

    // A stream of its own bytes lends nothing.
    TMemoryStream owned(QByteArray("abcdef"));
    TMemoryStream copy;
    copy.CopyFrom(owned, 3);
    EXPECT_FALSE(copy.Borrowed());
    EXPECT_NE(copy.Bytes().constData(), owned.Bytes().constData());
}

TEST(MemoryStream, AWriteWindowKeepsOnlyWhatWasCommitted)
{
    TMemoryStream stream(QByteArray("abc"));
    stream.SetPosition(3);
    // The window may be larger than what gets written; here 100 bytes are offered past the end.
    std::span<char> window = stream.WriteWindow(100);
    ASSERT_EQ(window.size(), 100u);
    window[0] = 'd';
    // Committing 1 keeps the 'd' and moves the position by 1, and the other 99 bytes are dropped.
    stream.CommitWrite(1);
    EXPECT_EQ(stream.Bytes(), QByteArray("abcd"));
    EXPECT_EQ(stream.Position(), 4);

    stream.SetPosition(1);
    stream.WriteWindow(10);
    // Committing 0 keeps nothing, and the bytes stay as they were.
    stream.CommitWrite(0);
    EXPECT_EQ(stream.Bytes(), QByteArray("abcd"));
}

}  // namespace
