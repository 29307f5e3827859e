/*
 * Adds three clipboard commands for the formula at position to a context menu: the full formula
 * data, its LaTeX, and its MathML. The LaTeX is captured when the menu is built, while the other
 * two commands re-check the document when triggered.
 */
#include "FormulaMenu.h"

#include "DocumentText.h"
#include "FormulaMimeData.h"
#include "PictureFormat.h"

#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QMenu>
#include <QPointer>
#include <QTextDocument>

void AddFormulaActions(QMenu& menu, const QTextDocument& document, int position)
{
    const QTextCharFormat format = CharacterFormatAt(document, position);
    // The LaTeX is copied into its command now, so that command does not read the document when
    // triggered.
    const QString latex = PictureAltText(format);
    const bool hasMathML = !PictureMathML(format).isEmpty();
    // The menu may stay open while another document replaces this one.
    const QPointer<const QTextDocument> source(&document);

    auto* whole = new QAction(QStringLiteral("Kopiuj wzór"), &menu);
    // The lambda runs only while the document still exists and position still holds a formula. The
    // action is the connection's context, so the connection ends when the action goes with the
    // menu.
    QObject::connect(whole, &QAction::triggered, whole, [source, position] {
        if (source && IsFormulaAt(*source, position)) {
            QApplication::clipboard()->setMimeData(CopiedFormula(*source, position));
        }
    });
    auto* asLatex = new QAction(QStringLiteral("Kopiuj jako LaTeX"), &menu);
    QObject::connect(asLatex, &QAction::triggered, asLatex, [latex] { QApplication::clipboard()->setText(latex); });
    auto* asMathML = new QAction(QStringLiteral("Kopiuj jako MathML"), &menu);
    // Disabled when the picture's format carries no MathML.
    asMathML->setEnabled(hasMathML);
    QObject::connect(asMathML, &QAction::triggered, asMathML, [source, position] {
        if (source && IsFormulaAt(*source, position)) {
            QApplication::clipboard()->setMimeData(CopiedMathML(*source, position));
        }
    });

    // The three commands go before the menu's existing first action, with a separator between
    // them; an empty menu gets only the three.
    QAction* first = menu.actions().isEmpty() ? nullptr : menu.actions().constFirst();
    menu.insertActions(first, {whole, asLatex, asMathML});
    if (first != nullptr) {
        menu.insertSeparator(first);
    }
}
