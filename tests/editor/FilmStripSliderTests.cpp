/*
 * Checks FilmStripSlider through its public calls, a test-access helper and simulated mouse input:
 * which strip frame a value draws, the value texts and status messages it sends, how presses with
 * alt, ctrl or the right button are handled, which pop-up menu opens and what a choice from it
 * does. Most drawing tests build a strip of solid frames, each with its own colour, and compare a
 * 1:1 snapshot with one frame's colour. Mouse tests place a knob inside a parent through
 * KnobInParent and count listener calls with ListenerCounts. Tests that open menus dismiss them
 * afterwards, through KnobFixture's destructor or directly.
 */
#include "editor/FilmStripSlider.h"
#include "engine/KorvelVelmoraAudioProcessor.h"
#include "helpers/FilmStripSliderTestAccess.h"
#include "helpers/ActionRecorder.h"
#include "helpers/MenuInspection.h"
#include "helpers/MessagePump.h"
#include "helpers/ShownMenuRecorder.h"
#include "helpers/SimulatedMouse.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using Access = FilmStripSliderTestAccess;
using Lines = std::vector<std::string>;

namespace
{
    //==============================================================================
    /** Frame i of a test strip is filled with one colour that no other frame has. */
    juce::Colour frameColour (int frame)
    {
        // Red alone equals the frame number, so frames 0 to 255 each differ from all others; alpha
        // is full, so snapshot pixels can be compared exactly.
        return juce::Colour ((juce::uint8) frame, (juce::uint8) (255 - frame), (juce::uint8) ((frame * 37) & 0xff));
    }

    // Returns a cleared ARGB image with the frames side by side or stacked, frame i filled with
    // frameColour (i) at offset i times the frame size; for example 10 horizontal frames of 12 x 9
    // make a 120 x 9 strip with frame 4 starting at x 48.
    juce::Image makeStrip (int numFrames, int frameWidth, int frameHeight, bool horizontal)
    {
        juce::Image strip (juce::Image::ARGB, horizontal ? frameWidth * numFrames : frameWidth,
                           horizontal ? frameHeight : frameHeight * numFrames, true);
        juce::Graphics g (strip);

        for (int i = 0; i < numFrames; ++i)
        {
            g.setColour (frameColour (i));

            if (horizontal)
                g.fillRect (i * frameWidth, 0, frameWidth, frameHeight);
            else
                g.fillRect (0, i * frameHeight, frameWidth, frameHeight);
        }

        return strip;
    }

    /** Sets a slider up as the editor sets up its knobs (no text box), with a range of 0..1
        that does not round the value. */
    void configure (FilmStripSlider& slider, int width, int height)
    {
        // With vertical drag and no text box, the strip is the only thing drawn in the component,
        // so a snapshot shows just the chosen frame.
        slider.setSliderStyle (juce::Slider::RotaryVerticalDrag);
        slider.setTextBoxStyle (juce::Slider::NoTextBox, false, 0, 0);
        // An interval of 0 keeps values such as 0.999 or 1/64 - 1e-9 from being snapped, which the
        // frame-boundary cases depend on.
        slider.setRange (0.0, 1.0, 0.0);
        slider.setSize (width, height);
    }

    juce::Image snapshot (juce::Component& c)
    {
        // Scale 1.0 keeps the snapshot one pixel per component pixel, so a 12 x 9 control gives a
        // 12 x 9 image.
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f);
    }

    /** Saves a snapshot for a person to look at when VELMORA_SNAPSHOT_DIR names a folder. */
    void keepForInspection (const juce::Image& image, const juce::String& name)
    {
        // With the variable unset or empty nothing is written, so ordinary runs leave no files
        // behind.
        const auto folder = juce::SystemStats::getEnvironmentVariable ("VELMORA_SNAPSHOT_DIR", {});

        if (folder.isEmpty())
            return;

        juce::File file (juce::File (folder).getChildFile (name + ".png"));
        // FileOutputStream writes after the existing content of a file, so an older snapshot is
        // deleted first to keep the PNG readable.
        file.deleteFile();
        juce::FileOutputStream out (file);
        juce::PNGImageFormat().writeImageToStream (image, out);
    }

    /** How many pixels of the image differ from the colour. */
    int pixelsNotOfColour (const juce::Image& image, juce::Colour colour)
    {
        // Compares colours exactly: a single blended edge pixel makes the count nonzero, which is
        // why the frame tests draw frames at the control's own size.
        int count = 0;

        for (int y = 0; y < image.getHeight(); ++y)
            for (int x = 0; x < image.getWidth(); ++x)
                if (image.getPixelAt (x, y) != colour)
                    ++count;

        return count;
    }

    /** Counts what the slider tells its listeners. */
    struct ListenerCounts : public juce::Slider::Listener
    {
        // Registers in the constructor and unregisters in the destructor, so it must be destroyed
        // before the slider; declaring it after the slider in a test gives that order.
        explicit ListenerCounts (juce::Slider& s) : slider (s) { slider.addListener (this); }
        ~ListenerCounts() override { slider.removeListener (this); }

        // Counts every value notification; a press that only opens and closes a gesture leaves
        // this at zero.
        void sliderValueChanged (juce::Slider*) override  { ++valueChanges; }
        void sliderDragStarted (juce::Slider*) override   { ++dragStarts; }
        void sliderDragEnded (juce::Slider*) override     { ++dragEnds; }

        juce::Slider& slider;
        int valueChanges = 0, dragStarts = 0, dragEnds = 0;
    };

    /** A knob set up as the editor sets up its knobs, with a strip of solid frames, in a
        parent that places it away from the parent's corner. */
    struct KnobInParent
    {
        // The knob sits at (30, 40) in a 200 x 200 parent, is 60 x 70 with 65 stacked frames, has
        // value 0.8 and a double-click value of 0.25; the press and status tests check for these
        // numbers, e.g. 0.25 after an alt reset.
        KnobInParent()
        {
            parent.setSize (200, 200);
            parent.addAndMakeVisible (knob);
            configure (knob, 60, 70);
            knob.setTopLeftPosition (30, 40);
            knob.setDoubleClickReturnValue (true, 0.25);
            knob.setFilmStrip (makeStrip (65, 60, 70, false), 65, false);
            // dontSendNotification keeps this setup from producing any listener call or message.
            knob.setValue (0.8, juce::dontSendNotification);
        }

        // Centre in the parent's coordinates, (60, 75), since SimulatedMouse is given the parent
        // rather than the knob.
        juce::Point<float> knobCentre() const { return knob.getBounds().getCentre().toFloat(); }

        // Declared first, so it is built before the parent and knob and destroyed after them.
        ShownMenuRecorder menus;
        juce::Component parent;
        FilmStripSlider knob { {} };
    };

    struct KnobFixture : public ::testing::Test,
                         public KnobInParent
    {
        // Closes any menu still open so that none outlasts the knob it belongs to or reaches into
        // the next test.
        ~KnobFixture() override
        {
            MenuInspection::dismissAll();
        }
    };

    // Button states for press events; alt, ctrl and shift are flags added with withFlags.
    const auto left = juce::ModifierKeys (juce::ModifierKeys::leftButtonModifier);
    const auto right = juce::ModifierKeys (juce::ModifierKeys::rightButtonModifier);
    const auto alt = juce::ModifierKeys::altModifier;
    const auto ctrl = juce::ModifierKeys::ctrlModifier;
    const auto shift = juce::ModifierKeys::shiftModifier;
}

