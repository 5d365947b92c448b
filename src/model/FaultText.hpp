#pragma once

#include <QString>

#include "platform/FileSystem.hpp"

namespace Quorvalette {

/// The sentence that tells the operator why a file could not be written, and what to change.
inline QString FaultKey(FileFault fault) {
    switch (fault) {
        case FileFault::NoRoom:
            return "FaultNoRoom/Text";
        case FileFault::NoAccess:
            return "FaultNoAccess/Text";
        case FileFault::Gone:
            return "FaultGone/Text";
        case FileFault::DriveMissing:
            return "FaultDriveMissing/Text";
        case FileFault::Occupied:
            return "FaultOccupied/Text";
        case FileFault::Other:
            break;
    }
    return "FaultOther/Text";
}

}  // namespace Quorvalette
