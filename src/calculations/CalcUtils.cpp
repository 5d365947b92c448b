/*
 * Builds the list of calculation templates and keeps the operator's own calculations behind it. A
 * constant table is turned row by row into records when the object is made, with a blank template
 * in front, and the number of rows then present is stored. That number parts the list in two: rows
 * below it are fixed, rows from it on can be replaced through Offer. Grouped sorts a copy, because
 * positions in the list itself carry meaning for both methods.
 */
#include "calculations/CalcUtils.hpp"

#include <algorithm>

#include "model/Modes.hpp"

namespace Quorvalette {
namespace {

// Offer refuses this title by name, so it stays reserved even when there is no reflectance and the
// blank row was not added.
constexpr auto kCustomTitle = "Custom";

// Grouped compares categories by their text, so rows that belong together need exactly the same
// string. Another spelling would open a group of its own.
constexpr auto kPigments = "Leaf Pigments";
constexpr auto kOther = "Uncategorized";
constexpr auto kNarrowband = "Narrowband Greenness";

constexpr auto kAnthocyanin =
    "The value of this index ranges from 0 to more than 0.2. The common range for green vegetation "
    "is 0.001 to 0.1. ";
// CNDVI and NDVI both point here, so a change of wording shows in two templates.
constexpr auto kGreenness =
    "The value of this index ranges from -1 to 1. The common range for green vegetation is 0.2 to "
    "0.8.";
// CRI1 and CRI2 have separate texts because their common ranges end at different values, 12 and
// 11.
constexpr auto kCarotenoid1 =
    "The value of this index ranges from 0 to more than 15. The common range for green vegetation "
    "is 1 to 12. ";
constexpr auto kCarotenoid2 =
    "The value of this index ranges from 0 to more than 15. The common range for green vegetation "
    "is 1 to 11. ";
constexpr auto kRedEdgeRatio =
    "The value of this index ranges from 0 to 30. The common range for green vegetation is 2 to "
    "8. ";
constexpr auto kPhotochemical =
    "The value of this index ranges from -1 to 1. The common range for green vegetation is -0.2 to "
    "0.2.";
constexpr auto kSenescence =
    "The value of this index ranges from -1 to 1. The common range for green vegetation is -0.1 to "
    "0.2. ";
constexpr auto kRedEdge =
    "The value of this index ranges from -1 to 1. The common range for green vegetation is 0.2 to "
    "0.9.";
constexpr auto kStructure =
    "The value of this index ranges from 0 to 2. The common range for green vegetation is 0.8 to "
    "1.8.";
constexpr auto kVogelmann =
    "The value of this index ranges from 0 to 20. The common range for green vegetation is 4 to "
    "8. ";
constexpr auto kWater = "The common range for green vegetation is 0.8 to 1.2.";
constexpr auto kAbsorbance = "Typically between 0 - 1.2.";

// One row of the table in plain literals, so that the table can be constexpr; Template makes the
// run-time values from it. Rows are filled by position, so a new field in the middle would shift
// the strings after it, without a compile error where the types agree.
struct Index {
    const char* title;
    const char* description;
    const char* category;
    const char* equation;
    const char* mask;
    // Empty in the blank template; the rows of the table take theirs from Modes.
    QLatin1StringView type;
    const char* color;
    // Has to stay last: rows such as Ctr1 and SPAD end before it and rely on the default.
    const char* notes = "";
};

// Some equations differ from the published ones. They stay so, since results must compare with
// those that were exported before.
// clang-format off
constexpr Index kIndices[] = {
    {"ARI1", "Anthocyanin Reflectance Index 1", kPigments,
     "(1/R550) - (1/R700)", "0.####", Modes::Reflectance, "Purple", kAnthocyanin},
    {"ARI2", "Anthocyanin Reflectance Index 2", kPigments,
     "R800 * ((1/R550) - (1/R700))", "0.####", Modes::Reflectance, "BlanchedAlmond", kAnthocyanin},
    {"CNDVI", "Chlorophyll Normalized Difference Vegetation Index", kOther,
     "(R750 - R705) / (R750 + R705)", "0.##", Modes::Reflectance, "MediumSpringGreen", kGreenness},
    {"CRI1", "Carotenoid Reflectance Index 1", kPigments,
     "(1/R510) - (1/R550)", "0.###", Modes::Reflectance, "Orange", kCarotenoid1},
    {"CRI2", "Carotenoid Reflectance Index 2", kPigments,
     "(1/R510) - (1/R700)", "0.###", Modes::Reflectance, "DarkOrange", kCarotenoid2},
    {"Ctr1", "Carter Index 1", kOther,
     "R695 / R420", "0.##", Modes::Reflectance, "Crimson"},
    {"Ctr2", "Carter Index 2", kOther,
     "R695 / R760", "0.#", Modes::Reflectance, "DarkOrchid"},
    {"G", "Greenness Index", kOther,
     "R554 / R677", "0.#", Modes::Reflectance, "Green"},
    {"GM1", "Gitelson and Merzlyak Index 1", kOther,
     "R750/ R550", "0.#", Modes::Reflectance, "Red"},
    {"GM2", "Gitelson and Merzlyak Index 2", kOther,
     "R750/ R700", "0.#", Modes::Reflectance, "Red"},
    {"Lic1", "Lichtenthaler Index 1", kOther,
     "(R800 - R680) / (R800 + R680)", "0.#", Modes::Reflectance, "Red"},
    {"Lic2", "Lichtenthaler Index 2", kOther,
     "R440 / R690", "0.#", Modes::Reflectance, "Red"},
    {"MCARI1", "Modified Chlorophyll Absorption Ratio Index 1", kOther,
     "1.2 * (2.5 * (R800- R670) - 1.3 * (R800- R550))", "0.#", Modes::Reflectance, "Green"},
    {"MCARI", "Modified Chlorophyll Absorption Ratio Index", kOther,
     "((R700 - R670) - 0.2 * (R700- R550)) * (R700/ R670)", "0.#", Modes::Reflectance, "Green"},
    {"MRESRI", "Modified Red Edge Simple Ratio Index", kNarrowband,
     "(R705 - R445) / (R705 / R455)", "0.#", Modes::Reflectance, "#c80a0a", kRedEdgeRatio},
    {"NDVI", "Normalized Difference Vegetation Index", kOther,
     "(R800 - R680) / (R800 + R680)", "0.##", Modes::Reflectance, "PapayaWhip", kGreenness},
    {"NPCI", "Normalized Pigment Chlorophyll Index", kOther,
     "(R680 - R430) / (R680 + R430)", "0.##", Modes::Reflectance, "PaleVioletRed"},
    {"NPQI", "Normalized Phaeophytinization Index", kOther,
     "(R415 - R435) / (R415 + R435)", "0.##", Modes::Reflectance, "Yellow"},
    {"PRI", "Photochemical Reflectance Index", "Light Use Efficiency",
     "(R531 - R570) / (R531 + R570)", "0.##", Modes::Reflectance, "PapayaWhip", kPhotochemical},
    {"PSRI", "Plant Senescence Reflectance Index", "Dry or Senescent Carbon",
     "(R680 - R500) / R750", "0.##", Modes::Reflectance, "DarkSalmon", kSenescence},
    {"RENDVI", "Red Edge Normalized Difference Vegetation Index", kNarrowband,
     "(R750 - R705) / (R750 + R705)", "0.##", Modes::Reflectance, "Red", kRedEdge},
    {"SIPI", "Structure Intensive Pigment Index", kPigments,
     "(R800 - R445) / (R800 + R680)", "0.##", Modes::Reflectance, "IndianRed", kStructure},
    {"SRPI", "Simple Ratio Pigment Index", kOther,
     "R430 / R680", "0.##", Modes::Reflectance, "Orange"},
    {"TCARI", "Transformed CAR Index", kOther,
     "3 * ((R700- R670) - 0.2 * (R700 - R550) * (R700 / R670))", "0.##", Modes::Reflectance, "Red"},
    {"TVI", "Triangular Vegetation Index", kOther,
     "0.5 * (120 * (R750- R550) - 200 * (R670- R550))", "0.##", Modes::Reflectance, "Green"},
    {"VREI1", "Vogelmann Red Edge Index 1", kNarrowband,
     "R740 / R720", "0.#", Modes::Reflectance, "Orange", kVogelmann},
    {"VREI2", "Vogelmann Red Edge Index 2", kNarrowband,
     "(R734 - R747) / (R715 + R726)", "0.#", Modes::Reflectance, "Red", kVogelmann},
    {"VREI3", "Vogelmann Red Edge Index 3", kNarrowband,
     "(R734 - R747) / (R715 + R720)", "0.#", Modes::Reflectance, "MediumVioletRed", kVogelmann},
    {"WBI", "Water Band Index", "Canopy Water Content",
     "(R900 / R970)", "0.##", Modes::Reflectance, "LightBlue", kWater},
    {"FRI", "Flavonols Reflectance Index", kPigments,
     "(1/R410 - 1/R460) * R800", "0.#", Modes::Reflectance, "Yellow"},
    {"ZMI", "Zarco-Tejada & Miller Index", kOther,
     "R750 / R710", "0.##", Modes::Reflectance, "Red"},
    {"MDATT", "Modified DATT Index", kOther,
     "(R719-R726)/(R719-R743)", "0.##", Modes::Reflectance, "Red"},
    {"CCI", "Chlorophyll Content Index ", kOther,
     "T931 / T653", "0.##", Modes::Transmittance, "Green"},
    {"IAD", "Absorbance Difference Index", kOther,
     "A670 - A720", "0.##", Modes::Absorbance, "LawnGreen", kAbsorbance},
    {"CPHLA", "Chlorophyll A (µg/cm^3)", kOther,
     "(12.7 * A663) - (2.59 * A645)", "0.##", Modes::Reflectance, "Green"},
    {"CPHLB", "Chlorophyll B (µg/cm^3)", kOther,
     "(22.9 * A645) - (4.7 * A663)", "0.##", Modes::Reflectance, "Green"},
    {"CPHLT", "Chlorophyll Total (µg/cm^3)", kOther,
     "(8.2 * A663) + (20.2 * A645)", "0.##", Modes::Reflectance, "Green"},
    {"SPAD", "Soil-Plant Analysis Development", kOther,
     "(-42.9 + (42.1 * Math.pow(T931 / T653, 0.215)))", "0.##", Modes::Transmittance, "Green"},
};
// clang-format on

CalculationRecord Template(const Index& index) {
    // A field that is not set below keeps the default of CalculationRecord.
    CalculationRecord record;
    record.Title = index.title;
    record.Description = index.description;
    record.Category = index.category;
    record.Notes = index.notes;
    record.Mask = index.mask;
    record.Equation = index.equation;
    record.Type = index.type;
    // QColor takes both colour names and the #rrggbb form, and the table has both, as in "Purple"
    // and "#c80a0a". An unknown name gives an invalid colour, not an error.
    record.Color = QColor(index.color);
    record.TitleColor = Qt::black;
    return record;
}

}  // namespace

// Without reflectance the list starts empty and the count is 0, so no row is fixed and a title
// such as NDVI is free for the operator.
CalcUtils::CalcUtils(bool hasReflectance) {
    if (hasReflectance) {
        rows_.push_back(
            Template({kCustomTitle, "", "Custom Calculation", "", "0.##", {}, "transparent"}));
        // The table's order becomes the list's order and so decides the order of the groups:
        // moving a row up can move its whole category.
        std::ranges::transform(kIndices, std::back_inserter(rows_), Template);
    }
    // Must come after both insertions and before the first Offer. With the blank row and the 38
    // indices it is 39, so positions 0 to 38 are fixed. It stays right later, as Offer erases and
    // adds behind that point.
    defaultIndicesCount_ = std::ssize(rows_);
}

void CalcUtils::Offer(const CalculationRecord& calculation) {
    // The comparison heeds case, so "ndvi" does not meet the built-in "NDVI" and is added beside
    // it.
    const auto namesake = std::ranges::find(rows_, calculation.Title, &CalculationRecord::Title);
    // A title that is not found gives the end of the list, whose distance from the start is the
    // size. That is at least the fixed count, so a new title passes.
    if (calculation.Title == kCustomTitle || namesake - rows_.begin() < defaultIndicesCount_) {
        return;
    }
    if (namesake != rows_.end()) {
        // Erasing and then adding moves the calculation to the end. With own calculations at 39
        // and 40, a new one with the title of 39 lets the old 40 slide to 39 and takes 40 itself.
        rows_.erase(namesake);
    }
    rows_.push_back(calculation);
}

std::vector<CalculationRecord> CalcUtils::Grouped() const {
    std::vector<CalculationRecord> grouped = rows_;
    // The sort key is the place of the first row with the same category. ARI1 is at 1 and CNDVI at
    // 3, so CRI1, from place 4, gets key 1 and comes before CNDVI. Equal keys keep their order
    // because the sort is stable.
    std::ranges::stable_sort(grouped, {}, [this](const CalculationRecord& row) {
        // Searches rows_ and not the copy, whose elements move while the sort runs. The search
        // ends at the record's own place at the latest, so the key is a real row.
        return std::ranges::find(rows_, row.Category, &CalculationRecord::Category);
    });
    return grouped;
}

}  // namespace Quorvalette
