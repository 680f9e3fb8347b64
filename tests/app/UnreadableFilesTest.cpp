#include "DamagedFilesFixture.h"
#include "library/LIB_win.h"
#include "widgets/WidgetTestSupport.h"

// A file the application cannot read is never written over: a folder of its
// name (which stops root as well as anyone), or a file without read
// permission. The start tells it once; using the screens and quitting leave
// it as it was.
namespace
{
using namespace damaged;

struct UnreadableFile
{
    const char* what;
    juce::File (*file)();
    // What the user does that saves the file, besides the quit.
    void (*use)(App&);
};

// Cases print as their words.
void PrintTo(const UnreadableFile& c, std::ostream* os)
{
    *os << c.what;
}

void Press(LibBut& b)
{
    b.mouseDown(mouseAt(b, 5, 5));
    b.mouseUp(mouseAt(b, 5, 5));
    b.dispatchPendingMessages();
}

const UnreadableFile unreadableFiles[] = {
    {"settings", &AppFiles::SettingsFile, [](App& app) { app.state.ReadWriteIni(1); }},
    {"favourites", &AppFiles::FavoiritiesFile,
     [](App& app)
     {
         app.main->DISPLAY_ProgSel(true);
         app.main->programSelector->ShowFavorites();
         app.main->programSelector->SetFavorites(10, 0, 7);
     }},
    {"arrangement", &AppFiles::Arrangement, [](App&) {}},
    {"library", &AppFiles::ObjectLib,
     [](App& app)
     {
         app.main->libraryWindow = std::make_unique<LIB_win>(&app.processor);
         auto& panel = *app.main->libraryWindow->panel;
         Press(*panel.buttons[LibClass::addCurrentButton]);
         panel.inputBox->textField.setText("Added");
         Press(panel.inputBox->okButton);
         Press(*panel.buttons[LibClass::doneButton]);
         EXPECT_NE(panel.commandCode, LibClass::closeCode) << "DONE did not write";
         app.main->libraryWindow.reset();
     }},
    {"program bank", &AppFiles::DataFileProgram, [](App& app) { app.state.SaveBank(ObjType::program); }},
    {"setup bank", &AppFiles::DataFileSetup, [](App& app) { app.state.SaveBank(ObjType::setup); }},
    {"FX chain bank", &AppFiles::DataFileFXChain, [](App& app) { app.state.SaveBank(ObjType::fxChain); }},
};

class UnreadableFiles : public testing::TestWithParam<UnreadableFile>, public Fixture
{
};
} // namespace

TEST_P(UnreadableFiles, AFolderOfItsNameIsLeftAsItIsAndTheUserTold)
{
    const auto& c = GetParam();
    const auto file = c.file();
    ASSERT_TRUE(file.getChildFile("inside").create().wasOk());
    ASSERT_TRUE(file.getChildFile("inside").replaceWithText("the user's"));
    {
        App app;
        c.use(app);
        app.main->appFoot->TakeNotices();
        told = app.main->appFoot->notices;
    }
    EXPECT_TRUE(file.isDirectory());
    EXPECT_EQ(file.getChildFile("inside").loadFileAsString(), "the user's");
    EXPECT_TRUE(told.contains(Notices::LeftAsItIs(file, "could not be read (a folder has its name)")))
        << told.joinIntoString(" | ");
}

TEST_P(UnreadableFiles, AFileWithoutReadPermissionIsLeftAsItIsAndTheUserTold)
{
    if (geteuid() == 0) GTEST_SKIP() << "running as root, which reads a file whatever its permission bits";
    const auto& c = GetParam();
    const auto file = c.file();
    const auto bytes = cqstest::patternBytes(300);
    ASSERT_TRUE(AppFiles::SaveFileI(file, bytes));
    ASSERT_EQ(chmod(file.getFullPathName().toRawUTF8(), 0), 0);
    {
        App app;
        c.use(app);
        app.main->appFoot->TakeNotices();
        told = app.main->appFoot->notices;
    }
    ASSERT_EQ(chmod(file.getFullPathName().toRawUTF8(), 0644), 0);
    EXPECT_EQ(cqstest::readAll(file), bytes);
    EXPECT_TRUE(told.joinIntoString("|").contains(file.getFileName() + " could not be read ("))
        << told.joinIntoString(" | ");
}

INSTANTIATE_TEST_SUITE_P(Cases, UnreadableFiles, testing::ValuesIn(unreadableFiles),
                         [](const auto& info) { return caseName(info.param.what); });
