#pragma once
// Handler slots of components: empty until something binds a handler to them.

#include <functional>

class TPersistent;

// A plain notification carrying only its sender.
using TNotifyEvent = std::function<void(TPersistent* sender)>;
