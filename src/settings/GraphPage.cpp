#include "settings/GraphPage.hpp"

#include "model/SettingsStore.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

constexpr int kSmallestBarSize = 20;
constexpr int kDefaultBarSize = 30;

}  // namespace

GraphPage::GraphPage(Runtime& runtime, AppSettings& settings, SettingsStore& store,
                     GraphSettings& graph)
    : runtime_(runtime), settings_(settings), store_(store), graph_(graph) {
    for (const NumberField* end : {&first_, &last_}) {
        connect(end, &NumberField::Edited, this, &GraphPage::TakeRangeIfFitting);
        connect(end, &NumberField::Finished, this, &GraphPage::FinishRange);
    }
    BindPeakParameter(threshold_, &GraphSettings::SetMinimumThreshold);
    BindPeakParameter(peakHeight_, &GraphSettings::SetMinPeakHeight);
    BindPeakParameter(peakWidth_, &GraphSettings::SetMinPeakWidth);
}

void GraphPage::load() {
    // A size too small to read is taken as the usual one, and is stored so with the next save.
    if (settings_.BarSize < kSmallestBarSize) {
        settings_.BarSize = kDefaultBarSize;
    }
    ShowValues();
    emit changed();
}

void GraphPage::unload() {
    FinishRange();
    graph_.StorePendingRange();
}

void GraphPage::setRange(double first, double last) {
    if (ValueRange{first, last} != Range()) {
        graph_.SetMinVisibleWavelength(qRound(first));
        graph_.SetMaxVisibleWavelength(qRound(last));
    }
    ShowValues();
}

void GraphPage::SetLivePreview(bool on) {
    settings_.LivePreview = on;
    runtime_.Spawn(store_.SaveSettings());
    emit changed();
}

void GraphPage::SetBarSize(int size) {
    settings_.BarSize = size;
    runtime_.Spawn(store_.SaveSettings());
    emit changed();
}

int GraphPage::BarSize() const {
    return settings_.BarSize < kSmallestBarSize ? kDefaultBarSize : settings_.BarSize;
}

ValueRange GraphPage::Range() const {
    return {.min = 1.0 * graph_.MinVisibleWavelength(), .max = 1.0 * graph_.MaxVisibleWavelength()};
}

ValueRange GraphPage::TypedRange() const {
    return {.min = 1.0 * first_.Value().value_or(graph_.MinVisibleWavelength()),
            .max = 1.0 * last_.Value().value_or(graph_.MaxVisibleWavelength())};
}

/// A typed end obeys the rules of the range selector, except that a reversed range is refused.
ValueRange GraphPage::Fitted(ValueRange typed) const {
    ValueRange range = Range();
    if (typed.Span() > 0 && typed.min != Range().min) {
        range = range.WithMin(typed.min, kLimits);
    }
    if (typed.Span() > 0 && typed.max != Range().max) {
        range = range.WithMax(typed.max, kLimits);
    }
    return range;
}

// Anything else may be the first digits of a number, and waits until the operator has finished.
void GraphPage::TakeRangeIfFitting() {
    const ValueRange typed = TypedRange();
    if (typed != Range() && typed == Fitted(typed)) {
        setRange(typed.min, typed.max);
    }
}

void GraphPage::FinishRange() {
    const ValueRange range = Fitted(TypedRange());
    setRange(range.min, range.max);
}

void GraphPage::BindPeakParameter(NumberField& field, void (GraphSettings::*set)(int)) {
    connect(&field, &NumberField::Edited, this, [this, &field, set] {
        if (const std::optional<int> value = field.Value()) {
            (graph_.*set)(*value);
        }
    });
    connect(&field, &NumberField::Finished, this, &GraphPage::ShowValues);
}

void GraphPage::ShowValues() {
    first_.Show(graph_.MinVisibleWavelength());
    last_.Show(graph_.MaxVisibleWavelength());
    threshold_.Show(graph_.MinimumThreshold());
    peakHeight_.Show(graph_.MinPeakHeight());
    peakWidth_.Show(graph_.MinPeakWidth());
}

}  // namespace Quorvalette
