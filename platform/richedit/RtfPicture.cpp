#include "RtfPicture.h"

#include "MetafileImage.h"

#include "platform/graphics/Dib.h"

#include <QBuffer>
#include <QHashFunctions>
#include <QImageReader>

#include <algorithm>
#include <array>
#include <cstring>
#include <functional>
#include <utility>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace {

constexpr std::int64_t kTwipsPerPixel = 15;
// The largest side a picture is shown at: a few screens, whatever the document claims.
constexpr double kMaxDisplayPixels = 8192;

constexpr std::array<std::int8_t, 256> MakeHexTable()
{
    std::array<std::int8_t, 256> table{};
    table.fill(-1);
    for (int i = 0; i < 10; ++i) {
        table['0' + i] = static_cast<std::int8_t>(i);
    }
    for (int i = 0; i < 6; ++i) {
        table['a' + i] = static_cast<std::int8_t>(10 + i);
        table['A' + i] = static_cast<std::int8_t>(10 + i);
    }
    return table;
}

constexpr auto kHex = MakeHexTable();

#if defined(__SSE2__)
// Sixteen hex digits to eight bytes at once; false, with nothing written, when any of
// the sixteen is not a hex digit (a line break), so that the caller goes on by hand.
bool DecodeSixteenHexDigits(const char* in, char* out)
{
    const __m128i chars = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
    const __m128i folded = _mm_or_si128(chars, _mm_set1_epi8(0x20));  // 'A'-'F' to 'a'-'f'
    const __m128i digit = _mm_and_si128(_mm_cmpgt_epi8(chars, _mm_set1_epi8('0' - 1)),
                                        _mm_cmplt_epi8(chars, _mm_set1_epi8('9' + 1)));
    const __m128i letter = _mm_and_si128(_mm_cmpgt_epi8(folded, _mm_set1_epi8('a' - 1)),
                                         _mm_cmplt_epi8(folded, _mm_set1_epi8('f' + 1)));
    if (_mm_movemask_epi8(_mm_or_si128(digit, letter)) != 0xFFFF) {
        return false;
    }
    const __m128i nibbles = _mm_or_si128(_mm_and_si128(digit, _mm_sub_epi8(chars, _mm_set1_epi8('0'))),
                                         _mm_andnot_si128(digit, _mm_sub_epi8(folded, _mm_set1_epi8('a' - 10))));
    // Even bytes hold the high nibbles, odd bytes the low ones.
    const __m128i high = _mm_slli_epi16(_mm_and_si128(nibbles, _mm_set1_epi16(0x00FF)), 4);
    const __m128i low = _mm_srli_epi16(nibbles, 8);
    _mm_storel_epi64(reinterpret_cast<__m128i*>(out), _mm_packus_epi16(_mm_or_si128(high, low), _mm_setzero_si128()));
    return true;
}
#else
bool DecodeSixteenHexDigits(const char*, char*)
{
    return false;
}
#endif

QSize Fitted(QSize size, QSize bound)
{
    return bound.isValid() ? size.boundedTo(bound) : size;
}

QImage ScaledInto(QImage image, QSize bound)
{
    const QSize fitted = Fitted(image.size(), bound);
    if (fitted == image.size()) {
        return image;
    }
    return image.scaled(fitted, Qt::IgnoreAspectRatio, Qt::SmoothTransformation);
}

QImage DecodeCompressed(const QByteArray& data, const char* format, QSize bound)
{
    QBuffer buffer;
    buffer.setData(data);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer, format);
    const QSize size = reader.size();
    const std::int64_t pixels = std::int64_t{size.width()} * size.height();
    if (!size.isValid() || pixels > kMaxBitmapPixels) {
        return {};
    }
    // The header's size is only a claim: whatever the reader makes room for stays
    // within the pixels allowed, at four bytes each.
    reader.setAllocationLimit(static_cast<int>(kMaxBitmapPixels * 4 / (1 << 20)));
    if (Fitted(size, bound) != size) {
        reader.setScaledSize(Fitted(size, bound));
    }
    return ScaledInto(reader.read(), bound);
}

// Twips from the goal, else from the natural size, else from the pixels; then scaled.
double SideInPixels(std::int32_t goal, std::int32_t natural, bool metafile, int pixels, std::int32_t scale)
{
    std::int64_t twips = 0;
    if (goal > 0) {
        twips = goal;
    } else if (natural > 0) {
        twips = metafile ? std::int64_t{natural} * 1440 / 2540 : std::int64_t{natural} * kTwipsPerPixel;
    } else {
        twips = std::int64_t{pixels} * kTwipsPerPixel;
    }
    const double scaled = static_cast<double>(twips) * (scale > 0 ? scale : 100) / 100.0 / kTwipsPerPixel;
    return std::clamp(scaled, 0.0, kMaxDisplayPixels);
}

}  // namespace

