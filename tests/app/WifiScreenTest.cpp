/*
 * Drives the Wi-Fi page and the main page's signal symbol against a simulated adapter, from
 * scanning and joining to failed attempts and logging. Most steps are script lines given to Run; a
 * line such as "expect X.text" with nothing after it expects an empty text. The WifiScreen fixture
 * adds what a script line does not do, such as gathering the visible symbol parts or touching a
 * key of the on-screen keyboard. Tests set up the adapter's networks or faults, let simulated time
 * pass, and then read the screen, the adapter or the files in the data folder. Time matters
 * throughout, as scans and attempts take effect only during the waits.
 */
#include <QDirIterator>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTest>

#include "app/Core.hpp"
#include "app/MainWindow.hpp"
#include "app/ScreenTest.hpp"
#include "controls/SignalStrength.hpp"
#include "drive/Elements.hpp"
#include "simulator/Simulator.hpp"

namespace Quorvalette::Testing {
namespace {

using Simulation::SimulatedWifi;
using testing::ElementsAre;

class WifiScreen : public ScreenTest {
protected:
    // The window remembers the device, which therefore has to outlive it.
    WifiScreen() { touchScreen_->setParent(QCoreApplication::instance()); }

    SimulatedWifi& adapter() { return simulator().wifi(); }

    /// Ends when the first scan has.
    void OpenPage() { Run("tap SettingsPageButton\n tap SettingsView 4\n wait 1000"); }

    // Tapping the row opens it and brings up the password box. The wait covers the whole attempt,
    // whether it succeeds or fails, so a caller can check the outcome at once.
    void Join(const QString& ssid, const QString& password = SimulatedWifi::kPassword) {
        Run("tap WiFiList " + ssid + "\n fill PasswordBox " + password);
        Run("tap ConnectButton\n wait 2000");
    }

    /// The parts of the main page's symbol that are shown.
    QStringList Symbol() {
        // A list, because a picture and its public variant can show together. The visible property
        // of an item is false when a parent is hidden, so a hidden symbol gives an empty list.
        QStringList shown;
        for (const char* name : {"None", "Low", "Medium", "High", "NonePublic", "LowPublic",
                                 "MediumPublic", "HighPublic"}) {
            if (FindElement(driver().Element("WifiStrength"), name)->property("visible").toBool()) {
                shown.append(name);
            }
        }
        return shown;
    }

    /// What the rows say of their networks' connections.
    QStringList LevelTexts() {
        QStringList texts;
        // A std::function, since the lambda has to call itself. Items are visited parents first
        // and in the order of their children, so the texts follow that order too.
        std::function<void(QQuickItem&)> collect = [&](QQuickItem& item) {
            if (item.objectName() == "ConnectivityLevel" && item.isVisible()) {
                texts.append(item.property("text").toString());
            }
            for (QQuickItem* child : item.childItems()) {
                collect(*child);
            }
        };
        collect(driver().Item("WiFiList"));
        return texts;
    }

    // With a finger, as on the instrument: popups treat touches apart from the mouse.
    void PressKeyboardKey(int key) {
        QQuickItem* found = nullptr;
        std::function<void(QQuickItem&)> look = [&](QQuickItem& item) {
            // Items without a key property read as 0. The keyType check keeps out other items that
            // happen to have a key property, and the visibility check leaves out keys that are not
            // on show. If several match, the last one found is used.
            if (item.isVisible() && item.property("key").toInt() == key &&
                item.property("keyType").isValid()) {
                found = &item;
            }
            for (QQuickItem* child : item.childItems()) {
                look(*child);
            }
        };
        look(driver().Item("OnScreenKeyboard"));
        // A failure here leaves only this function; the calling test goes on to its next line.
        ASSERT_NE(found, nullptr);
        QQuickWindow& window = app().mainWindow().window();
        const QPoint middle = SceneRect(*found).center().toPoint();
        // Each touch sequence is a temporary that sends its events when its statement ends. Press
        // and release therefore arrive one after the other, as from a real finger.
        QTest::touchEvent(&window, touchScreen_).press(0, middle);
        QTest::touchEvent(&window, touchScreen_).release(0, middle);
        driver().hand().Settle();
    }

