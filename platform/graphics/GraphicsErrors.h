#pragma once
// The failures of reading pictures and image lists, with the messages the program shows.

#include "platform/core/Exceptions.h"

class EInvalidGraphic : public Exception {
public:
    using Exception::Exception;
};

class EImageListError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr char16_t kInvalidBitmap[] = u"Bitmap image is not valid";
inline constexpr char16_t kBitmapTooLarge[] = u"Bitmap image is too large";
inline constexpr char16_t kInvalidImageList[] = u"Failed to read ImageList data from stream";
