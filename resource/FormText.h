#pragma once
// The readable text form of a form stream, for people and for test fixtures:
//
//   object MenuGL: TMenuGL            // a record: object name, class name
//     Left = 233                      // integers take the smallest tag that holds them
//     Caption = 'Kalvento'            // UTF-8 here, Windows-1250 in the stream
//     Font.Style = [fsBold]           // a set
//     OnCreate = FormCreate           // an identifier
//     Enabled = false                 // also true and nil
//     Columns = <>                    // a collection: < item ... end item ... end >
//     Data = {0A0B0C}                 // binary, in hexadecimal
//     Tag = int32(5)                  // a tag chosen by hand: int8 int16 int32 int64
//                                     // currency extended single date; w'…' is wide
//     StoredItem = document('Fale.rtf')   // other calls are resolved by the compiler
//     object Child: TClass ... end    // children follow the properties
//   end
//
// "inherited" and "inline" in place of "object" set the record's flags; "[n]" after
// the class name gives its child position.

#include "FormTree.h"

#include <QString>

// Fails with a message naming the line of the first error.
FormRecord ParseFormText(const QString& text);

// The tree as text in the same syntax. Binary values longer than 32 bytes are shown
// as their length and a short hexadecimal preview.
QString DumpFormText(const FormRecord& root);
