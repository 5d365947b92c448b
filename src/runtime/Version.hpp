#pragma once

#include <QString>

namespace Quorvalette {

/// Major, minor, build and revision, joined by points.
QString GetAppVersion();

}  // namespace Quorvalette
