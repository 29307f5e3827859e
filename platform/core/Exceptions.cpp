#include "Exceptions.h"

#include <utility>

QString FormatMessage(QStringView pattern, std::initializer_list<QString> args)
{
    QString out;
    out.reserve(pattern.size());
    auto next = args.begin();
    for (qsizetype i = 0; i < pattern.size(); ++i) {
        const QChar c = pattern[i];
        if (c != u'%' || i + 1 >= pattern.size()) {
            out += c;
            continue;
        }
        const QChar spec = pattern[i + 1];
        if (spec == u'%') {
            out += u'%';
            ++i;
        } else if (spec == u's' || spec == u'd') {
            if (next != args.end()) {
                out += *next++;
            }
            ++i;
        } else {
            out += c;
        }
    }
    return out;
}

Exception::Exception(QString message)
    : message_(std::move(message)), utf8_(message_.toUtf8())
{
}
