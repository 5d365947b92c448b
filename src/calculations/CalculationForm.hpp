#pragma once

#include <QColor>
#include <QObject>

#include "model/Records.hpp"
#include "model/XmlIO.hpp"
#include "runtime/Clock.hpp"

namespace Quorvalette {

class EquationCheck;
class Runtime;

/// What the two editors share: the fields, the check that follows typing, the choice of the two
/// colours, and a save that keeps the form open until the file is written.
///
/// A subclass names it with its namespace, without which the QML tools do not find it.
class CalculationForm : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isOpen MEMBER isOpen_ NOTIFY changed)
    Q_PROPERTY(QString title MEMBER title_ WRITE SetTitle NOTIFY fieldsChanged)
    Q_PROPERTY(QString description MEMBER description_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString notes MEMBER notes_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString mask MEMBER mask_ NOTIFY fieldsChanged)
    Q_PROPERTY(QString equation MEMBER equation_ WRITE SetEquation NOTIFY fieldsChanged)
    Q_PROPERTY(QColor myColor MEMBER myColor_ NOTIFY fieldsChanged)
    Q_PROPERTY(QColor titleColor MEMBER titleColor_ NOTIFY fieldsChanged)
    Q_PROPERTY(QColor pickedColor MEMBER pickedColor_ NOTIFY pickedColorChanged)
    Q_PROPERTY(bool isIncorrect MEMBER isIncorrect_ NOTIFY changed)
    /// The text that says what is wrong with the equation, while it is incorrect.
    Q_PROPERTY(QString incorrectKey MEMBER incorrectKey_ NOTIFY changed)
    Q_PROPERTY(bool canSave READ CanSave NOTIFY changed)
    Q_PROPERTY(Refusal refusal MEMBER refusal_ NOTIFY changed)
    /// The text that names the refusal's cause; empty for none.
    Q_PROPERTY(QString refusalKey READ RefusalKey NOTIFY changed)
    /// Why the disk did not take the calculation, after a failed write; empty otherwise.
    Q_PROPERTY(QString refusalDetailKey READ RefusalDetailKey NOTIFY changed)

public:
    enum class ColorSelector { Nothing, Bar, Title };
    Q_ENUM(ColorSelector)

    /// Why the last save did not happen, the equation aside.
    enum class Refusal {
        None,
        TitleMissing,
        TitleWithSlash,
        TitleTooLong,
        TitleNotAllowed,  ///< A name that the folder keeps for itself, or a NUL character.
        TitleTaken,       ///< Another calculation has it.
        WriteFailed,
    };
    Q_ENUM(Refusal)

    Q_INVOKABLE void save();
    Q_INVOKABLE void close();

    /// Puts one of the two colours into pickedColor, until it is confirmed or cancelled.
    Q_INVOKABLE void chooseColor(Quorvalette::CalculationForm::ColorSelector selector);
    Q_INVOKABLE void confirmColor();
    Q_INVOKABLE void cancelColor() { colorSelector_ = ColorSelector::Nothing; }

signals:
    void changed();
    void fieldsChanged();
    void pickedColorChanged();

protected:
    CalculationForm(Runtime& runtime, const EquationCheck& check, Duration typingPause);

    void Open();
    void Fill(const CalculationRecord& record);

    /// `record` with the fields written into it.
    [[nodiscard]] CalculationRecord Typed(CalculationRecord record = {}) const;

    [[nodiscard]] const EquationCheck& check() const { return check_; }

    /// Tests the equation, and sets the message and the save button by the result, unless the
    /// equation has changed meanwhile.
    Task<bool> TestEquation();

private:
    /// The check that follows a pause in typing.
    virtual Task<> CheckEquation() { co_await TestEquation(); }

    /// Tells whether the calculation was written, and if not, why.
    virtual Task<WriteOutcome> Store() = 0;

    /// Whether another calculation than the one being edited has this title.
    [[nodiscard]] virtual bool IsTaken(const QString& title) const = 0;

    [[nodiscard]] Refusal TitleRefusal() const;
    [[nodiscard]] QString RefusalKey() const;
    [[nodiscard]] QString RefusalDetailKey() const;

    [[nodiscard]] bool CanSave() const { return !isIncorrect_ && !isSaving_; }
    void SetTitle(const QString& title);
    void SetEquation(const QString& equation);
    Task<> SaveAndClose();

    Runtime& runtime_;
    const EquationCheck& check_;
    const Duration typingPause_;
    Timer pendingCheck_;

    QString title_ = "";
    QString description_ = "";
    QString notes_ = "";
    QString mask_ = "";
    QString equation_ = "";
    QColor myColor_ = Qt::black;  ///< Of the bar.
    QColor titleColor_ = Qt::black;
    QColor pickedColor_ = Qt::black;
    ColorSelector colorSelector_ = ColorSelector::Nothing;

    bool isOpen_ = false;
    bool isIncorrect_ = false;
    QString incorrectKey_ = "EditCalcIncorrect/Text";
    bool isSaving_ = false;
    Refusal refusal_ = Refusal::None;
    WriteOutcome written_;
};

}  // namespace Quorvalette
