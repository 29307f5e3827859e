#pragma once
// libcups, opened at the first print instead of at start-up: linked in, it and what
// it brings along (GnuTLS, Kerberos, Avahi and more) cost every start about 3 ms and
// 3 MiB before the window could show, for a command most sessions never give.

#include <cups/cups.h>

struct CupsLibrary {
    decltype(&::cupsServer) cupsServer = nullptr;
    decltype(&::ippPort) ippPort = nullptr;
    decltype(&::cupsEncryption) cupsEncryption = nullptr;
    decltype(&::httpConnect2) httpConnect2 = nullptr;
    decltype(&::httpSetTimeout) httpSetTimeout = nullptr;
    decltype(&::httpClose) httpClose = nullptr;
    decltype(&::cupsLastErrorString) cupsLastErrorString = nullptr;
    decltype(&::cupsCancelJob2) cupsCancelJob2 = nullptr;
    decltype(&::cupsGetNamedDest) cupsGetNamedDest = nullptr;
    decltype(&::cupsFreeDests) cupsFreeDests = nullptr;
    decltype(&::cupsCreateJob) cupsCreateJob = nullptr;
    decltype(&::cupsStartDocument) cupsStartDocument = nullptr;
    decltype(&::cupsWriteRequestData) cupsWriteRequestData = nullptr;
    decltype(&::cupsFinishDocument) cupsFinishDocument = nullptr;
};

// The library's functions, the library opened on the first call; fails (EPrinter)
// with the loader's message when it cannot be opened or lacks one of them.
const CupsLibrary& Cups();
