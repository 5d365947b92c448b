#include "model/XmlIO.hpp"

#include <QFileInfo>

#include <algorithm>
#include <cstring>
#include <vector>

#include "model/StoredMembers.hpp"
#include "platform/FileSystem.hpp"
#include "runtime/Trace.hpp"

namespace Quorvalette {
namespace {

constexpr auto kInUsePoll = 100ms;
constexpr auto kLongestUse = 60s;
constexpr auto kStillFor = 2s;
constexpr auto kLately = 10s;
constexpr qsizetype kTailWithTag = 4096;

QString PathIn(const QString& folder, const QString& filename) {
    if (!IsPlainFileName(filename)) {
        throw Failure(QString("\"%1\" cannot name a file in %2").arg(filename, folder));
    }
    return folder + "/" + filename;
}

QString FolderOf(const QString& path) {
    return QFileInfo(path).path();
}

// The changes of the disk, each traced once it is done.

void Write(FileSystem& files, const QString& path, const QByteArray& content) {
    files.Write(path, content);
    qCDebug(TraceStorage) << "Wrote and synced" << path << content.size() << "bytes";
}

void Rename(FileSystem& files, const QString& from, const QString& to) {
    files.Rename(from, to);
    qCDebug(TraceStorage) << "Renamed" << from << "to" << to;
}

void SyncFolder(FileSystem& files, const QString& folder) {
    files.SyncFolder(folder);
    qCDebug(TraceStorage) << "Synced" << folder;
}

/// For a step whose failure changes nothing about what comes next.
void BestEffort(const std::function<void()>& step) {
    try {
        step();
    } catch (const Failure&) {
        return;
    }
}

/// The element that a measurement's file holds next after its tag, taken from the stored order
/// itself, so that the tag's end is found whatever stands behind it.
const QByteArray& ElementAfterTag() {
    static const QByteArray after = [] {
        const MeasurementRecord record;
        QByteArray previous;
        QByteArray next;
        Describe(record, [&](std::string_view name, const auto& /*value*/) {
            if (previous == "Tag" && next.isEmpty()) {
                next = QByteArray(name.data(), static_cast<qsizetype>(name.size()));
            }
            previous = QByteArray(name.data(), static_cast<qsizetype>(name.size()));
        });
        if (next.isEmpty()) {
            qFatal("A measurement's tag must be followed by another member.");
        }
        return next;
    }();
    return after;
}

/// Whether the text holds a comment, a section of raw text, a declaration or an instruction, or
/// the end of one: `<!`, `<?`, `-->`, `]>` or `?>`. Each `<` and `>` is found with memchr, since a
/// search for a short needle looks at every byte, and the tails of thousands of files are read.
bool HoldsUnsureMarkup(QByteArrayView text) {
    const char* const begin = text.data();
    const char* const end = begin + text.size();
    for (const char* at = begin;
         (at = static_cast<const char*>(std::memchr(at, '<', end - at))) != nullptr; ++at) {
        if (at + 1 < end && (at[1] == '!' || at[1] == '?')) {
            return true;
        }
    }
    for (const char* at = begin;
         (at = static_cast<const char*>(std::memchr(at, '>', end - at))) != nullptr; ++at) {
        if (at - begin >= 1 && (at[-1] == ']' || at[-1] == '?')) {
            return true;
        }
        if (at - begin >= 2 && at[-1] == '-' && at[-2] == '-') {
            return true;
        }
    }
    return false;
}

/// Whether the text is `<Tag/>` or `<Tag>text</Tag>`, with blanks where XML allows them and none
/// other element inside, followed by blanks alone.
bool IsPlainTagElement(QByteArrayView text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    const auto skipBlanks = [&](qsizetype at) {
        while (at < text.size() && blank(text[at])) {
            ++at;
        }
        return at;
    };
    constexpr QByteArrayView open = "<Tag";
    constexpr QByteArrayView close = "</Tag";
    if (!text.startsWith(open)) {
        return false;
    }
    qsizetype at = skipBlanks(open.size());
    if (text.sliced(at).startsWith("/>")) {
        return skipBlanks(at + 2) == text.size();
    }
    if (at == text.size() || text[at] != '>') {
        return false;
    }
    const qsizetype inner = text.indexOf('<', at + 1);
    if (inner < 0 || !text.sliced(inner).startsWith(close)) {
        return false;
    }
    at = skipBlanks(inner + close.size());
    return at < text.size() && text[at] == '>' && skipBlanks(at + 1) == text.size();
}

/// Whether the element that begins the text is a child of the root, which the text closes at its
/// very end: from there the elements close one more time than they open. An attribute, whose
/// value could hold any markup, leaves that in doubt.
bool IsChildOfRoot(QByteArrayView text) {
    const auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\r' || c == '\n'; };
    int depth = 0;
    for (qsizetype at = text.indexOf('<'); at >= 0; at = text.indexOf('<', at + 1)) {
        const qsizetype end = text.indexOf('>', at);
        if (end < 0) {
            return false;
        }
        const QByteArrayView markup = text.sliced(at, end + 1 - at);
        if (markup.contains('"') || markup.contains('\'')) {
            return false;
        }
        if (markup.startsWith("</")) {
            --depth;
        } else if (!markup.endsWith("/>")) {
            ++depth;
        }
        if (depth < 0) {
            // The root's end, with nothing but blanks behind it.
            const QByteArrayView rest = text.sliced(end + 1);
            static const QByteArray root(kTypeName<MeasurementRecord>.data(),
                                         kTypeName<MeasurementRecord>.size());
            return markup.sliced(2, markup.size() - 3).trimmed() == root &&
                   std::ranges::all_of(rest, blank);
        }
        at = end;
    }
    return false;
}

/// The tag alone, when the tail shows it beyond doubt: one element, with nothing around it that
/// could hide a tag or be one, such as a comment, a section of raw text or a declaration.
std::optional<QString> TagInTail(const QByteArray& tail) {
    if (HoldsUnsureMarkup(tail)) {
        return std::nullopt;
    }
    static const QByteArray next = "<" + ElementAfterTag();
    const qsizetype start = tail.indexOf("<Tag");
    const qsizetype end = tail.indexOf(next, start);
    if (start < 0 || end < 0 || tail.indexOf("<Tag", start + 1) >= 0) {
        return std::nullopt;
    }
    const QByteArray tag = tail.sliced(start, end - start);
    if (!IsPlainTagElement(tag) || !IsChildOfRoot(QByteArrayView(tail).sliced(start))) {
        return std::nullopt;
    }
    try {
        return ReadXml<MeasurementRecord>("<Measurement>" + tag + "</Measurement>").Tag;
    } catch (const Failure&) {
        return std::nullopt;
    }
}

/// The tag stands near the end of a file, behind the spectra, so as a rule the tail tells it.
/// Where it does not for certain, the whole file does.
QString ReadTag(FileSystem& files, const QString& path) {
    try {
        if (auto tag = TagInTail(files.ReadTail(path, kTailWithTag))) {
            return *std::move(tag);
        }
        return ReadXml<MeasurementRecord>(files.Read(path)).Tag;
    } catch (const Failure&) {
        return {};
    }
}

}  // namespace

XmlIO::XmlIO(Runtime& runtime, FileSystem& files, LocalFolder local)
    : runtime_(runtime), files_(files), local_(std::move(local)), turn_(runtime.dispatcher()) {}

Task<bool> XmlIO::SafeSave(Content content, Validator validate, QString filename, QString folder) {
    QStringList setAside;
    const bool saved = co_await Attempt("SaveObjectToXml", [&, this] {
        setAside = local_.MakeFolder(files_, folder);
        WriteNew(PathIn(folder, TempName(filename)), content(), setAside);
        PromoteNow(validate, TempName(filename), filename, folder);
    });
    LogSetAside(runtime_.log(), setAside);
    co_return saved;
}

Task<> XmlIO::Promote(Validator validate, QString tempFileName, QString filename, QString folder) {
    return InTurn([=, this] { PromoteNow(validate, tempFileName, filename, folder); });
}

void XmlIO::PromoteNow(Validator validate, const QString& tempFileName, const QString& filename,
                       const QString& folder) const {
    const QString temp = PathIn(folder, tempFileName);
    const QString main = PathIn(folder, filename);
    validate(files_.Read(temp));
    // Only a readable file may replace the backup.
    BestEffort([&] {
        validate(files_.Read(main));
        Rename(files_, main, PathIn(folder, BackupName(filename)));
    });
    Rename(files_, temp, main);
    SyncFolder(files_, folder);
}

Task<WriteOutcome> XmlIO::PlainSave(Content content, QString filename, QString folder,
                                    Missing missing) {
    QStringList setAside;
    std::optional<FileStamp> stamp;
    WriteOutcome written = co_await AttemptWrite("SaveObjectToXmlAsync", [&, this] {
        const QString path = PathIn(folder, filename);
        if (missing == Missing::Fail && !files_.Exists(path)) {
            throw FileFailure(path + " is gone", FileFault::Gone);
        }
        stamp = WriteRecord(path, content(), setAside);
    });
    LogSetAside(runtime_.log(), setAside);
    written.stamp = stamp;
    co_return written;
}

Task<Retagged> XmlIO::RetagMeasurement(MeasurementRecord record, std::optional<FileStamp> readAs,
                                       QString filename, QString folder) {
    QStringList setAside;
    Retagged retagged;
    std::optional<FileStamp> stamp;
    retagged.written = co_await AttemptWrite("SaveObjectToXmlAsync", [&, this] {
        const QString path = PathIn(folder, filename);
        const std::optional<FileStamp> now = files_.StampOf(path);
        if (!now) {
            throw FileFailure(path + " is gone", FileFault::Gone);
        }
        if (now != readAs) {
            MeasurementRecord onDisk = ReadXml<MeasurementRecord>(files_.Read(path));
            onDisk.Tag = record.Tag;
            record = onDisk;
            retagged.reread = std::move(onDisk);
        }
        stamp = WriteRecord(path, WriteXml(record, curveTexts_), setAside);
    });
    LogSetAside(runtime_.log(), setAside);
    retagged.written.stamp = stamp;
    co_return retagged;
}

FileStamp XmlIO::WriteRecord(const QString& path, const QByteArray& content,
                             QStringList& setAside) {
    const QString folder = FolderOf(path);
    const QString aside = folder + "/" + kAsideFileName;
    setAside += local_.MakeFolder(files_, folder);
    WriteNew(aside, content, setAside);
    try {
        Rename(files_, aside, path);
    } catch (const Failure&) {
        BestEffort([&] { files_.Remove(aside); });
        throw;
    }
    SyncFolder(files_, folder);
    const std::optional<FileStamp> stamp = files_.StampOf(path);
    if (!stamp) {
        throw FileFailure(path + " is gone", FileFault::Gone);
    }
    return *stamp;
}

void XmlIO::WriteNew(const QString& path, const QByteArray& content, QStringList& setAside) const {
    try {
        Write(files_, path, content);
    } catch (const FileFailure& failure) {
        if (failure.Fault() != FileFault::Occupied) {
            throw;
        }
        // Like a link among the records, what the program did not make is kept, out of the way.
        setAside += local_.ClearForFolder(files_, local_.Unreadable());
        files_.SetAside(path, local_.Unreadable());
        setAside.append(FileNameOf(path));
        Write(files_, path, content);
    }
}

Task<QStringList> XmlIO::ListRecords(QString folder) {
    QStringList names;
    QStringList setAside;
    QStringList strays;
    co_await InTurn([&] {
        setAside = local_.MakeFolder(files_, folder);
        setAside += local_.ClearForFolder(files_, local_.Unreadable());
        strays = files_.SetAsideStrays(folder, local_.Unreadable());
        names = files_.ListFiles(folder);
    });
    LogSetAside(runtime_.log(), setAside);
    // Like a file that cannot be read, and for good: no second look could make it readable.
    for (const QString& stray : std::as_const(strays)) {
        qCDebug(TraceStorage) << "Set aside" << stray << "from" << folder << "as unreadable";
        runtime_.log().ExceptionLogging(Failure(stray + " is no record that could be read"),
                                        "Unreadable file " + stray);
    }
    names.removeOne(kAsideFileName);
    co_return names;
}

Task<> XmlIO::MakeFolder(QString folder) {
    QStringList setAside;
    co_await InTurn([&] { setAside = local_.MakeFolder(files_, folder); });
    LogSetAside(runtime_.log(), setAside);
}

Task<QStringList> XmlIO::ReadTags(QStringList names) {
    co_await EarlierChanges();
    // Each worker reads a run of its own, so that a long folder takes them all.
    const qsizetype runs = std::min<qsizetype>(runtime_.workers().Count(), names.size());
    std::vector<Task<QStringList>> reads;
    for (qsizetype run = 0; run < runs; ++run) {
        const qsizetype first = run * names.size() / runs;
        const qsizetype end = (run + 1) * names.size() / runs;
        reads.push_back(runtime_.workers().Run([this, part = names.mid(first, end - first)] {
            QStringList tags;
            for (const QString& name : part) {
                tags.append(ReadTag(files_, local_.Measurements() + "/" + name));
            }
            return tags;
        }));
    }
    QStringList tags;
    for (Task<QStringList>& read : reads) {
        tags.append(co_await read);
    }
    co_return tags;
}

Task<std::optional<FileStamp>> XmlIO::StampOf(QString path) {
    co_await EarlierChanges();
    co_return co_await runtime_.workers().Run([&] { return files_.StampOf(path); });
}

Task<bool> XmlIO::Exists(QString path) {
    co_await EarlierChanges();
    co_return co_await runtime_.workers().Run([&] { return files_.Exists(path); });
}

Task<XmlIO::FileRest> XmlIO::WaitForFile(QString path) {
    const Instant deadline = runtime_.clock().Now() + kLongestUse;
    std::optional<FileUse> seen;
    bool changed = false;
    for (;;) {
        const FileUse use =
            co_await runtime_.workers().Run([&] { return files_.IsFileinUse(path); });
        if (use.writer == FileUse::Writer::None) {
            co_return FileRest{};
        }
        const bool late = runtime_.clock().Now() >= deadline;
        if (use.writer == FileUse::Writer::Some) {
            if (late) {
                co_return FileRest{.free = false};
            }
            co_await runtime_.Delay(kInUsePoll);
            continue;
        }
        // The system's clock may have been set since, so what was seen counts as well.
        const bool still = seen && seen->size == use.size && seen->changedAt == use.changedAt;
        changed = changed || (seen && !still);
        if (still || use.sinceChange >= kStillFor || late) {
            const bool lately = use.sinceChange >= 0s && use.sinceChange < kLately;
            qCDebug(TraceStorage) << path << "of another user has stood still, changed"
                                  << use.sinceChange.count() / 1'000'000 << "ms ago";
            co_return FileRest{.free = !late, .recent = changed || lately};
        }
        seen = use;
        co_await runtime_.Delay(kStillFor - std::max<Duration>(0ns, use.sinceChange));
    }
}

Task<bool> XmlIO::DeleteFile(QString path, QString place) {
    co_return static_cast<bool>(co_await DeleteRecord(std::move(path), std::move(place)));
}

Task<WriteOutcome> XmlIO::DeleteRecord(QString path, QString place) {
    return AttemptWrite(std::move(place), [=, this] {
        if (files_.Exists(path)) {
            files_.Remove(path);
            qCDebug(TraceStorage) << "Removed" << path;
            SyncFolder(files_, FolderOf(path));
        }
    });
}

Task<bool> XmlIO::DeleteFolder(QString path, QString place) {
    return Attempt(std::move(place), [=, this] {
        files_.RemoveTree(path);
        qCDebug(TraceStorage) << "Removed" << path << "with all in it";
        SyncFolder(files_, FolderOf(path));
    });
}

Task<bool> XmlIO::MoveToUnreadable(QString path) {
    QStringList setAside;
    const bool moved = co_await Attempt("MoveToUnreadable", [&, this] {
        setAside = local_.ClearForFolder(files_, local_.Unreadable());
        files_.SetAside(path, local_.Unreadable());
        qCDebug(TraceStorage) << "Set aside" << path << "as unreadable";
    });
    LogSetAside(runtime_.log(), setAside);
    co_return moved;
}

Task<> XmlIO::InTurn(std::function<void()> change) {
    const Mutex::Guard turn = co_await turn_.Lock();
    co_await runtime_.workers().Run(std::move(change));
}

Task<bool> XmlIO::Attempt(QString place, std::function<void()> change) {
    co_return static_cast<bool>(co_await AttemptWrite(std::move(place), std::move(change)));
}

Task<WriteOutcome> XmlIO::AttemptWrite(QString place, std::function<void()> change) {
    try {
        co_await InTurn(std::move(change));
        co_return WriteOutcome{};
    } catch (const std::exception& failure) {
        runtime_.log().ExceptionLogging(failure, place);
        co_return WriteOutcome{.fault = FaultOf(failure)};
    }
}

Task<> XmlIO::EarlierChanges() {
    co_await turn_.Lock();
}

QByteArray XmlIO::ReadBytes(const QString& path) const {
    return files_.Read(path);
}

}  // namespace Quorvalette
