/*
 * Tests the plugin's editor window with GoogleTest and JUCE. The EditorConstruction fixture gives
 * each test a temporary home and a new processor. Its build() turns that processor's
 * createEditor() result into an owned editor, which tests inspect through the Access helper: size
 * and constraints, control bounds and stacking, decoded artwork, slider bindings, look-and-feel
 * lifetime, preset list contents and rendered pixels. Image checks snapshot the editor, crop a
 * region and count pixels that differ beyond a tolerance. Parameterised suites vary the bypass
 * value and the preset name, and one opens several processor-editor pairs and closes them in given
 * orders.
 */
#include "editor/KorvelVelmoraAudioProcessorEditor.h"
#include "engine/PresetPaths.h"
#include "helpers/FontCaches.h"
#include "helpers/HostListenerRecorder.h"
#include "helpers/ImageRegion.h"
#include "helpers/KorvelVelmoraAudioProcessorEditorTestAccess.h"
#include "helpers/MessagePump.h"
#include "helpers/TemporaryHome.h"
#include "helpers/TestDataFolder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace
{
    using Access = KorvelVelmoraAudioProcessorEditorTestAccess;
    using Editor = KorvelVelmoraAudioProcessorEditor;

    /** A fresh processor in a fresh HOME; the editor is built when a test asks for it. */
    class EditorConstruction : public ::testing::Test
    {
    protected:
        // Resets the editor before the processor because the editor holds a pointer to its
        // processor (Access::owner returns it). Both are gone before the temporary home is
        // destroyed, since members are destroyed after this body runs.
        ~EditorConstruction() override
        {
            editor.reset();
            processor.reset();
        }

        Editor& build()
        {
            // createEditor hands back a raw pointer. Holding it in a unique_ptr first means it is
            // deleted if it is not of the tested editor type.
            std::unique_ptr<juce::AudioProcessorEditor> created (processor->createEditor());
            editor.reset (dynamic_cast<Editor*> (created.get()));

            // Ownership has passed to editor only when the cast succeeded, so only then may the
            // first holder let go. Calling build() a second time deletes the earlier editor
            // through reset.
            if (editor != nullptr)
                created.release();

            return *editor;
        }

        juce::File presetFolder() const
        {
            // Every preset helper and folder check in this file goes through this path.
            return juce::File (PresetPaths().getPresetsFolder());
        }

        /** Writes a preset file holding one value for every parameter. */
        void writePreset (const juce::String& name, float value) const
        {
            // Builds the preset as one element whose attributes name the parameters. For a value
            // of 0.5, each attribute becomes Key="0.5".
            juce::String xml = "<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n\n<Velmora_SETTINGS";

            for (auto* key : { "Velmora", "Feedback", "Pump", "EnvelopeAttack", "EnvelopeRelease",
                               "EnvelopeAmount", "DSPBypass", "Wet", "Dry" })
                xml << " " << key << "=\"" << juce::String (value) << "\"";

            xml << "/>\n";
            // The file takes the .nmp extension, which the list test below treats as a preset. A
            // failing ASSERT_TRUE here returns from this helper only.
            ASSERT_TRUE (presetFolder().getChildFile (name + ".nmp").replaceWithText (xml));
        }

        // Collects normalised values in the order getParameters lists them, so comparing two
        // snapshots with == catches any parameter that moved.
        std::vector<float> parameterValues() const
        {
            std::vector<float> values;

            for (auto* p : processor->getParameters())
                values.push_back (p->getValue());

            return values;
        }

        TemporaryHome home;
        // Created as each test starts, so a test sees default parameter values unless it sets them
        // before build().
        std::unique_ptr<KorvelVelmoraAudioProcessor> processor = std::make_unique<KorvelVelmoraAudioProcessor>();
        // Empty until build(). Tests that need the window closed reset it, and a later build()
        // makes a new one.
        std::unique_ptr<Editor> editor;
    };

    juce::Image snapshot (juce::Component& c)
    {
        // Includes child components and renders at scale 1.0, so one image pixel is one component
        // pixel. Converting to ARGB lets every snapshot be compared through getPixelAt whatever
        // format the renderer chose.
        return c.createComponentSnapshot (c.getLocalBounds(), true, 1.0f)
                .convertedToFormat (juce::Image::ARGB);
    }

    /** How many pixels of two equal-sized images differ by more than tolerance in any channel. */
    int countDifferingPixels (const juce::Image& a, const juce::Image& b, int tolerance, juce::Rectangle<int>* where = nullptr)
    {
        int count = 0;
        juce::Rectangle<int> area;

        // Walks only a's size, so b must be at least as large.
        for (int y = 0; y < a.getHeight(); ++y)
            for (int x = 0; x < a.getWidth(); ++x)
                if (ImageRegion::differs (a.getPixelAt (x, y), b.getPixelAt (x, y), tolerance))
                {
                    ++count;
                    // Grows a bounding box over every differing pixel. Hits at (2,3) and (5,1)
                    // give the rectangle at x 2, y 1 with width 4 and height 3.
                    area = area.isEmpty() ? juce::Rectangle<int> (x, y, 1, 1)
                                          : area.getUnion ({ x, y, 1, 1 });
                }

        // where is optional; callers that want only the count pass nothing.
        if (where != nullptr)
            *where = area;

        return count;
    }

    juce::Image crop (const juce::Image& image, juce::Rectangle<int> area)
    {
        // getClippedImage shares pixels with its source. createCopy detaches them, so the crop
        // keeps its content after the source is redrawn or released.
        return image.getClippedImage (area).createCopy().convertedToFormat (juce::Image::ARGB);
    }
}

