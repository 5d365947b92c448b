/*
 * Pins down the CSV exports byte by byte and then the way their files reach a folder. The CsvTexts
 * tests call the writers directly and collect their lines through TextOf, with samples from Taken
 * and expectations shortened for Expand. The ExportDataTest tests run whole exports on a virtual
 * clock, to a local folder and to a drive, and check names, stamps, leftovers and failures. There
 * the writers' own output serves as the expected content, so the exact format is proved only by
 * the first group.
 */
#include <gmock/gmock.h>
#include <sys/stat.h>

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include "exports/ExportData.hpp"
#include "model/DeviceProfile.hpp"
#include "simulator/SimulatedDisk.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::IsEmpty;

// The first flag adds the reflectance rows of an absorbance measurement and the reflectance lines
// of a calibration; the second adds the temperature column. The two layouts set one flag each.
const CsvLayout kWithReflectance{{400.5, 500}, true, false};
const CsvLayout kWithCooler{{400.5, 500}, false, true};

constexpr const char* kIdentity = "0a1b2c3d-0000-4000-8000-00000000abcd";

// Nearly every number differs from the others, so a value taken from the wrong field shows up in
// the expected text.
ExportedMeasurement Taken(const QString& mode, const QString& date = "6/30/2025 1:02:03 PM") {
    ExportedMeasurement measurement;
    measurement.Date = date;
    measurement.Mode = mode;
    measurement.IntegrationTime = "12.5 ms";
    measurement.Smoothing = "2";
    measurement.ScansToAverage = "16";
    measurement.Tag = "año";
    measurement.Version = "1.2.3.4";
    measurement.Coordinates = R"("45.5,-122.6")";
    measurement.Temperature = 24.5;
    measurement.AbsorbanceData = {.AdjustedValues = {50, 10}, .Values = {70, 80}};
    measurement.ReflectanceData = {
        .IntegrationTime = 7.25, .AdjustedValues = {1.0 / 3, 1e-5}, .Values = {100, 200}};
    measurement.TransmittanceData = {
        .IntegrationTime = 9, .AdjustedValues = {3, 4}, .Values = {300, 400}};
    // The five pairs are, in order, reflectance dark with the lamp on, reflectance light,
    // transmittance dark, transmittance light and reflectance dark with the lamp off; then come
    // the integration times of reflectance and transmittance. The calibration test depends on this
    // order.
    measurement.CalibrationData =
        Calibration{{1, 2}, {3, 4}, {5, 6}, {7, 8}, {9, 10}, 1.5, 2.5, QUuid(kIdentity), "1.0.0.0"};
    return measurement;
}

// All three share one date, and the files list them from last to first: Reflectance,
// Transmittance, Absorbance. The second member, the selected calculations, is empty.
ExportBatch ThreeModes() {
    return {{Taken("Absorbance"), Taken("Transmittance"), Taken("Reflectance")}, {}};
}

// A parameter of function type becomes a pointer, so any writer with the signature of RawCsv can
// be passed.
QByteArray TextOf(decltype(RawCsv) write, const ExportBatch& batch, const CsvLayout& layout) {
    QByteArray text;
    write(batch, layout, [&](QByteArrayView line) { text += line; });
    return text;
}

/// Writes out the marks that keep the expected files short.
QByteArray Expand(QByteArray text) {
    // Each mark is replaced wherever it stands, so an expected text cannot contain one as itself.
    // Line ends are written as a bare line feed here and compared as CR LF.
    return text.replace("<", "6/30/2025 1:02:03 PM")
        .replace(">", "2,16,año,1.2.3.4")
        .replace("#", kIdentity)
        .replace("@", R"("45.5,-122.6")")
        .replace("\n", "\r\n");
}

