#pragma once
// Painting as users see it: a window shown on the screen and exposed by the window
// system, and the event loop run after a change until the widget is really painted.
// Both sides of every window benchmark go through these, so neither skips a step.

#include <QWidget>

// Shows the top-level widget and waits until the window system has exposed it.
void ShowExposed(QWidget& window);

// Runs the event loop, as it runs when a handler returns, until the widget has been
// painted; false when it was not painted within a second.
bool ProcessUntilPainted(QWidget& widget);

// Lets the event loop run for a short while, so that work left for later (timers,
// deferred deletions) is done before the next measurement starts.
void Settle();
