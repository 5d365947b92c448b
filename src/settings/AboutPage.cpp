/*
 * Supplies the about page with its identifying texts and a running time, which load starts from
 * the real-time clock, or from clock_ when that reading is invalid.
 */
#include "settings/AboutPage.hpp"

#include <QSysInfo>

#include "instrument/board/RTC.hpp"
#include "model/Records.hpp"
#include "model/SerialNumber.hpp"
#include "runtime/StringResources.hpp"
#include "runtime/Version.hpp"

namespace Quorvalette {

void AboutPage::load() {
    time_.Start(rtc_.RTCTime().isValid() ? rtc_.RTCTime() : clock_.UtcNow());
    emit changed();
}

QString AboutPage::Version() {
    return GetAppVersion();
}

QString AboutPage::DeviceName() {
    return QSysInfo::machineHostName();
}

QString AboutPage::SerialNumber() const {
    const QString stored = settings_.SerialNumber.trimmed();
    // The stand-in was stored in the language of that day.
    return stored.isEmpty() || IsSerialNumber(stored) ? stored : strings_.Text(kNoSerialNumber);
}

}  // namespace Quorvalette