TEST(CsvTexts, AdjustedFileOfBothVariants) {
    // The absorbance values 50 and 10 come out as 1.5 and 0.3, which is 0.03 of what is stored. An
    // absorbance measurement also yields rows for its reflectance and transmittance, with their
    // own integration times 7.25 and 9. The unit is cut from "12.5 ms" but the blank before it
    // stays, and numbers carry 15 significant digits.
    EXPECT_EQ(TextOf(AdjustedCsv, ThreeModes(), kWithReflectance),
              Expand("Date,Mode,IntegrationTime(ms),Smoothing,ScansToAverage,Tag,Version,"
                     "CalibrationID,Coordinates,Wavelengths(nm),400.5,500,\n"
                     "<,Reflectance,12.5 ,>,#,@,,0.333333333333333,1E-05,\n"
                     "<,Transmittance,12.5 ,>,#,@,,3,4,\n"
                     "<,Absorbance,12.5 ,>,#,@,,1.5,0.3,\n"
                     "<,Abs Reflectance,7.25,>,#,@,,0.333333333333333,1E-05,\n"
                     "<,Abs Transmittance,9,>,#,@,,3,4,\n"));
    EXPECT_EQ(TextOf(AdjustedCsv, {{Taken("Absorbance")}, {}}, kWithCooler),
              Expand("Date,Mode,IntegrationTime(ms),Smoothing,ScansToAverage,Tag,Version,"
                     "CalibrationID,Coordinates,Temperature(C),Wavelengths(nm),400.5,500,\n"
                     "<,Absorbance,12.5 ,>,#,@,24.5,,1.5,0.3,\n"
                     "<,Abs Transmittance,9,>,#,@,24.5,,3,4,\n"));
}

TEST(CsvTexts, RawFileOfBothVariants) {
    // Unlike the adjusted file, this one has no CalibrationID column and gives the absorbance
    // values 70 and 80 as they are stored.
    EXPECT_EQ(TextOf(RawCsv, ThreeModes(), kWithReflectance),
              Expand("Date,Mode,IntegrationTime(ms),Smoothing,ScansToAverage,Tag,Version,"
                     "Coordinates,Wavelengths(nm),400.5,500,\n"
                     "<,Reflectance,12.5 ,>,@,,100,200,\n"
                     "<,Transmittance,12.5 ,>,@,,300,400,\n"
                     "<,Absorbance,12.5 ,>,@,,70,80,\n"
                     "<,Abs Reflectance,7.25,>,@,,100,200,\n"
                     "<,Abs Transmittance,9,>,@,,300,400,\n"));
    // This mode takes its values from the transmittance data, 300 and 400, and not from the
    // reflectance data, 100 and 200.
    EXPECT_EQ(TextOf(RawCsv, {{Taken("Scope(Reflectance)")}, {}}, kWithCooler),
              Expand("Date,Mode,IntegrationTime(ms),Smoothing,ScansToAverage,Tag,Version,"
                     "Coordinates,Temperature(C),Wavelengths(nm),400.5,500,\n"
                     "<,Scope(Reflectance),12.5 ,>,@,24.5,,300,400,\n"));
}

TEST(CsvTexts, CalculationsFileFollowsTheSelectionAndSkipsMissingResults) {
    ExportBatch batch{{Taken("Absorbance"), Taken("Reflectance")},
                      {{.Title = "SPAD", .Equation = "Math.pow(T650, 2)"},
                       {.Title = "NDVI", .Equation = "R800/R680"}}};
    // The results stand in another order than the selection, and one was not selected. The row
    // must follow the selection, SPAD before NDVI, and leave out "Hidden".
    batch.measurements[0].CalculationValues = {{"NDVI", 0.75}, {"SPAD", 41}, {"Hidden", 1}};
    // Without a SPAD result the row closes up: NDVI moves into the first group of columns, and no
    // blank group is left.
    batch.measurements[1].CalculationValues = {{"NDVI", -0.5}};

    EXPECT_EQ(TextOf(CalculationsCsv, batch, kWithReflectance),
              Expand("Date,Mode,Integration Time,Tag,Coordinates,Version,"
                     "Title,Equation,Value,Title,Equation,Value,\n"
                     "<,Reflectance,12.5,año,@,1.2.3.4,NDVI,R800/R680,-0.5,\n"
                     "<,Absorbance,12.5,año,@,1.2.3.4,SPAD,\"Math.pow(T650, 2)\",41,"
                     "NDVI,R800/R680,0.75,\n"));

    // The right side is built in full, with copies of the elements, before the batch it reads from
    // is replaced.
    batch = {{batch.measurements[1]}, {batch.calculations[1]}};
    EXPECT_EQ(TextOf(CalculationsCsv, batch, kWithCooler),
              Expand("Date,Mode,Integration Time,Tag,Coordinates,Version,Temperature(C),"
                     "Title,Equation,Value,\n"
                     "<,Reflectance,12.5,año,@,1.2.3.4,24.5,NDVI,R800/R680,-0.5,\n"));
}

