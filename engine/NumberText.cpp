/*
 * Forms number text with std::to_chars, so the output never depends on the C locale.
 */
#include "engine/NumberText.h"

#include <cmath>
#include <charconv>

juce::String NumberText::fixed (double value, int decimals)
{
    if (! std::isfinite (value))
        value = 0.0;

    decimals = juce::jlimit (0, 15, decimals);

    // For fixed(-0.05, 1), scaled is floor(0.5 + 0.5) = 1, giving "1", padded to "01", split to
    // "0.1", and finally "-0.1".
    const double scaled = std::floor (std::abs (value) * std::pow (10.0, decimals) + 0.5);
    // 400 characters hold the widest double in fixed form, whose integer part runs to 309 digits.
    char buffer[400];
    const auto written = std::to_chars (buffer, buffer + sizeof (buffer), scaled, std::chars_format::fixed, 0);

    juce::String digits (buffer, (size_t) (written.ptr - buffer));

    // Padding guarantees at least one digit before the point, so 0.05 with two decimals reads
    // "0.05".
    while (digits.length() < decimals + 1)
        digits = "0" + digits;

    juce::String text = decimals > 0
        ? digits.dropLastCharacters (decimals) + "." + digits.getLastCharacters (decimals)
        : digits;

    return value < 0.0 ? "-" + text : text;
}

juce::String NumberText::general (double value, int significantDigits)
{
    // Formatted independently of the C locale, so a host's locale never changes the text.
    char buffer[64];
    const auto written = std::to_chars (buffer, buffer + sizeof (buffer), value,
                                        std::chars_format::general, juce::jlimit (1, 30, significantDigits));
    return juce::String (buffer, (size_t) (written.ptr - buffer));
}