TEST_F (EditorConstruction, CreateEditorBuildsOurFixedSizeEditor)
{
    auto& e = build();

    // The editor matches the 400 by 450 background art checked below and offers no resizing. Its
    // timer ticks every 66 ms, about fifteen times a second.
    EXPECT_EQ (e.getWidth(), 400);
    EXPECT_EQ (e.getHeight(), 450);
    EXPECT_FALSE (e.isResizable());
    EXPECT_EQ (Access::owner (e), processor.get());
    EXPECT_TRUE (e.isTimerRunning());
    EXPECT_EQ (e.getTimerInterval(), 66);
}

/** Wrappers pass their window's size on through setBoundsConstrained (the Standalone window
    when a window manager maximises it, an LV2 host's resize request, a VST3 host's onSize);
    whatever they ask, the editor keeps the artwork's size. */
TEST_F (EditorConstruction, KeepsItsSizeWhateverAWrapperAsks)
{
    auto& e = build();

    // Four requests: larger, smaller, taller only, and one shifted and a pixel wider. Each must
    // end at 400 by 450.
    for (auto asked : { juce::Rectangle<int> (0, 0, 1024, 768), { 0, 0, 200, 100 }, { 0, 0, 400, 900 }, { 5, 7, 401, 450 } })
    {
        e.setBoundsConstrained (asked);
        EXPECT_EQ (e.getWidth(), 400) << asked.toString();
        EXPECT_EQ (e.getHeight(), 450) << asked.toString();
    }

    // The constrainer's minimum and maximum are equal in both directions, which pins the size for
    // every request above.
    auto* constrainer = e.getConstrainer();
    ASSERT_NE (constrainer, nullptr);
    EXPECT_EQ (constrainer->getMinimumWidth(), 400);
    EXPECT_EQ (constrainer->getMaximumWidth(), 400);
    EXPECT_EQ (constrainer->getMinimumHeight(), 450);
    EXPECT_EQ (constrainer->getMaximumHeight(), 450);
}

TEST_F (EditorConstruction, EveryControlHasItsPlace)
{
    struct Place { const char* name; juce::Rectangle<int> bounds; };

    // Buttons take the size of their normal image at the x and y of their first bounds.
    const Place places[] = {
        { "menuButton",         { 18, 0, 86, 30 } },
        { "prevPresetButton",   { 105, 8, 17, 20 } },
        { "nextPresetButton",   { 280, 8, 14, 21 } },
        { "savePresetButton",   { 296, 12, 32, 14 } },
        { "deletePresetButton", { 332, 12, 43, 14 } },
        { "powerButton",        { 342, 40, 36, 32 } },
        { "presetComboBox",     { 124, 9, 148, 18 } },
        { "wetSlider",          { 54, 88, 29, 116 } },
        { "drySlider",          { 318, 88, 29, 116 } },
        { "sweepSlider",        { 100, 33, 203, 200 } },
        { "feedbackSlider",     { 36, 235, 76, 77 } },
        { "pumpSlider",         { 288, 237, 76, 77 } },
        { "envAttackSlider",    { 38, 353, 68, 68 } },
        { "envReleaseSlider",   { 168, 353, 68, 69 } },
        { "envAmountSlider",    { 293, 353, 68, 68 } },
    };

    auto& e = build();
    const auto controls = Access::controls (e);
    // Access::controls lists the controls in this same order, so index i pairs each name with its
    // expected bounds. A count mismatch stops the test before the loop can index past the array.
    ASSERT_EQ (controls.size(), std::size (places));

    for (size_t i = 0; i < controls.size(); ++i)
    {
        const auto& [name, control] = controls[i];
        SCOPED_TRACE (name);
        EXPECT_EQ (name, juce::String (places[i].name));
        EXPECT_EQ (control->getBounds(), places[i].bounds);
        // Each control is a direct child of the editor, so its bounds are in editor coordinates,
        // as the places are.
        EXPECT_EQ (control->getParentComponent(), &e);
        EXPECT_TRUE (control->isVisible());
    }

    EXPECT_EQ (Access::backgroundView (e).getBounds(), juce::Rectangle<int> (0, 0, 400, 450));
}

TEST_F (EditorConstruction, ControlsLieInsideTheEditorAndNeverOverlap)
{
    auto& e = build();
    const auto controls = Access::controls (e);

    // Each pair is checked once, because j starts after i. The 15 controls give 105 pairs.
    for (size_t i = 0; i < controls.size(); ++i)
    {
        EXPECT_TRUE (e.getLocalBounds().contains (controls[i].second->getBounds())) << controls[i].first;

        for (size_t j = i + 1; j < controls.size(); ++j)
            EXPECT_FALSE (controls[i].second->getBounds().intersects (controls[j].second->getBounds()))
                << controls[i].first << " overlaps " << controls[j].first;
    }
}

