#pragma once

#include <QObject>

#include "instrument/spectrometer/Spectrometer.hpp"
#include "platform/FileSystem.hpp"

namespace Quorvalette {

/// The short text that tells the operator why a measurement does not come, or was not kept.
class StatusText : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString key READ Key NOTIFY changed)
    Q_PROPERTY(bool loss READ TellsOfLoss NOTIFY changed)

    /// The key of a sentence that follows, with the cause of a loss; empty when there is none.
    Q_PROPERTY(QString detail READ Detail NOTIFY changed)

public:
    explicit StatusText(const Spectrometer& engine);

    /// Of the string resource; empty when all is well.
    [[nodiscard]] QString Key() const;
    [[nodiscard]] bool TellsOfLoss() const { return !loss_.isEmpty(); }
    [[nodiscard]] QString Detail() const { return TellsOfLoss() ? detail_ : QString(); }

    // A loss stays on the screen until it is tapped or the operator measures again.
    void ShowNotSaved(FileFault fault);
    void ShowStepMissed() { SetLoss("SeriesStepMissed/Text"); }
    void ShowEmptySeries() { SetLoss("SeriesIsEmpty/Text"); }
    Q_INVOKABLE void dismiss() { SetLoss({}); }

    /// While the data folder is gone, as when its drive was taken out, nothing can be saved.
    void SetStorageMissing(bool missing);

signals:
    void changed();

private:
    void SetLoss(const QString& key, const QString& detail = {});

    Spectrometer::Obstacle obstacle_ = Spectrometer::Obstacle::None;
    bool storageMissing_ = false;
    QString loss_;
    QString detail_;
};

}  // namespace Quorvalette
