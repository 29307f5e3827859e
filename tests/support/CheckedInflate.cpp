/*
 * Inflates a zlib stream with zlib's own inflate, at most 64 KiB per call, never past limit. It
 * reports whether the stream ended, was refused, or filled the limit.
 */
#include "CheckedInflate.h"

#include <zlib.h>

#include <algorithm>

CheckedInflation InflateChecked(QByteArrayView stream, qint64 limit)
{
    CheckedInflation result;
    z_stream zs{};
    // If initialisation fails, the result is kRefused with empty output.
    if (inflateInit(&zs) != Z_OK) {
        return result;
    }
    zs.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(stream.data()));
    zs.avail_in = static_cast<uInt>(stream.size());
    for (;;) {
        // The limit is checked before each call, so a stream that needs more room is cut off as
        // kPastLimit.
        if (result.output.size() >= limit) {
            result.outcome = CheckedInflation::kPastLimit;
            break;
        }
        const qsizetype before = result.output.size();
        const qsizetype room = static_cast<qsizetype>(std::min<qint64>(limit - before, 1 << 16));
        result.output.resize(before + room);
        zs.next_out = reinterpret_cast<Bytef*>(result.output.data() + before);
        zs.avail_out = static_cast<uInt>(room);
        const int code = inflate(&zs, Z_NO_FLUSH);
        // Trims the buffer to the bytes inflate actually wrote.
        result.output.resize(before + room - static_cast<qsizetype>(zs.avail_out));
        if (code == Z_STREAM_END) {
            result.outcome = CheckedInflation::kEnds;
            break;
        }
        if (code != Z_OK) {
            break;  // refused: a data error, or no input left to go on with
        }
    }
    inflateEnd(&zs);
    return result;
}
