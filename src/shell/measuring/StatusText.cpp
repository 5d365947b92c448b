#include "shell/measuring/StatusText.hpp"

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

void StatusText::SetLoss(const QString& key) {
    loss_ = key;
    emit changed();
}

}  // namespace Quorvalette
