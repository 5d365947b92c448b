#pragma once

#include <QByteArray>

#include <optional>
#include <string_view>

namespace Quorvalette {

/// The attributes of one start tag.
class XmlAttributes {
public:
    explicit XmlAttributes(const char* const* namesAndValues) : namesAndValues_(namesAndValues) {}

    /// Whether it has xsi:nil="true".
    [[nodiscard]] bool IsNil() const;

    /// The value of xsi:type.
    [[nodiscard]] std::optional<std::string_view> Type() const { return Find("type"); }

private:
    [[nodiscard]] std::optional<std::string_view> Find(std::string_view instanceName) const;

    const char* const* namesAndValues_;
};

/// Takes the content of one element. Any of its functions may throw, which ends the parse.
class XmlElement {
public:
    virtual ~XmlElement() = default;

    /// Who takes this child, which has to last until the child ends; null skips it. The name of an
    /// element in a namespace begins with that namespace.
    virtual XmlElement* Child(std::string_view /*name*/, XmlAttributes /*attributes*/) {
        return nullptr;
    }

    /// `text` is all the text since the start tag or the last child that was taken.
    virtual void End(std::string_view /*text*/) {}

    /// False when End() never looks at its text, which then need not be gathered.
    [[nodiscard]] virtual bool TakesText() const { return true; }

    /// The name of the children that this element takes as plain values one after another, or
    /// empty. Such a child, without attributes and with text alone, may reach Item() in place of
    /// Child() and that child's End(), which have to do the same with it. Only for an element that
    /// takes no text of its own.
    [[nodiscard]] virtual std::string_view ItemName() const { return {}; }
    virtual void Item(std::string_view /*text*/) {}
};

/// Hands the root element to `document` as its child. Throws Failure for malformed XML, endless
/// nesting and any document type, so no entity is ever expanded or fetched.
void ParseXml(QByteArrayView bytes, XmlElement& document);

/// The same for the plain documents that this program writes, at little more than the cost of
/// finding each tag. It gives false for anything it does not expect, a value that fails included:
/// a document type, comment, processing instruction, CDATA section, entity or character
/// reference, a namespace other than the root's prefixes, another encoding, or markup that is not
/// well formed. `document` may then hold part of the content, and ParseXml on a fresh one tells.
bool ScanXml(QByteArrayView bytes, XmlElement& document);

}  // namespace Quorvalette
