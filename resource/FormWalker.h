#pragma once
// Reads a form stream into a FormTree without knowing any of its classes: to list it,
// to count it, or to take values out of it.

#include "FormTree.h"

#include <QByteArrayView>

#include <array>

struct FormWalk {
    FormRecord root;
    qsizetype endOffset = 0;  // where the root record ended
};

// Binary values in the result point into the bytes, which must outlive it. Fails as
// FormDecoder does, with the same message as the reader for the same bytes.
FormWalk WalkForm(QByteArrayView bytes);

struct FormStats {
    int records = 0;
    std::array<int, kValueTypeCount> valuesByTag{};  // property values and list elements
    int values = 0;
    int collectionItems = 0;
    int binaryValues = 0;
};

FormStats CountForm(const FormRecord& root);
