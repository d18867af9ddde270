#pragma once
// Fills the numbered places of a localised format ("{0}", "{1}", ...) with texts. A place
// without an argument and any other brace are kept as they stand.
#include <initializer_list>
#include <string>
#include <string_view>

namespace tilehop {

inline std::string FormatText(std::string_view format, std::initializer_list<std::string_view> args) {
    std::string out;
    out.reserve(format.size());
    for (size_t i = 0; i < format.size(); ++i) {
        if (format[i] == '{' && i + 2 < format.size() && format[i + 2] == '}' && format[i + 1] >= '0' &&
            format[i + 1] <= '9') {
            const size_t n = static_cast<size_t>(format[i + 1] - '0');
            if (n < args.size()) {
                out.append(*(args.begin() + n));
                i += 2;
                continue;
            }
        }
        out.push_back(format[i]);
    }
    return out;
}

}  // namespace tilehop
