/*
 * Compares the text with the placeholder of each language, so one stored under another language is
 * still recognised.
 */
#include "model/SerialNumber.hpp"

#include <algorithm>

#include "runtime/StringResources.hpp"

namespace Quorvalette {

bool IsSerialNumber(const QString& text) {
    return !text.isEmpty() &&
           std::ranges::none_of(StringResources::Languages(), [&](const QString& language) {
               return text == StringResources::Load(language).value(kNoSerialNumber);
           });
}

}  // namespace Quorvalette
