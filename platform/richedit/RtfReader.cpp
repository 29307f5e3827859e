/*
 * Reads RTF bytes in one pass and tells a sink the text, paragraph ends and pictures. The lexer's
 * tokens drive a stack of group states, where each group starts as a copy of its parent's
 * character and paragraph properties and of the destination its text goes to. Control words open a
 * destination (font table, colour table, picture, shape name or value), change the current group's
 * properties, or emit characters. Text bytes are decoded through the code page of the current
 * font. Closing the group that began a destination finishes what it built. Formats are worked out
 * only for sinks whose kKeepsFormats is true.
 */
#include "RtfReader.h"

#include "RtfCodePage.h"
#include "RtfControlWords.h"
#include "RtfDocumentBuilder.h"
#include "RtfFontTable.h"
#include "RtfLexer.h"
#include "RtfPicture.h"
#include "RtfState.h"
#include "ViewerTextBuilder.h"

#include <QColor>
#include <QList>

#include <algorithm>
#include <optional>
#include <utility>
#include <vector>

namespace {

// Deeper groups are skipped whole: no real document nests this far, and the state
// stack stays small whatever the input.
constexpr std::size_t kMaxGroupDepth = 256;
// Cap on collected shape text and on a font name; anything past 65536 characters is dropped.
constexpr qsizetype kMaxCollectedText = 1 << 16;
// Later \tx words still reset the next tab type in AddTabStop, though their stops are not kept.
constexpr int kMaxTabStops = 64;
// Shape property names whose values KeepPictureProperty puts on the picture; values under any
// other name are dropped.
constexpr char kShapeDescription[] = "wzDescription";
constexpr char kShapeMathML[] = "wzMathML";
constexpr char kShapeReading[] = "wzReading";

// Inner groups inherit their parent's destination until a destination word in them sets another.
enum class Destination {
    Text,  // document text
    Ignored,  // text dropped, subgroups still read (an object's body)
    FontTable,
    ColorTable,
    Picture,
    PictureProperties,
    ShapeName,
    ShapeValue,
};

// Closing a group throws its copy away, so whatever an inner group set reverts to the parent's
// properties.
struct GroupState {
    RtfCharacterState chars;
    RtfParagraphState paragraph;
    Destination destination = Destination::Text;
    // This group began its destination, so its end finishes what the destination built.
    bool startsDestination = false;
};

// A name collects bytes until ';' or the end of the table; a charset of -1 means the entry had no
// \fcharset.
struct FontEntry {
    std::int32_t number = 0;
    std::int32_t charset = -1;
    QByteArray name;
};

// set records whether any of \red, \green or \blue appeared; an entry with none becomes an invalid
// QColor, which ToCharFormat treats as the automatic colour.
struct ColourEntry {
    int red = 0;
    int green = 0;
    int blue = 0;
    bool set = false;
};

// The sink is told the text, paragraph ends and pictures; formats only when it keeps them
// (RtfDocumentBuilder does, ViewerTextBuilder does not), so that reading for the text alone
// never builds one.
template <class Sink>
class RtfReader {
public:
    // source is the whole byte array, shared with each picture made; bytes starts at the
    // document's first '{'.
    RtfReader(const QByteArray& source, std::span<const char> bytes, Sink& sink, const RtfReadOptions& options)
        : lexer_(bytes), builder_(sink), options_(options), source_(source)
    {
    }

    void Read();

private:
    // Valid only while a group is open; handlers that can run with an empty stack return first.
    GroupState& State() { return stack_.back(); }

    void OpenGroup();
    void CloseGroup();
    void SkipCurrentGroup();
    void FinishDestination(const GroupState& closed);
    void BeginDestination(Destination destination);

    void OnControlWord(const RtfToken& token);
    bool OnDestinationWord(RtfWord word);
    void OnCharacterWord(RtfWord word, const RtfToken& token);
    void OnParagraphWord(RtfWord word, const RtfToken& token);
    void OnPictureWord(RtfWord word, const RtfToken& token);
    void OnTableWord(RtfWord word);
    void OnControlSymbol(char symbol);
    void OnText(std::string_view text);
    bool CollectPlainRun(std::string_view text);
    void OnByte(unsigned char byte);
    void OnBinary(std::int32_t count);

