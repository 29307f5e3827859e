#pragma once
// The values a class reads itself from a form stream (a stored item's bytes, a
// picture's data, a design position) reach it through this interface, so that the
// class needs to know nothing of the stream's encoding.

#include "MemoryStream.h"

#include <QString>

#include <cstdint>

class TValueReader {
public:
    virtual ~TValueReader() = default;
    // Each fails with "Invalid property value" when the value is of another kind.
    virtual std::int32_t ReadInteger() = 0;
    virtual QString ReadString() = 0;
    // A binary value as a separate block of exactly its length.
    virtual TMemoryStream ReadBinary() = 0;
};
