#include "calculations/CalculationForm.hpp"

#include "calculations/EquationCheck.hpp"
#include "model/LocalFolder.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

CalculationForm::CalculationForm(Runtime& runtime, const EquationCheck& check, Duration typingPause)
    : runtime_(runtime), check_(check), typingPause_(typingPause), pendingCheck_(runtime.clock()) {}

void CalculationForm::save() {
    if (isSaving_) {
        return;
    }
    pendingCheck_.Stop();
    const bool hasTitle = !title_.trimmed().isEmpty() && IsPlainFileName(title_);
    refusal_ = hasTitle ? Refusal::None : Refusal::BadTitle;
    if (TestEquation() && hasTitle) {
        runtime_.Spawn(SaveAndClose());
    }
}

void CalculationForm::close() {
    // Whether the write worked must not go unseen.
    if (!isSaving_) {
        isOpen_ = false;
        emit changed();
    }
}

void CalculationForm::chooseColor(ColorSelector selector) {
    colorSelector_ = selector;
    pickedColor_ = selector == ColorSelector::Bar ? myColor_ : titleColor_;
    emit pickedColorChanged();
}

void CalculationForm::confirmColor() {
    if (colorSelector_ != ColorSelector::Nothing) {
        (colorSelector_ == ColorSelector::Bar ? myColor_ : titleColor_) = pickedColor_.toRgb();
        emit fieldsChanged();
    }
    cancelColor();
}

void CalculationForm::Open() {
    isOpen_ = true;
    isIncorrect_ = false;
    refusal_ = Refusal::None;
    emit changed();
}

void CalculationForm::Fill(const CalculationRecord& record) {
    title_ = record.Title;
    description_ = record.Description;
    notes_ = record.Notes;
    mask_ = record.Mask;
    myColor_ = record.Color;
    titleColor_ = record.TitleColor;
    equation_ = record.Equation;
    pendingCheck_.Start(typingPause_, [this] { CheckEquation(); });
    emit fieldsChanged();
}

CalculationRecord CalculationForm::Typed(CalculationRecord record) const {
    record.Title = title_;
    record.Description = description_;
    record.Notes = notes_;
    record.Mask = mask_;
    record.Color = myColor_;
    record.TitleColor = titleColor_;
    record.Equation = equation_;
    return record;
}

bool CalculationForm::TestEquation() {
    isIncorrect_ = !check_.CalculationTest(equation_);
    emit changed();
    return !isIncorrect_;
}

void CalculationForm::SetTitle(const QString& title) {
    title_ = title;
    refusal_ = Refusal::None;
    emit fieldsChanged();
    emit changed();
}

void CalculationForm::SetEquation(const QString& equation) {
    CalculationRecord record = Typed();
    record.Equation = equation;
    Fill(record);
}

Task<> CalculationForm::SaveAndClose() {
    isSaving_ = true;
    emit changed();
    const bool written = co_await Store();
    isSaving_ = false;
    isOpen_ = !written;
    refusal_ = written ? Refusal::None : Refusal::WriteFailed;
    emit changed();
}

}  // namespace Quorvalette