    void EmitChar(QChar c);
    void EndParagraph();
    void CharsChanged() { formatDirty_ = true; }
    void CommitCharFormat();
    RtfCodePage CurrentCodePage();
    void AddTabStop(std::int32_t twips);
    void CommitFont();
    void CommitColour();
    void FinishPicture();
    void KeepPictureProperty();

    RtfLexer lexer_;
    Sink& builder_;
    RtfReadOptions options_;
    QByteArray source_;
    // Empty before the first '{' and after the outermost group closes, which is what stops Read.
    std::vector<GroupState> stack_;

    RtfFontTable fonts_;
    FontEntry font_;
    QList<QColor> colours_;
    ColourEntry colour_;
    // Code page for bytes in a font the table lacks; \ansicpg sets it.
    RtfCodePage documentPage_ = RtfCodePage::Windows1250;
    std::int32_t defaultFont_ = 0;
    // Cache for CurrentCodePage, as (font number, code page); reset whenever the font table,
    // default font or document page changes.
    std::optional<std::pair<std::int32_t, RtfCodePage>> pageOfFont_;

    // At most one picture is read at a time; empty outside a picture and once a picture is
    // finished.
    std::optional<RtfPicture> picture_;
    QString collected_;
    QString shapeName_;

    // Starts true so that the first character emitted sets a format.
    bool formatDirty_ = true;
    // Set by \*; the next control word consumes it, and any group boundary cancels it.
    bool ignorableNext_ = false;
    // \cell sets it; the next character emitted as text is preceded by a tab, and a row or
    // paragraph end clears it, so no cell leaves a trailing tab.
    bool cellPending_ = false;
    std::int32_t unicodeSkipLeft_ = 0;
    // Paragraph properties of the outermost group when it closed, for the last paragraph, which
    // has no \par.
    RtfParagraphState lastParagraph_;
};

template <class Sink>
void RtfReader<Sink>::Read()
{
    while (true) {
        const RtfToken token = lexer_.Next();
        switch (token.kind) {
        case RtfTokenKind::GroupOpen:
            OpenGroup();
            break;
        case RtfTokenKind::GroupClose:
            CloseGroup();
            break;
        case RtfTokenKind::ControlWord:
            OnControlWord(token);
            break;
        case RtfTokenKind::ControlSymbol:
            OnControlSymbol(token.symbol);
            break;
        case RtfTokenKind::HexByte:
            OnByte(static_cast<unsigned char>(token.parameter));
            break;
        case RtfTokenKind::Text:
            OnText(token.text);
            break;
        case RtfTokenKind::End:
            // A cut-off document keeps what it has: close the groups left open.
            while (!stack_.empty()) {
                CloseGroup();
            }
            break;
        }
        // The reader starts at '{', so the first token opens the stack; it empties only when the
        // outermost group closes, so anything after the document is never read.
        if (stack_.empty()) {
            break;
        }
    }
    if constexpr (Sink::kKeepsFormats) {
        builder_.Finish(ToBlockFormat(lastParagraph_));
    } else {
        builder_.Finish();
    }
}

template <class Sink>
void RtfReader<Sink>::OpenGroup()
{
    unicodeSkipLeft_ = 0;
    ignorableNext_ = false;
    // The lexer skips the whole group and nothing is pushed.
    if (stack_.size() >= kMaxGroupDepth) {
        lexer_.SkipGroup();
        return;
    }
    // Formatting and destination are inherited; the outermost group starts from the defaults.
    GroupState inner = stack_.empty() ? GroupState() : State();
    // Only the group that named a destination finishes it, not the groups nested inside it.
    inner.startsDestination = false;
    stack_.push_back(std::move(inner));
}

template <class Sink>
void RtfReader<Sink>::CloseGroup()
{
    unicodeSkipLeft_ = 0;
    ignorableNext_ = false;
    if (stack_.empty()) {
        return;
    }
    if (stack_.size() == 1) {
        // The document's last paragraph has no \par; it ends with the document.
        lastParagraph_ = State().paragraph;
    }
    // Popped before FinishDestination so that FinishPicture judges by the enclosing group: a
    // picture in a text group is appended, one inside an ignored object body is not.
    const GroupState closed = std::move(stack_.back());
    stack_.pop_back();
    if (closed.startsDestination) {
        FinishDestination(closed);
    }
    // The properties just reverted, so the next character emitted must set its format again.
    CharsChanged();
}

template <class Sink>
void RtfReader<Sink>::SkipCurrentGroup()
{
    // The destination word's group was already pushed by OpenGroup; after the lexer skips its
    // rest, CloseGroup pops it.
    lexer_.SkipGroup();
    CloseGroup();
}

template <class Sink>
void RtfReader<Sink>::BeginDestination(Destination destination)
{
    State().destination = destination;
    State().startsDestination = true;
    // Each shape name or value collects from empty.
    if (destination == Destination::ShapeName || destination == Destination::ShapeValue) {
        collected_.clear();
    }
}

template <class Sink>
void RtfReader<Sink>::FinishDestination(const GroupState& closed)
{
    switch (closed.destination) {
    case Destination::FontTable:
        // Commits an entry left without a closing ';'; after a ';' the name is already empty, so
        // this adds nothing.
        CommitFont();
        break;
    case Destination::Picture:
        FinishPicture();
        break;
    case Destination::ShapeName:
        shapeName_ = collected_;
        break;
    case Destination::ShapeValue:
        // shapeName_ is still the name from the \sn read before this \sv.
        if (picture_) {
            KeepPictureProperty();
        }
        break;
    default:
        break;
    }
}

template <class Sink>
void RtfReader<Sink>::KeepPictureProperty()
{
    if (shapeName_ == QLatin1String(kShapeDescription)) {
        picture_->altText = collected_;
    } else if (shapeName_ == QLatin1String(kShapeMathML)) {
        picture_->mathML = collected_;
    } else if (shapeName_ == QLatin1String(kShapeReading)) {
        picture_->reading = collected_;
    }
}

template <class Sink>
void RtfReader<Sink>::OnControlWord(const RtfToken& token)
{
    // The word is looked up before the checks below; unknown words fall through to handlers that
    // ignore them.
    const RtfWord word = LookupWord(token.word);
    if (stack_.empty()) {
        return;
    }
    // \* applies only to the control word right after it and is cleared whatever that word does.
    const bool ignorable = std::exchange(ignorableNext_, false);
    // \bin is never taken as fallback, so its byte count is always honoured and its payload never
    // lexed as RTF.
    if (unicodeSkipLeft_ > 0 && word != RtfWord::Binary) {
        --unicodeSkipLeft_;
        return;
    }
    // Destination words act even after \*; only other words marked by \* have their group skipped.
    if (OnDestinationWord(word)) {
        return;
    }
    if (ignorable) {
        // \* marks a destination a reader may skip when it does not know it.
        SkipCurrentGroup();
        return;
    }
    switch (word) {
    case RtfWord::AnsiCodePage:
        // Fonts without a page of their own now decode through another page, so the cached page is
        // stale.
        documentPage_ = CodePageFromAnsiCpg(token.parameter);
        pageOfFont_.reset();
        return;
    case RtfWord::DefaultFont:
        defaultFont_ = token.parameter;
        pageOfFont_.reset();
        return;
    case RtfWord::Unicode: {
        // Negative parameters are how RTF writes code units above 32767.
        const auto unit = static_cast<char16_t>(token.parameter & 0xFFFF);
        // Control code units other than the tab are dropped, but their fallback is still skipped.
        if (unit >= 0x20 || unit == u'\t') {
            EmitChar(QChar(unit));
        }
        unicodeSkipLeft_ = State().chars.unicodeSkip;
        return;
    }
    case RtfWord::UnicodeSkip:
        State().chars.unicodeSkip = std::clamp(token.parameter, 0, 16);
        return;
    case RtfWord::Binary:
        // A \bin without a parameter takes no bytes.
        OnBinary(token.hasParameter ? token.parameter : 0);
        return;
    default:
        break;
    }
    // Inside the tables and pictures, words the destination does not use change no character or
    // paragraph property.
    switch (State().destination) {
    case Destination::FontTable:
        // A \f starts a new entry, so the entry before it is committed first even when no ';'
        // ended it.
        if (word == RtfWord::Font) {
            CommitFont();
            font_.number = token.parameter;
        } else if (word == RtfWord::FontCharset) {
            font_.charset = token.parameter;
        }
        return;
    case Destination::ColorTable:
        if (word == RtfWord::Red || word == RtfWord::Green || word == RtfWord::Blue) {
            // Out-of-range components are clamped, so \red300 gives 255.
            const int value = std::clamp(token.parameter, 0, 255);
            (word == RtfWord::Red ? colour_.red : word == RtfWord::Green ? colour_.green : colour_.blue) = value;
            colour_.set = true;
        }
        return;
    case Destination::Picture:
        OnPictureWord(word, token);
        return;
    default:
        break;
    }
    // Each handler ignores the words it does not know.
    OnCharacterWord(word, token);
    OnParagraphWord(word, token);
    OnTableWord(word);
}

template <class Sink>
bool RtfReader<Sink>::OnDestinationWord(RtfWord word)
{
    // True means the word was a destination, whether it began, kept or skipped one.
    switch (word) {
    case RtfWord::FontTable:
        BeginDestination(Destination::FontTable);
        return true;
    case RtfWord::ColorTable:
        BeginDestination(Destination::ColorTable);
        return true;
    case RtfWord::Picture:
        // Without objects, the picture group is skipped whole, so its hex data is never lexed as
        // text.
        if (!options_.allowObjects) {
            SkipCurrentGroup();
        } else if (State().destination != Destination::Picture) {
            BeginDestination(Destination::Picture);
            // Each picture is given the shared source bytes.
            picture_.emplace(source_);
        }
        return true;
    case RtfWord::Object:
        if (!options_.allowObjects) {
            SkipCurrentGroup();
        } else {
            // An object's text is dropped, but subgroups are still read; ObjectResult switches its
            // result back to text.
            BeginDestination(Destination::Ignored);
        }
        return true;
    case RtfWord::PictureProperties:
        BeginDestination(Destination::PictureProperties);
        return true;
    case RtfWord::ShapeProperty:
        // Text between a shape property's name and value groups goes nowhere, since EmitChar drops
        // it here.
        BeginDestination(Destination::PictureProperties);
        return true;
    case RtfWord::ShapeName:
        BeginDestination(Destination::ShapeName);
        return true;
    case RtfWord::ShapeValue:
        BeginDestination(Destination::ShapeValue);
        return true;
    case RtfWord::ObjectResult:
    case RtfWord::ShapePicture:
    case RtfWord::ListText:
    case RtfWord::FieldResult:
        // These groups' contents are shown as document text even inside an ignored object or a
        // shape.
        BeginDestination(Destination::Text);
        return true;
    case RtfWord::NonShapePicture:
    case RtfWord::SkippedDestination:
        SkipCurrentGroup();
        return true;
    default:
        return false;
    }
}

template <class Sink>
void RtfReader<Sink>::OnCharacterWord(RtfWord word, const RtfToken& token)
{
    RtfCharacterState& chars = State().chars;
    // A bare word or a nonzero parameter turns a toggle on: \b and \b1 on, \b0 off.
    const bool on = !token.hasParameter || token.parameter != 0;
    switch (word) {
    case RtfWord::Plain: {
        const std::int32_t skip = chars.unicodeSkip;
        chars = RtfCharacterState();
        chars.unicodeSkip = skip;
        break;
    }
    case RtfWord::Bold: chars.bold = on; break;
    case RtfWord::Italic: chars.italic = on; break;
    case RtfWord::Underline: chars.underline = on; break;
    case RtfWord::UnderlineNone: chars.underline = false; break;
    case RtfWord::Strike: chars.strike = on; break;
    case RtfWord::Hidden: chars.hidden = on; break;
    case RtfWord::Font: chars.font = token.parameter; break;
    // \fs without a parameter means 24 half-points, 12 pt.
    case RtfWord::FontSize: chars.halfPoints = token.hasParameter ? token.parameter : 24; break;
    case RtfWord::Foreground: chars.foreground = token.parameter; break;
    case RtfWord::Highlight:
    // Highlight and background both set the background colour index.
    case RtfWord::Background: chars.background = token.parameter; break;
    case RtfWord::Superscript: chars.verticalAlignment = QTextCharFormat::AlignSuperScript; break;
    case RtfWord::Subscript: chars.verticalAlignment = QTextCharFormat::AlignSubScript; break;
    case RtfWord::NoSuperSub: chars.verticalAlignment = QTextCharFormat::AlignNormal; break;
    case RtfWord::Up:
        chars.verticalAlignment = token.parameter != 0 ? QTextCharFormat::AlignSuperScript : QTextCharFormat::AlignNormal;
        break;
    case RtfWord::Down:
        chars.verticalAlignment = token.parameter != 0 ? QTextCharFormat::AlignSubScript : QTextCharFormat::AlignNormal;
        break;
    default:
        return;
    }
    // Reached only for words handled above; other words return without marking the format dirty.
    CharsChanged();
}

template <class Sink>
void RtfReader<Sink>::OnParagraphWord(RtfWord word, const RtfToken& token)
{
    RtfParagraphState& paragraph = State().paragraph;
    switch (word) {
    // \pard also clears the tab stops and the pending tab type.
    case RtfWord::ParagraphDefaults: paragraph = RtfParagraphState(); break;
    case RtfWord::Paragraph:
    case RtfWord::Page:
    // Page and section breaks end a paragraph as \par does.
    case RtfWord::Section: EndParagraph(); break;
    case RtfWord::Line: EmitChar(QChar::LineSeparator); break;
    case RtfWord::Tab: EmitChar(u'\t'); break;
    case RtfWord::AlignLeft: paragraph.alignment = Qt::AlignLeft; break;
    case RtfWord::AlignRight: paragraph.alignment = Qt::AlignRight; break;
    case RtfWord::AlignCenter: paragraph.alignment = Qt::AlignHCenter; break;
    case RtfWord::AlignJustify: paragraph.alignment = Qt::AlignJustify; break;
    case RtfWord::LeftIndent: paragraph.leftIndent = token.parameter; break;
    case RtfWord::RightIndent: paragraph.rightIndent = token.parameter; break;
    case RtfWord::FirstIndent: paragraph.firstIndent = token.parameter; break;
    case RtfWord::SpaceBefore: paragraph.spaceBefore = token.parameter; break;
    case RtfWord::SpaceAfter: paragraph.spaceAfter = token.parameter; break;
    case RtfWord::LineSpacing: paragraph.lineSpacing = token.parameter; break;
    case RtfWord::LineMultiple: paragraph.lineMultiple = token.parameter != 0; break;
    // A tab kind applies only to the next \tx.
    case RtfWord::TabRight: paragraph.nextTabType = QTextOption::RightTab; break;
    case RtfWord::TabCenter: paragraph.nextTabType = QTextOption::CenterTab; break;
    case RtfWord::TabDecimal: paragraph.nextTabType = QTextOption::DelimiterTab; break;
    case RtfWord::TabStop: AddTabStop(token.parameter); break;
    case RtfWord::Bullet: EmitChar(QChar(0x2022)); break;
    case RtfWord::EmDash: EmitChar(QChar(0x2014)); break;
    case RtfWord::EnDash: EmitChar(QChar(0x2013)); break;
    case RtfWord::LeftQuote: EmitChar(QChar(0x2018)); break;
    case RtfWord::RightQuote: EmitChar(QChar(0x2019)); break;
    case RtfWord::LeftDoubleQuote: EmitChar(QChar(0x201C)); break;
    case RtfWord::RightDoubleQuote: EmitChar(QChar(0x201D)); break;
    case RtfWord::EmSpace: EmitChar(QChar(0x2003)); break;
    case RtfWord::EnSpace: EmitChar(QChar(0x2002)); break;
    default: break;
    }
}

template <class Sink>
void RtfReader<Sink>::OnTableWord(RtfWord word)
{
    // A table is shown as its rows, cells apart by tabs: enough for a table of
    // prefixes, and the text reads in the order it was written.
    if (word == RtfWord::Cell) {
        // The tab goes in before the next cell's first character, so an empty cell at the end of a
        // row adds nothing.
        cellPending_ = true;
    } else if (word == RtfWord::Row) {
        cellPending_ = false;
        // A row ends its paragraph and drops the pending tab.
        EndParagraph();
    }
}

template <class Sink>
void RtfReader<Sink>::OnPictureWord(RtfWord word, const RtfToken& token)
{
    // Words left after the picture was finished change nothing.
    if (!picture_) {
        return;
    }
    switch (word) {
    case RtfWord::PictureWidth: picture_->width = token.parameter; break;
    case RtfWord::PictureHeight: picture_->height = token.parameter; break;
    case RtfWord::PictureGoalWidth: picture_->goalWidth = token.parameter; break;
    case RtfWord::PictureGoalHeight: picture_->goalHeight = token.parameter; break;
    case RtfWord::PictureScaleX: picture_->scaleX = token.parameter; break;
    case RtfWord::PictureScaleY: picture_->scaleY = token.parameter; break;
    case RtfWord::WindowsMetafile: picture_->kind = RtfPictureKind::Metafile; break;
    case RtfWord::DeviceIndependentBitmap: picture_->kind = RtfPictureKind::Dib; break;
    case RtfWord::PngBlip: picture_->kind = RtfPictureKind::Png; break;
    case RtfWord::JpegBlip: picture_->kind = RtfPictureKind::Jpeg; break;
    default: break;
    }
}

template <class Sink>
void RtfReader<Sink>::OnControlSymbol(char symbol)
{
    if (stack_.empty()) {
        return;
    }
    if (symbol == '*') {
        ignorableNext_ = true;
        return;
    }
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_;
        return;
    }
    switch (symbol) {
    case '\\':
    case '{':
    case '}':
        // Escaped braces and backslashes are decoded as bytes, through the code page as other
        // text.
        OnByte(static_cast<unsigned char>(symbol));
        break;
    case '~': EmitChar(QChar(QChar::Nbsp)); break;
    case '-': EmitChar(QChar(QChar::SoftHyphen)); break;
    case '_': EmitChar(QChar(0x2011)); break;
    case '\r':
    // A backslash before a line break ends a paragraph.
    case '\n': EndParagraph(); break;
    default: break;
    }
}

