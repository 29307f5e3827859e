#pragma once
// Reads a form stream into its root component, as the form's construction does.

#include "FormClasses.h"

#include <QByteArrayView>

// Creates the components that the records name, owned by the root and placed in their
// parents; names them, which binds the root's fields; applies their properties in
// stream order; binds handlers to the root's methods; resolves references once the
// whole stream is read; then ends loading, the root first and the others in the order
// their records end. The bytes are read in place. Stops at the first failure with the
// message of what failed, wrapped as "Error reading <object>.<property>: …" when it
// failed inside a property.
//
// Binary values are copied for the components that take them, unless the bytes are
// Lasting (the program's own resources, there for the whole process): then they are
// lent, which spares a copy of every stored document at start-up.
enum class TStreamBytes { Transient, Lasting };
void ReadForm(TComponent& root, const TFormClasses& classes, QByteArrayView stream,
              TStreamBytes bytes = TStreamBytes::Transient);
