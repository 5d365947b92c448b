#include "model/XmlParser.hpp"

#include <expat.h>

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <memory>
#include <string>
#include <vector>

#include "model/StoredMembers.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

constexpr char kNamespaceSeparator = ' ';

constexpr qsizetype kSmallestPiece = 32 << 10;
constexpr qsizetype kMostPieces = 32;

// A record nests four levels deep.
constexpr std::size_t kDeepestNesting = 100;

constexpr const char* kNoAttributes[] = {nullptr};

/// What both readers share: who takes each open element, and the text it has gathered so far.
class OpenElements {
public:
    explicit OpenElements(XmlElement& document) : open_{&document}, listening_{0} {}

    void Start(std::string_view name, const char* const* attributes) {
        if (open_.size() > kDeepestNesting) {
            throw Failure("The elements are nested too deeply");
        }
        XmlElement* parent = open_.back();
        XmlElement* child = parent ? parent->Child(name, XmlAttributes(attributes)) : nullptr;
        open_.push_back(child);
        if (child) {
            text_.clear();
            listening_.push_back(child->TakesText() ? 1 : 0);
        }
    }

    /// Whether the text that comes now matters to anybody.
    [[nodiscard]] bool Listening() const { return listening_.back() != 0; }

    /// Who takes the innermost open element, if it may take a child.
    [[nodiscard]] XmlElement* Innermost() const {
        return open_.size() > kDeepestNesting ? nullptr : open_.back();
    }

    void Text(std::string_view text) {
        if (Listening()) {
            text_.append(text);
        }
    }

    /// `rest` is the text just before the end tag, so that a lone value is read where it stands.
    void End(std::string_view rest = {}) {
        if (XmlElement* element = open_.back()) {
            if (text_.empty()) {
                element->End(rest);
            } else {
                element->End(text_.append(rest));
            }
            text_.clear();
            listening_.pop_back();
        } else {
            Text(rest);
        }
        open_.pop_back();
    }

private:
    std::vector<XmlElement*> open_;
    /// Bytes rather than bits, since this is asked for between any two tags.
    std::vector<char> listening_;
    std::string text_;
};

/// One run of expat over one document.
class Parse {
public:
    explicit Parse(XmlElement& document) : elements_(document) {
        XML_SetUserData(parser_.get(), this);
        XML_SetElementHandler(parser_.get(), &Call<&Parse::Start>, &Call<&Parse::End>);
        XML_SetCharacterDataHandler(parser_.get(), &Call<&Parse::Text>);
        XML_SetStartDoctypeDeclHandler(parser_.get(), &Call<&Parse::DocumentType>);
    }

    /// Expat copies what it is given, so it gets a piece at a time. It also scans an unfinished
    /// token again with each piece, so the pieces are few.
    void Run(QByteArrayView bytes) {
        const qsizetype pieceSize = std::max(kSmallestPiece, bytes.size() / kMostPieces);
        for (; bytes.size() > pieceSize; bytes = bytes.sliced(pieceSize)) {
            Feed(bytes.first(pieceSize), XML_FALSE);
        }
        Feed(bytes, XML_TRUE);
    }

private:
    void Feed(QByteArrayView piece, XML_Bool isLast) {
        XML_Parser parser = parser_.get();
        if (XML_Parse(parser, piece.data(), int(piece.size()), isLast) != XML_STATUS_OK) {
            const QString reason = failure_.value_or(XML_ErrorString(XML_GetErrorCode(parser)));
            throw Failure(QString("Line %1: %2").arg(XML_GetCurrentLineNumber(parser)).arg(reason));
        }
    }

    /// An exception must not unwind through expat, and expat may call once more after a stop.
    template <auto Handler, typename... Arguments>
    static void Call(void* self, Arguments... arguments) {
        auto* parse = static_cast<Parse*>(self);
        try {
            if (!parse->failure_) {
                (parse->*Handler)(arguments...);
            }
        } catch (const std::exception& failure) {
            parse->failure_ = failure.what();
            XML_StopParser(parse->parser_.get(), XML_FALSE);
        }
    }

    void Start(const char* name, const char** attributes) { elements_.Start(name, attributes); }
    void End(const char* /*name*/) { elements_.End(); }
    void Text(const char* text, int length) { elements_.Text({text, std::size_t(length)}); }

    void DocumentType(const char* /*name*/, const char* /*system*/, const char* /*publicId*/,
                      int /*hasSubset*/) {
        throw Failure("A record has no document type");
    }

    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_{
        XML_ParserCreateNS(nullptr, kNamespaceSeparator), &XML_ParserFree};
    OpenElements elements_;
    std::optional<QString> failure_;
};

/// Something that the scan leaves to expat.
struct Unexpected : std::exception {};

