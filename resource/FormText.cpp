/*
 * Turns the text form of a form stream into a FormRecord tree, and a tree back into text.
 * ParseFormText runs a Parser, which pulls tokens from a Tokenizer holding one token of lookahead
 * over the caller's string. The Parser builds records, properties and values by recursive descent
 * and fails through the Tokenizer, so each message carries a line. DumpFormText runs a Dumper,
 * which walks the tree and appends indented lines to one buffer. The Dumper writes integers as a
 * bare number or a typed call so that the parser picks the same tag again.
 */
#include "FormText.h"

#include "platform/core/Exceptions.h"
#include "platform/core/Windows1250.h"

#include <QStringBuilder>
#include <QStringList>

#include <cmath>

namespace {

enum class TokenKind { End, Word, Integer, Real, String, WideString, Hex, Symbol };

// One lexeme and the line it starts on. Only the field that matches the kind is set: text for
// words, strings, symbols and hex (hex as Base64), and integer or real for numbers.
struct Token {
    TokenKind kind = TokenKind::End;
    QString text;
    std::int64_t integer = 0;
    double real = 0;
    int line = 1;
};

// Keeps the next token in current_. The constructor reads the first token, and Take hands it out
// and reads the next. It holds a reference to the text, which must outlive it. Past the end of the
// text every token is End.
class Tokenizer {
public:
    explicit Tokenizer(const QString& text) : text_(text) { Advance(); }

    const Token& Peek() const { return current_; }
    Token Take()
    {
        Token taken = current_;
        Advance();
        return taken;
    }

    // Throws with the line of the token now in view; the static form takes an explicit line, for
    // tokens already taken.
    [[noreturn]] void Fail(const QString& what) const { Fail(what, current_.line); }
    [[noreturn]] static void Fail(const QString& what, int line)
    {
        throw Exception(QStringLiteral("line %1: %2").arg(line).arg(what));
    }

private:
    // Returns a null QChar past the end, so lookaheads such as At(pos_ + 1) need no bounds check
    // and match no test.
    QChar At(qsizetype i) const { return i < text_.size() ? text_[i] : QChar(); }

    // Skips whitespace and // comments in turn until neither is next. A comment stops at its
    // newline, which the whitespace pass then counts into line_.
    void SkipSpaceAndComments()
    {
        for (;;) {
            while (pos_ < text_.size() && At(pos_).isSpace()) {
                line_ += At(pos_) == u'\n' ? 1 : 0;
                ++pos_;
            }
            if (At(pos_) == u'/' && At(pos_ + 1) == u'/') {
                while (pos_ < text_.size() && At(pos_) != u'\n') {
                    ++pos_;
                }
                continue;
            }
            return;
        }
    }

    void Advance()
    {
        SkipSpaceAndComments();
        current_ = Token{};
        // A token's line is where it starts, after the skipped space and comments.
        current_.line = line_;
        if (pos_ >= text_.size()) {
            return;
        }
        const QChar c = At(pos_);
        // A w or W directly before a quote opens a wide string. This is checked before words, so
        // w'x' is not read as the word w followed by a string.
        if ((c == u'w' || c == u'W') && At(pos_ + 1) == u'\'') {
            ++pos_;
            current_.kind = TokenKind::WideString;
            current_.text = QuotedString();
        } else if (c.isLetter() || c == u'_') {
            Word();
        } else if (c.isDigit() || (c == u'-' && At(pos_ + 1).isDigit()) || c == u'$' ||
                   (c == u'-' && At(pos_ + 1) == u'$')) {
            // A minus sign starts a number only when a digit or $ follows it at once; a lone -
            // falls through to a symbol.
            Number();
        } else if (c == u'\'') {
            current_.kind = TokenKind::String;
            current_.text = QuotedString();
        } else if (c == u'{') {
            Hex();
        } else {
            // Any other single character, such as = : , [ ] ( ) < >, is a one-character symbol.
            current_.kind = TokenKind::Symbol;
            current_.text = c;
            ++pos_;
        }
    }

    void Word()
    {
        const qsizetype start = pos_;
        // Dots belong to words, so Font.Style is one name.
        while (pos_ < text_.size() && (At(pos_).isLetterOrNumber() || At(pos_) == u'_' || At(pos_) == u'.')) {
            ++pos_;
        }
        current_.kind = TokenKind::Word;
        current_.text = text_.mid(start, pos_ - start);
    }

