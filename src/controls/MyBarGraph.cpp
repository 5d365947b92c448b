/*
 * Evaluates the selected formulas for the selected measurements and lays the results out as groups
 * of bars. A full pass goes from UpdateGraph through EvaluateUntilCurrent to SetRows, which keeps
 * what the stored measurements give, and DrawValues, which builds the groups from it. A live
 * spectrum takes a shorter way: its values are evaluated alone and only DrawValues runs again.
 * Each way has a stale flag that asks for another round and an updating flag that keeps a second
 * coroutine from starting beside the first.
 */
#include "controls/MyBarGraph.hpp"

#include <QFontMetricsF>
#include <QScopeGuard>

#include <algorithm>
#include <cmath>
#include <limits>

#include "model/Modes.hpp"
#include "runtime/NumberText.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {
namespace {

constexpr int kDefaultBarSize = 30;
constexpr int kLargestBarSize = 500;
constexpr double kLeftMargin = 13;
constexpr double kSpacerWidth = 50;

// Expects at least one value in each group, since minmax has no answer for an empty range;
// DrawValues makes no group without a bar.
SignMode SignModeOf(const std::vector<MyBarGraph::Group>& groups) {
    double smallest = std::numeric_limits<double>::infinity();
    double largest = -smallest;
    for (const MyBarGraph::Group& group : groups) {
        const auto [min, max] = std::ranges::minmax(group.values.View());
        smallest = std::min(smallest, min);
        largest = std::max(largest, max);
    }
    return Quorvalette::SignModeOf(smallest, largest);
}

// Relative luminance, with a power of 2.2 in place of the exact sRGB curve. The weights add up to
// 1, so black gives 0 and white 1.
double Luminance(const QColor& color) {
    const auto linear = [](double channel) { return std::pow(channel, 2.2); };
    return 0.2126 * linear(color.redF()) + 0.7152 * linear(color.greenF()) +
           0.0722 * linear(color.blueF());
}

/// The edge that a title needs where its own colour would be lost on the band; else transparent.
QColor TitleOutline(const Calculation& calculation) {
    constexpr double kLeastContrast = 3;
    constexpr double kFlare = 0.05;
    constexpr double kMiddleGray = 0.18;
    // A transparent band counts as white, and a transparent title as the band itself, which always
    // leads to an outline.
    const double band = calculation.Color.alpha() == 0 ? 1 : Luminance(calculation.Color);
    const double title =
        calculation.TitleColor.alpha() == 0 ? band : Luminance(calculation.TitleColor);
    // Black on white gives 1.05 / 0.05 = 21 and needs no edge; pure yellow on white gives 1.05 /
    // 0.98 = 1.07 and gets one.
    if ((std::max(band, title) + kFlare) / (std::min(band, title) + kFlare) >= kLeastContrast) {
        return Qt::transparent;
    }
    // The edge is chosen against the title, not the band. At 0.18 white and black stand out
    // equally, both at a ratio of about 4.6.
    return title < kMiddleGray ? Qt::white : Qt::black;
}

}  // namespace

MyBarGraph::MyBarGraph(Runtime& runtime, FormulaEvaluator& evaluator, const AppSettings& settings,
                       const SelectedMeasurements& measurements,
                       const SelectedCalculations& calculations)
    : runtime_(runtime),
      evaluator_(evaluator),
      settings_(settings),
      selectedMeasurements_(measurements),
      selectedCalculations_(calculations) {}

void MyBarGraph::UpdateGraph() {
    stale_ = true;
    // A newer pass supersedes the one under way, which keeps what it has worked out.
    cancellation_.request_stop();
    if (!updatingGraphs_) {
        runtime_.Spawn("Linegraph.UpdateGraphs or BarGraph.UpdateGraph", EvaluateUntilCurrent());
    }
}

