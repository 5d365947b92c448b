#pragma once

#include <QColor>

#include <deque>
#include <map>
#include <stdexcept>

#include "model/Records.hpp"

namespace Quorvalette {
class App;
}

namespace Quorvalette::Testing {

class Diary;

/// The application broke a promise.
class Breach : public std::runtime_error {
public:
    explicit Breach(const QString& message) : std::runtime_error(message.toStdString()) {}
};

/// A row of the measurement list as the operator sees it.
struct Row {
    QString file;
    QString date;
    QColor color;
    QString tag;
    bool marked = false;
};
using Rows = QList<Row>;

/// What has to be on the disk. It is kept from what the instrument measured and reported and from
/// what the operator asked for, and held against the real files, past the application's storage.
/// Every check throws Breach.
class Ledger {
public:
    Ledger(const QString& dataDir, Diary& diary);

    /// To be called at every start of the application.
    void Follow(App& app);

    void Deleting(const Rows& rows);
    void Tagging(const Rows& rows, const QString& tag);
    void Exporting(const Rows& rows, const QString& folder);
    void SetDiskFull(bool full);

    /// Holds at any moment: what was saved and not deleted is there, whole and unchanged.
    void Audit();

    /// Holds once the application has come to rest: what was measured was saved, and what was asked
    /// for was done, but for what a full disk excuses.
    void Balance();

    /// Before the balance at the end of a life, which may cut a deletion short.
    void ExcuseDeletions();

    /// The list must show exactly the measurements whose tags contain this text.
    void CheckListed(const Rows& rows, const QString& text) const;

    /// How many were saved and found to show the leaf truly.
    [[nodiscard]] int TrueLeaves() const { return trueLeaves_; }

private:
    struct Taken {
        MeasurementRecord record;
        bool ofLeaf;
        bool owed;  ///< Nothing but a full disk excuses that it is not saved.
    };
    struct Entry {
        MeasurementRecord record;
        QStringList tags;  ///< Those that the file may hold, the one asked for last at the end.
        bool tagOwed = false;
        bool doomed = false;
        QString checkedVersion{};
    };
    struct Export {
        Rows rows;
        QString folder;
    };

    /// How the lamps stood at one scan.
    struct Light {
        bool top;
        bool bottom;
        bool operator==(const Light&) const = default;
    };

    void Measured(const MeasurementRecord& record, bool live);
    [[nodiscard]] bool ScannedByItsLight(const MeasurementRecord& record) const;
    void CheckPossible(const QString& name, const MeasurementRecord& record);
    void Saved(const QString& name, const MeasurementRecord& record);
    void ExportEnded(bool finished);
    void Complain(const QString& message);
    void CheckFile(const QString& name, Entry& entry);
    [[nodiscard]] MeasurementRecord Read(const QString& name) const;
    [[nodiscard]] Entry* EntryOf(const Row& row);

    QString folder_;
    Diary& diary_;
    std::map<QString, Entry> entries_;
    std::map<QUuid, Taken> taken_;
    std::deque<Light> scans_;
    QList<Export> exports_;
    QString complaint_;
    bool onlyLeafScanned_ = true;
    bool diskFull_ = false;
    double fullScale_ = 0;
    int trueLeaves_ = 0;
};

}  // namespace Quorvalette::Testing
