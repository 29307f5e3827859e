#pragma once
// The "Lines" of a TRxRichEdit: the content as a whole, cleared or loaded from a stream.

class TMemoryStream;
class TRxRichEdit;

class TRichEditLines {
public:
    explicit TRichEditLines(TRxRichEdit& owner) : owner_(owner) {}

    void Clear();
    // Reads the stream from its position to its end: an RTF document, or else plain
    // text. Fails with "Failed to Load Stream", keeping the content shown, when the
    // bytes are neither. No stream, no change.
    void LoadFromStream(TMemoryStream* stream);

private:
    TRxRichEdit& owner_;
};
