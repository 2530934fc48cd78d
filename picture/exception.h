#pragma once

#include <stdexcept>
#include <string>

// The program's own error: its message is what the user is shown. error is
// the system's error number behind it (0 when there is none), for front ends
// that add the system's reason to the message.
class Exception : public std::runtime_error {
public:
    explicit Exception(const std::string& message, const int errorNumber = 0)
        : std::runtime_error(message), error(errorNumber)
    {
    }

    int error = 0;
};
