/*
 * Works a complete simulated application from lines of text. Execute splits a line into a command
 * and its arguments, and the command finds its element by name and acts through the hand, or turns
 * to the simulator. Input runs on the application's virtual clock. Warnings are checked after the
 * start, around each command and after a suspension, so that a problem surfaces as a Failure close
 * to the line that caused it.
 */
#include "drive/Driver.hpp"

#include <QDir>
#include <QKeySequence>
#include <QQuickWindow>
#include <QTest>

#include "app/MainWindow.hpp"
#include "app/SimulatorPanel.hpp"
#include "drive/Elements.hpp"
#include "runtime/VirtualClock.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

// The time between keys is what sets a scan apart from typing by hand.
constexpr auto kScannerKeyTime = 10ms;
constexpr auto kHandKeyTime = 400ms;

QString FirstWord(const QString& text) {
    return text.section(' ', 0, 0);
}

// Empty when the text is a single word. Further spaces belong to the result, so row texts and
// values may contain them.
QString Rest(const QString& text) {
    return text.section(' ', 1);
}

// Numbers are compared with a tolerance only if the property is a double, so 0.1 + 0.2 matches
// "0.3". Anything else, whole numbers included, must match as text.
bool Matches(const QVariant& value, const QString& expected) {
    bool isNumber = false;
    const double number = expected.toDouble(&isNumber);
    return isNumber && value.typeId() == QMetaType::Double ? qFuzzyCompare(value.toDouble(), number)
                                                           : value.toString() == expected;
}

}  // namespace

// Launch uses app_, and a warning during construction must already be caught, so the members have
// to be declared in the order warnings_, app_, hand_.
Driver::Driver(const Options& options, const VirtualTime& time)
    : app_(options, time), hand_(Launch(), *app_.runtime().virtualClock()) {
    hand_.Settle();
    warnings_.ThrowIfAny();
}

void Driver::PrepareEnvironment() {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("QT_QUICK_BACKEND", "software");
    MainWindow::PrepareEnvironment();
}

