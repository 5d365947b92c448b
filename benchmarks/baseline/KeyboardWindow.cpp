#include <QGuiApplication>
#include <QQmlApplicationEngine>

// The least that a touch program must start: what the figure "start-up" is measured against.
int main(int argc, char** argv) {
    qputenv("QT_IM_MODULE", "qtvirtualkeyboard");
    qputenv("QT_VIRTUALKEYBOARD_DESKTOP_DISABLE", "1");
    const QGuiApplication application(argc, argv);
    QQmlApplicationEngine engine;
    engine.loadData(R"(
        import QtQuick
        import QtQuick.VirtualKeyboard
        Window {
            width: 1024
            height: 600
            visible: true
            InputPanel { width: 1024; y: 600 - height; visible: active }
        })");
    return QGuiApplication::exec();
}
