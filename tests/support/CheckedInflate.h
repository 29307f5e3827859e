#pragma once
// zlib's own checked inflate, independent of the store's expander: the yardstick the
// stored-item fuzz target holds the store to.

#include <QByteArray>
#include <QByteArrayView>

struct CheckedInflation {
    enum Outcome {
        kEnds,       // the stream ended with a matching checksum
        kRefused,    // zlib refused it, or it ran out of input before its end
        kPastLimit,  // it gave limit bytes without ending; the rest was not looked at
    };
    Outcome outcome = kRefused;
    QByteArray output;  // at most limit bytes
};

CheckedInflation InflateChecked(QByteArrayView stream, qint64 limit);
