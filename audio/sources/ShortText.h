#pragma once
// A log line built in place, without the heap: text, integers and floats (as a stream writes
// them by default) appended to a fixed buffer; what does not fit is cut off.
#include <cstddef>
#include <cstdio>
#include <string_view>

namespace tilehop {

template <std::size_t N>
class ShortText {
  public:
    ShortText& operator<<(std::string_view text) {
        for (char c : text) {
            if (size_ + 1 >= N) break;
            buffer_[size_++] = c;
        }
        buffer_[size_] = '\0';
        return *this;
    }
    ShortText& operator<<(int value) { return Format("%d", value); }
    ShortText& operator<<(float value) { return Format("%g", static_cast<double>(value)); }

    std::string_view View() const { return {buffer_, size_}; }

  private:
    template <class T>
    ShortText& Format(const char* format, T value) {
        char number[32];
        const int n = std::snprintf(number, sizeof number, format, value);
        if (n > 0)
            *this << std::string_view(number, static_cast<std::size_t>(n) < sizeof number ? n : sizeof number - 1);
        return *this;
    }

    char buffer_[N] = {};
    std::size_t size_ = 0;
};

}  // namespace tilehop