TEST_F (EditorConstruction, BackgroundLiesUnderEverythingAndControlsStackInLayoutOrder)
{
    auto& e = build();

    ASSERT_GT (e.getNumChildComponents(), 0);
    // Index 0 is painted first, so the background lies under every control.
    EXPECT_EQ (e.getChildComponent (0), &Access::backgroundView (e));

    // Buttons, then the list, then the faders and knobs in the order they were set up.
    const juce::Component* expectedOrder[] = {
        &Access::backgroundView (e),
        &Access::menuButton (e), &Access::prevButton (e), &Access::nextButton (e),
        &Access::saveButton (e), &Access::deleteButton (e), &Access::powerButton (e),
        &Access::presetList (e),
        &Access::wetSlider (e), &Access::drySlider (e), &Access::sweepSlider (e),
        &Access::feedbackSlider (e), &Access::pumpSlider (e), &Access::envAttackSlider (e),
        &Access::envReleaseSlider (e), &Access::envAmountSlider (e),
    };

    // getIndexOfChildComponent gives the z-order position, so child i must be the ith entry. One
    // extra child added earlier in construction would shift every later index.
    for (int i = 0; i < (int) std::size (expectedOrder); ++i)
        EXPECT_EQ (e.getIndexOfChildComponent (expectedOrder[i]), i) << "child " << i;
}

TEST_F (EditorConstruction, ArtworkDecodesToItsSizesAndFormats)
{
    struct Art { const char* name; int width, height; bool opaqueRgb; };

    // Strip heights are whole multiples of their controls' heights in the layout: feedbackStrip
    // 5005 / 77 = 65 frames, sweepStrip 13000 / 200 = 65, envReleaseStrip 4485 / 69 = 65 and
    // faderStrip 14848 / 116 = 128. Only the background decodes to opaque RGB; the rest carry
    // alpha.
    const Art artwork[] = {
        { "backgroundArt", 400, 450, true },
        { "sweepStrip", 203, 13000, false },   { "feedbackStrip", 76, 5005, false },
        { "pumpStrip", 76, 5005, false },      { "envAttackStrip", 68, 4420, false },
        { "envReleaseStrip", 68, 4485, false }, { "envAmountStrip", 68, 4420, false },
        { "faderStrip", 29, 14848, false },    { "menuArt", 86, 30, false },
        { "powerArt", 36, 32, false },         { "powerDownArt", 36, 32, false },
        { "prevArt", 17, 20, false },          { "prevDownArt", 17, 20, false },
        { "nextArt", 14, 21, false },          { "nextDownArt", 14, 21, false },
        { "saveArt", 32, 14, false },          { "saveDownArt", 32, 14, false },
        { "deleteArt", 43, 14, false },        { "deleteDownArt", 43, 14, false },
    };

    auto& e = build();

    for (const auto& art : artwork)
    {
        SCOPED_TRACE (art.name);
        // A null image means the access helper does not know the name. The assertion then ends the
        // test.
        const auto* image = Access::image (e, art.name);
        ASSERT_NE (image, nullptr);
        ASSERT_TRUE (image->isValid());
        EXPECT_EQ (image->getWidth(), art.width);
        EXPECT_EQ (image->getHeight(), art.height);
        EXPECT_EQ (image->getFormat(), art.opaqueRgb ? juce::Image::RGB : juce::Image::ARGB);
    }
}

TEST_F (EditorConstruction, EachEditorDecodesArtworkOfItsOwn)
{
    auto& e = build();
    // Built directly on the same processor, without createEditor, so two editors share one
    // processor.
    auto other = std::unique_ptr<Editor> (new Editor (processor.get()));

    for (auto* name : { "backgroundArt", "sweepStrip", "faderStrip", "powerArt" })
    {
        const auto* mine = Access::image (e, name);
        const auto* theirs = Access::image (*other, name);
        ASSERT_NE (mine, nullptr) << name;
        ASSERT_NE (theirs, nullptr) << name;
        // Different pixel-data pointers show that each editor decoded its own copy rather than
        // both sharing one image.
        EXPECT_NE (theirs->getPixelData(), mine->getPixelData()) << name;
    }
}

TEST_F (EditorConstruction, SlidersAreSetUpForTheirParameters)
{
    // Each entry pairs an accessor with the parameter index it must follow and the value a
    // double-click returns to. Index 6 appears in no binding.
    struct Binding { FilmStripSlider& (*slider) (Editor&); const char* name; int parameterIndex; double defaultValue; };

    const Binding bindings[] = {
        { &Access::sweepSlider,      "sweepSlider",      0, 0.5 },
        { &Access::feedbackSlider,   "feedbackSlider",   1, 0.0 },
        { &Access::pumpSlider,       "pumpSlider",       2, 0.0 },
        { &Access::envAttackSlider,  "envAttackSlider",  3, 0.0 },
        { &Access::envReleaseSlider, "envReleaseSlider", 4, 0.5 },
        { &Access::envAmountSlider,  "envAmountSlider",  5, 0.0 },
        { &Access::wetSlider,        "wetSlider",        7, 1.0 },
        { &Access::drySlider,        "drySlider",        8, 1.0 },
    };

    auto& e = build();

    for (const auto& b : bindings)
    {
        SCOPED_TRACE (b.name);
        auto& slider = b.slider (e);
        auto* parameter = processor->getParameters()[b.parameterIndex];
        ASSERT_NE (parameter, nullptr);

        EXPECT_EQ (slider.getSliderStyle(), juce::Slider::RotaryHorizontalVerticalDrag);
        EXPECT_EQ (slider.getTextBoxPosition(), juce::Slider::NoTextBox);
        EXPECT_EQ (slider.getMinimum(), 0.0);
        EXPECT_EQ (slider.getMaximum(), 1.0);
        EXPECT_EQ (slider.getInterval(), 0.01);
        EXPECT_TRUE (slider.isDoubleClickReturnEnabled());
        EXPECT_DOUBLE_EQ (slider.getDoubleClickReturnValue(), b.defaultValue);
        // The processor is fresh here, so each slider starts at the same value a double-click
        // returns to.
        EXPECT_DOUBLE_EQ (slider.getValue(), b.defaultValue);

        // The value texts are the bound parameter's own.
        for (const float v : { 0.0f, 0.37f, 1.0f })
            EXPECT_EQ (slider.getTextFromValue (v), parameter->getText (v, 4)) << v;
    }
}

