// Arbitrary bytes loaded into the viewer, with objects taken in and without, then its
// plain text taken: any outcome but a document or "Failed to Load Stream" is a bug.
#include "support/FuzzEntries.h"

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
    FuzzRtfLoad(QByteArrayView(data, static_cast<qsizetype>(size)));
    return 0;
}
