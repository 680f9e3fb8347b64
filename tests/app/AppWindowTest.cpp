#include <gtest/gtest.h>
#include <juce_gui_basics/juce_gui_basics.h>

#include <cstdlib>

// Starts the real application on a virtual X server (scripts/app-shot.sh):
// its window stands at x 100, y 0 with 1024 by 768 pixels, shows the splash
// and then the frame, and the quit window button ends it with status 0.
TEST(AppWindow, StartsShowsTheSplashAndQuitsThroughTheWindowButton)
{
    const auto testBinary = juce::File::getSpecialLocation(juce::File::currentExecutableFile);
    const auto app = testBinary.getParentDirectory().getParentDirectory().getChildFile("VelmoranCadraQS");
    const auto script =
        juce::File(__FILE__).getParentDirectory().getParentDirectory().getParentDirectory().getChildFile(
            "scripts/app-shot.sh");
    if (!app.existsAsFile()) GTEST_SKIP() << "the application is not built in this configuration";
    if (std::system("command -v xvfb-run xdotool xwd convert >/dev/null 2>&1") != 0)
        GTEST_SKIP() << "xvfb-run, xdotool, xwd or convert missing";

    juce::TemporaryFile picture(".png");
    const auto command = "bash " + script.getFullPathName().quoted() + " " + app.getFullPathName().quoted() +
                         " " + picture.getFile().getFullPathName().quoted();
    ASSERT_EQ(std::system(command.toRawUTF8()), 0);

    const auto shot = juce::ImageFileFormat::loadFrom(picture.getFile());
    ASSERT_TRUE(shot.isValid());
    EXPECT_EQ(shot.getWidth(), 1024);
    EXPECT_EQ(shot.getHeight(), 384);
    // The splash half and the frame half differ.
    int differing = 0;
    for (int y = 0; y < 384; y += 8)
        for (int x = 0; x < 512; x += 8)
            if (shot.getPixelAt(x, y) != shot.getPixelAt(x + 512, y)) ++differing;
    EXPECT_GT(differing, 1000);
}