TEST(CsvTexts, CalibrationFileHasOneBlockPerIdentity) {
    ExportBatch batch = ThreeModes();
    // This measurement shares its identity with the other two but comes last in the batch. Its
    // version must not appear, which also shows that blocks follow the batch and not the
    // newest-first order of the rows.
    batch.measurements[2].CalibrationData->Version = "seen later";
    EXPECT_EQ(TextOf(CalibrationCsv, batch, kWithReflectance),
              Expand("CalibrationID,#,Version,1.0.0.0\n"
                     "Wavelengths(nm) ,400.5,500,\n"
                     "Reflectance Light Calibration Values ,3,4,\n"
                     "Reflectance Dark Lamp ON Calibration Values ,1,2,\n"
                     "Reflectance Dark Lamp OFF Calibration Values ,9,10,\n"
                     "Transmittance Light Calibration Values ,7,8,\n"
                     "Transmittance Dark Calibration Values ,5,6,\n"
                     "Transmittance Integration Time(mS) ,2.5,\n"
                     "Reflectance Integration Time(mS) ,1.5,\n"));

    // Has neither identity nor version and holds one value per series. It still gets a block of
    // its own, with the wavelengths cut to the one that has a value.
    batch.measurements[1].CalibrationData = {.TransmittanceDarknessCalibrationValues = {11},
                                             .TransmittanceLightCalibrationValues = {12}};
    EXPECT_EQ(TextOf(CalibrationCsv, batch, kWithCooler),
              Expand("CalibrationID,#,Version,1.0.0.0\n"
                     "Wavelengths(nm) ,400.5,500,\n"
                     "Transmittance Light Calibration Values ,7,8,\n"
                     "Transmittance Dark Calibration Values ,5,6,\n"
                     "Transmittance Integration Time(mS) ,2.5,\n"
                     "CalibrationID,00000000-0000-0000-0000-000000000000,Version,0\n"
                     "Wavelengths(nm) ,400.5,\n"
                     "Transmittance Light Calibration Values ,12,\n"
                     "Transmittance Dark Calibration Values ,11,\n"
                     "Transmittance Integration Time(mS) ,0,\n"));
}

TEST(CsvTexts, ATagNeverShiftsTheColumns) {
    // A comma, a quotation mark, a line feed and a carriage return must each put the field in
    // quotes; a quotation mark inside is doubled as well.
    const std::pair<QString, QByteArray> cases[] = {{"row 3, east", R"("row 3, east")"},
                                                    {R"(6" pot)", R"("6"" pot")"},
                                                    {"two\nlines", "\"two\nlines\""},
                                                    {"scanned\r", "\"scanned\r\""}};
    for (const auto& [tag, field] : cases) {
        ExportBatch batch{{Taken("Reflectance")}, {{.Title = "NDVI"}}};
        batch.measurements[0].Tag = tag;
        // The neighbouring fields are part of the match, so a tag that spilled into another column
        // would not be found.
        EXPECT_TRUE(TextOf(RawCsv, batch, kWithCooler).contains(",16," + field + ",1.2.3.4,"));
        EXPECT_TRUE(TextOf(CalculationsCsv, batch, kWithCooler).contains(",12.5," + field + ","));
    }
}

