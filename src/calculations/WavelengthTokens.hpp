#pragma once

#include <QStringView>

#include <optional>
#include <vector>

namespace Quorvalette {

/// R, T or A in either case, directly followed by a wavelength in whole nanometres. Nothing need
/// stand before the letter, so "PAR2" holds one.
struct WavelengthToken {
    qsizetype position = 0;
    qsizetype length = 0;

    /// Empty when the digits are too many, or of another script.
    std::optional<int> nm;
};

/// The first token of one upper-case `letter` that begins at `from` or later.
std::optional<WavelengthToken> FindToken(QStringView text, char letter, qsizetype from = 0);

/// The wavelength of every readable token, repeats included: those of T, then R, then A.
std::vector<int> TokenWavelengths(QStringView equation);

}  // namespace Quorvalette
