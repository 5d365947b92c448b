// Both readers take any bytes: the fast one must give what expat gives, the same record or the same
// refusal, or leave the document to expat. Start it on a copy of tests/data/records.

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>
#include <variant>

#include "model/Records.hpp"
#include "model/Xml.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

/// A record without a random identity, so that two reads compare.
template <typename Record>
Record Start() {
    Record record;
    if constexpr (requires { record.UniqueID; }) {
        record.UniqueID = QUuid();
    }
    return record;
}

/// Bit for bit, which a not-a-number needs.
template <typename Record>
bool Same(const Record& one, const Record& other) {
    return one == other || WriteXml(one) == WriteXml(other);
}

template <typename Record>
using Outcome = std::variant<Record, std::string>;

template <typename Record, typename Read>
Outcome<Record> Try(Read read) {
    Record record = Start<Record>();
    try {
        read(record);
        return record;
    } catch (const Failure& failure) {
        return failure.what();
    }
}

[[noreturn]] void Differ(const char* what) {
    std::fputs(what, stderr);
    std::abort();
}

template <typename Record>
void Compare(QByteArrayView bytes) {
    const auto expat = Try<Record>([&](Record& record) { ParseXmlInto(bytes, record); });
    Record scanned = Start<Record>();
    if (ScanXmlInto(bytes, scanned)) {
        if (!std::holds_alternative<Record>(expat)) {
            Differ("The fast reader took a document that expat refuses.\n");
        }
        if (!Same(std::get<Record>(expat), scanned)) {
            Differ("The two readers give different records.\n");
        }
    }
    const auto either = Try<Record>([&](Record& record) { ReadXmlInto(bytes, record); });
    if (either.index() != expat.index() ||
        (either.index() == 0 ? !Same(std::get<0>(either), std::get<0>(expat))
                             : std::get<1>(either) != std::get<1>(expat))) {
        Differ("Reading gives another outcome than expat.\n");
    }
}

}  // namespace
}  // namespace Quorvalette

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quorvalette;
    const QByteArrayView bytes(data, qsizetype(size));
    Compare<MeasurementRecord>(bytes);
    Compare<CalculationRecord>(bytes);
    Compare<AppSettings>(bytes);
    Compare<Calibration>(bytes);
    Compare<AppEnvironment>(bytes);
    return 0;
}
