/*
 * Formats stored size over plain size as a percentage, swapping the dot that QString::number
 * writes for the wanted separator.
 */
#include "Ratio.h"

#include "platform/core/LocaleSettings.h"

QString FormatRatio(std::int32_t storedSize, std::int32_t plainSize, const QString& separator)
{
    if (plainSize == 0) {
        return QStringLiteral("100%");
    }
    // A stored size above the plain size goes past 100%: 150 of 100 with a comma gives "150,00%".
    const double percent = static_cast<double>(storedSize) / plainSize * 100.0;
    QString text = QString::number(percent, 'f', 2);
    text.replace(u'.', separator);
    return text + u'%';
}

QString FormatRatio(std::int32_t storedSize, std::int32_t plainSize)
{
    return FormatRatio(storedSize, plainSize, DecimalSeparator());
}