//==============================================================================
// Which frame a value shows, drawn into a control of exactly one frame's size.

struct FrameCase
{
    const char* name;
    int numFrames;
    bool horizontal;
    double value;
    int expectedFrame;
};

// Lets GoogleTest show a case by its name in failure messages.
static void PrintTo (const FrameCase& c, std::ostream* os) { *os << c.name; }

class FilmStripFrameChoice : public ::testing::TestWithParam<FrameCase> {};

// The frame is the value's proportion of the range times (numFrames - 1), truncated: 0.5 of 65
// frames gives 32, 0.5 of 128 frames gives 63.5 and so 63, and 1/64 - 1e-9 of 65 frames gives just
// under 1 and so frame 0.
TEST_P (FilmStripFrameChoice, DrawsTheTruncatedFrameOneToOne)
{
    const auto& c = GetParam();
    // Control and frame share one size, so no scaling blends neighbouring colours and every pixel
    // must match.
    constexpr int frameWidth = 12, frameHeight = 9;

    FilmStripSlider slider ({});
    configure (slider, frameWidth, frameHeight);
    slider.setFilmStrip (makeStrip (c.numFrames, frameWidth, frameHeight, c.horizontal), c.numFrames, c.horizontal);
    slider.setValue (c.value, juce::dontSendNotification);

    const auto image = snapshot (slider);

    // The red of the top-left pixel names the frame actually drawn, since frameColour sets red to
    // the frame number.
    EXPECT_EQ (pixelsNotOfColour (image, frameColour (c.expectedFrame)), 0)
        << c.name << ": expected every pixel from frame " << c.expectedFrame
        << ", the top-left pixel has red " << (int) image.getPixelAt (0, 0).getRed();
}

