/*
 * Shows a real QQuickWindow and checks when its frames are swapped while a FrameHold is begun and
 * ended around a write. The fixture counts frameSwapped signals, and FrameWithin turns that count
 * into a yes or no by running the event loop for a bounded real time.
 */
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QQuickWindow>

#include "app/FrameHold.hpp"
#include "drive/Hand.hpp"
#include "runtime/VirtualClock.hpp"

namespace Quorvalette::Testing {
namespace {

// The frames themselves come on Qt's own timers, so these wait in real time; the hold's longest
// wait goes by on the virtual clock.
class FrameHoldTest : public testing::Test {
protected:
    FrameHoldTest() {
        window_.resize(64, 64);
        QObject::connect(&window_, &QQuickWindow::frameSwapped, [this] { ++frames_; });
        window_.show();
        // The first frame has to be out before a test begins, or it would pass for the answer to
        // the test's own update.
        EXPECT_TRUE(FrameWithin(5000));
    }

    bool FrameWithin(int milliseconds) {
        const int before = frames_;
        QElapsedTimer waited;
        waited.start();
        while (frames_ == before && waited.elapsed() < milliseconds) {
            QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
        }
        return frames_ > before;
    }

    Dispatcher dispatcher_;
    VirtualClock clock_{dispatcher_, QDateTime::currentDateTimeUtc()};
    QQuickWindow window_;
    FrameHold hold_{clock_, window_};
    int frames_ = 0;
};

TEST_F(FrameHoldTest, AFrameAskedForDuringAWriteComesWhenTheLastWriteEnds) {
    hold_.Begin();
    // Holds nest: after two Begins the first End still keeps the frame back.
    hold_.Begin();
    window_.update();
    EXPECT_FALSE(FrameWithin(200));
    hold_.End();
    EXPECT_FALSE(FrameWithin(200));
    hold_.End();
    EXPECT_TRUE(FrameWithin(5000));

    window_.update();
    EXPECT_TRUE(FrameWithin(5000));
}

TEST_F(FrameHoldTest, ASlowDiskHoldsTheFramesNoLongerThanTheLongestHold) {
    hold_.Begin();
    window_.update();
    // One millisecond short of the limit the frame is held; the next one frees it, although End
    // has not been called.
    clock_.Advance(FrameHold::kLongest - 1ms);
    EXPECT_FALSE(FrameWithin(200));
    clock_.Advance(1ms);
    EXPECT_TRUE(FrameWithin(5000));

    window_.update();
    EXPECT_TRUE(FrameWithin(5000));
    hold_.End();
}

/// What the driver reads of a screen that was never drawn is not what anyone could see.
TEST_F(FrameHoldTest, TheDriversHandActsOnlyOnADrawnScreen) {
    Hand hand(window_, clock_);
    int drawn = 0;
    QObject::connect(&window_, &QQuickWindow::beforeSynchronizing, [&] { ++drawn; });
    hold_.Begin();
    Timer written(clock_);
    // The timer runs on the virtual clock, so Settle has to move that clock by exactly 10 ms
    // before a frame can come.
    written.Start(10ms, [this] { hold_.End(); });
    const Instant before = clock_.Now();
    hand.Settle();
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(clock_.Now() - before, 10ms);

    hand.Settle();
    EXPECT_EQ(clock_.Now() - before, 10ms) << "Time passes only while a frame is held.";
}

}  // namespace
}  // namespace Quorvalette::Testing
