#pragma once
// Decoded pictures kept for the life of the process, within a budget of memory, so
// that a document shown again (a topic picked anew reloads its document) draws its
// pictures without decoding them again. A picture is found by its kind and its data as
// written (RtfPicture::WrittenDigest): its length and two 64-bit digests of it under
// different seeds. The same bytes written otherwise, as \bin or in other lines, are
// kept apart and decoded once for each writing.

#include "RtfPicture.h"

#include <QCache>
#include <QImage>

#include <cstdint>

class DecodedPictures {
public:
    // The one every document of the process shares: 8 MiB of pixels, a few screens of
    // pictures for every topic, least recently drawn ones going first.
    static DecodedPictures& Shared();

    explicit DecodedPictures(qsizetype budgetBytes);

    // The picture's pixels within the bound (see RtfPicture::Decode), decoded now or
    // kept from an earlier picture written the same, at the same bound; a null image
    // when the bytes do not decode.
    QImage Decode(RtfPicture& picture, QSize bound = QSize());

    qsizetype UsedBytes() const { return cache_.totalCost(); }

    // Forgets every kept picture, as a process that has drawn none yet; what a first
    // showing costs is measured after this.
    void Clear() { cache_.clear(); }

    struct Key {
        RtfPictureKind kind = RtfPictureKind::Unknown;
        qsizetype size = 0;  // of the data as written
        std::uint64_t digest[2] = {};
        QSize bound;
        friend bool operator==(const Key&, const Key&) = default;
    };

private:
    QCache<Key, QImage> cache_;
};

size_t qHash(const DecodedPictures::Key& key, size_t seed = 0) noexcept;
