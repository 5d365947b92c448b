#pragma once

#include <QObject>

namespace Quorvalette {

/// Which of the four views is shown, and what the measure button does about it.
class MainPage : public QObject {
    Q_OBJECT
    Q_PROPERTY(QString currentPageName READ CurrentPageName NOTIFY Changed)
    Q_PROPERTY(QString measureSymbol READ MeasureSymbol NOTIFY Changed)

public:
    /// "Measure", "Measurements", "Calculations" or "Settings".
    [[nodiscard]] const QString& CurrentPageName() const { return currentPageName_; }
    [[nodiscard]] QString MeasureSymbol() const;

    Q_INVOKABLE void measureTapped();
    Q_INVOKABLE void showMeasurements();
    Q_INVOKABLE void showCalculations();
    Q_INVOKABLE void showSettings();

signals:
    void Changed();
    void navigationRequested(const QString& page);

private:
    void SwitchTo(const QString& name);

    QString currentPageName_ = "Measure";
};

}  // namespace Quorvalette
