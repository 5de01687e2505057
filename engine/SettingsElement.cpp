#include "engine/SettingsElement.h"

#include "engine/NumberText.h"
#include "engine/RootElementScanner.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace
{
    bool isDigit (juce::juce_wchar c) noexcept
    {
        return c >= '0' && c <= '9';
    }

    /** Narrowing that names what IEEE arithmetic gives for a double beyond the float range,
        rather than leaving it to a conversion the language does not define. */
    float narrowToFloat (double value) noexcept
    {
        if (std::isfinite (value) && std::abs (value) > (double) std::numeric_limits<float>::max())
            return value < 0.0 ? -std::numeric_limits<float>::infinity()
                               : std::numeric_limits<float>::infinity();

        return (float) value;
    }
}

juce::String SettingsElement::keyFor (const juce::String& parameterName)
{
    return parameterName.removeCharacters (" ");
}

juce::String SettingsElement::tagFor (const juce::String& productName)
{
    return productName.removeCharacters (" ") + "_SETTINGS";
}

juce::String SettingsElement::formatValue (float value)
{
    return NumberText::general ((double) value, 20);
}

double SettingsElement::readNumber (const juce::String& text)
{
    auto p = text.getCharPointer().findEndOfWhitespace();

    bool negative = false;

    if (*p == '-' || *p == '+')
    {
        negative = *p == '-';
        ++p;
    }

    std::string number;
    long long integerDigits = 0, leadingIntegerZeros = 0, leadingFractionZeros = 0;
    bool nonZeroSeen = false;

    for (; isDigit (*p); ++p)
    {
        number += (char) *p;
        ++integerDigits;

        if (*p != '0')
            nonZeroSeen = true;
        else if (! nonZeroSeen)
            ++leadingIntegerZeros;
    }

    long long fractionDigits = 0;

    if (*p == '.')
    {
        number += '.';

        for (++p; isDigit (*p); ++p)
        {
            number += (char) *p;
            ++fractionDigits;

            if (*p != '0')
                nonZeroSeen = true;
            else if (! nonZeroSeen)
                ++leadingFractionZeros;
        }
    }

    if (integerDigits + fractionDigits == 0)
        return 0.0;

    long long exponent = 0;

    if (*p == 'e' || *p == 'E')
    {
        auto q = p + 1;
        std::string exponentText = "e";
        bool negativeExponent = false;

        if (*q == '-' || *q == '+')
        {
            negativeExponent = *q == '-';
            exponentText += (char) *q;
            ++q;
        }

        if (isDigit (*q))
        {
            for (; isDigit (*q); ++q)
            {
                exponentText += (char) *q;
                exponent = juce::jmin (exponent * 10 + (*q - '0'), 1000000000LL);
            }

            if (negativeExponent)
                exponent = -exponent;

            number += exponentText;
        }
    }

    double value = 0.0;
    const auto result = std::from_chars (number.data(), number.data() + number.size(), value,
                                         std::chars_format::general);

    if (result.ec == std::errc::result_out_of_range)
    {
        // The power of ten of the first significant digit tells an overflow from an underflow.
        const auto firstDigitPower = integerDigits > leadingIntegerZeros
                                       ? integerDigits - leadingIntegerZeros - 1 + exponent
                                       : -(leadingFractionZeros + 1) + exponent;

        value = firstDigitPower > 0 ? std::numeric_limits<double>::infinity() : 0.0;
    }
    else if (result.ec != std::errc())
    {
        value = 0.0;
    }

    return negative ? -value : value;
}

void SettingsElement::readValues (const juce::Array<juce::AudioProcessorParameter*>& parameters,
                                  std::vector<float>& values)
{
    jassert ((size_t) parameters.size() <= values.size());

    for (int position = 0; position < parameters.size() && (size_t) position < values.size(); ++position)
        if (auto* parameter = dynamic_cast<FloatParameter*> (parameters.getUnchecked (position)))
            values[(size_t) position] = parameter->getValue();
}

std::unique_ptr<juce::XmlElement> SettingsElement::create (const juce::String& tag,
                                                           const juce::Array<juce::AudioProcessorParameter*>& parameters,
                                                           const std::vector<float>& values)
{
    auto element = std::make_unique<juce::XmlElement> (tag);

    for (int position = 0; position < parameters.size() && (size_t) position < values.size(); ++position)
        if (auto* parameter = dynamic_cast<FloatParameter*> (parameters.getUnchecked (position)))
            element->setAttribute (keyFor (parameter->getName (12)), formatValue (values[(size_t) position]));

    return element;
}

std::vector<SettingsElement::Assignment> SettingsElement::match (const juce::XmlElement& element,
                                                                 const juce::Array<juce::AudioProcessorParameter*>& parameters)
{
    std::vector<Assignment> assignments;

    for (int position = 0; position < parameters.size(); ++position)
    {
        if (auto* parameter = dynamic_cast<FloatParameter*> (parameters.getUnchecked (position)))
        {
            const auto key = keyFor (parameter->getName (12));

            if (element.getAttributeName (position) == key)
                assignments.push_back ({ parameter, narrowToFloat (readNumber (element.getStringAttribute (key))) });
        }
    }

    return assignments;
}

void SettingsElement::apply (const std::vector<Assignment>& assignments)
{
    for (const auto& assignment : assignments)
        assignment.parameter->setValue (assignment.value);
}

std::unique_ptr<juce::XmlElement> SettingsElement::parse (const juce::String& text, const juce::String& tag)
{
    // The parser's time on a text grows with its length, and faster than that with the
    // number of references and of attributes and with what it copies on account of the
    // references (see the limits), so all of them are bounded before it starts.
    if (text.getNumBytesAsUTF8() > (size_t) maximumStoredBytes)
        return {};

    // A document type declaration is never part of a settings text, and it is what would let
    // the parser expand entities or fetch external files.
    if (text.containsIgnoreCase ("<!DOCTYPE"))
        return {};

    // The framework's parser loops for ever on a processing instruction inside an element,
    // and a settings text has one at most before its element, so one after that start refuses
    // the text. The number of tags is bounded too, which bounds the parser's recursion.
    int tagCount = 0, referenceCount = 0, equalsSignCount = 0;
    bool elementStarted = false;

    for (auto p = text.getCharPointer(); ! p.isEmpty();)
    {
        const auto c = p.getAndAdvance();

        if (c == '&' && ++referenceCount > maximumReferenceCount)
            return {};

        if (c == '=' && ++equalsSignCount > maximumAttributeCount)
            return {};

        if (c != '<')
            continue;

        if (++tagCount > maximumTagCount)
            return {};

        if (*p == '?')
        {
            if (elementStarted)
                return {};
        }
        else if (*p != '!')
        {
            elementStarted = true;
        }
    }

    // The parser hands back the part of an element it has read when the text stops early,
    // so a text cut short would otherwise be applied in part; and it reads a damaged
    // reference as whatever reaches up to the next ';', an attribute's closing quote and the
    // next attribute among it. Only references where it reads them are judged: in comments
    // and CDATA sections a '&' is plain text. The same scan adds up what the parser would
    // copy to build values around their references, which is bounded too.
    const auto scan = RootElementScanner::scan (text);

    if (! scan.rootElementClosed || scan.valueBytesCopied > maximumValueBytesCopied)
        return {};

    juce::XmlDocument document (text);
    auto element = document.getDocumentElement();

    if (element == nullptr || ! element->getTagName().equalsIgnoreCase (tag))
        return {};

    return element;
}
