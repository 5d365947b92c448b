/*
 * Declares the page state that the screen binds to, where one signal, Changed, serves every
 * property because each depends on the page name, the workflow or both.
 */
#pragma once

#include <QObject>

#include "shell/GraphUpdate.hpp"

namespace Quorvalette {

class MeasurementWorkflow;

/// Which of the four views is shown, and what the measure button does about it.
class MainPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentPageName READ CurrentPageName NOTIFY Changed)
    Q_PROPERTY(QString measureSymbol READ MeasureSymbol NOTIFY Changed)
    Q_PROPERTY(bool measureEnabled READ IsMeasureEnabled NOTIFY Changed)
    Q_PROPERTY(bool measureRed READ IsMeasureRed NOTIFY Changed)

public:
    // The workflow is kept by reference and must outlive this object.
    explicit MainPage(MeasurementWorkflow& workflow);

    /// "Measure", "Measurements", "Calculations" or "Settings".
    [[nodiscard]] const QString& CurrentPageName() const { return currentPageName_; }
    [[nodiscard]] QString MeasureSymbol() const;
    [[nodiscard]] bool IsMeasureEnabled() const;
    [[nodiscard]] bool IsMeasureRed() const;

    Q_INVOKABLE void measureTapped();
    Q_INVOKABLE void resizeTapped();
    Q_INVOKABLE void showMeasurements();
    Q_INVOKABLE void showCalculations();
    Q_INVOKABLE void showSettings();

signals:
    void Changed();
    void navigationRequested(const QString& page);
    void GraphViewChange(int view);
    // The type is written with its namespace, as moc compares signal signatures as text.
    void Updater(Quorvalette::GraphUpdate update);

private:
    // True when a tap goes back to the measure page instead of starting or stopping a reading.
    [[nodiscard]] bool LeadsHome() const;
    void SwitchTo(const QString& name);

    MeasurementWorkflow& workflow_;
    QString currentPageName_ = "Measure";
};

}  // namespace Quorvalette
