#pragma once
// The layout's drawing of pictures, with formulas drawn from their outlines where
// ChooseRendition says so (zoomed, a dense screen, paper). Sizes, and every other
// picture, stay with the layout's own image handler.

#include <QObject>
#include <QTextObjectInterface>

class QTextDocument;

class FormulaPictureHandler : public QObject, public QTextObjectInterface {
    Q_OBJECT
    Q_INTERFACES(QTextObjectInterface)
public:
    FormulaPictureHandler(QTextObjectInterface& bitmaps, QObject* parent);

    QSizeF intrinsicSize(QTextDocument* document, int position, const QTextFormat& format) override;
    void drawObject(QPainter* painter, const QRectF& rect, QTextDocument* document, int position,
                    const QTextFormat& format) override;

private:
    QTextObjectInterface& bitmaps_;
};

// Puts the handler in front of the document's current layout's image handler, once.
void DrawFormulasFromOutlines(QTextDocument& document);
