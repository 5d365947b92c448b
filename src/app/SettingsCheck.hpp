#pragma once

#include "model/Records.hpp"

namespace Quorvalette {

struct Core;
class DeviceProfile;

/// The settings that a run begins with: what is missing is filled in, what makes no sense is
/// replaced, and the series is switched off.
AppSettings StartingSettings(AppSettings stored, const DeviceProfile& device);

/// Repairs the settings just read and puts them in force. Whatever reads them afresh each time, as
/// the engine does with the calibration, needs no telling.
void CheckData(Core& core);

}  // namespace Quorvalette
