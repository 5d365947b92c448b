/*
 * Finds wavelength tokens in an equation by a plain scan from left to right. FindToken returns one
 * token at a time, and a caller goes on by passing the end of the last one as the new start, as
 * TokenWavelengths does for each letter.
 */
#include "calculations/WavelengthTokens.hpp"

#include <QString>

namespace Quorvalette {

std::optional<WavelengthToken> FindToken(QStringView text, char letter, qsizetype from) {
    const QChar upper = QLatin1Char(letter);
    const QChar lower = upper.toLower();
    // A letter at the very end has no digit after it, so the scan stops one character early.
    for (qsizetype at = from; at + 1 < text.size(); ++at) {
        if ((text[at] != upper && text[at] != lower) || !text[at + 1].isDigit()) {
            continue;
        }
        qsizetype end = at + 1;
        // Takes the whole run of digits and nothing more: "R700.5" gives R700 and leaves ".5" in
        // the text.
        while (end < text.size() && text[end].isDigit()) {
            ++end;
        }
        bool readable = false;
        const int nm = text.sliced(at + 1, end - at - 1).toInt(&readable);
        return WavelengthToken{at, end - at, readable ? std::optional(nm) : std::nullopt};
    }
    return std::nullopt;
}

std::vector<int> TokenWavelengths(QStringView equation) {
    std::vector<int> wavelengths;
    for (const char letter : {'T', 'R', 'A'}) {
        for (auto token = FindToken(equation, letter); token;
             token = FindToken(equation, letter, token->position + token->length)) {
            // An unreadable token is passed over here without an error. "R800/T670" gives 670,
            // then 800, because T is searched first.
            if (token->nm) {
                wavelengths.push_back(*token->nm);
            }
        }
    }
    return wavelengths;
}

}  // namespace Quorvalette
