/*
 * Checks number boxes that store what was typed once the keys have rested for three seconds, with
 * the clock moved by Advance. The integration time is split over a whole and a fraction box that
 * share one wait and one stored number. A correction appears in the box first and is stored after
 * a further wait, unless Flush does it all at once.
 */
#include "model/Records.hpp"
#include "settings/QuietFields.hpp"
#include "support/RuntimeTest.hpp"

namespace Quorvalette::Testing {
namespace {

class NumberFieldsTest : public RuntimeTest {
protected:
    NumberFieldsTest() {
        integration.Load();
        lampOn.Load();
    }

    // A time of 0.05 reads "0|05", so the zeros that lead the fraction stay visible.
    [[nodiscard]] QString ShownTime() const {
        return integration.whole.Text() + "|" + integration.fraction.Text();
    }

    AppSettings settings{.IntegrationTime = 5.25, .AutoIntegrationToggled = false};
    IntegrationTimeFields integration{runtime.clock(), settings};
    WholeNumberField lampOn{runtime.clock(), settings.LampOnTime, 3s};
};

TEST_F(NumberFieldsTest, AStoredTimeIsSplitAtItsPoint) {
    const std::pair<double, QString> cases[] = {{5.1, "5|1"}, {12, "12|0"}, {0.05, "0|05"},
                                                {0, "0|03"},  {-4, "0|03"}, {1e-5, "0|00001"}};
    for (const auto& [time, shown] : cases) {
        settings.IntegrationTime = time;
        integration.Load();
        Advance(10s);
        EXPECT_EQ(ShownTime(), shown);
        // Loading stores nothing: a stored -4 is shown as 0.03 and yet stays -4.
        EXPECT_EQ(settings.IntegrationTime, time);
    }
}

TEST_F(NumberFieldsTest, OnlyDigitsWithinTheLimitsGetIn) {
    for (const char* refused : {"5a", "-5", "5.5", " 5", "٥", "60001", "99999999999"}) {
        integration.whole.edit(refused);
        EXPECT_EQ(integration.whole.Text(), "5");
    }
    integration.whole.edit("60000");
    integration.fraction.edit("1234567");
    EXPECT_EQ(ShownTime(), "60000|12345");

    // Too large for a 32-bit int; box and setting both end at the 1000 they started from.
    lampOn.edit("99999999999");
    Advance(3s);
    EXPECT_EQ(settings.LampOnTime, 1000);
    EXPECT_EQ(lampOn.Text(), "1000");
}

TEST_F(NumberFieldsTest, TheQuietTimeCountsFromTheLastKey) {
    integration.whole.edit("12");
    Advance(2s);
    // This key restarts the wait for both boxes, so 12.5 is stored at 5 s and no 12.25 at 3 s.
    integration.fraction.edit("5");
    Advance(2999ms);
    EXPECT_EQ(settings.IntegrationTime, 5.25);
    Advance(1ms);
    EXPECT_EQ(settings.IntegrationTime, 12.5);
}

TEST_F(NumberFieldsTest, ATimeThatIsTooShortIsCorrectedBeforeItIsStored) {
    integration.whole.edit("0");
    integration.fraction.edit("0");
    // The first 3 s turn 0.0 into 0.03 in the boxes, and the next 3 s store it.
    Advance(3s);
    EXPECT_EQ(ShownTime(), "0|03");
    EXPECT_EQ(settings.IntegrationTime, 5.25);
    Advance(3s);
    EXPECT_EQ(settings.IntegrationTime, 0.03);
}

TEST_F(NumberFieldsTest, AnEmptiedBoxBecomesZero) {
    lampOn.edit("");
    Advance(1s);
    EXPECT_EQ(lampOn.Text(), "0");
    // The zero put in after 1 s counts as an edit, so it is stored 3 s later, at 4 s in all.
    Advance(2999ms);
    EXPECT_EQ(settings.LampOnTime, 1000);
    Advance(1ms);
    EXPECT_EQ(settings.LampOnTime, 0);

    lampOn.edit("");
    lampOn.edit("7");
    Advance(3s);
    EXPECT_EQ(settings.LampOnTime, 7);
}

TEST_F(NumberFieldsTest, FlushingGoesThroughEveryCorrectionAtOnce) {
    integration.whole.edit("");
    integration.fraction.edit("");
    lampOn.edit("");
    integration.Flush();
    lampOn.Flush();
    EXPECT_EQ(settings.IntegrationTime, 0.03);
    EXPECT_EQ(settings.LampOnTime, 0);
}

}  // namespace
}  // namespace Quorvalette::Testing
