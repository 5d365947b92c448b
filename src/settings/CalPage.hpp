#pragma once

#include <QObject>

#include <memory>

#include "settings/CalibrationRun.hpp"

namespace Quorvalette {

class DeviceProfile;
class GraphSettings;
class Runtime;
class StringResources;

/// The calibration wizard: tells the operator what to place at the optics, and how far it has got.
class CalPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString header READ Header NOTIFY changed)
    Q_PROPERTY(QString instructions READ Instructions NOTIFY changed)
    Q_PROPERTY(QString failure READ FailureText NOTIFY changed)
    Q_PROPERTY(int progress READ Progress NOTIFY changed)
    Q_PROPERTY(int step READ Step NOTIFY changed)
    Q_PROPERTY(bool busy READ IsBusy NOTIFY changed)
    Q_PROPERTY(bool done READ IsDone NOTIFY changed)

public:
    CalPage(Runtime& runtime, const StringResources& strings, const DeviceProfile& device,
            Spectrometer& spectrometer, SettingsStore& store, const GraphSettings& graphSettings);

    /// Begins at the first step. A pass that was under way is abandoned.
    Q_INVOKABLE void restart();
    Q_INVOKABLE void proceed();

    /// The operator has left the page: the pass is abandoned, and its step in progress stopped.
    Q_INVOKABLE void leave();

    [[nodiscard]] QString Header() const;
    [[nodiscard]] QString Instructions() const;

    /// Empty unless the last attempt failed.
    [[nodiscard]] QString FailureText() const;

    /// In per cent.
    [[nodiscard]] int Progress() const;

    /// Which of the continue buttons is shown, from 1; 0 when none is.
    [[nodiscard]] int Step() const;

    [[nodiscard]] bool IsBusy() const { return run_->IsBusy(); }
    [[nodiscard]] bool IsDone() const {
        return run_->CurrentStage() == CalibrationRun::Stage::Done;
    }

signals:
    void changed();

private:
    struct View;
    [[nodiscard]] View CurrentView() const;

    Runtime& runtime_;
    const StringResources& strings_;
    const DeviceProfile& device_;
    Spectrometer& spectrometer_;
    SettingsStore& store_;
    const GraphSettings& graphSettings_;
    std::shared_ptr<CalibrationRun> run_;
};

}  // namespace Quorvalette
