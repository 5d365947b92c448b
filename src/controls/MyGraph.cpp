/*
 * Holds the line graph's state: the live and stored traces, the view, the scale and what is
 * derived from them for the layers to paint. A change to the view or the scale ends in Redraw, one
 * to the live part alone in RedrawLive. When traces change, ScanForMaxValue has to run before
 * either, because the scale places the curves and the peaks. PaintStored has the stored curves
 * painted on a worker from a copy of the state, and signals announce new pictures and labels.
 */
#include "controls/MyGraph.hpp"

#include <QFontMetricsF>
#include <QScopeGuard>
#include <QSet>

#include <algorithm>

#include "calculations/WavelengthTokens.hpp"
#include "controls/GraphSettings.hpp"
#include "controls/LineGraphLayers.hpp"
#include "model/DeviceProfile.hpp"
#include "model/Modes.hpp"

namespace Quorvalette {
namespace {

// A selection of many measurements is taken up over several turns, so that none holds the screen.
constexpr int kNewTracesPerTurn = 20;

// Scope values are a percentage of the detector's full scale, which their axis shows whole.
constexpr double kScopeTop = 100;

// Detection is the costly part, so a trace keeps its peaks until the parameters change.
const std::vector<Peak>& PeaksOf(MyGraph::Trace& trace, const PeakParameters& parameters) {
    const SpectrometerData* spectrum =
        trace.measurement ? trace.measurement->MainSpectrum() : nullptr;
    // Peaks are kept as wavelength and value, not as places on the screen, so zooming and resizing
    // need no new detection.
    if (spectrum && trace.peaksFoundWith != parameters) {
        trace.peaksFoundWith = parameters;
        trace.peaks.clear();
        for (const std::size_t pixel : FindPeaks(spectrum->AdjustedValues.View(), parameters)) {
            trace.peaks.push_back(
                {spectrum->Wavelengths.At(pixel), spectrum->AdjustedValues[pixel], trace.color});
        }
    }
    return trace.peaks;
}

}  // namespace

MyGraph::MyGraph(Runtime& runtime, const GraphSettings& graphSettings, const AppSettings& settings,
                 const DeviceProfile& device, const SelectedMeasurements& measurements,
                 const SelectedCalculations& calculations)
    : runtime_(runtime),
      lineGraphSettings_(graphSettings),
      settings_(settings),
      device_(device),
      measurements_(measurements),
      calculations_(calculations),
      followUp_(runtime.clock()) {}

void MyGraph::UpdateMeasurement(MeasurementPtr live, Curve points) {
    // An empty curve counts as cleared too, and then live may be null; otherwise it must point to
    // a measurement.
    const bool cleared =
        std::ranges::all_of(points.values, [](double value) { return value == 0; });
    live_ = cleared ? Trace{} : TraceOf(std::move(live), {std::move(points)});
    // A moved scale shifts the stored curves as well; else their picture can stay.
    if (ScanForMaxValue()) {
        Redraw();
    } else {
        RedrawLive();
    }
}

void MyGraph::UpdateGraphs() {
    // The range comes first, because new traces take their largest value within it.
    view_.range = lineGraphSettings_.VisibleRange();
    FollowSelection();
    // Traces that were kept still carry the largest value of the former range.
    for (Trace& trace : stored_) {
        trace.maxValue = trace.measurement->MaxValue(device_, view_.range);
    }
    if (live_.measurement) {
        live_.maxValue = live_.measurement->MaxValue(device_, view_.range);
    }
    ScanForMaxValue();
    Redraw();
}

void MyGraph::resize(QSizeF plot, double height) {
    // The view divides by its size, so an empty plot must not reach it.
    if (!plot.isEmpty()) {
        view_.size = plot;
        valueLabelCount_ = ValueLabelCount(height);
        Redraw();
    }
}

void MyGraph::zoomBy(double factor, QPointF centre) {
    // At zoom 5 with 12 curves, a factor of 3 asks for 15 and gets 8. The lower bound of 1 keeps
    // the limits in PannedBy in order.
    const double zoom = std::clamp(view_.zoom * factor, 1.0, MaxZoomFactor(CurveCount()));
    SetView(view_.ZoomedTo(zoom, centre));
}

void MyGraph::panBy(QPointF pixels) {
    SetView(view_.PannedBy(pixels));
}

QStringList MyGraph::YAxisLabels() const {
    return ValueLabels(view_, ValueAxisFor(settings_.Mode, maxPercent_, device_.MaxCountValue()),
                       valueLabelCount_);
}

int MyGraph::CurveCount() const {
    std::size_t count = live_.curves.size();
    for (const Trace& trace : stored_) {
        count += trace.curves.size();
    }
    return static_cast<int>(count);
}

double MyGraph::TopOf(const Trace& trace) const {
    return trace.measurement->Mode == Modes::Scope ? kScopeTop : maxPercent_;
}

MyGraph::Trace MyGraph::TraceOf(MeasurementPtr measurement, std::vector<Curve> curves) const {
    Trace trace;
    trace.curves = std::move(curves);
    // Opaque, or the curve would be darker wherever two of its separate lines meet.
    trace.color = measurement->Color().rgb();
    trace.maxValue = measurement->MaxValue(device_, view_.range);
    // Moved last, since the colour and the largest value are read through it.
    trace.measurement = std::move(measurement);
    return trace;
}

// Rebuilds stored_ in the order of the selection and takes over the traces it already has, with
// their curves and peaks. Fifty new measurements come in over three turns, as 20, 20 and 10.
// Traces left in previous are no longer selected and end with it.
void MyGraph::FollowSelection() {
    QHash<const Measurement*, Trace> previous;
    for (Trace& trace : std::exchange(stored_, {})) {
        previous.emplace(trace.measurement.get(), std::move(trace));
    }
    QSet<QUuid> drawn;
    int made = 0;
    for (const MeasurementPtr& measurement : measurements_.Items()) {
        // Selected twice, a measurement is drawn once, told by its UniqueID.
        if (drawn.contains(measurement->UniqueID)) {
            continue;
        }
        if (previous.contains(measurement.get())) {
            stored_.push_back(previous.take(measurement.get()));
        } else if (made++ < kNewTracesPerTurn) {
            stored_.push_back(TraceOf(measurement, StoredCurves(*measurement, device_)));
        } else {
            // The rest follows in a turn of the event loop of its own, after touches and frames.
            if (!followUp_.IsPending()) {
                followUp_.Start(0ms, [this] { UpdateGraphs(); });
            }
            continue;
        }
        drawn.insert(measurement->UniqueID);
    }
}

void MyGraph::SetView(const GraphView& view) {
    // A pan against the edge changes nothing and costs no redraw.
    if (view != view_) {
        view_ = view;
        Redraw();
    }
}

bool MyGraph::ScanForMaxValue() {
    double largest = live_.maxValue;
    for (const Trace& trace : stored_) {
        largest = std::max(largest, trace.maxValue);
    }
    // The next top depends on the present one, so the scale can rest between two scans although
    // the curves change.
    const double before = std::exchange(maxPercent_, NextMaxPercent(maxPercent_, largest));
    return maxPercent_ != before;
}

void MyGraph::SetPixelRatio(double ratio) {
    if (ratio > 0 && ratio != pixelRatio_) {
        pixelRatio_ = ratio;
        RedrawStored();
    }
}

void MyGraph::SetLabelFont(const QFont& font) {
    labelFont_ = font;
    RedrawLive();
}

void MyGraph::UpdatePeaks() {
    peaks_ = {};
    if (!lineGraphSettings_.DisplayPeaksOnGraph()) {
        return;
    }
    const PeakParameters parameters{
        .baseline = static_cast<double>(lineGraphSettings_.MinimumThreshold()),
        .window = lineGraphSettings_.MinPeakWidth(),
        .minPeakHeight = static_cast<double>(lineGraphSettings_.MinPeakHeight()),
        .minPeakWidth = lineGraphSettings_.MinPeakWidth()};
    std::vector<Peak> peaks;
    CurveCover cover(view_.size.width());
    // The curves are covered point for point as they are painted.
    std::size_t curveCount = 0;
    // Owner 0 is the live trace and stored ones count from 1, for the peaks and the cover alike.
    // The owner goes on a copy of the peak, because a trace's place in the selection can change
    // while its peaks are kept.
    const auto take = [&](Trace& trace, std::size_t owner, int step) {
        for (Peak peak : PeaksOf(trace, parameters)) {
            peak.owner = owner;
            peaks.push_back(peak);
        }
        for (const Curve& curve : trace.curves) {
            // TopOf reads the measurement, which a cleared live trace lacks.
            if (trace.measurement) {
                cover.Add(owner, CurveLines(curve, view_, TopOf(trace), step));
            }
        }
    };
    for (std::size_t i = 0; i < stored_.size(); ++i) {
        // The step follows from the number of curves before this trace, counted as in PaintStored;
        // if the two differed, the cover would no longer match the picture.
        take(stored_[i], i + 1, StoredCurveStep(curveCount));
        curveCount += stored_[i].curves.size();
    }
    take(live_, 0, LiveCurveStep(CurveCount()));

    const QFontMetricsF metrics(labelFont_);
    const auto measure = [&](const QString& text) {
        return QSizeF(metrics.horizontalAdvance(text), metrics.height());
    };
    peaks_ = PlacePeakLabels(peaks, view_, maxPercent_, measure, cover);
}

void MyGraph::UpdateVerticalBars() {
    QVariantList marks;
    if (lineGraphSettings_.DisplayCalculationBarsOnGraph()) {
        for (const CalculationPtr& calculation : calculations_.Items()) {
            for (const int nm : TokenWavelengths(calculation->Equation)) {
                if (const QRectF area = CalculationBar(view_, nm); !area.isEmpty()) {
                    marks.append(QVariantMap{{"left", area.left()},
                                             {"width", area.width()},
                                             {"color", calculation->Color}});
                }
            }
        }
    }
    if (std::exchange(calculationBars_, marks) != marks) {
        emit marksChanged();
    }
}

void MyGraph::Redraw() {
    UpdateVerticalBars();
    RedrawLive();
    RedrawStored();
    // The value labels decide the room to the left of the curves, so a resize that leaves them as
    // they are must not announce them again.
    Axes axes{XAxisLabels(), YAxisLabels(), view_.zoom};
    if (axes != shownAxes_) {
        shownAxes_ = std::move(axes);
        emit axesChanged();
    }
}

void MyGraph::RedrawLive() {
    UpdatePeaks();
    emit liveChanged();
}

void MyGraph::RedrawStored() {
    // Set before the check, so that a PaintStored under way takes another round instead of a
    // second one starting.
    storedStale_ = true;
    if (!std::exchange(paintingStored_, true)) {
        runtime_.Spawn("Linegraph.DrawStoredCurves", PaintStored());
    }
}

/// One picture at a time: whatever changes meanwhile is painted next, in one go.
Task<> MyGraph::PaintStored() {
    // Also runs when painting ends with an exception, or no later picture would be started.
    const QScopeGuard done([this] { paintingStored_ = false; });
    while (std::exchange(storedStale_, false)) {
        // The scene copies the traces, so stored_ may change while the worker paints.
        StoredScene scene{.view = view_, .pixelRatio = pixelRatio_};
        std::size_t curveCount = 0;
        for (const Trace& trace : stored_) {
            scene.traces.push_back(
                {trace.curves, trace.color, TopOf(trace), StoredCurveStep(curveCount)});
            curveCount += trace.curves.size();
        }
        storedPicture_ = co_await runtime_.workers().Run(
            [scene = std::move(scene)] { return PaintStoredCurves(scene); });
        if (!storedStale_) {
            paintingStored_ = false;
        }
        // Announced even when it is already out of date, so that the screen moves on during a long
        // run of changes.
        emit storedChanged();
    }
}

}  // namespace Quorvalette
