#pragma once
// The names by which screen readers call the main window's controls that show no
// text of their own, the labels that name the controls next to them, and what the
// search edit says for the search while it keeps the focus.

#include <QString>

class TMenuGL;

// The window's controls must exist.
void NameControlsForScreenReaders(TMenuGL& window);

// The viewer's name carries the caption, so that a reader that comes to the viewer
// hears which topic it shows: "Treść: Elektrostatyka".
void NameViewerAfterCaption(TMenuGL& window);

// The search edit's description: what a reader gives when asked where it is.
void DescribeSearchEdit(TMenuGL& window, const QString& text);
// That, and said aloud at once: readers say nothing of the count label changing
// beside the edit.
void SayInSearchEdit(TMenuGL& window, const QString& text);

// Said aloud wherever the focus is (SpokenNotice.h).
void SayAloud(TMenuGL& window, const QString& text);

// A search edit's description after the hit count changed: "3 z 12, Elektrostatyka"
// when the viewer shows hit 3 (with the topic it is in), else how many there are,
// "12 trafień".
QString SpokenHitCount(int current, int total, const QString& topic);

// A row of the hit list as a reader hears it: a few words around the match, and the
// topic: "… siła sprężystości jest …, Sprężystość".
QString SpokenHitRow(const QString& text, int matchStart, int matchLength, const QString& topic);
