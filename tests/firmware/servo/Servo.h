// The firmware's servo support, without servos: nothing on the board drives one.
#pragma once

#include <inttypes.h>

#define MAX_SERVOS 12

class Servo {
public:
    uint8_t attach(int) { return attached_ = true; }
    uint8_t attach(int, int, int) { return attached_ = true; }
    void detach() { attached_ = false; }
    void write(int) {}
    bool attached() { return attached_; }

private:
    bool attached_ = false;
};
