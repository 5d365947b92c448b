/*
 * Runs the editing of one calculation: it holds the typed fields, tests the equation after a pause
 * in typing, and saves. The subclass supplies Store and IsTaken, and may replace CheckEquation. A
 * save judges the title, tests the equation and calls Store if neither gives a refusal; the form
 * closes when Store reports success. During that whole path isSaving_ bars a second save and
 * closing.
 */
#include "calculations/CalculationForm.hpp"

#include <climits>

#include "calculations/EquationCheck.hpp"
#include "model/FaultText.hpp"
#include "model/LocalFolder.hpp"
#include "runtime/Runtime.hpp"

namespace Quorvalette {

CalculationForm::CalculationForm(Runtime& runtime, const EquationCheck& check, Duration typingPause)
    : runtime_(runtime), check_(check), typingPause_(typingPause), pendingCheck_(runtime.clock()) {}

void CalculationForm::save() {
    if (isSaving_) {
        return;
    }
    // SaveAndClose tests the equation itself, so the check that waits for a pause is not needed.
    pendingCheck_.Stop();
    refusal_ = TitleRefusal();
    isSaving_ = true;
    // Tells the view before the work starts, since canSave turns false with isSaving_.
    emit changed();
    runtime_.Spawn(SaveAndClose());
}

QString CalculationForm::RefusalKey() const {
    switch (refusal_) {
        case Refusal::None:
            return "";
        case Refusal::TitleMissing:
            return "CalculationTitleMissing/Text";
        case Refusal::TitleWithSlash:
            return "CalculationTitleSlash/Text";
        case Refusal::TitleTooLong:
            return "CalculationTitleTooLong/Text";
        case Refusal::TitleNotAllowed:
            return "CalculationTitleNotAllowed/Text";
        case Refusal::TitleTaken:
            return "CalculationTitleTaken/Text";
        case Refusal::WriteFailed:
            return "CalculationNotWritten/Text";
    }
    return "";
}

QString CalculationForm::RefusalDetailKey() const {
    // The outcome of an earlier save stays in written_, so it counts only while the refusal is a
    // failed write.
    return refusal_ == Refusal::WriteFailed && written_.fault ? FaultKey(*written_.fault) : "";
}

CalculationForm::Refusal CalculationForm::TitleRefusal() const {
    // Trimmed for this test alone; spaces around a title are kept as typed.
    if (title_.trimmed().isEmpty()) {
        return Refusal::TitleMissing;
    }
    if (title_.contains(u'/')) {
        return Refusal::TitleWithSlash;
    }
    if (!IsPlainFileName(title_)) {
        // NAME_MAX counts bytes, not characters: 128 times "é" is 256 bytes in UTF-8, over the 255
        // of Linux.
        return title_.toUtf8().size() > NAME_MAX ? Refusal::TitleTooLong : Refusal::TitleNotAllowed;
    }
    return IsTaken(title_) ? Refusal::TitleTaken : Refusal::None;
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
    // After a cancel or an earlier confirmation no colour is being chosen, and both stay as they
    // are.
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
    pendingCheck_.Start(
        typingPause_, [this] { runtime_.Spawn("CalculationForm.CheckEquation", CheckEquation()); });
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

Task<bool> CalculationForm::TestEquation() {
    // The field can change during the await; the copy shows afterwards whether the result still
    // fits the text in the form.
    const QString equation = equation_;
    const bool works = co_await check_.CalculationTest(equation);
    if (equation == equation_) {
        isIncorrect_ = !works;
        incorrectKey_ = IsTooLong(equation) ? "EquationTooLong/Text" : "EditCalcIncorrect/Text";
        emit changed();
    }
    co_return works;
}

void CalculationForm::SetTitle(const QString& title) {
    title_ = title;
    refusal_ = Refusal::None;
    emit fieldsChanged();
    // Both signals are needed: the title is announced by fieldsChanged, the refusal and its texts
    // by changed.
    emit changed();
}

void CalculationForm::SetEquation(const QString& equation) {
    CalculationRecord record = Typed();
    record.Equation = equation;
    // Goes through Fill for the sake of its timer, which leads to the check; the other fields come
    // back unchanged.
    Fill(record);
}

Task<> CalculationForm::SaveAndClose() {
    // Tested even when the title is already refused, so that both messages can show at once.
    const bool works = co_await TestEquation();
    if (!works || refusal_ != Refusal::None) {
        isSaving_ = false;
        emit changed();
        co_return;
    }
    written_ = co_await Store();
    isSaving_ = false;
    // After a failed write the form stays open with its fields, ready for another try.
    isOpen_ = !written_;
    refusal_ = written_ ? Refusal::None : Refusal::WriteFailed;
    emit changed();
}

}  // namespace Quorvalette