template <class Sink>
void RtfReader<Sink>::OnText(std::string_view text)
{
    if (stack_.empty()) {
        return;
    }
    // Hex text inside a picture is the picture's data.
    if (State().destination == Destination::Picture) {
        // A picture finished by a nested one leaves its group without a picture.
        if (picture_) {
            picture_->AppendHex(text);
        }
        return;
    }
    if (CollectPlainRun(text)) {
        return;
    }
    // Line breaks in the text are the file's layout, not content.
    for (const char c : text) {
        if (c != '\r' && c != '\n') {
            OnByte(static_cast<unsigned char>(c));
        }
    }
}

template <class Sink>
bool RtfReader<Sink>::CollectPlainRun(std::string_view text)
{
    // A formula's properties carry tens of kilobytes of MathML and readings, most of a
    // topic's reading time byte by byte: a run of printable ASCII in a page that keeps
    // ASCII as it is goes in whole, as the bytes would one by one.
    const Destination destination = State().destination;
    // The fast path is for shape names and values only, with no fallback pending, a page other
    // than Symbol and only printable ASCII or line breaks; anything else goes byte by byte.
    if ((destination != Destination::ShapeName && destination != Destination::ShapeValue) || unicodeSkipLeft_ > 0
        || CurrentCodePage() == RtfCodePage::Symbol
        || !std::all_of(text.begin(), text.end(), [](char c) { return (c >= 0x20 && c < 0x7F) || c == '\r' || c == '\n'; })) {
        return false;
    }
    // Lines are appended without their breaks, e.g. "ab\r\ncd": append "ab", drop 3 bytes, then an
    // empty line before "\n", then "cd". Once the cap is reached, the rest is dropped.
    while (!text.empty() && collected_.size() < kMaxCollectedText) {
        // With no break left, npos is clamped to the run's size.
        const std::size_t lineEnd = std::min(text.find_first_of("\r\n"), text.size());
        const auto room = static_cast<std::size_t>(kMaxCollectedText - collected_.size());
        collected_.append(QLatin1StringView(text.substr(0, std::min(lineEnd, room))));
        text.remove_prefix(std::min(lineEnd + 1, text.size()));
    }
    return true;
}

