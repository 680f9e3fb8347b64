/*
 * Gives the object browsers their shared behaviour: listing, stepping, number entry, favourites
 * and the backdrop. Every child reports to changeListenerCallback, which finds the sender and
 * passes the press to the matching method. A choice leaves as an event word in eventQueue,
 * followed by a change message to the panel's listeners. For programs and setups a user's number
 * may first be put to the instrument; ask holds that one question, and its answer resumes the step
 * or choice. sortMode and sortValue keep the present listing so it can be built again.
 */
#include "selectors/SelectorPanel.h"

#include "base/EventCodes.h"
#include "base/EventWord.h"
#include "base/ObjType.h"
#include "base/PanelId.h"
#include "link/InstrumentSlots.h"
#include "widgets/FeelAndLook.h"

#include <vector>

namespace
{
int IndexOf(const juce::OwnedArray<ZivBut>& group, const juce::ChangeBroadcaster* source)
{
    for (int i = 0; i < group.size(); ++i)
        if (static_cast<const juce::ChangeBroadcaster*>(group.getUnchecked(i)) == source) return i;
    return -1;
}
} // namespace

SelectorPanel::SelectorPanel(MidiCntrState& s, int type, int id, int park, int kind)
    : state(s), selType(type), panelId(id), parkX(park), favoritesKind(kind)
{
    setOpaque(true);
}

SelectorPanel::~SelectorPanel() = default;

void SelectorPanel::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (grid != nullptr && source == grid.get())
    {
        // The words are copied and the queue emptied before any is handled, so a word the grid
        // adds meanwhile is kept for its next message. The panel's own message goes out even when
        // AskBeforeChoice held every word back, so a listener must accept an empty queue.
        const std::vector<EventWord> words(grid->events.begin(), grid->events.end());
        grid->events.clearQuick();
        for (const auto word : words)
            if (!AskBeforeChoice(word)) eventQueue.add(word);
        sendChangeMessage();
        return;
    }
    if (const int i = IndexOf(bankButtons, source); i >= 0)
    {
        PressBank(i);
        return;
    }
    if (const int i = IndexOf(categoryButtons, source); i >= 0)
    {
        LightAlone(categoryButtons, i);
        ListBy(categoryButtons[i]->id);
        return;
    }
    if (const int i = IndexOf(keypadButtons, source); i >= 0)
    {
        ManualEntry(keypadButtons[i]->id);
        return;
    }
    if (const int i = IndexOf(functionButtons, source); i >= 0)
    {
        FunctionPressed(i);
        return;
    }
    if (knob != nullptr && source == knob.get())
    {
        Step(knob->direction);
        return;
    }
    // FavoritesSender follows the favorites pointer, so it is asked only once InitFavorites has
    // run.
    if (favoritesMade && FavoritesSender(source)) return;
    OtherSender(source);
}

// ---- favourites ----------------------------------------------------------------

void SelectorPanel::InitFavorites()
{
    // The overlay is made when it is first shown. Until then SetFavorites and FavoritesAnew do
    // nothing, which this flag decides.
    favoritesMade = true;
    favorites = std::make_unique<FavoriteCont>(state, favoritesKind);
    addChildComponent(*favorites);
    favorites->setBounds(-100, -100, 0, 0);
    favorites->closeButton.addChangeListener(this);
    for (auto* b : favorites->buttons) b->addChangeListener(this);
    favorites->assignKnob->addChangeListener(this);
}

void SelectorPanel::ListNoted(int number)
{
    if (grid == nullptr || number < 1) return;
    // A listed number only needs its row painted again. One not listed but now in the bank has the
    // same listing rebuilt, which shows it only if it belongs there.
    if (grid->rowItems.contains(number))
    {
        grid->repaint();
        return;
    }
    if (state.road.Read([&] { return grid->holder.ItemExists(number); })) SortBank(sortMode, sortValue);
}

void SelectorPanel::ShowFavorites()
{
    if (favoritesKind == noFavorites) return;
    if (!favoritesMade) InitFavorites();
    favorites->ShowMe(0, 0, getWidth(), getHeight(), false);
}

