#pragma once
// A formula as an OpenDocument formula package, the form LibreOffice embeds and
// pastes a formula object in: a zip of `mimetype` (first, stored, so that the type
// stands at a fixed offset), `content.xml` (the MathML as a document) and the
// manifest. The entries are small, so all are stored uncompressed.

#include <QByteArray>
#include <QString>

QByteArray FormulaPackage(const QString& mathML);