template <class Sink>
void RtfReader<Sink>::OnByte(unsigned char byte)
{
    if (stack_.empty()) {
        return;
    }
    if (unicodeSkipLeft_ > 0) {
        --unicodeSkipLeft_;
        return;
    }
    switch (State().destination) {
    case Destination::FontTable:
        // ';' ends a font entry; name bytes past the cap are dropped.
        if (byte == ';') {
            CommitFont();
        } else if (font_.name.size() < kMaxCollectedText) {
            font_.name.append(static_cast<char>(byte));
        }
        return;
    case Destination::ColorTable:
        // Only ';' matters here, so "\red255\green0\blue0;" makes one entry, and a bare ';' makes
        // an automatic one.
        if (byte == ';') {
            CommitColour();
        }
        return;
    default:
        break;
    }
    // Control characters other than the tab are not text in any document we show.
    if (byte >= 0x20 || byte == '\t') {
        // Decoded with the page of the current font, or of the document when the table lacks it.
        EmitChar(DecodeByte(byte, CurrentCodePage()));
    }
}

template <class Sink>
void RtfReader<Sink>::OnBinary(std::int32_t count)
{
    // The binary bytes are always taken from the lexer, so they are never read as RTF; only a
    // picture keeps them.
    const std::span<const char> bytes = lexer_.TakeBinary(count);
    if (State().destination == Destination::Picture && picture_) {
        picture_->AppendBinary(bytes);
    }
}