// An assignment stores the favourite alone: choosing it would send the
// channel a program (or the instrument a setup) and drop the edits not
// written yet.
void SelectorPanel::SetFavorites(int slot, int kind, int number)
{
    if (!favoritesMade) return;
    favorites->SetOneFavorite(slot, kind, number);
}

bool SelectorPanel::FavoritesSender(juce::ChangeBroadcaster* source)
{
    if (source == &favorites->closeButton)
    {
        favorites->setVisible(false);
        favorites->setBounds(-100, -100, 0, 0);
        return true;
    }
    if (source == favorites->assignKnob.get())
    {
        AssignKnobChanged();
        return true;
    }
    for (int i = 0; i < favorites->buttons.size(); ++i)
        if (source == favorites->buttons[i])
        {
            FavoritePressed(i);
            return true;
        }
    return false;
}

void SelectorPanel::FavoritePressed(int i)
{
    auto& pressed = *favorites->buttons[i];
    favorites->Tell({});
    if (pressed.clickCode == FavBut::heldCode)
    {
        // The knob's id carries the slot being assigned; AssignKnobChanged reads it back when the
        // value arrives.
        favorites->assignKnob->id = static_cast<juce::uint8>(i);
        Post(Word(EventCodes::valueEntry, 0, 0));
        if (pressed.selected)
        {
            pressed.selected = false;
            pressed.repaint();
        }
        return;
    }
    if (pressed.clickCode == FavBut::pressedCode && pressed.number > 0)
    {
        // A favourite of another kind can't be chosen in this list, so its slot and number go to
        // the listener and the highlight stays where it was. A slot without a number skips all
        // this and is only highlighted.
        if (pressed.kind != favoritesKind)
        {
            Post(Word(EventCodes::otherFavourite, i, pressed.number));
            return;
        }
        HighlightAlone(i);
        // A number the bank no longer holds is refused where the panel shows it.
        ChooseNumber(pressed.number);
        return;
    }
    HighlightAlone(i);
}

void SelectorPanel::HighlightAlone(int i)
{
    for (int n = 0; n < favorites->buttons.size(); ++n)
    {
        auto& b = *favorites->buttons[n];
        if (n == i)
            b.selected = true;
        else if (b.selected)
        {
            b.selected = false;
            b.repaint();
        }
    }
    favorites->buttons[i]->repaint();
}

// The first value the knob reports is the assignment; the words the overlay
// request left (19) end the walk.
void SelectorPanel::AssignKnobChanged()
{
    auto& knob = *favorites->assignKnob;
    for (int n = 0; n < knob.eventQueue.size(); ++n)
    {
        const auto word = knob.eventQueue[n];
        if (EventCode(word) == EventCodes::valueEntry) break;
        if (EventCode(word) != EventCodes::valueChanged) continue;
        eventQueue.add(word);
        knob.eventQueue.clearQuick();
        SetFavorites(knob.id, favoritesKind, knob.value);
        break;
    }
    knob.eventQueue.clearQuick();
}

void SelectorPanel::PressBank(int i)
{
    LightAlone(bankButtons, i);
    ListBy(bankButtons[i]->id);
}

void SelectorPanel::LightAlone(juce::OwnedArray<ZivBut>& group, int i)
{
    // Both groups share one lit lamp, so the last one of each goes out before the new one lights.
    // The array gives null for an index outside it, which covers a panel without categories.
    if (auto* lit = bankButtons[currentBank]) lit->SetValue(false);
    if (auto* lit = categoryButtons[currentCategory]) lit->SetValue(false);
    (&group == &categoryButtons ? currentCategory : currentBank) = i;
    group[i]->SetValue(true);
}

void SelectorPanel::ListBy(int id)
{
    // The id alone decides the listing: bank ids up to lastBankId, then allId, and anything else
    // counts as a category. The button with id firstCategoryId + 6 lists category 6.
    if (id <= lastBankId)
        SortBank(listBank, id);
    else if (id == allId)
        SortBank(listAll, 0);
    else
        SortBank(listCategory, id - firstCategoryId);
}

