#pragma once

#include <QHash>
#include <QString>

#include <deque>
#include <vector>

#include "model/Records.hpp"

namespace Quorvalette {

/// Turns an equation into JavaScript by putting a measurement's values in place of its tokens.
class Substitution {
public:
    /// "0" when the equation lacks the letter of the measurement's mode, and the equation itself
    /// when there is no mode. Throws Failure for a token or a spectrum that cannot be read.
    QString ReplaceWavelengthsWithValues(const MeasurementRecord& measurement,
                                         const QString& formula);

private:
    /// Which pixels of one wavelength table fall on a whole nanometre.
    struct WavelengthIndexes {
        Samples table;
        double shortest = 0;
        double longest = 0;
        QHash<int, std::vector<std::size_t>> pixels;
    };

    QString GetResults(char letter, const std::optional<SpectrometerData>& data,
                       const QString& formula);
    void AppendValue(QString& text, char letter, const std::optional<SpectrometerData>& data,
                     int nm);
    double GetAverageValueForWavelength(char letter, const SpectrometerData& data, int nm);
    const WavelengthIndexes& IndexesOf(const Samples& table);

    // Files from another instrument bring another table.
    std::deque<WavelengthIndexes> wavelengthIndexes_;
};

}  // namespace Quorvalette
