#pragma once
// Failures are exceptions that carry the system's own message texts, so that the
// standard error box can show them exactly as the program means them.

#include <QByteArray>
#include <QString>

#include <exception>
#include <initializer_list>

// Fills a message pattern in the class library's style: each "%s" or "%d" takes the
// next argument in turn, "%%" stands for "%". Missing arguments leave the rest empty.
QString FormatMessage(QStringView pattern, std::initializer_list<QString> args);

class Exception : public std::exception {
public:
    explicit Exception(QString message);

    const QString& Message() const noexcept { return message_; }
    const char* what() const noexcept override { return utf8_.constData(); }

private:
    QString message_;
    QByteArray utf8_;
};

// A stream could not deliver or take the bytes asked of it.
class EStreamError : public Exception {
public:
    using Exception::Exception;
};

// One object cannot be assigned from another of an unrelated class.
class EConvertError : public Exception {
public:
    using Exception::Exception;
};

// A component's name is not an identifier or clashes with a sibling's.
class EComponentError : public Exception {
public:
    using Exception::Exception;
};

inline constexpr char16_t kStreamReadError[] = u"Stream read error";
inline constexpr char16_t kAssignError[] = u"Cannot assign a %s to a %s";
inline constexpr char16_t kInvalidComponentName[] = u"''%s'' is not a valid component name";
inline constexpr char16_t kDuplicateComponentName[] = u"A component named %s already exists";
