// The expression compiler of treatment and groundwater formulas: values of
// a table of expressions, operator precedence, and the refused texts.
#include <gtest/gtest.h>

#include <cmath>

#include "Eexpr.h"
#include "model/Utext.h"

namespace nimb::engine {
namespace {

// Compiles expression texts against a name resolver and evaluates them over an array of values
// indexed by the slots the resolver hands out: a table of hand-computed values, texts that must be
// refused with a message and an empty expression, and nesting depths that must compile or be
// refused. Resolve matches BOD, HRT and R_TSS without regard to case and gives them slots 0, 1 and
// 2; any other name gets -1, which is how "COD * 2" comes to be refused.
int Resolve(std::string_view name) {
  if (SameText(name, "BOD")) return 0;
  if (SameText(name, "HRT")) return 1;
  if (SameText(name, "R_TSS")) return 2;
  return -1;
}

struct TExprCase {
  const char* Text;
  double Expected;
};

class ExpressionValue : public ::testing::TestWithParam<TExprCase> {};

TEST_P(ExpressionValue, MatchesHandComputedValue) {
  // Values by Resolve's slots: BOD = 20, HRT = 10, R_TSS = 0.8, so "BOD * exp(-0.05*HRT)" is
  // 20·e^-0.5.
  const double vars[] = {20.0, 10.0, 0.8};
  TExpression x;
  std::string error;
  ASSERT_TRUE(x.Compile(GetParam().Text, Resolve, error)) << error;
  // The tolerance is relative to the expected value, but never finer than 1e-12 absolute, for
  // values below 1.
  EXPECT_NEAR(x.Evaluate(vars), GetParam().Expected, 1e-12 * std::max(1.0, std::fabs(GetParam().Expected)));
}

// The cases fix the grammar: ^ groups to the right (2^3^2 = 2^9 = 512) and binds tighter than
// unary minus (-2^2 = -4); / and - group to the left (10/4/5 = 0.5, 8-3-2 = 3). STEP(BOD-25) is
// STEP(-5), expected 0, so the sum is sgn(-3) = -1.
INSTANTIATE_TEST_SUITE_P(
    Table, ExpressionValue,
    ::testing::Values(TExprCase{"BOD * exp(-0.05*HRT)", 20.0 * std::exp(-0.5)}, TExprCase{"0.75 * R_TSS", 0.6},
                      TExprCase{"1 + 2 * 3", 7.0}, TExprCase{"(1 + 2) * 3", 9.0}, TExprCase{"2 ^ 3 ^ 2", 512.0},
                      TExprCase{"-2 ^ 2", -4.0}, TExprCase{"2 ^ -1", 0.5}, TExprCase{"10 / 4 / 5", 0.5},
                      TExprCase{"8 - 3 - 2", 3.0}, TExprCase{"bod - -hrt", 30.0},
                      TExprCase{"STEP(BOD - 25) + sgn(-3)", -1.0}, TExprCase{"sqrt(16) + abs(-2)", 6.0},
                      TExprCase{"log10(1000) + LOG(exp(2))", 5.0}, TExprCase{"1.5e2 + .5", 150.5},
                      TExprCase{"cot(1) * tan(1)", 1.0}, TExprCase{"acot(1) * 4", M_PI},
                      TExprCase{"coth(2) * tanh(2)", 1.0}));

TEST(Expression, RefusedTextsSayWhy) {
  const char* const bad[] = {"", "1 +", "(1 + 2", "foo(2)", "COD * 2", "2 $ 3", "1 2", "exp 2"};
  for (const char* text : bad) {
    TExpression x;
    std::string error;
    EXPECT_FALSE(x.Compile(text, Resolve, error)) << text;
    EXPECT_FALSE(error.empty()) << text;
    // A failed compile leaves nothing behind to evaluate.
    EXPECT_TRUE(x.Empty()) << text;
  }
}

TEST(Expression, DeepNestingEvaluates) {
  std::string text;
  for (int k = 0; k < 100; ++k) text += "(1+";
  text += "1";
  for (int k = 0; k < 100; ++k) text += ")";
  TExpression x;
  std::string error;
  ASSERT_TRUE(x.Compile(text, Resolve, error)) << error;
  // No variables are referenced, so a null value array is passed; 100 nested "(1+" around 1 give
  // 101.
  EXPECT_DOUBLE_EQ(x.Evaluate(nullptr), 101.0);
}

TEST(Expression, HostileNestingIsRefusedNotCrashed) {
  TExpression x;
  std::string error;
  // 100000 opening brackets, or 100000 unary minuses, must make Compile return false with an
  // error.
  EXPECT_FALSE(x.Compile(std::string(100000, '(') + "1", Resolve, error));
  EXPECT_FALSE(x.Compile(std::string(100000, '-') + "1", Resolve, error));
  EXPECT_FALSE(error.empty());
}

}  // namespace
}  // namespace nimb::engine
