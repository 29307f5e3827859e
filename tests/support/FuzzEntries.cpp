#include "FuzzEntries.h"

#include "CheckedInflate.h"

#include "support/TestForm.h"

#include "platform/core/MemoryStream.h"
#include "platform/graphics/BmpFile.h"
#include "platform/graphics/ImageList.h"
#include "platform/graphics/Picture.h"
#include "platform/richedit/DocumentZoom.h"
#include "platform/richedit/ParagraphBounds.h"
#include "platform/richedit/RichEditErrors.h"
#include "platform/richedit/RtfDocument.h"
#include "platform/richedit/RxRichEdit.h"
#include "resource/FormReader.h"
#include "resource/FormWalker.h"
#include "store/Dane.h"
#include "store/ZlibStreams.h"

#include <QAbstractTextDocumentLayout>
#include <QImage>
#include <QtEndian>

#include <optional>

namespace {

// What zlib's own checked inflate says of a compressed item's stored bytes: the
// document of N bytes when the stream gives 4 + N and neither fails nor runs out
// within the checked tail beyond them; nothing otherwise.
std::optional<QByteArray> ZlibsDocument(const QByteArray& stored)
{
    const CheckedInflation head = InflateChecked(stored, 4);
    if (head.output.size() < 4) {
        return std::nullopt;
    }
    const qint32 length = qFromLittleEndian<qint32>(head.output.constData());
    if (length < 0 || length > kMaxExpandedDocument) {
        return std::nullopt;
    }
    const CheckedInflation whole = InflateChecked(stored, 4 + qint64{length} + kMaxCheckedTail);
    if (whole.outcome == CheckedInflation::kRefused || whole.output.size() < 4 + qint64{length}) {
        return std::nullopt;
    }
    return whole.output.mid(4, length);
}

}  // namespace

void FuzzStoredItem(QByteArrayView bytes)
{
    // Under every compression level, then opened and unpacked: both ways give the same,
    // and a compressed item opens exactly when zlib's checked inflate gives its document.
    for (TCompressionLevel level : {clNone, clFastest, clDefault, clMax}) {
        TDane store;
        store.BeginLoading();
        TDaneItem* item = store.StoredItems()->Add();
        item->SetCompression(level);
        TMemoryStream value(bytes.toByteArray());
        try {
            item->ReadStoredItem(value);
        } catch (const Exception&) {
            continue;
        }
        store.Loaded();
        const QByteArray stored = item->Content().Bytes();
        std::optional<QByteArray> expected = stored;
        if (level != clNone && !stored.isEmpty()) {
            expected = ZlibsDocument(stored);
        }
        try {
            TMemoryStream* content = item->OpenContent();
            TMemoryStream copy;
            item->UnpackTo(&copy);
            if (copy.Bytes() != content->Bytes() || !expected || *expected != content->Bytes()) {
                __builtin_trap();
            }
        } catch (const Exception&) {
            if (expected) {
                __builtin_trap();
            }
        }
    }
}

void FuzzFormReader(QByteArrayView bytes)
{
    // Walked, and read into a form with components of every kind the reader sets.
    try {
        WalkForm(bytes);
    } catch (const Exception&) {
    }
    TTestForm form;
    try {
        ReadForm(form, form.Classes(), bytes);
        if (form.Dane != nullptr) {
            for (int i = 0; i < form.Dane->StoredItems()->Count(); ++i) {
                form.Dane->ItemAt(i)->OpenContent();
            }
        }
    } catch (const Exception&) {
    }
}

void FuzzPicture(QByteArrayView bytes)
{
    // As a picture's "Data" value and as a bare BMP file.
    DecodeBmpFile(bytes);
    TPicture picture;
    try {
        picture.LoadFromData(bytes);
    } catch (const Exception&) {
    }
}

void FuzzImageList(QByteArrayView bytes)
{
    TImageList list;
    try {
        list.LoadFromStream(bytes);
        QImage target(8, 8, QImage::Format_ARGB32);
        list.Draw(target, 0, 0, 0);
    } catch (const Exception&) {
    }
}

void FuzzRtfLoad(QByteArrayView bytes)
{
    // With objects taken in and without, then the plain text taken: anything but a
    // document or "Failed to Load Stream" is a bug.
    for (bool objects : {true, false}) {
        TRxRichEdit viewer;
        viewer.SetAllowObjects(objects);
        TMemoryStream stream(bytes.toByteArray());
        try {
            viewer.Lines().LoadFromStream(&stream);
        } catch (const ERichEditError&) {
            continue;
        }
        // Read for its text alone, the document not made yet, it gives what it holds made.
        const QString unmade = viewer.Text();
        // Pictures wait until they are drawn; decode them all here. Then lay it out as
        // the main window would at its largest zoom: a layout that never ends is a bug.
        LoadAllPictures(*viewer.Document());
        ApplyZoom(*viewer.Document(), kLargestZoom);
        viewer.Document()->setTextWidth(284);
        viewer.Document()->documentLayout()->documentSize();
        // Every character comes from at least one input byte, but for the break
        // opportunities given to words past the unbroken-run bound.
        const QString text = viewer.Text();
        if (text != unmade) {
            __builtin_trap();
        }
        if (text.size() > bytes.size() + bytes.size() / kMaxUnbrokenRun) {
            __builtin_trap();
        }
    }
}

std::span<const FuzzEntry> FuzzEntries()
{
    static const FuzzEntry kEntries[] = {
        {"stored_item", FuzzStoredItem}, {"form", FuzzFormReader}, {"picture", FuzzPicture},
        {"image_list", FuzzImageList},   {"rtf", FuzzRtfLoad},
    };
    return kEntries;
}
