// Arbitrary bytes loaded into the viewer, with objects taken in and without, then its
// plain text taken: any outcome but a document or "Failed to Load Stream" is a bug.
#include "platform/richedit/RichEditErrors.h"
#include "platform/richedit/RtfDocument.h"
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <QApplication>

#include <cstddef>
#include <cstdint>

// Fontconfig keeps what Qt asks it about fonts (documents name any family they like)
// for the life of the process; those caches are not leaks of ours.
extern "C" const char* __lsan_default_suppressions()
{
    return "leak:libfontconfig.so\n";
}

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv)
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    // The viewer is a widget; the one application object lives as long as the fuzzer.
    new QApplication(*argc, *argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArray bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
    for (bool objects : {true, false}) {
        TRxRichEdit viewer;
        viewer.SetAllowObjects(objects);
        TMemoryStream stream(bytes);
        try {
            viewer.Lines().LoadFromStream(&stream);
        } catch (const ERichEditError&) {
            continue;
        }
        // Pictures wait until they are drawn; decode them all here.
        LoadAllPictures(*viewer.Document());
        const QString text = viewer.Text();
        if (text.size() > bytes.size()) {
            __builtin_trap();  // every character comes from at least one input byte
        }
    }
    return 0;
}
