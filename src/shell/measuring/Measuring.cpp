/*
 * Builds the measuring objects, handing them the earlier ones they work with, and connects their
 * signals. Beeps and refusals go to the sounds, saved files to the list, and redraw requests leave
 * through the object's own signal. News of a missing data folder reaches the status text by way of
 * the list.
 */
#include "shell/measuring/Measuring.hpp"

#include "instrument/Instrument.hpp"
#include "shell/list/MeasurementList.hpp"

namespace Quorvalette {

Measuring::Measuring(Runtime& runtime, Instrument& instrument, const DeviceProfile& device,
                     AppSettings& settings, XmlIO& xml, SettingsStore& store, MeasurementList& list,
                     TagEditor& tagEditor)
    : status_(instrument.spectrometer()),
      prompt_(runtime),
      stamper_(runtime, device, instrument.gps(), instrument.board().cooler()),
      saver_(runtime, xml, settings, stamper_, prompt_, status_),
      workflow_(runtime, instrument.spectrometer(), instrument.board().lamps(), saver_, status_,
                device, settings),
      modes_(runtime, workflow_, store, device, settings),
      keyboard_(runtime.clock(), workflow_, prompt_, tagEditor) {
    connect(&workflow_, &MeasurementWorkflow::BeepWanted, &instrument.sounds(),
            &Sounds::ButtonPush);
    connect(&prompt_, &TagPrompt::scanTurnedAway, &instrument.sounds(), &Sounds::Refusal);
    // The power button gets a task that ends when the pending saves are written, so that going
    // down can wait for them.
    instrument.powerButton().WaitFor([this] { return saver_.FinishSaves(); });
    connect(&saver_, &MeasurementSaver::Saved, &list, &MeasurementList::InsertSaved);
    connect(&list, &MeasurementList::storageMissingChanged, &status_,
            &StatusText::SetStorageMissing);
    // A save may find the data folder gone before the watch does.
    connect(&saver_, &MeasurementSaver::NotSaved, &list, [&list](FileFault fault) {
        // Other faults say nothing about the folder and leave the list's state alone.
        if (fault == FileFault::DriveMissing) {
            list.SetStorageMissing(true);
        }
    });
    connect(&saver_, &MeasurementSaver::Updater, this, &Measuring::Updater);
    connect(&modes_, &ModeSelection::Updater, this, &Measuring::Updater);
}

}  // namespace Quorvalette
