/*
 * Runs the figures and exits with 0 only when all those asked for are within their limits. With
 * one name it measures in this process; with none or several it starts itself again once per name,
 * and that single argument is what ends the recursion.
 */
#include <QGuiApplication>
#include <QProcess>

#include <algorithm>
#include <cstdio>

#include "Figure.hpp"

using Quorvalette::Benchmarks::Figure;

namespace {

bool MeasureHere(const QString& name) {
    // All() holds pointers, and the projection compares the name of the figure behind each.
    const auto found = std::ranges::find(Figure::All(), name.toStdString(), &Figure::name);
    if (found == Figure::All().end()) {
        std::fprintf(stderr, "There is no figure named %s.\n", qPrintable(name));
        return false;
    }
    const double value = (*found)->measure();
    std::printf("%s %.3f %g\n", qPrintable(name), value, (*found)->limit);
    // A value equal to the limit passes, while NaN fails, as it compares false.
    return value <= (*found)->limit;
}

// A process each, so that no figure inherits the heap or the caches of another.
bool MeasureApart(const QStringList& names) {
    bool withinLimits = true;
    for (const QString& name : names) {
        // The &= has no short circuit, so the remaining figures still run after a failure. A child
        // that crashes or cannot start returns a negative code and counts as a failure.
        withinLimits &= QProcess::execute(QGuiApplication::applicationFilePath(), {name}) == 0;
    }
    return withinLimits;
}

}  // namespace

int main(int argc, char** argv) {
    // Set before the application object, which loads the platform plugin; the child processes
    // inherit it.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const QGuiApplication application(argc, argv);

    QStringList names = QGuiApplication::arguments().mid(1);
    if (names.size() == 1) {
        return MeasureHere(names.first()) ? 0 : 1;
    }
    if (names.isEmpty()) {
        for (const Figure* figure : Figure::All()) {
            names.append(QString::fromUtf8(figure->name));
        }
    }
    return MeasureApart(names) ? 0 : 1;
}