TEST(CsvTexts, NewestComesFirstAndAForeignDateSortsByItsStamp) {
    ExportBatch batch;
    // Sorting these as text would go wrong: 12:30 AM lies before 9:00 AM, and 1:00 PM after it.
    // "unknown" can be placed by neither date nor stamp and goes last.
    for (const char* date : {"1/2/2026 9:00:00 AM", "12/31/2025 11:00:00 PM", "02.01.2026 10:00:00",
                             "1/2/2026 1:00:00 PM", "unknown", "1/2/2026 12:30:00 AM"}) {
        batch.measurements.push_back(Taken("Reflectance", date));
    }
    // The stamp puts the date with dots at ten in the morning, between 9:00 AM and 1:00 PM of the
    // same day.
    batch.measurements[2].sDate = "20260102100000999";

    QByteArrayList dates;
    // Skips the header. The split leaves a carriage return on the lines, but only their first
    // field is read.
    for (const QByteArray& line : TextOf(RawCsv, batch, kWithCooler).trimmed().split('\n').mid(1)) {
        dates += line.split(',').first();
    }
    EXPECT_THAT(dates,
                ElementsAre("1/2/2026 1:00:00 PM", "02.01.2026 10:00:00", "1/2/2026 9:00:00 AM",
                            "1/2/2026 12:30:00 AM", "12/31/2025 11:00:00 PM", "unknown"));
}

TEST(CsvTexts, AnIncompleteMeasurementFailsTheFilesThatNeedIt) {
    ExportBatch batch{{Taken("Absorbance")}, {}};
    // One wavelength cannot label two calibration values. The opposite, fewer values than
    // wavelengths, is allowed, as the calibration test shows.
    EXPECT_THROW(TextOf(CalibrationCsv, batch, {{400}}), Failure);

    // The damage adds up from here on: each later check works on a measurement that already lacks
    // what was removed before.
    batch.measurements[0].ReflectanceData.reset();
    EXPECT_THROW(TextOf(RawCsv, batch, kWithReflectance), Failure);

    batch.measurements[0].CalibrationData.reset();
    EXPECT_THROW(TextOf(AdjustedCsv, batch, kWithCooler), Failure);
    EXPECT_THROW(TextOf(CalibrationCsv, batch, kWithCooler), Failure);
    // The raw file names no calibration, and the cooler layout asks for no reflectance, so neither
    // loss matters to it.
    EXPECT_NO_THROW(TextOf(RawCsv, batch, kWithCooler));

    batch.measurements[0].TransmittanceData->Values = Samples::Absent();
    EXPECT_THROW(TextOf(RawCsv, batch, kWithCooler), Failure);
}

TEST(CsvTexts, WithoutASpectrometerTheWavelengthsAreTheMeasurementsOwn) {
    const Samples stored = std::vector<double>(kPixelCount, 400);
    ExportBatch batch = ThreeModes();
    // Only the last measurement has wavelengths, so the search must get past those without.
    batch.measurements.back().TransmittanceData->Wavelengths = stored;
    DeviceProfile device(0);
    EXPECT_EQ(CsvLayout::Of(device, batch).wavelengths, stored);

    // Once the device has wavelengths of its own, they win over the stored ones.
    device.SetWavelengths({500, 600});
    EXPECT_EQ(CsvLayout::Of(device, batch).wavelengths, device.Wavelengths());
}

class ExportDataTest : public RuntimeTest {
protected:
    // One exporter writes all four files. The second that passes after the first would show in the
    // names if each file took a stamp of its own.
    void ExportAll(const ExportTarget& target, const ExportBatch& batch) {
        ExportData exporter(runtime, disk, target, batch, kWithReflectance);
        Await(exporter.ExportCalibrationData());
        Advance(1s);
        Await(exporter.ExportRawData());
        Await(exporter.ExportCalculationsData());
        Await(exporter.ExportAdjustedData());
    }

