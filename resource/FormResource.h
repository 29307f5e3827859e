#pragma once
// Reads a form from the program's resources: the RCDATA resource named after the
// form's class, read in place.

#include "FormClasses.h"

#include "platform/os/Resources.h"

#include <span>

// Fails with "Resource %s not found" (the form's class name) when there is none, and
// otherwise as reading the stream fails.
void ReadComponentResource(TComponent& root, const TFormClasses& classes, std::span<const TResource> resources);
