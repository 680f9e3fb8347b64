#include "TempAppFolder.h"
#include "TestHost.h"
#include "WindowPicture.h"
#include "app/PlugQSAudioProcessor.h"
#include "base/AppFiles.h"
#include "base/ParamRows.h"
#include "link/AutoParamTable.h"
#include "link/SettingsIni.h"
#include "widgets/WidgetTestSupport.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <functional>
#include <map>
#include <optional>

// The built plug-ins, loaded by the project's own test host as a host would
// (TestHost.h): each format's instance offers the host-automation table's rows
// with their names and texts, the 64 arrangement slots as programs, takes
// program changes and host MIDI, and hands its state to another instance; its
// editor opens in a window of the host on a virtual X server.
namespace
{
using Kind = TestHost::Kind;

constexpr int tableRows = 2312;
constexpr int bankBlockSize = 19225;
const char* const bankTag = "CadraQsPlugBank";

// Every instance reads and writes its files in the user's home folder; the
// tests give it a fresh one.
class ScopedHome
{
public:
    ScopedHome()
        : folder(juce::File::getSpecialLocation(juce::File::tempDirectory)
                     .getNonexistentChildFile("cqs_plugin_home", "", false))
    {
        folder.createDirectory();
        if (const char* home = std::getenv("HOME")) previous = home;
        setenv("HOME", folder.getFullPathName().toRawUTF8(), 1);
    }
    ~ScopedHome()
    {
        setenv("HOME", previous.toRawUTF8(), 1);
        folder.deleteRecursively();
    }
    ScopedHome(const ScopedHome&) = delete;
    ScopedHome& operator=(const ScopedHome&) = delete;

    const juce::File folder;

private:
    juce::String previous;
};

// The arrangement bank inside a host's state of the plug-in: for VST3 in the
// component state the host keeps in its XML, for LV2 in the string the
// plug-in stores in the Turtle text.
class HostState
{
public:
    HostState(const juce::MemoryBlock& state, Kind k) : kind(k)
    {
        if (kind == Kind::vst3)
        {
            xml = juce::AudioProcessor::getXmlFromBinary(state.getData(), static_cast<int>(state.getSize()));
            if (xml == nullptr || xml->getChildByName("IComponent") == nullptr) return;
            inner.fromBase64Encoding(xml->getChildByName("IComponent")->getAllSubText());
        }
        else
        {
            text = state.toString();
            findEncodedBank();
        }
        bankOffset = inner.toString().indexOf(bankTag);
    }

    std::optional<juce::MemoryBlock> Bank() const
    {
        if (bankOffset < 0 || inner.getSize() < static_cast<size_t>(bankOffset + bankBlockSize)) return {};
        return juce::MemoryBlock(static_cast<const char*>(inner.getData()) + bankOffset, bankBlockSize);
    }

    // The host's state with another bank of the same size in place.
    juce::MemoryBlock WithBank(const juce::MemoryBlock& bank) const
    {
        auto changed = inner;
        changed.copyFrom(bank.getData(), bankOffset, bank.getSize());
        juce::MemoryBlock out;
        if (kind == Kind::vst3)
        {
            auto copy = *xml;
            auto* component = copy.getChildByName("IComponent");
            component->deleteAllTextElements();
            component->addTextElement(changed.toBase64Encoding());
            juce::AudioProcessor::copyXmlToBinary(copy, out);
        }
        else
        {
            const auto replaced = text.replace(encoded, changed.toBase64Encoding());
            out.append(replaced.toRawUTF8(), replaced.getNumBytesAsUTF8());
        }
        return out;
    }

private:
    // The plug-in's state is a run of JUCE's base-64 form: the byte count, a
    // dot, then the characters.
    void findEncodedBank()
    {
        const juce::String digits("0123456789"),
            alphabet(".ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789+");
        for (int i = 0; i < text.length(); ++i)
        {
            if (!digits.containsChar(text[i]) || (i > 0 && alphabet.containsChar(text[i - 1]))) continue;
            int end = i;
            while (end < text.length() && alphabet.containsChar(text[end])) ++end;
            const auto candidate = text.substring(i, end);
            juce::MemoryBlock decoded;
            if (candidate.length() > 64 && decoded.fromBase64Encoding(candidate) &&
                decoded.toString().startsWith(bankTag))
            {
                encoded = candidate;
                inner = decoded;
                return;
            }
        }
    }

