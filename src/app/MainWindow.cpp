#include "app/MainWindow.hpp"

#include <QCoreApplication>
#include <QQuickWindow>

#include "app/markup/Controllers.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {

MainWindow::MainWindow(StringResources& strings, Controllers& controllers)
    : strings_(strings), pages_(controllers) {
    controllers.Add(*this);
    QCoreApplication::installTranslator(&strings);
    connect(&strings, &StringResources::LanguageChange, &pages_, &QQmlEngine::retranslate);
    connect(&strings, &StringResources::LanguageChange, this, &MainWindow::LanguageChange);
}

MainWindow::~MainWindow() = default;

void MainWindow::PrepareEnvironment() {
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    qputenv("QT_VIRTUALKEYBOARD_DESKTOP_DISABLE", "1");
}

void MainWindow::Open() {
    window_.reset(qobject_cast<QQuickWindow*>(pages_.Create({"MainWindow"}).release()));
}

QString MainWindow::Language() const {
    return strings_.Language();
}

}  // namespace Quorvalette
