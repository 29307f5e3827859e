#pragma once
// The outlines (SVG) of formula pictures, which the program carries as Qt resources
// beside its documents. An outline is found by its picture's alternative text, the
// formula's LaTeX: its file is named by the first 16 hex digits of the SHA-256 of that
// text in UTF-8, blanks folded to one space, as the documents' generator names it.
// Its viewBox is the picture's whole bitmap, so it is drawn into the picture's rectangle.
//
// Outlines are read when first wanted and kept, parsed, for the process (a bounded
// number of them); a file that is missing, too large or not an SVG Qt draws is
// remembered as having no outline. Drawn images are kept per outline and pixel size
// within a budget, so repainting a zoomed topic draws no path again.

#include <QCache>
#include <QImage>
#include <QSize>
#include <QString>

#include <memory>

class QSvgRenderer;

QString OutlineKey(const QString& altText);

class FormulaOutlines {
public:
    // The folder the program's outlines are in (":/formulas") and the process's
    // one store of them.
    static FormulaOutlines& Shared();

    explicit FormulaOutlines(QString folder);
    ~FormulaOutlines();

    // Forgets every outline and image, and looks in this folder from now on.
    void SetFolder(const QString& folder);

    // The parsed outline of the formula, or nullptr when it has none that loads.
    QSvgRenderer* Find(const QString& altText);

    // The outline drawn on white at this pixel size; a null image when the formula
    // has no outline or the size is empty or larger than an image may be.
    QImage Drawn(const QString& altText, QSize pixels);

private:
    struct Outline {
        std::unique_ptr<QSvgRenderer> renderer;  // null: none that loads
    };
    struct DrawnKey {
        QString key;
        QSize pixels;
        friend bool operator==(const DrawnKey&, const DrawnKey&) = default;
        friend size_t qHash(const DrawnKey& drawn, size_t seed = 0) noexcept
        {
            return qHashMulti(seed, drawn.key, drawn.pixels.width(), drawn.pixels.height());
        }
    };

    QString folder_;
    QCache<QString, Outline> outlines_;
    QCache<DrawnKey, QImage> drawn_;
};
