#include "Waits.h"
#include "app/DamagedFilesFixture.h"
#include "app/FileMan.h"
#include "library/FileDialogSteps.h"
#include "library/LIB_win.h"
#include "library/LibraryFile.h"
#include "widgets/WidgetTestSupport.h"

#include <optional>

namespace
{
using namespace damaged;

// A library of two items, "First" and "Second", each an arrangement that
// plays its own program on channel 1; every item is 629 bytes.
constexpr size_t itemSize = 629;
constexpr size_t itemStart[] = {20, 20 + itemSize + 10};

juce::MemoryBlock GoodLibrary()
{
    juce::OwnedArray<LibObj> items;
    for (const auto& [name, program] : {std::pair{"First", 300}, std::pair{"Second", 400}})
    {
        juce::MemoryBlock arrangement(PlugBank::arrangementSize, true);
        arrangement[24] = static_cast<char>(program / 256);
        arrangement[25] = static_cast<char>(program % 256);
        juce::MemoryBlock payload;
        PlugBank::AppendSettingsBlock(payload, arrangement);
        items.add(new LibObj())->set_Item(payload, name, 0, 0, 0);
    }
    return LibraryFile::CollectData(items);
}

struct LibraryCase
{
    const char* what;
    Damage damage;
    // The items of the good file that are still read, from the first: whole,
    // then, when `completed`, one cut short and completed with zero bytes to
    // `completedLength`.
    int kept;
    bool completed;
    bool keptAside;
    size_t completedLength = itemSize;
};

// Cases print as their words.
void PrintTo(const LibraryCase& c, std::ostream* os)
{
    *os << c.what;
}

const LibraryCase libraryCases[] = {
    {"whole", whole(), 2, false, false},
    {"empty", empty(), 0, false, false},
    {"cut inside the count", cut(5), 0, false, true},
    {"cut inside the first length", cut(15), 0, false, true},
    {"cut inside the first item", cut(600), 0, true, true},
    {"cut inside the second length", cut(itemStart[1] - 6), 1, false, true},
    {"the last item cut short by a byte", shortBy(1), 1, true, true},
    {"a flipped byte in a name", flip(22, 0x01), 2, false, false},
    {"a flipped byte in the count", flip(0, 0x80), 2, false, true},
    {"a length digit above 127", flip(itemStart[1] - 9, 0x80), 1, false, true},
    {"a count one larger than the records", set(0, 3), 2, false, true},
    {"a count far larger than the records", set(1, 127), 2, false, true},
    {"the last length one too large", set(itemStart[1] - 10, 118), 1, true, true, itemSize + 1},
    {"bytes after the last item", appended(cqstest::blockOf({1, 2, 3})), 2, false, true},
    {"a settings file", replacedBy(juce::MemoryBlock("^|1.0.9|^^|-1|^^|-1|^", 21)), 0, false, true},
    {"a bank data file", replacedBy(factoryBytes(ObjType::program, 4000)), 0, false, true},
};

class DamagedLibrary : public testing::TestWithParam<LibraryCase>,
                       public Fixture,
                       public cqstest::AnsweredFileDialogs
{
protected:
    static void Press(LibBut& b) { cqstest::PressLibraryButton(b); }

    // Opens the library as the menu button does, lets `before` act on it,
    // adds the current arrangement as "Added" and presses DONE.
    static void AddCurrentAndDone(App& app, const std::function<void(LibClass&)>& before)
    {
        app.main->libraryWindow = std::make_unique<LIB_win>(&app.processor);
        auto& panel = *app.main->libraryWindow->panel;
        panel.addChangeListener(app.main.get());
        before(panel);
        Press(*panel.buttons[LibClass::addCurrentButton]);
        ASSERT_NE(panel.inputBox, nullptr);
        panel.inputBox->textField.setText("Added");
        Press(panel.inputBox->okButton);
        Press(*panel.buttons[LibClass::doneButton]);
        EXPECT_EQ(app.main->libraryWindow, nullptr) << "DONE wrote the library and closed it";
    }

    // The library file holds what the damaged file still held, then "Added".
    void ExpectLibraryKeeps(const LibraryCase& c) const
    {
        const auto items = LibraryFile::Parse(cqstest::readAll(AppFiles::ObjectLib()));
        ASSERT_TRUE(items.has_value());
        const int read = c.kept + (c.completed ? 1 : 0);
        ASSERT_EQ(static_cast<int>(items->size()), read + 1);
        for (int k = 0; k < read; ++k)
        {
            const size_t length = k < c.kept ? itemSize : c.completedLength;
            const auto start = itemStart[k];
            juce::MemoryBlock expected(length, true);
            expected.copyFrom(static_cast<const char*>(damagedBytes.getData()) + start, 0,
                              std::min(length, damagedBytes.getSize() - start));
            EXPECT_EQ((*items)[static_cast<size_t>(k)], expected) << "item " << k;
        }
        EXPECT_EQ(LibObj(items->back()).NAME(), "Added");
    }
};

// The panel's own library file: opening the library reads it, ADD CURRENT and
// DONE write it.
TEST_P(DamagedLibrary, ThePanelsFileKeepsItsItemsOrIsKeptAside)
{
    const auto& c = GetParam();
    const auto file = AppFiles::ObjectLib();
    Start(file, c.damage(GoodLibrary()), [](App& app) { AddCurrentAndDone(app, [](LibClass&) {}); });
    ExpectLibraryKeeps(c);
    ExpectKeptAside(file, c.keptAside);
}

// A library file chosen with LOAD: DONE writes what it held into the panel's
// file, and the chosen file stays as it was.
TEST_P(DamagedLibrary, AChosenFileIsLoadedAsFarAsItReadsAndKeptAside)
{
    const auto& c = GetParam();
    const auto chosen = folder.root.getChildFile("Chosen.cadraqsarrlib");
    answer = chosen;
    Start(chosen, c.damage(GoodLibrary()),
          [](App& app)
          { AddCurrentAndDone(app, [](LibClass& panel) { Press(*panel.buttons[LibClass::loadButton]); }); });
    ExpectLibraryKeeps(c);
    EXPECT_EQ(cqstest::readAll(chosen), damagedBytes) << "the chosen file is only read";
    ExpectKeptAside(chosen, c.keptAside);
}

INSTANTIATE_TEST_SUITE_P(Cases, DamagedLibrary, testing::ValuesIn(libraryCases),
                         [](const auto& info) { return caseName(info.param.what); });
} // namespace