    const Kind kind;
    std::unique_ptr<juce::XmlElement> xml;
    juce::String text, encoded;
    juce::MemoryBlock inner;
    int bankOffset = -1;
};

// The table row a hosted parameter stands for: an LV2 host knows it by the
// identifier the plug-in gave it ("row" and the number); a VST3 host by a hash
// of that, in the plug-in's order.
int rowOf(juce::AudioProcessorParameter* p, int position, Kind kind)
{
    if (kind == Kind::vst3) return position;
    auto* hosted = dynamic_cast<juce::HostedAudioProcessorParameter*>(p);
    if (hosted == nullptr) return -1;
    const auto id = hosted->getParameterID();
    const auto number = id.fromLastOccurrenceOf(":row", false, false);
    return number.containsOnly("0123456789") && number.isNotEmpty() ? number.getIntValue() : -1;
}

class HostedPlugin : public testing::TestWithParam<Kind>
{
protected:
    void SetUp() override
    {
#if !defined(CQS_VST3_PLUGIN)
        GTEST_SKIP() << "no plug-in is built in this configuration";
#endif
        ASSERT_TRUE(host.Found()) << host.Name() << " plug-in not found";
    }

    std::unique_ptr<juce::AudioPluginInstance> instantiate()
    {
        auto instance = host.Instantiate();
        EXPECT_NE(instance, nullptr) << host.lastError;
        return instance;
    }

    ScopedHome home;
    cqstest::TempAppFolder folder{"cqs_plugin_reference"};
    TestHost host{GetParam()};
};

// Runs the test again, alone, in a process of its own (on a virtual X server
// when it needs a display): true when the caller is that process and goes
// on. Every instance in a process plays the one instrument the plug-in's
// simulator registration made for the process, so a test that changes what
// the instrument plays runs so, and the others find it as it was.
bool inProcessOfItsOwn(bool display)
{
    if (std::getenv("CQS_ALONE") != nullptr) return true;
    const auto* info = testing::UnitTest::GetInstance()->current_test_info();
    const auto self = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    if (display && std::system("command -v xvfb-run >/dev/null 2>&1") != 0)
    {
        ADD_FAILURE() << "xvfb-run missing";
        return false;
    }
    const auto command = juce::String("CQS_ALONE=1 ") +
                         (display ? "xvfb-run -a -s \"-screen 0 1400x1200x24 -noreset\" " : "") +
                         self.getFullPathName().quoted() +
                         " --gtest_filter=" + juce::String(info->test_suite_name()) + "." + info->name();
    EXPECT_EQ(std::system(command.toRawUTF8()), 0);
    return false;
}

std::string kindName(const testing::TestParamInfo<Kind>& info)
{
    return info.param == Kind::vst3 ? "VST3" : "LV2";
}
} // namespace

// The host sees every row of the table by the name the processor gives it
// (with the value texts through VST3, whose hosts ask the plug-in for them;
// an LV2 host formats values itself).
TEST_P(HostedPlugin, OffersTheTableRowsAsParametersWithTheirNamesAndTexts)
{
    auto instance = instantiate();
    ASSERT_NE(instance, nullptr);
    EXPECT_EQ(instance->getName(), "Velmoran Cadra QS");
    EXPECT_TRUE(instance->acceptsMidi());
    EXPECT_TRUE(instance->producesMidi());
    EXPECT_TRUE(instance->hasEditor());

    PlugQSAudioProcessor reference;
    reference.getNumParameters();

    std::map<int, juce::AudioProcessorParameter*> rows;
    int position = 0;
    for (auto* p : instance->getParameters())
        if (p != instance->getBypassParameter() && p->getName(64) != "Program")
        {
            const int row = rowOf(p, position++, GetParam());
            EXPECT_TRUE(rows.emplace(row, p).second) << "row " << row << " twice";
        }
    ASSERT_EQ(rows.size(), static_cast<size_t>(tableRows));
    EXPECT_EQ(rows.begin()->first, 0);
    EXPECT_EQ(rows.rbegin()->first, tableRows - 1);

    int wrongNames = 0, wrongTexts = 0;
    for (const auto& [row, p] : rows)
    {
        if (p->getName(1024) != reference.getParameterName(row) && ++wrongNames <= 5)
            ADD_FAILURE() << "row " << row << " is named " << p->getName(1024);
        if (GetParam() == Kind::vst3 && p->getCurrentValueAsText() != reference.getParameterText(row) &&
            ++wrongTexts <= 5)
            ADD_FAILURE() << "row " << row << " reads " << p->getCurrentValueAsText();
    }
    EXPECT_EQ(wrongNames, 0);
    EXPECT_EQ(wrongTexts, 0);
    ASSERT_TRUE(rows.count(2305) == 1);
    EXPECT_EQ(rows[2305]->getName(64), "Playing Mode");
}

