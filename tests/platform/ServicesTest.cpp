/*
 * Checks the classes for system control, drives and Wi-Fi against services on a private bus. A
 * test starts the service it needs, sets up its state with Python expressions, awaits the calls
 * under test, and then reads back through Python what the service was told. With no service
 * started the same calls must fail, which comes first. The last test needs no bus: it checks how
 * access point records become networks and profiles.
 */
#include <gmock/gmock.h>

#include "platform/PrivateBusTest.hpp"
#include "platform/linux/LinuxDrives.hpp"
#include "platform/linux/LinuxFileSystem.hpp"
#include "platform/linux/LinuxSystem.hpp"
#include "platform/linux/LinuxWifi.hpp"
#include "platform/linux/NetworkManagerRecords.hpp"

namespace Quorvalette::Testing {
namespace {

using testing::ElementsAre;
using testing::HasSubstr;
using testing::Not;
using testing::ThrowsMessage;

class Services : public PrivateBusTest {
protected:
    /// Each network as: name, bars, authentication, encryption.
    QByteArrayList ScannedNetworks() {
        // The list is read after a fresh scan, so changes made in the service just before are
        // seen.
        Await(wifi.Scan());
        QByteArrayList lines;
        for (const WifiNetwork& network : Await(wifi.AvailableNetworks())) {
            // Only the text after the name passes through a QString. The name is joined as raw
            // bytes, so one that is not UTF-8 or holds a zero byte comes through whole.
            lines.append(network.ssid + QString(" %1 %2 %3")
                                            .arg(network.signalBars)
                                            .arg(network.authentication, network.encryption)
                                            .toUtf8());
        }
        return lines;
    }

    // Each network in range is a name, a strength and a set of flags. The scan at the end lets a
    // test connect at once.
    void StartWifi() {
        StartService("networkmanager");
        InService("add_adapter(), in_range.extend([(b'Shed', 60, 0x100), (b'Cafe', 40, 0)])");
        Await(wifi.Scan());
    }

    // Must agree with the "Shed" that StartWifi puts in range.
    const WifiNetwork shed{"Shed", 3, "RsnaPsk", "Ccmp"};

