/*
 * Gives each kind of socket failure its own exception type, so that a caller can catch the failed
 * step separately, as Connection::init() does. The types share only std::exception as a base, and
 * a handler for one does not catch another.
 */
#ifndef VELMOR_AGENT_EXCEPTION_H
#define VELMOR_AGENT_EXCEPTION_H

#include <exception>

// Socket errors: each carries the error number of the failed call; what() gives the system's text for it.

class HostNotFound : public std::exception
{
public:
    // Takes the resolver's h_errno value, not errno, so err() must not be compared with errno
    // constants.
    explicit HostNotFound(int err) : mErr(err) {}
    virtual ~HostNotFound() {}
    virtual char const* what() const noexcept;
    int err() const { return mErr; }

private:
    int mErr;
};

// Declares one error class; what() is only declared here, so each name listed below also needs its
// definition in Exception.cpp or the program fails to link.
#define VELMOR_SOCKET_ERROR(Name)                                                                    \
    class Name : public std::exception                                                               \
    {                                                                                                \
    public:                                                                                          \
        explicit Name(int err) : mErr(err) {}                                                        \
        virtual ~Name() {}                                                                           \
        virtual char const* what() const noexcept;                                                   \
        int err() const { return mErr; }                                                             \
                                                                                                     \
    private:                                                                                         \
        int mErr;                                                                                    \
    };

VELMOR_SOCKET_ERROR(OpenErr)
VELMOR_SOCKET_ERROR(BindErr)
VELMOR_SOCKET_ERROR(ListenErr)
VELMOR_SOCKET_ERROR(AcceptErr)
VELMOR_SOCKET_ERROR(GetNameErr)
VELMOR_SOCKET_ERROR(ConnectErr)

#undef VELMOR_SOCKET_ERROR

#endif