template <class Sink>
void RtfReader<Sink>::EmitChar(QChar c)
{
    switch (State().destination) {
    case Destination::Text:
        // Hidden text is dropped before any format or pending tab is sent.
        if (State().chars.hidden) {
            return;
        }
        // The format is set before the pending tab, so the tab carries the current format.
        CommitCharFormat();
        if (std::exchange(cellPending_, false)) {
            builder_.AppendText(u'\t');
        }
        builder_.AppendText(c);
        return;
    case Destination::ShapeName:
    case Destination::ShapeValue:
        if (collected_.size() < kMaxCollectedText) {
            collected_ += c;
        }
        return;
    default:
        return;
    }
}

template <class Sink>
void RtfReader<Sink>::CommitCharFormat()
{
    // The flag is cleared even for sinks that keep no formats, which never read it.
    if constexpr (Sink::kKeepsFormats) {
        if (formatDirty_) {
            builder_.SetCharFormat(ToCharFormat(State().chars, fonts_, defaultFont_, colours_));
        }
    }
    formatDirty_ = false;
}

template <class Sink>
void RtfReader<Sink>::EndParagraph()
{
    // Paragraph ends inside tables, pictures, shapes or ignored bodies end nothing.
    if (State().destination != Destination::Text) {
        return;
    }
    CommitCharFormat();
    // A pending cell tab never ends a paragraph.
    cellPending_ = false;
    if constexpr (Sink::kKeepsFormats) {
        builder_.EndParagraph(ToBlockFormat(State().paragraph));
    } else {
        builder_.EndParagraph();
    }
}

