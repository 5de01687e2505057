#include "editor/AboutWindow.h"
#include "editor/myLookAndFeel.h"

#include "helpers/ActionRecorder.h"
#include "helpers/ChildFinder.h"
#include "helpers/DialogWindowTesting.h"
#include "helpers/EditorStandIn.h"
#include "helpers/ImageRegion.h"
#include "helpers/MessagePump.h"

#include "VelmoraArtwork.h"

#include <gtest/gtest.h>

namespace
{
    // The action message counted per close; the fixture's recorder and the one in
    // closingWhileShown both listen to the window and tally it.
    const juce::String closedMessage ("about_window_closed");
    // Ground of the About content: rendersTheDesignedLayout takes ink as pixels that stand out
    // from it and requires margins to be uniform in it.
    const juce::Colour panel (0xff1e1e1e);
    // A text band passes only with more than five pixels within 12 of this colour.
    const juce::Colour textColour (0xffb5bac0);

    /** The labels of the About window, in the order they are added. */
    enum LabelIndex { productNameLabel, versionLabel, creditsTitleLabel, creditsLabel, webLabel, makerLabel };

    /** The About window next to a stand-in editor whose look-and-feel is the process-wide
        default, as it is while the plug-in's editor exists. */
    class AboutWindowTest : public ::testing::Test
    {
    protected:
        // The default is set here and kept until the destructor, so every test body and every draw
        // in it sees the editor's look-and-feel.
        AboutWindowTest()
        {
            juce::LookAndFeel::setDefaultLookAndFeel (&editorLookAndFeel);
        }

        // The destructor body runs before the members are destroyed, so the default is cleared
        // while editorLookAndFeel still exists.
        ~AboutWindowTest() override
        {
            // Closing comes before the default is cleared, so the window is taken down under the
            // same look-and-feel it was shown with.
            DialogWindowTesting::closeIfVisible (window);
            juce::LookAndFeel::setDefaultLookAndFeel (nullptr);
        }

        // Runs after the constructor, when children already indexes the content; a failed
        // ASSERT_NE here ends the test before its body.
        void SetUp() override
        {
            // label() reaches the labels without a check.
            for (auto index : { productNameLabel, versionLabel, creditsTitleLabel, creditsLabel, webLabel, makerLabel })
                ASSERT_NE (children.nth<juce::Label> ((int) index), nullptr) << "no label " << (int) index;
        }

        /** What the editor does right after building the window. */
        void nameAndVersion()
        {
            // The window's title and product label come from setProductName, the version line from
            // the component's setVersion.
            window.setProductName ("Velmora");
            window.getAboutWindowComponent()->setVersion ("1.0.2");
        }

        /** Shows the window over the editor; returns its bounds as showCentredOn left them,
            before the window manager has had a say (the test display's manager makes every
            window full-screen). */
        juce::Rectangle<int> show()
        {
            // Taken at each show, so a test that moves the editor between shows compares each
            // placement against the editor's place at that moment.
            editorBoundsWhenShown = editor.getScreenBounds();
            // 336 by 325 is the content's designed size, the same size the construction test
            // expects.
            return DialogWindowTesting::showCentredOn (window, editor, 336, 325);
        }

        // Dereferences without a check; SetUp has asserted each of the six indices is present.
        juce::Label& label (LabelIndex index) { return *children.nth<juce::Label> ((int) index); }

        // Declared first, so it is built before every member that may draw with it and destroyed
        // after them all.
        myLookAndFeel editorLookAndFeel;
        EditorStandIn editor { { 260, 180 } };
        juce::Rectangle<int> editorBoundsWhenShown;
        AboutWindow window;
        // Members initialise in declaration order, so this binding must stay below window or it
        // would dereference an unbuilt object.
        AboutWindowComponent& content = *window.getAboutWindowComponent();
        // Both helpers take references to members declared above them, which is why they come
        // last.
        ChildFinder children { content };
        ActionRecorder closedMessages { window };
    };
}