    void Number()
    {
        // Reads an optional minus, an optional $ for hexadecimal, then digits. A dot followed by a
        // digit makes a decimal number real, so a hex number never becomes real.
        const bool negative = At(pos_) == u'-';
        pos_ += negative ? 1 : 0;
        const bool hex = At(pos_) == u'$';
        pos_ += hex ? 1 : 0;
        const qsizetype start = pos_;
        while (pos_ < text_.size() && (hex ? isxdigit(At(pos_).toLatin1()) != 0 : At(pos_).isDigit())) {
            ++pos_;
        }
        bool real = false;
        if (!hex && At(pos_) == u'.' && At(pos_ + 1).isDigit()) {
            real = true;
            ++pos_;
            // The fraction may carry an exponent, with a sign allowed only right after e or E, so
            // 1.5e-3 is one token.
            while (At(pos_).isDigit() || At(pos_) == u'e' || At(pos_) == u'E' ||
                   ((At(pos_) == u'-' || At(pos_) == u'+') && (At(pos_ - 1) == u'e' || At(pos_ - 1) == u'E'))) {
                ++pos_;
            }
        }
        const QString digits = text_.mid(start, pos_ - start);
        bool ok = false;
        if (real) {
            current_.kind = TokenKind::Real;
            // The sign was skipped before the digits, so it is applied here.
            current_.real = digits.toDouble(&ok) * (negative ? -1 : 1);
        } else {
            current_.kind = TokenKind::Integer;
            const quint64 magnitude = digits.toULongLong(&ok, hex ? 16 : 10);
            // A negative magnitude may reach 2^63, so -9223372036854775808 is accepted; the
            // positive limit is INT64_MAX.
            ok = ok && magnitude <= (negative ? quint64{1} << 63 : quint64{INT64_MAX});
            // 0 - magnitude wraps in unsigned arithmetic. For 2^63 this gives INT64_MIN, and -$10
            // gives -16.
            current_.integer = negative ? static_cast<std::int64_t>(0 - magnitude) : static_cast<std::int64_t>(magnitude);
        }
        // toULongLong fails on empty digits, so a bare $ is also a bad number.
        if (!ok) {
            Fail(QStringLiteral("bad number"));
        }
    }

    // Starts on the opening quote and returns the contents without the quotes. A doubled quote
    // stands for one, so 'it''s' gives it's. A string may not cross a line.
    QString QuotedString()
    {
        ++pos_;  // the opening quote
        QString out;
        for (;;) {
            if (pos_ >= text_.size() || At(pos_) == u'\n') {
                Fail(QStringLiteral("unterminated string"));
            }
            if (At(pos_) == u'\'') {
                if (At(pos_ + 1) != u'\'') {
                    ++pos_;
                    return out;
                }
                // The first quote of a doubled pair is skipped, and the append below keeps the
                // second.
                ++pos_;
            }
            out += At(pos_++);
        }
    }

    // Reads {…} as hexadecimal, allowing whitespace and newlines between digits and counting the
    // newlines into line_. {0A 0B} gives two bytes. The bytes travel in the token's text as Base64
    // because Token holds no byte array; Value decodes them again.
    void Hex()
    {
        ++pos_;
        QByteArray digits;
        while (pos_ < text_.size() && At(pos_) != u'}') {
            const QChar c = At(pos_++);
            line_ += c == u'\n' ? 1 : 0;
            if (c.isSpace()) {
                continue;
            }
            if (isxdigit(c.toLatin1()) == 0) {
                Fail(QStringLiteral("bad hexadecimal digit"));
            }
            digits += c.toLatin1();
        }
        // An end of text without } and an odd number of digits both fail here.
        if (pos_ >= text_.size() || digits.size() % 2 != 0) {
            Fail(QStringLiteral("bad binary value"));
        }
        ++pos_;
        current_.kind = TokenKind::Hex;
        current_.text = QString::fromLatin1(QByteArray::fromHex(digits).toBase64());
    }

