#pragma once
// The resources embedded in the program file: RCDATA "TMENUGL", the main window's
// form stream, and the icon group "MAINICON".

#include "platform/os/Resources.h"

#include <span>

std::span<const TResource> ProgramResources();
