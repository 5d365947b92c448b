/*
 * Turns the state of one export into properties that the screen binds to. The private Window value
 * is the single source for the header, failure and progress properties, so a change to any of them
 * is announced by the one signal windowChanged. The invokable actions return nothing, and the work
 * behind them is declared as Task coroutines that gather a batch, find a target and write files.
 */
#pragma once

#include <QObject>

#include "exports/ExportData.hpp"
#include "instrument/ThrottledLog.hpp"
#include "model/Selection.hpp"
#include "runtime/Mutex.hpp"

namespace Quorvalette {

class Drives;
class FormulaEvaluator;
class LocalFolder;
class Orchalune;
class StringResources;
struct Platform;

/// The export flyout and the export window. An action sends out what is selected at the tap;
/// actions that overlap take turns.
class ExportActions : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool driveDetected MEMBER driveDetected_ NOTIFY driveDetectedChanged)
    Q_PROPERTY(bool windowVisible READ WindowVisible NOTIFY windowChanged)
    Q_PROPERTY(QString header READ Header NOTIFY windowChanged)
    Q_PROPERTY(bool failed READ Failed NOTIFY windowChanged)
    Q_PROPERTY(bool progressVisible READ ProgressVisible NOTIFY windowChanged)
    Q_PROPERTY(int progress READ Progress NOTIFY windowChanged)
    Q_PROPERTY(int progressMaximum READ ProgressMaximum CONSTANT)

public:
    /// Where the exported values come from.
    struct Sources {
        // The members here are references apart from the callback, so what they refer to must
        // outlive the ExportActions that keeps a Sources.
        const SelectedMeasurements& measurements;
        /// Gives the selected measurements as their files hold them now.
        std::function<Task<std::vector<MeasurementPtr>>(std::vector<MeasurementPtr>)> asOnDisk;
        const SelectedCalculations& calculations;
        FormulaEvaluator& evaluator;
        const DeviceProfile& device;
    };

    ExportActions(Runtime& runtime, const Platform& platform, const LocalFolder& folder,
                  Orchalune& orchalune, Sources sources, const StringResources& strings);

    Q_INVOKABLE [[nodiscard]] bool hasSelection() const;
    Q_INVOKABLE void checkForUsb();
    Q_INVOKABLE void exportToLocalStorage();
    Q_INVOKABLE void exportToDrive();
    Q_INVOKABLE void upload();

    // An empty header means that there is no window, so a Window that is to be seen needs a header
    // text.
    [[nodiscard]] bool WindowVisible() const { return !window_.header.isEmpty(); }
    [[nodiscard]] const QString& Header() const { return window_.header; }
    [[nodiscard]] bool Failed() const { return window_.failed; }
    [[nodiscard]] bool ProgressVisible() const { return window_.progress.has_value(); }
    // Gives 0 without progress, so a binding has a number even while the bar is hidden;
    // ProgressVisible tells that case from a real 0.
    [[nodiscard]] int Progress() const { return window_.progress.value_or(0); }
    static int ProgressMaximum() { return kSteps; }

signals:
    void driveDetectedChanged();
    void windowChanged();

private:
    /// The results, and four files.
    static constexpr int kSteps = 5;

    // A default Window is the hidden one: no header, no progress and no failure.
    struct Window {
        QString header;
        // Empty hides the bar, which is different from 0, a visible bar that has not moved yet.
        std::optional<int> progress;
        bool failed = false;
    };

    Task<> CheckforUSB();
    Task<> ExportWork(ExportTarget::Kind kind);
    Task<> UploadWork();
    Task<ExportBatch> CollectSelection();
    Task<ExportTarget> FindTarget(ExportTarget::Kind kind);
    // Target and batch come by value, so the coroutine owns them while it is suspended and a later
    // change of the selection cannot reach them.
    Task<std::optional<FileFault>> WriteFiles(ExportTarget target, ExportBatch batch);
    Task<> ShowOutcome(Window outcome, Duration time);
    void Show(Window window);

    Runtime& runtime_;
    FileSystem& files_;
    Drives& drives_;
    const LocalFolder& folder_;
    Orchalune& orchalune_;
    Sources sources_;
    const StringResources& strings_;
    ThrottledLog driveLog_;
    Mutex turn_;
    Window window_;
    bool driveDetected_ = false;
};

}  // namespace Quorvalette
