// Any bytes either fail the read, or give a record that is written and read back unchanged.
// Start it on a copy of tests/data/records.

#include <cstdint>
#include <cstdlib>

#include "model/Records.hpp"
#include "model/Xml.hpp"
#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

template <typename Record>
void Try(QByteArrayView bytes) {
    std::optional<Record> record;
    try {
        record = ReadXml<Record>(bytes);
    } catch (const Failure&) {
        return;
    }
    if (ReadXml<Record>(WriteXml(*record)) != *record) {
        std::abort();
    }
}

}  // namespace
}  // namespace Quorvalette

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    using namespace Quorvalette;
    const QByteArrayView bytes(data, qsizetype(size));
    Try<MeasurementRecord>(bytes);
    Try<CalculationRecord>(bytes);
    Try<AppSettings>(bytes);
    Try<Calibration>(bytes);
    Try<AppEnvironment>(bytes);
    return 0;
}
