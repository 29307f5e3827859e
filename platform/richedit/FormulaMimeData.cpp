/*
 * Builds clipboard data for a formula picture: the HTML and text any one-position selection
 * carries, plus PNG, MathML, and LibreOffice's embed-source and object-descriptor pair when MathML
 * is present. IsFormulaAt defines a formula as U+FFFC with non-empty alternative text, and
 * SoleFormulaInSelection uses it to find a lone formula among blanks.
 */
#include "FormulaMimeData.h"

#include "CopiedHtml.h"
#include "DocumentText.h"
#include "FormulaObjectDescriptor.h"
#include "FormulaPackage.h"
#include "PictureFormat.h"
#include "PicturePng.h"

#include <QMimeData>
#include <QTextCursor>
#include <QTextDocument>

namespace {

bool IsBlank(QChar c)
{
    return c.isSpace() || c == QChar::ParagraphSeparator || c == QChar::LineSeparator;
}

}  // namespace

bool IsFormulaAt(const QTextDocument& document, int position)
{
    // The bound position + 1 < characterCount excludes the document's last character, its final
    // paragraph end.
    if (position < 0 || position + 1 >= document.characterCount() ||
        document.characterAt(position) != QChar::ObjectReplacementCharacter) {
        return false;
    }
    return !PictureAltText(CharacterFormatAt(document, position)).isEmpty();
}

int SoleFormulaInSelection(const QTextDocument& document, int start, int end)
{
    int formula = -1;
    for (int position = start; position < end; ++position) {
        // Only the first formula is taken. A second one falls into the else branch, where U+FFFC
        // is not blank, and gives -1, as does a picture without LaTeX. For example, space,
        // formula, paragraph end gives the formula's position, while an empty range or blanks
        // alone give -1.
        if (IsFormulaAt(document, position) && formula < 0) {
            formula = position;
        } else if (!IsBlank(document.characterAt(position))) {
            return -1;
        }
    }
    return formula;
}

QMimeData* CopiedFormula(const QTextDocument& document, int position)
{
    auto* mime = new QMimeData;
    // HTML and text cover exactly the one picture position.
    mime->setHtml(CopiedHtml(document, position, position + 1));
    mime->setText(CopiedText(document, position, position + 1));
    AddFormulaFormats(*mime, document, position);
    return mime;
}

void AddFormulaFormats(QMimeData& mime, const QTextDocument& document, int position)
{
    const QTextCharFormat format = CharacterFormatAt(document, position);
    const QByteArray png = PicturePng(document, format.toImageFormat().name());
    // The PNG is optional and independent of the MathML formats that follow.
    if (!png.isEmpty()) {
        mime.setData(QStringLiteral("image/png"), png);
    }
    const QString mathML = PictureMathML(format);
    if (mathML.isEmpty()) {
        return;
    }
    mime.setData(kMathMLMimeType, mathML.toUtf8());
    // The object's size is the picture's PictureBaseSize converted to 1/100 mm, the unit both the
    // descriptor's type and its bytes carry.
    const QSize size = HundredthsOfMillimetre(PictureBaseSize(format));
    mime.setData(kFormulaEmbedSourceMimeType, FormulaPackage(mathML));
    mime.setData(FormulaObjectDescriptorMimeType(size), FormulaObjectDescriptor(size));
}

QMimeData* CopiedMathML(const QTextDocument& document, int position)
{
    auto* mime = new QMimeData;
    const QString mathML = PictureMathML(CharacterFormatAt(document, position));
    // The same MathML string serves as the plain text and as the data under the MathML type.
    mime->setText(mathML);
    mime->setData(kMathMLMimeType, mathML.toUtf8());
    return mime;
}
