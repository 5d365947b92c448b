/*
 * Joins the page engine to the controllers and the translations first, and creates the window only
 * when Open is called; until then window() has nothing to refer to.
 */
#include "app/MainWindow.hpp"

#include <QCoreApplication>
#include <QQuickWindow>

#include "app/markup/Controllers.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {

MainWindow::MainWindow(StringResources& strings, Controllers& controllers) : pages_(controllers) {
    controllers.Add(*this);
    QCoreApplication::installTranslator(&strings);
    // Retranslating evaluates the translated bindings again, so pages already open change language
    // without being built anew.
    connect(&strings, &StringResources::LanguageChange, &pages_, &QQmlEngine::retranslate);
}

MainWindow::~MainWindow() = default;

void MainWindow::PrepareEnvironment() {
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    qputenv("QT_VIRTUALKEYBOARD_DESKTOP_DISABLE", "1");
    qputenv("QT_VIRTUALKEYBOARD_LAYOUT_PATH", "qrc:/Quorvalette/keyboard/layouts");
}

void MainWindow::Open() {
    window_.reset(qobject_cast<QQuickWindow*>(pages_.Create({"MainWindow"}).release()));
}

}  // namespace Quorvalette