// Before any show, the window must be hidden, use the native title bar, stay on top, and hold the
// content at its designed size. Its style flags must carry close but neither minimise nor
// maximise.
TEST_F (AboutWindowTest, isBuiltHiddenAsAnAlwaysOnTopDialogWithOnlyACloseButton)
{
    EXPECT_FALSE (window.isVisible());
    EXPECT_TRUE (window.isUsingNativeTitleBar());
    EXPECT_TRUE (window.isAlwaysOnTop());
    EXPECT_EQ (window.getContentComponent(), &content);
    EXPECT_EQ (content.getBounds(), juce::Rectangle<int> (0, 0, 336, 325));
    EXPECT_EQ (window.getWidth(), 336);
    EXPECT_EQ (window.getHeight(), 325);

    const auto flags = window.getDesktopWindowStyleFlags();
    EXPECT_NE (flags & juce::ComponentPeer::windowHasCloseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMinimiseButton, 0);
    EXPECT_EQ (flags & juce::ComponentPeer::windowHasMaximiseButton, 0);
    EXPECT_EQ (&juce::LookAndFeel::getDefaultLookAndFeel(), &editorLookAndFeel) << "the About window installs no default of its own";
}

// Before setProductName and setVersion the version label holds its prefix alone, with no platform
// suffix yet.
TEST_F (AboutWindowTest, beforeItIsNamedTheTitleIsAboutAndTheLabelsAreBare)
{
    EXPECT_EQ (window.getName(), "About");
    EXPECT_TRUE (label (productNameLabel).getText().isEmpty());
    EXPECT_EQ (label (versionLabel).getText(), "Version: ");
    EXPECT_EQ (label (creditsTitleLabel).getText(), "- Credits -");
}

TEST_F (AboutWindowTest, namingItSetsTheTitleAndTheProductNameLabel)
{
    nameAndVersion();

    EXPECT_EQ (window.getName(), "About Velmora");
    EXPECT_EQ (label (productNameLabel).getText(), "Velmora");
    // The platform part comes from getPlatformText, so this line holds on every target; the Linux
    // check below pins the whole string there.
    EXPECT_EQ (label (versionLabel).getText(), "Version: 1.0.2 (" + AboutWindowComponent::getPlatformText() + ")");
   #if JUCE_LINUX
    EXPECT_EQ (label (versionLabel).getText(), "Version: 1.0.2 (Linux 64 Bits)");
   #endif
}

// One version string and the text the version label must start with, before the platform name and
// closing parenthesis.
struct VersionCase
{
    const char* version;
    const char* expectedBeforePlatform;
};

// Reuses AboutWindowTest, so each parameter gets the same look-and-feel and the same label check
// in SetUp.
class AboutWindowVersion : public AboutWindowTest, public ::testing::WithParamInterface<VersionCase> {};

TEST_P (AboutWindowVersion, versionLineNamesTheBuildPlatform)
{
    const auto c = GetParam();
    // setVersion is called without naming the window first, so the version line must not depend on
    // the product name.
    content.setVersion (c.version);

    EXPECT_EQ (label (versionLabel).getText(), juce::String (c.expectedBeforePlatform) + AboutWindowComponent::getPlatformText() + ")");
}

// The empty version leaves two spaces between the prefix and the parenthesis; a version with a
// space in it is kept as it is.
INSTANTIATE_TEST_SUITE_P (Versions, AboutWindowVersion, ::testing::Values (
    VersionCase { "1.0.2", "Version: 1.0.2 (" },
    VersionCase { "", "Version:  (" },
    VersionCase { "2.0 beta", "Version: 2.0 beta (" }));

// A plain TEST: getPlatformText is static and needs no window or fixture.
TEST (AboutWindowPlatform, platformTextNamesTheTargetOfThisBuild)
{
   #if JUCE_MAC
    EXPECT_EQ (AboutWindowComponent::getPlatformText(), "Mac 64 Bits");
   #elif JUCE_WINDOWS
    EXPECT_EQ (AboutWindowComponent::getPlatformText(), "Windows 64 Bits");
   #else
    EXPECT_EQ (AboutWindowComponent::getPlatformText(), "Linux 64 Bits");
   #endif
}

