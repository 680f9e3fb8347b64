/*
 * Runs the setup editor: a zone or page button leads to SetZone or SetZoneControls, which make the
 * open page read the edit buffer as it stands and ask the instrument for a fresh dump. PartChanged
 * then makes that page read again when a part of the buffer has changed. Requests raised on a page
 * go the other way, from its queue through changeListenerCallback and a Source_ forwarder into
 * `events`, followed by a broadcast. No separate flag says what is open: the page pointers do, so
 * most methods test them for null, and BuildPage empties them all before it fills one.
 */
#include "setupedit/SetupEdit.h"

#include "base/EventCodes.h"
#include "base/PanelId.h"
#include "link/MidiCntrState.h"
#include "protocol/FIFO_Class.h"

#include <array>

namespace
{
// The edit buffer's ImportCodes past the zones.
constexpr int importBase = 16;
constexpr int importFx = 17;

// The setup edit buffer: object 0 of the dump requests.
constexpr int editBuffer = 0;
// What the arpeggiator editor edits: a zone of the setup edit buffer.
constexpr juce::uint8 zoneContext = 13;

// The page buttons from top to bottom. The drum-pad page has none: its
// selectors address nothing in the instrument.
constexpr std::array<int, 13> pageOrder{SetupPageId::zone,     SetupPageId::common,      SetupPageId::multiFx,
                                        SetupPageId::wheel,    SetupPageId::pedalSwitch, SetupPageId::ccPedal,
                                        SetupPageId::pressure, SetupPageId::switches,    SetupPageId::slider,
                                        SetupPageId::keys,     SetupPageId::arp,         SetupPageId::mix,
                                        SetupPageId::riff};
// Thirteen buttons fit the column beside the page, which ends at 660.
constexpr int pageButtonTop = 174, pageButtonPitch = 37, pageButtonHeight = 36;

constexpr juce::uint32 backColour = 0xFF191919;
// ARGB: the alpha of 0xDD (221 of 255) makes the zone numbers slightly translucent.
constexpr juce::uint32 zoneCaptionColour = 0xDDFFFFFF;
constexpr juce::uint32 pageCaptionColour = 0xFFF0F0F0;
// The display is the setup screen alone; the frame painted round it is the
// 280 x 150 frame's rectangle less its 20-pixel foot.
constexpr int lcdWidth = 212, lcdHeight = 103;
// The painted frame is 150 - 20 = 130 pixels high, while displayFrame keeps the full 150.
constexpr int frameWidth = 280, frameHeight = 150, frameFoot = 20;
constexpr int displayHome = 14;
constexpr int displayOffset = 270;

// Returns a button the caller must take over; addButton gives it to an OwnedArray. The bounds are
// in the editor's coordinates.
ZivBut* makeButton(const juce::String& caption, int id, juce::uint32 colour, bool led,
                   juce::Rectangle<int> bounds)
{
    auto* b = new ZivBut(caption, id, ZivButCentred, false, 12.0f);
    b->textColour = colour;
    b->showLED = led;
    b->setPosition(bounds.getX(), bounds.getY(), bounds.getWidth(), bounds.getHeight());
    return b;
}
} // namespace