    LinuxFileSystem files;
    LinuxSystem system{runtime, files, bus, {folder.path(), folder.path()}};
    LinuxDrives drives{runtime, bus};
    LinuxWifi wifi{runtime, bus};
};

TEST_F(Services, AMissingServiceOrBusIsAFailure) {
    // A failed change must leave the program's clock in the zone that it had.
    const QTimeZone zone = runtime.clock().TimeZone();
    EXPECT_THROW(Await(system.ChangeTimeZone("America/Lima")), Failure);
    EXPECT_THROW(Await(system.AutoUpdateTimeZone(10s)), Failure);
    EXPECT_EQ(runtime.clock().TimeZone(), zone);
    EXPECT_THROW(Await(system.SetSystemDateTime(runtime.clock().UtcNow())), Failure);
    EXPECT_THROW(Await(system.BeginShutdown(ShutdownKind::Restart, 0s)), Failure);
    EXPECT_THROW(Await(drives.RemovableDevices()), Failure);
    EXPECT_THROW(Await(wifi.RequestAccess()), Failure);

    // Here the bus itself is missing, whereas above the bus runs and only the services do not.
    LinuxDrives withoutBus(runtime, QDBusConnection("never connected"));
    EXPECT_THROW(Await(withoutBus.RemovableDevices()), Failure);
}

TEST_F(Services, AServiceThatHangsMissesItsDeadline) {
    StartService("timedated");
    // The service is there but gives no answer, so only the 50 ms limit can end the call.
    InService("hang()");
    EXPECT_THAT([&] { Await(system.AutoUpdateTimeZone(50ms)); },
                ThrowsMessage<Failure>(HasSubstr("not answered in time")));
}

TEST_F(Services, TheClockFollowsTheTimeZone) {
    StartService("timedated");
    EXPECT_THAT(Await(system.SupportedTimeZones()),
                ElementsAre("America/Lima", "Europe/Madrid", "UTC"));

    Await(system.AutoUpdateTimeZone(1min));
    EXPECT_EQ(runtime.clock().TimeZone().id(), "Europe/Madrid");

    Await(system.ChangeTimeZone("America/Lima"));
    // The refused zone must change neither the clock nor the service: both still say Lima, five
    // hours behind UTC.
    EXPECT_THROW(Await(system.ChangeTimeZone("Middle/Nowhere")), Failure);
    EXPECT_EQ(runtime.clock().LocalNow().offsetFromUtc(), -5 * 3600);
    EXPECT_EQ(InService("mock.Get(MAIN_IFACE, 'Timezone')"), "America/Lima");
}

TEST_F(Services, SettingTheTimeStopsTheSystemsOwnSynchronisationAndMakesUpForTheWait) {
    StartService("timedated");
    const QDateTime time({2031, 3, 4}, {5, 6, 7}, QTimeZone("America/Lima"));
    // Taken before the call, so that the time elapsed since is an upper bound for the correction.
    const Instant start = runtime.clock().Now();
    Await(system.SetSystemDateTime(time));

    // The service notes microseconds and the wanted time is in milliseconds, hence the 1000. What
    // remains is the time added for the wait: if setting took 150 ms, the service should get the
    // wanted time plus about 150,000 microseconds.
    const std::chrono::microseconds late(InService("times_set[0]").toLongLong() -
                                         time.toMSecsSinceEpoch() * 1000);
    EXPECT_GT(late, 100ms);
    EXPECT_LE(late, runtime.clock().Now() - start);
}

TEST_F(Services, PowersOffOrRestartsAfterTheDelay) {
    StartService("logind");
    auto restart = system.BeginShutdown(ShutdownKind::Restart, 10ms);
    const QString calls = "' '.join(call[1] for call in mock.GetCalls())";
    // This call blocks without running the event loop, so the 10 ms delay cannot end meanwhile. An
    // empty list proves that nothing was sent ahead of the delay.
    EXPECT_EQ(InService(calls), "");
    Await(std::move(restart));
    Await(system.BeginShutdown(ShutdownKind::Shutdown, 0s));
    // Exactly one call for each request, in the order made.
    EXPECT_EQ(InService(calls), "Reboot PowerOff");
}

TEST_F(Services, OffersOnlyDrivesThatAnOperatorPluggedInAndMountsThemOnce) {
    StartService("udisks");
    // Each of these five has its own reason to be left out: not removable, mounted at /boot,
    // mounted at the root, read-only, or marked to be ignored.
    InService(R"([add_volume('sda1', mounted=['/data'], removable=False),
                  add_volume('card1', mounted=['/boot']), add_volume('card2', mounted=['/']),
                  add_volume('cd1', ReadOnly=True), add_volume('efi1', HintIgnore=True)])");
    EXPECT_THAT(Await(drives.RemovableDevices()), ElementsAre());

    InService("add_volume('sdb1', broken=True)");
    // A volume that cannot be mounted is reported and not silently skipped.
    EXPECT_THROW(Await(drives.RemovableDevices()), Failure);

