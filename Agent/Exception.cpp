/*
 * Turns stored error numbers into text. HostNotFound has a fixed text because its number comes
 * from h_errno, whose values strerror() does not describe.
 */
#include "Agent/Exception.h"

#include <cstring>

char const* HostNotFound::what() const noexcept { return "Network error"; }
char const* OpenErr::what() const noexcept { return std::strerror(mErr); }
char const* BindErr::what() const noexcept { return std::strerror(mErr); }
char const* ListenErr::what() const noexcept { return std::strerror(mErr); }
char const* AcceptErr::what() const noexcept { return std::strerror(mErr); }
char const* GetNameErr::what() const noexcept { return std::strerror(mErr); }
char const* ConnectErr::what() const noexcept { return std::strerror(mErr); }
