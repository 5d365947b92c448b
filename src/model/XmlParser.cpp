#include "model/XmlParser.hpp"

#include <expat.h>

#include <algorithm>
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

/// One run of expat over one document.
class Parse {
public:
    explicit Parse(XmlElement& document) : open_{&document} {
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

    void Start(const char* name, const char** attributes) {
        if (open_.size() > kDeepestNesting) {
            throw Failure("The elements are nested too deeply");
        }
        XmlElement* parent = open_.back();
        open_.push_back(parent ? parent->Child(name, XmlAttributes(attributes)) : nullptr);
        if (open_.back()) {
            text_.clear();
        }
    }

    void End(const char* /*name*/) {
        if (XmlElement* element = open_.back()) {
            element->End(text_);
            text_.clear();
        }
        open_.pop_back();
    }

    void Text(const char* text, int length) { text_.append(text, length); }

    void DocumentType(const char* /*name*/, const char* /*system*/, const char* /*publicId*/,
                      int /*hasSubset*/) {
        throw Failure("A record has no document type");
    }

    std::unique_ptr<XML_ParserStruct, decltype(&XML_ParserFree)> parser_{
        XML_ParserCreateNS(nullptr, kNamespaceSeparator), &XML_ParserFree};
    std::vector<XmlElement*> open_;
    std::string text_;
    std::optional<QString> failure_;
};

}  // namespace

bool XmlAttributes::IsNil() const {
    const auto nil = Find("nil");
    return nil == "true" || nil == "1";
}

std::optional<std::string_view> XmlAttributes::Find(std::string_view instanceName) const {
    for (const char** attribute = namesAndValues_; *attribute; attribute += 2) {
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

}  // namespace Quorvalette
