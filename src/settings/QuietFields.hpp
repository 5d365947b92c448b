#pragma once

#include "runtime/Clock.hpp"
#include "settings/NumberField.hpp"

// Number boxes that store their setting once the operator has stopped typing for a while.
namespace Quorvalette {

struct AppSettings;

/// A whole number. A box that is left empty fills itself with 0.
class WholeNumberField : public NumberField {
public:
    WholeNumberField(Clock& clock, int& setting, Duration quietTime);

    void Load() { Show(setting_); }

    /// Stores at once what is still in its quiet time.
    void Flush();

private:
    void Commit();

    int& setting_;
    Timer emptyTimer_;
    Timer quietTimer_;
};

/// The integration time in milliseconds, typed as a whole part and the digits after the point.
class IntegrationTimeFields {
public:
    IntegrationTimeFields(Clock& clock, AppSettings& settings);

    void Load();

    /// Stores at once what is still in its quiet time.
    void Flush();

    /// Stores at once what the boxes show.
    void CommitNow();

    NumberField whole;
    NumberField fraction;

private:
    void Commit();

    AppSettings& settings_;
    Timer quietTimer_;
};

}  // namespace Quorvalette
