#include "settings/QuietFields.hpp"

#include "model/Records.hpp"
#include "model/ScanLimits.hpp"
#include "runtime/NumberText.hpp"

namespace Quorvalette {
namespace {

constexpr Duration kEmptyTime = 1s;
constexpr Duration kIntegrationQuietTime = 3s;

constexpr double kShortestIntegrationMs = 0.03;
constexpr const char* kShortestFraction = "03";
constexpr int kFractionDigits = 5;

}  // namespace

WholeNumberField::WholeNumberField(Clock& clock, int& setting, Duration quietTime)
    : setting_(setting), emptyTimer_(clock), quietTimer_(clock) {
    connect(this, &NumberField::Edited, [this, quietTime] {
        emptyTimer_.Stop();
        if (Text().isEmpty()) {
            emptyTimer_.Start(kEmptyTime, [this] { edit("0"); });
        }
        quietTimer_.Start(quietTime, [this] { Commit(); });
    });
}

void WholeNumberField::Flush() {
    emptyTimer_.Flush();
    quietTimer_.Flush();
}

void WholeNumberField::Commit() {
    if (const std::optional<int> value = Value()) {
        setting_ = *value;
    } else {
        Load();
    }
}

IntegrationTimeFields::IntegrationTimeFields(Clock& clock, AppSettings& settings)
    : whole({.largest = ScanLimits::kLongestIntegrationTime}),
      fraction({.digits = kFractionDigits}),
      settings_(settings),
      quietTimer_(clock) {
    for (const NumberField* field : {&whole, &fraction}) {
        QObject::connect(field, &NumberField::Edited, [this] {
            quietTimer_.Start(kIntegrationQuietTime, [this] { Commit(); });
        });
    }
}

void IntegrationTimeFields::Load() {
    const double time = settings_.IntegrationTime;
    const QString text = MaskedText(time > 0 ? time : kShortestIntegrationMs, "0.0##############");
    whole.Show(text.section('.', 0, 0));
    fraction.Show(text.section('.', 1));
}

void IntegrationTimeFields::Flush() {
    // A commit that has to correct a box leaves the storing to the next one.
    while (quietTimer_.IsPending()) {
        quietTimer_.Flush();
    }
}

void IntegrationTimeFields::CommitNow() {
    Commit();
    Flush();
}

void IntegrationTimeFields::Commit() {
    if (settings_.AutoIntegrationToggled) {
        return;
    }
    const double time = (whole.Text() + "." + fraction.Text()).toDouble();
    if (whole.Text().isEmpty()) {
        whole.edit("0");
    } else if (fraction.Text().isEmpty()) {
        fraction.edit("0");
    } else if (time >= kShortestIntegrationMs) {
        settings_.IntegrationTime = time;
    } else {
        whole.Show(0);
        fraction.edit(kShortestFraction);
    }
}

}  // namespace Quorvalette