void MyBarGraph::UpdateLive(MeasurementPtr live) {
    if (live || live_) {
        live_ = std::move(live);
        if (!live_) {
            liveValues_.clear();
            DrawValues();
        } else {
            // The old values stay until the new ones are in, so the live bar does not vanish
            // between two spectra.
            EvaluateLive();
        }
    }
}

void MyBarGraph::EvaluateLive() {
    liveStale_ = true;
    if (!updatingLive_) {
        runtime_.Spawn("BarGraph.UpdateLive", EvaluateLiveUntilCurrent());
    }
}

Task<> MyBarGraph::EvaluateLiveUntilCurrent() {
    updatingLive_ = true;
    const auto done = qScopeGuard([this] { updatingLive_ = false; });
    while (std::exchange(liveStale_, false) && live_) {
        // Copies, because both members may change while the evaluation is awaited.
        const MeasurementPtr live = live_;
        const std::vector<CalculationPtr> calculations = calculations_;
        std::vector<double> values = co_await evaluator_.EvaluateLive(live, calculations);
        // A result for an outdated spectrum or list is dropped. Nothing is lost, since a new
        // spectrum or a new list asks for a round of its own through EvaluateLive.
        if (live == live_ && calculations == calculations_) {
            liveValues_ = std::move(values);
            DrawValues();
        }
    }
}

Task<> MyBarGraph::UpdateCalculationValues() {
    co_await evaluator_.Evaluate(BarGraphList(), selectedCalculations_.Items());
}

QFont MyBarGraph::FontAt(int size) const {
    QFont font = font_;
    font.setPixelSize(size);
    return font;
}

std::vector<MeasurementPtr> MyBarGraph::BarGraphList() const {
    std::vector<MeasurementPtr> list(selectedMeasurements_.Items().rbegin(),
                                     selectedMeasurements_.Items().rend());
    std::erase_if(list, [](const MeasurementPtr& item) { return item->Mode == Modes::Scope; });
    return list;
}

int MyBarGraph::BarSize() const {
    return settings_.BarSize > 0 ? std::min(settings_.BarSize, kLargestBarSize) : kDefaultBarSize;
}

double MyBarGraph::LabelWidth(std::span<const double> values, const QString& mask) const {
    constexpr int kReferenceSize = 40;
    const QFontMetricsF metrics(FontAt(kReferenceSize));
    double widest = 0;
    for (const double value : values) {
        // Character by character, since shaping thousands of labels would hold up the screen.
        double width = 0;
        for (const QChar character : MaskedText(value, mask)) {
            width += metrics.horizontalAdvance(character);
        }
        widest = std::max(widest, width);
    }
    // A label 100 pixels wide at size 40 gives 2.5, so at size 12 it takes 30.
    return widest / kReferenceSize;
}

Task<> MyBarGraph::EvaluateUntilCurrent() {
    updatingGraphs_ = true;
    const auto done = qScopeGuard([this] { updatingGraphs_ = false; });
    while (std::exchange(stale_, false)) {
        // A stop request cannot be taken back, so each round needs a source of its own.
        cancellation_ = std::stop_source();
        std::vector<MeasurementPtr> measurements = BarGraphList();
        std::vector<CalculationPtr> calculations = selectedCalculations_.Items();
        CalculationResults results =
            co_await evaluator_.Evaluate(measurements, calculations, cancellation_.get_token());
        // A newer request may have cut these results short, so they are dropped and the members
        // stay in step with rows_.
        if (!stale_) {
            updateBarGraphMeasurementList_ = std::move(measurements);
            // The comparison reads calculations_ after the exchange, so it sets the old list
            // against the new one. Live values belong to one list of calculations in one order.
            if (std::exchange(calculations_, std::move(calculations)) != calculations_) {
                liveValues_.clear();
            }
            SetRows(std::move(results));
            DrawValues();
            if (live_ && liveValues_.empty()) {
                EvaluateLive();
            }
        }
    }
}

