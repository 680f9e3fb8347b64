#include "WriteSnd.h"

#include "ProgBar.h"
#include "base/EventCodes.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/WindowButtons.h"
#include "link/MidiCntrState.h"
#include "protocol/FIFO_Class.h"

#include <utility>

namespace
{
constexpr int writeId = 1111;
constexpr int cancelId = 1113;
constexpr int renameId = 502;
constexpr int mainCategoryId = 503;
constexpr int subCategoryId = 505;
constexpr int nameChars = 16;
} // namespace

WriteSnd::WriteSnd(MidiCntrState& state, int mode, int item, int ch)
    : midiState(&state), writeMode(mode), channel(ch)
{
    for (auto [caption, id] :
         {std::pair<const char*, int>{"WRITE", writeId}, {"CANCEL", cancelId}, {"RENAME", renameId}})
        addChildComponent(buttons.add(new ZivBut(caption, id, ZivButCentred, false, 12.0f)));
    addChildComponent(lcd);

    if (isProgram())
    {
        addChildComponent(
            buttons.add(new ZivBut("Main  Category", mainCategoryId, ZivButCentred, false, 12.0f)));
        addChildComponent(
            buttons.add(new ZivBut("Sub  Category", subCategoryId, ZivButCentred, false, 12.0f)));
    }
    auto& holder = bank();
    grid = std::make_unique<ZivGrid>(holder);
    // A program is offered under the name its channel's edit buffer holds,
    // a setup under the setup edit buffer's: what the instrument stores.
    struct Offered
    {
        int mainCategory, subCategory;
        juce::String name, categoryText;
    };
    const auto offered = midiState->road.Read(
        [&]
        {
            if (const auto* buffer = ChannelBuffer(); buffer != nullptr)
                return Offered{buffer->getCategory_M(), buffer->getCategory_S(), buffer->GETNAME(),
                               DataMBHolderClass::CategoryPrg_M(buffer->getCategory_M())};
            const auto name =
                isProgram() ? holder.GetObjName(item) : midiState->qn8.multiEdit->common->GETNAME();
            return Offered{holder.GetObjCat_M(item), holder.GetObjCat_S(item), name,
                           holder.GetCategory_M(item)};
        });
    lcd.Set_LCD(item, offered.mainCategory, offered.subCategory, offered.name, offered.categoryText, "", "");

    lcd.ScaleMe(0, 0, 1.0f);
    lcd.setVisible(true);
    lcd.addChangeListener(this);

    grid->Initialize({50, 180, 0, 0});
    grid->InitializeProp(128, 34, 2);
    grid->LoadColorSet(0);
    grid->setPosition(0, lcd.getHeight() + 48, 274, 612);
    grid->Populate(0, 0);
    addAndMakeVisible(*grid);
    grid->addChangeListener(this);

    const auto g = grid->getBounds();
    for (int k = 0; k < buttons.size(); ++k)
    {
        auto* b = buttons[k];
        b->setPosition(g.getWidth() + 200, g.getY() + g.getHeight() - 154 - 50 * k, 60, 36);
        b->textColour = 0xFFFFFFFF;
        b->showLED = false;
        b->setVisible(true);
        b->addChangeListener(this);
    }
    const int belowLcd = lcd.getY() + lcd.getHeight();
    buttons[2]->setPosition(g.getWidth() - 410, belowLcd + 70, 76, 36);
    if (isProgram())
    {
        buttons[3]->setPosition(g.getWidth() - 300, belowLcd + 70, 106, 36);
        buttons[4]->setPosition(g.getWidth() - 300, belowLcd + 110, 106, 36);
    }

    {
        const juce::ScopedLock sl(midiState->stateLock);
        midiState->qn8.fifo->addChangeListener(this);
    }
    grid->SetParams(writeMode, channel);
    grid->Populate(1, 100);

    statusLabel.setColour(juce::Label::textColourId, juce::Colour(0xffffaa66));
    statusLabel.setFont(juce::Font(14.0f, juce::Font::bold));
    addChildComponent(statusLabel);
}

WriteSnd::~WriteSnd()
{
    stopTimer();
    {
        const juce::ScopedLock sl(midiState->stateLock);
        midiState->qn8.fifo->removeChangeListener(this);
    }
    closeRenameBox();
    if (reader != nullptr) hideProgressBar();
    grid->removeChangeListener(this);
    lcd.removeChangeListener(this);
    for (auto* b : buttons) b->removeChangeListener(this);
}

