#pragma once
// Reading a few bytes of a file mapped into the process maps the whole block of the
// page cache around them (up to 256 KiB on recent kernels), so walking the headers
// of the program's embedded documents leaves nearly all of them resident though no
// topic but the first is open. Those pages are read-only copies of the program
// file: letting them go loses nothing, and the next read maps them again from the
// page cache.

#include <QByteArrayView>

// Unmaps the whole pages inside bytes when they lie in a read-only segment of the
// program or of a library it loaded; any other bytes (the heap, a stack, a writable
// segment) are left alone. Returns whether the pages were let go.
bool ReleaseResidentPages(QByteArrayView bytes);
