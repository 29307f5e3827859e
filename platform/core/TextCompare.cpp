/*
 * Compares names ignoring case, either through Qt's case-insensitive comparison or by folding only
 * the letters A to Z itself.
 */
#include "TextCompare.h"

#include <QString>

#include <algorithm>

bool SameTextLocale(QStringView a, QStringView b)
{
    return a.compare(b, Qt::CaseInsensitive) == 0;
}

bool SameTextAscii(QStringView a, QStringView b)
{
    const auto fold = [](QChar c) {
        const char16_t u = c.unicode();
        return (u >= u'A' && u <= u'Z') ? static_cast<char16_t>(u + (u'a' - u'A')) : u;
    };
    // Strings of different lengths compare unequal, because this form of std::equal checks the
    // ends of both ranges.
    return std::equal(a.begin(), a.end(), b.begin(), b.end(),
                      [&](QChar x, QChar y) { return fold(x) == fold(y); });
}