TEST_F (AboutWindowTest, ourTextsNameTheTeamTheSiteAndTheMaker)
{
    const auto credits = label (creditsLabel).getText();
    EXPECT_EQ (credits, AboutWindowComponent::creditsText);
    // After trimming trailing whitespace the credits split into exactly four lines; the three
    // closing newlines are checked separately below.
    EXPECT_EQ (juce::StringArray::fromLines (credits.trimEnd()).size(), 4) << "four credit lines";
    EXPECT_TRUE (credits.endsWith ("\n\n\n"));
    EXPECT_TRUE (credits.contains ("Korvel"));
    EXPECT_TRUE (label (webLabel).getText().contains ("korvel.example"));
    EXPECT_TRUE (label (makerLabel).getText().contains ("Korvel"));
    EXPECT_TRUE (label (makerLabel).getText().containsAnyOf ("0123456789"));
}

// Shows, closes with the close button, moves the editor and shows again, then closes with
// closeWindow. Each close must end the modal state and add one closed message, and the texts must
// survive it.
TEST_F (AboutWindowTest, showsModalCentredOverTheEditorAndReportsEachClose)
{
    nameAndVersion();
    auto placed = show();

    EXPECT_TRUE (window.isVisible());
    EXPECT_TRUE (window.isCurrentlyModal (false));
    EXPECT_EQ (placed.getCentre(), editorBoundsWhenShown.getCentre());
    EXPECT_EQ (placed.getWidth(), 336);
    EXPECT_EQ (placed.getHeight(), 325);

    window.closeButtonPressed();
    // Lets queued messages run so the close message and the modal teardown land before the checks.
    MessagePump::run (50);
    EXPECT_FALSE (window.isVisible());
    EXPECT_FALSE (window.isCurrentlyModal (false));
    EXPECT_EQ (closedMessages.messages, juce::StringArray (closedMessage));

    // Moving the editor between shows checks that the second show centres on its new place, not
    // the first.
    editor.setTopLeftPosition (40, 60);
    MessagePump::run (50);
    placed = show();

    EXPECT_TRUE (window.isCurrentlyModal (false));
    EXPECT_EQ (placed.getCentre(), editorBoundsWhenShown.getCentre());

    window.closeWindow();
    MessagePump::run (50);
    EXPECT_FALSE (window.isVisible());
    EXPECT_FALSE (window.isCurrentlyModal (false));
    EXPECT_EQ (closedMessages.count (closedMessage), 2);
    EXPECT_EQ (window.getName(), "About Velmora") << "closing keeps the window and its texts";
}

// Uses a window of its own held in a unique_ptr and closes it as the editor's destructor does. The
// modal state must end at once, before any pumping, and exactly one closed message must still
// arrive afterwards.
TEST_F (AboutWindowTest, closingWhileShownReportsBeforeTheWindowGoes)
{
    auto ownedWindow = std::make_unique<AboutWindow>();
    ActionRecorder recorder (*ownedWindow);
    ownedWindow->showCentredOn (&editor);
    // Waits until the window is on screen, since showing can finish only after messages are
    // processed.
    MessagePump::runUntil ([&] { return ownedWindow->isShowing(); });

    // What the editor's destructor does.
    if (ownedWindow->isVisible())
        ownedWindow->closeWindow();

    EXPECT_FALSE (ownedWindow->isCurrentlyModal (false));
    MessagePump::run (50);
    EXPECT_EQ (recorder.count (closedMessage), 1);
    // No modal component may be left anywhere in the process, not just this window.
    EXPECT_EQ (juce::Component::getNumCurrentlyModalComponents(), 0);
}

TEST_F (AboutWindowTest, boldLabelsResolveToABoldFace)
{
    // Clearing the cache makes each label's font resolve its face afresh under the installed
    // look-and-feel instead of reusing a cached one.
    juce::Typeface::clearTypefaceCache();

    for (auto index : { productNameLabel, versionLabel, creditsTitleLabel, creditsLabel, webLabel, makerLabel })
    {
        // The product name, credits title and credits must be bold; the version, web and maker
        // labels must be regular.
        const auto bold = index == productNameLabel || index == creditsTitleLabel || index == creditsLabel;
        const auto typeface = label (index).getFont().getTypefacePtr();
        ASSERT_NE (typeface, nullptr) << "label " << (int) index;
        EXPECT_EQ (typeface->getStyle(), bold ? "Bold" : "Regular") << "label " << (int) index;
    }
}

