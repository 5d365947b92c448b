#pragma once

#include <QFont>
#include <QImage>
#include <QObject>
#include <QVariantList>

#include <optional>

#include "controls/Curve.hpp"
#include "controls/GraphView.hpp"
#include "controls/Peaks.hpp"
#include "model/Selection.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

struct AppSettings;
class GraphSettings;

/// The spectrum line graph: which curves it holds, its scale, and the part of it that is in view.
/// StoredCurvesLayer and LiveCurveLayer paint it. The picture of the stored curves is painted on a
/// worker, so that a frame takes as long with a thousand of them as with one.
class MyGraph : public QObject {
    Q_OBJECT
    Q_PROPERTY(QStringList wavelengthLabels READ XAxisLabels NOTIFY axesChanged)
    Q_PROPERTY(QStringList valueLabels READ YAxisLabels NOTIFY axesChanged)
    Q_PROPERTY(double zoomFactor READ ZoomFactor NOTIFY axesChanged)
    Q_PROPERTY(int curveCount READ CurveCount NOTIFY liveChanged)

    /// The marks of the wavelengths that the shown formulas read: each one's left, width and color.
    Q_PROPERTY(QVariantList calculationBars MEMBER calculationBars_ NOTIFY marksChanged)

public:
    /// The curves of one measurement.
    struct Trace {
        MeasurementPtr measurement;
        std::vector<Curve> curves;
        QColor color;
        double maxValue = 0;
        std::vector<Peak> peaks;
        std::optional<PeakParameters> peaksFoundWith;
    };

    MyGraph(Runtime& runtime, const GraphSettings& graphSettings, const AppSettings& settings,
            const DeviceProfile& device, const SelectedMeasurements& measurements,
            const SelectedCalculations& calculations);

    /// Replaces the live trace. One that is zero throughout clears it.
    void UpdateMeasurement(MeasurementPtr live, Curve points);

    /// Catches up with the settings, the mode and the two selections.
    void UpdateGraphs();

    /// `plot` is the room for the curves; `height` counts the axis as well.
    Q_INVOKABLE void resize(QSizeF plot, double height);
    Q_INVOKABLE void zoomBy(double factor, QPointF centre);
    Q_INVOKABLE void panBy(QPointF pixels);

    [[nodiscard]] const GraphView& View() const { return view_; }
    [[nodiscard]] double ZoomFactor() const { return view_.zoom; }
    [[nodiscard]] QStringList XAxisLabels() const { return WavelengthLabels(view_); }
    [[nodiscard]] QStringList YAxisLabels() const;

    [[nodiscard]] const std::vector<Trace>& Stored() const { return stored_; }
    [[nodiscard]] const Trace& Live() const { return live_; }

    /// The stored curves as last painted. A newer picture follows whenever they change.
    [[nodiscard]] const QImage& StoredPicture() const { return storedPicture_; }
    /// Whether the picture shows the stored curves as they stand.
    [[nodiscard]] bool IsStoredPictureCurrent() const { return !paintingStored_; }

    /// The screen's pixels per unit of length, which the picture is painted at.
    void SetPixelRatio(double ratio);
    [[nodiscard]] int CurveCount() const;

    /// The value at the top of the unzoomed graph for this trace.
    [[nodiscard]] double TopOf(const Trace& trace) const;

    [[nodiscard]] const std::vector<PeakLabel>& PeakLabels() const { return peaks_.labels; }
    [[nodiscard]] const std::vector<PeakMark>& PeakMarks() const { return peaks_.marks; }

    /// The font of the peak labels, whose size decides where they find room.
    void SetLabelFont(const QFont& font);

signals:
    void axesChanged();
    void marksChanged();

    /// The picture of the stored curves is new.
    void storedChanged();

    /// The live trace or the peak labels must be painted again.
    void liveChanged();

private:
    [[nodiscard]] Trace TraceOf(MeasurementPtr measurement, std::vector<Curve> curves) const;
    void FollowSelection();
    void SetView(const GraphView& view);
    bool ScanForMaxValue();
    void UpdatePeaks();
    void UpdateVerticalBars();
    void Redraw();
    void RedrawLive();
    void RedrawStored();
    Task<> PaintStored();

    Runtime& runtime_;
    const GraphSettings& lineGraphSettings_;
    const AppSettings& settings_;
    const DeviceProfile& device_;
    const SelectedMeasurements& measurements_;
    const SelectedCalculations& calculations_;

    std::vector<Trace> stored_;
    Trace live_;
    GraphView view_;
    double maxPercent_ = kLowestMaxPercent;
    int valueLabelCount_ = ValueLabelCount(view_.size.height());
    PeakLayout peaks_;
    QFont labelFont_;
    QVariantList calculationBars_;
    QImage storedPicture_;
    double pixelRatio_ = 1;
    bool storedStale_ = false;
    bool paintingStored_ = false;

    struct Axes {
        QStringList wavelengths;
        QStringList values;
        double zoom = 0;

        bool operator==(const Axes&) const = default;
    };
    Axes shownAxes_;
    Timer followUp_;
};

}  // namespace Quorvalette