template <class Sink>
RtfCodePage RtfReader<Sink>::CurrentCodePage()
{
    // Asked for every byte of text; the answer changes only with the font.
    const std::int32_t number = State().chars.font >= 0 ? State().chars.font : defaultFont_;
    if (!pageOfFont_ || pageOfFont_->first != number) {
        const RtfFont* font = fonts_.Find(number);
        // A font the table lacks decodes through the document's page.
        pageOfFont_.emplace(number, font ? font->codePage : documentPage_);
    }
    return pageOfFont_->second;
}

template <class Sink>
void RtfReader<Sink>::AddTabStop(std::int32_t twips)
{
    RtfParagraphState& paragraph = State().paragraph;
    // Stops past 64 are dropped.
    if (paragraph.tabs.size() < kMaxTabStops) {
        paragraph.tabs.append(QTextOption::Tab(TwipsToPixels(twips), paragraph.nextTabType));
    }
    // The next stop is a left tab unless another kind word comes first.
    paragraph.nextTabType = QTextOption::LeftTab;
}

template <class Sink>
void RtfReader<Sink>::CommitFont()
{
    // Names are trimmed, and empty entries are not added, so committing twice adds nothing the
    // second time.
    const QString name = QString::fromLatin1(font_.name).trimmed();
    if (!name.isEmpty()) {
        fonts_.Add(font_.number, name, font_.charset, documentPage_);
        pageOfFont_.reset();
        // Text in this font may now resolve to another family.
        CharsChanged();
    }
    font_.name.clear();
    // The number is kept until the next \f; the charset starts over.
    font_.charset = -1;
}