SetupEdit::SetupEdit(MidiCntrState& s) : state(s), display(LCD_MLT, lcdWidth, lcdHeight)
{
    setOpaque(true);
    // The array owns the button; the editor is only its parent. addChildComponent leaves a
    // component's visibility alone, so `visible` alone decides whether it shows.
    auto addButton = [this](juce::OwnedArray<ZivBut>& group, ZivBut* b, bool visible)
    {
        group.add(b);
        addChildComponent(b);
        b->setVisible(visible);
        b->addChangeListener(this);
    };
    // The order of these three calls must match closeIndex, writeIndex and importZoneIndex, by
    // which the rest of the code finds the buttons. The place given to CLOSE lasts only until the
    // first resized().
    addButton(actionButtons, makeButton("CLOSE", closeId, 0xFFFFFFFF, false, {906, 643, 60, 38}), true);
    addButton(actionButtons, makeButton("WRITE", writeId, 0xFFFFFFFF, false, {140, 14, 100, 38}), true);
    addButton(actionButtons, makeButton("IMPORT ZONE", importZoneId, 0xFFFFFFFF, false, {140, 74, 100, 38}),
              true);
    // Buttons stand 52 pixels apart, from x = 114 for zone 1 to 114 + 52 * 15 = 894 for zone 16.
    // Four show at first; SetZone later shows as many as the setup has zones.
    for (int j = 0; j < zones; ++j)
        addButton(zoneButtons,
                  makeButton(juce::String(j + 1), j, zoneCaptionColour, true, {114 + 52 * j, 130, 48, 30}),
                  j < 4);
    zoneButtons[currentZone]->SetValue(true);
    for (size_t k = 0; k < pageOrder.size(); ++k)
    {
        // The page number becomes the button's id and changeListenerCallback opens the page by
        // that id, so pageOrder can be rearranged without touching anything else. The last button
        // starts at 174 + 37 * 12 = 618 and ends at 654.
        const int page = pageOrder[k];
        addButton(
            pageButtons,
            makeButton(SetupPage::PageTitle(page), page, pageCaptionColour, false,
                       {10, pageButtonTop + pageButtonPitch * static_cast<int>(k), 87, pageButtonHeight}),
            true);
    }

    display.ScaleMe(displayHome, displayHome, 1.0f);
    display.Set_LCD(0, 0, 0, "Nam", "", "", "");
    addAndMakeVisible(display);
    // Read back from the display after it has been placed, so that the painted frame follows it;
    // ShowMe does the same after MoveMe.
    displayFrame = {display.getX(), display.getY(), frameWidth, frameHeight};

    // Must come after the action buttons are added, since BuildPage uses closeButton().
    SetZoneControls(0, SetupPageId::zone);
}

SetupEdit::~SetupEdit() = default;

void SetupEdit::resized()
{
    // Keeps CLOSE 7 pixels from the right edge and 10 from the bottom: in a width of 950 it starts
    // at 883.
    closeButton().setPosition(getWidth() - 67, getHeight() - 46, 60, 36);
}

// The still parts are drawn once and again only when the zone buttons shown
// or the display's place change; the children paint over them.
void SetupEdit::paint(juce::Graphics& g)
{
    // A null image has empty bounds, so both a new size and Repaint(), which drops the image, lead
    // to a redraw here.
    if (backdrop.getBounds() != getLocalBounds())
    {
        // Each side is at least 1, as a juce::Image cannot be made with an empty size.
        backdrop =
            juce::Image(juce::Image::RGB, juce::jmax(1, getWidth()), juce::jmax(1, getHeight()), false);
        juce::Graphics bg(backdrop);
        bg.fillAll(juce::Colour(backColour));
        state.feelAndLook.MakeLCDFrame(bg, displayFrame.getX(), displayFrame.getY(), frameWidth,
                                       frameHeight - frameFoot, lcdWidth, lcdHeight);
        // The shadows are part of the backdrop and not of the buttons, which is why ResetButtons
        // calls Repaint() when a button appears or goes.
        for (auto* b : zoneButtons) b->DropShadow(bg, 0, 0, 2, 3);
        bg.setColour(juce::Colours::white);
        bg.setFont(juce::Font("Arial", 13.0f, juce::Font::plain));
        bg.drawText("ZONE:", 54, 130, 60, 30, juce::Justification::centred, false);
        for (auto* b : pageButtons) b->DropShadow(bg, 0, 0, 2, 3);
        for (auto* b : actionButtons) b->DropShadow(bg, 0, 0, 2, 3);
    }
    g.drawImageAt(backdrop, 0, 0);
}

void SetupEdit::Repaint()
{
    // A plain repaint() would only draw the cached image again; dropping it first makes paint()
    // rebuild it.
    backdrop = {};
    repaint();
}

// ---- showing ------------------------------------------------------------

void SetupEdit::ShowMe(int number, int x, int y, int w, int h)
{
    // Centres the content across the width: for w = 1000 it starts at 25 and the display goes to
    // 25 + 270 = 295. A width under 950 gives a negative start.
    content = {(w - contentWidth) / 2, 0, contentWidth, contentHeight};
    // The old panel has to be saved before the next line overwrites it.
    state.previousPanel = state.currentPanel;
    state.currentPanel = PanelId::setupEditor;
    SetZone(0);
    display.MoveMe(content.getX() + displayOffset, content.getY());
    displayFrame = {display.getX(), display.getY(), frameWidth, frameHeight};
    // Category and name are taken in one Read, and the display is set after it has returned.
    const auto [category, name] = state.road.Read(
        [&]
        { return std::pair(state.qn8.multiEdit->getCategory(), state.qn8.multiEdit->Common().GETNAME()); });
    display.Set_LCD(number, category, 0, name, "", "", "");
    setBounds(x, y, w, h);
    setVisible(true);
    // Needed even when the size is the same as before: the display may have moved, and its frame
    // is painted into the backdrop.
    Repaint();
}

