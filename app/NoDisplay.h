#pragma once
// Qt ends the process with an abort and an English hint about reinstalling when no
// windowing platform can start: no X server, an unreachable DISPLAY, Wayland without a
// compositor. The program says instead, in one line of the user's language, that no
// graphical display was found, and exits with status 1.

#include "CommandLine.h"

#include <string>

// The line printed, with its newline.
std::string NoDisplayText(TMessageLanguage language);

// Holds back Qt's messages while it lives (the QApplication being constructed), then
// passes them on; if Qt gives up for want of a platform meanwhile, prints the line on
// standard error and ends the process with status 1 instead.
class NoDisplayGuard {
public:
    explicit NoDisplayGuard(TMessageLanguage language);
    ~NoDisplayGuard();
    NoDisplayGuard(const NoDisplayGuard&) = delete;
    NoDisplayGuard& operator=(const NoDisplayGuard&) = delete;
};
