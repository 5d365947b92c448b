// Runs the co-processor's firmware in an emulated ATmega32U4, in real time, with its Firmata
// serial port on a pseudo-terminal and what the board wires to its pins. Prints the terminal's
// name, then takes one command a line on standard input:
//   volts CHANNEL MILLIVOLTS   the level on an analog input
//   button 0|1                 the power button, which shorts D6 and A7 to ground
//   deaf 0|1                   whether the firmware hears the host
//   hang 0|1                   whether the firmware stands still, its pins as they are
//   reset                      a reset that keeps the port
//   pins                       prints the direction and level of D5, D10, D12 and D13
//   clock                      prints the clock chip's first seven registers in hexadecimal
//   clock HEX                  sets them
// Whenever a lamp goes on or off, and at the start, it prints "lamps TOP BOTTOM", 1 for lit.
#define _GNU_SOURCE
#include <fcntl.h>
#include <poll.h>
#include <stdio.h>
#include <stdlib.h>
#include <string.h>
#include <termios.h>
#include <time.h>
#include <unistd.h>

#include <simavr/avr_adc.h>
#include <simavr/avr_extint.h>
#include <simavr/avr_ioport.h>
#include <simavr/avr_twi.h>
#include <simavr/avr_uart.h>
#include <simavr/sim_avr.h>
#include <simavr/sim_elf.h>

enum { kChipAddress = 0x52, kRegisterCount = 16, kChannels = 14 };

// 400 µs at 16 MHz: a text reply takes 360 µs to send.
enum { kCyclesPerByte = 6400 };

// Registers of the 32U4 that the host side reads or that simavr gets wrong.
enum {
    kDdrB = 0x24, kPortB = 0x25, kDdrC = 0x27, kPortC = 0x28, kDdrD = 0x2A, kPortD = 0x2B,
    kEicrA = 0x69, kEicrB = 0x6A, kAdcsrB = 0x7B, kAdmux = 0x7C,
};

static avr_t* avr;
static int terminal = -1;
static int heard = 0;  // The host has spoken: before that, the firmware talks to nobody.
static int deaf = 0;
static int hung = 0;
static double hungSince = 0;
static double start = 0;
static int xon = 1;
static unsigned char inbox[4096];
static size_t inboxSize = 0;
static int millivolts[kChannels];
static int buttonDown = 0;

static struct {
    unsigned char registers[kRegisterCount];
    int pointer;
    int selected;
    int pointerSet;
} chip;

static double Seconds(void) {
    struct timespec now;
    clock_gettime(CLOCK_MONOTONIC, &now);
    return (double)now.tv_sec + (double)now.tv_nsec / 1e9;
}

static void OnUartByte(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq;
    (void)param;
    const unsigned char byte = (unsigned char)value;
    if (heard && write(terminal, &byte, 1) < 0) {
        perror("write");
    }
}

static void OnXon(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq, (void)value, (void)param;
    xon = 1;
}

static void OnXoff(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq, (void)value, (void)param;
    xon = 0;
}

// simavr's 32U4 ignores MUX5, which selects the channels above ADC7, and reads such a channel as
// 0: route it by hand, through ADC1, which nothing on the board uses.
enum { kSpareChannel = 1 };

static void OnAdcTrigger(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq, (void)param, (void)value;
    int channel = avr->data[kAdmux] & 0x1F;
    if (avr->data[kAdcsrB] & 0x20) {
        channel = (channel & 0x07) | 0x08;
        avr->data[kAdmux] = (avr->data[kAdmux] & ~0x1F) | kSpareChannel;
        avr->data[kAdcsrB] &= ~0x20;
    }
    const int level = channel < kChannels ? millivolts[channel] : 0;
    const int routed = channel >= 8 ? kSpareChannel : channel;
    avr_raise_irq(avr_io_getirq(avr, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_ADC0 + routed), level);
}

static avr_irq_t* twiIrqs;

static void Answer(int message, int data) {
    avr_raise_irq(twiIrqs + TWI_IRQ_INPUT, avr_twi_irq_msg(message, chip.selected, data));
}