const ObjProgramEditClass* WriteSnd::ChannelBuffer() const
{
    const auto& qn8 = midiState->qn8;
    if (!isProgram() || channel < 0 || channel >= QN8Class::channels || !qn8.editBuffers[channel]->exists())
        return nullptr;
    return qn8.editBuffers[channel];
}

DataMBHolderClass& WriteSnd::bank() const
{
    auto& qn8 = midiState->qn8;
    return isProgram() ? qn8.programBank->store : qn8.setupBank->store;
}

void WriteSnd::ShowMe(int x, int y, int width, int height, int action)
{
    setBounds(x, y, width, height);
    writeAction = action;
    const int dx = (width - 100 - grid->getWidth() - buttons[0]->getWidth()) / 2;
    for (auto* b : buttons) b->MoveMe(dx, 110);
    lcd.MoveMe(dx - 150, lcdOffsetY);
    grid->MoveMe(dx + 160, -8);
    statusLabel.setBounds(lcd.getX(), lcd.getBottom() + 8, 520, 20);
    // A number another instance stored into is not offered as free.
    midiState->TakeInBank(bankType());
    selectNextAvailable();
    setVisible(true);
    setAlwaysOnTop(false);
    setAlwaysOnTop(true);
    setWantsKeyboardFocus(true);
    if (isShowing()) grabKeyboardFocus();
}

void WriteSnd::selectNextAvailable()
{
    int id = 1025;
    {
        const juce::ScopedLock sl(midiState->stateLock);
        const auto& holder = bank();
        // A slot the bank file could not vouch for may be taken on the
        // instrument: it is never offered as free. Without a free slot the
        // first unknown one is offered, which WRITE asks about.
        int free = 0, unknown = 0;
        for (int n = 1025; n <= 2048 && free == 0; ++n)
        {
            if (holder.ItemExists(n)) continue;
            if (!holder.IsUnknown(n))
                free = n;
            else if (unknown == 0)
                unknown = n;
        }
        if (free != 0 || unknown != 0) id = free != 0 ? free : unknown;
    }
    grid->SelectItem(id, true);
    lcd.Set_Num(id);
}

void WriteSnd::post(juce::uint64 word)
{
    events.add(word);
    sendChangeMessage();
}

void WriteSnd::changeListenerCallback(juce::ChangeBroadcaster* source)
{
    if (source == grid.get())
    {
        for (int i = 0; i < grid->events.size(); ++i) PrgSelMessage(grid->events[i]);
        grid->events.clear();
    }
    if (source == &lcd)
    {
        if (lcd.clickCode == renameId)
            ChangeName(lcd.objName);
        else if (lcd.clickCode == mainCategoryId && isProgram())
            Change_CategoryM();
        return;
    }

    // The read-back's end comes first: a completed store is reported even
    // while the rename box is open.
    if (source == midiState->qn8.fifo.get())
    {
        bool stopped;
        {
            const juce::ScopedLock sl(midiState->stateLock);
            stopped = !midiState->qn8.fifo->running;
        }
        if (reader == nullptr || !stopped) return;
        const bool refused = reader->readBackRefused;
        const int id = lcd.number;
        if (probingId != 0)
        {
            ProbeAnswered(refused, reader->objName.trim());
            return;
        }
        hideProgressBar();
        if (refused)
        {
            notConfirmed = true;
            Tell("Not confirmed: the instrument did not return ID# " + juce::String(id));
            return;
        }
        post(MakeEventWord(EventCodes::written, 0, writeMode, 0, id));
        return;
    }

    if (renameBox != nullptr && source == &renameBox->okButton)
    {
        TakeTypedName();
        return;
    }
    if (renameBox != nullptr && source == &renameBox->cancelButton)
    {
        closeRenameBox();
        return;
    }

    for (auto* b : buttons)
    {
        if (source != b) continue;
        switch (b->id)
        {
        case renameId:
            ChangeName(lcd.objName);
            break;
        case mainCategoryId:
            Change_CategoryM();
            break;
        case subCategoryId:
            Change_CategoryS(lcd.mainCat);
            break;
        case writeId:
            // WRITE while the rename box is open stores under the name typed there.
            if (renaming) TakeTypedName();
            WriteObject();
            break;
        case cancelId:
            closeRenameBox();
            post(MakeEventWord(EventCodes::close, 0, 0, 0, 0));
            break;
        default:
            break;
        }
        return;
    }
}

