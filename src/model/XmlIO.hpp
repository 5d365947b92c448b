#pragma once

#include <optional>
#include <type_traits>

#include "model/LocalFolder.hpp"
#include "model/Records.hpp"
#include "model/Xml.hpp"
#include "platform/FileSystem.hpp"
#include "runtime/Mutex.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

/// How a change of a record's file went: done, or not for the cause given. The log has the
/// underlying error.
struct WriteOutcome {
    std::optional<FileFault> fault;
    /// The file as the change left it.
    std::optional<FileStamp> stamp;

    explicit operator bool() const { return !fault; }
};

/// A record, and its file as it stood when the read began.
template <typename Record>
struct Stamped {
    Record record;
    std::optional<FileStamp> stamp;
};

/// What a tag edit left in a measurement's file.
struct Retagged {
    WriteOutcome written;
    /// The file's own record, with the new tag, when the file was no longer the one read.
    std::optional<MeasurementRecord> reread;
};

/// The one place where records become files and files become records.
///
/// Whatever changes the disk takes its turn in the order of the calls, and ends when the change is
/// synced. A change that gives false has logged why. Reads and listings throw Failure.
///
/// `Record` is one of the plain values of Records.hpp: pass `measurement->Record()`.
class XmlIO {
public:
    XmlIO(Runtime& runtime, FileSystem& files, LocalFolder local);

    [[nodiscard]] const LocalFolder& Local() const { return local_; }

    static QString TempName(const QString& filename) { return "Temp" + filename; }
    static QString BackupName(const QString& filename) { return "Bak" + filename; }

    /// The safe save, for the configuration: the new content is read back before it takes the
    /// name, and the last readable content stays as the backup.
    template <typename Record>
    Task<bool> SaveObjectToXml(Record record, QString filename, QString folder) {
        return SafeSave([record] { return WriteXml(record); }, &Validate<Record>, filename, folder);
    }

    /// The second half of the safe save, which also turns a backup into the main file again.
    /// Throws Failure when `tempFileName` has not taken the name.
    template <typename Record>
    Task<> TestFileSave(QString tempFileName, QString filename, QString folder) {
        return Promote(&Validate<Record>, tempFileName, filename, folder);
    }

    /// The plain save, for measurements and calculations. The file is replaced in one step.
    template <typename Record>
    Task<WriteOutcome> SaveObjectToXmlAsync(Record record, QString filename, QString folder) {
        return PlainSave(Document(std::move(record)), filename, folder, Missing::Create);
    }

    /// The plain save over a file that is still there, so that a deleted one never comes back.
    template <typename Record>
    Task<WriteOutcome> RewriteObjectToXml(Record record, QString filename, QString folder) {
        return PlainSave(Document(std::move(record)), filename, folder, Missing::Fail);
    }

    /// Of `filename` only the last component counts. It sees every change asked for before it.
    template <typename Record>
    Task<Record> ReadObjectFromXmlFileAsync(QString filename, QString folder) {
        co_await EarlierChanges();
        co_return co_await runtime_.workers().Run(
            [this, path = folder + "/" + FileNameOf(filename)] {
                return ReadXml<Record>(ReadBytes(path));
            });
    }

    /// The same, with the stamp of the file that was read.
    template <typename Record>
    Task<Stamped<Record>> ReadStamped(QString filename, QString folder) {
        co_await EarlierChanges();
        co_return co_await runtime_.workers().Run(
            [this, path = folder + "/" + FileNameOf(filename)] {
                // Taken first, so that a change in the middle of the read shows later.
                std::optional<FileStamp> stamp = files_.StampOf(path);
                return Stamped<Record>{ReadXml<Record>(ReadBytes(path)), stamp};
            });
    }

    /// Of the file as it stands once the changes asked for before have been made.
    Task<std::optional<FileStamp>> StampOf(QString path);

    /// The plain save of `record` over a file that is still there. Where the file is no longer
    /// the one that the record was read from, as `readAs` tells, its own record takes the tag
    /// instead, so that no older record is ever written over a newer file.
    Task<Retagged> RetagMeasurement(MeasurementRecord record, std::optional<FileStamp> readAs,
                                    QString filename, QString folder);

    /// The names of the files in a folder of records, in ascending order. Creates the folder.
    Task<QStringList> ListRecords(QString folder);

    /// Makes one of the program's folders, as LocalFolder::MakeFolder does, in turn.
    Task<> MakeFolder(QString folder);

    /// The tag of each named measurement, without loading it; absent for an unreadable file.
    Task<QStringList> ReadTags(QStringList names);

    Task<bool> Exists(QString path);

    /// How a file stands once nobody seems to write it any longer.
    struct FileRest {
        /// False when something was still writing it as the wait gave up.
        bool free = true;
        /// It belongs to another user and changed only lately, so a copy into the folder may have
        /// just paused, and a failed read says nothing yet.
        bool recent = false;
    };

    /// Waits while another program is writing the file. Of a file that the kernel keeps this
    /// program from asking about, the size and time of change have to stand still for a while.
    Task<FileRest> WaitForFile(QString path);

    /// A file that is not there is no failure. `place` is the text that a failure is logged under.
    Task<bool> DeleteFile(QString path, QString place = "DeleteFile");
    /// The same, telling why a file stays.
    Task<WriteOutcome> DeleteRecord(QString path, QString place);
    Task<bool> DeleteFolder(QString path, QString place);

    /// Keeps a file that cannot be read in the folder "Unreadable", under a name of its own.
    Task<bool> MoveToUnreadable(QString path);

private:
    enum class Missing { Create, Fail };
    using Content = std::function<QByteArray()>;
    using Validator = void (*)(QByteArrayView);

    template <typename Record>
    static void Validate(QByteArrayView document) {
        ReadXml<Record>(document);
    }

    /// A measurement's document takes what it can from the text of the one written before. The
    /// changes of the disk take turns, so one worker at a time comes here.
    template <typename Record>
    Content Document(Record record) {
        if constexpr (std::is_same_v<Record, MeasurementRecord>) {
            return [this, record] { return WriteXml(record, curveTexts_); };
        } else {
            return [record] { return WriteXml(record); };
        }
    }

    Task<bool> SafeSave(Content content, Validator validate, QString filename, QString folder);
    Task<> Promote(Validator validate, QString tempFileName, QString filename, QString folder);
    Task<WriteOutcome> PlainSave(Content content, QString filename, QString folder,
                                 Missing missing);

    /// Runs `change` on a worker when its turn has come.
    Task<> InTurn(std::function<void()> change);
    Task<bool> Attempt(QString place, std::function<void()> change);
    Task<WriteOutcome> AttemptWrite(QString place, std::function<void()> change);
    Task<> EarlierChanges();

    // These run on workers.
    /// Writes the record aside and gives it the name, in one step. Gives the stamp of the file.
    FileStamp WriteRecord(const QString& path, const QByteArray& content, QStringList& setAside);
    /// Writes the file new; what is not a file at its name goes to "Unreadable" first.
    void WriteNew(const QString& path, const QByteArray& content, QStringList& setAside) const;
    [[nodiscard]] QByteArray ReadBytes(const QString& path) const;
    void PromoteNow(Validator validate, const QString& tempFileName, const QString& filename,
                    const QString& folder) const;

    Runtime& runtime_;
    FileSystem& files_;
    const LocalFolder local_;
    Mutex turn_;
    CurveTexts curveTexts_;
};

}  // namespace Quorvalette
