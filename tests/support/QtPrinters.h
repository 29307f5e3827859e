#pragma once
// Lets GoogleTest show Qt values readably when an expectation fails.

#include <QByteArray>
#include <QString>

#include <ostream>

inline void PrintTo(const QString& text, std::ostream* os)
{
    *os << '"' << text.toStdString() << '"';
}

inline void PrintTo(const QByteArray& bytes, std::ostream* os)
{
    *os << "QByteArray(" << bytes.size() << " bytes: " << bytes.left(32).toHex(' ').toStdString()
        << (bytes.size() > 32 ? " ...)" : ")");
}