TEST_F (EditorConstruction, ControlsStartAtTheirParametersSnappedToTheSliderStep)
{
    // Distinct values everywhere, so a control bound to the wrong parameter shows.
    const float values[] = { 0.123f, 0.21f, 0.347f, 0.4f, 0.555f, 0.66f, 0.0f, 0.77f, 0.884f };
    // The loops below assume nine parameters; this assertion makes that explicit.
    ASSERT_EQ (processor->getParameters().size(), (int) std::size (values));

    for (int i = 0; i < 9; ++i)
        processor->getParameters()[i]->setValue (values[i]);

    auto& e = build();

    // The 0.01 interval rounds each value. 0.123 shows as 0.12, 0.347 as 0.35, 0.555 as 0.56 and
    // 0.884 as 0.88, while 0.21, 0.4 and 0.66 are already on the step.
    EXPECT_DOUBLE_EQ (Access::sweepSlider (e).getValue(), 0.12);
    EXPECT_DOUBLE_EQ (Access::feedbackSlider (e).getValue(), 0.21);
    EXPECT_DOUBLE_EQ (Access::pumpSlider (e).getValue(), 0.35);
    EXPECT_DOUBLE_EQ (Access::envAttackSlider (e).getValue(), 0.4);
    EXPECT_DOUBLE_EQ (Access::envReleaseSlider (e).getValue(), 0.56);
    EXPECT_DOUBLE_EQ (Access::envAmountSlider (e).getValue(), 0.66);

    // The left fader (on the track labelled DRY) shows "Wet", the right one "Dry".
    EXPECT_DOUBLE_EQ (Access::wetSlider (e).getValue(), 0.77);
    EXPECT_DOUBLE_EQ (Access::drySlider (e).getValue(), 0.88);
}

// bypass is the normalised value given to bypassParam; on is whether the power button should start
// toggled.
struct PowerCase { float bypass; bool on; const char* label; };

class EditorPowerButton : public EditorConstruction,
                          public ::testing::WithParamInterface<PowerCase> {};

TEST_P (EditorPowerButton, StartsToggledOnlyWhileProcessingAndShowsItsLitArtOnlyThen)
{
    processor->bypassParam->setValue (GetParam().bypass);
    auto& e = build();
    auto& power = Access::powerButton (e);

    EXPECT_EQ (power.getToggleState(), GetParam().on);
    EXPECT_TRUE (power.getClickingTogglesState());

    const auto shown = crop (snapshot (e), power.getBounds());
    // A toggled-on button shows the Down art and an untoggled one the plain art. The tolerance of
    // 8 per channel allows small rounding differences between the snapshot and the decoded image.
    const auto* art = Access::image (e, GetParam().on ? "powerDownArt" : "powerArt");
    ASSERT_NE (art, nullptr);
    const auto expected = art->convertedToFormat (juce::Image::ARGB);
    EXPECT_EQ (countDifferingPixels (shown, expected, 8), 0);
}

