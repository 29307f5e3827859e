#pragma once
// What one paragraph may hold when it is laid out. Qt lays a paragraph out in time
// that grows with the square of its longest unbroken word: a single word of two
// million letters held the window for minutes. Past this bound a word is given an
// invisible break opportunity (a zero width space), so that any document lays out in
// time linear in its length. No word written by hand comes near it.

class QTextDocument;

inline constexpr int kMaxUnbrokenRun = 1024;

void BoundParagraphs(QTextDocument& document);
