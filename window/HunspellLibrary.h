#pragma once
// libhunspell, opened when the Polish dictionary is first loaded (on the lemma thread)
// instead of at start-up: linked in, it was mapped and relocated before the window's
// first paint, which never looks a word up.

#include <hunspell.h>

struct HunspellLibrary {
    decltype(&::Hunspell_create) Hunspell_create = nullptr;
    decltype(&::Hunspell_destroy) Hunspell_destroy = nullptr;
    decltype(&::Hunspell_stem) Hunspell_stem = nullptr;
    decltype(&::Hunspell_free_list) Hunspell_free_list = nullptr;
};

// The library's functions, opened on the first call from any thread; null when it
// cannot be opened or lacks one of them (then there are no lemmas, as without the
// dictionary).
const HunspellLibrary* Hunspell();
