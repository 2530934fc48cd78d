/*
 * Sends prefixed messages to standard error, escaping only the message itself.
 */
#include "tools/quoting.h"

#include <iostream>

void Complain(const std::string& message)
{
    std::cerr << "feldvista-render: " << Escaped(message) << '\n';
}
