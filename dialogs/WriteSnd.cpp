#include "WriteSnd.h"

#include "ProgBar.h"
#include "base/EventCodes.h"
#include "base/ObjType.h"
#include "base/OwnSysEx.h"
#include "base/WindowButtons.h"
#include "link/MidiCntrState.h"
#include "model/QN8Class.h"
#include "protocol/FIFO_Class.h"

#include <algorithm>
#include <span>
#include <utility>

namespace
{
constexpr int writeId = 1111;
constexpr int cancelId = 1113;
constexpr int renameId = 502;
constexpr int mainCategoryId = 503;
constexpr int subCategoryId = 505;
constexpr int nameChars = 16;
// An image's name field, and where a program keeps its categories.
constexpr int storedNameBytes = 20;
constexpr int mainCategoryByte = 30, subCategoryByte = 31;
constexpr int firstUserId = 1025, lastUserId = 2048;
constexpr int statusGap = 16, statusLineHeight = 18;

juce::String AskingText(int id)
{
    return "Asking the instrument what ID# " + juce::String(id) + " holds ...";
}

// The bytes of an image from `from` to `to`, as far as it reaches.
std::span<const char> Bytes(const juce::MemoryBlock& b, size_t from, size_t to)
{
    const auto* data = static_cast<const char*>(b.getData());
    return {data + std::min(from, b.getSize()), data + std::min(to, b.getSize())};
}

juce::String NothingWrittenText(int id)
{
    return "No answer from the instrument: nothing written to ID# " + juce::String(id);
}
} // namespace

WriteSnd::WriteSnd(MidiCntrState& state, int mode, int item, int ch)
    : midiState(&state), writeMode(mode), channel(ch)
{
    for (auto [caption, id] :
         {std::pair<const char*, int>{"WRITE", writeId}, {"CANCEL", cancelId}, {"RENAME", renameId}})
        addChildComponent(buttons.add(new ZivBut(caption, id, ZivButCentred, false, 12.0f)));
    addChildComponent(lcd);
    // Every press the dialog takes counts for the run; WRITE's answer.
    presses.AnswerWith(*buttons[0]);
    addMouseListener(&presses, true);

    if (isProgram())
    {
        addChildComponent(
            buttons.add(new ZivBut("Main  Category", mainCategoryId, ZivButCentred, false, 12.0f)));
        addChildComponent(
            buttons.add(new ZivBut("Sub  Category", subCategoryId, ZivButCentred, false, 12.0f)));
    }
    auto& holder = bank();
    grid = std::make_unique<WriteGrid>(holder, *midiState, bankType());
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
                isProgram() ? holder.GetObjName(item) : midiState->qn8.multiEdit->Common().GETNAME();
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
    statusLabel.setJustificationType(juce::Justification::topLeft);
    addChildComponent(statusLabel);
}

WriteSnd::~WriteSnd()
{
    stopTimer();
    // The answer still on its way is no later ask's.
    if (askingId != 0 && reader != nullptr) midiState->GiveUpAsk();
    {
        const juce::ScopedLock sl(midiState->stateLock);
        midiState->qn8.fifo->removeChangeListener(this);
    }
    closeRenameBox();
    if (reader != nullptr) hideProgressBar();
    grid->removeChangeListener(this);
    lcd.removeChangeListener(this);
    for (auto* b : buttons) b->removeChangeListener(this);
    removeMouseListener(&presses);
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
    // Beside the list, under the display's buttons: the longest question
    // (a name of twenty wide letters) takes two of its three lines.
    const int left = lcd.getX() - (lcdFrameWidth - lcd.getWidth()) / 2;
    statusLabel.setBounds(left, buttons.getLast()->getBottom() + statusGap, grid->getX() - statusGap - left,
                          3 * statusLineHeight);
    // A number another instance stored into is asked about last.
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
    // The number stored into stays until its read-back ends.
    if (storingId != 0) return;
    offering = true;
    // An answer still on its way leads on to the offer.
    if (askingId == 0) OfferNext();
}

void WriteSnd::OfferNext()
{
    const int id = NextCandidate();
    grid->ShowItem(id);
    lcd.Set_Num(id);
    if (grid->SlotAt(id).holds == InstrumentSlots::Holds::unknown)
    {
        Ask(id);
        return;
    }
    offering = false;
    if (toldId != 0) statusLabel.setVisible(false);
    ResumeWrite();
}