/// The length of the UTF-8 sequence of an XML character at `at`, or 0. Overlong forms,
/// surrogates, U+FFFE, U+FFFF and what lies beyond U+10FFFF are none.
std::size_t CharacterLength(const unsigned char* at, const unsigned char* end) {
    const auto follows = [&](std::size_t index, unsigned low = 0x80, unsigned high = 0xBF) {
        return at + index < end && at[index] >= low && at[index] <= high;
    };
    const unsigned lead = at[0];
    if (lead >= 0xC2 && lead <= 0xDF) {
        return follows(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool valid = lead == 0xE0   ? follows(1, 0xA0)
                           : lead == 0xED ? follows(1, 0x80, 0x9F)
                                          : follows(1);
        const bool nonCharacter = lead == 0xEF && follows(1, 0xBF) && follows(2, 0xBE);
        return valid && follows(2) && !nonCharacter ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool valid = lead == 0xF0   ? follows(1, 0x90)
                           : lead == 0xF4 ? follows(1, 0x80, 0x8F)
                                          : follows(1);
        return valid && follows(2) && follows(3) ? 4 : 0;
    }
    return 0;
}

/// Which bytes a kind of text takes without a second look.
using ByteSet = std::array<bool, 256>;

constexpr ByteSet kNameStart = [] {
    ByteSet set{};
    for (int c = 'a'; c <= 'z'; ++c) {
        set[c] = set[c - 'a' + 'A'] = true;
    }
    set['_'] = true;
    return set;
}();

constexpr ByteSet kNamePart = [] {
    ByteSet set = kNameStart;
    for (int c = '0'; c <= '9'; ++c) {
        set[c] = true;
    }
    set['.'] = set['-'] = true;
    return set;
}();

/// Line ends aside, what text between tags may hold as it stands.
constexpr ByteSet kPlainText = [] {
    ByteSet set{};
    for (int c = ' '; c < 0x80; ++c) {
        set[c] = c != '<' && c != '&' && c != ']';
    }
    set['\t'] = set['\n'] = true;
    return set;
}();

/// What an attribute's value may hold, since a reader turns white space into blanks there.
constexpr ByteSet kPlainValue = [] {
    ByteSet set{};
    for (int c = ' '; c < 0x80; ++c) {
        set[c] = c != '<' && c != '&';
    }
    return set;
}();

bool In(const ByteSet& set, char c) {
    return set[static_cast<unsigned char>(c)];
}

/// How many of the eight bytes at `at` come before the first that may not be plain text: a
/// control character, a byte beyond ASCII, '<', '&' or ']'. Line ends count among those, which
/// only means a closer look.
int PlainBytesInBlock(const char* at) {
    static_assert(std::endian::native == std::endian::little, "The first byte is the lowest");
    constexpr std::uint64_t kOnes = 0x0101010101010101;
    constexpr std::uint64_t kHighs = 0x8080808080808080;
    std::uint64_t bytes = 0;
    std::memcpy(&bytes, at, sizeof bytes);
    // Each test marks the high bit of a byte that it finds; a false mark can only follow a true
    // one, so the lowest mark is exact.
    const auto zeros = [](std::uint64_t word) { return (word - kOnes) & ~word & kHighs; };
    const auto equal = [&](char c) { return zeros(bytes ^ (kOnes * std::uint8_t(c))); };
    const std::uint64_t below = (bytes - kOnes * ' ') & ~bytes & kHighs;
    const std::uint64_t marks = (bytes & kHighs) | below | equal('<') | equal('&') | equal(']');
    return marks == 0 ? 8 : std::countr_zero(marks) / 8;
}

bool IsSpace(char c) {
    return c == ' ' || c == '\t' || c == '\n' || c == '\r';
}

/// One pass over a document that this program could have written. Element names are plain; only
/// the root declares namespaces, and only with prefixes.
class Scan {
public:
    Scan(QByteArrayView bytes, XmlElement& document)
        : at_(bytes.data()), end_(at_ + bytes.size()), elements_(document) {}

    void Run() {
        Declaration();
        SkipSpace();
        Expect('<');
        StartTag(true);
        while (!names_.empty()) {
            Items();
            const std::string_view text = Text();
            if (at_ == end_) {
                throw Unexpected();
            }
            if (*at_ == '/') {
                ++at_;
                EndTag(text);
            } else {
                elements_.Text(text);
                StartTag(false);
            }
        }
        SkipSpace();
        if (at_ != end_) {
            throw Unexpected();
        }
    }

private:
    struct Attribute {
        std::string_view prefix;
        std::string_view name;
        std::string_view value;
    };

    void Declaration() {
        static constexpr std::string_view kDeclarations[] = {
            R"(<?xml version="1.0"?>)", R"(<?xml version="1.0" encoding="utf-8"?>)",
            R"(<?xml version="1.0" encoding="UTF-8"?>)"};
        const std::string_view rest(at_, end_);
        if (!rest.starts_with("<?")) {
            return;
        }
        for (const std::string_view declaration : kDeclarations) {
            if (rest.starts_with(declaration)) {
                at_ += declaration.size();
                return;
            }
        }
        throw Unexpected();
    }

    bool SkipSpace() {
        const char* start = at_;
        while (at_ != end_ && IsSpace(*at_)) {
            ++at_;
        }
        return at_ != start;
    }

    void Expect(char c) {
        if (at_ == end_ || *at_ != c) {
            throw Unexpected();
        }
        ++at_;
    }

    std::string_view Name() {
        const char* start = at_;
        if (at_ == end_ || !In(kNameStart, *at_)) {
            throw Unexpected();
        }
        while (++at_ != end_ && In(kNamePart, *at_)) {
        }
        return {start, at_};
    }

    void StartTag(bool isRoot) {
        const std::string_view name = Name();
        attributes_.clear();
        for (;;) {
            const bool spaced = SkipSpace();
            if (at_ == end_) {
                throw Unexpected();
            }
            if (*at_ == '>' || *at_ == '/') {
                const bool isEmpty = *at_ == '/';
                at_ += isEmpty ? 1 : 0;
                Expect('>');
                elements_.Start(name, attributes_.empty() ? kNoAttributes : Resolve(isRoot));
                if (isEmpty) {
                    elements_.End();
                } else {
                    names_.push_back(name);
                }
                return;
            }
            if (!spaced) {
                throw Unexpected();
            }
            ReadAttribute();
        }
    }

    void ReadAttribute() {
        Attribute& attribute = attributes_.emplace_back();
        attribute.name = Name();
        if (at_ != end_ && *at_ == ':') {
            ++at_;
            attribute.prefix = attribute.name;
            attribute.name = Name();
        }
        SkipSpace();
        Expect('=');
        SkipSpace();
        if (at_ == end_ || (*at_ != '"' && *at_ != '\'')) {
            throw Unexpected();
        }
        const char quote = *at_++;
        const auto* close = static_cast<const char*>(std::memchr(at_, quote, end_ - at_));
        if (!close) {
            throw Unexpected();
        }
        attribute.value = {at_, close};
        for (; at_ != close; ++at_) {
            if (!In(kPlainValue, *at_)) {
                at_ += Length() - 1;
            }
        }
        ++at_;
    }

    /// Expat's form: each name with its namespace, then its value, and a null at the end.
    const char* const* Resolve(bool isRoot) {
        if (isRoot) {
            for (const Attribute& attribute : attributes_) {
                if (attribute.prefix == "xmlns") {
                    Declare(attribute.name, attribute.value);
                }
            }
        }
        resolved_.clear();
        for (const Attribute& attribute : attributes_) {
            if (attribute.prefix.empty() && attribute.name == "xmlns") {
                throw Unexpected();
            }
            if (attribute.prefix == "xmlns") {
                if (!isRoot) {
                    throw Unexpected();
                }
                continue;
            }
            std::string& name = resolved_.emplace_back();
            if (!attribute.prefix.empty()) {
                const auto bound =
                    std::ranges::find(prefixes_, attribute.prefix,
                                      &std::pair<std::string_view, std::string_view>::first);
                if (bound == prefixes_.end()) {
                    throw Unexpected();
                }
                name.append(bound->second).append(1, kNamespaceSeparator);
            }
            name.append(attribute.name);
            resolved_.emplace_back(attribute.value);
        }
        for (std::size_t i = 0; i < resolved_.size(); i += 2) {
            for (std::size_t j = i + 2; j < resolved_.size(); j += 2) {
                if (resolved_[i] == resolved_[j]) {
                    throw Unexpected();
                }
            }
        }
        pointers_.clear();
        for (const std::string& text : resolved_) {
            pointers_.push_back(text.c_str());
        }
        pointers_.push_back(nullptr);
        return pointers_.data();
    }

    void Declare(std::string_view prefix, std::string_view uri) {
        // Expat refuses a namespace that holds its separator, which would make names ambiguous.
        const bool reserved = prefix == "xml" || prefix == "xmlns" ||
                              uri.find(kNamespaceSeparator) != uri.npos ||
                              uri.find("www.w3.org/XML/1998/namespace") != uri.npos ||
                              uri.find("www.w3.org/2000/xmlns") != uri.npos;
        if (uri.empty() || reserved ||
            std::ranges::find(prefixes_, prefix,
                              &std::pair<std::string_view, std::string_view>::first) !=
                prefixes_.end()) {
            throw Unexpected();
        }
        prefixes_.emplace_back(prefix, uri);
    }

    void EndTag(std::string_view text) {
        const std::string_view name = names_.back();
        if (std::size_t(end_ - at_) <= name.size() ||
            std::memcmp(at_, name.data(), name.size()) != 0 || In(kNamePart, at_[name.size()])) {
            throw Unexpected();
        }
        at_ += name.size();
        SkipSpace();
        Expect('>');
        elements_.End(text);
        names_.pop_back();
    }

    /// Most of a record is long runs of numbers, each an item on a line of its own. These are
    /// taken here without the bookkeeping of an element each, for as long as they are as this
    /// program writes them: blanks, then the item with its text alone and nothing in its tags.
    /// Whatever else comes, the general way reads from the start of its line.
    void Items() {
        XmlElement* const parent = elements_.Innermost();
        if (parent == nullptr || elements_.Listening()) {
            return;
        }
        const std::string_view name = parent->ItemName();
        if (name.empty()) {
            return;
        }
        const std::string start = std::string("<").append(name).append(">");
        const std::string end = std::string("</").append(name).append(">");
        for (;;) {
            const char* at = at_;
            while (at != end_ && IsSpace(*at)) {
                ++at;
            }
            if (!std::string_view(at, end_).starts_with(start)) {
                return;
            }
            const char* const text = at + start.size();
            at = text;
            while (at != end_ && In(kPlainText, *at)) {
                ++at;
            }
            const std::string_view value(text, at);
            if (!std::string_view(at, end_).starts_with(end)) {
                return;
            }
            parent->Item(value);
            at_ = at + end.size();
        }
    }

    /// The text up to the next tag, whose '<' it passes, with each line end as a line feed.
    std::string_view Text() {
        const char* start = at_;
        bool hasReturn = false;
        for (;; ++at_) {
            while (at_ != end_) {
                if (end_ - at_ >= 8) {
                    const int plain = PlainBytesInBlock(at_);
                    at_ += plain;
                    if (plain == 8) {
                        continue;
                    }
                }
                if (!In(kPlainText, *at_)) {
                    break;
                }
                ++at_;
            }
            if (at_ == end_) {
                throw Unexpected();
            }
            if (*at_ == '<') {
                break;
            }
            if (*at_ == '\r') {
                hasReturn = true;
            } else if (*at_ == ']') {
                if (std::string_view(at_, end_).starts_with("]]>")) {
                    throw Unexpected();
                }
            } else {
                at_ += Length() - 1;
            }
        }
        const std::string_view text(start, at_++);
        if (!hasReturn || !elements_.Listening()) {
            return text;
        }
        lineFeeds_.clear();
        for (std::size_t i = 0; i < text.size(); ++i) {
            if (text[i] != '\r') {
                lineFeeds_ += text[i];
            } else if (i + 1 == text.size() || text[i + 1] != '\n') {
                lineFeeds_ += '\n';
            }
        }
        return lineFeeds_;
    }

    /// The length of the character at `at_`, which has to be one that XML allows.
    [[nodiscard]] std::size_t Length() const {
        const auto* start = reinterpret_cast<const unsigned char*>(at_);
        const std::size_t length =
            CharacterLength(start, reinterpret_cast<const unsigned char*>(end_));
        if (length == 0) {
            throw Unexpected();
        }
        return length;
    }

    const char* at_;
    const char* const end_;
    OpenElements elements_;
    std::vector<std::string_view> names_;
    std::vector<Attribute> attributes_;
    std::vector<std::pair<std::string_view, std::string_view>> prefixes_;
    std::vector<std::string> resolved_;
    std::vector<const char*> pointers_;
    std::string lineFeeds_;
};

}  // namespace

bool XmlAttributes::IsNil() const {
    const auto nil = Find("nil");
    return nil == "true" || nil == "1";
}

std::optional<std::string_view> XmlAttributes::Find(std::string_view instanceName) const {
    for (const char* const* attribute = namesAndValues_; *attribute; attribute += 2) {
        if (*attribute ==
            std::string(kInstanceNamespace).append(1, kNamespaceSeparator).append(instanceName)) {
            return attribute[1];
        }
    }
    return std::nullopt;
}

void ParseXml(QByteArrayView bytes, XmlElement& document) {
    Parse(document).Run(bytes);
}

bool ScanXml(QByteArrayView bytes, XmlElement& document) {
    try {
        Scan(bytes, document).Run();
        return true;
    } catch (const std::exception&) {
        // Expat reads it again, and tells the same failure in its own words.
        return false;
    }
}

}  // namespace Quorvalette