// The cases bracket the half-way point: 0.49 still counts as processing, while 0.5 already counts
// as bypassed. The lambda names each case after its label, so results read as, for example,
// Bypass/EditorPowerButton.StartsToggledOnlyWhileProcessingAndShowsItsLitArtOnlyThen/half.
INSTANTIATE_TEST_SUITE_P (Bypass, EditorPowerButton,
                          ::testing::Values (PowerCase { 0.0f, true, "processing" },
                                             PowerCase { 0.49f, true, "justBelowHalf" },
                                             PowerCase { 0.5f, false, "half" },
                                             PowerCase { 1.0f, false, "bypassed" }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

TEST_F (EditorConstruction, BuildingTheEditorChangesNoParameterAndTellsTheHostNothing)
{
    const float values[] = { 0.123f, 0.9f, 0.31f, 0.2f, 0.45f, 0.6f, 1.0f, 0.25f, 0.75f };
    ASSERT_EQ (processor->getParameters().size(), (int) std::size (values));

    for (int i = 0; i < 9; ++i)
        processor->getParameters()[i]->setValue (values[i]);

    const auto before = parameterValues();
    // Pumping first lets any message queued by the setValue calls go out before the recorder
    // starts listening. Only what the editor causes is then recorded.
    MessagePump::run (50);
    HostListenerRecorder host (*processor);

    build();
    MessagePump::run (300);   // several timer periods and every asynchronous message
    // Closing is covered too: the editor's destructor must not write back a parameter or notify
    // the host either. At the 66 ms interval, the 300 ms above span four timer ticks.
    editor.reset();
    MessagePump::run (50);

    EXPECT_EQ (parameterValues(), before);
    EXPECT_TRUE (host.events.empty()) << host.describe();
}

TEST_F (EditorConstruction, MenuHoldsTheWebPageAndAbout)
{
    auto& e = build();
    juce::StringArray items;

    // MenuItemIterator walks the top-level items in order. Each becomes "id text", with "
    // (disabled)" or " (ticked)" appended as they apply, or the word separator.
    for (juce::PopupMenu::MenuItemIterator it (Access::mainMenu (e)); it.next();)
    {
        const auto& item = it.getItem();
        items.add (item.isSeparator ? juce::String ("separator")
                                    : juce::String (item.itemID) + " " + item.text
                                          + (item.isEnabled ? "" : " (disabled)") + (item.isTicked ? " (ticked)" : ""));
    }

    // Expects two items, IDs 10 and 205, with one separator between them, both enabled and
    // unticked.
    EXPECT_EQ (items.joinIntoString (" | "), "10 korvel.example | separator | 205 About");
    EXPECT_EQ (Editor::webPageAddress, "https://korvel.example");
}

TEST_F (EditorConstruction, MenuAndListColours)
{
    auto& e = build();
    auto& lookAndFeel = Access::menuLookAndFeel (e);
    auto& list = Access::presetList (e);

    // The menu look-and-feel and the list share one text colour. The list's background has the
    // menu's colour but alpha 0, and its outline, button and arrow are fully transparent, so the
    // list paints no box or arrow of its own.
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff170202u);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::textColourId).getARGB(), 0xffa2bacau);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedBackgroundColourId).getARGB(), 0xff594a4au);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::highlightedTextColourId).getARGB(), 0xffa2bacau);
    EXPECT_EQ (lookAndFeel.findColour (juce::PopupMenu::headerTextColourId).getARGB(), 0xffa2bacau);

    EXPECT_EQ (list.findColour (juce::ComboBox::backgroundColourId).getARGB(), 0x00170202u);
    EXPECT_EQ (list.findColour (juce::ComboBox::textColourId).getARGB(), 0xffa2bacau);
    EXPECT_EQ (list.findColour (juce::ComboBox::outlineColourId).getARGB(), 0x00000000u);
    EXPECT_EQ (list.findColour (juce::ComboBox::buttonColourId).getARGB(), 0x00000000u);
    EXPECT_EQ (list.findColour (juce::ComboBox::arrowColourId).getARGB(), 0x00000000u);
    // The list draws with the same look-and-feel object as the menu.
    EXPECT_EQ (&list.getLookAndFeel(), &lookAndFeel);
    EXPECT_EQ (list.getTextWhenNothingSelected(), "No preset loaded...");
}

TEST_F (EditorConstruction, ItsLookAndFeelIsTheProcessDefaultWhileItExists)
{
    auto& e = build();
    const auto* ours = &Access::menuLookAndFeel (e);
    // Building an editor makes its look-and-feel the process-wide default.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), ours);

    // A second editor takes over; closing the first leaves the second's in place.
    auto second = std::unique_ptr<Editor> (new Editor (processor.get()));
    const auto* secondLookAndFeel = &Access::menuLookAndFeel (*second);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), secondLookAndFeel);

    editor.reset();
    // Closing the first editor must not put its own choice of default back over the second's.
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), secondLookAndFeel);

    second.reset();
    auto& fallback = juce::LookAndFeel::getDefaultLookAndFeel();
    EXPECT_NE (&fallback, secondLookAndFeel);
    EXPECT_TRUE (fallback.findColour (juce::PopupMenu::backgroundColourId).isOpaque());   // still alive
}

namespace
{
    /** A host runs an instance per track, each with its window open, and closes the windows in
        whatever order the user does. */
    struct ClosingCase
    {
        const char* label;
        // Number of processor-editor pairs to open, one per simulated track.
        int editorsOpened;
        std::vector<int> closingOrder;   ///< by opening order: 0 is the editor opened first
    };

    // GoogleTest finds this overload by argument-dependent lookup. When a case fails, it prints
    // only the label instead of the struct's raw bytes.
    void PrintTo (const ClosingCase& closing, std::ostream* os)
    {
        *os << closing.label;
    }

    class EditorsClosedInTurn : public ::testing::TestWithParam<ClosingCase>
    {
    protected:
        TemporaryHome home;
        std::vector<std::unique_ptr<KorvelVelmoraAudioProcessor>> processors;
        // Kept in step with processors: editors[i] belongs to processors[i]. Members are destroyed
        // in reverse, so the editors go before their processors.
        std::vector<std::unique_ptr<Editor>> editors;
    };
}

