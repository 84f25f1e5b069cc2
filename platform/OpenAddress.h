// Opens a web address in the player's browser. On the desktop the system's opener (xdg-open) is
// started directly, without a shell, so an address can never be read as shell commands; it is not
// waited for (it may stay with the browser), and finished ones are reaped on the next call. In a
// browser the address opens in a new tab. Failures are printed on stderr; nothing is thrown.
#pragma once

#include <string>

namespace qm {

void OpenAddress(const std::string& address);

}  // namespace qm
