#pragma once
// The viewer as screen readers see it: its text is the spoken text (each picture read
// as its alternative text), the caret and the selection are given and taken in
// offsets of that text, and each picture is a child image described by its
// alternative text.

class RichTextView;

// Makes Qt ask here for every viewer's description; once per program is enough.
void InstallRichTextAccessibility();

// Tells screen readers where the caret and the selection are, in spoken offsets, when
// these differ from the document positions Qt has just told them (after a picture).
void AnnounceCaretAndSelection(RichTextView& view);