    /// The names of the files in the data folder that hold the text.
    QStringList FilesHolding(const QByteArray& text) {
        QStringList names;
        // Goes through subfolders as well, so logs, measurements and settings are all searched. A
        // file counts once however often it holds the text, and it is listed without its folder.
        for (QDirIterator file(options.dataDir, QDir::Files, QDirIterator::Subdirectories);
             file.hasNext();) {
            if (ReadFile(file.next()).contains(text)) {
                names.append(file.fileName());
            }
        }
        return names;
    }

private:
    // Made before the body of the constructor runs, which then hands it to the application object.
    QPointingDevice* touchScreen_ = QTest::createTouchDevice();
};

TEST_F(WifiScreen, JoinsASecuredNetworkAtTheSecondTryAndLeavesIt) {
    OpenPage();
    // The first try uses a wrong password of ten letters, shown as ten dots. While the attempt
    // runs the button is disabled; afterwards the message replaces the password box and there is
    // still no address.
    Run(R"(expect WiFiList.count 4
           expect SecuritySettings.text Authentication: RsnaPsk; Encryption: Ccmp
           expect ConnectivityLevel.text Not connected
           tap WiFiList Field Station
           fill PasswordBox chlorophyl
           expect PasswordBox.displayText ●●●●●●●●●●
           tap ConnectButton
           expect AttemptingConnection.visible true
           expect ConnectButton.enabled false
           wait 2000
           expect AttemptingConnection.visible false
           expect WrongPassBlock.visible true
           expect PasswordBox.visible false
           expect IpAddressTextBlock.text)");

    // The second try starts from the row again, as the password box was hidden after the failure.
    // Success must also clear the message about the wrong password.
    Join("Field Station");
    Run(R"(expect ConnectivityLevel.text Connected
           expect IpAddressTextBlock.text 192.168.4.23
           expect WrongPassBlock.visible false
           expect PasswordBox.visible false
           expect ConnectButton.visible false
           tap DisconnectButton
           expect IpAddressTextBlock.text
           expect ConnectivityLevel.text Not connected
           expect ConnectButton.visible true)");
    // Nobody touched the checkbox, so connecting automatically is the default.
    EXPECT_EQ(adapter().LastReconnection(), Reconnection::Automatic);
}

// Trying another network lets go of the one that worked; only one set to connect automatically
// comes back by itself.
TEST_F(WifiScreen, AFailedTryOnAnotherNetworkLeavesTheInstrumentOnTheOneItHad) {
    OpenPage();
    for (const bool automatic : {true, false}) {
        SCOPED_TRACE(automatic);
        Run("tap WiFiList Field Station\n wait 100");
        // The box starts out ticked, so one tap turns automatic connection off for the second
        // round.
        if (!automatic) {
            Run("tap AutoConnectCheckBox");
        }
        Join("Field Station");
        // Done twice, because the way back to the first network has to work again after it has
        // been used once.
        for (int attempt = 0; attempt < 2; ++attempt) {
            Join("Packing Shed", "chlorophyl");
            // The extra three seconds are for the return to Field Station. The address and the
            // first row then show it connected, although the message about the other network's
            // password stays.
            Run(R"(wait 3000
                   expect WrongPassBlock.visible true
                   expect NotBackBlock.visible false
                   expect IpAddressTextBlock.text 192.168.4.23)");
            EXPECT_EQ(LevelTexts().value(0), "Connected");
        }
        // Lets go of the network so that the next round starts unconnected.
        Run("tap WiFiList Field Station\n tap DisconnectButton\n wait 1000");
    }

    // Its password was changed meanwhile.
    Join("Field Station");
    adapter().SetAccessPoints({{{"Field Station", 4, "RsnaPsk", "Ccmp"}, "carotenoid"},
                               {{"Packing Shed", 1, "WpaPsk", "Tkip"}, SimulatedWifi::kPassword}});
    // The failed try gives up Field Station, and the password that worked before no longer opens
    // it. The instrument ends without an address, and the page has to say so.
    Join("Packing Shed", "chlorophyl");
    Run(R"(wait 3000
           expect NotBackBlock.visible true
           expect NotBackBlock.text The instrument could not return to Field Station. Choose it to connect again.
           expect IpAddressTextBlock.text)");
}

// On the instrument the keyboard takes the lower half of the screen, and a finger that meets a key
// there types, whatever the person saw before the keyboard rose.
TEST_F(WifiScreen, TheKeyboardLeavesTheButtonsOfItsFieldInViewAndGoesWithIt) {
    for (const char* language : {"en-US", "es-419"}) {
        SCOPED_TRACE(language);
        app().core().settings.Language = language;
        OpenPage();
        // A failed try adds a line above the password box.
        Join("Packing Shed", "chlorophyl");
        Run("tap WiFiList Packing Shed\n tap PasswordBox");
        const QQuickItem& keyboard = driver().Item("OnScreenKeyboard");
        ASSERT_TRUE(keyboard.isVisible());
        for (const char* name : {"WrongPassBlock", "PasswordBox", "ConnectButton"}) {
            const QRectF place = SceneRect(driver().Item(name));
            // The whole element must lie between the top of the screen and the upper edge of the
            // keyboard. Checking the bottom alone would pass for something pushed out at the top.
            EXPECT_GE(place.top(), 0) << name;
            EXPECT_LE(place.bottom(), keyboard.y()) << name;
        }

        // The keyboard's own Enter connects; the keyboard goes, and stays away.
        PressKeyboardKey(Qt::Key_Return);
        // Checked at once and again after three seconds, so that the end of the attempt does not
        // bring the keyboard back. A RootFrame.y of 0 shows that the page has returned to its
        // place.
        Run(R"(expect OnScreenKeyboard.visible false
               wait 3000
               expect OnScreenKeyboard.visible false
               expect RootFrame.y 0)");
        const QRectF home = SceneRect(driver().Item("MeasurementButton"));
        EXPECT_GE(home.top(), 0);
        // Goes back to the main page, where OpenPage has to start in the next round.
        Run("tap MeasurementButton\n wait 1000");
    }
}

TEST_F(WifiScreen, AnOpenNetworkNeedsNoPasswordAndMayBeJoinedJustOnce) {
    OpenPage();
    // The tap on the checkbox takes away the default tick, so the adapter is asked for a manual
    // reconnection.
    Run(R"(tap WiFiList Visitors
           expect PasswordBox.visible false
           tap AutoConnectCheckBox
           tap ConnectButton
           wait 2000
           expect DisconnectButton.visible true)");
    EXPECT_EQ(adapter().LastReconnection(), Reconnection::Manual);
}

TEST_F(WifiScreen, TheLastRowOfALongListOpensIntoView) {
    std::vector<SimulatedWifi::AccessPoint> accessPoints;
    for (int number = 0; number < 20; ++number) {
        // Twenty rows named 0 to 19, so that 19 is the last one and its buttons open at the very
        // end of the list.
        accessPoints.push_back({{QByteArray::number(number), 2, "RsnaPsk", "Ccmp"}, {}});
    }
    adapter().SetAccessPoints(accessPoints);
    OpenPage();
    Run("tap WiFiList 19");
    // The button has to lie entirely within the list's area, which for the last row means that the
    // list has scrolled.
    EXPECT_TRUE(
        SceneRect(driver().Item("WiFiList")).contains(SceneRect(driver().Item("ConnectButton"))));
}

TEST_F(WifiScreen, ANetworkWithoutInternetGivesAnAddressButNoSymbol) {
    OpenPage();
    Join("Greenhouse");
    EXPECT_TRUE(ShowsText(driver().Item("WiFiList"), "Local network only"));
    Run("expect IpAddressTextBlock.text 192.168.4.23\n wait 10000");
    // The row tells of the local network and there is an address, but the symbol stands for
    // internet access. After ten seconds it still has no part showing.
    EXPECT_THAT(Symbol(), ElementsAre());
}

// Enter in the password box joins, as the button does.
TEST_F(WifiScreen, EachStateOfAJoinedNetworkHasATextOfItsOwnInBothLanguages) {
    const Connectivity levels[] = {Connectivity::None, Connectivity::LocalAccess,
                                   Connectivity::ConstrainedInternetAccess,
                                   Connectivity::InternetAccess};
    std::vector<SimulatedWifi::AccessPoint> accessPoints;
    for (const Connectivity level : levels) {
        // Each network bears the number of its level as its name, so the loop below can find the
        // row for a level.
        accessPoints.push_back({{QByteArray::number(int(level)), 3, "RsnaPsk", "Ccmp"},
                                SimulatedWifi::kPassword,
                                level});
    }
    adapter().SetAccessPoints(accessPoints);
    for (const char* language : {"en-US", "es-419"}) {
        app().core().strings.SetLanguage(language);
        OpenPage();
        const QString notConnected = app().core().strings.Text("NotConnected/Text");
        QStringList texts{notConnected};
        for (const Connectivity level : levels) {
            const QString ssid = QString::number(int(level));
            Run("tap WiFiList " + ssid + "\n fill PasswordBox " + SimulatedWifi::kPassword);
            Run("key Enter\n wait 2000");
            // The rows that are not connected are taken out, which leaves the text of the joined
            // one. Two remaining texts would show as a joined pair, and none as an empty string,
            // which is refused below.
            QStringList shown = LevelTexts();
            shown.removeAll(notConnected);
            texts.append(shown.join('+'));
        }
        // Five texts, one for no connection and four for the levels. A set drops duplicates, so
        // equal sizes mean that all five differ.
        EXPECT_EQ(texts.size(), QSet<QString>(texts.begin(), texts.end()).size())
            << texts.join(" | ").toStdString();
        // The bare name of a level on the screen would mean that its translation was not found.
        for (const char* raw :
             {"", "None", "LocalAccess", "ConstrainedInternetAccess", "InternetAccess"}) {
            EXPECT_FALSE(texts.contains(raw)) << language << " " << raw;
        }
        // InternetAccess stands last in the levels, so the last text must be the plain word for
        // connected.
        EXPECT_EQ(texts.back(), app().core().strings.Text("Connected/Text"));
        // Disconnects and leaves the page so that the second language starts from the same state.
        Run("tap DisconnectButton\n tap SettingsView 0");
    }
}

TEST_F(WifiScreen, TheSymbolFollowsTheJoinedNetworkInSpanishToo) {
    app().core().strings.SetLanguage("es-419");
    OpenPage();
    Join("Field Station");
    Run("expect ConnectivityLevel.text Conectado\n wait 10000");
    EXPECT_THAT(Symbol(), ElementsAre("High"));

    Run("tap SettingsView 0");
    // From signal bars to the parts shown. One bar gives the picture named None, while 0 bars give
    // no picture at all; 6 is more than the scale holds and still gives High.
    const std::pair<int, QStringList> cases[] = {
        {3, {"Medium"}}, {2, {"Low"}}, {1, {"None"}}, {0, {}}, {6, {"High"}}};
    for (const auto& [bars, pictures] : cases) {
        adapter().SetAccessPoints({{{"Field Station", bars, "RsnaPsk", "Ccmp"}, {}}});
        // Long enough for the main page to scan again and take up the new strength.
        Run("wait 20000");
        EXPECT_EQ(Symbol(), pictures) << bars;
    }
    // The adapter reported 6 bars, but the symbol's own scale ends at 3.
    Run("expect WifiStrength.strength 3");

    auto& symbol = dynamic_cast<SignalStrength&>(driver().Item("WifiStrength"));
    // Sets the picture by hand, with its public variant on top. Setting the security option then
    // redraws the symbol from its strength, which is still 3, so High comes back and not Low.
    symbol.SetState(SignalStrength::Low, true);
    EXPECT_THAT(Symbol(), ElementsAre("Low", "LowPublic"));
    symbol.SetSecurityOption(1);
    EXPECT_THAT(Symbol(), ElementsAre("High"));

    adapter().SetAccessPoints({});
    Run("wait 20000\n expect WifiStrength.visible false");
}

TEST_F(WifiScreen, ScansKeepTheirDistanceAndThePeriodicOneRestsOnThePage) {
    // One scan has started within the first ten and a half seconds on the main page.
    Run("wait 10500");
    EXPECT_EQ(adapter().ScanCount(), 1);

    OpenPage();
    // The second scan starts two seconds after the page opens: 1000 in OpenPage, then 999 during
    // which the count must stay at 1, then the last millisecond.
    Run("expect ScanButton.enabled false\n expect WiFiList.count 0\n wait 999");
    EXPECT_EQ(adapter().ScanCount(), 1);
    Run("wait 1");
    EXPECT_EQ(adapter().ScanCount(), 2);
    // The four networks are listed by 1999 ms, but the button stays disabled until 2000 ms have
    // passed. The tap gives the third scan, and the minute after it adds none, since the periodic
    // scan rests while the page is open.
    Run(R"(wait 1999
           expect WiFiList.count 4
           expect ScanButton.enabled false
           wait 1
           tap ScanButton
           expect ScanButton.enabled false
           wait 60000)");
    EXPECT_EQ(adapter().ScanCount(), 3);

    // Back on the main page the periodic scan takes up again, with one more scan in ten seconds.
    Run("tap MeasurementButton\n wait 10000");
    EXPECT_EQ(adapter().ScanCount(), 4);
}

TEST_F(WifiScreen, ANameOfAnyBytesIsShownAsPlainTextAndCanBeJoined) {
    // The length is given because the name holds a zero byte, at which it would otherwise end. The
    // thirteen bytes are five for "<b>%1", a line break, 0xff, the zero and five for "&amp;".
    adapter().SetAccessPoints(
        {{{QByteArray("<b>%1\n\xff\0&amp;", 13), 4, "Open80211", "None"}, {}}});
    OpenPage();
    // The line break, the invalid byte and the zero each show as a replacement character, while
    // the tag, the %1 and the entity stay as they are written. The row is tapped by its position.
    Run(R"(expect Ssid.text <b>%1���&amp;
           expect Ssid.textFormat PlainText
           tap WiFiList 0
           tap ConnectButton
           wait 2000
           expect ConnectivityLevel.text Connected)");
}

TEST_F(WifiScreen, AMissingServiceIsLoggedOnceAndThePageRecovers) {
    adapter().SetFault(SimulatedWifi::Fault::NoService);
    // Over a minute on the main page, then the page's own scan and one by the button: many
    // failures, yet only one log file may result.
    Run("wait 65000");
    OpenPage();
    Run("expect WiFiList.count 0\n wait 2000\n tap ScanButton\n wait 2000");
    EXPECT_EQ(FilesHolding("WifiUtils").size(), 1);

    // The service returns while the page is open, and the next tap must find the networks without
    // a restart.
    adapter().SetFault(SimulatedWifi::Fault::None);
    Run("tap ScanButton\n wait 1000\n expect WiFiList.count 4");
}

TEST_F(WifiScreen, AFailedAttemptIsLoggedAndThePasswordReachesNoFile) {
    OpenPage();
    Run("tap WiFiList 0\n tap PasswordBox");
    // Set only after the page has its list, so that the attempt fails and not the scan before it.
    adapter().SetFault(SimulatedWifi::Fault::NoAdapter);
    // The scanner's Enter joins, as the button does.
    Run("scan chlorophyll\n wait 100\n expect ConnectButton.enabled true");
    EXPECT_EQ(FilesHolding("ConnectButton - connectAsync").size(), 1);

    // What a scanner types elsewhere becomes the next measurement's tag.
    Run("tap MeasurementButton\n tap MeasurementButton\n wait 20000");
    // Ends the app before the search, so that what it writes on the way out is searched too.
    Quit();
    // The first of the two taps only leaves the settings page, so there is one measurement. Its
    // file has to exist for the next check to mean anything, as a password taken for a tag would
    // be in it.
    EXPECT_EQ(FilesIn(DataPath("XmlMeasurements")).size(), 1);
    EXPECT_THAT(FilesHolding("chlorophyll"), ElementsAre());
}

TEST_F(WifiScreen, ThePageMayBeLeftDuringAnAttempt) {
    OpenPage();
    // The page goes while the attempt is still running. The attempt must finish without it, and
    // the symbol on the main page shows that the network was joined.
    Run(R"(tap WiFiList Visitors
           tap ConnectButton
           tap SettingsView 0
           wait 20000
           expect WifiStrength.visible true)");
}

}  // namespace
}  // namespace Quorvalette::Testing
