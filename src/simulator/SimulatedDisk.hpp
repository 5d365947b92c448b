#pragma once

#include <QSet>

#include <atomic>
#include <mutex>

#include "platform/linux/LinuxFileSystem.hpp"

namespace Quorvalette::Simulation {

/// The real files, on a disk that fails when told to.
class SimulatedDisk final : public LinuxFileSystem {
public:
    /// On a full disk a write gets half way and fails; renaming and removing still work.
    void SetFull(bool full) { full_ = full; }

    /// Fails the `n`th operation from now on, counting from 1; a write gets half way. Asking
    /// whether a file exists or is in use does not count.
    void FailOperation(int n) { countdown_ = n; }
    [[nodiscard]] bool IsFailurePending() const { return countdown_ > 0; }

    /// Every operation in or below an absent folder fails, as on a drive that was pulled out.
    void SetPresent(const QString& folder, bool present);

    /// Spares a test the wait for the real disk.
    void SkipSyncs() { syncs_ = false; }

    QByteArray Read(const QString& path, Links links = Links::Refuse) override;
    QByteArray ReadTail(const QString& path, qsizetype count) override;
    void WritePieces(const QString& path, const ByteSource& produce) override;
    void Rename(const QString& from, const QString& to) override;
    void Remove(const QString& path) override;
    void RemoveTree(const QString& path) override;
    void CreateFolder(const QString& path) override;
    void SyncFolder(const QString& path) override;
    QStringList ListFiles(const QString& folder) override;
    QString SetAside(const QString& path, const QString& aside) override;
    QStringList SetAsideStrays(const QString& folder, const QString& aside) override;

private:
    [[nodiscard]] bool Syncs() const override { return syncs_; }
    bool FailsNow();
    void RequirePresent(const QString& path);
    void Operate(const QString& path);

    std::atomic<bool> full_ = false;
    std::atomic<bool> syncs_ = true;
    std::atomic<qint64> countdown_ = 0;
    std::mutex absentMutex_;
    QSet<QString> absent_;
};

}  // namespace Quorvalette::Simulation