    Simulation::SimulatedDisk disk;
    // Both targets share the folder of the fixture: the drive is its top level, the local target a
    // folder below. Only the local one carries a LocalFolder.
    const ExportTarget local{ExportTarget::Kind::LocalStorage, folder.filePath("ExportedFiles"),
                             LocalFolder(folder.path())};
    const ExportTarget drive{ExportTarget::Kind::RemovableDrive, folder.path(), std::nullopt};
};

TEST_F(ExportDataTest, FilesShareOneStampAndOnlyLocalOnesEndInAnEmptyLine) {
    ExportBatch batch = ThreeModes();
    // Without a selected calculation there would be no Calculations file to compare.
    batch.calculations = {{.Title = "NDVI"}};
    ExportAll(local, batch);
    ExportAll(drive, batch);

    // The last entry is what a local file has beyond the writer's text: an empty line for all but
    // the raw data.
    const std::tuple<QString, QByteArray, QByteArray> files[] = {
        {"Measurements", TextOf(AdjustedCsv, batch, kWithReflectance), "\r\n"},
        {"RawMeasurementsData", TextOf(RawCsv, batch, kWithReflectance), ""},
        {"Calculations", TextOf(CalculationsCsv, batch, kWithReflectance), "\r\n"},
        {"CalibrationData", TextOf(CalibrationCsv, batch, kWithReflectance), "\r\n"}};
    for (const auto& [name, text, ending] : files) {
        EXPECT_EQ(ReadFile(local.folder + "/20260615093000000" + name + ".csv"), text + ending);
        // The first export moved the clock on by a second, hence 093001000 here after 093000000
        // for the local files.
        EXPECT_EQ(ReadFile(drive.folder + "/20260615093001000" + name + ".csv"), text);
    }
}

TEST_F(ExportDataTest, AFileThatCannotBeSyncedIsAFailure) {
    // Only syncing the folder fails; all else is left to LinuxFileSystem. The export must pass
    // this on and not report success.
    struct : LinuxFileSystem {
        void SyncFolder(const QString& /*path*/) override { throw Failure("Input/output error"); }
    } pulledTooSoon;
    ExportData exporter(runtime, pulledTooSoon, drive, ThreeModes(), kWithReflectance);
    EXPECT_THROW(Await(exporter.ExportRawData()), Failure);
}

TEST_F(ExportDataTest, WithNothingSelectedOnlyTheRawHeaderIsWritten) {
    ExportAll(local, {});
    // The raw file is written even for an empty batch; the other three are not created at all.
    EXPECT_THAT(FilesIn(local.folder), ElementsAre("20260615093000000RawMeasurementsData.csv"));
}

TEST_F(ExportDataTest, AFailedExportKeepsNoPartOfAFile) {
    const ExportTarget gone{ExportTarget::Kind::RemovableDrive, folder.filePath("gone"),
                            std::nullopt};
    EXPECT_THROW(ExportAll(gone, ThreeModes()), Failure);
    // A missing target folder is an error and must not be created on the way.
    EXPECT_FALSE(disk.Exists(gone.folder));

    ExportBatch incomplete = ThreeModes();
    // Calibration is exported first, so ExportAll stops there and never comes to the other three
    // files.
    incomplete.measurements[2].CalibrationData = {.TransmittanceDarknessCalibrationValues =
                                                      Samples::Absent()};
    EXPECT_THROW(ExportAll(drive, incomplete), Failure);

    disk.SetFull(true);
    EXPECT_THROW(ExportAll(drive, ThreeModes()), Failure);
    // Covers both failures on the drive, the one from missing samples and the one from the full
    // disk.
    EXPECT_THAT(FilesIn(drive.folder), IsEmpty());
}

