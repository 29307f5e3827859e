/*
 * Loads libcups at run time and fills a table of its functions, once per process. Failing to open
 * the library or to find any one function throws EPrinter.
 */
#include "CupsLibrary.h"

#include "RichEditErrors.h"

#include <dlfcn.h>

namespace {

[[noreturn]] void LoaderFailed()
{
    const char* message = dlerror();
    // dlerror can return null, and the library's name is the message then.
    throw EPrinter(QString::fromLocal8Bit(message != nullptr ? message : "libcups.so.2"));
}

template <typename Function>
void Bind(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    if (function == nullptr) {
        LoaderFailed();
    }
}

// Opens with RTLD_NOW, so every symbol the library needs is resolved while opening and an unusable
// library fails here rather than at a later call.
CupsLibrary Open()
{
    // Never closed: CUPS keeps state for the process (the server, the user, the
    // last error) that later prints go on using.
    void* library = dlopen("libcups.so.2", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        LoaderFailed();
    }
    CupsLibrary cups;
    Bind(library, cups.cupsServer, "cupsServer");
    Bind(library, cups.ippPort, "ippPort");
    Bind(library, cups.cupsEncryption, "cupsEncryption");
    Bind(library, cups.httpConnect2, "httpConnect2");
    Bind(library, cups.httpSetTimeout, "httpSetTimeout");
    Bind(library, cups.httpClose, "httpClose");
    Bind(library, cups.cupsLastErrorString, "cupsLastErrorString");
    Bind(library, cups.cupsCancelJob2, "cupsCancelJob2");
    Bind(library, cups.cupsGetNamedDest, "cupsGetNamedDest");
    Bind(library, cups.cupsFreeDests, "cupsFreeDests");
    Bind(library, cups.cupsCreateJob, "cupsCreateJob");
    Bind(library, cups.cupsStartDocument, "cupsStartDocument");
    Bind(library, cups.cupsWriteRequestData, "cupsWriteRequestData");
    Bind(library, cups.cupsFinishDocument, "cupsFinishDocument");
    return cups;
}

}  // namespace

const CupsLibrary& Cups()
{
    // A function-local static, opened on the first call; when Open throws, the next call tries
    // again.
    static const CupsLibrary cups = Open();
    return cups;
}