// The logo component keeps its place whether or not the artwork has a logo; only its image depends
// on the resource.
TEST_F (AboutWindowTest, showsOurLogoWhenTheArtworkHasOne)
{
    auto* logo = children.nth<juce::ImageComponent>();
    ASSERT_NE (logo, nullptr);
    EXPECT_EQ (logo->getBounds(), juce::Rectangle<int> (115, 2, 109, 77));

    int size = 0;
    // A null result is taken as the artwork having no logo, and the test then expects an empty
    // image.
    const auto* data = VelmoraArtwork::getNamedResource ("aboutLogo_png", size);

    if (data == nullptr)
    {
        EXPECT_FALSE (logo->getImage().isValid()) << "no logo in the artwork: nothing to show";
        return;
    }

    EXPECT_EQ (logo->getImage().getBounds(), juce::Rectangle<int> (0, 0, 109, 77));
}

TEST_F (AboutWindowTest, rendersTheDesignedLayout)
{
    nameAndVersion();
    show();

    // The content is drawn at its designed size whatever the window manager makes of the window.
    const auto image = content.createComponentSnapshot ({ 0, 0, 336, 325 });
    ImageRegion::saveForReview (image, "about-window");
    ASSERT_EQ (image.getBounds(), juce::Rectangle<int> (0, 0, 336, 325));

    // Each band is a strip where one label's text must lie: centred within 4 pixels, with an ink
    // width between minWidth and maxWidth.
    struct Band { const char* name; juce::Rectangle<int> area; int minWidth, maxWidth; };
    const Band bands[] = { { "product name", { 0, 89, 336, 16 }, 35, 120 },
                           { "version", { 0, 110, 336, 16 }, 110, 260 },
                           { "credits title", { 0, 130, 336, 30 }, 50, 150 },
                           { "credits", { 6, 160, 330, 80 }, 150, 330 },
                           { "web-site line", { 0, 245, 336, 50 }, 150, 336 },
                           { "maker notice", { 0, 300, 336, 16 }, 40, 200 } };

    for (const auto& band : bands)
    {
        const ImageRegion region (image, band.area);
        // Ink is found against the panel colour with a tolerance of 40, so anti-aliased text edges
        // still count.
        const auto ink = region.inkBounds (panel, 40);

        ASSERT_FALSE (ink.isEmpty()) << band.name << ": no text";
        EXPECT_NEAR (ink.getCentreX(), band.area.getCentreX(), 4) << band.name << ": not centred";
        EXPECT_GE (ink.getWidth(), band.minWidth) << band.name;
        EXPECT_LE (ink.getWidth(), band.maxWidth) << band.name;
        EXPECT_GT (region.countNear (textColour, 12), 5) << band.name << ": not in the label colour";
    }

    // A taller area than the credits band, so the whole four-line block is measured: at least 50
    // rows high and starting no lower than y 200.
    const auto credits = ImageRegion (image, { 6, 155, 330, 90 }).inkBounds (panel, 40);
    EXPECT_GE (credits.getHeight(), 50) << "four lines of 14-pixel credits";
    EXPECT_LE (credits.getY(), 200) << "credits sit in the upper part of their block";

    // Panel colour alone must fill the gap rows and the sides of the logo, which spans x 115 to
    // 223.
    EXPECT_TRUE (ImageRegion (image, { 0, 80, 336, 9 }).isUniform (panel)) << "gap under the logo";
    EXPECT_TRUE (ImageRegion (image, { 0, 316, 336, 9 }).isUniform (panel)) << "bottom margin";
    EXPECT_TRUE (ImageRegion (image, { 0, 0, 110, 80 }).isUniform (panel)) << "left of the logo";
    EXPECT_TRUE (ImageRegion (image, { 229, 0, 107, 80 }).isUniform (panel)) << "right of the logo";

    const ImageRegion logoArea (image, { 115, 2, 109, 77 });
    int size = 0;

    // With a logo, more than a tenth of its 109 by 77 area, 839 of 8393 pixels, must differ from
    // the panel.
    if (VelmoraArtwork::getNamedResource ("aboutLogo_png", size) != nullptr)
        EXPECT_GT (logoArea.countInk (panel, 20), 109 * 77 / 10) << "logo not drawn";
    else
        EXPECT_TRUE (logoArea.isUniform (panel)) << "something drawn where no logo exists";
}
