#pragma once

#include <vector>

#include "model/Records.hpp"

namespace Quorvalette {

/// Every file repeats the wavelength table and the calibration curves. The pool remembers the
/// ones it saw last, so that the records read from those files hold each only once.
class SamplePool {
public:
    void Share(MeasurementRecord& measurement);

private:
    void Share(Samples& samples);

    std::vector<Samples> recent_;  ///< The most recently seen first.
};

}  // namespace Quorvalette
