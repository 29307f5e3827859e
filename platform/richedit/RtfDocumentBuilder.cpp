#include "RtfDocumentBuilder.h"

#include "PictureFormat.h"
#include "RtfDocument.h"

#include <QImage>

RtfDocumentBuilder::RtfDocumentBuilder(RtfDocument& document) : document_(document), cursor_(&document)
{
    document_.setUndoRedoEnabled(false);
    pending_.reserve(4096);
    cursor_.beginEditBlock();
}

RtfDocumentBuilder::~RtfDocumentBuilder()
{
    cursor_.endEditBlock();
}

void RtfDocumentBuilder::Flush()
{
    if (!pending_.isEmpty()) {
        cursor_.insertText(pending_, format_);
        pending_.resize(0);  // keeps the buffer for the next run
    }
}

void RtfDocumentBuilder::SetCharFormat(const QTextCharFormat& format)
{
    if (format != format_) {
        Flush();
        format_ = format;
    }
}

void RtfDocumentBuilder::EndParagraph(const QTextBlockFormat& format)
{
    // Paragraphs of one format go in with the text around them as separators, which
    // is far cheaper than a block at a time; the block takes the format it ends with.
    if (format != blockFormat_) {
        Flush();
        cursor_.setBlockFormat(format);
        blockFormat_ = format;
    }
    pending_ += QChar::ParagraphSeparator;
}

void RtfDocumentBuilder::AppendPicture(RtfPicture picture)
{
    Flush();
    const QString name = QStringLiteral("rtf-picture:%1").arg(++pictures_);
    const PictureTexts texts{picture.altText, picture.mathML, picture.reading};
    QSizeF size;
    if (picture.SizeIsGiven()) {
        size = picture.DisplaySize(QImage());
        document_.AddPicture(name, std::move(picture));
    } else {
        const QImage image = picture.Decode();
        size = picture.DisplaySize(image);
        document_.AddDecodedPicture(name, image);
    }
    QTextImageFormat format = MakePictureFormat(name, size, texts);
    // The picture sits on the line like a character of the text around it.
    format.setVerticalAlignment(format_.verticalAlignment());
    cursor_.insertImage(format);
}

void RtfDocumentBuilder::Finish(const QTextBlockFormat& format)
{
    Flush();
    if (format != blockFormat_) {
        cursor_.setBlockFormat(format);
    }
}