    InService("add_volume('sdc1'), add_volume('sdd1', mounted=['/media/Año 1'])");
    // The first request is still under way when the second starts. Both must give the same two
    // folders, so the second must not fail because the first is already mounting "sdc1". The other
    // drive is mounted already and keeps its folder.
    auto first = drives.RemovableDevices();
    EXPECT_THAT(Await(drives.RemovableDevices()), ElementsAre("/media/sdc1", "/media/Año 1"));
    EXPECT_THAT(Await(std::move(first)), ElementsAre("/media/sdc1", "/media/Año 1"));
}

TEST_F(Services, AScanListsEachNameOnceAndTheStrongestFirst) {
    StartService("networkmanager");
    // Without an adapter the question is answered with no, but a scan is a failure.
    EXPECT_FALSE(Await(wifi.RequestAccess()));
    EXPECT_THROW(Await(wifi.Scan()), Failure);

    // "Shed" is in range twice, with strengths 20 and 90. It must appear once with the 4 bars of
    // the stronger one, ahead of "Cafe" with 56 and 3 bars. The third name is five raw bytes,
    // among them a zero and something that looks like markup.
    InService(R"(add_adapter(), in_range.extend([
        (b'Shed', 20, 0x108), (b'\xff\0<b>', 3, 0), (b'Shed', 90, 0x108), (b'Cafe', 56, 0)]))");
    // This one goes between being listed and being read.
    InService("get(ADAPTER).access_points.append('/gone')");
    EXPECT_TRUE(Await(wifi.RequestAccess()));
    // The length 5 keeps the zero byte from ending the expected name.
    EXPECT_THAT(ScannedNetworks(), ElementsAre("Shed 4 RsnaPsk Ccmp", "Cafe 3 Open80211 None",
                                               QByteArray("\xff\0<b>", 5) + " 0 Open80211 None"));
}

TEST_F(Services, ConnectsTellsTheConnectionAndDisconnects) {
    StartWifi();
    EXPECT_FALSE(Await(wifi.Connection()));
    // A password is given although the network is open. It must not get into the profile, which
    // shows no security below.
    ASSERT_TRUE(
        Await(wifi.Connect({"Cafe", 2, "Open80211", "None"}, Reconnection::Manual, "left")));
    EXPECT_EQ(InService("profiles()"), "Quorvalette Cafe manual");

    const WifiConnection connection = Await(wifi.Connection()).value();
    EXPECT_EQ(connection.ssid, "Cafe");
    EXPECT_EQ(connection.address, "10.0.0.7");
    EXPECT_EQ(connection.level, Connectivity::InternetAccess);

    // Only the adapter's own IPv4 state changes, and that alone must lower the level that is
    // reported.
    InService("get(ADAPTER).Set(nm.DEVICE_IFACE, 'Ip4Connectivity', dbus.UInt32(3))");
    EXPECT_EQ(Await(wifi.Connection()).value().level, Connectivity::LocalAccess);

    Await(wifi.Disconnect());
    EXPECT_FALSE(Await(wifi.Connection()));
}

TEST_F(Services, OnlyAProfileThatWorkedIsKeptAndAnInstallersIsLeftAlone) {
    StartWifi();
    // This profile has the network's name but lacks the program's prefix, which marks it as
    // somebody else's.
    InService("add_profile({'connection': {'id': 'Shed', 'autoconnect': False}})");
    EXPECT_TRUE(Await(wifi.Connect(shed, Reconnection::Automatic, "chlorophyll")));
    // A wrong, a too short and an empty password all give false and no exception. The profile that
    // worked must survive them, still automatic and with its old password.
    for (const char* wrong : {"xanthophyll", "short", ""}) {
        EXPECT_FALSE(Await(wifi.Connect(shed, Reconnection::Manual, wrong)));
    }
    EXPECT_EQ(InService("profiles()"), "Shed manual; Quorvalette Shed auto wpa-psk chlorophyll");

    EXPECT_TRUE(Await(wifi.Connect(shed, Reconnection::Manual, "chlorophyll")));
    // The new success replaces the program's own profile, now manual, and adds no second one.
    EXPECT_EQ(InService("profiles()"), "Shed manual; Quorvalette Shed manual wpa-psk chlorophyll");
}

