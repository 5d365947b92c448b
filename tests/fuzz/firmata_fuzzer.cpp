/*
 * Pushes arbitrary bytes into one parser, then a complete analog report, and aborts if that is
 * misread.
 */
#include <cstdint>
#include <cstdlib>
#include <span>

#include "instrument/board/Firmata.hpp"

using namespace Quorvalette::Firmata;

// Whatever came before, the next whole report is understood.
extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    Parser parser;
    for (const quint8 byte : std::span(data, size)) {
        parser.Push(byte);
    }
    // The low nibble of 0xE3 is channel 3, and 1 + 4 * 128 = 513.
    parser.Push(0xE3);
    parser.Push(0x01);
    if (parser.Push(0x04) != Message(AnalogReport{3, 513})) {
        std::abort();
    }
    return 0;
}
