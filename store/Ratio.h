#pragma once
// The ratio text that items and stores show: stored size over plain size.

#include <QString>

#include <cstdint>

// "100%" when the plain size is 0; otherwise the percentage with exactly two decimals
// and the given decimal separator, no thousands separator: 25361 of 1078363 → "2,35%".
QString FormatRatio(std::int32_t storedSize, std::int32_t plainSize, const QString& separator);

// The same with the user's own decimal separator.
QString FormatRatio(std::int32_t storedSize, std::int32_t plainSize);