    // The parsed string; pos_ is the next unread character and line_ the line at pos_.
    const QString& text_;
    qsizetype pos_ = 0;
    int line_ = 1;
    Token current_;
};

// Recursive descent over the tokens. A record is a keyword, a name, :, a class, an optional [n],
// its properties, its child records, then end. depth_ counts the nested constructs now open.
class Parser {
public:
    explicit Parser(const QString& text) : tokens_(text) {}

    FormRecord Run()
    {
        FormRecord root = Record();
        if (tokens_.Peek().kind != TokenKind::End) {
            tokens_.Fail(QStringLiteral("text after the last 'end'"));
        }
        return root;
    }

private:
    // Records, lists, collections, their items and calls nest as deep as the reader of
    // the stream allows, and no deeper: the parser's own stack is at stake too.
    class Nesting {
    public:
        // Fails before incrementing. A constructor that throws runs no destructor, so depth_ stays
        // balanced either way.
        explicit Nesting(Parser& parser) : depth_(parser.depth_)
        {
            if (depth_ >= kMaxNesting) {
                parser.tokens_.Fail(QStringLiteral("nested deeper than %1 levels").arg(kMaxNesting));
            }
            ++depth_;
        }
        ~Nesting() { --depth_; }
        Nesting(const Nesting&) = delete;
        Nesting& operator=(const Nesting&) = delete;

    private:
        int& depth_;
    };

    // Keywords match regardless of case, so Object, END and Item all count.
    bool IsWord(const char* word) const
    {
        return tokens_.Peek().kind == TokenKind::Word && tokens_.Peek().text.compare(QLatin1String(word), Qt::CaseInsensitive) == 0;
    }
    bool IsSymbol(char16_t symbol) const
    {
        return tokens_.Peek().kind == TokenKind::Symbol && tokens_.Peek().text == QChar(symbol);
    }
    void Expect(char16_t symbol)
    {
        if (!IsSymbol(symbol)) {
            tokens_.Fail(QStringLiteral("expected '%1'").arg(QChar(symbol)));
        }
        tokens_.Take();
    }
    // Names and class names become Latin-1 bytes, as the tree stores them.
    QByteArray Name()
    {
        if (tokens_.Peek().kind != TokenKind::Word) {
            tokens_.Fail(QStringLiteral("expected a name"));
        }
        return tokens_.Take().text.toLatin1();
    }
    std::int64_t IntegerToken()
    {
        if (tokens_.Peek().kind != TokenKind::Integer) {
            tokens_.Fail(QStringLiteral("expected an integer"));
        }
        return tokens_.Take().integer;
    }

    bool AtRecordStart() const { return IsWord("object") || IsWord("inherited") || IsWord("inline"); }

    // Properties must all come before the first child record, and end closes the record.
    FormRecord Record()
    {
        if (!AtRecordStart()) {
            tokens_.Fail(QStringLiteral("expected 'object'"));
        }
        const Nesting nesting(*this);
        FormRecord record;
        const QString keyword = tokens_.Take().text.toLower();
        // inherited and inline set their flag; object sets none.
        record.flags = keyword == u"inherited" ? rfInherited : keyword == u"inline" ? rfInline : 0;
        record.objectName = Name();
        Expect(u':');
        record.className = Name();
        // [n] after the class name sets rfChildPosition together with the position.
        if (IsSymbol(u'[')) {
            tokens_.Take();
            record.flags |= rfChildPosition;
            record.childPosition = IntegerToken();
            Expect(u']');
        }
        while (!IsWord("end")) {
            if (AtRecordStart()) {
                record.children.push_back(Record());
            } else if (!record.children.empty()) {
                tokens_.Fail(QStringLiteral("properties must come before the children"));
            } else {
                record.properties.push_back(Property());
            }
        }
        tokens_.Take();
        return record;
    }

    FormProperty Property()
    {
        FormProperty property;
        property.name = Name();
        Expect(u'=');
        property.value = Value();
        return property;
    }

