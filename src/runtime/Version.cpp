/*
 * Hands out the version text that the QUORVALETTE_VERSION macro holds at compile time.
 */
#include "runtime/Version.hpp"

namespace Quorvalette {

QString GetAppVersion() {
    return QUORVALETTE_VERSION;
}

}  // namespace Quorvalette
