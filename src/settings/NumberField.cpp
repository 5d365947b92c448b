#include "settings/NumberField.hpp"

#include <algorithm>

namespace Quorvalette {

std::optional<int> NumberField::Value() const {
    bool isNumber = false;
    const int value = text_.toInt(&isNumber);
    return isNumber ? std::optional(value) : std::nullopt;
}

void NumberField::Show(const QString& text) {
    text_ = text;
    emit textChanged();
}

void NumberField::edit(const QString& typed) {
    const bool allDigits = std::ranges::all_of(typed, [](QChar c) { return c >= '0' && c <= '9'; });
    if (!allDigits || (limits_.largest && typed.toDouble() > *limits_.largest)) {
        Show(text_);
        return;
    }
    Show(limits_.digits ? typed.left(*limits_.digits) : typed);
    emit Edited();
}

}  // namespace Quorvalette