// A host lists the plug-in among its instruments and puts it on a MIDI track:
// the VST3 says so by its category, the LV2 by its class.
// (JUCE's LV2 hosting knows an instrument only by the class's parent, from
// LV2's own descriptions, which a host brings: the bundle's description is
// read here as such a host reads it.)
TEST_P(HostedPlugin, IsOfferedToTheHostAsAnInstrument)
{
    if (GetParam() == Kind::vst3)
    {
        EXPECT_TRUE(host.description.isInstrument) << host.description.category;
        EXPECT_EQ(host.description.category, "Instrument");
        return;
    }
#if defined(CQS_LV2_BUNDLE) && defined(CQS_LV2_URI)
    const auto text = juce::File(CQS_LV2_BUNDLE).getChildFile("dsp.ttl").loadFileAsString();
    const auto plugin = text.fromFirstOccurrenceOf(juce::String("<") + CQS_LV2_URI + ">", false, false);
    EXPECT_TRUE(plugin.upToFirstOccurrenceOf(" .\n", false, false).contains("a lv2:InstrumentPlugin"));
#endif
}

TEST_P(HostedPlugin, OffersSixtyFourProgramsAndTakesTheHostsProgramChanges)
{
    auto instance = instantiate();
    ASSERT_NE(instance, nullptr);
    PlugQSAudioProcessor reference;
    ASSERT_EQ(instance->getNumPrograms(), 64);
    // An LV2 host lists the programs (the plug-in's presets) in an order of
    // its own.
    juce::StringArray hosted, offered;
    for (int n = 0; n < 64; ++n)
    {
        hosted.add(instance->getProgramName(n));
        offered.add(reference.getProgramName(n));
    }
    if (GetParam() == Kind::lv2)
    {
        hosted.sort(false);
        offered.sort(false);
    }
    EXPECT_EQ(hosted, offered);

    for (int n : {2, 0, 63, 1})
    {
        instance->setCurrentProgram(n);
        EXPECT_EQ(instance->getCurrentProgram(), n);
    }

    // The plug-in applied the arrangement: through VST3, whose hosts ask the
    // plug-in for value texts, channel 1's program row names the program of
    // the arrangement in slot 1, as the processor itself does.
    if (GetParam() == Kind::vst3)
    {
        reference.getNumParameters();
        const auto programOfChannel1 = instance->getParameters()[11];
        const auto before = reference.getParameterText(11);
        reference.setCurrentProgram(1);
        EXPECT_NE(reference.getParameterText(11), before);
        EXPECT_EQ(programOfChannel1->getCurrentValueAsText(), reference.getParameterText(11));
        // A slot never stored leaves every channel as it was.
        instance->setCurrentProgram(20);
        EXPECT_EQ(instance->getCurrentProgram(), 20);
        EXPECT_EQ(programOfChannel1->getCurrentValueAsText(), reference.getParameterText(11));
    }
}

// The host's first program choice applies whatever slot it is, slot 0 too:
// the VST3 host's box starts on a slot that holds no arrangement, as none is
// applied yet. Channel 1's program row then names the program of the
// arrangement in the slot, as the processor itself does.
TEST(HostedPluginPrograms, TheHostsFirstProgramChoiceApplies)
{
#if !defined(CQS_VST3_PLUGIN)
    GTEST_SKIP() << "no plug-in is built in this configuration";
#endif
    if (!inProcessOfItsOwn(false)) return;
    ScopedHome home;
    cqstest::TempAppFolder folder{"cqs_plugin_first_program"};
    TestHost host(Kind::vst3);
    ASSERT_TRUE(host.Found());
    auto instance = host.Instantiate();
    ASSERT_NE(instance, nullptr) << host.lastError;
    const auto programOfChannel1 = instance->getParameters()[ParamRows::program];
    PlugQSAudioProcessor reference, applied;
    reference.getNumParameters();
    applied.getNumParameters();
    applied.setCurrentProgram(0);
    ASSERT_NE(applied.getParameterText(ParamRows::program), reference.getParameterText(ParamRows::program));
    ASSERT_EQ(programOfChannel1->getCurrentValueAsText(), reference.getParameterText(ParamRows::program));

    instance->setCurrentProgram(0);
    EXPECT_EQ(instance->getCurrentProgram(), 0);
    EXPECT_EQ(programOfChannel1->getCurrentValueAsText(), applied.getParameterText(ParamRows::program));
}

