#include "settings/RunningClock.hpp"

#include <QLocale>

#include "runtime/StringResources.hpp"

namespace Quorvalette {

RunningClock::RunningClock(Clock& clock, const StringResources& strings)
    : clock_(clock), strings_(strings), tick_(clock) {
    connect(&strings, &StringResources::LanguageChange, this, &RunningClock::textChanged);
}

void RunningClock::Start(const QDateTime& first) {
    shown_ = first.toTimeZone(clock_.TimeZone());
    tick_.Start(1s, [this] { Start(clock_.UtcNow()); });
    emit textChanged();
}

QString RunningClock::Text() const {
    return strings_.Text("TimeBlock/Text") +
           QLocale::c().toString(shown_, strings_.Text("DateTimeFormat/Text"));
}

}  // namespace Quorvalette