// A register file behind a pointer, as the clock chip is.
static void OnTwi(struct avr_irq_t* irq, uint32_t value, void* param) {
    (void)irq, (void)param;
    avr_twi_msg_irq_t message = {.u.v = value};
    if (message.u.twi.msg & TWI_COND_STOP) {
        chip.selected = 0;
    }
    if (message.u.twi.msg & TWI_COND_START) {
        chip.selected = 0;
        chip.pointerSet = 0;
        if ((message.u.twi.addr >> 1) == kChipAddress) {
            chip.selected = message.u.twi.addr;
            Answer(TWI_COND_ACK, 1);
        }
    }
    if (!chip.selected) {
        return;
    }
    if (message.u.twi.msg & TWI_COND_WRITE) {
        Answer(TWI_COND_ACK, 1);
        if (!chip.pointerSet) {
            chip.pointer = message.u.twi.data % kRegisterCount;
            chip.pointerSet = 1;
        } else {
            chip.registers[chip.pointer] = message.u.twi.data;
            chip.pointer = (chip.pointer + 1) % kRegisterCount;
        }
    }
    if (message.u.twi.msg & TWI_COND_READ) {
        Answer(TWI_COND_READ, chip.registers[chip.pointer]);
        chip.pointer = (chip.pointer + 1) % kRegisterCount;
    }
}

// simavr polls a level-triggered INT pin so often that the run crawls, and the firmware's reset
// makes INT0 and INT1, the I2C pins, low outputs. Nothing uses these interrupts: edges will do.
static void SenseEdgesOnly(void) {
    avr->data[kEicrA] = 0xFF;
    avr->data[kEicrB] = 0xFF;
}

// An input reads only the level that something outside declares for it.
static void SetButton(int down) {
    buttonDown = down;
    avr_ioport_external_t external = {.name = 'D', .mask = 0x80, .value = down ? 0 : 0x80};
    avr_ioctl(avr, AVR_IOCTL_IOPORT_SET_EXTERNAL('D'), &external);
}

static void Obey(char* line) {
    int a = 0, b = 0;
    char hex[64];
    if (sscanf(line, "volts %d %d", &a, &b) == 2 && a >= 0 && a < kChannels) {
        millivolts[a] = b;
    } else if (sscanf(line, "button %d", &a) == 1) {
        SetButton(a);
    } else if (sscanf(line, "deaf %d", &a) == 1) {
        deaf = a;
    } else if (sscanf(line, "hang %d", &a) == 1) {
        // The time that stood still is not made up for afterwards.
        if (a && !hung) {
            hungSince = Seconds();
        } else if (!a && hung) {
            start += Seconds() - hungSince;
        }
        hung = a;
    } else if (strncmp(line, "reset", 5) == 0) {
        avr_reset(avr);
        SenseEdgesOnly();
        SetButton(buttonDown);
    } else if (strncmp(line, "pins", 4) == 0) {
        const unsigned char* d = avr->data;
        printf("pins D5 %d%d D10 %d%d D12 %d%d D13 %d%d\n", d[kDdrC] >> 6 & 1, d[kPortC] >> 6 & 1,
               d[kDdrB] >> 6 & 1, d[kPortB] >> 6 & 1, d[kDdrD] >> 6 & 1, d[kPortD] >> 6 & 1,
               d[kDdrC] >> 7 & 1, d[kPortC] >> 7 & 1);
    } else if (sscanf(line, "clock %63s", hex) == 1) {
        for (int index = 0; index < 7 && hex[2 * index]; ++index) {
            unsigned value = 0;
            sscanf(hex + 2 * index, "%2x", &value);
            chip.registers[index] = (unsigned char)value;
        }
    } else if (strncmp(line, "clock", 5) == 0) {
        printf("clock ");
        for (int index = 0; index < 7; ++index) {
            printf("%02x", chip.registers[index]);
        }
        printf("\n");
    }
    fflush(stdout);
}

// A lamp is lit by a low output: D5 is PC6, D10 is PB6.
static void ReportLamps(void) {
    static int reported = -1;
    const unsigned char* d = avr->data;
    const int top = (d[kDdrC] >> 6 & 1) && !(d[kPortC] >> 6 & 1);
    const int bottom = (d[kDdrB] >> 6 & 1) && !(d[kPortB] >> 6 & 1);
    if (reported != (top | bottom << 1)) {
        reported = top | bottom << 1;
        printf("lamps %d %d\n", top, bottom);
        fflush(stdout);
    }
}

