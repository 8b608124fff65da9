// A recursive-descent parser that turns an expression into a postfix
// program, and the small stack machine that evaluates it.
#include "Eexpr.h"

#include <array>
#include <cctype>
#include <cmath>
#include <limits>

#include "model/Utext.h"

namespace nimb::engine {

namespace {

// Operation codes of the postfix program. opNumber and opVariable push a value, opAdd through
// opPow pop two values and push one, and opNeg and the function codes replace the top value in
// place.
enum TCode : int {
  opNumber, opVariable, opAdd, opSub, opMul, opDiv, opPow, opNeg,
  // Functions of one argument, in the order of FunctionNames.
  opAbs, opSgn, opStep, opSqrt, opLog, opLog10, opExp, opSin, opCos, opTan, opCot, opAsin, opAcos, opAtan,
  opAcot, opSinh, opCosh, opTanh, opCoth
};

// Primary looks up an upper-cased name here, and the index k of a match is emitted as code opAbs +
// k, so this order must stay the same as the enum from opAbs to opCoth.
constexpr std::array<std::string_view, 19> FunctionNames = {
    "ABS", "SGN", "STEP", "SQRT", "LOG", "LOG10", "EXP", "SIN", "COS", "TAN",
    "COT", "ASIN", "ACOS", "ATAN", "ACOT", "SINH", "COSH", "TANH", "COTH"};

// Applies a one-argument function code to x. Domain failures such as log of a negative number or
// 1/tan(0) give NaN or infinity, which Evaluate passes on. Any code not listed, in practice
// opCoth, takes the default coth branch.
double Apply(int code, double x) {
  switch (code) {
    case opAbs: return std::fabs(x);
    case opSgn: return x > 0.0 ? 1.0 : x < 0.0 ? -1.0 : 0.0;
    case opStep: return x > 0.0 ? 1.0 : 0.0;
    case opSqrt: return std::sqrt(x);
    case opLog: return std::log(x);
    case opLog10: return std::log10(x);
    case opExp: return std::exp(x);
    case opSin: return std::sin(x);
    case opCos: return std::cos(x);
    case opTan: return std::tan(x);
    case opCot: return 1.0 / std::tan(x);
    case opAsin: return std::asin(x);
    case opAcos: return std::acos(x);
    case opAtan: return std::atan(x);
    // The arc-cotangent is taken as pi/2 - atan(x), so its range is (0, pi): acot(-1) is 3pi/4,
    // not -pi/4.
    case opAcot: return M_PI / 2.0 - std::atan(x);
    case opSinh: return std::sinh(x);
    case opCosh: return std::cosh(x);
    case opTanh: return std::tanh(x);
    default: return 1.0 / std::tanh(x);
  }
}

}  // namespace

// Recursive-descent parser with one method per precedence level: Expression for + and -, Term for
// * and /, Factor for signs and ^, and Primary for operands. Each level appends postfix operations
// to Out.Program as soon as its operands are complete. Only the first error is kept in Error, and
// every level stops once it is set.
class TExprParser {
 public:
  TExprParser(std::string_view text, const TExpression::TResolver& resolve, TExpression& out)
      : Text(text), Resolve(resolve), Out(out) {}

  // Run parses a single expression, so text left after it is an error; in "1)" the ")" is reported
  // as unexpected.
  bool Run(std::string& error) {
    Expression();
    Blanks();
    if (Error.empty() && Pos < Text.size()) Error = "carácter inesperado '" + std::string(1, Text[Pos]) + "'";
    if (Error.empty() && Out.Program.empty()) Error = "expresión vacía";
    error = Error;
    return Error.empty();
  }

