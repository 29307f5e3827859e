// Documents made to wear the viewer out, each at two sizes: reading one and laying it
// out at the main window's width must cost about four times as much at four times the
// size. Goals: each Large within 6x of its Small (4x is linear, the rest caches missed
// on the larger; quadratic was 16x and more, for identical links, a word of millions of
// letters, words joined by '+' and a paragraph of tens of thousands of pictures).
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QTextDocument>

#include <string>
#include <utility>

namespace {

constexpr int kViewerWidth = 284;

QByteArray Rtf(const QByteArray& body)
{
    return "{\\rtf1\\ansi\\deff0{\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + body + "\\par}";
}

QByteArray SameLinks(int count)
{
    QByteArray body;
    for (int i = 0; i < count; ++i) {
        body += "www.a ";
    }
    return Rtf(body);
}

QByteArray LongWord(int letters)
{
    return Rtf(QByteArray(letters, 'a'));
}

// Words joined by '+', as a bare e-mail address's local part may be: each '+' once
// started a new try at an address that ran on to the paragraph's end.
QByteArray PlusWords(int letters)
{
    QByteArray body;
    body.reserve(letters);
    while (body.size() + 2 <= letters) {
        body += "a+";
    }
    return Rtf(body + 'a');
}

QByteArray Pictures(int count)
{
    QImage dot(1, 1, QImage::Format_RGB32);
    dot.fill(Qt::black);
    QByteArray png;
    QBuffer buffer(&png);
    buffer.open(QIODevice::WriteOnly);
    dot.save(&buffer, "PNG");
    const QByteArray picture = "{\\pict\\pngblip\\picwgoal15\\pichgoal15 " + png.toHex() + "}";
    QByteArray body;
    for (int i = 0; i < count; ++i) {
        body += picture;
    }
    return Rtf(body);
}

void LoadAndLayOut(benchmark::State& state, const QByteArray& document)
{
    TRxRichEdit viewer;
    viewer.SetReadOnly(true);
    for (auto _ : state) {
        TMemoryStream stream(document);
        viewer.Lines().LoadFromStream(&stream);
        viewer.Document()->setTextWidth(kViewerWidth);
        benchmark::DoNotOptimize(viewer.Document()->size());
    }
    state.SetBytesProcessed(state.iterations() * document.size());
}

// Registered by name (BM_Hostile<kind>Small and ...Large), each at its size.
struct Hostile {
    const char* kind;
    QByteArray (*make)(int);
    int smallSize;
};

const bool kRegistered = [] {
    static const Hostile kinds[] = {{"Links", SameLinks, 20000}, {"Word", LongWord, 500000}, {"PlusWords", PlusWords, 250000},
                                     {"Pictures", Pictures, 10000}};
    for (const Hostile& hostile : kinds) {
        for (const auto& [size, times] : {std::pair{"Small", 1}, std::pair{"Large", 4}}) {
            const QByteArray document = hostile.make(hostile.smallSize * times);
            benchmark::RegisterBenchmark((std::string("BM_Hostile") + hostile.kind + size).c_str(),
                                         [document](benchmark::State& state) { LoadAndLayOut(state, document); })
                ->Unit(benchmark::kMillisecond);
        }
    }
    return true;
}();

}  // namespace
