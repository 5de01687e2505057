#pragma once

#include <array>

/** What a host must see of one parameter: the permanent ID that stores automation, the name
    shown to the user, the default, and the text the default is shown as. */
struct ExpectedParameter
{
    const char* id;
    const char* name;
    float defaultValue;
    const char* defaultText;
};

/** The nine parameters in index order. */
inline constexpr std::array<ExpectedParameter, 9> expectedParameters {{
    { "Velmora",         "Velmora",          0.5f, "50%" },
    { "Feedback",        "Feedback",         0.0f, "0%" },
    { "Pump",            "Pump",             0.0f, "1.00x" },
    { "EnvelopeAttack",  "Envelope Attack",  0.0f, "0ms" },
    { "EnvelopeRelease", "Envelope Release", 0.5f, "500ms" },
    { "EnvelopeAmount",  "Envelope Amount",  0.0f, "0%" },
    { "DSPBypass",       "DSP Bypass",       0.0f, "on" },
    { "Wet",             "Wet",              1.0f, "0.0dB" },
    { "Dry",             "Dry",              1.0f, "0.0dB" },
}};

/** Parameter indices used by the checks. */
namespace ParameterIndex
{
inline constexpr int velmora = 0, feedback = 1, pump = 2, envelopeAttack = 3, envelopeRelease = 4,
                     envelopeAmount = 5, dspBypass = 6, wet = 7, dry = 8;
}
