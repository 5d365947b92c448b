/*
 * Turns XML documents into records through nested readers, where each reader fills one element's
 * value. DocumentReader checks the root element and passes it to the Reader of the record, whose
 * Child finds the member by name and creates the Reader that fits its type; single values end in
 * XmlValues::Parse. The readers hold references and write in place, so a parse that stops early
 * leaves a partly filled record. ReadXmlInto allows for that by trying the quick scan first and
 * restoring the record before the full parse.
 */
#include <memory>
#include <set>

#include "model/StoredMembers.hpp"
#include "model/Xml.hpp"
#include "model/XmlParser.hpp"
#include "model/XmlValues.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

/// Reads an element into a member of type T. This one is for single values.
template <typename T>
class Reader : public XmlElement {
public:
    Reader(T& value, XmlAttributes /*attributes*/) : value_(value) {}
    void End(std::string_view text) override { XmlValues::Parse(text, value_); }

private:
    T& value_;
};

// The text is parsed only to check it: a malformed one still fails the document, while a valid one
// is dropped and the member stays as it was.
template <typename T>
class Reader<Derived<T>> : public XmlElement {
public:
    Reader(const Derived<T>& /*derived*/, XmlAttributes /*attributes*/) {}

    void End(std::string_view text) override {
        T ignored{};
        XmlValues::Parse(text, ignored);
    }
};

template <typename T>
class Reader<std::optional<T>> : public Reader<T> {
public:
    // The optional gets its value at the start tag, before the base binds its reference to it. An
    // element that never appears leaves the optional as it was.
    Reader(std::optional<T>& value, XmlAttributes attributes)
        : Reader<T>(value.emplace(), attributes) {}
};

// Numbers gather in item_ and reach samples_ only when the element ends. Child() and Item() both
// lead to Number::End, so a number is handled alike whichever way it comes.
template <>
class Reader<Samples> : public XmlElement {
public:
    [[nodiscard]] bool TakesText() const override { return false; }

    Reader(Samples& samples, XmlAttributes /*attributes*/) : samples_(samples) {
        // Room for kPixelCount numbers up front spares the vector from growing step by step; End()
        // gives back what a shorter curve did not need.
        item_.values.reserve(kPixelCount);
    }

    XmlElement* Child(std::string_view name, XmlAttributes /*attributes*/) override {
        return name == kItemName ? &item_ : nullptr;
    }

    [[nodiscard]] std::string_view ItemName() const override { return kItemName; }
    void Item(std::string_view text) override { item_.End(text); }

    void End(std::string_view /*text*/) override {
        item_.values.shrink_to_fit();
        samples_ = std::move(item_.values);
    }

private:
    static constexpr std::string_view kItemName = "double";

    struct Number : XmlElement {
        void End(std::string_view text) override { XmlValues::Parse(text, values.emplace_back()); }
        std::vector<double> values;
    };

    Samples& samples_;
    Number item_;
};

// Appends one entry per "string" child and ignores other children. An empty child gives an empty
// text, whereas a nil one gives a null text.
template <>
class Reader<QStringList> : public XmlElement {
public:
    [[nodiscard]] bool TakesText() const override { return false; }

    Reader(QStringList& texts, XmlAttributes /*attributes*/) : texts_(texts) {}

    XmlElement* Child(std::string_view name, XmlAttributes attributes) override {
        if (name != "string") {
            return nullptr;
        }
        // The entry is added before the nil check, so a nil child keeps its place in the list. The
        // reference holds until the next entry is added, by which time this child has ended.
        QString& text = texts_.emplace_back();
        return attributes.IsNil() ? nullptr : &item_.emplace(text, attributes);
    }

private:
    QStringList& texts_;
    std::optional<Reader<QString>> item_;
};

// The types for which a repeated element replaces the earlier one. One marked nil is passed over:
// after an array of three numbers, a nil one leaves the three in place.
template <typename T>
constexpr bool kIsArray = std::same_as<T, Samples> || std::same_as<T, std::optional<QStringList>>;

// Describe offers every member with its name, and Child() builds a reader for the one that
// matches. An unknown name matches none, so that child is skipped with all its content.
template <Described Record>
class Reader<Record> : public XmlElement {
public:
    [[nodiscard]] bool TakesText() const override { return false; }

    Reader(Record& record, XmlAttributes attributes) : record_(record) {
        // An element without xsi:type counts as being of the right type.
        if (attributes.Type().value_or(kTypeName<Record>) != kTypeName<Record>) {
            throw Failure("An element claims another type than its own");
        }
    }