 private:
  void Blanks() {
    while (Pos < Text.size() && std::isspace(static_cast<unsigned char>(Text[Pos]))) ++Pos;
  }
  bool Peek(char c) {
    Blanks();
    return Pos < Text.size() && Text[Pos] == c;
  }
  // Besides appending the operation, Emit tracks the stack height the program will reach. A push
  // raises Depth, a binary operator lowers it by one, and the other codes leave it unchanged. For
  // "1+2*3" the program is 1 2 3 * + with heights 1,2,3,2,1, so MaxDepth becomes 3.
  void Emit(int code, double value = 0.0, int var = -1) {
    Out.Program.push_back({code, value, var});
    if (code == opNumber || code == opVariable) ++Depth;
    else if (code >= opAdd && code <= opPow) --Depth;
    Out.MaxDepth = std::max(Out.MaxDepth, Depth);
  }

  // Each new term is emitted after the running result, which makes + and - left-associative:
  // "8-3-2" becomes 8 3 - 2 -, giving 3.
  void Expression() {
    Term();
    while (Error.empty() && (Peek('+') || Peek('-'))) {
      // Peek has already skipped blanks, so Pos is on the operator character.
      char op = Text[Pos++];
      Term();
      Emit(op == '+' ? opAdd : opSub);
    }
  }
  void Term() {
    Factor();
    while (Error.empty() && (Peek('*') || Peek('/'))) {
      char op = Text[Pos++];
      Factor();
      Emit(op == '*' ? opMul : opDiv);
    }
  }
  // A sign binds less tightly than a power: -2^2 is -(2^2).
  void Factor() {
    // Nesting is bounded so that a hostile text cannot exhaust the stack.
    if (++Nesting > MAX_NESTING) {
      // Nesting counts active Factor calls, and every parenthesis, sign, power and function
      // argument passes through one. The counter is decremented before the early return so that
      // increments and decrements stay paired.
      Error = "expresión demasiado anidada";
      --Nesting;
      return;
    }
    FactorBody();
    --Nesting;
  }
  // A leading sign covers a whole Factor, including a following power, so "-2^2" compiles to 2 2 ^
  // neg, giving -4. A unary plus emits nothing.
  void FactorBody() {
    if (Peek('-')) {
      ++Pos;
      Factor();
      Emit(opNeg);
      return;
    }
    if (Peek('+')) {
      ++Pos;
      Factor();
      return;
    }
    Primary();
    // The exponent is parsed by Factor, which makes ^ right-associative: "2^3^2" is 2^(3^2) = 512.
    // Because Factor accepts a sign, "2^-1" is also valid.
    if (Error.empty() && Peek('^')) {
      ++Pos;
      Factor();
      Emit(opPow);
    }
  }
  void Primary() {
    if (!Error.empty()) return;
    Blanks();
    if (Pos >= Text.size()) {
      Error = "la expresión termina de forma incompleta";
      return;
    }
    char c = Text[Pos];
    if (c == '(') {
      ++Pos;
      Expression();
      if (Error.empty() && !Peek(')')) Error = "falta un paréntesis de cierre";
      if (Error.empty()) ++Pos;
      return;
    }
    if (std::isdigit(static_cast<unsigned char>(c)) || c == '.') {
      Number();
      return;
    }
    // An identifier is a function name only when "(" follows it, possibly after blanks; otherwise
    // it is a variable. Function names are compared in upper case, so "sin(x)" and "SIN(x)" match,
    // while variable names go to Resolve as written.
    if (std::isalpha(static_cast<unsigned char>(c)) || c == '_') {
      std::size_t start = Pos;
      while (Pos < Text.size() && (std::isalnum(static_cast<unsigned char>(Text[Pos])) || Text[Pos] == '_')) ++Pos;
      std::string_view name = Text.substr(start, Pos - start);
      std::string upper = UpperCase(name);
      if (Peek('(')) {
        int f = -1;
        for (std::size_t k = 0; k < FunctionNames.size(); ++k)
          if (FunctionNames[k] == upper) f = static_cast<int>(k);
        if (f < 0) {
          Error = "función desconocida '" + std::string(name) + "'";
          return;
        }
        ++Pos;
        Expression();
        if (Error.empty() && !Peek(')')) Error = "falta un paréntesis de cierre";
        if (!Error.empty()) return;
        ++Pos;
        Emit(opAbs + f);
        return;
      }
      // Without a resolver every variable is unknown.
      int var = Resolve ? Resolve(name) : -1;
      if (var < 0) {
        Error = "variable desconocida '" + std::string(name) + "'";
        return;
      }
      Emit(opVariable, 0.0, var);
      return;
    }
    Error = "carácter inesperado '" + std::string(1, c) + "'";
  }
  // Scans the longest prefix of the form digits[.digits][e[sign]digits] and converts it with
  // ParseDouble. An 'e' with no digits after it is not part of the number: in "2ex" Pos goes back
  // to the 'e', which Run then reports as an unexpected character.
  void Number() {
    std::size_t start = Pos;
    auto digits = [&] {
      while (Pos < Text.size() && std::isdigit(static_cast<unsigned char>(Text[Pos]))) ++Pos;
    };
    digits();
    if (Pos < Text.size() && Text[Pos] == '.') {
      ++Pos;
      digits();
    }
    if (Pos < Text.size() && (Text[Pos] == 'e' || Text[Pos] == 'E')) {
      std::size_t mark = Pos++;
      if (Pos < Text.size() && (Text[Pos] == '+' || Text[Pos] == '-')) ++Pos;
      if (Pos < Text.size() && std::isdigit(static_cast<unsigned char>(Text[Pos]))) digits();
      else Pos = mark;
    }
    double v = 0.0;
    if (!ParseDouble(Text.substr(start, Pos - start), v)) {
      Error = "número no válido '" + std::string(Text.substr(start, Pos - start)) + "'";
      return;
    }
    Emit(opNumber, v);
  }

