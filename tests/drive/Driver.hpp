#pragma once

#include <QImage>
#include <QVariant>

#include "app/App.hpp"
#include "drive/Hand.hpp"
#include "drive/Warnings.hpp"

namespace Quorvalette::Testing {

/// One life of the whole application, simulated, on the virtual clock, worked by script lines.
/// A line that cannot be done, a warning and an unhandled failure all throw Failure.
class Driver {
public:
    explicit Driver(const Options& options, const VirtualTime& time = {});

    /// Chooses the off-screen platform; it must come before the QGuiApplication.
    static void PrepareEnvironment();

    /// Gives what the line prints, if anything. An empty line or a "# comment" does nothing.
    std::optional<QString> Execute(const QString& line);

    /// Suspends the application and waits until that is done.
    void Suspend();

    [[nodiscard]] App& app() { return app_; }
    [[nodiscard]] Hand& hand() { return hand_; }
    [[nodiscard]] QObject& Element(const QString& name);
    [[nodiscard]] QQuickItem& Item(const QString& name);

    /// The value of "NAME.PROPERTY".
    [[nodiscard]] QVariant Read(const QString& path);

    /// The instrument's screen, without the simulator's panel.
    [[nodiscard]] QImage Screenshot();

private:
    QQuickWindow& Launch();

    void Tap(const QString& arguments);
    void Swipe(const QString& arguments);
    void Fill(const QString& arguments);
    void Scan(const QString& text);
    void Key(const QString& name);
    void Wait(const QString& milliseconds);
    void Place(const QString& sample);
    void Plug(const QString& arguments);
    void Unplug(const QString& thing);
    void SetPlugged(const QString& thing, bool plugged);
    void Fault(const QString& arguments);
    void Expect(const QString& arguments);
    void Shot(const QString& file);

    Warnings warnings_;
    App app_;
    Hand hand_;
};

}  // namespace Quorvalette::Testing
