// A day of random work under random faults. Even seeds run on one variant, odd ones on the other.
// Other seeds than the usual few are chosen like this:
//
//     FIELD_DAY_SEEDS=1-1000 build/bin/app_tests --gtest_filter='*FieldDay*'

#include <gtest/gtest.h>

#include "app/fieldday/Operator.hpp"

namespace Quorvalette::Testing {
namespace {

constexpr int kActions = 40;

auto Seeds() {
    const QString range = qEnvironmentVariable("FIELD_DAY_SEEDS", "1-6");
    return testing::Range(range.section('-', 0, 0).toInt(), range.section('-', -1).toInt() + 1);
}

class FieldDay : public testing::TestWithParam<int> {};

TEST_P(FieldDay, NothingIsLostOrWrongAndNoLampIsLeftOn) {
    Field field(GetParam());
    Operator person(field);
    try {
        field.Start();
        for (int action = 0; action < kActions; ++action) {
            person.Act();
        }
        person.MeasureCarefully();
    } catch (const std::exception& failure) {
        FAIL() << field.diary.Text().toStdString() << "\n\nFIELD_DAY_SEEDS=" << GetParam() << ": "
               << failure.what();
    }
}

INSTANTIATE_TEST_SUITE_P(Seed, FieldDay, Seeds(), testing::PrintToStringParamName());

}  // namespace
}  // namespace Quorvalette::Testing
