#include "app/FileMan.h"

#include "base/WindowButtons.h"

namespace
{
FileMan::DialogAnswerer& dialogAnswerer()
{
    static FileMan::DialogAnswerer answerer;
    return answerer;
}

// The folder of the file last chosen in any dialog of the run.
juce::File& lastFolder()
{
    static juce::File folder;
    return folder;
}

// Lies over the component a file dialog serves and holds the dialog. It is
// modal above JUCE's dialog, whose modal state would hold back the window's
// buttons too: clicks reach the dialog and the window's buttons, nothing
// else.
class DialogCover : public juce::Component
{
public:
    explicit DialogCover(juce::Component& over)
    {
        setInterceptsMouseClicks(false, true);
        setBounds(over.getLocalBounds());
        over.addAndMakeVisible(this);
    }

    bool canModalEventBeSentToComponent(const juce::Component* target) override
    {
        return WindowButtons::Contains(target);
    }
};

struct DialogEntry
{
    int id;
    const char* title;
    const char* pattern;
};

// Only the arrangement dialogs: the system opens no other.
constexpr DialogEntry dialogTable[] = {
    {8, "Load Arrangement", "*.cadraqsarr"},
    {9, "Load Arrangements", "*.cadraqsarrlib"},
    {108, "Save Arrangement", "*.cadraqsarr"},
    {109, "Save Arrangements", "*.cadraqsarrlib"},
};
} // namespace

FileMan::FileMan() = default;
FileMan::~FileMan() = default;

void FileMan::SetDialogAnswererForTests(DialogAnswerer answerer)
{
    dialogAnswerer() = std::move(answerer);
}

void FileMan::Set_FileDial(int id, const juce::String&)
{
    filters.clear();
    for (const auto& entry : dialogTable)
    {
        if (entry.id == id)
        {
            dialogTitle = entry.title;
            filters.add(entry.pattern);
        }
    }
}

bool FileMan::ShowMeOpen(int mode, int id, const juce::String& defaultName, juce::Component& over,
                         Chosen chosen)
{
    if (mode != openDialog && mode != saveDialog) return false;

    Set_FileDial(id, {});
    const auto folder = lastFolder().isDirectory()
                            ? lastFolder()
                            : juce::File::getSpecialLocation(juce::File::userHomeDirectory);
    DialogRequest request;
    request.mode = mode;
    request.title = dialogTitle;
    if (mode == saveDialog)
    {
        request.start = folder.getChildFile(defaultName);
        request.patterns = filters.joinIntoString(";");
    }
    else
    {
        request.start = folder;
        for (const auto& pattern : filters) request.patterns += pattern + ";";
    }

    // The answer goes on in a message of its own, once the dialog that gave
    // it has wound up: the caller may close what the dialog lay over.
    auto answer = [self = juce::WeakReference<FileMan>(this), asking = juce::Component::SafePointer(&over),
                   chosen = std::move(chosen), mode, dialog = ++dialogs](std::optional<juce::File> file)
    {
        juce::MessageManager::callAsync(
            [=]
            {
                if (self == nullptr || asking == nullptr || self->dialogs != dialog) return;
                self->chooser.reset();
                self->cover.reset();
                const auto taken = self->Take(file, mode);
                // Judged by the name the file has with its extension.
                if (mode == saveDialog && taken && taken->exists())
                    self->AskReplace(*taken, *asking, chosen);
                else
                    chosen(taken);
            });
    };

    chooser.reset();
    cover.reset();
    replaceQuestion.reset();
    if (const auto& answerer = dialogAnswerer())
    {
        answer(answerer(request));
        return true;
    }
    // JUCE's own dialog lies inside the window it serves, not over it as a
    // window of its own. Its save asks nothing: it knows the name before its
    // extension is added, and a second press of its button would answer.
    cover = std::make_unique<DialogCover>(over);
    chooser = std::make_unique<juce::FileChooser>(request.title, request.start, request.patterns, true, false,
                                                  cover.get());
    const int flags = mode == saveDialog
                          ? juce::FileBrowserComponent::saveMode | juce::FileBrowserComponent::canSelectFiles
                          : juce::FileBrowserComponent::openMode | juce::FileBrowserComponent::canSelectFiles;
    chooser->launchAsync(flags,
                         [answer](const juce::FileChooser& c)
                         {
                             const auto file = c.getResult();
                             answer(file == juce::File() ? std::nullopt : std::optional(file));
                         });
    cover->enterModalState(false);
    return true;
}

void FileMan::AskReplace(const juce::File& file, juce::Component& over, const Chosen& chosen)
{
    // The answer goes on in a message of its own, as the dialog's does.
    replaceQuestion = std::make_unique<ReplaceQuestion>(
        over, file,
        [self = juce::WeakReference<FileMan>(this), asking = juce::Component::SafePointer(&over), chosen,
         file, dialog = dialogs](bool replace)
        {
            juce::MessageManager::callAsync(
                [=]
                {
                    if (self == nullptr || asking == nullptr || self->dialogs != dialog) return;
                    self->replaceQuestion.reset();
                    chosen(replace ? std::optional(file) : std::nullopt);
                });
        });
}

std::optional<juce::File> FileMan::Take(std::optional<juce::File> file, int mode)
{
    if (!file) return std::nullopt;
    chosenFile = *file;
    // A name typed without a real extension gets the dialog's own.
    if (mode == saveDialog && chosenFile.getFileExtension().length() <= 2 && !filters.isEmpty())
        chosenFile = juce::File(chosenFile.getFullPathName() + filters[0].substring(1));
    lastFolder() = chosenFile.getParentDirectory();
    return chosenFile;
}

void FileMan::Save_File_Data_As(const juce::MemoryBlock& bytes, int id, const juce::String& defaultName,
                                juce::Component& over, std::function<void(bool)> saved)
{
    ShowMeOpen(saveDialog, id, defaultName, over,
               [bytes, saved = std::move(saved)](std::optional<juce::File> file)
               { saved(file && SaveFileI(*file, bytes)); });
}

void FileMan::Save_File_Text_As(const juce::String& text, int id, const juce::String& defaultName,
                                juce::Component& over, std::function<void(bool)> saved)
{
    ShowMeOpen(saveDialog, id, defaultName, over,
               [text, saved = std::move(saved)](std::optional<juce::File> file)
               { saved(file && SaveFileS(*file, text)); });
}