  std::string_view Text;
  const TExpression::TResolver& Resolve;
  TExpression& Out;
  // Limit on the depth of Factor recursion.
  static constexpr int MAX_NESTING = 500;
  std::size_t Pos = 0;
  // Stack height reached at the current end of the emitted program.
  int Depth = 0;
  int Nesting = 0;
  std::string Error;
};

// The program is cleared before parsing and again on failure. A failed compile therefore leaves
// Empty() true, and Evaluate then returns 0.
bool TExpression::Compile(std::string_view text, const TResolver& resolve, std::string& error) {
  Program.clear();
  MaxDepth = 0;
  if (!TExprParser(text, resolve, *this).Run(error)) {
    Program.clear();
    return false;
  }
  return true;
}

// Runs the postfix program on a stack of doubles. It uses the local array when MaxDepth fits in 64
// slots and otherwise a heap vector of MaxDepth entries. vars must cover every index the resolver
// returned at compile time.
double TExpression::Evaluate(const double* vars) const {
  if (Program.empty()) return 0.0;
  constexpr int STACK = 64;
  double local[STACK];
  std::vector<double> big;
  double* stack = local;
  if (MaxDepth > STACK) {
    big.resize(MaxDepth);
    stack = big.data();
  }
  int top = -1;
  for (const TOp& op : Program) {
    switch (op.Code) {
      case opNumber: stack[++top] = op.Value; break;
      case opVariable: stack[++top] = vars[op.Var]; break;
      // Binary operators combine the two top values in place, with the lower one as the left
      // operand, so 8 3 - leaves 5.
      case opAdd: stack[top - 1] += stack[top]; --top; break;
      case opSub: stack[top - 1] -= stack[top]; --top; break;
      case opMul: stack[top - 1] *= stack[top]; --top; break;
      case opDiv: stack[top - 1] /= stack[top]; --top; break;
      case opPow: stack[top - 1] = std::pow(stack[top - 1], stack[top]); --top; break;
      case opNeg: stack[top] = -stack[top]; break;
      default: stack[top] = Apply(op.Code, stack[top]); break;
    }
  }
  // The result is the value on top of the stack; if the stack is empty the result is NaN.
  return top >= 0 ? stack[top] : std::numeric_limits<double>::quiet_NaN();
}

}  // namespace nimb::engine
