#pragma once
// The failures of reading a form stream, with the messages the program shows.

#include "platform/core/Exceptions.h"

// The stream is not what a form stream must be, or a property failed while it was read.
class EReadError : public EStreamError {
public:
    using EStreamError::EStreamError;
};

class EClassNotFound : public EReadError {
public:
    using EReadError::EReadError;
};

class EResNotFound : public Exception {
public:
    using Exception::Exception;
};

// A property that does not exist, cannot be set or does not take the value given.
class EPropertyError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr char16_t kResourceNotFound[] = u"Resource %s not found";
inline constexpr char16_t kInvalidStreamFormat[] = u"Invalid stream format";
inline constexpr char16_t kClassNotFound[] = u"Class %s not found";
inline constexpr char16_t kUnknownProperty[] = u"Property does not exist";
inline constexpr char16_t kInvalidPropertyPath[] = u"Invalid property path";
inline constexpr char16_t kReadOnlyProperty[] = u"Property is read-only";
inline constexpr char16_t kInvalidPropertyValue[] = u"Invalid property value";
inline constexpr char16_t kComponentNotFound[] = u"Component %s not found";
inline constexpr char16_t kErrorReading[] = u"Error reading %s%s%s: %s";