    // Chooses the value by the kind of the next token. A real number is not a value here: 1.5
    // alone fails with "expected a value" and must be written inside a call such as extended(1.5).
    FormValue Value()
    {
        const Token& next = tokens_.Peek();
        switch (next.kind) {
        case TokenKind::Integer:
            // IntegerValue picks the smallest tag: 233 becomes vaInt16, and -5 becomes vaInt8.
            return IntegerValue(tokens_.Take().integer);
        case TokenKind::String: {
            const Token string = tokens_.Take();
            // Strings are stored as Windows-1250 bytes, and StringValue turns those longer than
            // 255 bytes into long strings.
            return StringValue(Encode(string));
        }
        case TokenKind::WideString: {
            FormValue value;
            value.type = vaWString;
            value.wide = tokens_.Take().text;
            return value;
        }
        case TokenKind::Hex:
            // Undoes the tokenizer's Base64 to get the raw bytes.
            return BinaryValue(QByteArray::fromBase64(tokens_.Take().text.toLatin1()));
        case TokenKind::Word:
            return WordValue();
        case TokenKind::Symbol:
            if (IsSymbol(u'[')) {
                return SetValue();
            }
            if (IsSymbol(u'<')) {
                return CollectionValue();
            }
            if (IsSymbol(u'(')) {
                return ListValue();
            }
            break;
        default:
            break;
        }
        // Fail never returns, which covers every path that leaves the switch.
        tokens_.Fail(QStringLiteral("expected a value"));
    }

    // Converts to Windows-1250 and back; a character that does not survive the round trip fails.
    // The error uses the string's own line, because the tokenizer has already moved on to the next
    // token.
    static QByteArray Encode(const Token& string)
    {
        const QByteArray bytes = ToWindows1250(string.text);
        if (FromWindows1250(bytes) != string.text) {
            Tokenizer::Fail(QStringLiteral("'%1' cannot be written in Windows-1250").arg(string.text), string.line);
        }
        return bytes;
    }

    // A word followed by ( is a call. true, false and nil in any case become their tags, and any
    // other word is an identifier kept as written.
    FormValue WordValue()
    {
        const QByteArray word = Name();
        const QByteArray lower = word.toLower();
        if (IsSymbol(u'(')) {
            return CallValue(word);
        }
        FormValue value;
        if (lower == "true" || lower == "false" || lower == "nil") {
            value.type = lower == "true" ? vaTrue : lower == "false" ? vaFalse : vaNil;
            return value;
        }
        return IdentValue(word);
    }

    // Arguments are separated by commas and may be named as name: value. A bare word is an
    // identifier, or a nested call when ( follows it. A real number is accepted only here, as
    // vaExtended. f() has no arguments, and a comma just before ) is accepted.
    FormValue CallValue(const QByteArray& function)
    {
        const Nesting nesting(*this);
        tokens_.Take();  // '('
        std::vector<FormProperty> arguments;
        while (!IsSymbol(u')')) {
            FormProperty argument;
            if (tokens_.Peek().kind == TokenKind::Word) {
                const QByteArray word = Name();
                if (IsSymbol(u':')) {
                    tokens_.Take();
                    argument.name = word;
                    argument.value = Value();
                } else {
                    argument.value = IsSymbol(u'(') ? CallValue(word) : IdentValue(word);
                }
            } else if (tokens_.Peek().kind == TokenKind::Real) {
                argument.value.type = vaExtended;
                argument.value.real = tokens_.Take().real;
            } else {
                argument.value = Value();
            }
            arguments.push_back(std::move(argument));
            if (!IsSymbol(u')')) {
                Expect(u',');
            }
        }
        tokens_.Take();
        return TypedValue(function, std::move(arguments));
    }

    // int8(5) and the like pick a tag by hand; any other call is left for the compiler.
    FormValue TypedValue(const QByteArray& function, std::vector<FormProperty> arguments)
    {
        // Names match regardless of case, so INT8(5) is also a tag.
        static const std::pair<const char*, TValueType> kTags[] = {
            {"int8", vaInt8},         {"int16", vaInt16},   {"int32", vaInt32},   {"int64", vaInt64},
            {"currency", vaCurrency}, {"extended", vaExtended}, {"single", vaSingle}, {"date", vaDate},
        };
        for (const auto& [name, tag] : kTags) {
            if (function.compare(name, Qt::CaseInsensitive) != 0) {
                continue;
            }
            // Takes exactly one argument; any name on the argument is ignored.
            if (arguments.size() != 1) {
                tokens_.Fail(QStringLiteral("%1() takes one number").arg(QLatin1String(name)));
            }
            const FormValue& number = arguments.front().value;
            FormValue value;
            value.type = tag;
            const bool fromReal = number.type == vaExtended;
            // Real tags take a real argument as is and convert an integer one. Integer tags round
            // a real to the nearest integer, with halves going away from zero, so int16(2.5) holds
            // 3.
            if (tag == vaExtended || tag == vaSingle || tag == vaDate) {
                value.real = fromReal ? number.real : static_cast<double>(number.integer);
            } else {
                value.integer = fromReal ? static_cast<std::int64_t>(std::llround(number.real)) : number.integer;
            }
            return value;
        }
        // The unmatched call stays in the tree as its function and arguments, with the type still
        // vaNull.
        FormValue call;
        call.function = function;
        call.arguments = std::move(arguments);
        return call;
    }