void SetupEdit::HideMe()
{
    // What was edited here lives in the instrument: the edit buffer takes it
    // back for the browser's zone overview.
    AskForZones(zones);
    HideArp();
    // Has to be taken before the editor is parked below, because RestoreMe opens it again at these
    // bounds.
    savedBounds = getBounds();
    setVisible(false);
    setBounds(-4150, -3000, 50, 50);
}

void SetupEdit::RestoreMe(int number)
{
    // Brings back the place but not the zone: ShowMe starts at zone 1 again.
    setBounds(savedBounds);
    ShowMe(number, savedBounds.getX(), savedBounds.getY(), savedBounds.getWidth(), savedBounds.getHeight());
}

// ---- pages --------------------------------------------------------------

void SetupEdit::SetZoneControls(int zone, int page)
{
    // The page is built first and shows what the buffer holds now; the answer to the request then
    // finds it open and refreshes it. The zone passed should be currentZone, since AskForPage and
    // PartChanged go by that and not by the argument.
    BuildPage(zone, page);
    AskForPage(page);
}

template <typename Page> Page& SetupEdit::Open(std::unique_ptr<Page>& slot)
{
    // The slot owns the page, and a juce::Component takes itself off its parent when it is
    // deleted, so resetting the slot is enough to close a page. The reference returned lets
    // BuildPage make the page's first read, whose method differs between pages.
    slot = std::make_unique<Page>(state);
    addChildComponent(*slot);
    slot->SetPosition(1.0f, pageX, pageY, pageWidth, pageHeight);
    slot->setVisible(true);
    slot->addChangeListener(this);
    return *slot;
}

void SetupEdit::BuildPage(int zone, int page)
{
    // Everything open goes first, which keeps it to one page at a time. A number without a page,
    // such as 7 or 10, therefore leaves the page area empty and is still recorded in currentPage.
    CleanUp();
    switch (page)
    {
    case SetupPageId::zone:
        Open(zonePage).setZone(zone);
        break;
    case SetupPageId::common:
        Open(commonPage).DisplayCommon();
        break;
    case SetupPageId::wheel:
        Open(wheelPage).setZone(zone);
        break;
    case SetupPageId::slider:
        Open(sliderPage).setZone(zone);
        break;
    case SetupPageId::switches:
        Open(switchPage).setZone(zone);
        break;
    case SetupPageId::riff:
        Open(riffPage).setZone(zone);
        break;
    case SetupPageId::multiFx:
        Open(fxPage).DisplayFXPar();
        break;
    case SetupPageId::pedalSwitch:
        Open(pedalSwitchPage).setZone(zone);
        break;
    case SetupPageId::drumPads:
        Open(drumPadPage).setZone(zone);
        break;
    case SetupPageId::keys:
        Open(keysPage).setZone(zone);
        break;
    case SetupPageId::ccPedal:
        Open(ccPedalPage).setZone(zone);
        break;
    case SetupPageId::pressure:
        Open(pressurePage).setZone(zone);
        break;
    case SetupPageId::mix:
        Open(mixPage).setZones();
        break;
    case SetupPageId::arp:
        // The arpeggiator editor reads the context when built and asks for the zone itself.
        state.arpSource = zoneContext;
        state.arpIndex = static_cast<juce::uint8>(zone);
        arpEditor = std::make_unique<Edit_Arp>(state);
        addChildComponent(*arpEditor);
        // The editor listens to two sources here: the close button, which ends the arpeggiator
        // editor, and arpCont, whose requests are forwarded. RetireArp must undo both.
        arpEditor->arpCont->closeButton.addChangeListener(this);
        arpEditor->arpCont->addChangeListener(this);
        // Unlike the pages, it covers the whole editor, so the editor's own CLOSE is hidden until
        // HideArp or the arpeggiator's close button brings it back.
        arpEditor->SetPosition(1.0f, 0, 0, getWidth(), getHeight());
        arpEditor->setVisible(true);
        closeButton().setVisible(false);
        break;
    default:
        break;
    }
    currentPage = page;
    // setAlwaysOnTop acts only when the flag changes. Clearing it first makes the second call
    // bring CLOSE to the front again, above the page just added.
    closeButton().setAlwaysOnTop(false);
    closeButton().setAlwaysOnTop(true);
}

