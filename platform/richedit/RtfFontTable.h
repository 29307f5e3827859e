#pragma once
// An RTF document's font table: numbers to families present on a Linux desktop, and
// the code page that each font's bytes are in.

#include "RtfCodePage.h"

#include <QHash>
#include <QString>

#include <cstdint>

struct RtfFont {
    std::int32_t number = 0;
    QString family;
    RtfCodePage codePage = RtfCodePage::Windows1250;
};

class RtfFontTable {
public:
    // Adds a font as the table names it; a later entry of the same number wins.
    void Add(std::int32_t number, const QString& rtfName, std::int32_t charset, RtfCodePage documentPage);
    // The font of that number, or none.
    const RtfFont* Find(std::int32_t number) const;

    // The family we draw a document font with: the Windows core fonts become their
    // metric-compatible Liberation counterparts.
    static QString FamilyFor(const QString& rtfName);
    static QString DefaultFamily();

private:
    QHash<std::int32_t, RtfFont> fonts_;
};
