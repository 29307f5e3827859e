#pragma once
// The viewer as screen readers see it: its text is the spoken text (each picture read
// as its alternative text), the caret and the selection are given and taken in
// offsets of that text, and each picture is a child image described by its
// alternative text. Qt's bridge asks the description for the caret when it
// announces a move, so announcements use those offsets too.

// Makes Qt ask here for every viewer's description; once per program is enough.
void InstallRichTextAccessibility();
