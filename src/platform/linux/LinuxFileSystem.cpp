#include "platform/linux/LinuxFileSystem.hpp"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QFileSystemWatcher>

#include <algorithm>
#include <csignal>
#include <ctime>
#include <filesystem>
#include <limits>
#include <optional>

#include "runtime/Failure.hpp"

namespace Quorvalette {
namespace {

namespace fs = std::filesystem;

// Far above any record; a stray huge file must not exhaust the memory.
constexpr qsizetype kLargestRead = 256 << 20;

void Check(std::error_code error, const char* action, const QString& path) {
    if (error) {
        throw FileFailure(QString("Cannot %1 %2: %3").arg(action, path, error.message().c_str()),
                          FaultOfError(error.value()));
    }
}

/// Makes a system call, again when a signal interrupts it, and throws when it fails.
template <typename Call>
auto Checked(const char* action, const QString& path, Call call) {
    auto result = call();
    while (result < 0 && errno == EINTR) {
        result = call();
    }
    Check({result < 0 ? errno : 0, std::generic_category()}, action, path);
    return result;
}

fs::path Native(const QString& path) {
    return path.toStdString();
}

/// A name that only UTF-8 can give, which a QString can carry there and back.
bool IsUtf8(const std::string& name) {
    return QString::fromStdString(name).toStdString() == name;
}

/// What a link or a file with a name that is not UTF-8 is, and so why it is set aside.
std::optional<QString> StrayKind(const fs::directory_entry& entry) {
    std::error_code vanished;
    if (entry.is_symlink(vanished)) {
        return "a link";
    }
    if (!IsUtf8(entry.path().filename()) && entry.is_regular_file(vanished)) {
        return "named in no UTF-8";
    }
    return std::nullopt;
}

class OpenFile {
public:
    // Without O_NONBLOCK, a pipe that took a file's name would block the worker for ever.
    OpenFile(const QString& path, int flags)
        : path_(path), descriptor_(Checked("open", path, [&] {
              return open(Native(path).c_str(), flags | O_CLOEXEC | O_NONBLOCK, 0666);
          })) {}
    ~OpenFile() { close(descriptor_); }
    Q_DISABLE_COPY_MOVE(OpenFile)

    /// Refuses what is not a regular file, such as a pipe or a device that took a file's name.
    const OpenFile& Regular() const {
        struct stat status {};
        Checked("examine", path_, [&] { return fstat(descriptor_, &status); });
        if (!S_ISREG(status.st_mode)) {
            throw FileFailure(path_ + " is not a regular file", FileFault::Other);
        }
        return *this;
    }

    [[nodiscard]] QByteArray ReadTail(qsizetype count) const {
        struct stat status {};
        Checked("examine", path_, [&] { return fstat(descriptor_, &status); });
        const qsizetype size = std::min<qsizetype>(status.st_size, count);
        if (size > kLargestRead) {
            Check(std::make_error_code(std::errc::file_too_large), "read", path_);
        }
        QByteArray bytes(size, Qt::Uninitialized);
        for (qsizetype done = 0; done < bytes.size();) {
            const auto received = Checked("read", path_, [&] {
                return pread(descriptor_, bytes.data() + done, size - done,
                             status.st_size - size + done);
            });
            done += received;
            if (received == 0) {
                bytes.truncate(done);
            }
        }
        return bytes;
    }

    void Write(QByteArrayView bytes) const {
        while (!bytes.isEmpty()) {
            bytes = bytes.sliced(Checked(
                "write", path_, [&] { return write(descriptor_, bytes.data(), bytes.size()); }));
        }
    }