    // Members are names separated by commas, and [] is an empty set; members are never values, so
    // there is no recursion to limit.
    FormValue SetValue()
    {
        tokens_.Take();
        FormValue value;
        value.type = vaSet;
        while (!IsSymbol(u']')) {
            value.members.push_back(Name());
            if (!IsSymbol(u']')) {
                Expect(u',');
            }
        }
        tokens_.Take();
        return value;
    }

    // Elements are values separated by whitespace, not commas, as in (1 2 'a'); () is an empty
    // list.
    FormValue ListValue()
    {
        const Nesting nesting(*this);
        tokens_.Take();
        FormValue value;
        value.type = vaList;
        while (!IsSymbol(u')')) {
            value.list.push_back(Value());
        }
        tokens_.Take();
        return value;
    }

    // Each item is the word item, an optional [index], its properties and end; items hold no child
    // records. The collection and each item both count as a nesting level.
    FormValue CollectionValue()
    {
        const Nesting nesting(*this);
        tokens_.Take();
        FormValue value;
        value.type = vaCollection;
        while (!IsSymbol(u'>')) {
            if (!IsWord("item")) {
                tokens_.Fail(QStringLiteral("expected 'item' or '>'"));
            }
            tokens_.Take();
            const Nesting itemNesting(*this);
            FormCollectionItem item;
            if (IsSymbol(u'[')) {
                tokens_.Take();
                item.index = IntegerToken();
                Expect(u']');
            }
            while (!IsWord("end")) {
                item.properties.push_back(Property());
            }
            tokens_.Take();
            value.items.push_back(std::move(item));
        }
        tokens_.Take();
        return value;
    }

    Tokenizer tokens_;
    // Shared by reference with every live Nesting guard.
    int depth_ = 0;
};

// Appends the tree to out_ as lines indented two spaces per level, with properties one level below
// their record.
class Dumper {
public:
    QString Run(const FormRecord& root)
    {
        Record(root, 0);
        return out_;
    }

private:
    void Line(int depth, const QString& text) { out_ += QString(depth * 2, u' ') % text % u'\n'; }

    void Record(const FormRecord& record, int depth)
    {
        // inherited wins when both flags are set.
        const QString keyword = (record.flags & rfInherited) != 0 ? QStringLiteral("inherited")
                                : (record.flags & rfInline) != 0  ? QStringLiteral("inline")
                                                                  : QStringLiteral("object");
        QString head = keyword % u' ' % QString::fromLatin1(record.objectName) % u": " % QString::fromLatin1(record.className);
        if (record.childPosition) {
            head += QStringLiteral(" [%1]").arg(*record.childPosition);
        }
        Line(depth, head);
        Properties(record.properties, depth + 1);
        for (const FormRecord& child : record.children) {
            Record(child, depth + 1);
        }
        Line(depth, QStringLiteral("end"));
    }

    void Properties(const std::vector<FormProperty>& properties, int depth)
    {
        for (const FormProperty& property : properties) {
            Line(depth, QString::fromLatin1(property.name) % QStringLiteral(" = ") % Value(property.value, depth));
        }
    }

    static QString Quoted(const QString& text)
    {
        QString escaped = text;
        escaped.replace(u'\'', QStringLiteral("''"));
        return u'\'' % escaped % u'\'';
    }

    static QString Number(TValueType minimal, TValueType actual, const char* name, const QString& digits)
    {
        return minimal == actual ? digits : QStringLiteral("%1(%2)").arg(QLatin1String(name), digits);
    }