// The lamp that names the listing is lit alone, whoever asked for it, and the
// list shows its selection where it lists it.
void SelectorPanel::SortBank(int mode, int value)
{
    // Kept for ListNoted and RefuseEmptied, which build the same listing again, and for StepFrom,
    // which takes its range from them.
    sortMode = mode;
    sortValue = value;
    if (grid != nullptr)
    {
        // The bank files are notes: on a new computer, or with a file gone,
        // they know none of the user's own objects the instrument stores.
        grid->emptyText = mode == listBank && value == userBankId
                              ? "No user " + ItemNoun(selType) + "s on this computer yet. The instrument " +
                                    "may hold more: RECEIVE DATA on the MIDI panel reads them."
                              : juce::String();
        grid->Populate(mode, value);
        grid->ShowItem(grid->selectedItem);
    }
    const auto names = [&](const ZivBut& b, bool category)
    {
        if (b.id == allId) return mode == listAll;
        if (category) return mode == listCategory && b.id == firstCategoryId + value;
        return mode == listBank && b.id == value;
    };
    for (int i = 0; i < bankButtons.size(); ++i)
    {
        const bool lit = names(*bankButtons[i], false);
        bankButtons[i]->SetValue(lit);
        if (lit) currentBank = i;
    }
    for (int i = 0; i < categoryButtons.size(); ++i)
    {
        const bool lit = names(*categoryButtons[i], true);
        categoryButtons[i]->SetValue(lit);
        if (lit) currentCategory = i;
    }
}

void SelectorPanel::SelectUserItem(int number)
{
    PressBank(userIndex);
    grid->SelectItem(number, true);
    PressBank(userIndex);
    // Delivers the waiting messages now instead of later. The grid goes first, because its message
    // brings the words into eventQueue and raises the panel's own, which the next line then
    // delivers before the method returns.
    grid->dispatchPendingMessages();
    dispatchPendingMessages();
}

void SelectorPanel::ManualEntry(int key)
{
    auto* display = EntryDisplay();
    switch (key)
    {
    case keyClear:
        if (display != nullptr) display->Clear_Insert();
        break;
    case keyEnter:
        if (grid != nullptr && display != nullptr) EnterTyped(*display);
        break;
    case keyPrevious:
        Step(-1);
        break;
    case keyNext:
        Step(1);
        break;
    default:
        // Any key that is not one of the four commands is a digit, as MakeKeypad gives the digit
        // keys the ids 0 to 9.
        if (display != nullptr) display->Insert_Digit(key);
        break;
    }
}

void SelectorPanel::Step(int direction)
{
    if (grid == nullptr || direction == 0) return;
    // A new step drops a question still waiting, so a late answer does not move the selection
    // again. The direction is cut to one step, however large the number the knob reports.
    ask.reset();
    StepFrom(grid->selectedItem, direction > 0 ? 1 : -1, 0);
}

