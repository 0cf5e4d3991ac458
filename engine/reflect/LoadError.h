#pragma once
#include <stdexcept>

namespace eng {

// An error in authored content: a wrong type, field, value or reference. The message
// names the file, the object path and the field.
class LoadError : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

} // namespace eng