void SetupEdit::Send(const juce::MemoryBlock& request)
{
    state.SEND_velm_SYSEX(request);
}

void SetupEdit::AskForPage(int page)
{
    switch (page)
    {
    case SetupPageId::common:
        Send(FIFO_Class::ASK_SETUP_BASE(editBuffer));
        // The Common page also shows the tempo and clock of zone 1, so the Base alone would not be
        // enough.
        Send(FIFO_Class::ASK_SETUP_ZONE(editBuffer, 0));
        break;
    case SetupPageId::multiFx:
        Send(FIFO_Class::ASK_SETUP_FX(editBuffer));
        break;
    case SetupPageId::mix:
        AskForZones(Setp_Mix::strips);
        break;
    case SetupPageId::zone:
    case SetupPageId::wheel:
    case SetupPageId::slider:
    case SetupPageId::switches:
    case SetupPageId::riff:
    case SetupPageId::pedalSwitch:
    case SetupPageId::drumPads:
    case SetupPageId::keys:
    case SetupPageId::ccPedal:
    case SetupPageId::pressure:
        Send(FIFO_Class::ASK_SETUP_ZONE(editBuffer, currentZone));
        break;
    default:
        break;
    }
}

void SetupEdit::AskForZones(int most)
{
    // The count is read once and the requests go out after the Read. With most = 16 and five
    // zones, zones 0 to 4 are asked for; with none, nothing is sent.
    const int count =
        state.road.Read([&] { return juce::jmin(most, state.qn8.multiEdit->read_ZONE_COUNT()); });
    for (int zone = 0; zone < count; ++zone) Send(FIFO_Class::ASK_SETUP_ZONE(editBuffer, zone));
}

void SetupEdit::CleanUp()
{
    zonePage.reset();
    commonPage.reset();
    wheelPage.reset();
    sliderPage.reset();
    switchPage.reset();
    riffPage.reset();
    fxPage.reset();
    pedalSwitchPage.reset();
    drumPadPage.reset();
    keysPage.reset();
    ccPedalPage.reset();
    pressurePage.reset();
    mixPage.reset();
    // The arpeggiator editor is not reset like the pages, because its own close button may be the
    // caller further up the stack.
    RetireArp();
}

void SetupEdit::HideArp()
{
    if (arpEditor == nullptr) return;
    closeButton().setVisible(true);
    // BuildPage and not SetZoneControls, so no request is sent; HideMe has already asked for the
    // zones by then.
    BuildPage(currentZone, SetupPageId::zone);
}

void SetupEdit::RetireArp()
{
    if (arpEditor == nullptr) return;
    // Both listeners go before the editor is handed over, so a change message still pending from
    // it cannot reach changeListenerCallback.
    arpEditor->arpCont->closeButton.removeChangeListener(this);
    arpEditor->arpCont->removeChangeListener(this);
    retired.Retire(arpEditor);
}

// ---- zones --------------------------------------------------------------

void SetupEdit::ResetButtons(int count, int zone)
{
    for (int j = 0; j < zones; ++j)
    {
        auto* b = zoneButtons[j];
        // The backdrop is dropped only when a button's visibility really changes, so stepping
        // between zones of one setup does not redraw it. With count = 3, buttons 0 to 2 show.
        if (b->isVisible() != (j < count))
        {
            b->setVisible(j < count);
            Repaint();
        }
        // Comes after the visibility is set, so a button that was hidden while lit is cleared in
        // the same pass that shows it again.
        if (b->isVisible() && b->value) b->SetValue(false);
    }
    // A zone outside 0 to 15 leaves the shown buttons all unlit.
    if (zone >= 0 && zone < zones) zoneButtons[zone]->SetValue(true);
}