QQuickWindow& Driver::Launch() {
    // Connected before the launch, so that a failure during the launch is heard too. As a warning
    // it is found by the next check of warnings_.
    QObject::connect(&app_.runtime().log(), &FailureLog::Unhandled, [](const QString& message) {
        qWarning("Unhandled failure: %s", qPrintable(message));
    });
    app_.OnLaunched();
    QQuickWindow& window = app_.mainWindow().window();
    window.requestActivate();
    // This limit is real time, since the virtual clock does not drive the window system.
    if (!QTest::qWaitForWindowActive(&window, 60'000)) {
        throw Failure("The window did not open.");
    }
    return window;
}

std::optional<QString> Driver::Execute(const QString& line) {
    static const QHash<QString, void (Driver::*)(const QString&)> kCommands{
        {"tap", &Driver::Tap},     {"swipe", &Driver::Swipe},   {"fill", &Driver::Fill},
        {"scan", &Driver::Scan},   {"key", &Driver::Key},       {"wait", &Driver::Wait},
        {"place", &Driver::Place}, {"plug", &Driver::Plug},     {"unplug", &Driver::Unplug},
        {"fault", &Driver::Fault}, {"expect", &Driver::Expect}, {"shot", &Driver::Shot}};

    const QString command = FirstWord(line.trimmed());
    const QString arguments = Rest(line.trimmed()).trimmed();
    std::optional<QString> printed;
    // Brings the application to rest first, and reports what went wrong since the last line before
    // this command can be blamed for it.
    hand_.Settle();
    warnings_.ThrowIfAny();
    // An unknown name gives a null pointer and falls through to the other branches. The print
    // command is handled there because it has a result, which the functions in the table do not.
    if (const auto run = kCommands.value(command)) {
        (this->*run)(arguments);
    } else if (command == "print") {
        printed = Read(arguments).toString();
    } else if (!command.isEmpty() && !command.startsWith('#')) {
        throw Failure("There is no command " + command + ".");
    }
    warnings_.ThrowIfAny();
    return printed;
}

void Driver::Suspend() {
    Task<> suspension = app_.OnSuspending();
    // The minute is virtual time: the clock is moved on until the task is done or the minute is
    // used up.
    if (!app_.runtime().virtualClock()->AdvanceUntil([&] { return suspension.isReady(); }, 1min)) {
        throw Failure("The suspension never ended.");
    }
    // This function is no coroutine, so it collects the outcome of the task by hand. The task must
    // be ready by now.
    suspension.operator co_await().await_resume();
    warnings_.ThrowIfAny();
}

QObject& Driver::Element(const QString& name) {
    QObject* element = name.isEmpty() ? nullptr : FindElement(app_.mainWindow().window(), name);
    if (element == nullptr) {
        throw Failure("There is no element " + name + ".");
    }
    return *element;
}

QQuickItem& Driver::Item(const QString& name) {
    // Elements that are not items can still be read, but there is no place on them to touch.
    auto* item = qobject_cast<QQuickItem*>(&Element(name));
    if (item == nullptr) {
        throw Failure(name + " cannot be touched.");
    }
    return *item;
}

QVariant Driver::Read(const QString& path) {
    // Splits at the first dot only. A path without a dot asks for a property without a name, which
    // is invalid and throws like an unknown one.
    QVariant value = Element(path.section('.', 0, 0)).property(path.section('.', 1).toUtf8());
    if (!value.isValid()) {
        throw Failure("There is no property " + path + ".");
    }
    return value;
}

QImage Driver::Screenshot() {
    // Cuts from the top left corner to the size of RootFrame, which leaves out the rest of the
    // window.
    return app_.mainWindow().window().grabWindow().copy(
        QRect(QPoint(), Item("RootFrame").size().toSize()));
}

void Driver::Tap(const QString& arguments) {
    QQuickItem* element = &Item(FirstWord(arguments));
    const QString row = Rest(arguments);
    if (row.isEmpty()) {
        hand_.Tap(*element);
        return;
    }
    if (element->inherits("QQuickComboBox")) {
        // A tap on a box that is already open would close it. Once it is open, the row is looked
        // for in its list instead of in the box.
        if (!element->property("down").toBool()) {
            hand_.Tap(*element);
        }
        element = element->property("list").value<QQuickItem*>();
    }
    hand_.Tap(hand_.FindRow(*element, row));
}

void Driver::Swipe(const QString& arguments) {
    const QString action = arguments.section(' ', -1);
    // The first word names the list, the last one the action, and everything between is the row:
    // "swipe List my row delete" looks for "my row". A missing action fails before anything is
    // dragged.
    QQuickItem& row = hand_.FindRow(Item(FirstWord(arguments)), arguments.section(' ', 1, -2));
    auto* button = qobject_cast<QQuickItem*>(FindElement(row, action));
    if (button == nullptr) {
        throw Failure("The row has no action " + action + ".");
    }
    const QPointF middle = hand_.Reach(row);
    // A quarter of the row's width, to the left for delete and to the right for any other action.
    hand_.Drag(middle, middle + QPointF(row.width() / (action == "delete" ? -4 : 4), 0));
    hand_.Tap(*button);
}

void Driver::Fill(const QString& arguments) {
    QQuickItem& box = Item(FirstWord(arguments));
    hand_.Tap(box);
    if (!box.hasActiveFocus() || box.property("readOnly").toBool()) {
        throw Failure(Describe(box) + " takes no text.");
    }
    // Selects the old text so that typing replaces it. With nothing to type the selection would
    // stay, so Backspace removes it.
    hand_.Press(Qt::Key_A, Qt::ControlModifier);
    if (Rest(arguments).isEmpty()) {
        hand_.Press(Qt::Key_Backspace);
    }
    hand_.Type(Rest(arguments));
}

void Driver::Scan(const QString& text) {
    hand_.Type(text, kScannerKeyTime);
    hand_.Press(Qt::Key_Return);
}

void Driver::Key(const QString& name) {
    // Qt uses Enter for the key on the number pad. A sequence may hold several key presses, and
    // just one is accepted here; modifiers as in "Ctrl+A" are passed on.
    const QKeySequence keys(name == "Enter" ? "Return" : name);
    if (keys.count() != 1 || keys[0].key() == Qt::Key_unknown) {
        throw Failure("There is no key " + name + ".");
    }
    if (keys[0].key() == Qt::Key_Return) {
        // Or it would be taken for the end of a scan.
        hand_.PauseTyping(kHandKeyTime);
    }
    hand_.Press(keys[0].key(), keys[0].keyboardModifiers());
}

void Driver::Wait(const QString& milliseconds) {
    bool isNumber = false;
    // A negative number, an empty text or one with a unit does not convert and is refused below
    // before any waiting.
    const std::chrono::milliseconds duration(milliseconds.toUInt(&isNumber));
    if (!isNumber) {
        throw Failure("wait takes a number of milliseconds.");
    }
    hand_.Wait(duration);
}

void Driver::Place(const QString& sample) {
    app_.simulatorPanel()->Place(sample);
}

void Driver::Plug(const QString& arguments) {
    if (!Rest(arguments).isEmpty()) {
        // The folder is set before the drive is plugged in, so the drive appears with it. A
        // relative path counts from the current directory.
        app_.simulatorPanel()->SetDriveFolder(QDir(Rest(arguments)).absolutePath());
    }
    SetPlugged(FirstWord(arguments), true);
}

void Driver::Unplug(const QString& thing) {
    SetPlugged(thing, false);
}

void Driver::SetPlugged(const QString& thing, bool plugged) {
    if (thing == "spectrometer") {
        app_.simulatorPanel()->PlugSpectrometer(plugged);
    } else if (thing == "drive") {
        app_.simulatorPanel()->PlugDrive(plugged);
    } else {
        throw Failure("Only spectrometer and drive have a plug.");
    }
}

void Driver::Fault(const QString& arguments) {
    // The state comes first because the name may have several words. Both are checked before the
    // simulator is touched.
    const auto fault = Simulation::FaultNamed(Rest(arguments));
    const QString state = FirstWord(arguments);
    if (!fault || (state != "on" && state != "off")) {
        throw Failure("fault takes on or off, and the name of a fault.");
    }
    app_.simulator()->SetFault(*fault, state == "on");
    hand_.Settle();
}

void Driver::Expect(const QString& arguments) {
    const QVariant value = Read(FirstWord(arguments));
    if (!Matches(value, Rest(arguments))) {
        // One call fills in all three texts at once, so a "%2" inside a value is not taken for a
        // placeholder.
        throw Failure(QString(R"(%1 is "%2", not "%3".)")
                          .arg(FirstWord(arguments), value.toString(), Rest(arguments)));
    }
}

void Driver::Shot(const QString& file) {
    // The format is PNG whatever the ending of the file name.
    if (!Screenshot().save(file, "PNG")) {
        throw Failure("Cannot write " + file + ".");
    }
}

}  // namespace Quorvalette::Testing
