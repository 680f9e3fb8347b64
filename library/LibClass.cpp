/*
 * Builds and lays out the library panel, decides which buttons show, and routes clicks, keys and
 * list changes to the actions. Clicks arrive in changeListenerCallback and Return and Escape in
 * keyPressed; both end in Press, which starts the matching action. Keep_Status derives the visible
 * buttons and the preview from the list's rows and selection, so it has to run after whatever
 * changes either. Leaving is signalled by setting commandCode and then broadcasting, in that
 * order.
 */
#include "LibClass.h"

#include <array>

namespace
{
// Indexed by Button, so the order must match the enum: LOAD stands at index 10, as loadButton
// does, and gets id 1211.
constexpr const char* captions[LibClass::buttonCount] = {"DONE",      "CANCEL", "RENAME",      "DELETE",
                                                         "CLEAR ALL", "APPLY",  "ADD CURRENT", "SAVE-",
                                                         "SAVE",      "LOAD-",  "LOAD",        "EXCHANGE"};
constexpr juce::uint32 panelColour = 0xff373535;
} // namespace

LibClass::LibClass(PlugQSAudioProcessor* p, const juce::File& file) : processor(p), libraryFile(file)
{
    fileList = std::make_unique<ZivFile>(libraryFile);
    addChildComponent(*fileList);
    fileList->addChangeListener(this);
    preview = std::make_unique<LibPreview>();
    addChildComponent(*preview);

    fileList->Initialize({50, 180, 0, 0});
    fileList->InitializeProp(0, 34, 2);
    fileList->LoadColorSet(0);
    fileList->setVisible(true);
    fileList->background = panelColour;
    fileList->Load_File(libraryFile, false);

    for (int i = 0; i < buttonCount; ++i)
    {
        auto* b = buttons.add(new LibBut(captions[i], ButtonId(static_cast<Button>(i)), 12.0f));
        addChildComponent(*b);
    }
    for (auto* b : buttons)
    {
        b->setVisible(true);
        b->addChangeListener(this);
    }

    // setSize runs resized() at once, which uses the list, its row height, the preview and the
    // buttons, so these have to exist before it.
    setSize(500, 600);
    setWantsKeyboardFocus(true);
    Keep_Status();
}

bool LibClass::keyPressed(const juce::KeyPress& key)
{
    // The keys of the file dialog inside the panel, which hands on what it
    // leaves, are its buttons' shortcuts.
    if (isCurrentlyBlockedByAnotherModalComponent()) return false;
    // An open question takes the keys first, so Return cannot press DONE underneath it.
    if (inputBox != nullptr && inputBox->isVisible()) return inputBox->keyPressed(key);
    if (key == juce::KeyPress::returnKey)
        Press(doneButton);
    else if (key == juce::KeyPress::escapeKey)
    {
        // With unsaved items the question opens and leaving waits for its answer; otherwise Escape
        // acts as CANCEL. The CANCEL button itself goes straight to Press and asks nothing.
        if (!AskBeforeLeaving(closeCode)) Press(cancelButton);
    }
    else
        return false;
    return true;
}

void LibClass::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(panelColour));
    g.setColour(juce::Colour(0xff0a0a0a));
    g.fillRect(0, 4, getWidth(), 20);
    g.setColour(juce::Colour(0xffede9e9));
    g.setFont(juce::Font(15.0f));
    g.drawText("CADRA CHANNELS ARRANGEMENTS", 0, 4, getWidth(), 20, juce::Justification::centred, true);
}

void LibClass::resized()
{
    const int w = getWidth(), h = getHeight();
    const int rowHeight = fileList->rowHeight;
    const int a = std::max(0, h - 66);
    // Cuts the height to whole rows: at h = 600, a is 534, and rows of 34 would give 510.
    fileList->setPosition(20, 56, 334, a - a % rowHeight);

    // Places the buttons in a column first; the table below then moves the ones that can be shown,
    // leaving the three hidden ones here.
    for (int i = 0; i < buttons.size(); ++i) buttons[i]->setPosition(340, 30 * i, 100, 34);
    const int listX = fileList->getX();
    const std::pair<Button, juce::Point<int>> places[] = {{loadButton, {listX, 22}},
                                                          {saveButton, {listX + 110, 22}},
                                                          {clearAllButton, {listX + 220, 22}},
                                                          {doneButton, {w - 120, h - 60}},
                                                          {cancelButton, {w - 120, h - 100}},
                                                          {applyButton, {w - 240, h - 60}},
                                                          {addCurrentButton, {w - 120, h - 260}},
                                                          {renameButton, {w - 120, h - 220}},
                                                          {deleteButton, {w - 120, h - 180}}};
    for (const auto& [b, at] : places) buttons[b]->setPosition(at.x, at.y, 100, 34);
    Keep_Status();
}

