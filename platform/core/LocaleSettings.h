#pragma once
// The user's locale settings that the program follows.

#include <QString>

// The decimal separator of the user's numeric settings (LC_NUMERIC, LC_ALL or LANG):
// "," under Polish settings, "." under English ones.
QString DecimalSeparator();