// Host programs turn channels to other programs: the VST3 host reads the
// controllers' rows by the names of the Virtual Parameters the new programs
// put on them, as the processor itself names them.
TEST(HostedPluginNames, TheHostReadsTheNamesAChannelsNewProgramGivesItsControllers)
{
#if !defined(CQS_VST3_PLUGIN)
    GTEST_SKIP() << "no plug-in is built in this configuration";
#endif
    if (!inProcessOfItsOwn(false)) return;
    ScopedHome home;
    cqstest::TempAppFolder folder{"cqs_plugin_names"};
    TestHost host(Kind::vst3);
    ASSERT_TRUE(host.Found());
    auto instance = host.Instantiate();
    ASSERT_NE(instance, nullptr) << host.lastError;
    PlugQSAudioProcessor reference, applied;
    reference.getNumParameters();
    applied.getNumParameters();
    // The first stored slot that renames a controller row, and that row.
    int slot = 0, row = -1;
    for (; slot < 3 && row < 0; ++slot)
    {
        applied.setCurrentProgram(slot);
        for (int r = AutoParamTable::ccRowsStart; r < ParamRows::setup && row < 0; ++r)
            if (applied.getParameterName(r) != reference.getParameterName(r)) row = r;
    }
    ASSERT_GE(row, 0);
    auto* hosted = instance->getParameters()[row];
    ASSERT_EQ(hosted->getName(128), reference.getParameterName(row));

    for (int n = 0; n < slot; ++n) instance->setCurrentProgram(n);
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> audio(juce::jmax(2, instance->getTotalNumOutputChannels()), 256);
    EXPECT_TRUE(pumpUntil(
        [&]
        {
            juce::MidiBuffer midi;
            instance->processBlock(audio, midi);
            return hosted->getName(128) == applied.getParameterName(row);
        },
        20000))
        << hosted->getName(128) << " / " << applied.getParameterName(row);
    instance->releaseResources();
}

// The plug-in state (the arrangement bank) of one instance, with a slot
// renamed, goes into the instance, out of it and into a second instance.
TEST_P(HostedPlugin, HandsItsStateBlockToAnotherInstance)
{
    auto first = instantiate();
    auto second = instantiate();
    ASSERT_TRUE(first != nullptr && second != nullptr);

    juce::MemoryBlock state;
    first->getStateInformation(state);
    const HostState original(state, GetParam());
    auto bank = original.Bank();
    ASSERT_TRUE(bank.has_value());
    ASSERT_EQ(bank->toString().substring(0, 25), "CadraQsPlugBankVersion100");
    const juce::String name = "Round trip slot ten     ";
    bank->copyFrom(name.toRawUTF8(), 25 + 300 * 10, 24);

    first->setStateInformation(original.WithBank(*bank).getData(),
                               static_cast<int>(original.WithBank(*bank).getSize()));
    juce::MemoryBlock fromFirst;
    first->getStateInformation(fromFirst);
    EXPECT_EQ(HostState(fromFirst, GetParam()).Bank(), bank);

    second->setStateInformation(fromFirst.getData(), static_cast<int>(fromFirst.getSize()));
    juce::MemoryBlock fromSecond;
    second->getStateInformation(fromSecond);
    EXPECT_EQ(HostState(fromSecond, GetParam()).Bank(), bank);
}

namespace
{
// The port pair the settings of the home's application folder keep; 0 for
// none.
std::pair<int, int> storedPortPair(const juce::File& home)
{
    const auto strings = SettingsIni::StringToArray(
        home.getChildFile(".config/Cadra QS/ruravarozuvov.dat").loadFileAsString());
    return {strings[SettingsIni::midiInPort].getIntValue(), strings[SettingsIni::midiOutPort].getIntValue()};
}
bool pairStored(const juce::File& home)
{
    const auto [in, out] = storedPortPair(home);
    return in > 0 && out > 0;
}
} // namespace

// A song saved on one computer is opened on another, a fresh home where the
// plug-in never ran: the instance the song restores finds the instrument by
// itself, its editor closed, as a fresh insert does, and keeps the pair that
// answered in the new home's settings.
TEST_P(HostedPlugin, RestoredFromASongOnAnotherComputerFindsTheInstrument)
{
    juce::MemoryBlock song;
    {
        auto first = instantiate();
        ASSERT_NE(first, nullptr);
        first->getStateInformation(song);
    }
    ScopedHome otherComputer;
    auto restored = instantiate();
    ASSERT_NE(restored, nullptr);
    restored->setStateInformation(song.getData(), static_cast<int>(song.getSize()));

    EXPECT_TRUE(pumpUntil([&] { return pairStored(otherComputer.folder); }, 20000))
        << storedPortPair(otherComputer.folder).first << " " << storedPortPair(otherComputer.folder).second;
}

