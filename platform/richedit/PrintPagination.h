#pragma once
// Pages for print. Qt breaks a document's pages wherever the next line no longer fits
// and knows no keep-with-next, so a formula's name could end one page while its
// picture starts the next; here the name goes over to its picture's page.

class QTextDocument;

// A formula's name: the text paragraphs, at most this many, right before its picture.
inline constexpr int kFormulaNameParagraphs = 2;

// The document has its page size set. A page break goes before the name of every
// picture that would start a later page than its name, unless the two together are
// taller than a page.
void KeepFormulaNamesWithPictures(QTextDocument& document);
