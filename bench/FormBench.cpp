// Reading the program-shaped resource against copying its bytes.
// Goals: BM_WalkMainResource within 3x and BM_ReadMainResource within 50x of
// BM_MemcpyResourceBaseline.
#include "resource/FormCompiler.h"
#include "resource/FormReader.h"
#include "resource/FormWalker.h"

#include "support/BmpFixtures.h"
#include "support/TestForm.h"

#include <benchmark/benchmark.h>

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <cstring>

namespace {

// Any failure to open or a short write ends the process with qFatal instead of returning, so the
// form compiler never reads a missing or partial fixture.
void WriteFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size()) {
        qFatal("cannot write %s", qPrintable(path));
    }
}

// A resource of the program's shape: the topic documents in one store at clMax, the
// help document in another, a 478 x 299 background and two image lists.
QByteArray MakeMainShapedResource()
{
    // The temporary directory holds the three BMP files only until this function returns, so
    // CompileFormText must read them before then, which it does on the last line.
    QTemporaryDir dir;
    const QDir documents(QStringLiteral(KALVENTO_SOURCE_DIR "/resource/content/documents"));
    QString items;
    // Files come in name order, so the store's items keep the same order from run to run. Each
    // becomes one item line: a file `x.rtf` gives Name 'x' (completeBaseName) and FileName
    // 'x.rtf'.
    for (const QString& name : documents.entryList({QStringLiteral("*.rtf")}, QDir::Files, QDir::Name)) {
        items += QStringLiteral("item Compression = clMax Tag = 0 Name = '%1' FileName = '%2' FileSize = auto "
                                "Size = auto Ratio = auto StoredItem = document('%3') end\n")
                     .arg(QFileInfo(name).completeBaseName(), name, documents.filePath(name));
    }
    // 8-bit background with a 256-entry palette in which every entry is the same colour. The pixel
    // index is (x*y)%256, so x=3, y=100 gives 300%256 = 44.
    BmpSpec background;
    background.width = 478;
    background.height = 299;
    background.bitCount = 8;
    background.palette.assign(256, 0x808080);
    background.pixel = [](int x, int y) { return static_cast<std::uint32_t>((x * y) % 256); };
    WriteFile(dir.filePath(QStringLiteral("tlo.bmp")), MakeBmp(background));
    // No pixel function is set for the 32-bit strip. The mask copies its size and switches to 1
    // bit with a two-entry palette.
    BmpSpec strip;
    strip.width = 88;
    strip.height = 88;
    strip.bitCount = 32;
    WriteFile(dir.filePath(QStringLiteral("strip.bmp")), MakeBmp(strip));
    BmpSpec mask = strip;
    mask.bitCount = 1;
    mask.palette = {0x000000, 0xFFFFFF};
    WriteFile(dir.filePath(QStringLiteral("mask.bmp")), MakeBmp(mask));

    // %1 is replaced by the item lines built above, inside the Dane store's StoredItems list.
    const QString text = QStringLiteral(R"(
object MenuGL: TTestForm
  OnCreate = FormCreate
  object Tlo: TPictureHolder
    Picture.Data = bitmap('tlo.bmp')
  end
  object Panel: TWidget
    Caption = 'Wyszukaj według nazwy wzoru'
    Font.Name = 'MS Sans Serif'
    Font.Height = -11
    Font.Style = [fsBold]
    LargeImages = Ikony
    object Button: TWidget
      OnClick = ButtonClick
    end
  end
  object Dane: TDane
    OriginalSize = auto
    Ratio = auto
    Size = auto
    StoredItems = <
%1    >
    Left = 16
    Top = 8
  end
  object Ikony: TImageList
    Height = 22
    Width = 22
    Bitmap = imagelist(colour: 'strip.bmp', mask: 'mask.bmp', count: 12, capacity: 14, width: 22, height: 22,
                       background: clFuchsia, flags: $10FF, padding: 22)
  end
end
)")
                             .arg(items);
    // The temporary directory is the base for relative names, so bitmap('tlo.bmp') and the
    // imagelist files resolve to the files written above.
    return CompileFormText(text, dir.path());
}

// Built once, on the first benchmark that asks for it. All three benchmarks measure the same
// bytes, and the compiling is never timed.
const QByteArray& Resource()
{
    static const QByteArray resource = MakeMainShapedResource();
    return resource;
}

// A new TTestForm each iteration, so both building the form and reading into it are timed.
void BM_ReadMainResource(benchmark::State& state)
{
    const QByteArray& resource = Resource();
    for (auto _ : state) {
        TTestForm form;
        ReadForm(form, form.Classes(), resource);
        benchmark::DoNotOptimize(form.Dane);
    }
    // Every benchmark here reports bytes as iterations times the resource size, so their
    // throughputs compare directly.
    state.SetBytesProcessed(state.iterations() * resource.size());
}
BENCHMARK(BM_ReadMainResource)->Unit(benchmark::kMicrosecond);

void BM_WalkMainResource(benchmark::State& state)
{
    const QByteArray& resource = Resource();
    for (auto _ : state) {
        // Only the walk's end offset is kept, so no form objects are built.
        benchmark::DoNotOptimize(WalkForm(resource).endOffset);
    }
    state.SetBytesProcessed(state.iterations() * resource.size());
}
BENCHMARK(BM_WalkMainResource)->Unit(benchmark::kMicrosecond);

void BM_MemcpyResourceBaseline(benchmark::State& state)
{
    const QByteArray& resource = Resource();
    // The target buffer is allocated once, uninitialised, outside the loop, so only the copy is
    // timed. ClobberMemory keeps the copy from being dropped as unused.
    QByteArray copy(resource.size(), Qt::Uninitialized);
    for (auto _ : state) {
        std::memcpy(copy.data(), resource.constData(), static_cast<std::size_t>(resource.size()));
        benchmark::ClobberMemory();
    }
    state.SetBytesProcessed(state.iterations() * resource.size());
}
BENCHMARK(BM_MemcpyResourceBaseline)->Unit(benchmark::kMicrosecond);

}  // namespace