TEST_P (EditorsClosedInTurn, TheMostRecentlyOpenedEditorLeftKeepsItsLookAndFeelAsTheDefault)
{
    const auto& closing = GetParam();

    for (int i = 0; i < closing.editorsOpened; ++i)
    {
        processors.push_back (std::make_unique<KorvelVelmoraAudioProcessor>());
        editors.push_back (std::make_unique<Editor> (processors.back().get()));
    }

    for (const int closed : closing.closingOrder)
    {
        SCOPED_TRACE ("after closing editor " + std::to_string (closed));
        // reset leaves a null slot rather than erasing it, so later indices in closingOrder still
        // name the same editor.
        editors[(size_t) closed].reset();

        auto& current = juce::LookAndFeel::getDefaultLookAndFeel();
        // Searching from the back finds the most recently opened editor still open. For
        // ofThreeLastThenFirstOpened (2, 0, 1), closing 2 leaves editor 1's look-and-feel as the
        // default, closing 0 keeps it, and closing 1 leaves none.
        const auto left = std::find_if (editors.rbegin(), editors.rend(), [] (const auto& e) { return e != nullptr; });

        if (left == editors.rend())
        {
            EXPECT_EQ (dynamic_cast<myLookAndFeel*> (&current), nullptr) << "the last editor left a look-and-feel of ours as the default";
            // With no editor left, the default must be a plain LookAndFeel_V4 showing its own
            // stock menu background.
            EXPECT_NE (dynamic_cast<juce::LookAndFeel_V4*> (&current), nullptr);
            EXPECT_EQ (current.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff323e44u);
            continue;
        }

        auto& editor = **left;
        auto& ours = Access::menuLookAndFeel (editor);
        EXPECT_EQ (&current, &ours);
        EXPECT_EQ (current.findColour (juce::PopupMenu::backgroundColourId).getARGB(), 0xff170202u);

        // What draws with the default: the frames of the editor's windows, and every font.
        EXPECT_EQ (&Access::saveDialog (editor).getLookAndFeel(), &ours);
        EXPECT_EQ (&Access::aboutWindow (editor).getLookAndFeel(), &ours);

        // Fonts look up their typeface through the current default look-and-feel and cache the
        // result. The caches are cleared first so that a typeface resolved under an earlier
        // default is not handed back.
        FontCaches::forgetAll();
        const auto arial = juce::Font ("Arial", 15.0f, juce::Font::plain).getTypefacePtr();
        ASSERT_NE (arial, nullptr);
        // A freshly resolved Arial must carry the name myLookAndFeel::resolveTypefaceName gives
        // for it, showing the current default decides fonts.
        EXPECT_EQ (arial->getName(), myLookAndFeel::resolveTypefaceName ("Arial"));
    }
}