    /// Of a repeated array the last one counts, and of a repeated tag, so that the end of a file
    /// tells its tag as the whole file does; of anything else the first.
    XmlElement* Child(std::string_view name, XmlAttributes attributes) override {
        // Without this, an unknown or refused child would be given the reader of the child before
        // it.
        member_.reset();
        Describe(record_, [&]<typename Member>(std::string_view memberName, Member&& member) {
            using T = std::remove_cvref_t<Member>;
            if (memberName != name) {
                return;
            }
            // insert() reports false for a name already in the set, so an int member given as 1
            // and then as 2 stays 1. The set keeps views, not copies, so it takes memberName, and
            // not the name that came from the parser.
            if (kIsArray<T> ? !attributes.IsNil()
                            : memberName == "Tag" || seen_.insert(memberName).second) {
                member_ = std::make_unique<Reader<T>>(member, attributes);
            }
        });
        return member_.get();
    }

private:
    Record& record_;
    std::set<std::string_view> seen_;
    std::unique_ptr<XmlElement> member_;
};

// The channels arrive as separate children, so they gather in channels_ and become a color only
// when the element ends.
template <>
class Reader<QColor> : public XmlElement {
public:
    [[nodiscard]] bool TakesText() const override { return false; }

    Reader(QColor& color, XmlAttributes attributes)
        : color_(color), reader_(channels_, attributes) {}

    XmlElement* Child(std::string_view name, XmlAttributes attributes) override {
        return reader_.Child(name, attributes);
    }

    void End(std::string_view /*text*/) override {
        color_.setRgb(channels_.R, channels_.G, channels_.B, channels_.A);
    }

private:
    QColor& color_;
    ColorChannels channels_;
    Reader<ColorChannels> reader_;
};

// A root with another name, or one marked nil, fails the document before anything is written to
// the record.
template <Described Record>
class DocumentReader : public XmlElement {
public:
    [[nodiscard]] bool TakesText() const override { return false; }

    explicit DocumentReader(Record& record) : record_(record) {}

    XmlElement* Child(std::string_view name, XmlAttributes attributes) override {
        if (name != kTypeName<Record> || attributes.IsNil()) {
            throw Failure("The document holds no " + QString::fromUtf8(kTypeName<Record>));
        }
        return &root_.emplace(record_, attributes);
    }

private:
    Record& record_;
    std::optional<Reader<Record>> root_;
};

}  // namespace

template <typename Record>
void ParseXmlInto(QByteArrayView document, Record& record) {
    DocumentReader<Record> reader(record);
    ParseXml(document, reader);
}

template <typename Record>
bool ScanXmlInto(QByteArrayView document, Record& record) {
    DocumentReader<Record> reader(record);
    return ScanXml(document, reader);
}

template <typename Record>
void ReadXmlInto(QByteArrayView document, Record& record) {
    // Members that the document leaves out keep what they held before. The copy lets the full
    // parse begin from those same values and not from what a failed scan left behind.
    const Record start = record;
    if (!ScanXmlInto(document, record)) {
        record = start;
        ParseXmlInto(document, record);
    }
}

template <typename Record>
Record ReadXml(QByteArrayView document) {
    Record record;
    ReadXmlInto(document, record);
    return record;
}

// The templates are defined in this source file, so other sources can link only against the record
// types listed here. A further type needs its own line in each group whose function it uses.
template void ParseXmlInto(QByteArrayView, MeasurementRecord&);
template void ParseXmlInto(QByteArrayView, CalculationRecord&);
template void ParseXmlInto(QByteArrayView, AppSettings&);
template void ParseXmlInto(QByteArrayView, Calibration&);
template void ParseXmlInto(QByteArrayView, AppEnvironment&);

template bool ScanXmlInto(QByteArrayView, MeasurementRecord&);
template bool ScanXmlInto(QByteArrayView, CalculationRecord&);
template bool ScanXmlInto(QByteArrayView, AppSettings&);
template bool ScanXmlInto(QByteArrayView, Calibration&);
template bool ScanXmlInto(QByteArrayView, AppEnvironment&);

template void ReadXmlInto(QByteArrayView, MeasurementRecord&);
template void ReadXmlInto(QByteArrayView, CalculationRecord&);
template void ReadXmlInto(QByteArrayView, AppSettings&);
template void ReadXmlInto(QByteArrayView, Calibration&);
template void ReadXmlInto(QByteArrayView, AppEnvironment&);

template MeasurementRecord ReadXml(QByteArrayView);
template CalculationRecord ReadXml(QByteArrayView);
template AppSettings ReadXml(QByteArrayView);
template Calibration ReadXml(QByteArrayView);
template AppEnvironment ReadXml(QByteArrayView);

}  // namespace Quorvalette
