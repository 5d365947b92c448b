/*
 * Checks the conversions between values and text: numbers with and without masks, dates and
 * stamps, and the translated strings. Numbers are compared with a table on disk, the rest with
 * texts written out in the tests.
 */
#include <gtest/gtest.h>

#include <limits>

#include "runtime/DateText.hpp"
#include "runtime/NumberText.hpp"
#include "runtime/StringResources.hpp"
#include "support/Paths.hpp"
#include "support/Printers.hpp"

namespace Quorvalette::Testing {
namespace {

TEST(NumberTexts, AgreeWithTheReferenceTable) {
    QStringList rows = QString(ReadFile(SourcePath("tests/data/number-texts.tsv")))
                           .remove('\r')
                           .split('\n', Qt::SkipEmptyParts);
    // Without this, a missing or shortened table could pass with little or nothing compared.
    ASSERT_GT(rows.size(), 20);
    const QStringList header = rows.takeFirst().split('\t');
    for (const QString& row : rows) {
        const QStringList cells = row.split('\t');
        const double value = cells[0].toDouble();
        EXPECT_EQ(NumberText(value), cells[1]);
        EXPECT_EQ(NumberText(static_cast<float>(value)), cells[2]);
        // From the fourth column on, the header cell is itself the mask, so a new mask needs only
        // a new column, filled in every row.
        for (qsizetype column = 3; column < header.size(); ++column) {
            EXPECT_EQ(MaskedText(value, header[column]), cells[column])
                << qPrintable(header[column]);
        }
    }
}

TEST(NumberTexts, OddValuesAndMasksStillShowTheValue) {
    constexpr double infinity = std::numeric_limits<double>::infinity();
    EXPECT_EQ(NumberText(-0.0), "0");
    EXPECT_EQ(MaskedText(-infinity, "0.##"), "-Infinity");
    EXPECT_EQ(MaskedText(std::numeric_limits<double>::quiet_NaN(), "0.##"), "NaN");
    EXPECT_EQ(MaskedText(0.125, ""), "0.125");
    EXPECT_EQ(MaskedText(0.125, "units"), "0.125");
    EXPECT_EQ(MaskedText(0.5, "#.##"), ".5");
    // The sign goes before the literal x, 7.25 rounds up to 7.3, and the three zeros pad the whole
    // part to 007.
    EXPECT_EQ(MaskedText(-7.25, "x000.0 mg"), "-x007.3 mg");
    EXPECT_EQ(MaskedText(1e-300, "0.00"), "0.00");
}

TEST(DateTexts, UseOneCultureAndReadBack) {
    const QDateTime time({2027, 2, 3}, {0, 5, 7, 40}, Qt::UTC);
    EXPECT_EQ(StampText(time), "20270203000507040");
    EXPECT_EQ(DateText(time), "2/3/2027 12:05:07 AM");
    EXPECT_EQ(ParseStampText("20270203000507040"), time);
    // The date text has no milliseconds, and 12 PM is noon: 00:05:07.040 plus 12 hours less 40 ms
    // gives 12:05:07.000.
    EXPECT_EQ(ParseDateText("2/3/2027 12:05:07 PM"), time.addMSecs(12 * 3'600'000 - 40));
    EXPECT_FALSE(ParseDateText("30/6/2025 11:59:58 a. m."));
    EXPECT_FALSE(ParseStampText("notes"));
}

TEST(StringResources, EveryLanguageHasEveryText) {
    const auto sortedKeys = [](const QString& language) {
        QStringList keys = StringResources::Load(language).keys();
        keys.sort();
        return keys;
    };
    // Two empty lists would be equal, so the English one must hold something first.
    ASSERT_FALSE(sortedKeys("en-US").isEmpty());
    EXPECT_EQ(sortedKeys("es-419"), sortedKeys("en-US"));
}

TEST(StringResources, AnUnknownLanguageReadsAsEnglish) {
    StringResources strings;
    strings.SetLanguage("es-419");
    EXPECT_EQ(strings.Text("Yes/Text"), "Sí");
    // An unknown name must lead back to English, not leave the Spanish texts in place.
    strings.SetLanguage("../tlh");
    EXPECT_EQ(strings.Text("Yes/Text"), "Yes");
}

}  // namespace
}  // namespace Quorvalette::Testing
