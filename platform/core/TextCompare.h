#pragma once
// The two ways the class library compares names.

#include <QStringView>

// Case-insensitive under the user's locale: folds every letter that has a case,
// the Polish ones with diacritics included ("PRĄD STAŁY" equals "Prąd stały").
bool SameTextLocale(QStringView a, QStringView b);

// Folds only the letters A to Z; every other character must match exactly.
bool SameTextAscii(QStringView a, QStringView b);
