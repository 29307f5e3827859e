#include "RichEditLines.h"

#include "RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <algorithm>

void TRichEditLines::Clear()
{
    owner_.Clear();
}

void TRichEditLines::LoadFromStream(TMemoryStream* stream)
{
    if (!stream) {
        return;
    }
    // The document keeps a share of the bytes for its pictures: the whole buffer when
    // the stream is at its start, as a document's stream is.
    const QByteArray& all = stream->Bytes();
    const qint64 position = std::min(stream->Position(), stream->Size());
    owner_.Load(position == 0 ? all : all.sliced(static_cast<qsizetype>(position)));
    stream->SetPosition(stream->Size());
}
