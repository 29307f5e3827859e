/*
 * Reads the decimal separator from Qt's system locale.
 */
#include "LocaleSettings.h"

#include <QLocale>

QString DecimalSeparator()
{
    return QLocale::system().decimalPoint();
}