// Finds the nearest number in the given direction that is known to be held, and any unseen user's
// number lying before it. Standing on user number n with n + 3 the next one listed, and n + 1 and
// n + 2 unseen and not in the bank, it asks for n + 1, then n + 2, and lands on n + 3 if both are
// empty. asked counts the questions, and at stepAsksAtMost the walk settles for the known number.
void SelectorPanel::StepFrom(int from, int direction, int asked)
{
    const auto& holder = grid->holder;
    const int type = holder.objType;
    // A number the instrument holds that the bank lacks belongs to the plain
    // listings, which list by number alone.
    const bool byNumber = sortMode == listAll || sortMode == listBank;
    const auto fits = [&](int n)
    {
        if (sortMode == listAll) return n >= 1;
        return sortValue == 0 ? n >= 1 && n <= lastFactoryNumber : n > lastFactoryNumber;
    };
    const bool mayAsk =
        byNumber && asked < stepAsksAtMost && (selType == SelType::programs || selType == SelType::setups);
    struct Next
    {
        int known = 0;
        int unasked = 0;
    };
    const auto next = state.road.Read(
        [&]
        {
            Next found;
            const auto better = [&](int n)
            {
                // Keeps the candidate closest to from, in whatever order they come; 0 means none
                // yet. Stepping down from 40 with 12, 37 and 52 offered, 52 is dropped and 37
                // replaces 12.
                if (direction > 0 ? n <= from : n >= from) return;
                if (found.known == 0 || (direction > 0 ? n < found.known : n > found.known)) found.known = n;
            };
            for (const int n : grid->rowItems)
                if (state.seenSlots.At(type, n).holds != InstrumentSlots::Holds::nothing) better(n);
            if (byNumber)
                for (int n = 1; n < holder.count; ++n)
                    if (fits(n) && state.seenSlots.At(type, n).holds == InstrumentSlots::Holds::object)
                        better(n);
            // The bank files are notes: a user's number on the way that the
            // run has not seen and the bank lacks may be held all the same.
            if (mayAsk)
                for (int n = from + direction; n >= 1 && n < holder.count && n != found.known; n += direction)
                    if (StoredObjectAsk::IsUserId(n) && fits(n) && !holder.ItemExists(n) &&
                        state.seenSlots.At(type, n).holds == InstrumentSlots::Holds::unknown)
                    {
                        found.unasked = n;
                        break;
                    }
            return found;
        });
    // The search for an unseen number stops at the known one, so a number found there is nearer
    // and has to be settled first.
    if (next.unasked != 0)
    {
        AskOnTheWay(from, direction, next.unasked, asked);
        return;
    }
    const int to = next.known;
    if (to == 0)
    {
        // Nothing is left in this direction, so the selection stays. The number is padded to four
        // digits: a step up from 40 says "after 0040".
        Say("No " + ItemNoun(selType) + " known " + (direction > 0 ? "after " : "before ") +
            juce::String(from).paddedLeft('0', 4));
        return;
    }
    // A listed number is selected in the list; one the list lacks is chosen
    // the same way, with no row marked.
    if (grid->rowItems.contains(to))
    {
        grid->SelectItem(to, true);
        return;
    }
    grid->ShowItem(to);
    grid->Format_Message(EventCodes::indexSet);
    grid->Format_Message(EventCodes::selected);
}

void SelectorPanel::AskOnTheWay(int from, int direction, int n, int asked)
{
    // Only programs and setups reach this point, as StepFrom lets no other type ask, so whatever
    // is not a setup is a program. AskBeforeChoice and AskInstrument rely on the same limit.
    const int type = selType == SelType::setups ? ObjType::setup : ObjType::program;
    Say("Asking the instrument for " + ItemNoun(selType) + " " + juce::String(n) + " ...");
    ask = std::make_unique<StoredObjectAsk>(
        state, type, n,
        [this, from, direction, n, asked](StoredObjectAsk::Answer answer, const juce::String&)
        {
            // A number chosen meanwhile is where a step goes from now.
            if (grid->selectedItem != from) return;
            if (answer != StoredObjectAsk::Answer::none)
            {
                // The run has now seen the slot: held, it is the next.
                StepFrom(from, direction, asked + 1);
                return;
            }
            // Without an answer the walk ends here and the selection stays, instead of asking for
            // the next number too.
            Say("No answer from the instrument about " + ItemNoun(selType) + " " + juce::String(n));
        });
    ask->Start();
}

