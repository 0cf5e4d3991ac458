/*
 * Checks the easing curves as pure functions from progress to eased value, with no world or frames
 * involved. The tests cover the fixed ends and clamping, known midpoints, the symmetry of the
 * in-out curves, overshoot, and the conversion between curves and their names. The tests that use
 * EnumTable<Ease> call RegisterTweenTypes first; the others print a curve as its integer value.
 */
#include <cmath>

#include <gtest/gtest.h>

#include "engine/reflect/EnumTable.h"
#include "engine/tween/Ease.h"
#include "engine/tween/TweenTypes.h"

namespace eng {
namespace {

constexpr Ease kAll[] = {
    Ease::Linear,    Ease::InSine,     Ease::OutSine,     Ease::InOutSine, Ease::InQuad,     Ease::OutQuad,
    Ease::InOutQuad, Ease::InCubic,    Ease::OutCubic,    Ease::InOutCubic, Ease::InQuart,   Ease::OutQuart,
    Ease::InOutQuart, Ease::InQuint,   Ease::OutQuint,    Ease::InOutQuint, Ease::InExpo,    Ease::OutExpo,
    Ease::InOutExpo, Ease::InCirc,     Ease::OutCirc,     Ease::InOutCirc, Ease::InBack,     Ease::OutBack,
    Ease::InOutBack, Ease::InElastic,  Ease::OutElastic,  Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,
    Ease::InOutBounce,
};

TEST(EaseTest, EveryCurveStartsAtZeroEndsAtOneAndIsContinuousNearTheEnds) {
    RegisterTweenTypes();
    for (Ease e : kAll) {
        SCOPED_TRACE(EnumTable<Ease>::Name(e));
        EXPECT_EQ(EvaluateEase(e, 0), 0);
        EXPECT_EQ(EvaluateEase(e, 1), 1);
        EXPECT_EQ(EvaluateEase(e, -0.5f), 0) << "progress before the start clamps";
        EXPECT_EQ(EvaluateEase(e, 1.5f), 1) << "progress past the end clamps";
        // The tolerance is far wider than the step because a curve can be very steep at an end. A
        // quarter circle at 1 - 1e-6 is still about sqrt(2e-6) = 0.0014 short of 1.
        EXPECT_NEAR(EvaluateEase(e, 1e-6f), 0, 0.01f);
        EXPECT_NEAR(EvaluateEase(e, 1 - 1e-6f), 1, 0.01f);
    }
}

TEST(EaseTest, MidpointsFollowTheirCurves) {
    // The expected values come from the closed forms. InOutQuad at 0.25 is 2 * 0.25^2 = 0.125, and
    // at 0.75 it is 1 - 2 * 0.25^2 = 0.875. InBounce mirrors OutBounce, 1 - 0.765625 = 0.234375,
    // and OutExpo is 1 - 2^-5.
    struct Row {
        Ease ease;
        float t, expected;
    } rows[] = {
        {Ease::Linear, 0.5f, 0.5f},
        {Ease::InQuad, 0.5f, 0.25f},
        {Ease::OutQuad, 0.5f, 0.75f},
        {Ease::InOutQuad, 0.25f, 0.125f},
        {Ease::InOutQuad, 0.75f, 0.875f},
        {Ease::InCubic, 0.5f, 0.125f},
        {Ease::OutCubic, 0.5f, 0.875f},
        {Ease::InOutCubic, 0.25f, 0.0625f},
        {Ease::InSine, 0.5f, 1 - std::sqrt(0.5f)},
        {Ease::OutSine, 0.5f, std::sqrt(0.5f)},
        {Ease::InOutSine, 0.5f, 0.5f},
        {Ease::OutBounce, 0.5f, 0.765625f},
        {Ease::InBounce, 0.5f, 0.234375f},
        {Ease::OutExpo, 0.5f, 1 - 1.0f / 32},
    };
    for (auto& r : rows) {
        SCOPED_TRACE(static_cast<int>(r.ease));
        EXPECT_NEAR(EvaluateEase(r.ease, r.t), r.expected, 1e-5f);
    }
}

TEST(EaseTest, SymmetricInOutCurvesPassTheMiddleAtHalfTime) {
    for (Ease e : {Ease::InOutSine, Ease::InOutQuad, Ease::InOutCubic, Ease::InOutQuart, Ease::InOutQuint,
                   Ease::InOutExpo, Ease::InOutCirc, Ease::InOutBack, Ease::InOutBounce})
        EXPECT_NEAR(EvaluateEase(e, 0.5f), 0.5f, 1e-5f) << static_cast<int>(e);
}

TEST(EaseTest, BackAndElasticOvershootWhileOthersStayInRange) {
    // A curve that stayed within 0 and 1 would leave the maxima at or below 1 and the minimum at
    // 0, so the 0.05 margins below prove a real overshoot.
    float outBackMax = 0, inBackMin = 0, outElasticMax = 0;
    for (int i = 1; i < 100; ++i) {
        const float t = i / 100.0f;
        outBackMax = std::max(outBackMax, EvaluateEase(Ease::OutBack, t));
        inBackMin = std::min(inBackMin, EvaluateEase(Ease::InBack, t));
        outElasticMax = std::max(outElasticMax, EvaluateEase(Ease::OutElastic, t));
        for (Ease e : {Ease::OutQuad, Ease::InOutCubic, Ease::OutBounce, Ease::InSine}) {
            EXPECT_GE(EvaluateEase(e, t), 0);
            EXPECT_LE(EvaluateEase(e, t), 1);
        }
    }
    EXPECT_GT(outBackMax, 1.05f);
    EXPECT_LT(inBackMin, -0.05f);
    EXPECT_GT(outElasticMax, 1.05f);
}

TEST(EaseTest, NamesRoundTripForAuthoredFields) {
    RegisterTweenTypes();
    EXPECT_EQ(EnumTable<Ease>::Parse("OutQuad"), Ease::OutQuad);
    EXPECT_EQ(EnumTable<Ease>::Parse("InOutBounce"), Ease::InOutBounce);
    // Parsing is case-sensitive, and an unknown name gives an empty optional.
    EXPECT_FALSE(EnumTable<Ease>::Parse("outquad").has_value());
    // Two curves sharing a name would fail here, since a name parses to a single value.
    for (Ease e : kAll) EXPECT_EQ(EnumTable<Ease>::Parse(EnumTable<Ease>::Name(e)), e);
}

} // namespace
} // namespace eng
