/*
 * Opens libhunspell at run time and gathers the four functions the program calls into one table.
 * Hunspell keeps the result in a function-local static, so only the first call opens the library;
 * later calls, from any thread, share that table or get null.
 */
#include "HunspellLibrary.h"

#include <dlfcn.h>

#include <optional>

namespace {

template <typename Function>
bool Bind(void* library, Function& function, const char* name)
{
    function = reinterpret_cast<Function>(dlsym(library, name));
    return function != nullptr;
}

std::optional<HunspellLibrary> Open()
{
    // Never closed: a dictionary may be loaded again by a later search.
    void* library = dlopen("libhunspell-1.7.so.0", RTLD_NOW | RTLD_LOCAL);
    if (library == nullptr) {
        return std::nullopt;
    }
    HunspellLibrary hunspell;
    // The chain stops at the first missing symbol and refuses the whole table, so no caller ever
    // sees a partly filled one.
    if (!Bind(library, hunspell.Hunspell_create, "Hunspell_create") ||
        !Bind(library, hunspell.Hunspell_destroy, "Hunspell_destroy") ||
        !Bind(library, hunspell.Hunspell_stem, "Hunspell_stem") ||
        !Bind(library, hunspell.Hunspell_free_list, "Hunspell_free_list")) {
        return std::nullopt;
    }
    return hunspell;
}

}  // namespace

const HunspellLibrary* Hunspell()
{
    static const std::optional<HunspellLibrary> hunspell = Open();
    return hunspell ? &*hunspell : nullptr;
}
