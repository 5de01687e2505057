/*
 * Builds the About panel once, in the constructor: a fixed size, a logo taken from the embedded
 * artwork, and six centred labels placed by one helper that also sets their font, colour and text.
 * After that, only setProductName and setVersion change anything, each rewriting one label. paint
 * fills the background and the child components draw everything else.
 */
#include "editor/AboutWindowComponent.h"

#include "VelmoraArtwork.h"

namespace
{
    const juce::Colour panelColour { 0xff1e1e1e };
    const juce::Colour textColour { 0xffb5bac0 };

    /** Our logo, or an empty image while the artwork has none (the window then shows none). */
    juce::Image loadLogo()
    {
        // Passed by reference and read only when a resource pointer comes back.
        int size = 0;

        if (const auto* data = VelmoraArtwork::getNamedResource ("aboutLogo_png", size))
            return juce::ImageFileFormat::loadFrom (data, (size_t) size);

        return {};
    }

    // Adds the label to parent and sets all of its looks in one call, so each row of the layout
    // takes one line in the constructor. The text is set without notification, so no label
    // listener fires during construction.
    void place (juce::Component& parent, juce::Label& label, juce::Rectangle<int> bounds,
                float fontHeight, int fontStyle, const juce::String& text)
    {
        parent.addAndMakeVisible (label);
        label.setBounds (bounds);
        label.setFont (juce::Font ("Arial", fontHeight, fontStyle));
        label.setJustificationType (juce::Justification::centred);
        label.setColour (juce::Label::textColourId, textColour);
        label.setText (text, juce::dontSendNotification);
    }
}

const juce::String AboutWindowComponent::creditsText = juce::String::fromUTF8 (
    "Design & DSP \xe2\x80\x94 Korvel Audio Team\n"
    "User Interface \xe2\x80\x94 Korvel Design Team\n"
    "Artwork \xe2\x80\x94 Korvel Art Team\n"
    "Testing \xe2\x80\x94 Korvel QA Team\n"
    "\n\n");

const juce::String AboutWindowComponent::webSiteText = "Visit www.korvel.example for more information.";

const juce::String AboutWindowComponent::makerText = juce::String::fromUTF8 ("\xc2\xa9 2026 Korvel");

AboutWindowComponent::AboutWindowComponent()
    : logoComponent (juce::String()),
      productNameLabel (juce::String(), juce::String()),
      versionLabel (juce::String(), juce::String()),
      makerLabel (juce::String(), juce::String()),
      creditsLabel (juce::String(), juce::String()),
      creditsTitleLabel (juce::String(), juce::String()),
      webLabel (juce::String(), juce::String())
{
    setSize (336, 325);
    logoImage = loadLogo();

    // Read after setSize, so every full-width row spans 336 pixels.
    const auto w = getWidth();

    addAndMakeVisible (logoComponent);
    // An x of 115 plus half of 109 puts the logo's centre at 169.5, within two pixels of the
    // panel's middle at 168.
    logoComponent.setBounds (115, 2, 109, 77);
    logoComponent.setImage (logoImage);

    // Left empty until setProductName fills it in.
    place (*this, productNameLabel,  { 0, 89, w, 21 },      12.0f, juce::Font::bold,  {});
    // Shows only the prefix until setVersion writes the full text.
    place (*this, versionLabel,      { 0, 105, w, 21 },     11.0f, juce::Font::plain, "Version: ");
    place (*this, creditsTitleLabel, { 0, 130, w, 30 },     16.0f, juce::Font::bold,  "- Credits -");
    // Inset by 6 on the left and made 6 narrower, so the label still ends at the right edge (6 +
    // 330 = 336).
    place (*this, creditsLabel,      { 6, 155, w - 6, 90 }, 14.0f, juce::Font::bold,  creditsText);
    place (*this, webLabel,          { 0, 240, w, 60 },     13.0f, juce::Font::plain, webSiteText);
    place (*this, makerLabel,        { 0, 295, w, 21 },     11.0f, juce::Font::plain, makerText);

    repaint();
}

AboutWindowComponent::~AboutWindowComponent() = default;

void AboutWindowComponent::paint (juce::Graphics& g)
{
    // Only the background is drawn here; the logo and the labels paint themselves on top of it.
    g.fillAll (panelColour);
}

void AboutWindowComponent::resized()
{
}

void AboutWindowComponent::buttonClicked (juce::Button*)
{
}

void AboutWindowComponent::setProductName (const juce::String& name)
{
    productName = name;
    productNameLabel.setText (productName, juce::dontSendNotification);
}

void AboutWindowComponent::setVersion (const juce::String& v)
{
    version = v;
    // With v = "1.0.2" on a Windows build, the label reads "Version: 1.0.2 (Windows 64 Bits)".
    versionLabel.setText ("Version: " + version + " (" + getPlatformText() + ")", juce::dontSendNotification);
}

// Chosen at compile time: any target that is neither Mac nor Windows reports Linux.
juce::String AboutWindowComponent::getPlatformText()
{
   #if JUCE_MAC
    const juce::String platform ("Mac");
   #elif JUCE_WINDOWS
    const juce::String platform ("Windows");
   #else
    const juce::String platform ("Linux");
   #endif

    // The suffix is the same fixed text on every target.
    return platform + " 64 Bits";
}