// A drive comes from anywhere, and a cut export leaves its parts there.
TEST_F(ExportDataTest, AnExportWritesNothingThroughALinkAndLeavesNoStalePartBehind) {
    const QString outside = folder.filePath("outside/precious");
    WriteFile(outside, "mine");
    // The link has the very name that the new export uses for its part, so simply opening that
    // name would overwrite the file behind it.
    QFile::link(outside, drive.folder + "/20260615093000000Measurements.csv.part");
    // Near misses that must survive: a finished export, a part of an unknown kind, and a part with
    // a letter before its stamp.
    const QStringList kept = {"20200101000000000Measurements.csv",
                              "19990101000000000notes.csv.part",
                              "x20200101000000000Measurements.csv.part"};
    for (const QString& name : kept) {
        WriteFile(drive.folder + "/" + name, "kept");
    }
    QStringList expected = kept;
    for (const char* kind :
         {"Measurements", "RawMeasurementsData", "Calculations", "CalibrationData"}) {
        // An old stamp, so these parts cannot vanish just by being renamed into the new files;
        // they have to be removed.
        WriteFile(drive.folder + "/20200101000000000" + kind + ".csv.part", "stale");
        expected.append(QString("20260615093000000") + kind + ".csv");
    }
    ExportBatch batch = ThreeModes();
    batch.calculations = {{.Title = "NDVI"}};
    ExportAll(drive, batch);

    EXPECT_EQ(ReadFile(outside), "mine");
    EXPECT_EQ(ReadFile(drive.folder + "/20260615093000000Measurements.csv"),
              TextOf(AdjustedCsv, batch, kWithReflectance));
    EXPECT_THAT(FilesIn(drive.folder), testing::UnorderedElementsAreArray(expected));
}

// Nothing in the data folder tells of an export without calculations, not even one cut short.
TEST_F(ExportDataTest, AnExportWithoutCalculationsStillRemovesTheirStalePart) {
    for (const ExportTarget& target : {local, drive}) {
        const QString stale = target.folder + "/20200101000000000Calculations.csv.part";
        WriteFile(stale, "stale");
        // No calculations are selected, so the removal cannot depend on a new Calculations file
        // being written.
        ExportAll(target, ThreeModes());
        EXPECT_FALSE(QFile::exists(stale)) << target.folder.toStdString();
    }
}

// What the program did not make is never removed: in the data folder it is kept aside, and on a
// drive the export says what stands in its way.
TEST_F(ExportDataTest, WhatIsNoFileAtThePartNameIsKept) {
    const QString name = "20260615093000000RawMeasurementsData.csv";
    const QString onDrive = drive.folder + "/" + name + ".part";
    // Opening a pipe for writing can block until someone reads it, so the export has to notice
    // what it is and refuse.
    ASSERT_EQ(mkfifo(onDrive.toLocal8Bit().constData(), 0600), 0);
    ExportData toDrive(runtime, disk, drive, ThreeModes(), kWithReflectance);
    // Caught by hand because the kind of fault matters, not just that something was thrown.
    try {
        Await(toDrive.ExportRawData());
        ADD_FAILURE() << "The export went through a pipe";
    } catch (const FileFailure& failure) {
        EXPECT_EQ(failure.Fault(), FileFault::Occupied);
    }
    EXPECT_TRUE(QFileInfo(onDrive).exists());

    // The folder inside keeps a plain removal of the directory from succeeding and later proves
    // that the content was moved along.
    ASSERT_TRUE(QDir().mkpath(local.folder + "/" + name + ".part/inside"));
    ExportData toLocal(runtime, disk, local, ThreeModes(), kWithReflectance);
    Await(toLocal.ExportRawData());
    EXPECT_EQ(ReadFile(local.folder + "/" + name), TextOf(RawCsv, ThreeModes(), kWithReflectance));
    EXPECT_TRUE(QFileInfo(local.data->Unreadable() + "/" + name + ".part/inside").isDir());
    // Exactly one entry: the local export logs what it set aside, and the refusal on the drive
    // logs nothing.
    EXPECT_THAT(logged, ElementsAre("Set aside " + name + ".part"));
}

}  // namespace
}  // namespace Quorvalette::Testing
