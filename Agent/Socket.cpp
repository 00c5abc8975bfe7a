/*
 * Wraps an IPv4 socket descriptor from opening to closing, with the descriptor itself created by
 * the derived class in doOpen. Calls that set up or query the socket throw an error carrying
 * errno, while transfers and option setters hand back a result for the caller to test. openFlag
 * decides whether there is a descriptor to release, so open, close and the destructor rely on it.
 */
#include "Agent/Socket.h"

#include "Agent/Exception.h"

#include <fcntl.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>

Socket::Socket() : fd(0), openFlag(false), connected(false) {}

Socket::~Socket() { close(); }

void Socket::open()
{
    // The flag is set only after doOpen returns, so when a first open throws, close finds nothing
    // to release. On a reopen it still marks the old descriptor, which TCPSocket's doOpen closes
    // first.
    doOpen(fd);
    openFlag = true;
    if (fcntl(fd, F_SETFD, FD_CLOEXEC) == -1)
    {
        // close makes a system call that can change errno, so the cause is saved first.
        int const err = errno;
        close();
        throw OpenErr(err);
    }
}

void Socket::close()
{
    if (openFlag)
    {
        // Zero is itself a valid descriptor number, so openFlag and not fd tells whether one is
        // held. A second close, such as the destructor's after an explicit one, leaves descriptors
        // alone.
        openFlag = false;
        ::close(fd);
        fd = 0;
    }
    connected = false;
}

int Socket::bind(Addr const& local)
{
    int const result = ::bind(fd, local.getAddr(), sizeof(sockaddr_in));
    if (result == -1)
        throw BindErr(errno);
    return result;
}

int Socket::connect(Addr const& peer)
{
    if (::connect(fd, peer.getAddr(), sizeof(sockaddr_in)) == -1)
        throw ConnectErr(errno);
    connected = true;
    return 0;
}

int Socket::listen(int backlog)
{
    int const result = ::listen(fd, backlog);
    if (result == -1)
        throw ListenErr(errno);
    return result;
}

Socket* Socket::accept(Addr&) { throw AcceptErr(EOPNOTSUPP); }

Addr Socket::getName() const
{
    sockaddr_in record{};
    socklen_t length = sizeof(record);
    if (getsockname(fd, reinterpret_cast<sockaddr*>(&record), &length) == -1)
        throw GetNameErr(errno);
    return Addr(record);
}

Addr Socket::getPeer() const
{
    sockaddr_in record{};
    socklen_t length = sizeof(record);
    if (getpeername(fd, reinterpret_cast<sockaddr*>(&record), &length) == -1)
        throw GetNameErr(errno);
    return Addr(record);
}

Addr Socket::getDest() const { return getPeer(); }

int Socket::send(char const* data, unsigned int length, int flags, CheckingType check)
{
    int result;
    // EAGAIN is repeated as well, so a non-blocking socket reports a full buffer only with
    // SINGLE_ATTEMPT. A short count ends the loop, and the caller has to send the rest.
    do
        result = static_cast<int>(::send(fd, data, length, flags));
    while (check != SINGLE_ATTEMPT && result == -1 && (errno == EINTR || errno == EAGAIN));
    return result;
}

int Socket::send(char const* data, unsigned int length, Addr const& to, int flags, CheckingType check)
{
    int result;
    do
        result = static_cast<int>(::sendto(fd, data, length, flags, to.getAddr(), sizeof(sockaddr_in)));
    while (check != SINGLE_ATTEMPT && result == -1 && (errno == EINTR || errno == EAGAIN));
    return result;
}

int Socket::recv(char* data, unsigned int length, int flags, CheckingType check)
{
    int result;
    do
        result = static_cast<int>(::recv(fd, data, length, flags));
    while (check != SINGLE_ATTEMPT && result == -1 && errno == EINTR);
    return result;
}

int Socket::recv(char* data, unsigned int length, Addr& from, int flags, CheckingType check)
{
    int result;
    do
    {
        sockaddr_in record{};
        socklen_t size = sizeof(record);
        result = static_cast<int>(::recvfrom(fd, data, length, flags, reinterpret_cast<sockaddr*>(&record), &size));
        // Building and assigning the address may change errno, which the loop test and the caller
        // still need.
        int const err = errno;
        from = Addr(record);
        errno = err;
    } while (check != SINGLE_ATTEMPT && result == -1 && errno == EINTR);
    return result;
}

int Socket::recv(int, char*, unsigned int, int)
{
    errno = EPERM;
    return -1;
}

int Socket::recv(int, char*, unsigned int, Addr&, int)
{
    errno = EPERM;
    return -1;
}

int Socket::setNonBlocking(bool on)
{
    // F_SETFL replaces the whole set of status flags, so the current ones are read first and only
    // O_NONBLOCK changes.
    int flags = fcntl(fd, F_GETFL, 0);
    if (flags == -1)
        return flags;
    if (on)
        flags |= O_NONBLOCK;
    else
        flags &= ~O_NONBLOCK;
    return fcntl(fd, F_SETFL, flags);
}

int Socket::setCloseOnExec(bool on) { return fcntl(fd, F_SETFD, on ? FD_CLOEXEC : ~FD_CLOEXEC); }

int Socket::setBroadcast(bool)
{
    errno = EPERM;
    return -1;
}

int Socket::setAsync(bool)
{
    errno = EPERM;
    return -1;
}