namespace
{
// Every file of the application folder, its bytes and when it was written.
using FolderFiles = std::map<juce::String, std::pair<juce::MemoryBlock, std::filesystem::file_time_type>>;

FolderFiles filesIn(const juce::File& folder)
{
    FolderFiles files;
    for (const auto& entry : juce::RangedDirectoryIterator(folder, true, "*", juce::File::findFiles))
    {
        juce::MemoryBlock bytes;
        entry.getFile().loadFileAsData(bytes);
        files[entry.getFile().getRelativePathFrom(folder)] = {
            bytes, std::filesystem::last_write_time(entry.getFile().getFullPathName().toStdString())};
    }
    return files;
}

juce::String namesOf(const FolderFiles& files)
{
    juce::StringArray names;
    for (const auto& [name, file] : files) names.add(name);
    return names.joinIntoString(", ");
}

// The folder holds the same files, each with its bytes and its time.
void expectSameFiles(const FolderFiles& before, const FolderFiles& after)
{
    EXPECT_EQ(namesOf(after), namesOf(before));
    for (const auto& [name, file] : before)
    {
        const auto found = after.find(name);
        if (found == after.end()) continue;
        EXPECT_TRUE(found->second.first == file.first) << name << " changed";
        EXPECT_TRUE(found->second.second == file.second) << name << " written";
    }
}
} // namespace

// A host's first scan on a new computer (the fixture's host made and dropped
// an instance to find the plug-in) and an instance made and dropped at once,
// as a scanner does, write no file: the banks are the factory's, and the
// settings what a start makes of none.
TEST_P(HostedPlugin, AScanOnANewComputerWritesNoFile)
{
    if (!inProcessOfItsOwn(false)) return;
    const auto appFolder = home.folder.getChildFile(".config/Cadra QS");
    EXPECT_EQ(namesOf(filesIn(appFolder)), "") << "after the host found the plug-in";
    {
        auto instance = instantiate();
        ASSERT_NE(instance, nullptr);
    }
    EXPECT_EQ(namesOf(filesIn(appFolder)), "") << "after an instance was made and dropped";
}

// An instance in which the user changes nothing writes no file of the user's:
// not when a host makes one to scan it and drops it, nor when a song brings
// one up, runs it until it has read the instrument and told the host, and
// closes again.
TEST_P(HostedPlugin, AnInstanceTheUserChangesNothingInWritesNoFile)
{
    if (!inProcessOfItsOwn(false)) return;
    const auto appFolder = home.folder.getChildFile(".config/Cadra QS");
    const auto levelOfChannel1 = [&](juce::AudioPluginInstance& instance)
    {
        int position = 0;
        for (auto* p : instance.getParameters())
            if (p != instance.getBypassParameter() && p->getName(64) != "Program" &&
                rowOf(p, position++, GetParam()) == ParamRows::level)
                return p->getValue();
        return 0.0f;
    };
    // Runs the instance's blocks until the host was told channel 1's level.
    const auto runUntilTold = [&](juce::AudioPluginInstance& instance)
    {
        instance.enableAllBuses();
        instance.prepareToPlay(48000.0, 256);
        juce::AudioBuffer<float> audio(juce::jmax(2, instance.getTotalNumOutputChannels()), 256);
        const bool told = pumpUntil(
            [&]
            {
                juce::MidiBuffer midi;
                instance.processBlock(audio, midi);
                return levelOfChannel1(instance) > 0.0f;
            },
            20000);
        instance.releaseResources();
        return told;
    };

    // The user's home after a first run, the instrument found and a host
    // program chosen.
    juce::MemoryBlock song;
    {
        auto first = instantiate();
        ASSERT_NE(first, nullptr);
        ASSERT_TRUE(runUntilTold(*first));
        ASSERT_TRUE(pumpUntil([&] { return pairStored(home.folder); }, 20000));
        first->setCurrentProgram(1);
        first->getStateInformation(song);
    }
    const auto before = filesIn(appFolder);
    ASSERT_TRUE(before.count("preset.cadraqsarr") == 1 && before.count("ruravarozuvov.dat") == 1);

    const std::pair<const char*, std::function<void(juce::AudioPluginInstance&)>> cases[] = {
        {"a host's scan", [](juce::AudioPluginInstance&) {}},
        {"a song opened and closed",
         [&](juce::AudioPluginInstance& instance)
         {
             instance.setStateInformation(song.getData(), static_cast<int>(song.getSize()));
             EXPECT_TRUE(runUntilTold(instance));
         }},
    };
    for (const auto& [what, use] : cases)
    {
        SCOPED_TRACE(what);
        {
            auto instance = instantiate();
            ASSERT_NE(instance, nullptr);
            use(*instance);
        }
        const auto after = filesIn(appFolder);
        EXPECT_EQ(after.size(), before.size());
        for (const auto& [name, file] : before)
        {
            const auto found = after.find(name);
            ASSERT_TRUE(found != after.end()) << name;
            EXPECT_TRUE(found->second.first == file.first) << name << " changed";
            EXPECT_TRUE(found->second.second == file.second) << name << " written";
        }
    }
}

