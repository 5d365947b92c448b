#pragma once

#include <QLatin1StringView>
#include <QStringView>

/// The names of the measurement modes, as settings, records and file names hold them.
namespace Quorvalette::Modes {

inline constexpr QLatin1StringView Reflectance{"Reflectance"};
inline constexpr QLatin1StringView Transmittance{"Transmittance"};
inline constexpr QLatin1StringView Absorbance{"Absorbance"};
inline constexpr QLatin1StringView ScopeReflectance{"Scope(Reflectance)"};
inline constexpr QLatin1StringView ScopeTransmittance{"Scope(Transmittance)"};

/// What a measurement taken in either scope mode calls itself.
inline constexpr QLatin1StringView Scope{"Scope"};

/// Whether a chosen mode shows raw counts, of which nothing is saved.
inline bool ShowsRawCounts(QStringView mode) {
    return mode == ScopeReflectance || mode == ScopeTransmittance;
}

}  // namespace Quorvalette::Modes
