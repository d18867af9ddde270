/*
 * Lays out compact JSON in two passes: the first drops the space after commas, the second copies
 * characters while tracking string state and bracket depth to place line breaks and indents. It
 * does not validate the text.
 */
#include "core/util/JsonHelper.h"

namespace tilehop {

namespace Varel {
namespace {

// Replaces each non-overlapping ", " by ",", scanning left to right.
std::string CollapseCommaSpace(std::string_view in) {
    std::string out;
    out.reserve(in.size());
    for (size_t i = 0; i < in.size(); ++i) {
        out += in[i];
        // Skips just one space per comma, so a comma with two spaces after it keeps one.
        if (in[i] == ',' && i + 1 < in.size() && in[i + 1] == ' ') ++i;
    }
    return out;
}

void NewLine(std::string& out, int depth) {
    out += JsonHelper::kNewLine;
    for (int i = 0; i < depth; ++i) out += JsonHelper::kIndent;
}

}  // namespace

std::string JsonHelper::FormatJson(std::string_view strIn) {
    const std::string str = CollapseCommaSpace(strIn);
    std::string out;
    out.reserve(str.size() + str.size() / 2);
    bool quoted = false;
    int depth = 0;
    for (size_t i = 0; i < str.size(); ++i) {
        const char ch = str[i];
        switch (ch) {
            case '"': {
                out += ch;
                size_t backslashes = 0;
                // Counts the backslashes directly before the quote: one escapes it, while two are
                // an escaped backslash and the quote still ends the string.
                for (size_t j = i; j > 0 && str[j - 1] == '\\'; --j) ++backslashes;
                if (backslashes % 2 == 0) quoted = !quoted;
                break;
            }
            case '{':
            case '[':
                out += ch;
                if (!quoted) NewLine(out, ++depth);
                break;
            case '}':
            case ']':
                if (!quoted) {
                    // Lowered before the break so the bracket lines up with its opening line. A
                    // stray closer takes depth to -1, for which NewLine writes no indent.
                    --depth;
                    NewLine(out, depth);
                }
                out += ch;
                break;
            case ',':
                out += ch;
                if (!quoted) NewLine(out, depth);
                break;
            case ':':
                out += ch;
                if (!quoted) out += ' ';
                break;
            default: out += ch; break;
        }
    }
    return out;
}

}  // namespace Varel

}  // namespace tilehop
