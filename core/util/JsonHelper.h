#pragma once
// Re-indents compact JSON for the stored level, track and environment files. The exact
// layout is part of those files: four spaces per level, a line feed after "{", "[" and ","
// and before "}" and "]", one space after ":" — all only outside strings.
#include <string>
#include <string_view>

namespace tilehop {

namespace Varel {

class JsonHelper {
  public:
    // Every ", " in the text (inside strings too) first becomes ",". A quote preceded by an
    // odd number of backslashes neither starts nor ends a string. Unbalanced closing
    // brackets never indent below the left margin.
    static std::string FormatJson(std::string_view strIn);

    static constexpr std::string_view kIndent = "    ";
    static constexpr char kNewLine = '\n';
};

}  // namespace Varel

}  // namespace tilehop
