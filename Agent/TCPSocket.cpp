#include "Agent/TCPSocket.h"

#include "Agent/Exception.h"

#include <netinet/in.h>
#include <netinet/tcp.h>
#include <sys/socket.h>

#include <cerrno>

TCPSocket::TCPSocket() { open(); }

TCPSocket::TCPSocket(DeferOpen) {}

TCPSocket::TCPSocket(Addr const& local)
{
    open();
    bind(local);
}

TCPSocket::TCPSocket(Addr const& local, Addr const& peer)
{
    open();
    bind(local);
    connect(peer);
}

TCPSocket::TCPSocket(int descriptor)
{
    fd = descriptor;
    openFlag = true;
    connected = true;
}

TCPSocket* TCPSocket::accept(Addr& peer)
{
    socklen_t length = sizeof(sockaddr_in);
    int const accepted = ::accept(fd, peer.getAddr(), &length);
    if (accepted == -1)
        throw AcceptErr(errno);
    return new TCPSocket(accepted);
}

void TCPSocket::doOpen(int& descriptor)
{
    close();
    descriptor = ::socket(AF_INET, SOCK_STREAM, 0);
    if (descriptor < 0)
        throw OpenErr(errno);
    // Each cycle's small effector message goes out at once: waiting for the peer's acknowledgement of the
    // previous one can hold it past the server's next simulation step.
    int const on = 1;
    ::setsockopt(descriptor, IPPROTO_TCP, TCP_NODELAY, &on, sizeof(on));
}
