/*
 * Tries every single-byte change of one stored item after its 4-byte length: each byte takes all
 * 255 other values in turn, and each altered copy is opened and compared with the unaltered
 * document. A 14-byte value, for instance, gives 10 × 255 = 2550 changes.
 */
#include "StoredItemScan.h"

#include "platform/core/Exceptions.h"

StoredItemScan ScanStoredItem(const FormStoredItem& item)
{
    const QByteArray intact = OpenStoredItem(item);
    StoredItemScan scan;
    FormStoredItem changed = item;
    // The first 4 bytes are the value's own length, read by the form stream.
    for (qsizetype at = 4; at < item.value.size(); ++at) {
        for (int delta = 1; delta < 256; ++delta) {
            changed.value[at] = static_cast<char>(item.value[at] ^ delta);
            ++scan.changes;
            try {
                if (OpenStoredItem(changed) == intact) {
                    ++scan.sameDocument;
                } else {
                    ++scan.otherDocument;
                }
            } catch (const Exception&) {
                ++scan.refused;
            }
        }
        // The byte is restored before moving on, so each try differs from the original by exactly
        // one byte.
        changed.value[at] = item.value[at];
    }
    return scan;
}
