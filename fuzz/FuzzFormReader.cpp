// Arbitrary bytes as a form stream, read into a form with components of every kind
// the reader sets: it must load or fail with a message, never anything else.
#include "resource/FormReader.h"
#include "resource/FormWalker.h"

#include "support/TestForm.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    const QByteArrayView bytes(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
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
    return 0;
}
