#pragma once
// Appending the little-endian integers of the binary formats LibreOffice reads from
// the clipboard (the object descriptor, the zip of a formula package).

#include <QByteArray>
#include <QtEndian>

#include <cstdint>

inline void Append16(QByteArray& out, std::uint16_t value)
{
    char raw[2];
    qToLittleEndian(value, raw);
    out.append(raw, 2);
}

inline void Append32(QByteArray& out, std::uint32_t value)
{
    char raw[4];
    qToLittleEndian(value, raw);
    out.append(raw, 4);
}