// The editor of a host's instance, on a computer where the application ran,
// opened, sized by the host and closed: the settings keep the application
// window's size, and the settings file is not written.
TEST(HostedPluginEditor, AnEditorInAHostLeavesTheApplicationWindowsSizeInTheSettings)
{
    cqstest::TempAppFolder folder{"cqs_plugin_editor_size"};
    const auto settingsFile = AppFiles::SettingsFile();
    // The application's start and quit, then its window left at 1097 by 768.
    {
        PlugQSAudioProcessor application;
    }
    auto settings = SettingsIni::StringToArray(settingsFile.loadFileAsString());
    settings.set(SettingsIni::editorWidth, "1097");
    settings.set(SettingsIni::editorHeight, "768");
    ASSERT_TRUE(SettingsIni::SaveFileStr(settingsFile, SettingsIni::ArrayToString(settings)));
    const auto before = filesIn(AppFiles::AppDirectory());

    juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_VST3);
    {
        PlugQSAudioProcessor hosted;
        juce::AudioProcessor::setTypeOfNextNewPlugin(juce::AudioProcessor::wrapperType_Undefined);
        std::unique_ptr<juce::AudioProcessorEditor> editor(hosted.createEditor());
        ASSERT_NE(editor, nullptr);
        for (const auto& [w, h] : {std::pair{1028, 720}, std::pair{1024, 1024}}) editor->setSize(w, h);
        hosted.editorBeingDeleted(editor.get());
    }
    const auto kept = SettingsIni::StringToArray(settingsFile.loadFileAsString());
    EXPECT_EQ(kept[SettingsIni::editorWidth] + "x" + kept[SettingsIni::editorHeight], "1097x768");
    expectSameFiles(before, filesIn(AppFiles::AppDirectory()));
}

// Blocks of host MIDI of every kind go into processBlock; the plug-in takes
// them all, gives nothing back to the host and lets the audio through.
TEST_P(HostedPlugin, TakesHostMidiInProcessBlock)
{
    auto instance = instantiate();
    ASSERT_NE(instance, nullptr);
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, 256);
    const int ins = instance->getTotalNumInputChannels(), outs = instance->getTotalNumOutputChannels();
    juce::AudioBuffer<float> audio(juce::jmax(1, ins, outs), 256);
    const juce::MidiMessage messages[] = {juce::MidiMessage::noteOn(1, 60, static_cast<juce::uint8>(100)),
                                          juce::MidiMessage::noteOff(1, 60),
                                          juce::MidiMessage::controllerEvent(2, 1, 64),
                                          juce::MidiMessage::controllerEvent(2, 0, 1),
                                          juce::MidiMessage::controllerEvent(2, 32, 3),
                                          juce::MidiMessage::programChange(3, 17),
                                          juce::MidiMessage::pitchWheel(16, 12000),
                                          juce::MidiMessage::allNotesOff(4),
                                          juce::MidiMessage::channelPressureChange(5, 9),
                                          juce::MidiMessage::createSysExMessage("\x7e\x7f", 2)};
    for (int block = 0; block < 50; ++block)
    {
        for (int ch = 0; ch < audio.getNumChannels(); ++ch) audio.clear(ch, 0, 256);
        for (int ch = 0; ch < ins; ++ch)
            for (int i = 0; i < 256; ++i) audio.setSample(ch, i, 0.25f);
        juce::MidiBuffer midi;
        int t = 0;
        for (const auto& m : messages) midi.addEvent(m, t += 20);
        instance->processBlock(audio, midi);
        ASSERT_TRUE(midi.isEmpty()) << "block " << block;
        for (int ch = 0; ch < ins && ch < outs; ++ch) ASSERT_EQ(audio.getMagnitude(ch, 0, 256), 0.25f);
        for (int ch = ins; ch < outs; ++ch) ASSERT_EQ(audio.getMagnitude(ch, 0, 256), 0.0f);
    }
    instance->releaseResources();
}

INSTANTIATE_TEST_SUITE_P(Formats, HostedPlugin, testing::Values(Kind::vst3, Kind::lv2), kindName);

