#pragma once

#include <QFont>
#include <QObject>
#include <QVariantList>

#include <stop_token>

#include "calculations/FormulaEvaluator.hpp"
#include "controls/BarGeometry.hpp"
#include "model/Selection.hpp"

namespace Quorvalette {

struct AppSettings;

/// The results of the shown calculations for the shown measurements: one group of bars for each
/// calculation, the live trace first and then the measurement chosen last. BarGraphLayer paints it.
class MyBarGraph : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool noCalculations READ NoCalculations NOTIFY changed)
    Q_PROPERTY(bool noMeasurements READ NoMeasurements NOTIFY changed)
    Q_PROPERTY(double contentWidth READ ContentWidth NOTIFY changed)
    Q_PROPERTY(QFont font MEMBER font_)

    /// Each group's zero line: its left, width, color, title, titleColor and the title's outline.
    Q_PROPERTY(QVariantList bands MEMBER bands_ NOTIFY bandsChanged)

public:
    struct Group {
        CalculationPtr calculation;
        QString mask;
        Samples values;
        double left = 0;
        double barWidth = 0;
        int fontSize = 0;

        [[nodiscard]] double Width() const { return barWidth * static_cast<double>(values.size()); }
    };

    MyBarGraph(Runtime& runtime, FormulaEvaluator& evaluator, const AppSettings& settings,
               const SelectedMeasurements& measurements, const SelectedCalculations& calculations);

    /// Evaluates what is shown and draws it. Requests made meanwhile add up to one more pass.
    void UpdateGraph();

    /// Draws a new live spectrum beside the stored bars; null for none.
    void UpdateLive(MeasurementPtr live);

    /// Brings the CalculationValues of the shown measurements up to date and draws nothing.
    Task<> UpdateCalculationValues();

    [[nodiscard]] bool NoCalculations() const { return rows_.empty(); }
    [[nodiscard]] bool NoMeasurements() const { return !rows_.empty() && groups_.empty(); }
    [[nodiscard]] const std::vector<Group>& Groups() const { return groups_; }

    /// The colour of each bar of a group.
    [[nodiscard]] const QList<QColor>& BarColors() const { return barColors_; }
    [[nodiscard]] SignMode Signs() const { return signs_; }
    [[nodiscard]] double ContentWidth() const { return contentWidth_; }
    [[nodiscard]] QFont FontAt(int size) const;

signals:
    void changed();
    void bandsChanged();

private:
    /// What the stored measurements give a group, kept so that a live spectrum need not redo it.
    struct Row {
        QString mask;
        std::vector<double> values;
        double titleWidth = 0;
        double labelWidth = 0;
    };

    [[nodiscard]] std::vector<MeasurementPtr> BarGraphList() const;
    [[nodiscard]] int BarSize() const;

    /// The width of the widest label, per pixel of font size.
    [[nodiscard]] double LabelWidth(std::span<const double> values, const QString& mask) const;

    Task<> EvaluateUntilCurrent();
    void EvaluateLive();
    Task<> EvaluateLiveUntilCurrent();
    void SetRows(CalculationResults results);
    void DrawValues();

    /// Records in each shown calculation the values that its bars show and the coordinates of their
    /// measurements, the live bar first. The calculation's file keeps both.
    void RecordShownValues() const;
    void UpdateBands();
    [[nodiscard]] Group MakeBarGraph(std::size_t row, std::optional<double> liveValue) const;

    Runtime& runtime_;
    FormulaEvaluator& evaluator_;
    const AppSettings& settings_;
    const SelectedMeasurements& selectedMeasurements_;
    const SelectedCalculations& selectedCalculations_;

    bool updatingGraphs_ = false;
    bool stale_ = false;
    std::stop_source cancellation_;
    bool updatingLive_ = false;
    bool liveStale_ = false;
    MeasurementPtr live_;
    std::vector<double> liveValues_;
    std::vector<MeasurementPtr> updateBarGraphMeasurementList_;
    std::vector<CalculationPtr> calculations_;
    std::vector<Row> rows_;

    QFont font_;
    std::vector<Group> groups_;
    QList<QColor> barColors_;
    QVariantList bands_;
    SignMode signs_ = SignMode::AllPositive;
    double contentWidth_ = 0;
};

}  // namespace Quorvalette
