// kalvento-rtf: a developer's look at an RTF document through the program's own viewer.
//   kalvento-rtf text FILE                      the plain text as the formula search sees it
//   kalvento-rtf render FILE OUT.png [--width N] the document drawn as the viewer draws it, to
//                                               at most 32 million pixels
#include "platform/richedit/RxRichEdit.h"

#include "platform/core/Exceptions.h"
#include "platform/core/MemoryStream.h"

#include <QApplication>
#include <QFile>
#include <QImage>
#include <QPainter>
#include <QTextDocument>

#include <algorithm>
#include <cstdio>
#include <optional>

namespace {

constexpr int kDefaultWidth = 284;  // the main window's viewer
constexpr int kMaxWidth = 4096;
// The picture is drawn whole in memory: 128 MB at most, 8192 rows at the widest and
// some 118,000 at the viewer's width. A taller document is drawn down to there.
constexpr qint64 kMaxPixels = qint64{32} << 20;

int Usage()
{
    std::fputs("usage: kalvento-rtf text FILE\n"
               "       kalvento-rtf render FILE OUT.png [--width N]\n",
               stderr);
    return 2;
}

int Fail(const QString& message)
{
    std::fprintf(stderr, "kalvento-rtf: %s\n", qPrintable(message));
    return 1;
}

std::optional<QByteArray> ReadFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return std::nullopt;
    }
    return file.readAll();
}

void Load(TRxRichEdit& viewer, const QByteArray& bytes)
{
    TMemoryStream stream(bytes);
    viewer.Lines().LoadFromStream(&stream);
}

int PrintText(const QByteArray& bytes)
{
    // As the hidden search viewer is set up: no objects, no links.
    TRxRichEdit viewer;
    viewer.SetAllowObjects(false);
    viewer.SetAutoURLDetect(false);
    Load(viewer, bytes);
    const QByteArray text = viewer.Text().toUtf8();
    std::fwrite(text.constData(), 1, static_cast<std::size_t>(text.size()), stdout);
    std::fputc('\n', stdout);
    return 0;
}

int Render(const QByteArray& bytes, const QString& output, int width)
{
    TRxRichEdit viewer;
    Load(viewer, bytes);
    QTextDocument& document = *viewer.Document();
    document.setTextWidth(width);
    const double documentHeight = document.size().height();
    const int maxHeight = static_cast<int>(kMaxPixels / width);
    const int height = static_cast<int>(std::clamp(documentHeight + 0.5, 1.0, static_cast<double>(maxHeight)));
    if (documentHeight > maxHeight) {
        std::fprintf(stderr, "kalvento-rtf: the document is %.0f pixels high; drawn down to %d\n", documentHeight,
                     maxHeight);
    }
    QImage image(width, height, QImage::Format_RGB32);
    if (image.isNull()) {
        return Fail(QStringLiteral("no memory for a picture of %1 x %2").arg(width).arg(height));
    }
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    document.drawContents(&painter, QRectF(0, 0, width, height));
    painter.end();
    if (!image.save(output, "PNG")) {
        return Fail(QStringLiteral("cannot write %1").arg(output));
    }
    return 0;
}

std::optional<int> WidthOption(const QStringList& arguments)
{
    if (arguments.size() == 4) {
        return kDefaultWidth;
    }
    bool ok = false;
    const int width = arguments.size() == 6 && arguments[4] == u"--width" ? arguments[5].toInt(&ok) : 0;
    return ok && width > 0 && width <= kMaxWidth ? std::optional<int>(width) : std::nullopt;
}

}  // namespace

int main(int argc, char* argv[])
{
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    QApplication app(argc, argv);
    const QStringList arguments = QCoreApplication::arguments();
    const bool text = arguments.size() == 3 && arguments[1] == u"text";
    const bool render = arguments.size() >= 4 && arguments[1] == u"render";
    const std::optional<int> width = render ? WidthOption(arguments) : std::nullopt;
    if (!text && !width) {
        return Usage();
    }
    const std::optional<QByteArray> bytes = ReadFile(arguments[2]);
    if (!bytes) {
        return Fail(QStringLiteral("cannot read %1").arg(arguments[2]));
    }
    try {
        return text ? PrintText(*bytes) : Render(*bytes, arguments[3], *width);
    } catch (const Exception& error) {
        return Fail(error.Message());
    }
}
