#pragma once

/**
    The waveshaper of the pump stage: a folded soft clipper blended with the dry sample.

    y = -0.5 x^3 + 1.5 x (which folds back for |x| > 1), shaped = sign(y) (1 - 1 / (|y| + 1)),
    result = shaped * amount + x * (1 - amount). With amount 0 the sample passes unchanged.
*/
class SoftSaturator
{
public:
    SoftSaturator() noexcept = default;

    /** Returns the saturated sample x blended by amount (0 = dry, 1 = fully shaped). */
    float processSample (float x, float amount) const noexcept
    {
        const double xd = x;
        const float y = (float) (((-0.5 * xd) * xd) * xd + 1.5 * xd);
        const float magnitude = (float) (1.0 - 1.0 / ((double) (y < 0.0f ? -y : y) + 1.0));
        const float shaped = y > 0.0f ? magnitude : (y < 0.0f ? -magnitude : y);
        return (float) ((double) (shaped * amount) + xd * (1.0 - (double) amount));
    }
};