void SetupEdit::SetZone(int zone)
{
    if (zone < 0 || zone >= zones) return;
    ResetButtons(state.road.Read([&] { return state.qn8.multiEdit->read_ZONE_COUNT(); }), zone);
    // Set before anything is asked for, because the request below and PartChanged both go by
    // currentZone.
    currentZone = zone;
    ZonePagesRead(zone);
    if (commonPage != nullptr)
    {
        // ZonePagesRead leaves the Common page out, so it gets its own requests and its own read
        // here.
        Send(FIFO_Class::ASK_SETUP_BASE(editBuffer));
        Send(FIFO_Class::ASK_MASTER_MIDI());
        commonPage->DisplayCommon();
        return;
    }
    if (fxPage != nullptr)
    {
        Send(FIFO_Class::ASK_SETUP_FX(editBuffer));
        fxPage->DisplayFXPar();
    }
    else
    {
        Send(FIFO_Class::ASK_SETUP_ZONE(editBuffer, currentZone));
        repaint();
    }
}

void SetupEdit::ZonePagesRead(int zone)
{
    // The page classes are distinct types that share only the name setZone, hence a generic
    // lambda. Null pointers are passed over, so at most one of these calls reads anything.
    auto read = [zone](auto& page)
    {
        if (page != nullptr) page->setZone(zone);
    };
    read(zonePage);
    read(wheelPage);
    read(sliderPage);
    read(switchPage);
    read(pedalSwitchPage);
    read(riffPage);
    read(drumPadPage);
    read(keysPage);
    read(ccPedalPage);
    read(pressurePage);
    if (mixPage != nullptr) mixPage->setZones();
}

// ---- messages -----------------------------------------------------------

void SetupEdit::PartChanged(int importCode)
{
    if (importCode == importBase)
    {
        if (commonPage != nullptr) commonPage->DisplayCommon();
        return;
    }
    if (importCode == importFx)
    {
        if (fxPage != nullptr) fxPage->DisplayFXPar();
        return;
    }
    // The Common page's tempo and clock are zone 1's, whichever zone is on show.
    if (importCode == 0 && currentZone != 0 && commonPage != nullptr) commonPage->DisplayCommon();
    // Only the zone on show; another zone's dump changes nothing here but the
    // MIX page, which shows the first zones whichever is current.
    if (importCode != currentZone)
    {
        // A dump of zone 3 while zone 1 is current ends here: the MIX page reads again if 3 is
        // among its strips, and other pages stay as they are.
        if (mixPage != nullptr && importCode >= 0 && importCode < Setp_Mix::strips) mixPage->setZones();
        return;
    }
    ZonePagesRead(currentZone);
    // When zone 1 is the current one, its tempo and clock reach the Common page here; the earlier
    // test leaves that case out so that the page does not read twice.
    if (commonPage != nullptr) commonPage->DisplayCommon();
    if (arpEditor != nullptr)
    {
        auto arp = state.road.Read([&] { return state.qn8.multiEdit->Zone(currentZone).Get_ARP(); });
        arpEditor->arpCont->Arrange_Arp(arp);
    }
}

void SetupEdit::Post(int code, int group, int sub, int value)
{
    // The word is queued before the broadcast. sendChangeMessage is asynchronous and merges calls,
    // so one callback may stand for several words and the listener has to go through the whole
    // queue.
    events.add(MakeEventWord(code, 0, group, sub, value));
    sendChangeMessage();
}

template <typename Page> void SetupEdit::Forward(Page& page, bool selectorRequests)
{
    // Passes up one word at most. With 17, 19, 18 queued, 17 is skipped, 19 is passed up and 18 is
    // dropped with the rest.
    for (const auto word : page.events)
    {
        const int code = EventCode(word);
        if (code != EventCodes::valueEntry && !(selectorRequests && code == EventCodes::objectSelector))
            continue;
        events.add(word);
        // Set before the broadcast, so that whoever handles the word finds its control. An
        // object-selector request leaves askingControl as it was.
        if (code == EventCodes::valueEntry) askingControl = page.AskingControl();
        // The queue is emptied inside the loop over it, so the return below must follow without
        // another step of the loop.
        page.events.clearQuick();
        sendChangeMessage();
        return;
    }
    page.events.clearQuick();
}

