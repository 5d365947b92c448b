#pragma once

#include "platform/Serial.hpp"

namespace Quorvalette {

/// Serial ports through Qt SerialPort.
class LinuxSerialHost final : public SerialHost {
public:
    std::vector<SerialDeviceInfo> List() override;
    std::unique_ptr<SerialPort> Open(const QString& portName, int baudRate) override;
};

}  // namespace Quorvalette
