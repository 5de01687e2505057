#pragma once

#include <juce_gui_basics/juce_gui_basics.h>

/**
    The content of the About window, 336 x 325 on a near-black panel: our logo, the product
    name and version, a credits block, a pointer to our web site and the maker notice, all
    centred in one grey-blue text colour.

    The layout is fixed at construction; the editor fills in the product name and the
    version once, right after building the window.
*/
class AboutWindowComponent : public juce::Component,
                             public juce::Button::Listener
{
public:
    AboutWindowComponent();
    ~AboutWindowComponent() override;

    void paint (juce::Graphics& g) override;

    /** Does nothing: the layout is fixed at construction and the component never resizes. */
    void resized() override;

    /** Does nothing: the About window has no buttons. */
    void buttonClicked (juce::Button*) override;

    /** Shows name as the product name. */
    void setProductName (const juce::String& name);

    /** Shows "Version: " + v + " (<platform> 64 Bits)", the platform being the one this
        build targets (Linux, Mac or Windows). */
    void setVersion (const juce::String& v);

    /** The text after the version number: "Linux 64 Bits", "Mac 64 Bits" or "Windows 64 Bits". */
    static juce::String getPlatformText();

    /** Our credits, one role per line, with the trailing blank lines that keep the block
        centred a little above its middle. */
    static const juce::String creditsText;

    /** The sentence that points the user to our web site. */
    static const juce::String webSiteText;

    /** The one-line notice with the year and our brand. */
    static const juce::String makerText;

private:
    juce::Image logoImage;
    juce::ImageComponent logoComponent;
    juce::Label productNameLabel;
    juce::Label versionLabel;
    juce::Label makerLabel;
    juce::Label creditsLabel;
    juce::Label creditsTitleLabel;
    juce::Label webLabel;
    juce::String productName;
    juce::String version;

    JUCE_DECLARE_NON_COPYABLE_WITH_LEAK_DETECTOR (AboutWindowComponent)
};
