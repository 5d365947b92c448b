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
    if (TellsOfLoss() || obstacle_ == Spectrometer::Obstacle::None) {
        return loss_;
    }
    return obstacle_ == Spectrometer::Obstacle::Lamps ? "WaitingForLamps/Text"
                                                      : "WaitingForSpectrometer/Text";
}

void StatusText::ShowNotSaved(FileFault fault) {
    SetLoss("MeasurementNotSaved/Text", FaultKey(fault));
}

void StatusText::SetLoss(const QString& key, const QString& detail) {
    loss_ = key;
    detail_ = detail;
    emit changed();
}

}  // namespace Quorvalette
