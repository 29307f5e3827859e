/*
 * Builds message texts from patterns and stores each message as UTF-8 for what().
 */
#include "Exceptions.h"

#include <utility>

QString FormatMessage(QStringView pattern, std::initializer_list<QString> args)
{
    QString out;
    out.reserve(pattern.size());
    auto next = args.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        // A "%" at the very end of the pattern is copied as it is.
        if (c != u'%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar conversion = pattern[i + 1];
        if (conversion == u'%') {
            out += u'%';
            ++i;
        } else if (conversion == u's' || conversion == u'd') {
            if (next != args.end()) {
                out += *next++;
            }
            ++i;
        } else {
            // A "%" before any other character is kept, and that character is copied on the next
            // pass, so "%x" stays "%x".
            out += c;
        }
    }
    return out;
}

// The UTF-8 copy is kept as a member, so the pointer returned by what() stays valid as long as the
// exception lives.
Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}
