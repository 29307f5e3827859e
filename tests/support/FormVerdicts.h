#pragma once
// What the reader (into a TTestForm) and the walker say of a stream: the message they
// stop with, or nothing when they take it whole.

#include "support/TestForm.h"

#include "resource/FormReader.h"
#include "resource/FormWalker.h"

#include <QByteArrayView>
#include <QRegularExpression>
#include <QString>

inline QString ReaderVerdict(QByteArrayView stream)
{
    TTestForm form;
    try {
        ReadForm(form, form.Classes(), stream);
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

inline QString WalkerVerdict(QByteArrayView stream)
{
    try {
        WalkForm(stream);
    } catch (const Exception& error) {
        return error.Message();
    }
    return {};
}

// A failure of the stream's grammar itself: bare, or wrapped with the property whose
// value it broke in ("Error reading Panel.Caption: Stream read error").
inline bool IsGrammarFailure(const QString& message)
{
    static const QRegularExpression kGrammar(QStringLiteral("^(Error reading [^:]*: )?(Stream read error|Invalid stream format)$"));
    return kGrammar.match(message).hasMatch();
}
