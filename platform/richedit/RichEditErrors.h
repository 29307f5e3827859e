#pragma once
// The viewer's failures, with the messages the program shows for them.

#include "platform/core/Exceptions.h"

// The stream held neither an RTF document nor text.
class ERichEditError : public Exception {
public:
    using Exception::Exception;
};

// Printing could not start.
class EPrinter : public Exception {
public:
    using Exception::Exception;
};

inline constexpr char16_t kFailedToLoadStream[] = u"Failed to Load Stream";
inline constexpr char16_t kNoDefaultPrinter[] = u"There is no default printer currently selected";
inline constexpr char16_t kCannotWritePrintFile[] = u"Cannot write the print file in %s";
inline constexpr char16_t kPrintServiceSilent[] = u"The print service did not answer for %s seconds";
