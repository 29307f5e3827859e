#pragma once
// Work that the window's first paint does not need waits until that paint is done,
// so that the window shows sooner: it runs once, when the event loop comes back after
// the first paint of a window on the screen, after what else was posted by then.

#include <functional>

void AfterFirstPaint(std::function<void()> work);