    // An integer is written bare when IntegerValue would choose its tag again, and as a typed call
    // otherwise. For example, vaInt32 holding 5 is written int32(5), so parsing restores vaInt32.
    QString Value(const FormValue& value, int depth)
    {
        switch (value.type) {
        case vaNull:
            return QStringLiteral("null");
        case vaInt8:
        case vaInt16:
        case vaInt32:
        case vaInt64: {
            // Indexed by the offset from vaInt8, so vaInt8, vaInt16 and vaInt32 must be
            // consecutive tags.
            static const char* const kNames[] = {"int8", "int16", "int32"};
            const char* name = value.type == vaInt64 ? "int64" : kNames[value.type - vaInt8];
            return Number(IntegerValue(value.integer).type, value.type, name, QString::number(value.integer));
        }
        case vaCurrency:
            return QStringLiteral("currency(%1)").arg(value.integer);
        case vaExtended:
            // Real tags are always written as calls, since the parser takes reals only inside
            // calls. 17 significant digits give back the same double, and 9 are enough for a
            // single-precision value.
            return QStringLiteral("extended(%1)").arg(QString::number(value.real, 'g', 17));
        case vaSingle:
            return QStringLiteral("single(%1)").arg(QString::number(value.real, 'g', 9));
        case vaDate:
            return QStringLiteral("date(%1)").arg(QString::number(value.real, 'g', 17));
        case vaString:
        case vaLString:
            // Decoded from Windows-1250 and quoted. Short and long strings look the same, and
            // parsing tells them apart again by byte length.
            return Quoted(FromWindows1250(value.bytes));
        case vaWString:
            return u'w' % Quoted(value.wide);
        case vaIdent:
            return QString::fromLatin1(value.bytes);
        case vaFalse:
            return QStringLiteral("false");
        case vaTrue:
            return QStringLiteral("true");
        case vaNil:
            return QStringLiteral("nil");
        case vaBinary:
            return Binary(value.bytes);
        case vaSet: {
            QStringList members;
            for (const QByteArray& member : value.members) {
                members << QString::fromLatin1(member);
            }
            return u'[' % members.join(QStringLiteral(", ")) % u']';
        }
        case vaList: {
            QStringList elements;
            for (const FormValue& element : value.list) {
                elements << Value(element, depth);
            }
            return u'(' % elements.join(u' ') % u')';
        }
        case vaCollection:
            return Collection(value, depth);
        }
        return {};
    }

    // Values of up to 32 bytes come out as {HEX}, which parses back. Longer values show their size
    // and the first 16 bytes, spaced, for reading only.
    static QString Binary(const QByteArray& bytes)
    {
        if (bytes.size() <= 32) {
            return u'{' % QString::fromLatin1(bytes.toHex().toUpper()) % u'}';
        }
        return QStringLiteral("{%1 bytes: %2 ...}")
            .arg(bytes.size())
            .arg(QString::fromLatin1(bytes.left(16).toHex(' ').toUpper()));
    }

    // Writes the items into a separate buffer by swapping it with out_, so Line can be reused and
    // a nested collection swaps in its own buffer in turn. The last newline is chopped so that >
    // follows the final end, as in end>; the caller's Line adds the newline after it.
    QString Collection(const FormValue& value, int depth)
    {
        if (value.items.empty()) {
            return QStringLiteral("<>");
        }
        QString text = QStringLiteral("<\n");
        std::swap(text, out_);
        for (const FormCollectionItem& item : value.items) {
            // Items sit one level below the property, and their properties two levels below.
            Line(depth + 1, item.index ? QStringLiteral("item [%1]").arg(*item.index) : QStringLiteral("item"));
            Properties(item.properties, depth + 2);
            Line(depth + 1, QStringLiteral("end"));
        }
        std::swap(text, out_);
        text.chop(1);
        return text % u'>';
    }

    QString out_;
};

}  // namespace

FormRecord ParseFormText(const QString& text)
{
    // The Parser and its Tokenizer live only for this call, so their reference to text stays
    // valid.
    return Parser(text).Run();
}

QString DumpFormText(const FormRecord& root)
{
    return Dumper().Run(root);
}