void MyBarGraph::SetRows(CalculationResults results) {
    const QFontMetricsF titleMetrics(FontAt(BarSize()));
    rows_.clear();
    // Used until a calculation brings its own mask: masks of none, "0.0" and none give "0.###",
    // "0.0" and "0.0".
    QString mask = "0.###";
    for (std::size_t i = 0; i < calculations_.size(); ++i) {
        const Calculation& calculation = *calculations_[i];
        // Kept: an empty mask takes the previous one, which calculation files without one rely on.
        if (!calculation.Mask.isEmpty()) {
            mask = calculation.Mask;
        }
        // Measured before the values are moved into the row.
        const double labelWidth = LabelWidth(results[i], mask);
        rows_.push_back({mask, std::move(results[i]),
                         titleMetrics.horizontalAdvance(calculation.Title), labelWidth});
    }
}

void MyBarGraph::DrawValues() {
    barColors_.clear();
    const auto addBar = [&](const Measurement& measurement) {
        // rgb() leaves out the alpha, so the bars are opaque.
        barColors_.append(measurement.Color().rgb());
    };
    // The live bar joins the others when its values are in.
    const bool live = live_ && liveValues_.size() == rows_.size();
    if (live) {
        addBar(*live_);
    }
    for (const MeasurementPtr& measurement : updateBarGraphMeasurementList_) {
        addBar(*measurement);
    }

    groups_.clear();
    contentWidth_ = 0;
    // Without bars no group is made, and NoMeasurements relies on that.
    for (std::size_t row = 0; row < rows_.size() && !barColors_.empty(); ++row) {
        Group group = MakeBarGraph(row, live ? std::optional(liveValues_[row]) : std::nullopt);
        // With two bars of 60 the first group runs from 13 to 133 and the second starts at 183.
        group.left = contentWidth_ + (row == 0 ? kLeftMargin : kSpacerWidth);
        contentWidth_ = group.left + group.Width();
        groups_.push_back(std::move(group));
    }
    contentWidth_ += kLeftMargin;
    signs_ = SignModeOf(groups_);
    RecordShownValues();
    UpdateBands();
    emit changed();
}

void MyBarGraph::RecordShownValues() const {
    QStringList coordinates;
    if (live_) {
        coordinates.append(live_->Coordinates);
    }
    for (const MeasurementPtr& measurement : updateBarGraphMeasurementList_) {
        coordinates.append(measurement->Coordinates);
    }
    for (const Group& group : groups_) {
        group.calculation->Values = group.values;
        group.calculation->Coordinates = coordinates;
    }
}

void MyBarGraph::UpdateBands() {
    QVariantList bands;
    for (const Group& group : groups_) {
        const Calculation& calculation = *group.calculation;
        bands.append(QVariantMap{{"left", group.left},
                                 {"width", group.Width() - kBarGap},
                                 {"color", calculation.Color},
                                 {"title", calculation.Title},
                                 {"titleColor", calculation.TitleColor},
                                 {"outline", TitleOutline(calculation)}});
    }
    if (std::exchange(bands_, bands) != bands) {
        emit bandsChanged();
    }
}

MyBarGraph::Group MyBarGraph::MakeBarGraph(std::size_t row, std::optional<double> liveValue) const {
    const Row& stored = rows_[row];
    std::vector<double> values = stored.values;
    if (liveValue) {
        values.insert(values.begin(), *liveValue);
    }
    // The row's width covers the stored values already, so only a live value, which stands at the
    // front, and the scale element are left to measure.
    const std::array unmeasured{values.front(), ScaleElement(values)};
    const double labelWidth = std::max(stored.labelWidth, LabelWidth(unmeasured, stored.mask));
    const double barWidth = BarWidth(stored.titleWidth, labelWidth);
    return {.calculation = calculations_[row],
            .mask = stored.mask,
            .values = std::move(values),
            .barWidth = barWidth,
            .fontSize = FindFontSize(labelWidth, barWidth)};
}

}  // namespace Quorvalette
