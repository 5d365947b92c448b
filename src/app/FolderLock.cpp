#include "app/FolderLock.hpp"

#include <fcntl.h>
#include <sys/file.h>
#include <unistd.h>

#include <QDir>

#include <cerrno>
#include <cstring>

#include "model/LocalFolder.hpp"
#include "model/Xml.hpp"
#include "model/XmlIO.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {
namespace {

int OpenFolder(const QString& folder) {
    if (!QDir().mkpath(folder)) {
        throw Failure("Cannot make the data folder " + folder);
    }
    // Not handed on to the formula process or a script, which could outlive the program.
    const int descriptor =
        open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (descriptor < 0) {
        throw Failure(QString("Cannot open the data folder %1: %2").arg(folder, strerror(errno)));
    }
    return descriptor;
}

}  // namespace

FolderLock::FolderLock(const QString& folder) : descriptor_(OpenFolder(folder)) {
    int result = 0;
    do {
        result = flock(descriptor_, LOCK_EX | LOCK_NB);
    } while (result < 0 && errno == EINTR);
    if (result < 0) {
        const int error = errno;
        close(descriptor_);
        if (error == EWOULDBLOCK) {
            throw FolderInUse(InUseText(folder));
        }
        throw Failure(QString("Cannot lock the data folder %1: %2").arg(folder, strerror(error)));
    }
}

FolderLock::~FolderLock() {
    close(descriptor_);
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
