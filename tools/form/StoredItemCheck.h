#pragma once
// Opens the stored items of a form stream as the window would.

#include "store/CompressionLevel.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

#include <vector>

class QTextStream;

struct FormStoredItem {
    QString name;
    TCompressionLevel level = clDefault;
    QByteArray value;  // the "StoredItem" value: its 32-bit length, then the stored bytes
};

// Every stored item of every store in the form, in stream order.
std::vector<FormStoredItem> FindStoredItems(QByteArrayView form);

// Takes the item in as the form stream reader does (the level relabelled and the stored
// bytes taken as held while its store loads), then opens it: its plain document.
QByteArray OpenStoredItem(const FormStoredItem& item);

// Writes "name<TAB>stored size<TAB>plain size<TAB>ok" for each item in stream order and
// stops at the first failure with its message. Returns whether all opened.
bool CheckStoredItems(QByteArrayView form, QTextStream& out);
