#include "settings/SettingsPage.hpp"

#include <QVariant>

#include <array>

#include "model/SettingsStore.hpp"
#include "runtime/Runtime.hpp"
#include "runtime/StringResources.hpp"

namespace Quorvalette {
namespace {

struct Section {
    const char* nameKey;
    const char* symbol;
    const char* page;
};

constexpr std::array kSections{
    Section{"GeneralHeader/Text", "tune", "GeneralPage"},
    Section{"Spectrometer/Text", "flare", "SpectPage"},
    Section{"GraphOptions/Text", "show_chart", "GraphPage"},
    Section{"Calibration/Text", "contrast", "CalPage"},
    Section{"Wifi/Text", "wifi", "WiPage"},
    Section{"Diagnostics/Text", "build", "Diagnostics"},
    Section{"About/Text", "info", "AboutPage"},
};

}  // namespace

SettingsPage::SettingsPage(Runtime& runtime, SettingsStore& store, const StringResources& strings)
    : runtime_(runtime), store_(store), strings_(strings) {
    connect(&strings, &StringResources::LanguageChange, this, &SettingsPage::optionsChanged);
}

QVariantList SettingsPage::Options() const {
    QVariantList options;
    for (const Section& section : kSections) {
        options +=
            QVariant::fromValue(SettingsOptions{strings_.Text(section.nameKey), section.symbol});
    }
    return options;
}

QString SettingsPage::SelectedPage() const {
    return selected_ == kNone
               ? QString()
               : QString("Quorvalette.SettingsPages.") + kSections.at(selected_).page;
}

void SettingsPage::select(int index) {
    if (index >= kNone && index < std::ssize(kSections)) {
        selected_ = index;
        emit selectionChanged();
    }
}

void SettingsPage::unload() {
    if (selected_ != kNone) {
        ClosePage();
        runtime_.Spawn(store_.SaveBoth());
    }
}

}  // namespace Quorvalette
