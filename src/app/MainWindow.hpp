#pragma once

#include <QObject>

#include <memory>

#include "app/markup/PageEngine.hpp"

class QQuickWindow;

namespace Quorvalette {

class StringResources;

/// The one window, with the engine that makes its pages and keeps them in the chosen language.
class MainWindow : public QObject {
    Q_OBJECT

public:
    MainWindow(StringResources& strings, Controllers& controllers);
    ~MainWindow() override;

    /// Chooses the on-screen keyboard; it must come before the QGuiApplication.
    static void PrepareEnvironment();

    /// Builds the window with the main page in it and shows it. Throws Failure.
    void Open();

    [[nodiscard]] QQuickWindow& window() { return *window_; }
    [[nodiscard]] PageEngine& pages() { return pages_; }

signals:
    void touched();
    void closeRequested();

private:
    PageEngine pages_;
    std::unique_ptr<QQuickWindow> window_;
};

}  // namespace Quorvalette
