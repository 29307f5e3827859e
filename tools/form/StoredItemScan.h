#pragma once
// Every single-byte change of one stored item, each opened as the window would.

#include "StoredItemCheck.h"

struct StoredItemScan {
    qint64 changes = 0;
    qint64 refused = 0;
    qint64 sameDocument = 0;   // e.g. another valid zlib header level
    qint64 otherDocument = 0;  // a silent change: the fault the checksum is there for
};

StoredItemScan ScanStoredItem(const FormStoredItem& item);
