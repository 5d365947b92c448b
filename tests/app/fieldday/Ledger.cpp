/*
 * Keeps its own account of each measurement and holds it against the files on the disk. Signals
 * from the application feed it: Measured puts a record into taken_, and Saved moves it to entries_
 * under its file name. Audit compares entries_ with the folder at any time, while Balance also
 * settles what is still owed and so needs an application at rest. Handlers called by signals only
 * store a complaint, which the next Audit throws.
 */
#include "app/fieldday/Ledger.hpp"

#include <sys/stat.h>

#include <QFile>

#include <cmath>
#include <ranges>

#include "app/App.hpp"
#include "app/Areas.hpp"
#include "app/Leaf.hpp"
#include "app/fieldday/Diary.hpp"
#include "model/Modes.hpp"
#include "model/Xml.hpp"
#include "simulator/Simulator.hpp"
#include "support/Paths.hpp"

namespace Quorvalette::Testing {
namespace {

/// Changes whenever the file is written or replaced, so that it need not be read at every audit.
QString VersionOf(const QString& path) {
    struct stat status {};
    stat(QFile::encodeName(path), &status);
    // A file put in place of another shows by its inode, and one written in place by its size or
    // change time.
    return QString("%1 %2 %3.%4")
        .arg(status.st_ino)
        .arg(status.st_size)
        .arg(status.st_ctim.tv_sec)
        .arg(status.st_ctim.tv_nsec);
}

/// Without what may change in the life of a file.
MeasurementRecord Lasting(MeasurementRecord record) {
    // Both the stored and the remembered record pass through here before they are compared. Each
    // must have calibration data, or value() throws; Follow leaves out measurements without it.
    record.Tag = record.SaturatedValues = "";
    record.IsSelectedVisiblity = Visibility::Collapsed;
    // The curves that a transmittance instrument has no use for are not stored, and read as zeros.
    Calibration& calibration = record.CalibrationData.value();
    for (Samples* curve : {&calibration.ReflectanceLightCalibrationValues,
                           &calibration.ReflectanceDarknessCalibrationValues,
                           &calibration.ReflectanceDarknessLampOFFCalibrationValues}) {
        *curve = curve->IsAbsent() ? Samples::Zeros() : *curve;
    }
    return record;
}

auto ResultsOf(const MeasurementRecord& record) {
    // These are references into the record, so the result must not outlive it.
    return std::tie(record.Mode, record.ReflectanceData, record.TransmittanceData,
                    record.AbsorbanceData, record.CalibrationData);
}

// Enough for every scan of the longest measurement, with its searches.
constexpr std::size_t kScansKept = 4096;

/// The first byte after the header of the frame that starts a scan.
constexpr char kStartScan = 0x05;

/// Where the simulated receiver stands, as a measurement carries it.
constexpr auto kVineyard = R"("-33.005,-68.875")";

bool Shows(const Row& row, const MeasurementRecord& record) {
    return row.date == record.Date && row.tag == record.Tag &&
           row.color.rgb() == qRgb(record.IntColorR, record.IntColorG, record.IntColorB);
}

}  // namespace

Ledger::Ledger(const QString& dataDir, Diary& diary)
    : folder_(dataDir + "/XmlMeasurements/"), diary_(diary) {}

void Ledger::Follow(App& app) {
    // An export cut short by the restart never reports its end, and would be taken for the first
    // one of the new life.
    exports_.clear();
    fullScale_ = app.core().device.MaxCountValue();
    Simulation::Simulator& world = *app.simulator();
    QObject::connect(&world.spectrometer(), &Simulation::SimulatedSpectrometer::Received,
                     [&](const QByteArray& frame) {
                         const Simulation::Optics& optics = world.optics();
                         if (optics.topLampLit || optics.bottomLampLit) {
                             // One lit frame from anything but the leaf spoils the whole
                             // measurement. Frames in the dark do not matter.
                             onlyLeafScanned_ &= optics.sample == Simulation::Sample::Leaf;
                         }
                         if (frame.size() > 4 && frame[4] == kStartScan) {
                             scans_.push_back({optics.topLampLit, optics.bottomLampLit});
                             // ScannedByItsLight reads from the newest scan backwards, so the
                             // oldest can go.
                             if (scans_.size() > kScansKept) {
                                 scans_.pop_front();
                             }
                         }
                     });
    QObject::connect(&app.core().instrument.spectrometer(), &Spectrometer::DataArrived,
                     [&](const MeasurementPtr& measurement) {
                         if (measurement->CalibrationData) {
                             Measured(*measurement, app.core().settings.LivePreview);
                         }
                     });
    QObject::connect(&app.areas().measuring.saver(), &MeasurementSaver::Saved,
                     [this](const QString& path, const MeasurementPtr& measurement) {
                         Saved(path.section('/', -1), *measurement);
                     });
    const ExportActions& exports = app.areas().exports.actions;
    QObject::connect(&exports, &ExportActions::windowChanged, [&] {
        // The window changes for other reasons too, and only these two states mean that the export
        // has ended.
        if (exports.Failed() || exports.Header() == "Export Finished") {
            ExportEnded(!exports.Failed());
        }
    });
}

void Ledger::Measured(const MeasurementRecord& record, bool live) {
    // This needs the scans of the measurement just delivered, so it comes before they are cleared.
    if (!ScannedByItsLight(record)) {
        Complain(QString("A measurement of %1 was delivered from scans without its lamp.")
                     .arg(record.Mode));
    }
    scans_.clear();
    // A live measurement is kept as well, so that it is known if it gets saved, but nobody is owed
    // its file.
    const bool owed = !live && !diskFull_ && record.Mode != "Scope";
    taken_.emplace(record.UniqueID, Taken{record, std::exchange(onlyLeafScanned_, true), owed});
    if (!live) {
        diary_.Note("    measured " + record.Mode);
    }
}

/// The last scans of each spectrum are its own, each by its lamp alone, and a transmittance's are
/// followed by one in the dark. Before them, a search scans by the same lamp.
bool Ledger::ScannedByItsLight(const MeasurementRecord& record) const {
    // The groups are listed in the order of measuring and then matched backwards. An absorbance
    // averaged over 2 scans must end with two by the bottom lamp, two by the top lamp and one in
    // the dark, so the dark one is looked at first.
    const bool absorbance = record.Mode == Modes::Absorbance;
    std::vector<std::pair<Light, int>> groups;
    if (record.ReflectanceData && (record.Mode == Modes::Reflectance || absorbance)) {
        groups.emplace_back(Light{false, true}, record.ReflectanceData->ScansToAverage);
    }
    if (record.TransmittanceData && (record.Mode == Modes::Transmittance || absorbance)) {
        groups.emplace_back(Light{true, false}, record.TransmittanceData->ScansToAverage);
        groups.emplace_back(Light{false, false}, 1);
    }
    auto scan = scans_.rbegin();
    for (const auto& [light, count] : std::ranges::reverse_view(groups)) {
        for (int taken = 0; taken < count; ++taken, ++scan) {
            if (scan == scans_.rend() || *scan != light) {
                return false;
            }
        }
        // Skips the search scans before a group. Darkness is left out, so a second dark scan would
        // meet the next group and fail there.
        while (light != Light{} && scan != scans_.rend() && *scan == light) {
            ++scan;
        }
    }
    return true;
}

void Ledger::Saved(const QString& name, const MeasurementRecord& record) {
    diary_.Note(QString("    saved %1 as \"%2\"").arg(name, record.Tag));
    // Extracting takes the record out, so a second save of the same measurement finds nothing and
    // is reported.
    const auto taken = taken_.extract(record.UniqueID);
    if (!taken || ResultsOf(taken.mapped().record) != ResultsOf(record)) {
        return Complain(name + " was saved twice, or is not what was measured.");
    }
    // The map refuses a name that it already holds, which is how one file overwriting another is
    // noticed.
    if (!entries_.emplace(name, Entry{record, {record.Tag}}).second) {
        return Complain(name + " took the name of another measurement.");
    }
    CheckPossible(name, record);
    // DifferenceFromLeaf knows only what the leaf should look like, so anything else ends here
    // with the checks above.
    if (!taken.mapped().ofLeaf) {
        return;
    }
    if (const QString difference = DifferenceFromLeaf(record); !difference.isEmpty()) {
        return Complain(name + " is wrong: " + difference);
    }
    ++trueLeaves_;
}

// Whatever was measured, the detector cannot count beyond its full scale, and the receiver
// stands in one place.
void Ledger::CheckPossible(const QString& name, const MeasurementRecord& record) {
    for (const auto& spectrum : {record.ReflectanceData, record.TransmittanceData}) {
        if (!spectrum) {
            continue;
        }
        for (const double count : spectrum->Values) {
            // NaN needs its own test, since it is neither below 0 nor above the full scale.
            if (std::isnan(count) || count < 0 || count > fullScale_) {
                return Complain(
                    QString("%1 holds a count of %2, beyond the detector.").arg(name).arg(count));
            }
        }
        // Adjusted values may be negative or large, but must be finite.
        for (const double value : spectrum->AdjustedValues) {
            if (!std::isfinite(value)) {
                return Complain(name + " holds a value that is no number.");
            }
        }
    }
    // A measurement without coordinates passes.
    if (!record.Coordinates.isEmpty() && record.Coordinates != kVineyard) {
        Complain(name + " was taken at " + record.Coordinates + ", where the receiver is not.");
    }
}

void Ledger::Deleting(const Rows& rows) {
    for (const Row& row : rows) {
        if (Entry* entry = EntryOf(row)) {
            // The entry stays until Audit finds the file gone. Until then the file may be there or
            // not.
            entry->doomed = true;
        }
    }
}

void Ledger::Tagging(const Rows& rows, const QString& tag) {
    for (const Row& row : rows) {
        if (Entry* entry = EntryOf(row)) {
            // Until the next balance the file may hold this tag or an earlier one, since writing
            // takes time. With a full disk the new tag is allowed but not owed.
            entry->tags.append(tag);
            entry->tagOwed = !diskFull_;
        }
    }
}

void Ledger::Exporting(const Rows& rows, const QString& folder) {
    exports_.append({rows, folder});
}

// The files are carried away, so that they cannot vouch for a later export.
void Ledger::ExportEnded(bool finished) {
    // Ends are matched to requests in the order of asking, so Exporting must have been called
    // before the end is reported, or the list is empty here.
    const auto [rows, folder] = exports_.takeFirst();
    QByteArray text;
    for (const QString& name : FilesIn(folder).filter("Measurements.csv")) {
        text += ReadFile(folder + '/' + name);
        QFile::remove(folder + '/' + name);
    }
    for (const Row& row : rows) {
        // Each row is looked for by its date. The text must also end with a line break, so that a
        // last line cut short is noticed. A failed export may lack anything, but its files are
        // removed all the same.
        if (finished && !(text.contains(row.date.toUtf8()) && text.endsWith('\n'))) {
            Complain("An export that was called finished lacks " + row.file + ".");
        }
    }
}

void Ledger::SetDiskFull(bool full) {
    diskFull_ = full;
    for (auto& [id, taken] : taken_) {
        // A full disk cancels the debts there are, and space coming back does not revive them.
        // Only what is measured or tagged after that is owed again.
        taken.owed &= !full;
    }
    for (auto& [name, entry] : entries_) {
        entry.tagOwed &= !full;
    }
}

void Ledger::Audit() {
    if (!complaint_.isEmpty()) {
        throw Breach(complaint_);
    }
    QStringList names = FilesIn(folder_);
    for (auto entry = entries_.begin(); entry != entries_.end();) {
        // Names that have an entry are struck off, so what remains afterwards are files that no
        // save has been reported for.
        if (names.removeOne(entry->first)) {
            CheckFile(entry->first, entry->second);
            ++entry;
        } else if (entry->second.doomed) {
            entry = entries_.erase(entry);
        } else {
            throw Breach(entry->first + " is gone, though nobody deleted it.");
        }
    }
    // The report that a file was saved comes a moment after the file.
    for (const QString& name : std::as_const(names)) {
        // A deleted file that came back fails here, because its record left taken_ when it was
        // saved. Read throws for a file that is half written, so files have to appear whole.
        if (!taken_.contains(Read(name).UniqueID)) {
            throw Breach(name + " was never measured, or is back after it was deleted.");
        }
    }
}

void Ledger::CheckFile(const QString& name, Entry& entry) {
    const QString version = VersionOf(folder_ + name);
    // The version is replaced and compared in one go, so an untouched file is parsed only once.
    if (std::exchange(entry.checkedVersion, version) == version) {
        return;
    }
    const MeasurementRecord stored = Read(name);
    if (Lasting(stored) != Lasting(entry.record)) {
        throw Breach(name + " does not read back as it was saved.");
    }
    if (!entry.tags.contains(stored.Tag)) {
        throw Breach(QString("%1 has the tag \"%2\", which nobody gave it.").arg(name, stored.Tag));
    }
    // From here on the entry carries the tag that is really in the file, which Balance and
    // CheckListed rely on.
    entry.record.Tag = stored.Tag;
}

void Ledger::Balance() {
    // Drops the entries whose files were deleted and refreshes the tags, on which all that follows
    // depends.
    Audit();
    // Light from a measurement that was broken off must not count against the next one.
    onlyLeafScanned_ = true;
    // Audit tolerates a file whose save is yet to be reported. At rest there is none to wait for,
    // and as every entry has its file by now, a difference means an extra one.
    if (FilesIn(folder_).size() != std::ssize(entries_)) {
        throw Breach("There is a file that was never reported as saved.");
    }
    // Records that are not owed, such as live ones, are forgotten here without complaint.
    for (const auto& [id, taken] : std::exchange(taken_, {})) {
        if (taken.owed) {
            throw Breach("A measurement of " + taken.record.Mode + " was taken and never saved.");
        }
    }
    for (auto& [name, entry] : entries_) {
        if (entry.doomed) {
            throw Breach(name + " was deleted and is still there.");
        }
        // Only the tag asked for last counts: after "a" and then "b", a file that still says "a"
        // fails, unless a full disk cancelled the debt.
        if (std::exchange(entry.tagOwed, false) && entry.record.Tag != entry.tags.last()) {
            throw Breach(name + " did not get the tag " + entry.tags.last() + ".");
        }
        // Earlier tags are no longer allowed, so a file that falls back to one is caught by
        // CheckFile.
        entry.tags = {entry.record.Tag};
    }
}

void Ledger::ExcuseDeletions() {
    // Auditing first drops the entries whose files are already gone. If two of three marked files
    // were deleted, the third has to stay from now on.
    Audit();
    for (auto& [name, entry] : entries_) {
        entry.doomed = false;
    }
}

void Ledger::CheckListed(const Rows& rows, const QString& text) const {
    qsizetype matches = 0;
    for (const auto& [name, entry] : entries_) {
        const MeasurementRecord& record = entry.record;
        // Rows are matched by what they show, not by file name, so two measurements alike in date,
        // tag and colour would each be counted twice.
        const auto times =
            std::ranges::count_if(rows, [&](const Row& row) { return Shows(row, record); });
        if (times != (record.Tag.contains(text) ? 1 : 0)) {
            throw Breach(QString("%1 is listed %2 times with its tag.").arg(name).arg(times));
        }
        matches += times;
    }
    // Each expected row was counted once above, so any surplus belongs to no measurement.
    if (matches != rows.size()) {
        throw Breach("The list has a row without a measurement.");
    }
}

// A signal handler must not throw into the application, so this waits for the next audit.
void Ledger::Complain(const QString& message) {
    // The first complaint is kept, since later ones may only follow from it.
    if (complaint_.isEmpty()) {
        complaint_ = message;
    }
}

MeasurementRecord Ledger::Read(const QString& name) const {
    try {
        return ReadXml<MeasurementRecord>(ReadFile(folder_ + name));
    } catch (const Failure& failure) {
        // A file that cannot be read back counts as a broken promise, like any other failed check.
        throw Breach(name + " is not whole: " + failure.what());
    }
}

Ledger::Entry* Ledger::EntryOf(const Row& row) {
    const auto found = entries_.find(row.file);
    // The pointer stays good while other entries come and go, but not once Audit erases this one.
    // Null means that no such file is known.
    return found == entries_.end() ? nullptr : &found->second;
}

}  // namespace Quorvalette::Testing
