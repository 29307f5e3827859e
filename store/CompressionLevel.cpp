/*
 * Maps each compression level to a zlib level; clNone and clDefault both give zlib's default
 * level.
 */
#include "CompressionLevel.h"

#include <zlib.h>

int ZlibLevel(TCompressionLevel level)
{
    switch (level) {
    case clFastest:
        return Z_BEST_SPEED;
    case clMax:
        return Z_BEST_COMPRESSION;
    case clNone:
    case clDefault:
        break;
    }
    return Z_DEFAULT_COMPRESSION;
}
