// Documents made to wear the viewer out, each at two sizes: reading one and laying it
// out at the main window's width must cost about four times as much at four times the
// size. Goals: each Large within 6x of its Small (4x is linear, the rest caches missed
// on the larger; quadratic was 16x and more, for identical links, a word of millions of
// letters and a paragraph of tens of thousands of pictures).
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/MemoryStream.h"

#include <benchmark/benchmark.h>

#include <QBuffer>
#include <QImage>
#include <QTextDocument>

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

void BM_HostileLinksSmall(benchmark::State& state)
{
    LoadAndLayOut(state, SameLinks(20000));
}
BENCHMARK(BM_HostileLinksSmall)->Unit(benchmark::kMillisecond);

void BM_HostileLinksLarge(benchmark::State& state)
{
    LoadAndLayOut(state, SameLinks(80000));
}
BENCHMARK(BM_HostileLinksLarge)->Unit(benchmark::kMillisecond);

void BM_HostileWordSmall(benchmark::State& state)
{
    LoadAndLayOut(state, LongWord(500000));
}
BENCHMARK(BM_HostileWordSmall)->Unit(benchmark::kMillisecond);

void BM_HostileWordLarge(benchmark::State& state)
{
    LoadAndLayOut(state, LongWord(2000000));
}
BENCHMARK(BM_HostileWordLarge)->Unit(benchmark::kMillisecond);

void BM_HostilePicturesSmall(benchmark::State& state)
{
    LoadAndLayOut(state, Pictures(10000));
}
BENCHMARK(BM_HostilePicturesSmall)->Unit(benchmark::kMillisecond);

void BM_HostilePicturesLarge(benchmark::State& state)
{
    LoadAndLayOut(state, Pictures(40000));
}
BENCHMARK(BM_HostilePicturesLarge)->Unit(benchmark::kMillisecond);

}  // namespace
