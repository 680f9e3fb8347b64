#include <benchmark/benchmark.h>

#include "AppendText.h"
#include "model/DataMBHolderClass.h"
#include "widgets/KitLookAndFeel.h"
#include "widgets/LCD_Comp.h"
#include "widgets/ZivGrid.h"

namespace
{
// A full program bank of 2304 slots: named programs of about 1 KB across
// the 21 main categories, every ninth slot empty.
DataMBHolderClass& fullProgramBank()
{
    static DataMBHolderClass holder = []
    {
        juce::MemoryBlock bank;
        appendText(bank, "Prog*Bank>");
        // Slot 2305 stays empty: it bounds the last program.
        for (int n = 1; n <= 2305; ++n)
        {
            const juce::String number = juce::String(n).paddedLeft('0', 4);
            appendText(bank, "Prog*Dat*>" + number + "Prog_Dat*>");
            if (n % 9 != 0 && n <= 2304)
            {
                juce::MemoryBlock item(1000, true);
                const juce::String name = ("Program " + number + "          ").substring(0, 20);
                item.copyFrom(name.toRawUTF8(), 0, 20);
                item[30] = static_cast<char>(n % 21);
                item[31] = static_cast<char>(n % 4);
                bank.append(item.getData(), item.getSize());
            }
            appendText(bank, "<Prog_Dat*<Prog*Dat*" + number);
        }
        appendText(bank, "<Prog*Bank");
        DataMBHolderClass h;
        h.Set_Data(138, bank, 1, 2304, true);
        return h;
    }();
    return holder;
}

void configure(ZivGrid& grid)
{
    grid.Initialize({50, 180, 0, 0});
    grid.InitializeProp(128, 34, 2);
    grid.LoadColorSet(0);
    grid.setPosition(0, 0, 274, 612);
    grid.SetParams(11, 0);
}

// Populate of every list mode on the full bank: (mode, value).
void BM_GridPopulate(benchmark::State& state)
{
    auto& bank = fullProgramBank();
    ZivGrid grid(bank);
    configure(grid);
    const int mode = static_cast<int>(state.range(0)), value = static_cast<int>(state.range(1));
    for (auto _ : state)
    {
        grid.Populate(mode, value);
        benchmark::DoNotOptimize(grid.rows);
    }
    state.counters["rows"] = grid.rows;
}
BENCHMARK(BM_GridPopulate)
    ->Args({0, 0})
    ->Args({1, 0})
    ->Args({1, 1})
    ->Args({1, 100})
    ->Args({2, 9})
    ->Args({3, 0})
    ->Args({4, 0})
    ->Unit(benchmark::kMicrosecond);

// One paint of the write dialog's full grid (18 rows) scrolled into the
// bank, as the screen's repaint draws it.
void BM_GridPaint(benchmark::State& state)
{
    KitLookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    {
        auto& bank = fullProgramBank();
        ZivGrid grid(bank);
        configure(grid);
        grid.Populate(0, 0);
        grid.SelectItem(1203, false);
        juce::Image target(juce::Image::RGB, 274, 612, true);
        int step = 0;
        for (auto _ : state)
        {
            grid.SuV_Move(1000 + (step++ % 50));
            juce::Graphics g(target);
            grid.paintEntireComponent(g, false);
        }
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
BENCHMARK(BM_GridPaint)->Unit(benchmark::kMicrosecond);

// One paint of the program browser's display.
void BM_DisplayPaint(benchmark::State& state)
{
    KitLookAndFeel look;
    juce::LookAndFeel::setDefaultLookAndFeel(&look);
    {
        LCD_Comp lcd(LCD_PRG, 280, 150);
        lcd.Set_LCD(1203, 2, 1, "Program 1203", "", "Ch. 1", "MORF");
        juce::Image target(juce::Image::RGB, 280, 150, true);
        for (auto _ : state)
        {
            juce::Graphics g(target);
            lcd.paintEntireComponent(g, false);
        }
    }
    juce::LookAndFeel::setDefaultLookAndFeel(nullptr);
}
BENCHMARK(BM_DisplayPaint)->Unit(benchmark::kMicrosecond);
} // namespace
