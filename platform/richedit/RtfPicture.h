#pragma once
// One \pict group as it is read: its properties, its data and the image and display
// size it comes to. Hex that lies in the document's own bytes is only noted while the
// document is read and decoded straight into one buffer when the picture is first
// needed: reading a document then costs no more than finding where its pictures are.

#include <QByteArray>
#include <QImage>
#include <QSizeF>
#include <QString>

#include <cstdint>
#include <span>
#include <string_view>
#include <vector>

enum class RtfPictureKind { Unknown, Metafile, Dib, Png, Jpeg };

class RtfPicture {
public:
    // The bytes the hex runs handed in lie in, shared so that they outlive the reader.
    explicit RtfPicture(QByteArray source = {});

    RtfPictureKind kind = RtfPictureKind::Unknown;
    std::int32_t width = 0;  // \picw: hundredths of a millimetre for metafiles, pixels otherwise
    std::int32_t height = 0;
    std::int32_t goalWidth = 0;  // \picwgoal, twips
    std::int32_t goalHeight = 0;
    std::int32_t scaleX = 100;  // percent
    std::int32_t scaleY = 100;
    QString altText;  // the formula's LaTeX
    QString mathML;   // the same formula as MathML, where the document gives it
    QString reading;  // how it reads aloud, in words, where the document gives it

    // The hex digits of a run; other characters (line breaks) are skipped and an odd
    // digit waits for its partner in the next run.
    void AppendHex(std::string_view run);
    void AppendBinary(std::span<const char> bytes);

    // The picture's pixels, or a null image when its data cannot be decoded or holds
    // more than kMaxBitmapPixels. With a valid bound, a larger picture comes decoded
    // (or scaled at once) to at most the bound's width and height.
    QImage Decode(QSize bound = QSize());
    // Whether the document gives the display size, so the pixels can wait.
    bool SizeIsGiven() const;
    // The size to show it at, in device-independent pixels.
    QSizeF DisplaySize(const QImage& image) const;

    const QByteArray& Data();

    // A digest of the data as written, taken without decoding it: pictures of equal
    // digests under one seed hold equal bytes, barring a collision of the hash. The same
    // bytes written otherwise (in other lines, in the other case, as \bin) digest
    // otherwise.
    std::uint64_t WrittenDigest(std::uint64_t seed) const;
    // How many bytes the data takes as written.
    qsizetype WrittenSize() const;

private:
    void DecodeHex(std::string_view run);
    void DecodeNotedRuns();
    void Reserve(qsizetype extra);

    QByteArray source_;
    std::vector<std::string_view> notedRuns_;
    QByteArray data_;
    int pendingNibble_ = -1;
};