// Returns true when the word is held back until the instrument answers, false when it may go on at
// once. It holds only the choice of a user's program or setup, and only if the state reads from
// the instrument and the slot has not been seen to hold an object. The answer posts the word
// straight to eventQueue, past changeListenerCallback, so it is not asked about a second time.
bool SelectorPanel::AskBeforeChoice(EventWord word)
{
    const int n = EventValue(word);
    if (EventCode(word) != EventCodes::selected || !StoredObjectAsk::IsUserId(n)) return false;
    if (selType != SelType::programs && selType != SelType::setups) return false;
    const int type = selType == SelType::setups ? ObjType::setup : ObjType::program;
    const bool asks = state.road.Read(
        [&]
        {
            return state.ReadsFromInstrument() &&
                   state.seenSlots.At(type, n).holds != InstrumentSlots::Holds::object;
        });
    if (!asks) return false;
    Say("Asking the instrument for " + ItemNoun(selType) + " " + juce::String(n) + " ...");
    ask =
        std::make_unique<StoredObjectAsk>(state, type, n,
                                          [this, word, n](StoredObjectAsk::Answer answer, const juce::String&)
                                          {
                                              if (answer == StoredObjectAsk::Answer::nothing)
                                                  RefuseEmptied(n);
                                              else
                                                  // Held, or no word of it: chosen as the list chose it.
                                                  Post(word);
                                          });
    ask->Start();
    return true;
}

void SelectorPanel::RefuseEmptied(int n)
{
    Say("No " + ItemNoun(selType) + " " + juce::String(n) + " on the instrument");
    // The answer dropped the bank's note of the number: the list and the
    // favourites no longer name it, and the list marks what is played.
    SortBank(sortMode, sortValue);
    grid->ShowItem(selType == SelType::setups ? state.Get_CUR_SETUP()
                                              : state.Get_CUR_PROGRAM(grid->listChannel));
    FavoritesAnew();
}

void SelectorPanel::Say(const juce::String& text)
{
    if (auto* display = EntryDisplay()) display->Refuse(text);
    // The favourites lie over the whole panel and would cover a text on the display, so they show
    // it as well.
    if (favorites != nullptr && favorites->isVisible()) favorites->Tell(text);
}

void SelectorPanel::RefuseMissing(int n)
{
    Say("No " + ItemNoun(selType) + " " + juce::String(n));
}

void SelectorPanel::EnterTyped(LCD_Comp& display)
{
    const int n = display.insertNum;
    // Numbers begin at 1, so a typed 0 is answered like an empty entry.
    if (n < 1)
    {
        Say("Type a number first");
        return;
    }
    ChooseNumber(n);
}

// Takes a typed number or a pressed favourite; the grid must exist and n be at least 1, which the
// callers see to for the number. holder.count is the first number past the end, so with a count of
// 10 the last one accepted is 9. That test comes first, so ItemExists is asked only about numbers
// within the range.
void SelectorPanel::ChooseNumber(int n)
{
    const auto& holder = grid->holder;
    ask.reset();
    if (n >= holder.count)
    {
        RefuseMissing(n);
        return;
    }
    if (!holder.ItemExists(n))
    {
        // The bank files are notes: the instrument may hold a user's
        // program or setup they lack.
        if ((selType == SelType::programs || selType == SelType::setups) && StoredObjectAsk::IsUserId(n))
            AskInstrument(n);
        else
            RefuseMissing(n);
        return;
    }
    // The present listing may leave the number out, so everything is listed before the row is
    // selected.
    ListAll();
    grid->SelectItem(n, true);
}

void SelectorPanel::AskInstrument(int n)
{
    const int type = selType == SelType::setups ? ObjType::setup : ObjType::program;
    // The channel is taken at the time of asking, so the choice goes to that channel even if the
    // list has moved to another before the answer.
    const int channel = grid->listChannel;
    Say("Asking the instrument for " + ItemNoun(selType) + " " + juce::String(n) + " ...");
    ask = std::make_unique<StoredObjectAsk>(
        state, type, n,
        [this, n, channel](StoredObjectAsk::Answer answer, const juce::String&)
        { InstrumentAnswered(n, channel, answer); });
    ask->Start();
}

