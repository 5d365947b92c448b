#pragma once

#include <deque>
#include <list>
#include <mutex>
#include <string>
#include <vector>

struct _UMockdevIoctlBase;
struct _UMockdevIoctlClient;
struct _UMockdevIoctlData;
struct _UMockdevTestbed;

namespace Quorvalette::Testing {

/// Stands where the kernel stands, through umockdev: a USB device 1992:0668 with bulk pipes, and a
/// serial adapter 2341:8036. It answers on a thread of its own.
class UsbTestbed {
public:
    UsbTestbed();
    ~UsbTestbed();
    UsbTestbed(const UsbTestbed&) = delete;
    UsbTestbed& operator=(const UsbTestbed&) = delete;

    /// The device sends this as packets of 64 bytes; a shorter last one ends the transfer.
    void Send(const std::string& message);

    /// The pipes fail with this error number; a stall (EPIPE) lasts until it is cleared.
    void Fail(int error);

    std::vector<std::string> Received();
    std::size_t WaitingReads();

private:
    struct Request {
        _UMockdevIoctlData* header;
        _UMockdevIoctlData* buffer;
        bool finished = false;
    };

    /// These return an error number, or 0.
    int Handle(_UMockdevIoctlClient* client);
    int Submit(_UMockdevIoctlData* argument);
    int Discard(_UMockdevIoctlData* argument);
    int Reap(_UMockdevIoctlData* argument);

    void Serve(Request& request);

    _UMockdevTestbed* testbed_;
    _UMockdevIoctlBase* handler_;
    std::mutex mutex_;
    std::list<Request> requests_;
    std::deque<std::string> packets_;
    std::vector<std::string> received_;
    int error_ = 0;
    bool claimed_ = false;
};

}  // namespace Quorvalette::Testing
