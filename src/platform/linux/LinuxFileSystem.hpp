/*
 * Declares the Linux implementation of FileSystem, from reading and writing to setting files aside
 * and watching folders. StampOf and Read refuse links unless the caller passes another Links
 * value.
 */
#pragma once

#include "platform/FileSystem.hpp"

namespace Quorvalette {

/// Files through the POSIX calls, so that every error is seen and every sync is real.
class LinuxFileSystem : public FileSystem {
public:
    bool Exists(const QString& path) override;
    bool IsLink(const QString& path) override;
    // Default arguments follow the static type of the object, so a call through FileSystem takes
    // the base's default, not this one. The two should stay equal, here and at Read.
    std::optional<FileStamp> StampOf(const QString& path, Links links = Links::Refuse) override;
    FileUse IsFileinUse(const QString& path) override;
    QByteArray Read(const QString& path, Links links = Links::Refuse) override;
    QByteArray ReadTail(const QString& path, qsizetype count) override;
    void WritePieces(const QString& path, const ByteSource& produce) override;
    void Overwrite(const QString& path, const QByteArray& content) override;
    void Rename(const QString& from, const QString& to) override;
    void Remove(const QString& path) override;
    void RemoveTree(const QString& path) override;
    void CreateFolder(const QString& path) override;
    void SyncFolder(const QString& path) override;
    QStringList ListFiles(const QString& folder) override;
    QString SetAside(const QString& path, const QString& aside) override;
    QStringList SetAsideStrays(const QString& folder, const QString& aside) override;
    std::unique_ptr<FolderWatch> Watch(const QString& folder,
                                       std::function<void()> changed) override;

private:
    // Private but virtual: a derived class can still override it, though it cannot call this
    // version.
    [[nodiscard]] virtual bool Syncs() const { return true; }
};

}  // namespace Quorvalette
