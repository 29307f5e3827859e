#pragma once
// The names by which screen readers call the main window's controls that show no
// text of their own, and the labels that name the controls next to them.

class TMenuGL;

// The window's controls must exist.
void NameControlsForScreenReaders(TMenuGL& window);
