/*
 * Holds the static table from which the type registry builds its descriptions. Each row ties a
 * full markup name to a run-time type name, and small builder functions fill in the base type and
 * flags that rows of one kind share. Rows refer to each other by full name, for base, boxed,
 * member and target types, and the registry resolves those names when they are needed.
 */
#include "app/markup/TypeTable.hpp"

namespace Quorvalette {
namespace {

using Members = std::vector<XamlMember::Traits>;

// These names serve both as keys of rows and as references from other rows, so the two must match
// to the letter.
constexpr const char* kPage = "Windows.UI.Xaml.Controls.Page";
constexpr const char* kUserControl = "Windows.UI.Xaml.Controls.UserControl";
constexpr const char* kGrid = "Windows.UI.Xaml.Controls.Grid";
constexpr const char* kOrientation = "Windows.UI.Xaml.Controls.Orientation";
constexpr const char* kElement = "Windows.UI.Xaml.FrameworkElement";
constexpr const char* kExtension = "Windows.UI.Xaml.Markup.MarkupExtension";
constexpr const char* kDependencyObject = "Windows.UI.Xaml.DependencyObject";
constexpr const char* kNullableBoolean = "System.Nullable`1<Boolean>";
constexpr const char* kConverter = "Microsoft.Toolkit.Uwp.UI.Converters.DoubleToObjectConverter";

// A member that is neither a dependency property nor attachable.
XamlMember::Traits Plain(const char* name, const char* type) {
    return {name, type, false, {}};
}

// A non-empty `attachedTo` makes the member attachable: it is then set on objects of that type
// instead of on the declaring one.
XamlMember::Traits Dependency(const char* name, const char* type, const char* attachedTo = "") {
    return {name, type, true, attachedTo};
}

// The type name is what follows the last point, so "Quorvalette.SettingsPages.WiPage" gives
// "WiPage". PageEngine writes that name into QML, so it must be the name the QML module uses.
TypeRow Named(const QString& fullName, const char* baseType, int flags, Members members) {
    return {fullName, fullName.section('.', -1), baseType, flags, std::move(members)};
}

// The base matters beyond description: Frame shows only types whose base has the type name "Page".
// Local makes the row constructible.
TypeRow Page(const char* fullName) {
    return Named(fullName, kPage, XamlType::Local, {});
}

TypeRow Control(const char* fullName, Members members = {}) {
    return Named(fullName, kUserControl, XamlType::Local, std::move(members));
}

// Bindable alone is enough to make a row constructible, just as Local is.
TypeRow Helper(const char* fullName, const char* baseType, Members members = {}) {
    return Named(fullName, baseType, XamlType::Bindable, std::move(members));
}

TypeRow Extension(const char* fullName, Members members) {
    return Named(fullName, kExtension, XamlType::Bindable | XamlType::MarkupExtension,
                 std::move(members));
}

}  // namespace

// Built on the first call and unchanged from then on, so pointers to its rows stay valid while the
// program runs.
const std::vector<TypeRow>& TypeTable() {
    // Lookups scan from the top and take the first match, so a second row with the same full name
    // or type name would never be found by it. A row without a base type becomes a system type,
    // which ends a chain of bases: DoubleToVisibilityConverter leads to DoubleToObjectConverter,
    // then to DependencyObject, which has none. The nullable Boolean is a stub with a boxed type,
    // and the registry lets another provider replace it. AutoLayout is attached to
    // FrameworkElement, so it is written to the grid's children as their `autoLayout` property.
    static const std::vector<TypeRow> rows{
        Page("Quorvalette.CalculationsPage"),
        {kPage, "Page"},
        {kUserControl, "QQuickControl"},
        Control("Quorvalette.CustomColorPicker"),
        Control("Quorvalette.SignalStrength",
                {Dependency("Strength", "Int32"), Plain("SecurityOption", "Int32")}),
        {"Int32", "int"},
        Page("Quorvalette.MainPage"),
        Page("Quorvalette.MeasurementsPage"),
        Control("Quorvalette.MyBarGraph"),
        Control("Quorvalette.MyGraph"),
        Page("Quorvalette.MeasurePage"),
        Control("Quorvalette.RangeSelector",
                {Dependency("Minimum", "Double"), Dependency("Maximum", "Double"),
                 Dependency("RangeMin", "Double"), Dependency("RangeMax", "Double")}),
        {"Double", "double"},
        Page("Quorvalette.SettingsPage"),
        Page("Quorvalette.SettingsPages.AboutPage"),
        Page("Quorvalette.SettingsPages.CalPage"),
        Page("Quorvalette.SettingsPages.Diagnostics"),
        Page("Quorvalette.SettingsPages.GeneralPage"),
        Page("Quorvalette.SettingsPages.GraphPage"),
        Page("Quorvalette.SettingsPages.SpectPage"),
        Page("Quorvalette.SettingsPages.WiPage"),
        Helper("Microsoft.Toolkit.Uwp.UI.Controls.UniformGrid", kGrid,
               {Dependency("Columns", "Int32"), Dependency("FirstColumn", "Int32"),
                Dependency("Orientation", kOrientation), Dependency("Rows", "Int32"),
                Dependency("AutoLayout", kNullableBoolean, kElement)}),
        {kGrid, "QQuickGrid"},
        {"Windows.UI.Xaml.Controls.Panel", "QQuickBasePositioner"},
        {kOrientation, "Qt::Orientation"},
        {kNullableBoolean, "std::optional<bool>", "System.ValueType", XamlType::ReturnTypeStub,
         Members{}, "Boolean"},
        {"System.ValueType", "QMetaType", "Object"},
        {"Object", "QVariant"},
        {"Boolean", "bool"},
        {kElement, "QQuickItem"},
        Extension("Microsoft.Toolkit.Uwp.UI.Extensions.NullableBool",
                  {Plain("Value", "Boolean"), Plain("IsNull", "Boolean")}),
        {kExtension, "MarkupExtension"},
        Extension(
            "Microsoft.Toolkit.Uwp.UI.Extensions.Markup.OnDevice",
            {Plain("Default", "Object"), Plain("Desktop", "Object"), Plain("Holographic", "Object"),
             Plain("IoT", "Object"), Plain("Team", "Object"), Plain("Xbox", "Object")}),
        Helper(kConverter, kDependencyObject,
               {Dependency("TrueValue", "Object"), Dependency("FalseValue", "Object"),
                Dependency("NullValue", "Object"), Dependency("GreaterThan", "Double"),
                Dependency("LessThan", "Double")}),
        {kDependencyObject, "QObject"},
        Helper("Microsoft.Toolkit.Uwp.UI.Converters.DoubleToVisibilityConverter", kConverter),
    };
    return rows;
}

}  // namespace Quorvalette
