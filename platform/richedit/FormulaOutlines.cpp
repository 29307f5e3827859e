#include "FormulaOutlines.h"

#include <QCryptographicHash>
#include <QFile>
#include <QPainter>
#include <QSvgRenderer>

namespace {

// The program's outlines are a few kilobytes each; anything far larger is not one.
constexpr qint64 kMaxOutlineBytes = 1 << 20;
// Parsed outlines kept: every formula of the program, twice over.
constexpr int kKeptOutlines = 256;
// Drawn images kept, in bytes: a few zoomed screens of formulas.
constexpr qsizetype kDrawnBudgetBytes = 16 << 20;
// No drawn image is larger than a decoded picture may be.
constexpr int kMaxSide = 4096;
// The longest formula is a few hundred characters; a longer description names no
// outline, and is not hashed at every paint.
constexpr qsizetype kMaxDescription = 4096;

QByteArray ReadOutlineFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxOutlineBytes) {
        return {};
    }
    return file.read(kMaxOutlineBytes);
}

}  // namespace

QString OutlineKey(const QString& altText)
{
    const QByteArray text = altText.simplified().toUtf8();
    const QByteArray digest = QCryptographicHash::hash(text, QCryptographicHash::Sha256);
    return QString::fromLatin1(digest.toHex().left(16));
}

FormulaOutlines& FormulaOutlines::Shared()
{
    static FormulaOutlines shared(QStringLiteral(":/formulas"));
    return shared;
}

FormulaOutlines::FormulaOutlines(QString folder)
    : folder_(std::move(folder)), outlines_(kKeptOutlines), drawn_(kDrawnBudgetBytes)
{
}

FormulaOutlines::~FormulaOutlines() = default;

void FormulaOutlines::SetFolder(const QString& folder)
{
    outlines_.clear();
    drawn_.clear();
    folder_ = folder;
}

QSvgRenderer* FormulaOutlines::Find(const QString& altText)
{
    if (altText.size() > kMaxDescription || altText.trimmed().isEmpty()) {
        return nullptr;
    }
    const QString key = OutlineKey(altText);
    if (Outline* kept = outlines_.object(key)) {
        return kept->renderer.get();
    }
    auto outline = std::make_unique<Outline>();
    const QByteArray bytes = ReadOutlineFile(folder_ + QLatin1Char('/') + key + QStringLiteral(".svg"));
    if (!bytes.isEmpty()) {
        auto renderer = std::make_unique<QSvgRenderer>();
        if (renderer->load(bytes) && renderer->isValid() && !renderer->viewBoxF().isEmpty()) {
            outline->renderer = std::move(renderer);
        }
    }
    QSvgRenderer* found = outline->renderer.get();
    outlines_.insert(key, outline.release());
    return found;
}

QImage FormulaOutlines::Drawn(const QString& altText, QSize pixels)
{
    if (pixels.isEmpty() || pixels.width() > kMaxSide || pixels.height() > kMaxSide
        || altText.size() > kMaxDescription) {
        return {};
    }
    const DrawnKey drawnKey{OutlineKey(altText), pixels};
    if (const QImage* kept = drawn_.object(drawnKey)) {
        return *kept;
    }
    QSvgRenderer* renderer = Find(altText);
    if (!renderer) {
        return {};
    }
    QImage image(pixels, QImage::Format_RGB32);
    image.fill(Qt::white);
    {
        QPainter painter(&image);
        painter.setRenderHint(QPainter::Antialiasing);
        renderer->render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    }
    drawn_.insert(drawnKey, new QImage(image), image.sizeInBytes());
    return image;
}