INSTANTIATE_TEST_SUITE_P (Cases, FilmStripFrameChoice, ::testing::Values (
    FrameCase { "knob_minimum", 65, false, 0.0, 0 },
    FrameCase { "knob_half", 65, false, 0.5, 32 },
    FrameCase { "knob_just_below_maximum", 65, false, 0.999, 63 },
    FrameCase { "knob_maximum", 65, false, 1.0, 64 },
    FrameCase { "knob_just_below_second_frame", 65, false, 1.0 / 64.0 - 1.0e-9, 0 },
    FrameCase { "knob_exactly_second_frame", 65, false, 1.0 / 64.0, 1 },
    FrameCase { "fader_half", 128, false, 0.5, 63 },
    FrameCase { "fader_one_percent", 128, false, 0.01, 1 },
    FrameCase { "fader_maximum", 128, false, 1.0, 127 },
    FrameCase { "horizontal_minimum", 10, true, 0.0, 0 },
    FrameCase { "horizontal_half", 10, true, 0.5, 4 },
    FrameCase { "horizontal_maximum", 10, true, 1.0, 9 },
    FrameCase { "single_frame", 1, false, 0.7, 0 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// In the range -24..24, value 0 lies at proportion 0.5 and picks frame 32 of 65; -24 lies at
// proportion 0 and picks frame 0.
TEST (FilmStripSlider, FrameChoiceFollowsTheSliderRangeNotZeroToOne)
{
    FilmStripSlider slider ({});
    configure (slider, 4, 4);
    slider.setRange (-24.0, 24.0, 0.0);
    slider.setFilmStrip (makeStrip (65, 4, 4, false), 65, false);

    slider.setValue (0.0, juce::dontSendNotification);
    EXPECT_EQ (pixelsNotOfColour (snapshot (slider), frameColour (32)), 0);

    slider.setValue (-24.0, juce::dontSendNotification);
    EXPECT_EQ (pixelsNotOfColour (snapshot (slider), frameColour (0)), 0);
}

TEST (FilmStripSlider, FaderStripOfTheEditorGivesFramesOfTheControlSize)
{
    // The faders' strip: 29 x 14848 with 128 frames one above the other.
    FilmStripSlider fader ({});
    // 116 pixels per frame: 128 frames of 116 make the strip's 14848-pixel height.
    configure (fader, 29, 116);
    fader.setFilmStrip (makeStrip (128, 29, 116, false), 128, false);

    // frame / 127.0 is the value whose proportion times 127 lands back on that frame, from the
    // first to the last.
    for (const int frame : { 0, 1, 63, 100, 127 })
    {
        fader.setValue (frame / 127.0, juce::dontSendNotification);
        const auto image = snapshot (fader);

        EXPECT_EQ (pixelsNotOfColour (image, frameColour (frame)), 0) << "frame " << frame;

        if (frame == 63)
            keepForInspection (image, "fader-frame-63");
    }
}

TEST (FilmStripSlider, HorizontalStripStartsTheLastFrameWhereItLies)
{
    // 640 x 64 with 10 frames: frames of 64 x 64, the last one starting at x 576.
    juce::Image strip (juce::Image::ARGB, 640, 64, true);
    {
        juce::Graphics g (strip);
        g.setColour (juce::Colours::red);
        g.fillRect (0, 0, 640, 64);
        g.setColour (juce::Colours::blue);
        g.fillRect (576, 0, 64, 64);
        g.setColour (juce::Colours::green);
        g.fillRect (576, 0, 1, 64);   // the first column of the last frame only
    }

    FilmStripSlider slider ({});
    configure (slider, 64, 64);
    // Frame i of a horizontal strip starts at i times 64, so frame 9 starts at 576.
    slider.setFilmStrip (strip, 10, true);

    slider.setValue (1.0, juce::dontSendNotification);
    auto image = snapshot (slider);
    // Green only in column 0 and blue in the columns after it show that the drawn area starts
    // exactly at x 576, not a pixel to either side.
    EXPECT_EQ (image.getPixelAt (0, 10), juce::Colours::green);
    EXPECT_EQ (image.getPixelAt (1, 10), juce::Colours::blue);
    EXPECT_EQ (image.getPixelAt (63, 63), juce::Colours::blue);

    slider.setValue (0.0, juce::dontSendNotification);
    image = snapshot (slider);
    // At 0 the first frame, lying wholly in the red area, fills the control.
    EXPECT_EQ (pixelsNotOfColour (image, juce::Colours::red), 0);
}

// An 8 x 6 frame drawn into a 40 x 30 control is scaled five times in each direction.
TEST (FilmStripSlider, FrameIsScaledIntoTheWholeControl)
{
    FilmStripSlider slider ({});
    configure (slider, 40, 30);
    slider.setFilmStrip (makeStrip (65, 8, 6, false), 65, false);
    slider.setValue (0.5, juce::dontSendNotification);

    const auto image = snapshot (slider);
    keepForInspection (image, "knob-scaled-frame-32");

    // Away from the edges, where smoothing may pick up a neighbouring frame, the frame fills the control.
    for (const auto& p : { juce::Point<int> (20, 15), juce::Point<int> (5, 5), juce::Point<int> (34, 24) })
        EXPECT_EQ (image.getPixelAt (p.x, p.y), frameColour (32)) << "at " << p.x << "," << p.y;
}

// Without a strip, and after a null image replaces one, the control draws nothing; giving the
// strip again brings drawing back, so a null strip only clears the current one.
TEST (FilmStripSlider, DrawsNothingWithoutAStripOrAfterANullOne)
{
    FilmStripSlider slider ({});
    configure (slider, 12, 9);
    slider.setValue (0.5, juce::dontSendNotification);

    EXPECT_EQ (pixelsNotOfColour (snapshot (slider), juce::Colours::transparentBlack), 0) << "before any strip";

    const auto strip = makeStrip (65, 12, 9, false);
    slider.setFilmStrip (strip, 65, false);
    EXPECT_EQ (pixelsNotOfColour (snapshot (slider), frameColour (32)), 0) << "with a strip";

    slider.setFilmStrip (juce::Image(), 65, false);
    EXPECT_EQ (pixelsNotOfColour (snapshot (slider), juce::Colours::transparentBlack), 0) << "after a null strip";

    slider.setFilmStrip (strip, 65, false);
    EXPECT_EQ (pixelsNotOfColour (snapshot (slider), frameColour (32)), 0) << "with the strip again";
}

// A frame count of 0 draws nothing, while a range whose minimum equals its maximum still draws,
// showing frame 0.
TEST (FilmStripSlider, DrawsNothingForAStripWithoutFramesOrAnEmptyRange)
{
    FilmStripSlider slider ({});
    configure (slider, 12, 9);
    slider.setFilmStrip (makeStrip (65, 12, 9, false), 0, false);

    EXPECT_EQ (pixelsNotOfColour (snapshot (slider), juce::Colours::transparentBlack), 0) << "no frames";

    slider.setFilmStrip (makeStrip (65, 12, 9, false), 65, false);
    slider.setRange (0.5, 0.5, 0.0);
    EXPECT_EQ (pixelsNotOfColour (snapshot (slider), frameColour (0)), 0) << "empty range shows the first frame";
}

// juce::Image copies share their pixel data, so the slider holds the very pixels the caller drew.
TEST (FilmStripSlider, SharesThePixelsOfTheStripItIsGiven)
{
    auto strip = makeStrip (65, 4, 4, false);
    FilmStripSlider a ({}), b ({});
    a.setFilmStrip (strip, 65, false);
    b.setFilmStrip (strip, 65, false);
    // Only a is sized and checked; b just holds a second reference to the same strip.
    configure (a, 4, 4);
    a.setValue (0.0, juce::dontSendNotification);

    // Drawing into the caller's image shows up in the control: no copy was made.
    juce::Graphics (strip).fillAll (juce::Colours::orange);
    EXPECT_EQ (pixelsNotOfColour (snapshot (a), juce::Colours::orange), 0);
}

//==============================================================================
// Value texts.

TEST (FilmStripSlider, ShowsNaWithoutAParameter)
{
    // With no bound parameter the text is the fixed "na".
    FilmStripSlider slider ({});
    EXPECT_EQ (slider.getTextFromValue (0.5), "na");
}

struct ParameterTextCase { const char* name; int parameterIndex; double value; const char* text; };

static void PrintTo (const ParameterTextCase& c, std::ostream* os) { *os << c.name; }

class FilmStripParameterText : public ::testing::TestWithParam<ParameterTextCase> {};

// Binds a parameter of a fresh processor and checks that the slider's text comes from that
// parameter without setting its stored value, and that unbinding goes back to "na".
TEST_P (FilmStripParameterText, ShowsTheBoundParametersTextForTheValue)
{
    const auto& c = GetParam();
    KorvelVelmoraAudioProcessor processor;
    // juce::Array's [] gives nullptr for an index out of range, which the ASSERT catches before
    // the parameter is used.
    auto* parameter = processor.getParameters()[c.parameterIndex];
    ASSERT_NE (parameter, nullptr) << c.name;
    const float storedBefore = parameter->getValue();

    FilmStripSlider slider ({});
    slider.setParameter (parameter);

    EXPECT_EQ (slider.getTextFromValue (c.value), juce::String (c.text)) << c.name;
    EXPECT_EQ (parameter->getValue(), storedBefore) << c.name << ": showing a text must not set the parameter";

    slider.setParameter (nullptr);
    EXPECT_EQ (slider.getTextFromValue (c.value), "na") << c.name << " after detaching";
}

// The texts are those of the processor's own parameters; sweep at 0.999 reads "99%", not "100%".
INSTANTIATE_TEST_SUITE_P (Cases, FilmStripParameterText, ::testing::Values (
    ParameterTextCase { "sweep_half", 0, 0.5, "50%" },
    ParameterTextCase { "sweep_just_below_one", 0, 0.999, "99%" },
    ParameterTextCase { "pump_half", 2, 0.5, "5.50x" },
    ParameterTextCase { "attack_full", 3, 1.0, "1sec" },
    ParameterTextCase { "release_quarter", 4, 0.25, "250ms" },
    ParameterTextCase { "bypass_just_below_half", 6, 0.49, "on" },
    ParameterTextCase { "wet_silent", 7, 0.0, "-inf dB" },
    ParameterTextCase { "dry_half", 8, 0.5, "-12.0dB" }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// A parameter that records the arguments of its getText call, showing that the slider asks for a
// length limit of 4 and passes its double value as a float.
TEST (FilmStripSlider, PassesTheLengthLimitOfFourAndTheValueAsFloat)
{
    struct Probe : public juce::AudioProcessorParameter
    {
        float getValue() const override { return 0.0f; }
        void setValue (float) override {}
        float getDefaultValue() const override { return 0.0f; }
        juce::String getName (int) const override { return "probe"; }
        juce::String getLabel() const override { return {}; }
        float getValueForText (const juce::String&) const override { return 0.0f; }

        juce::String getText (float v, int limit) const override
        {
            // getText is const, so the recorded fields are mutable.
            value = v;
            maximumLength = limit;
            return "probe text";
        }

        mutable float value = -1.0f;
        mutable int maximumLength = -1;
    };

    Probe probe;
    FilmStripSlider slider ({});
    slider.setParameter (&probe);

    EXPECT_EQ (slider.getTextFromValue (0.1), "probe text");
    EXPECT_EQ (probe.maximumLength, 4);
    // 0.1 converted to float equals 0.1f, so the comparison is exact.
    EXPECT_EQ (probe.value, 0.1f);
}

//==============================================================================
// Status value texts ("statusV " messages), by display type.

struct ValueStatusCase
{
    const char* name;
    int displayType;
    double minimum, maximum, value;
    const char* text;
};

static void PrintTo (const ValueStatusCase& c, std::ostream* os) { *os << c.name; }

class FilmStripValueStatus : public ::testing::TestWithParam<ValueStatusCase> {};

// Sets range, value and display type directly, then sends one status and checks the single
// "statusV " message text.
TEST_P (FilmStripValueStatus, SendsTheValueTextOfTheDisplayType)
{
    const auto& c = GetParam();
    FilmStripSlider slider ({});
    slider.setRange (c.minimum, c.maximum, 0.0);
    slider.setValue (c.value, juce::dontSendNotification);
    Access::valueDisplayType (slider) = c.displayType;

    ActionRecorder log (slider);
    Access::sendValueStatus (slider);

    EXPECT_EQ (log.received (1), (Lines { std::string ("statusV ") + c.text })) << c.name;
}

// Traced from the cases: percent shows the value times 100 with at most six significant digits,
// 0.123456789 giving "12.3457%" and 0.0000001 giving "1e-05%"; cents show (value - 0.5) times 100,
// so 0.505 gives "+0.5c"; semitones truncate the raw value toward zero with "+" only above zero,
// so 0.5 gives "+0st"; tempo takes the raw value times ten truncated toward zero, so 0.55 gives 5
// and "1/8" and -0.15 gives -1 and nothing; frequency switches to kHz between 0.5648 and 0.5649;
// types outside 0 to 6 give empty text.
INSTANTIATE_TEST_SUITE_P (Cases, FilmStripValueStatus, ::testing::Values (
    ValueStatusCase { "percent_third", 0, 0, 1, 0.333, "33.3%" },
    ValueStatusCase { "percent_whole", 0, 0, 1, 0.8, "80%" },
    ValueStatusCase { "percent_zero", 0, 0, 1, 0.0, "0%" },
    ValueStatusCase { "percent_six_digits", 0, 0, 1, 0.123456789, "12.3457%" },
    ValueStatusCase { "percent_tiny", 0, 0, 1, 0.0000001, "1e-05%" },
    ValueStatusCase { "tempo_bar", 1, 0, 1, 0.09, "BAR" },
    ValueStatusCase { "tempo_half", 1, 0, 1, 0.1, "1/2" },
    ValueStatusCase { "tempo_eighth", 1, 0, 1, 0.55, "1/8" },
    ValueStatusCase { "tempo_thirtysecond_triplet", 1, 0, 1, 1.0, "1/32T" },
    ValueStatusCase { "tempo_above_range", 1, 0, 2, 1.5, "" },
    ValueStatusCase { "tempo_below_range", 1, -1, 1, -0.15, "" },
    ValueStatusCase { "tempo_just_below_zero_truncates_to_bar", 1, -1, 1, -0.05, "BAR" },
    ValueStatusCase { "cents_just_below_centre", 2, 0, 1, 0.49, "-1c" },
    ValueStatusCase { "cents_just_above_centre", 2, 0, 1, 0.51, "+1c" },
    ValueStatusCase { "cents_centre", 2, 0, 1, 0.5, "0c" },
    ValueStatusCase { "cents_top", 2, 0, 1, 1.0, "+50c" },
    ValueStatusCase { "cents_bottom", 2, 0, 1, 0.0, "-50c" },
    ValueStatusCase { "cents_quarter", 2, 0, 1, 0.25, "-25c" },
    ValueStatusCase { "cents_fraction", 2, 0, 1, 0.505, "+0.5c" },
    ValueStatusCase { "semitones_centre", 3, 0, 1, 0.5, "+0st" },
    ValueStatusCase { "semitones_zero", 3, 0, 1, 0.0, "0st" },
    ValueStatusCase { "semitones_up", 3, -24, 24, 7.9, "+7st" },
    ValueStatusCase { "semitones_down", 3, -24, 24, -7.9, "-7st" },
    ValueStatusCase { "frequency_bottom", 4, 0, 1, 0.0, "20Hz" },
    ValueStatusCase { "frequency_middle", 4, 0, 1, 0.5, "639Hz" },
    ValueStatusCase { "frequency_three_quarters", 4, 0, 1, 0.75, "3kHz" },
    ValueStatusCase { "frequency_top", 4, 0, 1, 1.0, "20kHz" },
    ValueStatusCase { "frequency_last_below_kilohertz", 4, 0, 1, 0.5648, "999Hz" },
    ValueStatusCase { "frequency_first_kilohertz", 4, 0, 1, 0.5649, "1kHz" },
    ValueStatusCase { "bits", 5, 0, 16, 3.7, "3b" },
    ValueStatusCase { "bits_zero", 5, 0, 16, 0.0, "0b" },
    ValueStatusCase { "multiplier_bottom", 6, 0, 1, 0.0, "1x" },
    ValueStatusCase { "multiplier_middle", 6, 0, 1, 0.5, "25x" },
    ValueStatusCase { "multiplier_top", 6, 0, 1, 1.0, "50x" },
    ValueStatusCase { "unknown_type_above", 7, 0, 1, 0.5, "" },
    ValueStatusCase { "unknown_type_negative", -1, 0, 1, 0.5, "" }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

//==============================================================================
// Status messages around a press, a drag and a release.

namespace
{
    /** The "statusV " message a knob at the value sends with percentage display. */
    std::string percentStatusFor (double value)
    {
        // Leaves the display type at its default, as the knob in the status test does, so both
        // format the value the same way.
        FilmStripSlider slider ({});
        slider.setRange (0.0, 1.0, 0.0);
        slider.setValue (value, juce::dontSendNotification);
        ActionRecorder log (slider);
        Access::sendValueStatus (slider);
        // at (0) throws if no message came, failing the test instead of reading past the end.
        return log.received (1).at (0);
    }
}

struct StatusModeCase { const char* name; int statusMode; bool sendsStatus; };

static void PrintTo (const StatusModeCase& c, std::ostream* os) { *os << c.name; }

class FilmStripStatusMessages : public KnobFixture,
                                public ::testing::WithParamInterface<StatusModeCase> {};

// Presses at the knob centre, drags up 20 and then 40 pixels and releases; only status mode 1
// produces messages, and modes 0 and 2 produce none.
TEST_P (FilmStripStatusMessages, ReportPressDragAndReleaseOnlyInStatusModeOne)
{
    const auto& c = GetParam();
    Access::statusMode (knob) = c.statusMode;
    ActionRecorder log (knob);

    SimulatedMouse mouse (parent);
    const auto start = knobCentre();

    mouse.press (start, left);
    mouse.drag (start.translated (0.0f, -20.0f));
    const auto valueAfterFirstStep = knob.getValue();
    mouse.drag (start.translated (0.0f, -40.0f));
    mouse.release (start.translated (0.0f, -40.0f));

    // Both drag steps must move the value, or the expected texts of the two steps would not
    // differ.
    ASSERT_GT (valueAfterFirstStep, 0.8) << c.name << ": the drag should have moved the knob";
    ASSERT_GT (knob.getValue(), valueAfterFirstStep) << c.name;

    // x - 5 and y + height + 14 in the parent's coordinates (the knob sits at 30, 40, 60 x 70);
    // each drag step reports the value from before the step.
    const Lines expected = c.sendsStatus ? Lines { "statusON", "statusX25", "statusY124", "statusV 80%",
                                                   "statusV 80%", percentStatusFor (valueAfterFirstStep), "statusOFF" }
                                         : Lines();

    EXPECT_EQ (log.received (expected.size()), expected) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Cases, FilmStripStatusMessages, ::testing::Values (
    StatusModeCase { "off", 0, false },
    StatusModeCase { "on", 1, true },
    StatusModeCase { "other_value", 2, false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// A right-click and an alt-click are presses the knob handles itself instead of passing them to
// the slider.
TEST_F (KnobFixture, StatusModeSendsNothingForPressesItTakesOver)
{
    Access::statusMode (knob) = 1;
    ActionRecorder log (knob);
    SimulatedMouse mouse (parent);

    mouse.click (knobCentre(), right);
    mouse.click (knobCentre(), left.withFlags (alt));

    // Only the releases report: the presses never got as far as the status.
    EXPECT_EQ (log.received (2), (Lines { "statusOFF", "statusOFF" }));
}

//==============================================================================
// Mouse presses with alt, the right button and ctrl.

struct PressCase
{
    const char* name;
    juce::ModifierKeys eventModifiers;   // buttons and keys the press event carries
    juce::ModifierKeys liveModifiers;    // what the live query reports at the press
    bool randomizerMenuEnabled;
    double expectedValue;
    int dragStarts, valueChanges, dragEnds;
};

static void PrintTo (const PressCase& c, std::ostream* os) { *os << c.name; }

class FilmStripPresses : public KnobFixture,
                         public ::testing::WithParamInterface<PressCase> {};

// Each press is passed to the slider, which opens and closes a gesture without moving the value;
// or it becomes an alt reset to the double-click value inside one gesture; or it is absorbed with
// no listener call. No case may open a menu.
TEST_P (FilmStripPresses, ResetTakeOverOrPassOnThePress)
{
    const auto& c = GetParam();
    Access::randomizerMenuEnabled (knob) = c.randomizerMenuEnabled;

    SimulatedMouse mouse (parent);
    ListenerCounts counts (knob);

    // Event modifiers and live modifiers are given separately; the cases show that alt or ctrl in
    // either one is enough.
    mouse.press (knobCentre(), c.eventModifiers, c.liveModifiers);
    mouse.release (knobCentre());
    // Lets queued messages run, so anything the press posted, such as a menu, happens before the
    // checks.
    MessagePump::run (20);

    EXPECT_DOUBLE_EQ (knob.getValue(), c.expectedValue) << c.name;
    EXPECT_EQ (counts.dragStarts, c.dragStarts) << c.name;
    EXPECT_EQ (counts.valueChanges, c.valueChanges) << c.name;
    EXPECT_EQ (counts.dragEnds, c.dragEnds) << c.name;
    EXPECT_TRUE (menus.menus.empty()) << c.name << ": no menu may open";
}

// A plain or shift press goes to the slider: one drag start and one drag end, with the value still
// 0.8. Alt wins over the right button and over ctrl, even with the randomizer menu enabled, and
// gives 0.25. The right button or ctrl, from the event or from the live state, is absorbed.
INSTANTIATE_TEST_SUITE_P (Cases, FilmStripPresses, ::testing::Values (
    PressCase { "plain_press_is_the_sliders", left, left, false, 0.8, 1, 0, 1 },
    PressCase { "shift_press_is_the_sliders", left.withFlags (shift), left.withFlags (shift), false, 0.8, 1, 0, 1 },
    PressCase { "alt_resets_to_double_click_value", left.withFlags (alt), left.withFlags (alt), false, 0.25, 1, 1, 1 },
    PressCase { "alt_with_right_button_resets_and_opens_no_menu", right.withFlags (alt), right.withFlags (alt), true, 0.25, 1, 1, 1 },
    PressCase { "alt_with_ctrl_resets_and_opens_no_menu", left.withFlags (alt | ctrl), left.withFlags (alt | ctrl), true, 0.25, 1, 1, 1 },
    PressCase { "alt_held_live_counts_even_if_the_event_lacks_it", left, left.withFlags (alt), false, 0.25, 1, 1, 1 },
    PressCase { "right_button_is_absorbed", right, right, false, 0.8, 0, 0, 0 },
    PressCase { "ctrl_click_is_absorbed", left.withFlags (ctrl), left.withFlags (ctrl), false, 0.8, 0, 0, 0 },
    PressCase { "ctrl_held_live_counts_even_if_the_event_lacks_it", left, left.withFlags (ctrl), false, 0.8, 0, 0, 0 },
    PressCase { "right_button_with_shift_is_absorbed", right.withFlags (shift), right.withFlags (shift), false, 0.8, 0, 0, 0 },
    PressCase { "quick_right_click_counts_by_its_event_when_the_live_state_shows_none", right, {}, false, 0.8, 0, 0, 0 },
    PressCase { "ctrl_in_the_event_counts_when_the_live_state_shows_none", left.withFlags (ctrl), {}, false, 0.8, 0, 0, 0 },
    PressCase { "alt_in_the_event_counts_when_the_live_state_shows_none", left.withFlags (alt), {}, false, 0.25, 1, 1, 1 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// Already at 0.25, the reset reports no value change, yet the gesture still starts and ends once.
TEST_F (KnobFixture, AltResetAtTheDoubleClickValueChangesNothingButStillOpensAndClosesAGesture)
{
    knob.setValue (0.25, juce::dontSendNotification);
    SimulatedMouse mouse (parent);
    ListenerCounts counts (knob);

    mouse.click (knobCentre(), left.withFlags (alt));
    MessagePump::run (20);

    EXPECT_EQ (counts.dragStarts, 1);
    EXPECT_EQ (counts.valueChanges, 0);
    EXPECT_EQ (counts.dragEnds, 1);
}

// With the double-click return off, an alt press makes no reset and causes no listener call at
// all, leaving the value at 0.8.
TEST_F (KnobFixture, AltResetDoesNothingWhenDoubleClickResetIsOff)
{
    knob.setDoubleClickReturnValue (false, 0.25);
    SimulatedMouse mouse (parent);
    ListenerCounts counts (knob);

    mouse.click (knobCentre(), left.withFlags (alt));
    MessagePump::run (20);

    EXPECT_DOUBLE_EQ (knob.getValue(), 0.8);
    EXPECT_EQ (counts.dragStarts + counts.valueChanges + counts.dragEnds, 0);
}

struct DragAfterPressCase
{
    const char* name;
    juce::ModifierKeys modifiers;
    double expectedValue;
    int dragStarts, valueChanges, dragEnds;
};

static void PrintTo (const DragAfterPressCase& c, std::ostream* os) { *os << c.name; }

class FilmStripDragAfterTakenOverPress : public KnobFixture,
                                         public ::testing::WithParamInterface<DragAfterPressCase> {};

// After a press the knob took over, drags of 30 and 60 pixels must not move it: the right button
// and ctrl leave 0.8 with no listener calls; alt resets to 0.25 within one gesture, and the drags
// add no further change.
TEST_P (FilmStripDragAfterTakenOverPress, DoesNotMoveTheKnob)
{
    const auto& c = GetParam();
    SimulatedMouse mouse (parent);
    const auto start = knobCentre();

    // An ordinary click first, so the slider has a press of its own behind it.
    mouse.click (start, left);

    // Counting starts after the first click, so only the taken-over press and its drags are
    // measured.
    ListenerCounts counts (knob);
    mouse.press (start, c.modifiers);
    mouse.drag (start.translated (0.0f, -30.0f));
    mouse.drag (start.translated (0.0f, -60.0f));
    mouse.release (start.translated (0.0f, -60.0f));
    MessagePump::run (20);

    EXPECT_DOUBLE_EQ (knob.getValue(), c.expectedValue) << c.name;
    EXPECT_EQ (counts.dragStarts, c.dragStarts) << c.name;
    EXPECT_EQ (counts.valueChanges, c.valueChanges) << c.name;
    EXPECT_EQ (counts.dragEnds, c.dragEnds) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Cases, FilmStripDragAfterTakenOverPress, ::testing::Values (
    DragAfterPressCase { "right_button", right, 0.8, 0, 0, 0 },
    DragAfterPressCase { "ctrl", left.withFlags (ctrl), 0.8, 0, 0, 0 },
    DragAfterPressCase { "alt", left.withFlags (alt), 0.25, 1, 1, 1 }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// A plain press and a 30-pixel upward drag raise the value within one gesture: exactly one start
// and one end, and at least one value change.
TEST_F (KnobFixture, PlainDragMovesTheKnobWithinOneGesture)
{
    SimulatedMouse mouse (parent);
    ListenerCounts counts (knob);
    const auto start = knobCentre();

    mouse.press (start, left);
    mouse.drag (start.translated (0.0f, -30.0f));
    mouse.release (start.translated (0.0f, -30.0f));
    MessagePump::run (20);

    EXPECT_GT (knob.getValue(), 0.8);
    EXPECT_EQ (counts.dragStarts, 1);
    EXPECT_GE (counts.valueChanges, 1);
    EXPECT_EQ (counts.dragEnds, 1);
}

//==============================================================================
// Which menu a right-click or ctrl-click opens.

struct MenuChoiceCase
{
    const char* name;
    bool extra, randomizer, midiLearn;
    Lines shown;
};

static void PrintTo (const MenuChoiceCase& c, std::ostream* os) { *os << c.name; }

class FilmStripMenuChoice : public ::testing::TestWithParam<MenuChoiceCase> {};

// For a right-click and a ctrl-click alike, the enabled-menu flags choose what opens: nothing, the
// randomizer menu or the MIDI-learn menu; the press never changes the value or calls a listener.
TEST_P (FilmStripMenuChoice, OpensTheMenuTheFlagsSelect)
{
    const auto& c = GetParam();
    // An empty list means no menu may be shown; otherwise exactly one menu, with these items.
    const std::vector<Lines> expected = c.shown.empty() ? std::vector<Lines>() : std::vector<Lines> { c.shown };

    for (const auto& [how, pressModifiers] : { std::pair { "right-click", right }, std::pair { "ctrl-click", left.withFlags (ctrl) } })
    {
        // Copied out of the structured binding, since the lambdas below cannot capture a
        // structured binding before C++20.
        const auto modifiers = pressModifiers;
        auto dismissingJudged = false;

        // Each try gets a knob of its own, as one the machine slowed down may have had its
        // menu item chosen.
        for (int attempt = 0; attempt < 20 && ! dismissingJudged; ++attempt)
        {
            KnobInParent k;
            Access::extraMenuEnabled (k.knob) = c.extra;
            Access::randomizerMenuEnabled (k.knob) = c.randomizer;
            Access::midiLearnMenuEnabled (k.knob) = c.midiLearn;

            SimulatedMouse mouse (k.parent);
            ListenerCounts counts (k.knob);

            // Reports whether the release followed the press closely; after a slow pair the menu
            // may have taken the release as a choice, so the lock check counts only for a quick
            // pair or when no menu opened.
            const auto quick = MenuInspection::pressAndReleaseQuickly ([&] { mouse.press (k.knobCentre(), modifiers); },
                                                                       [&] { mouse.release (k.knobCentre()); });
            MenuInspection::dismissAll();

            EXPECT_EQ (k.menus.menus, expected) << c.name << ", " << how;
            EXPECT_DOUBLE_EQ (k.knob.getValue(), 0.8) << c.name << ", " << how;
            EXPECT_EQ (counts.dragStarts + counts.valueChanges + counts.dragEnds, 0) << c.name << ", " << how;

            // Up to 20 fresh knobs are tried until one run can be judged; if none can, the EXPECT
            // after the loop fails.
            dismissingJudged = quick || k.menus.menus.empty();

            if (dismissingJudged)
            {
                EXPECT_FALSE (Access::randomLocked (k.knob)) << c.name << ", " << how << ": dismissing chooses nothing";
            }
        }

        EXPECT_TRUE (dismissingJudged) << c.name << ", " << how << ": no press and release came quickly enough to tell";
    }
}

// Randomizer and MIDI learn together show nothing, and the extra flag, whose menu has no items,
// keeps every menu from showing.
INSTANTIATE_TEST_SUITE_P (Cases, FilmStripMenuChoice, ::testing::Values (
    MenuChoiceCase { "none", false, false, false, {} },
    MenuChoiceCase { "randomizer", false, true, false, { "Lock Random" } },
    MenuChoiceCase { "midi_learn", false, false, true, { "Midi Learn", "Remove Midi Learn" } },
    MenuChoiceCase { "randomizer_and_midi_learn_show_nothing", false, true, true, {} },
    MenuChoiceCase { "extra_alone_is_empty", true, false, false, {} },
    MenuChoiceCase { "extra_wins_over_randomizer", true, true, false, {} },
    MenuChoiceCase { "extra_wins_over_midi_learn", true, false, true, {} },
    MenuChoiceCase { "extra_wins_over_both", true, true, true, {} }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

// Down then return picks the first item, "Lock Random"; this locks the randomizer and rebuilds its
// menu with "Unlock Random" under id 5, marked with the padlock suffix.
TEST_F (KnobFixture, ChoosingFromTheOpenMenuLocksTheRandomizer)
{
    Access::randomizerMenuEnabled (knob) = true;
    SimulatedMouse mouse (parent);

    auto* menu = MenuInspection::pressUntilMenuIsOpen ([&] { mouse.press (knobCentre(), right); },
                                                       [&] { mouse.release (knobCentre()); });
    ASSERT_NE (menu, nullptr);

    menu->keyPressed (juce::KeyPress (juce::KeyPress::downKey));
    menu->keyPressed (juce::KeyPress (juce::KeyPress::returnKey));
    mouse.release (knobCentre());
    MenuInspection::dismissAll();

    EXPECT_TRUE (Access::randomLocked (knob));
    EXPECT_EQ (MenuInspection::describe (Access::randomizerMenu (knob)),
               (Lines { "header Randomizer", "5 Unlock Random" + MenuInspection::padlockSuffix (true),
                        "separator", "6 Lock All", "7 Unlock All" }));
}

// Deleting the knob while its menu is open must close that menu, and the answer arriving
// afterwards must not reach the deleted knob.
TEST (FilmStripSlider, ClosesItsOpenMenuWhenDeletedAndIgnoresTheLateAnswer)
{
    auto parent = std::make_unique<juce::Component>();
    auto knob = std::make_unique<FilmStripSlider> (juce::String());
    parent->setSize (100, 100);
    knob->setBounds (10, 10, 50, 50);
    parent->addAndMakeVisible (*knob);
    Access::randomizerMenuEnabled (*knob) = true;

    {
        SimulatedMouse mouse (*parent);
        auto* menu = MenuInspection::pressUntilMenuIsOpen ([&] { mouse.press ({ 30.0f, 30.0f }, right); },
                                                           [&] { mouse.release ({ 30.0f, 30.0f }); });
        ASSERT_NE (menu, nullptr);

        // The release and the message pumping after the deletion give the menu's late answer its
        // chance to arrive.
        knob.reset();
        mouse.release ({ 30.0f, 30.0f });
        MessagePump::run (50);

        EXPECT_EQ (MenuInspection::openMenu(), nullptr);
    }

    MenuInspection::dismissAll();
}

//==============================================================================
// The randomizer-lock menu and the menu callbacks.

struct MenuResultCase
{
    const char* name;
    std::vector<int> results;
    bool locked;
    bool fullMenu;     // header, lock item, separator, "Lock All" and "Unlock All"
    Lines messages;
};

static void PrintTo (const MenuResultCase& c, std::ostream* os) { *os << c.name; }

class FilmStripMenuResults : public ::testing::TestWithParam<MenuResultCase> {};

namespace
{
    const Lines midiLearnItems { "1 Midi Learn", "3 Remove Midi Learn" };
}

// Feeds menu ids straight to the result handler: 4 locks, 5 unlocks, 6 and 7 send "lockAll" and
// "unLockAll" without changing the lock, and ids 1 and 3 or unknown ids do nothing here. The
// MIDI-learn menu keeps items 1 and 3 and the extra menu stays empty in every case.
TEST_P (FilmStripMenuResults, ChangeTheLockStateAndTheMenu)
{
    const auto& c = GetParam();
    FilmStripSlider slider ({});
    ActionRecorder log (slider);

    for (const int result : c.results)
        Access::handleMenuResult (slider, result);

    EXPECT_EQ (Access::randomLocked (slider), c.locked) << c.name;
    EXPECT_EQ (MenuInspection::describe (Access::randomizerMenu (slider)),
               c.fullMenu ? MenuInspection::fullRandomizerMenu (c.locked) : MenuInspection::initialRandomizerMenu()) << c.name;
    EXPECT_EQ (log.received (c.messages.size()), c.messages) << c.name;
    EXPECT_EQ (MenuInspection::describe (Access::midiLearnMenu (slider)), midiLearnItems) << c.name;
    EXPECT_EQ (Access::extraMenu (slider).getNumItems(), 0) << c.name;
}

// After 4 or 5 the randomizer menu is in its full form; 7 alone, or 6 then 7, leaves it in its
// initial form.
INSTANTIATE_TEST_SUITE_P (Cases, FilmStripMenuResults, ::testing::Values (
    MenuResultCase { "as_built", {}, false, false, {} },
    MenuResultCase { "lock", { 4 }, true, true, {} },
    MenuResultCase { "lock_then_unlock", { 4, 5 }, false, true, {} },
    MenuResultCase { "unlock_while_unlocked", { 5 }, false, true, {} },
    MenuResultCase { "lock_twice", { 4, 4 }, true, true, {} },
    MenuResultCase { "lock_all_keeps_the_state", { 4, 6 }, true, true, { "lockAll" } },
    MenuResultCase { "unlock_all_keeps_the_state", { 7 }, false, false, { "unLockAll" } },
    MenuResultCase { "lock_all_then_unlock_all", { 6, 7 }, false, false, { "lockAll", "unLockAll" } },
    MenuResultCase { "midi_learn_ids_do_nothing", { 1, 3 }, false, false, {} },
    MenuResultCase { "unknown_ids_do_nothing", { 2, 8, -1, 0 }, false, false, {} }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

struct CallbackCase
{
    const char* name;
    // Returns one of the three menu callbacks to be tested.
    FilmStripSliderTestAccess::MenuCallback (*callback)();
};

static void PrintTo (const CallbackCase& c, std::ostream* os) { *os << c.name; }

class FilmStripMenuCallbacks : public ::testing::TestWithParam<CallbackCase> {};

// All three callbacks handle a result the same way: 0, a dismissed menu, changes nothing; a null
// control is ignored; 4 locks; 7 sends "unLockAll".
TEST_P (FilmStripMenuCallbacks, PassOnAChoiceToALiveControlOnly)
{
    const auto& c = GetParam();
    const auto callback = c.callback();
    FilmStripSlider slider ({});

    callback (0, &slider);
    EXPECT_FALSE (Access::randomLocked (slider)) << c.name << ": a dismissed menu chooses nothing";
    EXPECT_EQ (MenuInspection::describe (Access::randomizerMenu (slider)), MenuInspection::initialRandomizerMenu()) << c.name;

    callback (4, nullptr);   // the control is gone: nothing to do, and no crash

    callback (4, &slider);
    EXPECT_TRUE (Access::randomLocked (slider)) << c.name;

    // Recording starts after the lock, so only the message caused by 7 is seen.
    ActionRecorder log (slider);
    callback (7, &slider);
    EXPECT_EQ (log.received (1), (Lines { "unLockAll" })) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Cases, FilmStripMenuCallbacks, ::testing::Values (
    CallbackCase { "randomizer", &FilmStripSliderTestAccess::randomizerMenuCallback },
    CallbackCase { "midi_learn", &FilmStripSliderTestAccess::midiLearnMenuCallback },
    CallbackCase { "extra", &FilmStripSliderTestAccess::extraMenuCallback }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });

//==============================================================================
// The MIDI-learn menu rebuild on value changes.

struct RebuildCase { const char* name; bool needsRebuild; bool valueActuallyChanges; bool rebuilt; };

static void PrintTo (const RebuildCase& c, std::ostream* os) { *os << c.name; }

class FilmStripMidiLearnRebuild : public ::testing::TestWithParam<RebuildCase> {};

// The MIDI-learn menu goes back to its two items only when the rebuild flag is set and a notified
// value change happens; the rebuild clears the flag.
TEST_P (FilmStripMidiLearnRebuild, HappensOnTheNextValueChangeWhenAsked)
{
    const auto& c = GetParam();
    FilmStripSlider slider ({});
    slider.setRange (0.0, 1.0, 0.0);
    slider.setValue (0.5, juce::dontSendNotification);

    // An added item makes a rebuild visible, since the rebuilt menu no longer has it.
    Access::midiLearnMenu (slider).addItem (42, "Learned CC 7");
    const auto grown = MenuInspection::describe (Access::midiLearnMenu (slider));
    Access::midiLearnMenuNeedsRebuild (slider) = c.needsRebuild;

    // Setting 0.5 again is no change, so no value notification runs and no rebuild happens even
    // when one is asked for.
    slider.setValue (c.valueActuallyChanges ? 0.7 : 0.5, juce::sendNotificationSync);

    EXPECT_EQ (MenuInspection::describe (Access::midiLearnMenu (slider)), c.rebuilt ? midiLearnItems : grown) << c.name;
    EXPECT_EQ (Access::midiLearnMenuNeedsRebuild (slider), c.needsRebuild && ! c.rebuilt) << c.name;
}

INSTANTIATE_TEST_SUITE_P (Cases, FilmStripMidiLearnRebuild, ::testing::Values (
    RebuildCase { "asked_and_changed", true, true, true },
    RebuildCase { "asked_but_unchanged", true, false, false },
    RebuildCase { "not_asked", false, true, false }),
    [] (const auto& testCase) { return std::string (testCase.param.name); });
