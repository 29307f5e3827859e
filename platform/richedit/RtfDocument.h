#pragma once
// A document read from RTF. Its pictures are decoded when they are first asked for
// (drawn, printed or looked at), from the source bytes the document keeps; until
// then a picture costs only its place and its size. Decoded, they stay within the
// document's picture budget.

#include "PictureBudget.h"
#include "RtfPicture.h"

#include <QHash>
#include <QImage>
#include <QTextDocument>

class RtfDocument : public QTextDocument {
    Q_OBJECT
public:
    using QTextDocument::QTextDocument;

    // The picture becomes the image resource of that name when it is first asked for.
    void AddPicture(const QString& name, RtfPicture picture);
    void AddDecodedPicture(const QString& name, const QImage& image);

protected:
    QVariant loadResource(int type, const QUrl& name) override;

private:
    QHash<QString, RtfPicture> pending_;
    PictureBudget budget_;
};

// Asks the document for every picture it shows, so that each is decoded and a copy
// of the document (as printing makes) holds them all.
void LoadAllPictures(QTextDocument& document);
