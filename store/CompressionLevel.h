#pragma once
// How a stored item holds its bytes: plain, or as one zlib stream at a given level.

#include <QObject>

#include <cstdint>

namespace DaneTypes {
Q_NAMESPACE

enum TCompressionLevel : std::uint8_t { clNone, clFastest, clDefault, clMax };
Q_ENUM_NS(TCompressionLevel)

}  // namespace DaneTypes

using DaneTypes::TCompressionLevel;
using enum DaneTypes::TCompressionLevel;

// The zlib level that a compressed level packs with; clNone involves no zlib.
int ZlibLevel(TCompressionLevel level);
