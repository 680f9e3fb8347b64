#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

// Every test process brings up JUCE's message manager once, so components,
// change broadcasters and timers behave as they do in the application.
int main(int argc, char** argv)
{
    testing::InitGoogleTest(&argc, argv);
    juce::ScopedJuceInitialiser_GUI juce;
    return RUN_ALL_TESTS();
}
