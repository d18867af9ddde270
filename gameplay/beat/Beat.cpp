/*
 * Formats a beat as text, such as "Beat[time: 1.5, index: 3]".
 */
#include "gameplay/beat/Beat.h"

#include <sstream>

namespace tilehop {

std::string Beat::ToString() const {
    std::ostringstream os;
    os << "Beat[time: " << time << ", index: " << index << "]";
    return os.str();
}

}  // namespace tilehop
