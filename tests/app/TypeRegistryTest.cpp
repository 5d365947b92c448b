/*
 * Checks the type registry that the pages are built from: looking up types and members by name,
 * asking other providers, reading enumerations, and filling collections. The TypeRegistry tests
 * make their own XamlTypeInfoProvider and need no running app. PagesTest takes the provider of the
 * running app instead and checks it against real objects, a UniformGrid layout and the Frame that
 * shows the pages. Descriptions are handed out as plain pointers and compared by address, so a
 * provider has to outlive the pointers taken from it.
 */
#include <QPointer>

#include "ScreenTest.hpp"
#include "app/MainWindow.hpp"
#include "app/markup/Frame.hpp"
#include "app/markup/TypeTable.hpp"
#include "app/markup/completeness/ToolkitTypes.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::HasSubstr;
using testing::ThrowsMessage;

constexpr auto kNullable = "System.Nullable`1<Boolean>";
constexpr auto kUniformGrid = "Microsoft.Toolkit.Uwp.UI.Controls.UniformGrid";

// Gives one answer to every question.
struct OtherProvider : XamlMetaDataProvider {
    const XamlType* GetXamlType(const QString&) override { return answer; }
    const XamlType* GetXamlType(const RuntimeType&) override { return answer; }

    // Null stands for a type that the provider does not know. Tests change it between lookups; the
    // description belongs to the provider that it came from.
    const XamlType* answer = nullptr;
};

TEST(TypeRegistry, DescribesEachTypeAndMemberOnce) {
    XamlTypeInfoProvider types({});
    const XamlType* page = types.GetXamlTypeByName("Quorvalette.MainPage");
    ASSERT_NE(page, nullptr);
    // The same address, not just an equal description: later lookups by name or by runtime type
    // must find the first object again.
    EXPECT_EQ(types.GetXamlTypeByName("Quorvalette.MainPage"), page);
    EXPECT_EQ(types.GetXamlTypeByType({"MainPage"}), page);
    EXPECT_EQ(page->BaseType()->FullName(), "Windows.UI.Xaml.Controls.Page");
    // The base type is known by name only, and asking it for more throws. A member that a type
    // lacks gives null instead, as the next line shows.
    EXPECT_THROW((void)page->BaseType()->BaseType(), Failure);
    EXPECT_EQ(page->GetMember("Strength"), nullptr);

    const XamlType* signal = types.GetXamlTypeByType({"SignalStrength"});
    const XamlMember* strength = signal->GetMember("Strength");
    // A long member name is the full name of the type, a dot and the name of the member.
    EXPECT_EQ(strength, types.GetMemberByLongName("Quorvalette.SignalStrength.Strength"));
    EXPECT_EQ(strength->Type(), types.GetXamlTypeByName("Int32"));
    EXPECT_TRUE(strength->IsDependencyProperty());
    EXPECT_FALSE(signal->GetMember("SecurityOption")->IsDependencyProperty());

    // Unknown names give null and do not throw. The second differs from a known name only in case;
    // the third names a known type but a member that it does not have.
    for (const char* unknown : {"", "quorvalette.mainpage", "Quorvalette.SignalStrength.Volume"}) {
        EXPECT_EQ(types.GetXamlTypeByName(unknown), nullptr) << unknown;
        EXPECT_EQ(types.GetMemberByLongName(unknown), nullptr) << unknown;
    }
}

TEST(TypeRegistry, PrefersTheFirstConstructibleAnswerOfTheOtherProviders) {
    // Lends its descriptions to the two other providers as answers, so it has to live as long as
    // they are used.
    XamlTypeInfoProvider owner({});
    const XamlType* stub = owner.GetXamlTypeByName("System.ValueType");
    const XamlType* primitive = owner.GetXamlTypeByName("Double");
    const XamlType* grid = owner.GetXamlTypeByName(kUniformGrid);
    const XamlType* page = owner.GetXamlTypeByName("Quorvalette.MainPage");
    OtherProvider first;
    OtherProvider second;
    // The provider is a temporary that ends with the return statement. The name is therefore read
    // within that statement, and no pointer to a type leaves the lambda.
    const auto answerFor = [&](const char* name, const XamlType* one, const XamlType* two) {
        first.answer = one;
        second.answer = two;
        return XamlTypeInfoProvider({}, {&first, &second}).GetXamlTypeByName(name)->FullName();
    };

    // Of two constructible answers the first wins. A stub, which has a name but cannot be
    // constructed, is passed over for a later constructible answer and is taken only when nothing
    // better comes.
    EXPECT_EQ(answerFor("Other", grid, page), kUniformGrid);
    EXPECT_EQ(answerFor("Other", stub, grid), kUniformGrid);
    EXPECT_EQ(answerFor("Other", stub, primitive), "Double");
    EXPECT_EQ(answerFor("Other", stub, nullptr), "System.ValueType");
    // The registry has its own entry for this name. It stands against stubs but gives way to a
    // constructible answer from outside, whereas for Boolean the registry's own entry wins even
    // then.
    EXPECT_EQ(answerFor(kNullable, stub, stub), kNullable);
    EXPECT_EQ(answerFor(kNullable, stub, grid), kUniformGrid);
    EXPECT_EQ(answerFor("Boolean", grid, grid), "Boolean");
}

TEST(TypeRegistry, ReadsEnumerationsFromText) {
    XamlTypeInfoProvider types({});
    XamlUserType sides(types, "Sides", {"Sides"}, {});
    // No values have been added yet, so even a name that is valid later is refused.
    EXPECT_THROW((void)sides.CreateFromString("Left"), Failure);
    sides.AddEnumValue("Left", 1);
    sides.AddEnumValue("Top", 2);
    // The parts are combined as flags: Left is 1, top is 2 whatever its case, and 8 is taken as a
    // number, which makes 11. Spaces are ignored, and the unknown Middle adds nothing.
    EXPECT_EQ(sides.CreateFromString("Left, top,8 ,Middle").toInt(), 11);
}

