/*
 * Draws a text document's image objects, sending formula pictures to their vector outlines when
 * the target calls for it and leaving the rest to the image handler it wraps.
 * DrawFormulasFromOutlines registers the wrapper in place of the layout's current image handler
 * and keeps that handler as bitmaps_. Sizes always come from the wrapped handler. drawObject first
 * builds a PictureTarget from the painter, then asks ChooseRendition whether an outline from
 * FormulaOutlines' shared store, found by the picture's alt text, is worth looking up. An outline
 * is rendered straight onto paper, and on screen through an image drawn at device pixels.
 */
#include "FormulaPictureHandler.h"

#include "FormulaOutlines.h"
#include "PictureDrawing.h"
#include "PictureFormat.h"

#include <QAbstractTextDocumentLayout>
#include <QPaintDevice>
#include <QPaintEngine>
#include <QPainter>
#include <QSvgRenderer>
#include <QTextDocument>

#include <cmath>

namespace {

// The zoom is how much larger the rect is drawn than the picture's base size, times the painter's
// own scale. A base width of 100, a rect width of 150 and a world scale of 2 give a zoom of 3. A
// format with no base size counts only the world scale.
PictureTarget TargetOf(const QPainter& painter, const QRectF& rect, const QTextFormat& format)
{
    PictureTarget target;
    const QSizeF base = PictureBaseSize(format);
    const QTransform& world = painter.worldTransform();
    // This is the length of the transformed x axis, so a rotation alone leaves the scale at 1.
    const double worldScale = std::hypot(world.m11(), world.m12());
    target.zoom = base.width() > 0 ? worldScale * rect.width() / base.width() : worldScale;
    if (const QPaintDevice* device = painter.device()) {
        target.devicePixelRatio = device->devicePixelRatio();
        target.paper = device->devType() == QInternal::Printer;
    }
    // PDF output paints through a PDF engine rather than a printer device, so the engine is also
    // checked for paper.
    if (const QPaintEngine* engine = painter.paintEngine()) {
        target.paper = target.paper || engine->type() == QPaintEngine::Pdf;
    }
    return target;
}

// The image drawn for the screen at the picture's own device pixels, placed on whole
// pixels so that nothing resamples it again; straight from the outline where no image
// of that size may be kept.
void DrawOnScreen(QPainter& painter, const QRectF& rect, const QString& altText, QSvgRenderer& outline)
{
    const double ratio = painter.device()->devicePixelRatio();
    const QRectF surface = painter.worldTransform().mapRect(rect);
    // The device pixel rectangle rounds the origin and size separately. A surface at x 10.3 with
    // width 20.4 at ratio 2 gives x 21 and width 41.
    const QRect pixels(qRound(surface.x() * ratio), qRound(surface.y() * ratio),
                       qRound(surface.width() * ratio), qRound(surface.height() * ratio));
    const QImage image = FormulaOutlines::Shared().Drawn(altText, pixels.size());
    if (image.isNull()) {
        outline.render(&painter, rect);
        return;
    }
    painter.save();
    // With the world transform reset, the device pixel rect divided by the ratio lands exactly on
    // those whole pixels. save and restore give the caller's transform back.
    painter.setWorldTransform(QTransform());
    painter.drawImage(QRectF(QPointF(pixels.topLeft()) / ratio, QSizeF(pixels.size()) / ratio), image);
    painter.restore();
}

}  // namespace

// The wrapped handler is held by reference, so it must stay alive as long as this one.
FormulaPictureHandler::FormulaPictureHandler(QTextObjectInterface& bitmaps, QObject* parent)
    : QObject(parent), bitmaps_(bitmaps)
{
}

QSizeF FormulaPictureHandler::intrinsicSize(QTextDocument* document, int position, const QTextFormat& format)
{
    return bitmaps_.intrinsicSize(document, position, format);
}

void FormulaPictureHandler::drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document,
                                       int position, const QTextFormat& format)
{
    const QString altText = PictureAltText(format);
    const PictureTarget target = TargetOf(*painter, rect, format);
    // At the normal size on an ordinary screen no outline is even looked for.
    const bool wanted = IsPicture(format) && ChooseRendition(target, true) == PictureRendition::Outline;
    // The shared store is searched only when an outline is wanted. Otherwise outline stays null,
    // the second ChooseRendition falls back to the bitmap, and neither branch below is reached
    // with a null outline.
    QSvgRenderer* outline = wanted ? FormulaOutlines::Shared().Find(altText) : nullptr;
    if (ChooseRendition(target, outline != nullptr) == PictureRendition::Bitmap) {
        bitmaps_.drawObject(painter, rect, document, position, format);
    } else if (target.paper) {
        outline->render(painter, rect);
    } else {
        DrawOnScreen(*painter, rect, altText, *outline);
    }
}

void DrawFormulasFromOutlines(QTextDocument& document)
{
    QAbstractTextDocumentLayout* layout = document.documentLayout();
    QTextObjectInterface* current = layout->handlerForObject(QTextFormat::ImageObject);
    // With no image handler to wrap, or one that is already a FormulaPictureHandler, nothing
    // changes, so repeated calls never stack wrappers.
    if (!current || dynamic_cast<FormulaPictureHandler*>(current)) {
        return;
    }
    // The layout is the parent and so owns the wrapper; the previous handler keeps working behind
    // it.
    layout->registerHandler(QTextFormat::ImageObject, new FormulaPictureHandler(*current, layout));
}
