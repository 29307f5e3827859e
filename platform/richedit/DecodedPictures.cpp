#include "DecodedPictures.h"

#include <QHashFunctions>

#include <algorithm>

namespace {

// Two seeds of Qt's byte hash make the key's two digests: not a cryptographic digest,
// but a collision needs two different pictures of one written length to match in both.
constexpr std::uint64_t kDigestSeeds[2] = {0x9E3779B97F4A7C15ULL, 0xC2B2AE3D27D4EB4FULL};

// By the data as written, not as decoded: finding a kept picture then costs a hash of
// its hex, where decoding the hex first would cost four times as much.
DecodedPictures::Key KeyOf(const RtfPicture& picture, QSize bound)
{
    DecodedPictures::Key key;
    key.kind = picture.kind;
    key.size = picture.WrittenSize();
    key.bound = bound;
    for (int i = 0; i < 2; ++i) {
        key.digest[i] = picture.WrittenDigest(kDigestSeeds[i]);
    }
    return key;
}

qsizetype CostOf(const QImage& image)
{
    // An entry costs its pixels, and never nothing, so that empty ones are bounded too.
    return std::max<qsizetype>(image.sizeInBytes(), 1);
}

}  // namespace

DecodedPictures& DecodedPictures::Shared()
{
    static DecodedPictures shared(8 << 20);
    return shared;
}

DecodedPictures::DecodedPictures(qsizetype budgetBytes) : cache_(budgetBytes) {}

QImage DecodedPictures::Decode(RtfPicture& picture, QSize bound)
{
    const Key key = KeyOf(picture, bound);
    if (const QImage* kept = cache_.object(key)) {
        return *kept;
    }
    const QImage image = picture.Decode(bound);
    // A picture larger than the whole budget is not kept (QCache refuses it).
    cache_.insert(key, new QImage(image), CostOf(image));
    return image;
}

size_t qHash(const DecodedPictures::Key& key, size_t seed) noexcept
{
    return qHashMulti(seed, static_cast<int>(key.kind), key.size, key.digest[0], key.digest[1], key.bound.width(),
                      key.bound.height());
}
