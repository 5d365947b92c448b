/*
 * Chooses the one text to show from three states kept side by side: a loss, a missing data folder
 * and an obstacle of the engine, in that order of rank.
 */
#include "shell/measuring/StatusText.hpp"

#include "model/FaultText.hpp"

namespace Quorvalette {

StatusText::StatusText(const Spectrometer& engine) {
    connect(&engine, &Spectrometer::ObstacleChanged, this, [this](Spectrometer::Obstacle obstacle) {
        obstacle_ = obstacle;
        emit changed();
    });
}

QString StatusText::Key() const {
    // A loss only covers the others: once it is dismissed, a folder that is still missing shows
    // again.
    if (TellsOfLoss()) {
        return loss_;
    }
    if (storageMissing_) {
        return "DataFolderGone/Text";
    }
    if (obstacle_ == Spectrometer::Obstacle::None) {
        return {};
    }
    return obstacle_ == Spectrometer::Obstacle::Lamps ? "WaitingForLamps/Text"
                                                      : "WaitingForSpectrometer/Text";
}

void StatusText::ShowNotSaved(FileFault fault) {
    SetLoss("MeasurementNotSaved/Text", FaultKey(fault));
}

void StatusText::SetStorageMissing(bool missing) {
    // Repeated reports of the same state raise no signal.
    if (std::exchange(storageMissing_, missing) != missing) {
        emit changed();
    }
}

void StatusText::SetLoss(const QString& key, const QString& detail) {
    loss_ = key;
    detail_ = detail;
    emit changed();
}

}  // namespace Quorvalette
