/*
 * Builds a document's spoken text and maps between offsets into it and document positions. The
 * constructor takes the position text, lists each picture character in document order with the
 * text that stands for it, then splices those texts in. OffsetOf and PositionOf binary-search that
 * list, which is sorted both by position and by offset because it is built and spliced in document
 * order.
 */
#include "SpokenText.h"

#include "DocumentText.h"
#include "PictureFormat.h"

#include <QTextBlock>
#include <QTextDocument>

#include <algorithm>

QString UnnamedPictureText()
{
    return QStringLiteral("[wzór]");
}

SpokenText::SpokenText(const QTextDocument& document)
{
    positionText_ = ::PositionText(document);
    const QString& positionText = positionText_;
    positions_ = static_cast<int>(positionText.size());
    // A picture fragment of several object characters gets one entry per character, and each entry
    // is spoken in full.
    for (QTextBlock block = document.begin(); block.isValid(); block = block.next()) {
        for (auto it = block.begin(); !it.atEnd(); ++it) {
            const QTextFragment fragment = it.fragment();
            if (!IsPicture(fragment.charFormat())) {
                continue;
            }
            const QString alt = PictureAltText(fragment.charFormat());
            const QString reading = PictureReading(fragment.charFormat());
            // The reading wins over the alternative text, and the unnamed text covers a picture
            // with neither.
            const QString spoken = !reading.isEmpty() ? reading : !alt.isEmpty() ? alt : UnnamedPictureText();
            for (int i = 0; i < fragment.length(); ++i) {
                pictures_.push_back({fragment.position() + i, 0, alt, reading, spoken});
            }
        }
    }
    // For example, the position text "ab", U+FFFC, "c" with the picture spoken as "x+y" becomes
    // "abx+yc", and the picture's offset is 2.
    int copied = 0;
    for (Picture& picture : pictures_) {
        text_ += QStringView(positionText).mid(copied, picture.position - copied);
        picture.offset = static_cast<int>(text_.size());
        text_ += picture.spoken;
        copied = picture.position + 1;
    }
    text_ += QStringView(positionText).mid(copied);
}

int SpokenText::OffsetOf(int position) const
{
    // Only pictures strictly before the position are counted. In the example, position 3 gives 2 +
    // 3 + 0 = 5, the offset of 'c', and position 4 gives 6, the text's length.
    position = std::clamp(position, 0, positions_);
    // The pictures before the position lengthen the text by their texts less one.
    const auto after = std::lower_bound(pictures_.begin(), pictures_.end(), position,
                                        [](const Picture& p, int at) { return p.position < at; });
    if (after == pictures_.begin()) {
        return position;
    }
    const Picture& last = *std::prev(after);
    return last.offset + static_cast<int>(last.spoken.size()) + (position - last.position - 1);
}

int SpokenText::PositionOf(int offset, bool roundUp) const
{
    offset = std::clamp(offset, 0, static_cast<int>(text_.size()));
    const auto after = std::upper_bound(pictures_.begin(), pictures_.end(), offset,
                                        [](int at, const Picture& p) { return at < p.offset; });
    if (after == pictures_.begin()) {
        return offset;
    }
    const Picture& last = *std::prev(after);
    const int end = last.offset + static_cast<int>(last.spoken.size());
    // In the example, offset 2 gives position 2 even with roundUp. Offsets 3 and 4 give 2, or 3
    // with roundUp. Offset 5 gives 2 + 1 + 0 = 3.
    if (offset == last.offset) {
        return last.position;
    }
    if (offset < end) {
        return roundUp ? last.position + 1 : last.position;
    }
    return last.position + 1 + (offset - end);
}