void SelectorPanel::InstrumentAnswered(int n, int channel, StoredObjectAsk::Answer answer)
{
    const auto noun = ItemNoun(selType) + " " + juce::String(n);
    switch (answer)
    {
    case StoredObjectAsk::Answer::object:
        // Chosen as the list chooses: the choice word with the number.
        ListAll();
        // The word is built here rather than by Word, which would take the grid's channel at the
        // time of the answer.
        Post(MakeEventWord(EventCodes::selected, selType, selType, channel, n));
        break;
    case StoredObjectAsk::Answer::nothing:
        Say("No " + noun + " on the instrument");
        break;
    // Silence refuses the number here, because the bank does not know it either. In
    // AskBeforeChoice the list already offered the number, so silence lets that choice through.
    case StoredObjectAsk::Answer::none:
        Say("No answer from the instrument about " + noun);
        break;
    }
}

void SelectorPanel::ListAll()
{
    // The ALL button is found by its id, so a panel may keep it in either group and at any place.
    // A panel without one still gets the full listing from the last line.
    for (auto* group : {&bankButtons, &categoryButtons})
        for (int i = 0; i < group->size(); ++i)
            if ((*group)[i]->id == allId)
            {
                LightAlone(*group, i);
                SortBank(listAll, 0);
                return;
            }
    SortBank(listAll, 0);
}

juce::String SelectorPanel::ItemNoun(int type)
{
    // SortBank adds a plain "s" to these words for its empty-list text, so a new noun has to form
    // its plural that way.
    switch (type)
    {
    case SelType::programs:
        return "program";
    case SelType::setups:
        return "setup";
    case SelType::insertChain:
    case SelType::aux1Chain:
    case SelType::aux2Chain:
        return "FX chain";
    case SelType::algorithms:
        return "algorithm";
    case SelType::keyMaps:
        return "key map";
    case SelType::intonations:
        return "intonation table";
    case SelType::songs:
        return "song";
    case SelType::shiftPatterns:
        return "shift pattern";
    case SelType::velocityPatterns:
        return "velocity pattern";
    default:
        return "item";
    }
}

void SelectorPanel::HideMe()
{
    // The bounds are saved before the panel is parked, because RestoreMe puts it back there. It is
    // meant for a panel on show: called on a parked one, it would save the parked place.
    savedBounds = getBounds();
    shown = false;
    setVisible(false);
    setBounds(parkX, -3000, 50, 50);
}

void SelectorPanel::RestoreMe()
{
    setBounds(savedBounds);
    shown = true;
    // The favourites may have changed while the panel was hidden, so the overlay is filled again
    // before it can be seen.
    FavoritesAnew();
    BringToFront();
    setVisible(true);
    Record();
}

void SelectorPanel::BringToFront()
{
    // JUCE acts only when this flag changes, so it is cleared first; setting it again then lifts
    // the panel over its siblings that are also on top.
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
}

void SelectorPanel::FavoritesAnew()
{
    if (favoritesMade) favorites->DisplayFavorities();
}

// A panel shown again over itself (a re-layout) keeps the history it had, so
// closing it still returns to the panel before it.
void SelectorPanel::Record()
{
    if (state.currentPanel == panelId) return;
    // The history is one step deep: after panels A, B and C the previous one is B, and A is
    // forgotten.
    state.previousPanel = state.currentPanel;
    state.currentPanel = panelId;
}

void SelectorPanel::Post(EventWord word)
{
    // The word goes in before the message. JUCE may merge several change messages into one, so a
    // listener has to take every waiting word, not just one.
    eventQueue.add(word);
    sendChangeMessage();
}

EventWord SelectorPanel::Word(int code, int id, int value) const
{
    return MakeEventWord(code, id, selType, grid != nullptr ? grid->listChannel : 0, value);
}

ZivBut* SelectorPanel::AddButton(juce::OwnedArray<ZivBut>& group, const juce::String& caption, int id,
                                 int style, float fontSize, juce::Rectangle<int> at, bool led)
{
    auto* button = group.add(new ZivBut(caption, id, style, false, fontSize));
    button->textColour = 0xffffffff;
    button->showLED = led;
    button->setPosition(at.getX(), at.getY(), at.getWidth(), at.getHeight());
    // The home position stays fixed while the button is moved, and layouts such as ProgPanel's add
    // their offset to it.
    button->posH = at.getPosition();
    addAndMakeVisible(button);
    button->addChangeListener(this);
    return button;
}

