/*
 * Builds the XML text of a record in one growing byte array. Document writes the root element, and
 * Describe calls the Writer for each member, where the overload for the member's type writes a
 * leaf, a nested element or nothing. Open and Close keep depth_ in step with the nesting, which
 * sets the indentation. Given a CurveTexts, the Writer copies the text of curves it finds there
 * and afterwards leaves the texts of this document for the next one.
 */
#include <algorithm>

#include "model/StoredMembers.hpp"
#include "model/Xml.hpp"
#include "model/XmlValues.hpp"

namespace Quorvalette {
namespace {

/// Appends one element per member, each on its own indented line.
class Writer {
public:
    Writer() = default;
    explicit Writer(CurveTexts& texts) : texts_(&texts) {}

    // Callable only on an expiring Writer, because it moves out_ and used_ away: one Writer makes
    // one document.
    template <Described Record>
    QByteArray Document(const Record& record) && {
        out_ = R"(<?xml version="1.0"?>)";
        NewLine();
        // The root carries the namespace declarations, so it is written by hand. Raising depth_
        // here pairs with the Close below.
        out_.append('<').append(kTypeName<Record>);
        out_.append(R"( xmlns:xsi=")").append(kInstanceNamespace);
        out_.append(R"(" xmlns:xsd="http://www.w3.org/2001/XMLSchema">)");
        ++depth_;
        Describe(record, *this);
        Close(kTypeName<Record>);
        // Replaced only now, since Numbers searches the old list while the document is being
        // written. Texts that this document did not use drop out, so the list does not grow from
        // one document to the next.
        if (texts_ != nullptr) {
            texts_->last = std::move(used_);
        }
        return std::move(out_);
    }

    template <typename Value>
    void operator()(std::string_view name, const Value& value) {
        Leaf(name, XmlValues::Format(value));
    }

    template <Described Record>
    void operator()(std::string_view name, const Record& record) {
        Open(name);
        Describe(record, *this);
        Close(name);
    }

    // An empty optional leaves no element at all. A value goes through the overloads again, so a
    // list or a record inside is written in its own way.
    template <typename Value>
    void operator()(std::string_view name, const std::optional<Value>& value) {
        if (value) {
            (*this)(name, *value);
        }
    }

    template <typename Value>
    void operator()(std::string_view name, const Derived<Value>& derived) {
        (*this)(name, derived.value);
    }

    // A null text is left out, while an empty one becomes an empty element, so the two stay
    // distinct when read back.
    void operator()(std::string_view name, const QString& text) {
        if (!text.isNull()) {
            Leaf(name, XmlValues::Format(text));
        }
    }

    void operator()(std::string_view name, const QColor& color) {
        (*this)(name, ColorChannels{quint8(color.alpha()), quint8(color.red()),
                                    quint8(color.green()), quint8(color.blue())});
    }

    void operator()(std::string_view name, const QStringList& texts) {
        if (texts.isEmpty()) {
            Leaf(name);
            return;
        }
        Open(name);
        for (const QString& text : texts) {
            // The attribute can travel inside the name only because a null text has no content:
            // Leaf then writes a single self-closing tag and never repeats the name in an end tag.
            Leaf(text.isNull() ? R"(string xsi:nil="true")" : "string", XmlValues::Format(text));
        }
        Close(name);
    }

    // An empty curve gets an empty element, and an absent one gets none.
    void operator()(std::string_view name, const Samples& samples) {
        if (!samples.empty()) {
            Open(name);
            Numbers(samples);
            Close(name);
        } else if (!samples.IsAbsent()) {
            Leaf(name);
        }
    }

private:
    [[nodiscard]] QByteArray LineStart() const { return "\r\n" + QByteArray(2 * depth_, ' '); }
    void NewLine() { out_ += LineStart(); }

    void Open(std::string_view name) {
        NewLine();
        out_.append('<').append(name).append('>');
        ++depth_;
    }

    void Close(std::string_view name) {
        --depth_;
        NewLine();
        out_.append("</").append(name).append('>');
    }

    // Content goes in as it is and has to be escaped already.
    void Leaf(std::string_view name, const QByteArray& content = {}) {
        NewLine();
        out_.append('<').append(name);
        if (content.isEmpty()) {
            out_.append(" />");
        } else {
            out_.append('>').append(content).append("</").append(name).append('>');
        }
    }

    void Numbers(const Samples& samples) {
        if (texts_ == nullptr) {
            AppendNumbers(samples);
            return;
        }
        // The stored text includes its indentation, so it fits only at the same depth. Shared
        // storage stands for equal numbers, which spares comparing them; an equal curve with
        // storage of its own is formatted anew.
        const auto known = std::ranges::find_if(texts_->last, [&](const CurveTexts::Text& text) {
            return text.depth == depth_ && text.curve.SharesStorageWith(samples);
        });
        if (known != texts_->last.end()) {
            out_.append(known->text);
            // A reused text is noted as well, or it would be lost to the next document.
            used_.push_back(*known);
            return;
        }
        const qsizetype start = out_.size();
        AppendNumbers(samples);
        used_.push_back({samples, depth_, out_.sliced(start)});
    }

    /// Nearly all of a file is these lines, so they go straight into room made beforehand.
    void AppendNumbers(const Samples& samples) {
        const QByteArray before = LineStart() + "<double>";
        constexpr std::string_view kAfter = "</double>";
        const qsizetype start = out_.size();
        // An upper bound for one line. At depth 2 that is 14 bytes before the number, 32 for it
        // and 9 after, so 55 in all.
        const std::size_t longestLine = before.size() + XmlValues::kLongestNumber + kAfter.size();
        out_.resize(start + qsizetype(samples.size() * longestLine));
        // Taken after the resize, which may move the bytes elsewhere.
        char* end = out_.data() + start;
        for (const double value : samples) {
            end = std::copy(before.begin(), before.end(), end);
            end = XmlValues::WriteNumber(end, value);
            end = std::copy(kAfter.begin(), kAfter.end(), end);
        }
        // Cuts off the room that shorter numbers left unused.
        out_.resize(end - out_.data());
    }

    QByteArray out_;
    qsizetype depth_ = 0;
    CurveTexts* texts_ = nullptr;
    std::vector<CurveTexts::Text> used_;
};

}  // namespace

template <typename Record>
QByteArray WriteXml(const Record& record) {
    return Writer().Document(record);
}

template <typename Record>
QByteArray WriteXml(const Record& record, CurveTexts& texts) {
    return Writer(texts).Document(record);
}

// Other sources can link only against these forms; the one that reuses curve texts exists for
// MeasurementRecord alone.
template QByteArray WriteXml(const MeasurementRecord&);
template QByteArray WriteXml(const MeasurementRecord&, CurveTexts&);
template QByteArray WriteXml(const CalculationRecord&);
template QByteArray WriteXml(const AppSettings&);
template QByteArray WriteXml(const Calibration&);
template QByteArray WriteXml(const AppEnvironment&);

}  // namespace Quorvalette