    /// The kernel refuses a read lease while a writer has the file open. A writer that comes during
    /// the lease raises a signal here, so one is chosen that is ignored. Only the owner of a file,
    /// or a program with the right to lease any, gets an answer; the others are told "no access".
    [[nodiscard]] FileUse Use() const {
        FileUse use{.writer = FileUse::Writer::Unknown};
        if (fcntl(descriptor_, F_SETSIG, SIGURG) == 0) {
            if (fcntl(descriptor_, F_SETLEASE, F_RDLCK) == 0) {
                use.writer = FileUse::Writer::None;
            } else if (errno == EAGAIN) {
                use.writer = FileUse::Writer::Some;
            }
        }
        struct stat status {};
        Checked("examine", path_, [&] { return fstat(descriptor_, &status); });
        timespec now{};
        clock_gettime(CLOCK_REALTIME, &now);
        const auto nanoseconds = [](const timespec& time) {
            return std::chrono::seconds(time.tv_sec) + std::chrono::nanoseconds(time.tv_nsec);
        };
        use.size = status.st_size;
        use.changedAt = nanoseconds(status.st_ctim);
        use.sinceChange = nanoseconds(now) - use.changedAt;
        return use;
    }

    void Sync() const {
        Checked("sync", path_, [&] { return fsync(descriptor_); });
    }

private:
    QString path_;
    int descriptor_;
};

struct InotifyWatch final : FolderWatch {
    [[nodiscard]] bool IsWatching() const override { return !watcher.directories().isEmpty(); }