// The forwarders use their page without a null check; changeListenerCallback calls one only after
// matching the source to a page that exists. This one and the next three also let object-selector
// requests through.
void SetupEdit::Source_Set_Zone()
{
    Forward(*zonePage, true);
}
void SetupEdit::Source_Set_Zmix()
{
    Forward(*mixPage, true);
}
void SetupEdit::Source_Set_Riff()
{
    Forward(*riffPage, true);
}
void SetupEdit::Source_S_Arp_Cont()
{
    Forward(*arpEditor->arpCont, true);
}
// From here on the forwarders pass up value entry only; an object-selector word from these pages
// is dropped.
void SetupEdit::Source_Set_Common()
{
    Forward(*commonPage, false);
}
void SetupEdit::Source_Set_FX()
{
    Forward(*fxPage, false);
}
void SetupEdit::Source_Set_Wheel()
{
    Forward(*wheelPage, false);
}
void SetupEdit::Source_Set_Sliders()
{
    Forward(*sliderPage, false);
}
void SetupEdit::Source_Set_Switches()
{
    Forward(*switchPage, false);
}
void SetupEdit::Source_Set_PedalSW()
{
    Forward(*pedalSwitchPage, false);
}
void SetupEdit::Source_Set_CCPedal()
{
    Forward(*ccPedalPage, false);
}
void SetupEdit::Source_Set_Pressure()
{
    Forward(*pressurePage, false);
}
void SetupEdit::Source_Set_KeyTrig()
{
    Forward(*keysPage, false);
}

// Finds the sender by address and returns at the first match, which matters because handling it
// may delete or replace the open page.
void SetupEdit::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    for (int j = 0; j < zoneButtons.size(); ++j)
        if (source == zoneButtons[j]) return SetZone(j);
    for (auto* b : pageButtons)
        if (source == b) return SetZoneControls(currentZone, b->id);

    struct Route
    {
        juce::ChangeBroadcaster* page;
        void (SetupEdit::*forward)();
    };
    // Built anew on each call, since the pages come and go. Closed pages give null entries, which
    // the loop skips.
    const Route routes[] = {
        {riffPage.get(), &SetupEdit::Source_Set_Riff},
        {zonePage.get(), &SetupEdit::Source_Set_Zone},
        {mixPage.get(), &SetupEdit::Source_Set_Zmix},
        {commonPage.get(), &SetupEdit::Source_Set_Common},
        {wheelPage.get(), &SetupEdit::Source_Set_Wheel},
        {pedalSwitchPage.get(), &SetupEdit::Source_Set_PedalSW},
        {switchPage.get(), &SetupEdit::Source_Set_Switches},
        {sliderPage.get(), &SetupEdit::Source_Set_Sliders},
        {keysPage.get(), &SetupEdit::Source_Set_KeyTrig},
        {fxPage.get(), &SetupEdit::Source_Set_FX},
        {ccPedalPage.get(), &SetupEdit::Source_Set_CCPedal},
        {pressurePage.get(), &SetupEdit::Source_Set_Pressure},
        {arpEditor != nullptr ? arpEditor->arpCont.get() : nullptr, &SetupEdit::Source_S_Arp_Cont}};
    for (const auto& r : routes)
        if (r.page != nullptr && source == r.page) return (this->*r.forward)();
    // The drum-pad page's requests open nothing; they are only let go of.
    if (drumPadPage != nullptr && source == drumPadPage.get()) return drumPadPage->events.clearQuick();

    // WRITE, IMPORT ZONE and CLOSE only post a word; the editor neither writes the setup nor hides
    // itself here.
    if (source == actionButtons[writeIndex])
        return Post(EventCodes::write, SelType::setups, 0, state.Get_CUR_SETUP());
    if (source == actionButtons[importZoneIndex])
        return Post(EventCodes::importInto, SelType::setups, currentZone, state.Get_CUR_SETUP());
    if (source == actionButtons[closeIndex]) return Post(EventCodes::close, 0, 0, 0);

    if (arpEditor != nullptr && source == &arpEditor->arpCont->closeButton)
    {
        closeButton().setVisible(true);
        // Goes through SetZoneControls, unlike HideArp, so the ZONE page also asks for its data.
        // The arpeggiator editor is retired on the way and must not be used after this call.
        SetZoneControls(currentZone, SetupPageId::zone);
    }
}