void SelectorPanel::MakeKeypad(const KeypadLayout& layout)
{
    static const char* const captions[] = {"1", "2", "3", "4",     "5", "6",
                                           "7", "8", "9", "Clear", "0", "Enter"};
    static constexpr int ids[] = {1, 2, 3, 4, 5, 6, 7, 8, 9, keyClear, 0, keyEnter};
    // Keys fill rows of three, and captions and ids must stay in step. Key 10, the "0", falls in
    // column 1 of row 3, which is 806, 125 in ProgPanel's layout.
    for (int j = 0; j < 12; ++j)
        AddButton(keypadButtons, captions[j], ids[j], ZivButStandard, 12.0f,
                  {layout.columns[j % 3], layout.rows[j / 3], layout.keySize.x, layout.keySize.y}, false);
    AddButton(keypadButtons, {}, keyNext, ZivButStandard, 15.0f,
              {layout.next.x, layout.next.y, layout.stepSize.x, layout.stepSize.y}, false);
    AddButton(keypadButtons, {}, keyPrevious, ZivButStandard, 15.0f,
              {layout.previous.x, layout.previous.y, layout.stepSize.x, layout.stepSize.y}, false);
}

void SelectorPanel::MakeGrid(DataMBHolderClass& holder, const juce::Array<int>& widths, int scrollX, int w,
                             int h)
{
    // A panel may make its grid anew for another holder, so the old one stops reporting before it
    // is replaced. The grid keeps working on the holder it was given, which must therefore outlive
    // it.
    if (grid != nullptr) grid->removeChangeListener(this);
    grid = std::make_unique<ZivGrid>(holder);
    grid->ReadUnder(state.stateLock);
    addChildComponent(*grid);
    grid->addChangeListener(this);
    grid->scrollX = scrollX;
    grid->Initialize(widths);
    grid->InitializeProp(128, 34, 2);
    grid->LoadColorSet(0);
    grid->setVisible(true);
    grid->setPosition(0, 0, w, h);
}

void SelectorPanel::MakeKnob(juce::Point<int> at)
{
    knob = std::make_unique<BigKnob>();
    knob->setPosition(0, 0, 120, 120);
    juce::Image picture(juce::Image::ARGB, 200, 200, true);
    {
        // The inner block ends the drawing before the picture is handed to the knob.
        juce::Graphics g(picture);
        MakeRackPanelForKnob(g, 0, 0, 200, 200);
    }
    knob->SetBackDrop(picture);
    knob->posH = at;
    addAndMakeVisible(*knob);
    knob->addChangeListener(this);
}

void SelectorPanel::MakeRackPanelForKnob(juce::Graphics& g, int x, int y, int w, int h)
{
    g.setColour(juce::Colour(0xff191919));
    g.fillRect(x, y, w, h);
    state.feelAndLook.MakeRackPanelSEL(g, x, y, w, h, 0xff161616);
}

void SelectorPanel::DropShadows(juce::Graphics& g, int dx, int dy)
{
    for (auto* group : {&bankButtons, &functionButtons, &keypadButtons, &categoryButtons})
        for (auto* button : *group) button->DropShadow(g, dx, dy, 2, 3);
}

void SelectorPanel::Repaint()
{
    // paint draws the backdrop again only when the size differs, so a change in what PaintBackdrop
    // draws needs this call; a plain repaint would show the old picture.
    backdrop = {};
    repaint();
}

// The still parts are drawn once per size; the children paint over them.
void SelectorPanel::paint(juce::Graphics& g)
{
    if (!shown) return;
    if (backdrop.getBounds() != getLocalBounds())
    {
        // The new image is not cleared, so PaintBackdrop has to cover all of it, as ProgPanel's
        // does with fillAll. The lower limit of 1 keeps the image valid when the panel has no
        // width or height.
        backdrop =
            juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), false);
        juce::Graphics painter(backdrop);
        PaintBackdrop(painter);
    }
    g.drawImageAt(backdrop, 0, 0);
}
