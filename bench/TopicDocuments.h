#pragma once
// Generated documents of the shape of the program's seventeen topics: the same sizes
// and picture counts, the same header, heading and formula layout, each picture a
// metafile around a 24-bit bitmap of mostly white pixels. They stand in for the real
// content in the viewer's benchmarks until that content is in the repository.

#include <QByteArray>

#include <vector>

// One topic document of about the size given, with that many formula pictures.
QByteArray MakeTopicDocument(const QByteArray& name, qsizetype approximateSize, int pictures);

// All seventeen, in store order; the largest, "Stałe fizyczne" (2.6 MB of RTF with
// 18 pictures), is the sixteenth.
std::vector<QByteArray> MakeAllTopicDocuments();
