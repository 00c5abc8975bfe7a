#include "Agent/TCPSocket.h"

#include "Agent/Exception.h"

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
}