// The host reads every row as the plug-in shows it: from its first blocks
// it is told what the instrument's channels hold. Through VST3 the value
// told of channel 1's Pan and Level is the one the plug-in's own text names;
// through LV2 (whose hosts format values themselves) the same values reach
// the host as through VST3.
TEST(HostedPluginValues, TheHostIsToldTheRowsAsThePlugInShowsThem)
{
#if !defined(CQS_VST3_PLUGIN)
    GTEST_SKIP() << "no plug-in is built in this configuration";
#endif
    ScopedHome home;
    cqstest::TempAppFolder folder{"cqs_plugin_values"};
    TestHost vst3Host(Kind::vst3), lv2Host(Kind::lv2);
    ASSERT_TRUE(vst3Host.Found() && lv2Host.Found());
    auto vst3 = vst3Host.Instantiate();
    auto lv2 = lv2Host.Instantiate();
    ASSERT_TRUE(vst3 != nullptr && lv2 != nullptr) << vst3Host.lastError << lv2Host.lastError;

    // Each instance's rows by number, as the host knows them.
    const auto rowsOf = [](juce::AudioPluginInstance& instance, Kind kind)
    {
        std::map<int, juce::AudioProcessorParameter*> rows;
        int position = 0;
        for (auto* p : instance.getParameters())
            if (p != instance.getBypassParameter() && p->getName(64) != "Program")
                rows[rowOf(p, position++, kind)] = p;
        return rows;
    };
    auto vst3Rows = rowsOf(*vst3, Kind::vst3);
    auto lv2Rows = rowsOf(*lv2, Kind::lv2);
    const int pan = ParamRows::pan, level = ParamRows::level;
    ASSERT_TRUE(vst3Rows.count(pan) && vst3Rows.count(level) && lv2Rows.count(pan) && lv2Rows.count(level));

    for (auto* instance : {vst3.get(), lv2.get()})
    {
        instance->enableAllBuses();
        instance->prepareToPlay(48000.0, 256);
    }
    juce::AudioBuffer<float> audio(
        juce::jmax(2, vst3->getTotalNumOutputChannels(), lv2->getTotalNumOutputChannels()), 256);
    PlugQSAudioProcessor reference;
    // The row's text for the value the host was told, as the plug-in words it.
    const auto toldText = [&](int row)
    {
        const int minimum = reference.cntrState.autoParam.Min(row),
                  maximum = reference.cntrState.autoParam.Max(row);
        const int value = minimum + juce::roundToInt(vst3Rows[row]->getValue() * (maximum - minimum));
        return reference.cntrState.GetParDesCnt(row, value);
    };
    const auto told = [&]
    {
        for (auto* instance : {vst3.get(), lv2.get()})
        {
            juce::MidiBuffer midi;
            instance->processBlock(audio, midi);
        }
        // The channel's level is never at the bottom of its range once read.
        return vst3Rows[level]->getValue() > 0.0f && lv2Rows[level]->getValue() > 0.0f &&
               toldText(level) == vst3Rows[level]->getCurrentValueAsText() &&
               toldText(pan) == vst3Rows[pan]->getCurrentValueAsText() &&
               lv2Rows[level]->getValue() == vst3Rows[level]->getValue() &&
               lv2Rows[pan]->getValue() == vst3Rows[pan]->getValue();
    };
    EXPECT_TRUE(pumpUntil(told, 20000))
        << vst3Rows[level]->getValue() << " " << lv2Rows[level]->getValue() << " "
        << vst3Rows[level]->getCurrentValueAsText() << " / " << toldText(level);
    for (auto* instance : {vst3.get(), lv2.get()}) instance->releaseResources();
}

// The LV2 host writes channel 1's level, as its control does when a value
// is typed in it: the plug-in keeps the level the screens show and tells the
// host that value again, so the host's control, and the state it saves, hold
// it. (JUCE's VST3 hosting drops a write its plug-in ignores by itself; the
// processor's tests and the check in Ardour show the VST3's answer.)
TEST(HostedPluginWrites, TheLv2HostsWriteIsAnsweredWithTheValueTheScreensShow)
{
#if !defined(CQS_VST3_PLUGIN)
    GTEST_SKIP() << "no plug-in is built in this configuration";
#endif
    ScopedHome home;
    cqstest::TempAppFolder folder{"cqs_plugin_writes"};
    TestHost host(Kind::lv2);
    ASSERT_TRUE(host.Found());
    auto instance = host.Instantiate();
    ASSERT_NE(instance, nullptr) << host.lastError;
    juce::AudioProcessorParameter* level = nullptr;
    int position = 0;
    for (auto* p : instance->getParameters())
        if (p != instance->getBypassParameter() && p->getName(64) != "Program" &&
            rowOf(p, position++, Kind::lv2) == ParamRows::level)
            level = p;
    ASSERT_NE(level, nullptr);
    instance->enableAllBuses();
    instance->prepareToPlay(48000.0, 256);
    juce::AudioBuffer<float> audio(juce::jmax(2, instance->getTotalNumOutputChannels()), 256);
    // Runs the instance's blocks until the host holds what `holds` asks.
    const auto runUntil = [&](auto holds)
    {
        return pumpUntil(
            [&]
            {
                juce::MidiBuffer midi;
                instance->processBlock(audio, midi);
                return holds(level->getValue());
            },
            20000);
    };
    // The level the screens show is never at the bottom of its range.
    ASSERT_TRUE(runUntil([](float held) { return held > 0.0f; }));
    const float shown = level->getValue();
    const float written = shown > 0.5f ? 0.2f : 0.9f;

    level->setValueNotifyingHost(written);
    EXPECT_TRUE(runUntil([&](float held) { return held == shown; })) << level->getValue() << " / " << shown;
    instance->releaseResources();
}

