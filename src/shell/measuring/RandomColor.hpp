#pragma once

#include <QColor>

#include <random>

namespace Quorvalette {

/// A translucent colour for a curve, dark enough to be seen on white.
QColor CreateRandomColor(std::mt19937_64& random);

}  // namespace Quorvalette
