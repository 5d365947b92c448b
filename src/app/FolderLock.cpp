#include "app/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>

#include <cerrno>
#include <utility>

#include "model/LocalFolder.hpp"
#include "model/Xml.hpp"
#include "model/XmlIO.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {
namespace {

/// Not handed on to the formula process or a script, which could outlive the program.
int OpenFolder(const QString& folder) {
    return open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

FolderLock::FolderLock(QString folder) : folder_(std::move(folder)) {
    Take();
}

// Two programs that start at once on a new folder may both make it; one of them gets the lock.
void FolderLock::Take() {
    // Without a folder nothing can be stored, and nobody is to be kept out.
    if (!QDir().mkpath(folder_)) {
        return;
    }
    const std::optional<int> descriptor = Lock(folder_);
    if (!descriptor) {
        throw FolderInUse(InUseText(folder_));
    }
    descriptor_ = *descriptor;
}

bool FolderLock::TakeAgain() {
    if (!QFileInfo(folder_).isDir()) {
        return false;
    }
    const std::optional<int> descriptor = Lock(folder_);
    if (!descriptor) {
        return false;
    }
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
    descriptor_ = *descriptor;
    return true;
}

std::optional<int> FolderLock::Lock(const QString& folder) {
    const int descriptor = OpenFolder(folder);
    if (descriptor < 0) {
        return -1;
    }
    int result = 0;
    do {
        result = flock(descriptor, LOCK_EX | LOCK_NB);
    } while (result < 0 && errno == EINTR);
    if (result == 0) {
        return descriptor;
    }
    // A file system that keeps no locks has to do without.
    const bool taken = errno == EWOULDBLOCK;
    close(descriptor);
    if (taken) {
        return std::nullopt;
    }
    return -1;
}

FolderLock::~FolderLock() {
    if (descriptor_ >= 0) {
        close(descriptor_);
    }
}

QString FolderLock::InUseText(const QString& folder) {
    LinuxFileSystem files;
    QString language;
    const QString main = LocalFolder::kSettingsFile;
    for (const QString& name : {main, XmlIO::BackupName(main)}) {
        try {
            language = ReadXml<AppSettings>(files.Read(folder + "/" + name)).Language;
            break;
        } catch (const Failure&) {
            continue;
        }
    }
    const auto texts =
        StringResources::Load(StringResources::Languages().contains(language) ? language : "en-US");
    return texts.value("FolderInUse/Text").arg(folder);
}

}  // namespace Quorvalette
