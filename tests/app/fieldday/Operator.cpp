/*
 * Plays a person at the screen of the running application: Act() draws an action by dice, clears
 * the screen and runs it as script lines through the driver, while the ledger is told what is to
 * be tagged, exported or deleted. Steps taken with Do() or Commit() hesitate first and may throw
 * Distracted, which drops the action half way; DoAtOnce() leaves that out. The flag careful_ turns
 * hesitation into answering tag prompts, so that TakeStock() and MeasureCarefully() run to their
 * end. Rows change while time passes, so the order of hesitating, reading rows, telling the ledger
 * and tapping matters.
 */
#include "app/fieldday/Operator.hpp"

#include <QQuickItem>
#include <QQuickWindow>

#include "app/Areas.hpp"
#include "app/MainWindow.hpp"
#include "drive/Elements.hpp"

namespace Quorvalette::Testing {
namespace {

/// Ends an action half way.
struct Distracted {};

}  // namespace

void Operator::Act() {
    struct Action {
        const char* name;
        void (Operator::*run)();
        // Chances out of five that the action is kept once it is drawn.
        int weight;
        bool needsRows = false;
    };
    static constexpr Action kActions[] = {
        {"measure", &Operator::MeasureOnce, 5},
        {"series", &Operator::MeasureSeries, 3},
        {"live", &Operator::MeasureLive, 3},
        {"scan", &Operator::Scan, 4},
        {"stop", &Operator::Stop, 2},
        {"mode", &Operator::ChangeMode, 3},
        {"mark", &Operator::Mark, 2, true},
        {"tag", &Operator::Tag, 3, true},
        {"filter", &Operator::Filter, 2},
        {"delete row", &Operator::DeleteRow, 1, true},
        {"delete marked", &Operator::DeleteMarked, 1, true},
        {"delete all", &Operator::DeleteAll, 1, true},
        {"export", &Operator::Export, 2, true},
        {"calibrate", &Operator::Calibrate, 2},
        {"setting", &Operator::ChangeSetting, 2},
        {"lamp", &Operator::SwitchLamp, 1},
        {"power", &Operator::PressPowerButton, 1},
        {"take stock", &Operator::TakeStock, 1},
    };
    const Action* action = nullptr;
    // Draws again until an action survives its weight: with a draw from 0 to 4, "measure" at 5 is
    // always kept and "lamp" at 1 only on a 0. Actions that need rows are also turned down while
    // the list is empty.
    do {
        action = &kActions[dice_.Below(std::ssize(kActions))];
    } while (dice_.Below(5) >= action->weight || (action->needsRows && Listed().isEmpty()));

    field_.diary.Note(QString("--- ") + action->name);
    // TakeStock() leaves the flag set, so it is taken back here; otherwise no later action would
    // be dropped or slowed down.
    careful_ = false;
    try {
        ClearTheScreen();
        (this->*action->run)();
    } catch (const Distracted&) {
        field_.diary.Note("dropped it");
    } catch (const Warned&) {
        // Caught ahead of Failure and passed on, so that a warning ends the run and is not noted
        // as a mere obstacle.
        throw;
    } catch (const Failure& obstacle) {
        field_.diary.Note(QString("gave up: ") + obstacle.what());
    }
    field_.Pass(dice_.Moment());
    // Mostly when there is something to lose by it, or the co-processor to win back.
    if (dice_.OneIn(field_.faults().IsLinkDown() || Sees("TagWindow") ? 5 : 30)) {
        field_.Restart();
    }
}

void Operator::MeasureCarefully() {
    field_.diary.Note("--- the faults are over");
    field_.faults().End();
    TakeStock();
    if (field_.faults().IsLinkDown()) {
        field_.faults().Sleep();
    }
    // A restart is the second resort, for a link that the sleep did not bring back.
    if (field_.faults().IsLinkDown()) {
        field_.Restart();
    }
    field_.Pass(15s);
    // Counted only after stock was taken and 15 seconds have passed, so that leaves still on their
    // way are not taken for the new one. With 7 before, exactly 8 must follow: 7 means a lost
    // leaf, 9 one too many.
    const int before = field_.ledger().TrueLeaves();
    MeasureOnce();
    TakeStock();
    if (field_.ledger().TrueLeaves() != before + 1) {
        throw Breach("With the faults over, a tap did not bring one right measurement.");
    }
}

void Operator::TakeStock() {
    // From here on Hesitate() answers tag prompts and never throws, so the check cannot be dropped
    // half way.
    careful_ = true;
    OpenList();
    // An open prompt ends the wait too; the loop below answers it.
    field_.Await("the reading to end", [this] {
        return !IsReading() || field_.app().areas().measuring.prompt()->IsOpen();
    });
    // Another prompt may follow the one just answered, so each round answers what is there and
    // gives the next ten seconds to appear. The ledger is balanced only once a round ends without
    // a prompt.
    do {
        Hesitate();
        field_.Pass(10s);
    } while (Sees("TagWindow"));
    field_.ledger().Balance();

    ClearTheScreen();
    const QString text = dice_.Pick<QString>({"", "A", "OAK"});
    Do("tap FilterButton");
    // The box gets a star in front of the text, while CheckListed() gets the bare text: "OAK" is
    // typed as "*OAK".
    Do("fill FilterTextBox *" + text);
    field_.Pass(8s);
    // Asking for a row loads it, as scrolling to it does.
    for (const LazyListItemPtr& item : field_.app().areas().measurements.list.Listed()) {
        (void)item->MeasurementData();
    }
    field_.Pass(3s);
    field_.ledger().CheckListed(Listed(), text);
    // Empties the box again, as a filter left in place would hide rows from the actions that
    // follow.
    Do("fill FilterTextBox");
    Do("key Escape");
}

void Operator::MeasureOnce() {
    StartReading(false, false);
    // A careful operator always waits, for up to 15 seconds; an impatient one walks on at once in
    // half the cases, with the reading still under way.
    if (careful_ || dice_.OneIn(2)) {
        for (int second = 0; second < 15 && IsReading() && !Sees("TagWindow"); ++second) {
            field_.Pass(1s);
        }
    }
}

void Operator::MeasureSeries() {
    StartReading(true, dice_.OneIn(5));
    field_.Pass(dice_.Below(12) * 1s);
}

void Operator::MeasureLive() {
    StartReading(false, true);
    for (int saves = dice_.Below(4); saves > 0; --saves) {
        field_.Pass(dice_.Moment());
        Do("tap SaveButton");
    }
}

void Operator::StartReading(bool series, bool live) {
    const AppSettings& settings = field_.app().core().settings;
    // A tap turns the switch over, so it is tapped only where the stored setting differs from the
    // wanted one.
    if (settings.AutoSaveMode != series) {
        OpenSettings("Spectrometer");
        Do("tap AutoSaveModeSwitch");
    }
    if (settings.LivePreview != live) {
        OpenSettings("Graph");
        Do("tap LiveMeasurement");
    }
    // The button that starts a reading also stops one, so a running reading has to end first or
    // the tap below would only stop it.
    Stop();
    GoHome();
    PlaceLeaf();
    Do("tap MeasurementButton");
    field_.faults().PerhapsHurry();
}

void Operator::Scan() {
    PlaceLeaf();
    Do("scan " + AnyTag());
    field_.Pass(dice_.Moment());
}

void Operator::Stop() {
    // Tapped only while the button shows its stop symbol, since the same tap would otherwise start
    // a reading.
    if (field_.driver().Read("MeasurementButtonSymbol.text") == "stop") {
        DoAtOnce("tap MeasurementButton");
    }
    // Waits two seconds at most, 20 times 100 ms, and returns even if the reading still runs.
    for (int tenths = 0; tenths < 20 && IsReading(); ++tenths) {
        field_.Pass(100ms);
    }
}

void Operator::ChangeMode() {
    GoHome();
    Do("tap ModeButton");
    Do(QString("tap ModeListView %1")
           .arg(dice_.Below(field_.app().areas().measuring.modes()->Offered().size())));
}

void Operator::Mark() {
    OpenList();
    if (dice_.OneIn(2)) {
        Do("tap SelectButton");
        Do(dice_.OneIn(2) ? "tap SelectAllButton" : "tap DeSelectAllButton");
    } else {
        Do("tap Measurements " + AnyRow());
    }
}

void Operator::Tag() {
    OpenList();
    // In the other half of the cases the tag goes to whatever was marked before, which may be no
    // row.
    if (dice_.OneIn(2)) {
        Do("tap Measurements " + AnyRow());
    }
    const QString tag = AnyTag();
    Do("tap TagButton");
    Do("fill EditTagsTextBox " + tag);
    Commit("EditTagsConfirm", [&] { field_.ledger().Tagging(Marked(), tag); });
}

void Operator::Filter() {
    OpenList();
    Do("tap FilterButton");
    Do("fill FilterTextBox " + dice_.Pick<QString>({"", "", "A", "O*K", "ELM"}));
}

void Operator::DeleteRow() {
    OpenList();
    // Hesitating comes before the row is read: time passes in it and the list may change, and then
    // the number and the row noted for the ledger would no longer match what is swiped.
    Hesitate();
    const QString row = AnyRow();
    const Row doomed = Listed().value(row.toInt());
    field_.diary.Note("swipe away row " + row);
    // Goes to the driver directly, because DoAtOnce() would run the audit before the ledger has
    // heard of the deletion.
    field_.driver().Execute("swipe Measurements " + row + " delete");
    field_.ledger().Deleting({doomed});
}

void Operator::DeleteMarked() {
    OpenList();
    Hesitate();
    // Read before the tap, since a single marked row is deleted without a question and could not
    // be read afterwards. If the options do appear, the marked rows are read anew at the moment of
    // the commit.
    const Rows marked = Marked();
    field_.diary.Note("tap DeleteMeasurementButton");
    field_.driver().Execute("tap DeleteMeasurementButton");
    if (Sees("DeleteMeasurementOptions")) {
        Commit("DeleteSelectedOptionButton", [&] { field_.ledger().Deleting(Marked()); });
    } else if (marked.size() == 1) {
        field_.ledger().Deleting(marked);
    }
}

void Operator::DeleteAll() {
    OpenList();
    // With a single row marked, the button would delete that one and ask nothing.
    Do("tap SelectButton");
    Do("tap DeSelectAllButton");
    // No hesitation here, so that no time is passed between taking the marks away and the tap that
    // relies on there being none.
    DoAtOnce("tap DeleteMeasurementButton");
    Do("tap DeleteAllOptionButton");
    field_.Pass(100ms);
    Commit("ForSureDeleteAll", [&] { field_.ledger().Deleting(Listed()); });
}

void Operator::Export() {
    OpenList();
    if (Marked().isEmpty()) {
        Do("tap Measurements " + AnyRow());
    }
    // Two exports in three go to the drive, which is plugged in before the export is opened.
    const bool toDrive = !dice_.OneIn(3);
    if (toDrive) {
        field_.faults().PlugDrive();
    }
    Do("tap ExportButton");
    if (dice_.OneIn(2)) {
        field_.faults().AimAtDrive();
    }
    Commit(toDrive ? "ExportUSBDrive" : "ExportNetworkDrive", [&] {
        field_.ledger().Exporting(Marked(),
                                  toDrive ? field_.faults().DriveFolder() : field_.ExportFolder());
    });
}

void Operator::Calibrate() {
    const CalPage& wizard = field_.app().areas().upkeep.calPage;
    const QStringList references = field_.app().core().device.HasReflectance()
                                       ? QStringList{"white", "black", "nothing"}
                                       : QStringList{"nothing"};
    OpenSettings("Calibration");
    // A refused step comes round again, so there are more tries than steps: with three references,
    // two refusals still leave room to finish.
    for (int tries = 0; tries < 5; ++tries) {
        field_.Await("the calibration step", [&] { return !wizard.IsBusy(); });
        if (wizard.IsDone()) {
            return;
        }
        field_.Pass(dice_.Below(6) * 1s);
        // Now and then the reference of the step before is left in, or a leaf in the holder. The
        // wizard has to refuse both, or the leaves measured later are wrong.
        const QString& due = references[wizard.Step() - 1];
        QString reference = due;
        if (due != "white" && dice_.OneIn(4)) {
            reference = due == "black" ? "white" : "leaf";
            field_.diary.Note("  placed " + reference + " by mistake");
        }
        DoAtOnce("place " + reference);
        Commit(QString("Cal_B%1").arg(wizard.Step()),
               [&] { field_.lamps().CalibrationStepBegins(); });
        field_.faults().PerhapsHurry();
        Hesitate();
        if (dice_.OneIn(6)) {
            field_.diary.Note("  walked away from the wizard");
            return;
        }
    }
}

void Operator::ChangeSetting() {
    OpenSettings("Spectrometer");
    const QString lampTime = dice_.Pick<QString>({"50", "300", "1000"});
    // All the lines are built before one is picked, so the dice are thrown for each of them;
    // adding or removing one changes every later draw. The prompt switch stands twice and so comes
    // up in two of seven cases.
    Do(dice_.Pick<QString>({"tap PromptForTagSwitch", "tap PromptForTagSwitch",
                            QString("tap ScansComboBox %1").arg(dice_.Below(4)),
                            QString("tap SmoothingComboBox %1").arg(dice_.Below(3)),
                            "fill LampOnTimeInputTextBlock " + lampTime,
                            "fill LampOffTimeInputTextBlock " + lampTime,
                            QString("fill HowManyInputTextBlock %1").arg(dice_.Below(6))}));
}

void Operator::SwitchLamp() {
    OpenSettings("Diagnostics");
    // Counts down to 0 inclusive, so a draw of 0, 1 or 2 gives one, two or three taps.
    for (int taps = dice_.Below(3); taps >= 0; --taps) {
        const bool top = dice_.OneIn(2);
        Commit(top ? "TopLampToggle" : "BottomLampToggle",
               [&] { field_.lamps().Excuse(top ? LampWatch::Top : LampWatch::Bottom); });
    }
}

void Operator::PressPowerButton() {
    field_.app().simulator()->coprocessor().PressPowerButton();
    field_.Pass(dice_.Moment());
    field_.faults().Sleep();
}

// A reference that is taken away under a step on the screen would spoil it, unnoticeably. Once
// the wizard is left, its step counts for nothing.
void Operator::PlaceLeaf() {
    const CalPage& wizard = field_.app().areas().upkeep.calPage;
    field_.Await("the calibration step",
                 [&] { return !wizard.IsBusy() || !Sees("CalibrationPage"); });
    field_.app().simulator()->optics().sample = Simulation::Sample::Leaf;
}

void Operator::GoHome() {
    if (!Sees("ModeButton")) {
        Stop();
    }
    // Looks again, because Stop() may have been enough. With the mode button in sight, one more
    // tap would start a reading.
    if (!Sees("ModeButton")) {
        Do("tap MeasurementButton");
    }
}

void Operator::OpenList() {
    ClearTheScreen();
    if (!Sees("Measurements")) {
        Do("tap MeasurementPageButton");
    } else if (careful_) {
        // Leaves the page and comes back, so that a careful look goes through its opening even if
        // it is already shown.
        Do("tap CalculationPageButton");
        Do("tap MeasurementPageButton");
    }
}

void Operator::OpenSettings(const QString& section) {
    if (!Sees("SettingsView") || IsReading()) {
        Do("tap SettingsPageButton");
    }
    Do("tap SettingsView " + section);
}

void Operator::ClearTheScreen() {
    // Each round closes one thing and then waits 50 ms longer than the round before: nothing at
    // first, 2.5 seconds in round 50. A screen still blocked after some 64 seconds is a breach.
    for (int round = 0; IsBlocked(*field_.app().mainWindow().window().contentItem()); ++round) {
        if (round > 50) {
            throw Breach("The screen stays blocked.");
        }
        if (Sees("TagWindow")) {
            AnswerPrompt();
        } else if (Sees("TagFailureDialog")) {
            DoAtOnce("tap CloseTagFailure");
        } else {
            DoAtOnce("key Escape");
        }
        field_.Pass(round * 50ms);
    }
}

void Operator::AnswerPrompt() {
    if (dice_.OneIn(2)) {
        // Has to be DoAtOnce(): when careful, Do() would hesitate, find the prompt still open and
        // call this method again without end.
        DoAtOnce("fill TagTextBox " + AnyTag());
    }
    DoAtOnce("tap SetTagButton");
}

void Operator::Do(const QString& line) {
    Hesitate();
    DoAtOnce(line);
}

void Operator::Hesitate() {
    if (careful_) {
        while (Sees("TagWindow")) {
            AnswerPrompt();
        }
        return;
    }
    if (dice_.OneIn(25)) {
        throw Distracted();
    }
    field_.Pass(dice_.OneIn(30) ? 6s : dice_.Moment() / 4);
}

void Operator::DoAtOnce(const QString& line) {
    // Noted before it runs, so that the diary names the line even if the driver throws.
    field_.diary.Note(line);
    field_.driver().Execute(line);
    field_.Audit();
}

void Operator::Commit(const QString& button, const std::function<void()>& tellLedger) {
    Hesitate();
    field_.diary.Note("tap " + button);
    Hand& hand = field_.driver().hand();
    hand.Settle();
    // The button is found before the ledger is told, so that a button out of reach leaves no
    // promise of a tap that never comes. The ledger is told before the tap, because its callback
    // reads the rows as they stand now and the tap may remove them.
    const QPointF place = hand.Reach(field_.driver().Item(button));
    tellLedger();
    hand.Tap(place);
    field_.Audit();
}

// From the list's model, which also holds the rows that are out of view.
Rows Operator::Listed() {
    const MeasurementList& list = field_.app().areas().measurements.list;
    Rows rows;
    for (const LazyListItemPtr& item : list.Listed()) {
        const Measurement& shown = *item->MeasurementDataAllAccess();
        rows.append({FileNameOf(item->fileName()), shown.Date, shown.Color(), shown.Tag,
                     shown.IsSelected()});
    }
    return rows;
}

Rows Operator::Marked() {
    Rows rows = Listed();
    rows.removeIf([](const Row& row) { return !row.marked; });
    return rows;
}

QString Operator::AnyRow() {
    // Keeps to the first nine rows, 0 to 8, however long the list is. For an empty list the lower
    // bound of 1 gives "0", which names no row.
    return QString::number(dice_.Below(std::clamp<qsizetype>(Listed().size(), 1, 9)));
}

QString Operator::AnyTag() {
    return dice_.Pick<QString>({"OAK", "ASH", "ELM", "A&B <C>"});
}

bool Operator::Sees(const QString& name) {
    const QObject* element = FindElement(field_.app().mainWindow().window(), name);
    return element != nullptr && element->property("visible").toBool();
}

bool Operator::IsReading() {
    return field_.app().areas().measuring.workflow()->StartedReading();
}

}  // namespace Quorvalette::Testing
