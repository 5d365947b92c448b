#pragma once

#include "app/fieldday/Field.hpp"

namespace Quorvalette::Testing {

/// An impatient person at the screen, who seldom waits for a result and may drop a thing
/// at any step. The ledger is told what is to be deleted, tagged or exported by the rows on the
/// screen.
class Operator {
public:
    explicit Operator(Field& field) : field_(field), dice_(field.dice) {}

    /// Does one thing, chosen by chance, as far as it goes.
    void Act();

    /// With the faults over, takes one measurement with care. It has to be right.
    void MeasureCarefully();

    /// Stops and waits for everything, then holds the disk and the list against the ledger.
    void TakeStock();

private:
    void MeasureOnce();
    void MeasureSeries();
    void MeasureLive();
    void Scan();
    void Stop();
    void ChangeMode();
    void Mark();
    void Tag();
    void Filter();
    void DeleteRow();
    void DeleteMarked();
    void DeleteAll();
    void Export();
    void Calibrate();
    void ChangeSetting();
    void SwitchLamp();
    void PressPowerButton();

    void StartReading(bool series, bool live);
    void PlaceLeaf();
    void GoHome();
    void OpenList();
    void OpenSettings(const QString& section);
    void ClearTheScreen();
    void AnswerPrompt();

    /// Hesitates, then runs a script line.
    void Do(const QString& line);
    void Hesitate();
    void DoAtOnce(const QString& line);

    /// Taps a button, and tells the ledger first if it can be reached.
    void Commit(const QString& button, const std::function<void()>& tellLedger);

    [[nodiscard]] Rows Listed();
    [[nodiscard]] Rows Marked();
    [[nodiscard]] QString AnyRow();
    [[nodiscard]] QString AnyTag();
    [[nodiscard]] bool Sees(const QString& name);
    [[nodiscard]] bool IsReading();

    Field& field_;
    Dice& dice_;
    bool careful_ = false;
};

}  // namespace Quorvalette::Testing
