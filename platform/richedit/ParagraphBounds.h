#pragma once
// What one paragraph may hold when it is laid out. Qt lays a paragraph out in time
// that grows with the square of its longest unbroken word and with the square of its
// inline pictures; a document of a few hundred kilobytes could hold the window for
// minutes. Past these bounds a word is given an invisible break opportunity (a zero
// width space) and a paragraph of pictures is split in two, so that any document lays
// out in time linear in its length. No document written by hand comes near either.

class QTextDocument;

inline constexpr int kMaxUnbrokenRun = 1024;
inline constexpr int kMaxParagraphPictures = 256;

void BoundParagraphs(QTextDocument& document);