void WriteSnd::PrgSelMessage(juce::uint64 word)
{
    const int code = EventCode(word);
    if (code != EventCodes::selected && code != EventCodes::indexSet) return;
    int value = static_cast<int>(word & 0xFFFF);
    if (value > 32769) value -= 65536;
    lcd.Set_Num(value);
}

void WriteSnd::ChangeName(const juce::String& name)
{
    newName = name.substring(0, nameChars);
    closeRenameBox();
    renameBox = std::make_unique<RenameCnt>(lcd.getX(), lcd.getY() + 10, newName);
    renameBox->okButton.addChangeListener(this);
    renameBox->cancelButton.addChangeListener(this);
    addAndMakeVisible(*renameBox);
    renaming = true;
    if (renameBox->nameEditor.isShowing()) renameBox->nameEditor.grabKeyboardFocus();
}

bool WriteSnd::keyPressed(const juce::KeyPress& key)
{
    const bool escape = key == juce::KeyPress::escapeKey;
    if (!escape && key != juce::KeyPress::returnKey) return false;
    if (renaming)
    {
        if (escape)
            closeRenameBox();
        else
            TakeTypedName();
        if (isShowing()) grabKeyboardFocus();
        return true;
    }
    buttons[escape ? 1 : 0]->Action();
    return true;
}

bool WriteSnd::hitTest(int x, int y)
{
    return !WindowButtons::Over(*this, {x, y});
}

void WriteSnd::TakeTypedName()
{
    if (renameBox != nullptr) Rename(renameBox->nameEditor.getText());
    closeRenameBox();
}

void WriteSnd::Rename(const juce::String& text)
{
    // An emptied name box keeps the name as it was.
    if (text.trim().isEmpty()) return;
    newName = text.substring(0, nameChars).paddedRight(' ', nameChars);
    lcd.Set_Name(text);
}

void WriteSnd::closeRenameBox()
{
    if (renameBox != nullptr)
    {
        renameBox->okButton.removeChangeListener(this);
        renameBox->cancelButton.removeChangeListener(this);
        renameBox.reset();
    }
    renaming = false;
}

void WriteSnd::Change_CategoryM()
{
    grid->CategoryPopUp_M(ParDes::setLAF(),
                          [this](int index)
                          {
                              if (index < 0) return;
                              lcd.Set_Cat_M(index, DataMBHolderClass::CategoryPrg_M(index));
                              // The instrument's edit buffer takes the category at once; ours
                              // follows its next dump.
                              midiState->SEND_NRPN_ANY(static_cast<juce::uint8>(channel), 1, 0, 0, 0, 0,
                                                       index);
                          });
}

void WriteSnd::Change_CategoryS(int main)
{
    grid->CategoryPopUp_S(main, ParDes::setLAF(),
                          [this](int index)
                          {
                              if (index < 0) return;
                              lcd.Set_Cat_S(index);
                              midiState->SEND_NRPN_ANY(static_cast<juce::uint8>(channel), 1, 0, 0, 0, 1,
                                                       index);
                          });
}

void WriteSnd::WriteObject()
{
    const int id = lcd.number;
    const auto name = lcd.objName;
    // The instrument would store blanks.
    if (name.trim().isEmpty())
    {
        Tell("The name is empty: RENAME to give one");
        return;
    }
    if (writeAction == storeAction && TakenMeanwhile(id)) return;
    bool unknown = false;
    {
        const juce::ScopedLock sl(midiState->stateLock);
        unknown = bank().IsUnknown(id);
    }
    // What the slot holds is not known: the instrument is asked, and the user
    // is told what a second WRITE of the same number would replace.
    if (unknown && confirmedId != id)
    {
        Probe(id);
        return;
    }
    confirmedId = 0;
    if (writeAction == storeAction)
    {
        if (isProgram())
            midiState->Write_Obj(OwnSysEx::BUFR_PROGRAM, id, channel, 0, 0, name);
        else
            midiState->Write_Obj(OwnSysEx::BUFR_SETUP, id, 0, 0, 0, name);
        notConfirmed = false;
        statusLabel.setVisible(false);
        startTimer(readBackDelayMs);
    }
    else if (writeAction == infoAction && isProgram())
        midiState->Write_PROGRAM_INFOVPT(id, channel, name);
}