TEST(TypeRegistry, OnlyAContainerTakesItems) {
    XamlTypeInfoProvider types({});
    QVariantList items;
    const auto add = [&](QObject&, const QVariant& item) { items.append(item); };
    // Only the function for adding to a list is given. Adding to a map therefore throws, while
    // asking for the key type or the content property just gives null.
    const XamlUserType list(types, "List", {"List"},
                            {.itemTypeName = "Double", .CollectionAdd = add});
    QObject instance;
    list.AddToVector(instance, 1.5);
    EXPECT_EQ(items, QVariantList{1.5});
    EXPECT_EQ(list.ItemType(), types.GetXamlTypeByName("Double"));
    EXPECT_EQ(list.KeyType(), nullptr);
    EXPECT_EQ(list.ContentProperty(), nullptr);
    EXPECT_THROW(list.AddToMap(instance, "key", 1.5), Failure);
}

class PagesTest : public ScreenTest {
protected:
    XamlTypeInfoProvider& types() { return app().mainWindow().pages().types(); }
    // Casting to a reference throws if the item is of another type, so a test cannot go on with a
    // wrong frame.
    Frame& frame() { return dynamic_cast<Frame&>(driver().Item("ContentFrame")); }
};

TEST_F(PagesTest, TheTableAgreesWithTheTypesThatCanBeCreated) {
    for (const TypeRow& row : TypeTable()) {
        // Rows with neither members nor the Bindable flag are skipped, as there is nothing on them
        // to set and read back.
        if (row.members.empty() && (row.flags & XamlType::Bindable) == 0) {
            continue;
        }
        SCOPED_TRACE(row.fullName.toStdString());
        const XamlType* type = types().GetXamlTypeByName(row.fullName);
        const std::unique_ptr<QObject> instance = type->ActivateInstance();
        // The way back: the runtime type of the new object must lead to the very description that
        // created it.
        EXPECT_EQ(types().GetXamlTypeByType(RuntimeType::Of(*instance)), type);
        for (const XamlMember::Traits& traits : row.members) {
            const XamlMember* member = type->GetMember(traits.name);
            // The value 1 can be read back as 1 from members of different types; a Boolean, for
            // instance, turns it into true, which converts to 1 again.
            member->SetValue(*instance, 1);
            EXPECT_EQ(member->GetValue(*instance).toInt(), 1) << qPrintable(traits.name);
            // A plain QObject is not of the row's type, so the getter must refuse it with an error
            // and not return an empty value.
            EXPECT_THAT([&] { (void)member->GetValue(QObject()); },
                        ThrowsMessage<Failure>("GetValue"));
        }
    }
}

TEST_F(PagesTest, AUniformGridSharesItsAreaAmongTheChildrenThatItPlaces) {
    UniformGrid grid;
    grid.setParentItem(&frame());
    grid.setSize({300, 100});
    grid.setProperty("columns", 3);
    grid.setProperty("firstColumn", 1);
    std::array<QQuickItem, 4> cells;
    // The parent item places the cells but does not own them. They are declared after the grid and
    // so are destroyed before it.
    for (QQuickItem& cell : cells) {
        cell.setParentItem(&grid);
    }
    // Takes the second cell out of the layout. Three cells remain, and with one column skipped
    // they fill places 1, 2 and 3 of a grid of three columns. That makes two rows of 50 with
    // columns of 100, so the last cell lands at (0, 50); had the second been counted, it would be
    // at (100, 50).
    types().GetXamlTypeByName(kUniformGrid)->GetMember("AutoLayout")->SetValue(cells[1], false);
    driver().hand().Settle();

    EXPECT_EQ(cells[0].position(), QPointF(100, 0));
    EXPECT_EQ(cells[1].width(), 0);
    EXPECT_EQ(cells[3].position(), QPointF(0, 50));
    EXPECT_EQ(cells[3].size(), QSizeF(100, 50));
}

TEST_F(PagesTest, AFrameKeepsACachedPageAndMakesTheOthersAnew) {
    const auto show = [&](const char* page) {
        frame().navigate(page);
        driver().hand().Settle();
        const QList<QQuickItem*> pages = frame().childItems();
        // A cached page stays among the frame's children while hidden, so the current page is
        // found by its visibility. The QPointer turns null when its page is deleted, which is how
        // the test sees that the settings page was not kept.
        return QPointer(*std::ranges::find(pages, true, &QQuickItem::isVisible));
    };
    const QPointer cached = show("Quorvalette.MeasurementsPage");
    const QPointer passing = show("Quorvalette.SettingsPage");
    EXPECT_EQ(show("Quorvalette.MeasurementsPage"), cached);
    EXPECT_TRUE(passing.isNull());
}

TEST_F(PagesTest, APageThatCannotBeLoadedIsAnUnhandledFailure) {
    frame().navigate("Quorvalette.NoSuchPage");
    const QString log = DataPath("Exceptions/" + FilesIn(DataPath("Exceptions")).last());
    EXPECT_THAT(ReadFile(log).toStdString(),
                HasSubstr("Failed to load Page Quorvalette.NoSuchPage"));
    // The call to navigate did not throw. The failure was logged, and it comes out at the next
    // script, even one that waits for no time at all.
    EXPECT_THROW(Run("wait 0"), Failure);
}

}  // namespace
}  // namespace Quorvalette::Testing