// Orders covered: a single editor; two closed first-opened first; two closed last-opened first;
// and three closed as 2, 0, 1.
INSTANTIATE_TEST_SUITE_P (Orders, EditorsClosedInTurn,
                          ::testing::Values (ClosingCase { "onlyOne", 1, { 0 } },
                                             ClosingCase { "firstOpenedClosedFirst", 2, { 0, 1 } },
                                             ClosingCase { "lastOpenedClosedFirst", 2, { 1, 0 } },
                                             ClosingCase { "ofThreeLastThenFirstOpened", 3, { 2, 0, 1 } }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

/** The editor is also built where nothing is shown: the LV2 build step asks it about its UI,
    on whatever display the build machine has, often one without a window manager, where the
    first resize of a native window is an X error that ends a process without a handler of
    its own. Building it makes no native window (the host puts the editor itself on screen). */
TEST_F (EditorConstruction, MakesNoNativeWindow)
{
    // Comparing peer counts before and after, rather than expecting zero, tolerates windows left
    // open by the runner or by earlier tests.
    const auto windowsBefore = juce::ComponentPeer::getNumPeers();
    auto& e = build();

    EXPECT_EQ (juce::ComponentPeer::getNumPeers(), windowsBefore);

    const std::pair<const char*, juce::Component*> dialogs[] = {
        { "About", &Access::aboutWindow (e) },
        { "Save Preset", &Access::saveDialog (e) },
        { "Presets Manager", &Access::presetsManager (e) },
    };

    // isOnDesktop would mean the dialog has a native window of its own. None of the three may have
    // one after construction.
    for (const auto& [name, dialog] : dialogs)
        EXPECT_FALSE (dialog->isOnDesktop()) << name;
}

TEST_F (EditorConstruction, WindowsAreBuiltHiddenAndNamed)
{
    auto& e = build();
    auto& about = Access::aboutWindow (e);

    EXPECT_FALSE (about.isVisible());
    EXPECT_FALSE (Access::saveDialog (e).isVisible());
    EXPECT_EQ (about.getName(), "About Velmora");

    bool versionShown = false;

    // Searches the About window's labels for one whose text begins with the version prefix.
    // Everything after the opening bracket is left unchecked.
    for (auto* child : about.getAboutWindowComponent()->getChildren())
        if (auto* label = dynamic_cast<juce::Label*> (child))
            versionShown = versionShown || label->getText().startsWith ("Version: 1.0.2 (");

    EXPECT_TRUE (versionShown);
}

TEST_F (EditorConstruction, ListHoldsThePresetFilesOfTheFolder)
{
    // ".hidden" starts with a dot yet is still a preset, so the list must not skip such names.
    for (auto* name : { "Bright", "Alpha", "Zed zed", ".hidden" })
        writePreset (name, 0.5f);

    // A file with another extension and a directory named like a preset must both stay out. So
    // must the preset inside that directory, since only the folder's top level is listed.
    ASSERT_TRUE (presetFolder().getChildFile ("notes.txt").replaceWithText ("not a preset"));
    ASSERT_TRUE (presetFolder().getChildFile ("Folder.nmp").createDirectory());
    ASSERT_TRUE (presetFolder().getChildFile ("Folder.nmp").getChildFile ("Inner.nmp").replaceWithText ("x"));

    auto& list = Access::presetList (build());
    std::set<juce::String> names;

    for (int i = 0; i < list.getNumItems(); ++i)
    {
        // Item IDs run from 1 to n in list order; a JUCE ComboBox reserves ID 0.
        EXPECT_EQ (list.getItemId (i), i + 1);
        names.insert (list.getItemText (i));
    }

    // A set compares the names without fixing their order.
    EXPECT_EQ (names, (std::set<juce::String> { "Bright", "Alpha", "Zed zed", ".hidden" }));
}

struct NameCase { const char* currentName; const char* expectedText; int expectedIndex; const char* label; };

class EditorPresetName : public EditorConstruction,
                         public ::testing::WithParamInterface<NameCase> {};

TEST_P (EditorPresetName, ShowsTheCurrentNameWithoutLoadingIt)
{
    // The matching file holds other values: loading it would show.
    writePreset ("Stored", 0.9f);
    // Other gives the list a second item, so a match must pick the right one.
    writePreset ("Other", 0.8f);
    processor->currentPresetName = GetParam().currentName;
    const auto before = parameterValues();

    auto& list = Access::presetList (build());
    // 100 ms of messages lets any deferred update or load run before the checks.
    MessagePump::run (100);

    EXPECT_EQ (list.getText(), GetParam().expectedText);
    // When a case expects a match, the selected item's text must equal the name. Otherwise nothing
    // may be selected, and both sides are empty strings.
    EXPECT_EQ (list.getSelectedItemIndex() >= 0 ? list.getItemText (list.getSelectedItemIndex()) : juce::String(),
               GetParam().expectedIndex >= 0 ? juce::String (GetParam().expectedText) : juce::String());
    // Unchanged parameters and an untouched name show that selecting the matching item did not
    // load its file, whose values are all 0.9.
    EXPECT_EQ (parameterValues(), before);
    EXPECT_EQ (processor->currentPresetName, GetParam().currentName);
}

// An empty name shows empty text, and an unknown name is shown though no item holds it. otherCase
// shows matching is case-sensitive: "stored" stays as text but selects nothing.
INSTANTIATE_TEST_SUITE_P (Names, EditorPresetName,
                          ::testing::Values (NameCase { "", "", -1, "empty" },
                                             NameCase { "Not a file", "Not a file", -1, "unknown" },
                                             NameCase { "Stored", "Stored", 0, "matching" },
                                             NameCase { "stored", "stored", -1, "otherCase" }),
                          [] (const auto& testCase) { return std::string (testCase.param.label); });

TEST_F (EditorConstruction, ChangeBroadcastShowsTheCurrentName)
{
    writePreset ("Stored", 0.9f);
    auto& list = Access::presetList (build());

    {
        // The name is written under the processor's callback lock, the lock the other tests also
        // hold for this write.
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->currentPresetName = "Stored";
    }

    // sendChangeMessage is delivered asynchronously, so the list updates only once the message
    // loop runs. runUntil polls until the text appears, and the assertion fails if it never does.
    processor->sendChangeMessage();
    ASSERT_TRUE (MessagePump::runUntil ([&] { return list.getText() == "Stored"; }));
    EXPECT_EQ (list.getItemText (list.getSelectedItemIndex()), "Stored");
}

TEST_F (EditorConstruction, MenuButtonIsAnInvisibleHotSpotOverTheLogo)
{
    auto& e = build();
    auto& menu = Access::menuButton (e);
    const auto area = menu.getBounds();
    const auto* backgroundArt = Access::image (e, "backgroundArt");
    ASSERT_NE (backgroundArt, nullptr);
    // The logo is part of the background art, so the button's area must match the background crop
    // within 2 per channel in every state.
    const auto background = crop (backgroundArt->convertedToFormat (juce::Image::ARGB), area);

    for (auto state : { juce::Button::buttonNormal, juce::Button::buttonOver, juce::Button::buttonDown })
    {
        // setState forces each visual state directly, without mouse events, so normal, hover and
        // pressed are each painted.
        menu.setState (state);
        EXPECT_EQ (countDifferingPixels (crop (snapshot (e), area), background, 2), 0) << "state " << (int) state;
    }

    // Restores the normal state before the hit tests.
    menu.setState (juce::Button::buttonNormal);

    // Every point of its rectangle takes clicks, transparent or not.
    e.setVisible (true);

    // The corners (0,0) and (85,29) of the 86 by 30 area, and a point near its centre, must all
    // land on the menu button.
    for (auto p : { juce::Point<int> (0, 0), juce::Point<int> (85, 29), juce::Point<int> (43, 15) })
        EXPECT_EQ (e.getComponentAt (area.getPosition() + p), &menu) << p.toString();
}

TEST_F (EditorConstruction, LooksAsDrawnAtDefaultValues)
{
    auto& e = build();
    const auto image = snapshot (e);
    ImageRegion::saveForReview (image, "EditorAtDefaults");

    // The reference image lives in a data folder beside this source file.
    const auto dataFolder = TestDataFolder::nextTo (__FILE__);
    ASSERT_TRUE (dataFolder.isDirectory());
    const auto referenceFile = dataFolder.getChildFile ("EditorAtDefaults.png");

    // The reference is redrawn only on purpose, after a deliberate change of the artwork.
    if (juce::SystemStats::getEnvironmentVariable ("VELMORA_UPDATE_REFERENCE", {}) == "1")
    {
        ASSERT_TRUE (ImageRegion::save (image, referenceFile));
        // Skipping after a rewrite avoids comparing the image with itself, which would prove
        // nothing.
        GTEST_SKIP() << "reference rewritten: " << referenceFile.getFullPathName();
    }

    const auto reference = juce::ImageFileFormat::loadFrom (referenceFile).convertedToFormat (juce::Image::ARGB);
    ASSERT_TRUE (reference.isValid()) << "missing " << referenceFile.getFullPathName()
                                      << " (run with VELMORA_UPDATE_REFERENCE=1 to draw it)";
    // Sizes must match before any per-pixel read of the reference.
    ASSERT_EQ (reference.getBounds(), image.getBounds());

    // Text is drawn with the machine's fonts, so a few pixels of the preset name may differ
    // from one machine to another; everywhere else the rendering is ours alone.
    const auto textField = Access::presetList (e).getBounds();
    // Counts pixels that differ by more than 40 in a channel. insideText picks either the preset
    // list's bounds or everything outside them, so each region gets its own budget.
    const auto compare = [&] (const juce::Image& rendered, bool insideText)
    {
        int count = 0;

        for (int y = 0; y < rendered.getHeight(); ++y)
            for (int x = 0; x < rendered.getWidth(); ++x)
                if (textField.contains (x, y) == insideText
                    && ImageRegion::differs (rendered.getPixelAt (x, y), reference.getPixelAt (x, y), 40))
                    ++count;

        return count;
    };

    // At most 10 stray pixels are allowed outside the text field and 300 inside it.
    EXPECT_LE (compare (image, false), 10);
    EXPECT_LE (compare (image, true), 300);

    // The tolerance still notices a knob one frame away from where it should be.
    Access::feedbackSlider (e).setValue (1.0 / 64.0 + 0.001, juce::dontSendNotification);
    EXPECT_GT (compare (snapshot (e), false), 10);
}

TEST_F (EditorConstruction, AnEmptyListSaysSoReadablyAndFocusDrawsNoFrame)
{
    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        // Clears the name under the callback lock, so the list starts with no text.
        processor->currentPresetName = {};
    }

    auto& e = build();
    auto& list = Access::presetList (e);
    ASSERT_EQ (list.getText(), "");

    // On the desktop, so that the list can take the keyboard focus as a click gives it.
    e.setTopLeftPosition (0, 0);
    e.addToDesktop (juce::ComponentPeer::windowIsTemporary);
    e.setVisible (true);
    // Waits up to 2000 ms for the window to show; the result is not asserted.
    MessagePump::runUntil ([&] { return e.isShowing(); }, 2000);

    const auto area = list.getBounds();
    const auto unfocused = crop (snapshot (e), area);
    ImageRegion::saveForReview (unfocused, "EmptyPresetList");

    // "No preset loaded..." in the list's lettering colour at half strength, as an empty
    // selection is shown: clearly lighter than the dark field, and of the lettering's hue.
    const ImageRegion field (unfocused);
    EXPECT_GE (field.maxChannel(), 80);

    int lettered = 0;

    for (int y = 0; y < unfocused.getHeight(); ++y)
        for (int x = 0; x < unfocused.getWidth(); ++x)
        {
            const auto c = unfocused.getPixelAt (x, y);

            // A blue channel of 70 or more marks a lettering pixel. Each must be bluer than it is
            // red, and its blue must be at most 0xca / 2 + 20 = 121.
            if (c.getBlue() >= 70)
            {
                ++lettered;
                EXPECT_GT (c.getBlue(), c.getRed()) << x << "," << y;
                EXPECT_LE (c.getBlue(), 0xca / 2 + 20) << x << "," << y << ": half strength";
            }
        }

    // At least 40 lettering pixels must be found.
    EXPECT_GE (lettered, 40) << "the words are drawn, not a stray pixel";

    list.grabKeyboardFocus();
    MessagePump::run (30);
    // hasKeyboardFocus(false) asks whether the list itself holds the focus, not one of its
    // children.
    ASSERT_TRUE (list.hasKeyboardFocus (false));

    const auto focused = crop (snapshot (e), area);
    ImageRegion::saveForReview (focused, "EmptyPresetListFocused");
    // A tolerance of 0 means focus may not change a single pixel.
    EXPECT_EQ (countDifferingPixels (focused, unfocused, 0), 0) << "no focus frame";

    // The same with a preset's name shown.
    list.setText ("Warm Crunch", juce::dontSendNotification);
    MessagePump::run (30);
    const auto named = crop (snapshot (e), area);
    // The named state is captured while the list has focus, then focus is dropped and the same
    // area compared. A frame drawn only while focused would show as a difference.
    list.giveAwayKeyboardFocus();
    MessagePump::run (30);
    ASSERT_FALSE (list.hasKeyboardFocus (false));
    EXPECT_EQ (countDifferingPixels (crop (snapshot (e), area), named, 0), 0) << "no focus frame";

    // Takes the native window away before the fixture destroys the editor.
    e.removeFromDesktop();
}

TEST_F (EditorConstruction, AReopenedWindowShowsTheProcessorAsItIsThen)
{
    // Later is the only preset file, so it is item 0 once selected.
    writePreset ("Later", 0.5f);
    build();
    // Closing the editor before the changes stands for a host window being shut.
    editor.reset();

    // While the window is closed, automation and a restored project change the processor.
    processor->sweepParam->setValue (0.81f);
    processor->wetParam->setValue (0.3f);
    // A bypass of 1.0 must come back as the power button untoggled.
    processor->bypassParam->setValue (1.0f);

    {
        const juce::ScopedLock lock (processor->getCallbackLock());
        processor->currentPresetName = "Later";
    }

    // A new editor reads the processor as it is at construction; no messages are pumped before
    // these checks.
    auto& e = build();
    EXPECT_DOUBLE_EQ (Access::sweepSlider (e).getValue(), 0.81);
    EXPECT_DOUBLE_EQ (Access::wetSlider (e).getValue(), 0.3);
    EXPECT_FALSE (Access::powerButton (e).getToggleState());
    EXPECT_EQ (Access::presetList (e).getText(), "Later");
    EXPECT_EQ (Access::presetList (e).getSelectedItemIndex(), 0);
}