RtfPicture::RtfPicture(QByteArray source) : source_(std::move(source)) {}

void RtfPicture::AppendHex(std::string_view run)
{
    const std::less<const char*> before;
    const char* begin = source_.constData();
    const bool inSource = !source_.isEmpty() && !before(run.data(), begin)
        && !before(begin + source_.size(), run.data() + run.size());
    if (inSource) {
        notedRuns_.push_back(run);
    } else {
        DecodeNotedRuns();
        DecodeHex(run);
    }
}

void RtfPicture::DecodeNotedRuns()
{
    for (std::string_view run : notedRuns_) {
        DecodeHex(run);
    }
    notedRuns_.clear();
}

const QByteArray& RtfPicture::Data()
{
    DecodeNotedRuns();
    return data_;
}

std::uint64_t RtfPicture::WrittenDigest(std::uint64_t seed) const
{
    // The bytes follow from what is decoded already, the digit waiting for its partner
    // and the runs still to decode; each step seeds the next.
    std::uint64_t digest = qHashBits(data_.constData(), static_cast<size_t>(data_.size()), seed);
    digest = qHashMulti(digest, pendingNibble_, notedRuns_.size());
    for (std::string_view run : notedRuns_) {
        digest = qHashBits(run.data(), run.size(), digest);
    }
    return digest;
}

qsizetype RtfPicture::WrittenSize() const
{
    qsizetype size = data_.size();
    for (std::string_view run : notedRuns_) {
        size += static_cast<qsizetype>(run.size());
    }
    return size;
}

bool RtfPicture::SizeIsGiven() const
{
    return (goalWidth > 0 || width > 0) && (goalHeight > 0 || height > 0);
}

void RtfPicture::Reserve(qsizetype extra)
{
    const qsizetype needed = data_.size() + extra;
    if (needed > data_.capacity()) {
        data_.reserve(std::max(needed, data_.capacity() * 2));
    }
}

void RtfPicture::DecodeHex(std::string_view run)
{
    Reserve(static_cast<qsizetype>(run.size() / 2 + 1));
    const qsizetype start = data_.size();
    data_.resize(start + static_cast<qsizetype>(run.size() / 2 + 1));
    char* out = data_.data() + start;
    int nibble = pendingNibble_;
    const char* in = run.data();
    const char* const end = in + run.size();
    while (in < end) {
        // Writers break hex into lines of whole pairs: take sixteen digits or a pair
        // at once while they come, and single digits only around the line breaks.
        if (nibble < 0 && end - in >= 16 && DecodeSixteenHexDigits(in, out)) {
            in += 16;
            out += 8;
            continue;
        }
        if (nibble < 0 && end - in >= 2) {
            const int high = kHex[static_cast<unsigned char>(in[0])];
            const int low = kHex[static_cast<unsigned char>(in[1])];
            if ((high | low) >= 0) {
                *out++ = static_cast<char>(high * 16 + low);
                in += 2;
                continue;
            }
        }
        const int value = kHex[static_cast<unsigned char>(*in++)];
        if (value < 0) {
            continue;
        }
        if (nibble < 0) {
            nibble = value;
        } else {
            *out++ = static_cast<char>(nibble * 16 + value);
            nibble = -1;
        }
    }
    pendingNibble_ = nibble;
    data_.resize(out - data_.constData());
}

void RtfPicture::AppendBinary(std::span<const char> bytes)
{
    DecodeNotedRuns();
    Reserve(static_cast<qsizetype>(bytes.size()));
    data_.append(bytes.data(), static_cast<qsizetype>(bytes.size()));
}

QImage RtfPicture::Decode(QSize bound)
{
    DecodeNotedRuns();
    switch (kind) {
    case RtfPictureKind::Metafile:
        return ScaledInto(DecodeMetafileBitmap(data_).value_or(QImage()), bound);
    case RtfPictureKind::Dib:
        return ScaledInto(DecodeDib(data_).value_or(QImage()), bound);
    case RtfPictureKind::Png:
        return DecodeCompressed(data_, "png", bound);
    case RtfPictureKind::Jpeg:
        return DecodeCompressed(data_, "jpeg", bound);
    case RtfPictureKind::Unknown:
        break;
    }
    return {};
}

QSizeF RtfPicture::DisplaySize(const QImage& image) const
{
    const bool metafile = kind == RtfPictureKind::Metafile;
    return {SideInPixels(goalWidth, width, metafile, image.width(), scaleX),
            SideInPixels(goalHeight, height, metafile, image.height(), scaleY)};
}