bool WriteSnd::TakenMeanwhile(int id)
{
    const auto content = [this, id]
    {
        const juce::ScopedLock sl(midiState->stateLock);
        return bank().GetItem(id);
    };
    const auto shown = content();
    midiState->TakeInBank(bankType());
    if (content() == shown) return false;

    juce::String name;
    {
        const juce::ScopedLock sl(midiState->stateLock);
        name = bank().GetObjName(id).trim();
    }
    grid->repaint();
    Tell("ID# " + juce::String(id) + " now holds " + name + ": WRITE again to replace it");
    return true;
}

void WriteSnd::Tell(const juce::String& text)
{
    statusLabel.setText(text, juce::dontSendNotification);
    statusLabel.setVisible(true);
}

void WriteSnd::Probe(int id)
{
    if (probingId != 0) return;
    probingId = id;
    Tell("Asking the instrument for ID# " + juce::String(id) + " ...");
    midiState->Get_Written_Obj(isProgram() ? OwnSysEx::BUFR_PROGRAM : OwnSysEx::BUFR_SETUP, id);
    showProgressBar(true, bankType(), ProgBar::receive);
    startTimer(probeTimeoutMs);
}

void WriteSnd::ProbeAnswered(bool empty, const juce::String& name)
{
    stopTimer();
    hideProgressBar();
    const int id = std::exchange(probingId, 0);
    if (id != lcd.number) return;
    if (empty)
    {
        // Nothing to replace: the slot is known free and the write goes on.
        {
            const juce::ScopedLock sl(midiState->stateLock);
            bank().SetUnknown(id, false);
        }
        grid->repaint();
        WriteObject();
        return;
    }
    confirmedId = id;
    grid->repaint();
    Tell("ID# " + juce::String(id) + " holds " + name + ": WRITE again to replace it");
}

void WriteSnd::timerCallback()
{
    stopTimer();
    if (probingId != 0)
    {
        // No answer: the user is told so, and a second WRITE replaces
        // whatever the slot holds.
        hideProgressBar();
        confirmedId = std::exchange(probingId, 0);
        Tell("What ID# " + juce::String(confirmedId) + " holds could not be read: WRITE again to replace it");
        return;
    }
    const int id = lcd.number;
    midiState->Get_Written_Obj(isProgram() ? OwnSysEx::BUFR_PROGRAM : OwnSysEx::BUFR_SETUP, id);
    showProgressBar(true, bankType(), ProgBar::receive);
}

void WriteSnd::showProgressBar(bool show, int, int, int)
{
    if (!show)
    {
        hideProgressBar();
        return;
    }
    if (reader == nullptr) reader = std::make_unique<ObjectReader>(*midiState);
    {
        const juce::ScopedLock sl(midiState->stateLock);
        midiState->receiveToFifo = true;
    }
    reader->Reset(1);
}

void WriteSnd::hideProgressBar()
{
    {
        const juce::ScopedLock sl(midiState->stateLock);
        midiState->receiveToFifo = false;
    }
    reader.reset();
}

void WriteSnd::paint(juce::Graphics& g)
{
    g.fillAll(juce::Colour(0xcc221e1f));
    auto& look = midiState->feelAndLook;
    look.MakeRackPanelSEL(g, 50, 50, getWidth() - 100, 690, 0xff161616);
    const auto gb = grid->getBounds();
    look.MakeRamka(g, gb.getX(), gb.getY(), gb.getWidth(), gb.getHeight());
    const auto lb = lcd.getBounds();
    look.MakeLCDFrame(g, lb.getX(), lb.getY(), lcdFrameWidth, lcdFrameHeight, lb.getWidth(), lb.getHeight());
    for (auto* b : buttons) b->DropShadow(g, 0, 0, 2, 3);
    g.setColour(juce::Colour(0xffaaaaaa));
    g.setFont(juce::Font(13.0f, juce::Font::bold));
    g.drawText("Destination:", gb.getX() + 4, gb.getY() - 25, 100, 20, juce::Justification::topLeft, true);
}
