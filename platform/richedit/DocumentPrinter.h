#pragma once
// Prints a viewer's document: laid out anew over the printer's whole printable area,
// page after page, in one job, without a dialog and without the viewer's zoom.

#include <QString>

class QPrinter;
class QTextDocument;

void PrintDocument(QTextDocument& document, QPrinter& printer, const QString& title);
