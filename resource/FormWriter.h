#pragma once
// Writes a FormTree as a form stream, every value with the tag the tree gives it.

#include "FormTree.h"

#include <QByteArray>

// Fails with "Invalid property value" for a value the stream cannot carry: an
// unresolved call, or a short string or name longer than 255 bytes.
QByteArray WriteForm(const FormRecord& root);
