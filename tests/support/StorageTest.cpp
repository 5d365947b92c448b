/*
 * Writes a small reflectance record as XML straight to the file system, not through the simulated
 * disk.
 */
#include "support/StorageTest.hpp"

#include "model/Modes.hpp"
#include "runtime/DateText.hpp"

namespace Quorvalette::Testing {

QString StorageTest::StoreMeasurement(int number, const QString& tag) {
    // The number counts milliseconds from the virtual start, so number 2 is dated 1 ms after
    // number 1.
    const QDateTime time = VirtualTime().start.addMSecs(number);
    const MeasurementRecord record{
        .Tag = tag,
        .Date = DateText(time),
        .sDate = StampText(time),
        .Mode = Modes::Reflectance,
        .ReflectanceData =
            SpectrometerData{
                .Wavelengths = {400, 700}, .AdjustedValues = {5, 50}, .Values = {1000, 9000}},
    };
    QString path = local.Measurements() + "/" + MeasurementFileName(record);
    WriteFile(path, WriteXml(record));
    return path;
}

}  // namespace Quorvalette::Testing