bool LibClass::ItemSelected() const
{
    return SelectedObj() != nullptr;
}

LibObj* LibClass::SelectedObj() const
{
    if (fileList->rows <= 0 || fileList->selectedItem < 0) return nullptr;
    return fileList->items[fileList->selectedItem];
}

void LibClass::Keep_Status()
{
    // Starts with everything hidden. An empty list ends with four buttons, DONE, CANCEL, ADD
    // CURRENT and LOAD; rows add CLEAR ALL and SAVE, and a selection adds RENAME, DELETE and
    // APPLY.
    std::array<bool, buttonCount> shown{};
    shown[doneButton] = shown[cancelButton] = shown[addCurrentButton] = true;
    if (fileList->rows > 0)
    {
        shown[clearAllButton] = shown[saveButton] = true;
        if (ItemSelected()) shown[renameButton] = shown[deleteButton] = shown[applyButton] = true;
    }
    // A preview on show follows the selected item, renamed or applied; with
    // none selected it goes.
    if (!ItemSelected())
        preview->ShowMe({}, true);
    else if (preview->isVisible())
        Function_Preview();
    shown[loadButton] = true;
    for (int i = 0; i < buttonCount; ++i)
        if (buttons[i]->isVisible() != shown[static_cast<size_t>(i)])
            buttons[i]->setVisible(shown[static_cast<size_t>(i)]);
}

void LibClass::Function_Preview()
{
    const auto* item = SelectedObj();
    if (item == nullptr) return;
    // As wide as the list, so that its title shows as much of a name.
    preview->setBounds(fileList->getRight() + 10, fileList->getY(), fileList->getWidth(), 350);
    const auto payload = item->get_DATA();
    const auto programs =
        LibPreview::setCurrentProgramStateInformation(payload, static_cast<int>(payload.getSize()));
    auto& state = processor->cntrState;
    state.road.Read(
        [&]
        {
            const auto* bank = state.qn8.programBank.get();
            for (int j = 0; j < LibPreview::channels; ++j)
            {
                // An entry that names no program is applied to nothing: empty.
                const int n = programs[j];
                // Program 7 shows as 0007. Without a bank the number still shows and the name
                // stays empty.
                const bool named = PlugBank::NamesProgram(n);
                preview->numbers.set(j, named ? juce::String(n).paddedLeft('0', 4) : juce::String());
                preview->names.set(j, named && bank != nullptr ? bank->GETNAME(n, 0) : juce::String());
            }
        });
    preview->ShowMe(item->NAME(), false);
}

void LibClass::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == fileList.get())
    {
        // The list's words only say that the selection may have changed.
        fileList->events.clear();
        // Keep_Status hides the preview when nothing is selected, and Function_Preview then does
        // nothing; with a selection, Function_Preview is what brings a hidden preview up.
        Keep_Status();
        Function_Preview();
        return;
    }
    for (int i = 0; i < buttons.size(); ++i)
    {
        if (source == buttons[i])
        {
            Press(i);
            return;
        }
    }
    // The box is made on first use, so until then there is nothing to compare with.
    if (inputBox != nullptr &&
        (source == &inputBox->okButton || source == &inputBox->noButton || source == &inputBox->cancelButton))
        Answer(source);
}

void LibClass::Press(int index)
{
    switch (index)
    {
    case doneButton:
        Action_Ok();
        break;
    case cancelButton:
        // Set before the message, because the code tells the listener what is being asked of it.
        commandCode = closeCode;
        sendChangeMessage();
        break;
    case renameButton:
        Function_Rename();
        break;
    case deleteButton:
        Function_Delete();
        break;
    case clearAllButton:
        Function_New();
        break;
    case applyButton:
        Function_Apply();
        break;
    case addCurrentButton:
        Function_AddCurrent();
        break;
    case saveButton:
        // The result is ignored because both outcomes need the same two calls: TellNotSaved opens
        // a box only if saveError holds text.
        fileList->SaveFileAs(*this,
                             [this](bool)
                             {
                                 Keep_Status();
                                 TellNotSaved();
                             });
        break;
    case loadButton:
        Function_LoadAs();
        break;
    default: // the buttons never shown
        break;
    }
}
