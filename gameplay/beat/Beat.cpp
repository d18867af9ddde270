#include "gameplay/beat/Beat.h"

#include <sstream>

std::string Beat::ToString() const {
    std::ostringstream os;
    os << "Beat[time: " << time << ", index: " << index << "]";
    return os.str();
}
