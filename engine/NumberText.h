#pragma once

#include <juce_core/juce_core.h>

/**
    The number texts our value displays and files have always used.

    Stored presets, host projects and the value texts hosts show rely on these exact
    characters, so they are formed here rather than by the framework's own number
    formatting, which has changed over the years.
*/
class NumberText
{
public:
    /** A fixed number of decimals: the integer part of |value| * 10^decimals + 0.5 with the
        decimal point inserted, and a leading minus whenever value is negative, even when
        every digit is zero ("-0.0"). A value that is not finite is written as 0. */
    static juce::String fixed (double value, int decimals);

    /** General notation with at most the given number of significant digits, as printf's
        %g writes it: no trailing zeros or point, exponent form for very small or large
        values ("1e-05"). */
    static juce::String general (double value, int significantDigits);
};