// The VST3 editor in a window of the host on a virtual X server: it opens at
// its first size, takes the host's resizes only within its limits, paints its
// frame at each size, and opens again at the size it was closed with. (JUCE's
// own LV2 hosting embeds no plug-in window on Linux.)
TEST(HostedPluginEditor, OpensResizesWithinItsLimitsAndPaints)
{
#if !defined(CQS_VST3_PLUGIN)
    GTEST_SKIP() << "no plug-in is built in this configuration";
#endif
    if (!inProcessOfItsOwn(true)) return;

    ScopedHome home;
    TestHost host(Kind::vst3);
    ASSERT_TRUE(host.Found());
    auto instance = host.Instantiate();
    ASSERT_NE(instance, nullptr) << host.lastError;

    juce::DocumentWindow window("Test host", juce::Colours::black, 0, true);
    window.setTitleBarHeight(0);
    window.setTopLeftPosition(0, 0);
    auto open = [&]
    {
        auto* editor = instance->createEditorIfNeeded();
        if (editor != nullptr)
        {
            window.setContentNonOwned(editor, true);
            window.setVisible(true);
        }
        return editor;
    };
    auto close = [&](juce::AudioProcessorEditor* editor)
    {
        window.clearContentComponent();
        delete editor;
    };
    auto* editor = open();
    ASSERT_NE(editor, nullptr);
    ASSERT_TRUE(pumpUntil([&] { return editor->getWidth() == 1028 && editor->getHeight() == 720; }))
        << editor->getWidth() << "x" << editor->getHeight();

    const auto windowId =
        static_cast<unsigned long>(reinterpret_cast<std::uintptr_t>(window.getPeer()->getNativeHandle()));
    // The picture of the window once it stays the same for a quarter second.
    auto settled = [&]
    {
        WindowPicture previous;
        for (int i = 0; i < 80; ++i)
        {
            pumpFor(250);
            auto now = WindowPicture::Take(windowId);
            if (now.width > 0 && now.pixels == previous.pixels) return now;
            previous = now;
        }
        return WindowPicture();
    };
    // Painted: the bar along the top and the area below it show many colours
    // up to the editor's right and bottom edges.
    auto expectPainted = [&](int w, int h)
    {
        const auto at = window.getLocalPoint(editor, juce::Point<int>());
        const auto picture = settled();
        ASSERT_GE(picture.width, at.x + w);
        ASSERT_GE(picture.height, at.y + h);
        EXPECT_GE(picture.Colours(at.x, at.y, w, 64, 20), 20) << w << "x" << h;
        EXPECT_GE(picture.Colours(at.x, at.y + 64, w, h - 64, 20), 20) << w << "x" << h;
        EXPECT_GE(picture.Colours(at.x + w - 40, at.y + h - 40, 40, 40, 2), 2) << w << "x" << h;
    };
    expectPainted(1028, 720);

    // The host's resizes are held to the plug-in's limits.
    const std::tuple<int, int, int, int> sizes[] = {
        {2000, 2000, 1233, 1070}, {100, 100, 452, 150}, {1028, 720, 1028, 720}, {900, 640, 900, 640}};
    for (const auto& [w, h, wantedW, wantedH] : sizes)
    {
        const int expectedW = wantedW, expectedH = wantedH;
        editor->setSize(w, h);
        EXPECT_TRUE(pumpUntil(
            [&] { return editor->getWidth() == expectedW && editor->getHeight() == expectedH; }, 5000))
            << w << "x" << h << " gave " << editor->getWidth() << "x" << editor->getHeight();
    }
    expectPainted(900, 640);

    close(editor);
    editor = open();
    ASSERT_NE(editor, nullptr);
    EXPECT_TRUE(pumpUntil([&] { return editor->getWidth() == 900 && editor->getHeight() == 640; }))
        << editor->getWidth() << "x" << editor->getHeight();
    expectPainted(900, 640);
    close(editor);
}
