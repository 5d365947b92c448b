/*
 * Rewrites an equation by putting measured numbers in place of tokens such as R700. There is one
 * pass for each letter, R, then T, then A, and a pass reads the text the pass before it left. A
 * pass copies the text between tokens and looks up a value for each token in the spectrum of its
 * letter. The lookup needs an index from whole nanometres to pixels, which is built on first use
 * of a wavelength table and kept in the object for later calls.
 */
#include "calculations/Substitution.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>

#include "calculations/WavelengthTokens.hpp"
#include "model/Modes.hpp"
#include "runtime/Failure.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

// When this many tables are indexed, the one built first makes way for the next; being used again
// does not save it.
constexpr std::size_t kMaxTables = 16;

/// A text that the engine reads back as the very same value, also behind a minus sign.
QString Literal(double value) {
    QString text;
    if (value == 0 || !std::isfinite(value)) {
        text = NumberText(value);
    } else {
        std::array<char, kNumberTextSize> buffer{};
        char* const end =
            std::to_chars(buffer.begin(), buffer.end(), value, std::chars_format::general).ptr;
        std::replace(buffer.begin(), end, 'e', 'E');
        text = QLatin1StringView(buffer.data(), end);
    }
    // Without the brackets, "1-R700" with a value of -0.5 would become "1--0.5", which JavaScript
    // cannot read as a subtraction.
    return value < 0 ? "(" + text + ")" : text;
}

}  // namespace

QString Substitution::ReplaceWavelengthsWithValues(const MeasurementRecord& measurement,
                                                   const QString& formula) {
    if (measurement.Mode.isNull()) {
        return formula;
    }
    // The check wants the capital letter, although tokens are found in either case: in a
    // reflectance mode "r700" alone gives "0".
    if ((measurement.Mode.contains(Modes::Reflectance) && !formula.contains('R')) ||
        (measurement.Mode.contains(Modes::Transmittance) && !formula.contains('T'))) {
        return "0";
    }
    // A number put in by one pass can complete a token for the next. "TR700" with 0.5 at 700 nm
    // becomes "T0.5", in which the T pass then finds T0.
    QString text = GetResults('R', measurement.ReflectanceData, formula);
    text = GetResults('T', measurement.TransmittanceData, text);
    return GetResults('A', measurement.AbsorbanceData, text);
}

// In one pass, so that its time grows with the text and not with its square.
QString Substitution::GetResults(char letter, const std::optional<SpectrometerData>& data,
                                 const QString& formula) {
    QString text;
    text.reserve(formula.size());
    qsizetype from = 0;
    while (const auto token = FindToken(formula, letter, from)) {
        text += QStringView(formula).sliced(from, token->position - from);
        // Too many digits still make a token, so that the failure can quote it as it stands in the
        // equation.
        if (!token->nm) {
            throw Failure("No wavelength: " + formula.sliced(token->position, token->length));
        }
        AppendValue(text, letter, data, *token->nm);
        from = token->position + token->length;
    }
    text += QStringView(formula).sliced(from);
    return text;
}

// Adds the value of one token to the output, and may take back the last letter already written
// there. A missing spectrum counts as 0 for every wavelength.
void Substitution::AppendValue(QString& text, char letter,
                               const std::optional<SpectrometerData>& data, int nm) {
    const QChar upper = QLatin1Char(letter);
    QString literal = Literal(data ? GetAverageValueForWavelength(letter, *data, nm) : 0);
    // With the letter before it, the number's digits form a token again, as they would in the
    // text, and are replaced the same way.
    for (;;) {
        const auto digits = std::ranges::find_if_not(literal, [](QChar c) { return c.isDigit(); }) -
                            literal.begin();
        // A negative literal begins with a bracket, so it has no leading digits and ends the loop
        // at once.
        if (digits == 0 || text.isEmpty() || text.back().toUpper() != upper) {
            break;
        }
        bool readable = false;
        const int again = QStringView(literal).first(digits).toInt(&readable);
        if (!readable) {
            throw Failure(QString("No wavelength: ") + text.back() + literal.first(digits));
        }
        // For "RR700" with 450.5 at 700 nm, the first R and 450 form R450: the R goes, and the
        // value at 450 nm is put before ".5". Every round takes a letter from the text, so the
        // loop ends.
        text.chop(1);
        literal = Literal(data ? GetAverageValueForWavelength(letter, *data, again) : 0) +
                  literal.sliced(digits);
    }
    text += literal;
}

double Substitution::GetAverageValueForWavelength(char letter, const SpectrometerData& data,
                                                  int nm) {
    const WavelengthIndexes& indexes = IndexesOf(data.Wavelengths);
    const auto pixels = indexes.pixels.constFind(nm);
    // The ends are compared unrounded. In a table that starts at 400.3, nm 400 gives 0, though
    // that pixel is filed under 400.
    if (nm < indexes.shortest || nm > indexes.longest || pixels == indexes.pixels.cend()) {
        return 0;
    }
    // Pixels are filed in ascending order, so checking the last one covers them all.
    if (pixels->back() >= data.AdjustedValues.size()) {
        throw Failure("The spectrum has fewer values than wavelengths.");
    }
    double sum = 0;
    for (const std::size_t pixel : *pixels) {
        sum += data.AdjustedValues[pixel];
    }
    // The division is done in single precision. For A the logarithm is taken after averaging, so a
    // mean of 100 gives 2, and a mean of 0 stays 0 instead of becoming minus infinity.
    const double mean = static_cast<float>(sum) / static_cast<float>(pixels->size());
    return letter == 'A' && mean != 0 ? std::log10(mean) : mean;
}

// Finds the index of a table by its contents, or builds it. The reference holds until that entry
// is dropped, since adding at the front of a deque leaves references to other elements valid.
const Substitution::WavelengthIndexes& Substitution::IndexesOf(const Samples& table) {
    const auto known = std::ranges::find(wavelengthIndexes_, table, &WavelengthIndexes::table);
    if (known != wavelengthIndexes_.end()) {
        return *known;
    }
    // The minimum and maximum of an empty range are undefined, so this has to come before minmax.
    if (table.empty()) {
        throw Failure("The spectrum has no wavelengths.");
    }
    if (wavelengthIndexes_.size() == kMaxTables) {
        wavelengthIndexes_.pop_back();
    }
    const auto [shortest, longest] = std::ranges::minmax(table.View());
    WavelengthIndexes indexes{table, shortest, longest, {}};
    for (std::size_t pixel = 0; pixel < table.size(); ++pixel) {
        // A damaged file can hold any number, or none.
        if (std::abs(table[pixel]) < std::numeric_limits<int>::max()) {
            // The cast cuts off the fraction: 700.2 and 700.8 both go under 700 and are averaged
            // later. The test above also turns away NaN, since converting such numbers to int is
            // undefined.
            indexes.pixels[static_cast<int>(table[pixel])].push_back(pixel);
        }
    }
    return wavelengthIndexes_.emplace_front(std::move(indexes));
}

}  // namespace Quorvalette
