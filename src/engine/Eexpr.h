// Arithmetic expressions of the project's treatment and groundwater
// formulas: numbers, named variables, + - * / ^ (power, right-associative),
// unary signs, parentheses and the functions abs, sgn, step, sqrt, log,
// log10, exp, sin, cos, tan, cot, asin, acos, atan, acot, sinh, cosh, tanh,
// coth. Names ignore letter case. An expression is compiled once into a
// postfix program and evaluated against an array of variable values.
#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace nimb::engine {

class TExpression {
 public:
  // Index of a variable name in the value array, or -1 for an unknown name.
  using TResolver = std::function<int(std::string_view)>;

  // Compiles the text; false with a Spanish reason when it is not a valid
  // expression (the expression is then empty).
  bool Compile(std::string_view text, const TResolver& resolve, std::string& error);
  // Value for the given variable values; NaN or infinity are returned as they come.
  double Evaluate(const double* vars) const;
  bool Empty() const { return Program.empty(); }

 private:
  struct TOp {
    int Code = 0;
    double Value = 0.0;
    int Var = -1;
  };
  std::vector<TOp> Program;
  int MaxDepth = 0;
  friend class TExprParser;
};

}  // namespace nimb::engine