int WriteSnd::NextCandidate() const
{
    const juce::ScopedLock sl(midiState->stateLock);
    const auto& holder = bank();
    const auto& seen = midiState->seenSlots;
    // The bank's notes only order the asking: a slot they say is taken is
    // asked about after every slot they leave empty.
    int noted = 0;
    for (int n = firstUserId; n <= lastUserId; ++n)
    {
        if (seen.At(bankType(), n).holds == InstrumentSlots::Holds::object) continue;
        if (!holder.ItemExists(n)) return n;
        if (noted == 0) noted = n;
    }
    // Every slot holds an object: the first is offered, and WRITE names it.
    return noted != 0 ? noted : firstUserId;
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
        // The client may have stopped after the reader last took what it
        // handed over: the reader takes the rest in (and saves the banks)
        // before the outcome is read and the reader goes.
        reader->changeListenerCallback(source);
        if (askingId != 0)
        {
            AskEnded(askingId);
            return;
        }
        const bool refused = reader->readBackRefused;
        const auto returned = reader->returned;
        const auto returnedName = reader->objName.trim();
        hideProgressBar();
        StoreEnded(std::exchange(storingId, 0), refused, returned, returnedName);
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
            WritePressed(false);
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
    if (value == lcd.number && !offering) return;
    // The user's choice ends the search for a number to offer; a WRITE that
    // waited for it, or for an answer about another slot, is not carried
    // over to this one. The question of another slot is taken back.
    offering = false;
    writeWaiting = WriteWait::none;
    if (value != confirmedId) confirmedId = 0;
    if (value != toldId) statusLabel.setVisible(false);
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
        // The rename box's OK or Cancel is a press of the dialog's.
        presses.Took(juce::Time::currentTimeMillis());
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
    presses.MenuOpened(*this);
    grid->CategoryPopUp_M(ParDes::setLAF(),
                          [this](int index)
                          {
                              presses.MenuClosed();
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
    presses.MenuOpened(*this);
    grid->CategoryPopUp_S(main, ParDes::setLAF(),
                          [this](int index)
                          {
                              presses.MenuClosed();
                              if (index < 0) return;
                              lcd.Set_Cat_S(index);
                              midiState->SEND_NRPN_ANY(static_cast<juce::uint8>(channel), 1, 0, 0, 0, 1,
                                                       index);
                          });
}

void WriteSnd::WriteObject()
{
    WritePressed(true);
}

void WriteSnd::WritePressed(bool byCall)
{
    const auto now = juce::Time::currentTimeMillis();
    answering = byCall ? presses.Press(now, 1) : presses.Pressed(now);
    Write(false);
}

void WriteSnd::ResumeWrite()
{
    const auto wait = std::exchange(writeWaiting, WriteWait::none);
    if (wait != WriteWait::none) Write(wait == WriteWait::unseen);
}

void WriteSnd::Write(bool unseen, bool bufferRead)
{
    const int id = lcd.number;
    const auto name = lcd.objName;
    // The instrument would store blanks.
    if (name.trim().isEmpty())
    {
        Tell(0, "The name is empty: RENAME to give one");
        return;
    }
    if (writeAction == infoAction)
    {
        // Only the channel's edit buffer takes the parts: nothing stored is replaced.
        if (isProgram()) midiState->Write_PROGRAM_INFOVPT(id, channel, name);
        return;
    }
    if (writeAction != storeAction || storingId != 0 || readingBuffer || TakenMeanwhile(id)) return;
    // WRITE while the number to offer is asked for stores under it.
    if (offering)
    {
        writeWaiting = WriteWait::unseen;
        return;
    }
    // The question stands until a press made on purpose answers it.
    if (confirmedId == id && !answering) return;
    if (confirmedId != id)
    {
        const auto slot = grid->SlotAt(id);
        // An answer about the slot still being taken in is not yet in the
        // list: the WRITE waits for it as for one not known.
        if (slot.holds == InstrumentSlots::Holds::unknown || askingId == id)
        {
            writeWaiting = WriteWait::unseen;
            if (askingId == 0)
                Ask(id);
            else
                Tell(id, AskingText(id));
            return;
        }
        // The list named the object before this WRITE: it is replaced. One
        // found only now, or never named, is named first.
        if (slot.holds == InstrumentSlots::Holds::object && (unseen || slot.name.isEmpty()))
        {
            const auto what = slot.name.isNotEmpty() ? " holds " + slot.name : juce::String(" is taken");
            Question(id, "ID# " + juce::String(id) + what + ": WRITE again to replace it");
            return;
        }
    }
    // The client still waits for an answer about another slot: the store
    // and its read-back follow it.
    if (askingId != 0)
    {
        writeWaiting = WriteWait::seen;
        return;
    }
    // What the instrument stores is its edit buffer, as it is now.
    if (!bufferRead)
    {
        ReadBuffer(unseen);
        return;
    }
    Store(id, name);
}

void WriteSnd::ReadBuffer(bool unseen)
{
    readingBuffer = true;
    readUnseen = unseen;
    readId = lcd.number;
    // The edit named. What a read under way of the object chosen here
    // brings is what the user chose, no change; another read under way is
    // compared with what the screens showed before it.
    shown.reset();
    if (!midiState->ReadingChoice(isProgram() ? channel : -1)) shown = Sending(lcd.objName, true);
    readSince = juce::Time::currentTimeMillis();
    readHeard = midiState->sysExHeard.load();
    Tell(readId, "Asking the instrument what " +
                     (isProgram() ? "channel " + juce::String(channel + 1) : juce::String("the setup")) +
                     " holds now ...");
    if (isProgram())
        midiState->ReadWhatChannelHolds(channel);
    else
        midiState->ReadWhatSetupHolds();
    startTimer(readPollMs);
}

void WriteSnd::BufferRead()
{
    const bool reading = isProgram() ? midiState->ChannelBeingRead(channel) : midiState->SetupBeingRead();
    if (const auto heard = midiState->sysExHeard.load(); heard != readHeard)
    {
        readHeard = heard;
        readSince = juce::Time::currentTimeMillis();
    }
    if (reading && juce::Time::currentTimeMillis() - readSince < readTimeoutMs) return;
    stopTimer();
    readingBuffer = false;
    const int id = lcd.number;
    if (reading)
    {
        Tell(id, NothingWrittenText(id));
        return;
    }
    const auto now = Sending(lcd.objName);
    const auto tail = [](const juce::MemoryBlock& b) { return Bytes(b, storedNameBytes, b.getSize()); };
    // An empty buffer, or not the edit named: the dialog says what it holds.
    if (now.getSize() <= static_cast<size_t>(nameChars) ||
        (shown && (now.getSize() != shown->getSize() || !std::ranges::equal(tail(now), tail(*shown)))))
    {
        Renew(id);
        return;
    }
    if (toldId == readId) statusLabel.setVisible(false);
    // Another number chosen meanwhile: the WRITE is not carried over to it.
    if (id == readId) Write(readUnseen, true);
}

void WriteSnd::Renew(int id)
{
    struct Held
    {
        bool any;
        juce::String name;
        int mainCategory, subCategory;
    };
    const auto held = midiState->road.Read(
        [&]
        {
            if (isProgram())
            {
                const auto* buffer = ChannelBuffer();
                return buffer == nullptr ? Held{false, {}, 0, 0}
                                         : Held{true, buffer->GETNAME().trim(), buffer->getCategory_M(),
                                                buffer->getCategory_S()};
            }
            const auto& setup = *midiState->qn8.multiEdit;
            return Held{!setup.image.GetData().isEmpty(), setup.Common().GETNAME().trim(), 0, 0};
        });
    const auto where = isProgram() ? "Channel " + juce::String(channel + 1) : juce::String("The setup");
    if (!held.any)
    {
        Tell(id, where + " holds nothing on the instrument: nothing written to ID# " + juce::String(id));
        return;
    }
    lcd.Set_Name(held.name);
    if (isProgram())
    {
        lcd.Set_Cat_M(held.mainCategory, DataMBHolderClass::CategoryPrg_M(held.mainCategory));
        lcd.Set_Cat_S(held.subCategory);
    }
    Question(id,
             where + " changed on the instrument and now holds " + held.name + ": WRITE again to store that");
}

void WriteSnd::Store(int id, const juce::String& name)
{
    confirmedId = 0;
    storingId = id;
    sent = Sending(name);
    midiState->Write_Obj(isProgram() ? OwnSysEx::BUFR_PROGRAM : OwnSysEx::BUFR_SETUP, id,
                         isProgram() ? channel : 0, 0, 0, name);
    notConfirmed = false;
    statusLabel.setVisible(false);
    startTimer(readBackDelayMs);
}

juce::MemoryBlock WriteSnd::Sending(const juce::String& name, bool asShown) const
{
    juce::MemoryBlock image;
    {
        const juce::ScopedLock sl(midiState->stateLock);
        if (const auto* buffer = ChannelBuffer(); buffer != nullptr)
            image = buffer->image.GetData();
        else if (!isProgram() && (asShown || !midiState->qn8.multiEdit->Refilling()))
            image = midiState->qn8.multiEdit->image.GetData();
    }
    const auto field = QN8Class::fixASCname(name);
    if (image.getSize() <= static_cast<size_t>(storedNameBytes)) image.setSize(0);
    image.setSize(std::max(image.getSize(), static_cast<size_t>(nameChars)));
    image.copyFrom(field.getData(), 0, static_cast<size_t>(nameChars));
    // The categories picked here went to the instrument's edit buffer alone.
    if (isProgram() && image.getSize() > static_cast<size_t>(subCategoryByte))
    {
        image[static_cast<size_t>(mainCategoryByte)] = static_cast<char>(lcd.mainCat);
        image[static_cast<size_t>(subCategoryByte)] = static_cast<char>(lcd.subCat);
    }
    return image;
}

void WriteSnd::StoreEnded(int id, bool refused, const juce::MemoryBlock& returned,
                          const juce::String& returnedName)
{
    const auto number = juce::String(id);
    const bool named =
        !refused && std::ranges::equal(Bytes(returned, 0, nameChars), Bytes(sent, 0, nameChars));
    // Only the name is known of an edit buffer this run has not read.
    const bool whole = sent.getSize() <= static_cast<size_t>(nameChars) ||
                       (returned.getSize() == sent.getSize() &&
                        std::ranges::equal(Bytes(returned, storedNameBytes, returned.getSize()),
                                           Bytes(sent, storedNameBytes, sent.getSize())));
    if (named && whole)
    {
        post(MakeEventWord(EventCodes::written, 0, writeMode, 0, id));
        return;
    }
    // The edit stays in the editor and on the channel, for another WRITE.
    notConfirmed = true;
    if (refused || returned.isEmpty())
        Tell(id, "Not confirmed: the instrument did not return ID# " + number);
    else if (!named)
        Tell(id, "Not stored: ID# " + number + " holds " +
                     (returnedName.isNotEmpty() ? returnedName : juce::String("another object")) +
                     ", not the edit, which stays here");
    else
        Tell(id,
             "Not confirmed: ID# " + number + " came back with other values than the edit, which stays here");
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
    // Told by name: the next WRITE replaces it.
    Question(id, "ID# " + juce::String(id) + " now holds " + name + ": WRITE again to replace it");
    return true;
}

void WriteSnd::Question(int id, const juce::String& text)
{
    confirmedId = id;
    presses.Asked(juce::Time::currentTimeMillis());
    Tell(id, text);
}

void WriteSnd::Tell(int id, const juce::String& text)
{
    toldId = id;
    statusLabel.setText(text, juce::dontSendNotification);
    statusLabel.setVisible(true);
}

void WriteSnd::Ask(int id)
{
    askingId = id;
    Tell(id, AskingText(id));
    // Nothing can answer without a port to ask through.
    if (!midiState->MidiOutOpen())
    {
        AskEnded(id);
        return;
    }
    // The object protocol's answers reach the client whatever the route of
    // the other own messages: the edit buffers' dumps still land meanwhile.
    reader = std::make_unique<ObjectReader>(*midiState);
    reader->Reset(0);
    midiState->Ask_Stored_Obj(isProgram() ? OwnSysEx::BUFR_PROGRAM : OwnSysEx::BUFR_SETUP, id);
    askHeard = midiState->sysExHeard.load();
    startTimer(askTimeoutMs);
}

void WriteSnd::AskEnded(int id)
{
    stopTimer();
    hideProgressBar();
    askingId = 0;
    grid->repaint();
    const bool answered = grid->SlotAt(id).holds != InstrumentSlots::Holds::unknown;
    if (offering)
    {
        if (answered)
        {
            OfferNext();
            return;
        }
        offering = false;
        Tell(id, std::exchange(writeWaiting, WriteWait::none) != WriteWait::none
                     ? NothingWrittenText(id)
                     : "No answer from the instrument: what ID# " + juce::String(id) + " holds is not known");
        return;
    }
    if (toldId == id) statusLabel.setVisible(false);
    if (writeWaiting == WriteWait::none) return;
    if (!answered && id == lcd.number)
    {
        writeWaiting = WriteWait::none;
        Tell(id, NothingWrittenText(id));
        return;
    }
    ResumeWrite();
}

void WriteSnd::timerCallback()
{
    if (readingBuffer)
    {
        BufferRead();
        return;
    }
    if (askingId != 0)
    {
        // The timer goes on while the instrument still answers something.
        if (const auto heard = midiState->sysExHeard.load(); heard != askHeard)
        {
            askHeard = heard;
            return;
        }
        stopTimer();
        midiState->GiveUpAsk();
        AskEnded(askingId);
        return;
    }
    stopTimer();
    midiState->Get_Written_Obj(isProgram() ? OwnSysEx::BUFR_PROGRAM : OwnSysEx::BUFR_SETUP, storingId);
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
