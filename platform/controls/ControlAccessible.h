#pragma once
// What screen readers learn of the controls that draw themselves (Qt describes the
// others): a label reads as its caption and names the control it labels; a picture
// with a click command is a push button named by its hint, whose press runs the
// click; a panel is a group.

// Makes Qt ask here for those controls' descriptions; once per program is enough.
void InstallControlAccessibility();
