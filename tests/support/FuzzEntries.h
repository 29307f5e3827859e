#pragma once
// Every reader of outside bytes, driven as its fuzz target drives it: the fuzz targets
// call these, and the corpus replay test calls the same on every committed input.
// Each returns when the reader ended in its document or a clean error, and stops the
// process (a trap) when it broke an invariant the reader promises.

#include <QByteArrayView>

#include <span>

struct FuzzEntry {
    const char* corpus;  // the folder under fuzz/corpus that holds its inputs
    void (*run)(QByteArrayView bytes);
};

void FuzzStoredItem(QByteArrayView bytes);
void FuzzFormReader(QByteArrayView bytes);
void FuzzPicture(QByteArrayView bytes);
void FuzzImageList(QByteArrayView bytes);
// Needs a QApplication: the viewer is a widget.
void FuzzRtfLoad(QByteArrayView bytes);

std::span<const FuzzEntry> FuzzEntries();
