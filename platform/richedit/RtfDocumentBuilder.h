#pragma once
// Fills a QTextDocument from the reader's events. Text is gathered into runs of one
// format and inserted a run at a time; a paragraph takes its format when it ends,
// as RTF gives paragraph properties before the \par that closes them. The whole
// document goes in as one edit: outside one, Qt lays out the paragraph at the cursor
// after every insertion, which makes a paragraph of many runs or pictures quadratic.

#include "RtfPicture.h"

#include <QString>
#include <QTextBlockFormat>
#include <QTextCharFormat>
#include <QTextCursor>

class RtfDocument;

class RtfDocumentBuilder {
public:
    static constexpr bool kKeepsFormats = true;

    explicit RtfDocumentBuilder(RtfDocument& document);
    ~RtfDocumentBuilder();
    RtfDocumentBuilder(const RtfDocumentBuilder&) = delete;
    RtfDocumentBuilder& operator=(const RtfDocumentBuilder&) = delete;

    void SetCharFormat(const QTextCharFormat& format);
    void AppendText(QChar c) { pending_ += c; }
    void EndParagraph(const QTextBlockFormat& format);
    // Shown at its display size; decoded now only when the document gives no size.
    void AppendPicture(RtfPicture picture);
    void Finish(const QTextBlockFormat& format);

private:
    void Flush();

    RtfDocument& document_;
    QTextCursor cursor_;
    QTextCharFormat format_;
    QTextBlockFormat blockFormat_;
    QString pending_;
    int pictures_ = 0;
};