// The system lets go of the network that it had before it tries another, and brings back by itself
// only one that connects automatically.
TEST_F(Services, AfterAFailedTryTheNetworkBeforeIsJoinedAgain) {
    StartWifi();
    InService("in_range.append((b'Barn', 50, 0x100))");
    Await(wifi.Scan());
    const WifiNetwork barn{"Barn", 3, "RsnaPsk", "Ccmp"};
    // The automatic pass comes first. The manual one then replaces its profile, so the check after
    // the loop finds a single manual profile for "Shed" and none for "Barn".
    for (const Reconnection reconnection : {Reconnection::Automatic, Reconnection::Manual}) {
        ASSERT_TRUE(Await(wifi.Connect(shed, reconnection, "chlorophyll")));
        EXPECT_FALSE(Await(wifi.Connect(barn, Reconnection::Manual, "xanthophyll")));
        if (reconnection == Reconnection::Automatic) {
            // Looks up to 20 times, 100 ms apart, so the system has about two seconds to
            // reconnect.
            for (int look = 0; look < 20 && !Await(wifi.Connection()); ++look) {
                Await(runtime.Delay(100ms));
            }
            EXPECT_TRUE(Await(wifi.Connection())) << "the system brings it back by itself";
        } else {
            EXPECT_FALSE(Await(wifi.Connection()));
        }
        // No password is passed, so the kept profile must be enough. In the automatic pass the
        // network is already joined, and rejoining must succeed all the same.
        EXPECT_TRUE(Await(wifi.Rejoin("Shed")));
        EXPECT_EQ(Await(wifi.Connection()).value().ssid, "Shed");
    }
    EXPECT_EQ(InService("profiles()"), "Quorvalette Shed manual wpa-psk chlorophyll");
    // The failed try kept no profile for "Barn", so there is nothing to rejoin with.
    EXPECT_FALSE(Await(wifi.Rejoin("Barn")));
}

TEST_F(Services, AFailureNeverQuotesThePassword) {
    StartWifi();
    // The password doubles as the text to look for: the message must name the service's error but
    // never repeat these words.
    EXPECT_THAT([&] { Await(wifi.Connect(shed, Reconnection::Manual, "not allowed")); },
                ThrowsMessage<Failure>(
                    AllOf(HasSubstr("PermissionDenied"), Not(HasSubstr("not allowed")))));
}

// Each row gives the two sets of flags, the name expected from them, and the security settings
// expected in the profile. An empty last column stands for no security settings at all.
TEST(NetworkManagerRecords, EachKindOfSecurityIsNamedAndJoinedItsOwnWay) {
    const struct {
        uint wpaFlags, rsnFlags;
        const char *name, *security;
    } cases[] = {
        {0x104, 0x000, "WpaPsk Tkip", "key-mgmt=wpa-psk psk=secret "},
        {0x000, 0x508, "RsnaPsk Ccmp", "key-mgmt=wpa-psk psk=secret "},
        {0x000, 0x408, "Wpa3Sae Ccmp", "key-mgmt=sae psk=secret "},
        {0x000, 0x808, "Owe Ccmp", "key-mgmt=owe "},
        {0x000, 0x000, "SharedKey80211 Wep", "key-mgmt=none wep-key0=secret "},
        {0x000, 0x208, "Rsna Ccmp", ""},
    };
    for (const auto& [wpaFlags, rsnFlags, name, expected] : cases) {
        const WifiNetwork network = NetworkManager::NetworkOf(
            {{"Flags", 1}, {"WpaFlags", wpaFlags}, {"RsnFlags", rsnFlags}});
        EXPECT_EQ(network.authentication + " " + network.encryption, name);

        const auto profile = NetworkManager::ProfileFor(network, Reconnection::Manual, "secret");
        // No profile and a profile without this section both come out as an empty map.
        const QVariantMap settings =
            profile ? profile->value("802-11-wireless-security") : QVariantMap();
        QString security;
        // The map is sorted by key, so "key-mgmt" comes before "psk" and "wep-key0", and the text
        // can be compared as a whole.
        for (const auto& [key, value] : settings.asKeyValueRange()) {
            security += key + "=" + value.toString() + " ";
        }
        EXPECT_EQ(security, expected);
    }
}

}  // namespace
}  // namespace Quorvalette::Testing
