#pragma once
// Outline files for formula pictures of the tests' own documents: a folder the
// process's FormulaOutlines looks in while the fixture lives.

#include "platform/richedit/FormulaOutlines.h"

#include <QByteArray>
#include <QFile>
#include <QTemporaryDir>

namespace fixtures {

// An outline of a 48 x 22 picture: a black triangle and a thin bar, nothing like the
// test bitmap's colours, so that a drawn pixel tells which of the two was drawn.
inline QByteArray TriangleOutline()
{
    return "<svg xmlns='http://www.w3.org/2000/svg' version='1.2' baseProfile='tiny' width='48' height='22' "
           "viewBox='0 0 48 22'><path d='M4 19L24 3L44 19z'/><rect x='4' y='20' width='40' height='0.5'/></svg>";
}

class OutlineFolder {
public:
    OutlineFolder() { FormulaOutlines::Shared().SetFolder(dir_.path()); }
    ~OutlineFolder() { FormulaOutlines::Shared().SetFolder(QStringLiteral(":/formulas")); }
    OutlineFolder(const OutlineFolder&) = delete;
    OutlineFolder& operator=(const OutlineFolder&) = delete;

    // The outline of the formula whose alternative text is altText.
    void Put(const QString& altText, const QByteArray& svg)
    {
        QFile file(dir_.filePath(OutlineKey(altText) + QStringLiteral(".svg")));
        if (file.open(QIODevice::WriteOnly)) {
            file.write(svg);
        }
        // Anything kept from an earlier file of that name is forgotten.
        FormulaOutlines::Shared().SetFolder(dir_.path());
    }

private:
    QTemporaryDir dir_;
};

}  // namespace fixtures