    QFileSystemWatcher watcher;
};

/// The name itself, or it followed by " (2)", " (3)" and so on, whichever nothing stands at.
QString UnusedName(const QString& wanted) {
    QString name = wanted;
    struct stat status {};
    for (int number = 2; lstat(Native(name).c_str(), &status) == 0; ++number) {
        name = wanted + QString(" (%1)").arg(number);
    }
    return name;
}

/// A link is opened as itself, which fails, so that nothing behind it is read.
int ReadFlags(Links links) {
    return O_RDONLY | (links == Links::Refuse ? O_NOFOLLOW : 0);
}

}  // namespace

bool LinuxFileSystem::Exists(const QString& path) {
    struct stat status {};
    return lstat(Native(path).c_str(), &status) == 0;
}

bool LinuxFileSystem::IsLink(const QString& path) {
    struct stat status {};
    return lstat(Native(path).c_str(), &status) == 0 && S_ISLNK(status.st_mode);
}

std::optional<FileStamp> LinuxFileSystem::StampOf(const QString& path, Links links) {
    struct stat status {};
    const auto examine = links == Links::Follow ? stat : lstat;
    if (examine(Native(path).c_str(), &status) != 0) {
        return std::nullopt;
    }
    return FileStamp{.device = status.st_dev,
                     .inode = status.st_ino,
                     .size = status.st_size,
                     .modifiedAt = std::chrono::seconds(status.st_mtim.tv_sec) +
                                   std::chrono::nanoseconds(status.st_mtim.tv_nsec)};
}

FileUse LinuxFileSystem::IsFileinUse(const QString& path) {
    try {
        return OpenFile(path, ReadFlags(Links::Refuse)).Regular().Use();
    } catch (const Failure&) {
        return {};
    }
}

QByteArray LinuxFileSystem::Read(const QString& path, Links links) {
    return OpenFile(path, ReadFlags(links))
        .Regular()
        .ReadTail(std::numeric_limits<qsizetype>::max());
}

QByteArray LinuxFileSystem::ReadTail(const QString& path, qsizetype count) {
    return OpenFile(path, ReadFlags(Links::Refuse)).Regular().ReadTail(count);
}

void LinuxFileSystem::WritePieces(const QString& path, const ByteSource& produce) {
    // Should anything come back between the removal and the creation, the creation fails, rather
    // than write through it.
    struct stat status {};
    if (lstat(Native(path).c_str(), &status) == 0) {
        if (!S_ISREG(status.st_mode) && !S_ISLNK(status.st_mode)) {
            throw FileFailure(path + " is taken by something that is not a file",
                              FileFault::Occupied);
        }
        Remove(path);
    }
    const OpenFile file(path, O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW);
    try {
        produce([&](QByteArrayView piece) { file.Write(piece); });
        if (Syncs()) {
            file.Sync();
        }
    } catch (const std::exception&) {
        unlink(Native(path).c_str());
        throw;
    }
}

void LinuxFileSystem::Overwrite(const QString& path, const QByteArray& content) {
    OpenFile(path, O_WRONLY | O_CREAT | O_TRUNC).Write(content);
}

void LinuxFileSystem::Rename(const QString& from, const QString& to) {
    Checked("rename", from, [&] { return rename(Native(from).c_str(), Native(to).c_str()); });
}

void LinuxFileSystem::Remove(const QString& path) {
    Checked("remove", path,
            [&] { return unlink(Native(path).c_str()) == 0 || errno == ENOENT ? 0 : -1; });
}

void LinuxFileSystem::RemoveTree(const QString& path) {
    std::error_code error;
    fs::remove_all(Native(path), error);
    Check(error, "remove", path);
}

void LinuxFileSystem::CreateFolder(const QString& path) {
    std::error_code error;
    if (fs::create_directories(Native(path), error) && Syncs()) {
        // A file synced into the new folder is only as safe as the folder's own entry.
        OpenFile(path + "/..", O_RDONLY | O_DIRECTORY).Sync();
    }
    Check(error, "create", path);
}

void LinuxFileSystem::SyncFolder(const QString& path) {
    const OpenFile folder(path, O_RDONLY | O_DIRECTORY);
    if (Syncs()) {
        folder.Sync();
    }
}

QStringList LinuxFileSystem::ListFiles(const QString& folder) {
    QStringList names;
    std::error_code error;
    for (fs::directory_iterator entry(Native(folder), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        std::error_code vanished;
        if (!StrayKind(*entry) && entry->is_regular_file(vanished)) {
            names.append(QString::fromStdString(entry->path().filename()));
        }
    }
    Check(error, "list", folder);
    names.sort();
    return names;
}

QString LinuxFileSystem::SetAside(const QString& path, const QString& aside) {
    CreateFolder(aside);
    QString target = UnusedName(aside + "/" + path.sliced(path.lastIndexOf(u'/') + 1));
    Checked("set aside", path,
            [&] { return rename(Native(path).c_str(), Native(target).c_str()); });
    SyncFolder(aside);
    SyncFolder(path.left(path.lastIndexOf(u'/')));
    return target;
}

QStringList LinuxFileSystem::SetAsideStrays(const QString& folder, const QString& aside) {
    std::vector<std::pair<fs::path, QString>> strays;
    std::error_code error;
    for (fs::directory_iterator entry(Native(folder), error);
         !error && entry != fs::directory_iterator(); entry.increment(error)) {
        if (const auto kind = StrayKind(*entry)) {
            strays.emplace_back(entry->path(), *kind);
        }
    }
    Check(error, "list", folder);
    QStringList names;
    for (const auto& [path, kind] : strays) {
        CreateFolder(aside);
        const QString target = UnusedName(aside + "/" + QString::fromStdString(path.filename()));
        const QString name = QString::fromStdString(path.filename()) + " (" + kind + ")";
        Checked("set aside", name, [&] { return rename(path.c_str(), Native(target).c_str()); });
        names.append(name);
    }
    if (!names.isEmpty()) {
        SyncFolder(aside);
        SyncFolder(folder);
    }
    return names;
}

std::unique_ptr<FolderWatch> LinuxFileSystem::Watch(const QString& folder,
                                                    std::function<void()> changed) {
    auto watch = std::make_unique<InotifyWatch>();
    if (!watch->watcher.addPath(folder)) {
        throw Failure("Cannot watch " + folder);
    }
    QObject::connect(&watch->watcher, &QFileSystemWatcher::directoryChanged, std::move(changed));
    return watch;
}

}  // namespace Quorvalette
