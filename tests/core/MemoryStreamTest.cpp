#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"

#include "support/QtPrinters.h"

#include <gtest/gtest.h>

namespace {

TEST(MemoryStream, ReadingPastTheEndFailsAndKeepsThePosition)
{
    TMemoryStream stream(QByteArray("abcdef"));
    stream.SetPosition(4);
    char buffer[4] = {};
    try {
        stream.ReadBuffer(buffer, 3);
        FAIL() << "read past the end succeeded";
    } catch (const EStreamError& error) {
        EXPECT_EQ(error.Message(), QStringLiteral("Stream read error"));
    }
    EXPECT_EQ(stream.Position(), 4);
    EXPECT_EQ(stream.Read(buffer, 3), 2);
    EXPECT_EQ(QByteArray(buffer, 2), QByteArray("ef"));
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
    stream.SetPosition(10);
    stream.Write("!", 1);
    EXPECT_EQ(stream.Bytes(), QByteArray("abXYe123\0\0!", 11));
}

TEST(MemoryStream, Int32IsLittleEndian)
{
    TMemoryStream stream;
    stream.WriteInt32(25361);
    stream.WriteInt32(-1);
    EXPECT_EQ(stream.Bytes(), QByteArray("\x11\x63\x00\x00\xff\xff\xff\xff", 8));
    stream.SetPosition(0);
    EXPECT_EQ(stream.ReadInt32(), 25361);
    EXPECT_EQ(stream.ReadInt32(), -1);
    EXPECT_THROW(stream.ReadInt32(), EStreamError);
}

TEST(MemoryStream, CopyFromTakesTheWholeSourceOrACountFromItsPosition)
{
    TMemoryStream source(QByteArray("0123456789"));
    source.SetPosition(7);

    TMemoryStream whole;
    whole.CopyFrom(source, 0);
    EXPECT_EQ(whole.Bytes(), QByteArray("0123456789"));
    EXPECT_EQ(whole.Position(), 10);
    EXPECT_EQ(source.Position(), 10);

    TMemoryStream part(QByteArray("ab"));
    part.SetPosition(2);
    source.SetPosition(3);
    part.CopyFrom(source, 4);
    EXPECT_EQ(part.Bytes(), QByteArray("ab3456"));
    EXPECT_EQ(source.Position(), 7);

    EXPECT_THROW(part.CopyFrom(source, 4), EStreamError);
    EXPECT_EQ(part.Bytes(), QByteArray("ab3456"));
}

TEST(MemoryStream, AWriteWindowKeepsOnlyWhatWasCommitted)
{
    TMemoryStream stream(QByteArray("abc"));
    stream.SetPosition(3);
    std::span<char> window = stream.WriteWindow(100);
    ASSERT_EQ(window.size(), 100u);
    window[0] = 'd';
    stream.CommitWrite(1);
    EXPECT_EQ(stream.Bytes(), QByteArray("abcd"));
    EXPECT_EQ(stream.Position(), 4);

    stream.SetPosition(1);
    stream.WriteWindow(10);
    stream.CommitWrite(0);
    EXPECT_EQ(stream.Bytes(), QByteArray("abcd"));
}

}  // namespace
