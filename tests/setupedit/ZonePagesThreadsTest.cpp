#include "SetupEditFixtures.h"
#include "Waits.h"
#include "link/PartAnnouncements.h"
#include "link/SimulatorStateFixture.h"
#include "setupedit/Multi_Switch.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <stdexcept>

using namespace setupedittest;
using simstate::sim;
using Edit = InstrumentSimulator::QarEdit;

namespace
{
constexpr int zone = 1;

// One control of a page with the number by which the zone reader finds it.
struct Field
{
    VlmCont* control;
    int group;
    int number;
};

std::vector<Field> fieldsOf(SetupEdit& e)
{
    std::vector<Field> fields;
    if (e.zonePage != nullptr)
        for (auto* c : e.zonePage->controls) fields.push_back({c, Setp_Zone::zoneGroup, c->id});
    for (auto* page : openPages(e))
        if (auto* rowPage = dynamic_cast<ZoneRowPage*>(page))
            for (auto* row : rowPage->rows)
                for (auto* c : row->controls)
                    fields.push_back(
                        {c, row->kind.group, c->id + row->kind.indexStep * row->controllerNumber});
    return fields;
}

// The instrument and the system start from the same factory setup; the
// editor is on show at the zone under test and listens to the instrument.
class ZonePagesThreads : public simstate::SimStateTest
{
protected:
    void SetUp() override
    {
        SimStateTest::SetUp();
        juce::MemoryBlock unused;
        state->EDIT_Setup_Load(1, unused);
        const auto setup = state->qn8.setupBank->store.GetItem(1);
        sim().withMemory([&](SimMemory& m) { m.setupEdit = setup; });
        state->Activate_MIDI_IN(MidiPortSystem::getInputDevices().indexOf(SimulatorPort::portName) + 1);
        ASSERT_TRUE(state->midiInOpen);
        editor = std::make_unique<SetupEdit>(*state);
        parts = std::make_unique<cqstest::PartAnnouncements>(*state,
                                                             [this](int selType, int, int part)
                                                             {
                                                                 if (selType == SelType::setups)
                                                                     editor->PartChanged(part);
                                                             });
        editor->ShowMe(0, areaX, areaY, areaW, areaH);
    }
    void TearDown() override
    {
        parts.reset();
        editor.reset();
        settle();
        SimStateTest::TearDown();
    }

    // Opens the page at the zone and waits for the instrument's zone to be read.
    SetupPage& open(int page)
    {
        editor->SetZone(zone);
        editor->SetZoneControls(zone, page);
        auto* p = openPage(*editor);
        if (p == nullptr) throw std::runtime_error("the page did not open");
        const int reads = p->reads;
        return cqstest::awaited([&] { return p->reads > reads ? p : nullptr; });
    }

    static std::unique_ptr<ObjMultiClass> instrumentSetup()
    {
        auto m = std::make_unique<ObjMultiClass>();
        m->Set_Data(sim().withMemory([](SimMemory& mem) { return mem.setupEdit; }));
        m->Calculate_Offsets();
        return m;
    }

    std::unique_ptr<SetupEdit> editor;
    std::unique_ptr<cqstest::PartAnnouncements> parts;
};

// Another value of the control's range.
int otherValue(const VlmCont& c)
{
    return c.value < c.maximum ? c.value + 1 : c.value - 1;
}

} // namespace

// Every field of every page is sent as a parameter edit on MIDI channel 1
// (channel byte 0) in the zone's domain, changes the instrument's setup, and
// is shown again from the instrument's zone once it has been asked for.
TEST_F(ZonePagesThreads, EveryFieldChangesTheInstrumentsZoneAndComesBackFromIt)
{
    const int pages[] = {SetupPageId::zone,        SetupPageId::wheel,  SetupPageId::pressure,
                         SetupPageId::ccPedal,     SetupPageId::slider, SetupPageId::switches,
                         SetupPageId::pedalSwitch, SetupPageId::keys};
    for (int pageId : pages)
    {
        SCOPED_TRACE(SetupPage::PageTitle(pageId));
        auto& page = open(pageId);
        const auto fields = fieldsOf(*editor);
        ASSERT_FALSE(fields.empty());

        // Entries that are off hold no fields (the instrument lays the zone
        // out anew when one is turned on): their edits are sent but only those
        // of entries that are on are looked for in the instrument's zone. A
        // Mode is not turned off.
        std::vector<Field> edited, sentOnly;
        {
            const auto m = instrumentSetup();
            for (const auto& f : fields)
            {
                const int mode = f.group == Setp_Zone::zoneGroup
                                     ? 0
                                     : m->r_MULTI_PAR_VALUE(f.group, zone, f.number - f.control->id + 7);
                const bool turnsOff =
                    f.control->parDesCode == ZoneRow::modeCode && otherValue(*f.control) == -1;
                if (!turnsOff) (mode != -1 ? edited : sentOnly).push_back(f);
            }
        }
        ASSERT_FALSE(edited.empty() && sentOnly.empty());

        const size_t before = sim().getQarEdits().size();
        std::vector<Edit> want;
        std::vector<int> sent;
        auto all = edited;
        all.insert(all.end(), sentOnly.begin(), sentOnly.end());
        for (const auto& f : all)
        {
            auto& c = *f.control;
            const int v = otherValue(c);
            sent.push_back(v);
            c.setValue(v, true, true);
            want.push_back({0, 5, zone, c.address.block, c.address.item, c.address.param, v});
            if (c.useMultiExceptions)
            {
                const bool paired = (c.address.item >= 3 && c.address.item <= 8) ||
                                    (c.address.item >= 12 && c.address.item <= 16);
                want.push_back(
                    {0, 5, zone, c.address.block, c.address.item, paired ? 1 : c.address.param, v});
            }
        }
        // A switch row's second edit of an address repeats the first, whose
        // place it takes while that one waits for the line: the edits are
        // compared as sets.
        auto order = [](const Edit& a, const Edit& b)
        { return std::tie(a.block, a.item, a.param, a.value) < std::tie(b.block, b.item, b.param, b.value); };
        const auto distinct = [&](std::vector<Edit> edits)
        {
            std::sort(edits.begin(), edits.end(), order);
            edits.erase(std::unique(edits.begin(), edits.end()), edits.end());
            return edits;
        };
        want = distinct(want);
        const auto arrived = [&]
        {
            auto edits = sim().getQarEdits();
            return distinct({edits.begin() + static_cast<long>(before), edits.end()});
        };
        ASSERT_TRUE(pumpUntil([&] { return arrived().size() >= want.size(); }));
        const auto got = arrived();
        EXPECT_EQ(got, want);

        const auto m = instrumentSetup();
        for (size_t i = 0; i < edited.size(); ++i)
            EXPECT_EQ(m->r_MULTI_PAR_VALUE(edited[i].group, zone, edited[i].number), sent[i])
                << edited[i].control->caption << " (" << edited[i].number << ")";

        // The local setup still holds the old zone: the page shows it until
        // the instrument's zone arrives.
        const int reads = page.reads;
        editor->SetZone(zone);
        ASSERT_TRUE(pumpUntil([&] { return page.reads >= reads + 2; }));
        for (size_t i = 0; i < edited.size(); ++i)
            EXPECT_EQ(edited[i].control->value, sent[i]) << edited[i].control->caption;
    }
}