template <class Sink>
void RtfReader<Sink>::CommitColour()
{
    // Each entry's index is its position, so an unset first entry makes index 0 the automatic
    // colour.
    colours_.append(colour_.set ? QColor(colour_.red, colour_.green, colour_.blue) : QColor());
    colour_ = ColourEntry();
    CharsChanged();
}

template <class Sink>
void RtfReader<Sink>::FinishPicture()
{
    if (!picture_) {
        return;
    }
    // picture_ is cleared first, so any hex still arriving in its group goes nowhere.
    RtfPicture picture = std::move(*picture_);
    picture_.reset();
    // The enclosing group decides: a picture in hidden text, outside a text destination, or
    // finished with the outermost group is dropped.
    if (stack_.empty() || State().destination != Destination::Text || State().chars.hidden) {
        return;
    }
    CommitCharFormat();
    builder_.AppendPicture(std::move(picture));
}

}  // namespace

bool LooksLikeRtf(std::span<const char> bytes)
{
    // Leading blanks are skipped, e.g. "  \r\n{\rtf1" matches; empty or all-blank bytes do not.
    const auto start = std::find_if(bytes.begin(), bytes.end(), [](char c) { return c != ' ' && c != '\t' && c != '\r' && c != '\n'; });
    constexpr std::string_view kSignature = "{\\rtf";
    return static_cast<std::size_t>(bytes.end() - start) >= kSignature.size()
        && std::equal(kSignature.begin(), kSignature.end(), start);
}

namespace {

template <class Sink>
bool ReadInto(const QByteArray& bytes, Sink& sink, const RtfReadOptions& options)
{
    const std::span<const char> all(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    if (!LooksLikeRtf(all)) {
        return false;
    }
    // After the blanks, the first '{' is the signature's.
    const auto start = std::find(all.begin(), all.end(), '{');
    // The reader lives only for this one pass.
    RtfReader<Sink>(bytes, all.subspan(static_cast<std::size_t>(start - all.begin())), sink, options).Read();
    return true;
}

}  // namespace

bool ReadRtf(const QByteArray& bytes, RtfDocument& document, const RtfReadOptions& options)
{
    // The builder fills the given document.
    RtfDocumentBuilder builder(document);
    return ReadInto(bytes, builder, options);
}

bool ReadRtf(const QByteArray& bytes, ViewerTextBuilder& text, const RtfReadOptions& options)
{
    // The text builder keeps no formats, so none are worked out.
    return ReadInto(bytes, text, options);
}
