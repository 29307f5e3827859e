#pragma once
// Stored items made independently of the store: an item's expanded bytes are a frame
// (a 32-bit little-endian length, then the document), and what it stores is zlib's own
// stream of them. Tests and benchmarks build good and bad items from these two.

#include <QByteArray>
#include <QtEndian>

#include <zlib.h>

// length as the frame's length field (true or not), followed by body.
inline QByteArray Framed(qint32 length, const QByteArray& body)
{
    QByteArray framed(4, Qt::Uninitialized);
    qToLittleEndian(length, framed.data());
    return framed + body;
}

// zlib's stream (header, deflate, Adler-32) of bytes at the given level;
// Z_NO_COMPRESSION gives stored blocks, whose bytes can be read and changed in place.
inline QByteArray ZlibOf(const QByteArray& bytes, int level = Z_BEST_COMPRESSION)
{
    uLongf size = compressBound(static_cast<uLong>(bytes.size()));
    QByteArray out(static_cast<qsizetype>(size), Qt::Uninitialized);
    compress2(reinterpret_cast<Bytef*>(out.data()), &size, reinterpret_cast<const Bytef*>(bytes.constData()),
              static_cast<uLong>(bytes.size()), level);
    out.resize(static_cast<qsizetype>(size));
    return out;
}
