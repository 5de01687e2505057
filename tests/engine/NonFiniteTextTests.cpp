#include "engine/FloatParameter.h"

#include <gtest/gtest.h>

#include <cmath>

namespace
{
    enum { sweep = 0, feedback = 1, pump = 2, attack = 3, release = 4, amount = 5, bypass = 6, wet = 7, dry = 8 };

    struct TextCase
    {
        int index;
        const char* text;
        float expected;
    };
}

/** A typed text whose number is spelled as not-a-number or infinity holds no number, so it
    reads like a text without one (0 before the limits: 0 dB for the gains); only a minus
    infinity still means silence for the gains, as their own texts show it. Digits too large
    for a float are a large number, which the limits take as usual. */
TEST (NonFiniteText, ReadsAsNoNumberExceptMinusInfinityForTheGains)
{
    const float silence = FloatParameter::valueForText (wet, "-99.9dB");

    const TextCase cases[] = {
        { sweep, "nan", 0.0f }, { sweep, "NaN%", 0.0f }, { sweep, "inf%", 0.0f }, { sweep, "-inf%", 0.0f },
        { sweep, "infinity", 0.0f }, { sweep, "1e39%", 1.0f }, { sweep, "1e999%", 1.0f }, { sweep, "50%", 0.5f },
        { feedback, "nan", 0.0f }, { feedback, "inf", 0.0f }, { amount, "  +inf%", 0.0f },
        { pump, "nan", 0.0f }, { pump, "inf x", 0.0f }, { pump, "-nan", 0.0f }, { pump, "1e999x", 1.0f }, { pump, "5.50x", 0.5f },
        { attack, "nan", 0.0f }, { attack, "inf ms", 0.0f }, { release, "-inf", 0.0f }, { release, "1e999ms", 1.0f },
        { release, "250ms", 0.25f },
        { bypass, "nan", 0.0f }, { bypass, "inf", 0.0f },
        { wet, "nan", 1.0f }, { wet, "nan dB", 1.0f }, { wet, "inf dB", 1.0f }, { wet, "+inf", 1.0f },
        { dry, "NAN dB", 1.0f }, { dry, "Infinity", 1.0f },
        { wet, "-inf dB", silence }, { wet, "-inf ", silence }, { dry, "-inf", silence }, { dry, "-INF dB", silence },
        { dry, "-1e999 dB", silence }, { dry, "1e999 dB", 1.0f },
    };

    for (const auto& c : cases)
    {
        const auto value = FloatParameter::valueForText (c.index, c.text);
        EXPECT_TRUE (std::isfinite (value)) << c.index << " \"" << c.text << "\"";
        EXPECT_FLOAT_EQ (value, c.expected) << c.index << " \"" << c.text << "\"";
    }

    EXPECT_NEAR (silence, 0.00318f, 1.0e-5f);
}