static void Poll(void) {
    static char line[256];
    static size_t lineSize = 0;
    // A firmware that stands still reads nothing, and the host's bytes wait in the terminal.
    struct pollfd fds[2] = {{0, POLLIN, 0}, {hung ? -1 : terminal, POLLIN, 0}};
    if (poll(fds, 2, hung ? 1 : 0) < 0) {
        fds[0].revents = fds[1].revents = 0;
    }
    if (fds[0].revents & (POLLIN | POLLHUP)) {
        char byte;
        if (read(0, &byte, 1) <= 0) {
            exit(0);
        }
        if (byte == '\n' || lineSize == sizeof line - 1) {
            line[lineSize] = 0;
            lineSize = 0;
            Obey(line);
        } else {
            line[lineSize++] = byte;
        }
    }
    if (fds[1].revents & POLLIN) {
        unsigned char bytes[256];
        const ssize_t count = read(terminal, bytes, sizeof bytes);
        for (ssize_t index = 0; index < count && !deaf; ++index) {
            if (inboxSize < sizeof inbox) {
                inbox[inboxSize++] = bytes[index];
            }
        }
        heard = heard || count > 0;
    }
    // The board's USB link holds the host back while the firmware is busy; a UART would not, and
    // the firmware's 64-byte buffer would overflow behind a text reply that is ten times longer
    // than its request. So the bytes go in no faster than the firmware can answer them.
    static avr_cycle_count_t lastByte = 0;
    if (!hung && inboxSize > 0 && xon && avr->cycle - lastByte >= kCyclesPerByte) {
        lastByte = avr->cycle;
        avr_raise_irq(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('1'), UART_IRQ_INPUT), inbox[0]);
        memmove(inbox, inbox + 1, --inboxSize);
    }
}

static void OpenTerminal(void) {
    terminal = posix_openpt(O_RDWR | O_NOCTTY | O_NONBLOCK);
    if (terminal < 0 || grantpt(terminal) != 0 || unlockpt(terminal) != 0) {
        perror("pseudo-terminal");
        exit(1);
    }
    // Held open, so that the host's closing does not end the terminal.
    const int held = open(ptsname(terminal), O_RDWR | O_NOCTTY);
    struct termios raw;
    tcgetattr(held, &raw);
    cfmakeraw(&raw);
    tcsetattr(held, TCSANOW, &raw);
    printf("pty %s\n", ptsname(terminal));
    fflush(stdout);
}

int main(int argc, char** argv) {
    if (argc != 2) {
        fprintf(stderr, "usage: %s FIRMWARE.elf\n", argv[0]);
        return 2;
    }
    elf_firmware_t firmware;
    memset(&firmware, 0, sizeof firmware);
    if (elf_read_firmware(argv[1], &firmware) != 0) {
        fprintf(stderr, "cannot read %s\n", argv[1]);
        return 1;
    }
    avr = avr_make_mcu_by_name("atmega32u4");
    avr_init(avr);
    firmware.frequency = 16000000;
    avr_load_firmware(avr, &firmware);
    avr->frequency = 16000000;
    avr->vcc = avr->avcc = avr->aref = 5000;
    OpenTerminal();

    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('1'), UART_IRQ_OUTPUT),
                            OnUartByte, NULL);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('1'), UART_IRQ_OUT_XON),
                            OnXon, NULL);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_UART_GETIRQ('1'), UART_IRQ_OUT_XOFF),
                            OnXoff, NULL);
    uint32_t flags = 0;
    avr_ioctl(avr, AVR_IOCTL_UART_GET_FLAGS('1'), &flags);
    flags &= ~AVR_UART_FLAG_STDIO;
    avr_ioctl(avr, AVR_IOCTL_UART_SET_FLAGS('1'), &flags);
    avr_irq_register_notify(avr_io_getirq(avr, AVR_IOCTL_ADC_GETIRQ, ADC_IRQ_OUT_TRIGGER),
                            OnAdcTrigger, NULL);

    static const char* names[] = {"clock.in", "clock.out"};
    twiIrqs = avr_alloc_irq(&avr->irq_pool, 0, 2, names);
    avr_irq_register_notify(twiIrqs + TWI_IRQ_OUTPUT, OnTwi, NULL);
    avr_connect_irq(avr_io_getirq(avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_OUTPUT),
                    twiIrqs + TWI_IRQ_OUTPUT);
    avr_connect_irq(twiIrqs + TWI_IRQ_INPUT,
                    avr_io_getirq(avr, AVR_IOCTL_TWI_GETIRQ(0), TWI_IRQ_INPUT));
    SenseEdgesOnly();
    SetButton(0);

    start = Seconds();
    for (unsigned long step = 0;; ++step) {
        if (hung) {
            Poll();
            continue;
        }
        const int state = avr_run(avr);
        if (state == cpu_Done || state == cpu_Crashed) {
            fprintf(stderr, "the firmware stopped\n");
            return 1;
        }
        if (step % 256 == 0) {
            Poll();
            ReportLamps();
            const double ahead = (double)avr->cycle / avr->frequency - (Seconds() - start);
            if (ahead > 0.002) {
                usleep((useconds_t)(ahead * 1e6));
            }
        }
    }
}
