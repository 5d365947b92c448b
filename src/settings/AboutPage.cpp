#include "settings/AboutPage.hpp"

#include <QSysInfo>

#include "instrument/board/RTC.hpp"
#include "model/Records.hpp"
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
    return settings_.SerialNumber.trimmed();
}

}  // namespace Quorvalette
