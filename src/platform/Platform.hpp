#pragma once

namespace Quorvalette {

class Audio;
class Drives;
class FileSystem;
class Http;
class SerialHost;
class System;
class Udp;
class UsbHost;
class Wifi;

/// Everything outside the program: the real things, or their simulated twins.
struct Platform {
    FileSystem& files;
    UsbHost& usb;
    SerialHost& serial;
    System& system;
    Audio& audio;
    Http& http;
    Udp& udp;
    Drives& drives;
    Wifi& wifi;
};

}  // namespace Quorvalette
