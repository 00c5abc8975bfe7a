#ifndef VELMOR_AGENT_TCPSOCKET_H
#define VELMOR_AGENT_TCPSOCKET_H

#include "Agent/Socket.h"

// A stream socket. A constructor whose step fails closes the socket and passes the error on.
class TCPSocket : public Socket
{
public:
    // Tag of the constructor that leaves the socket not open, for an owner that opens it itself.
    enum DeferOpen
    {
        DEFER_OPEN
    };

    TCPSocket();
    explicit TCPSocket(DeferOpen);
    explicit TCPSocket(Addr const& local);
    TCPSocket(Addr const& local, Addr const& peer);
    explicit TCPSocket(int fd);

    // The accepted connection, owned by the caller; the peer's address is written into peer's record.
    TCPSocket* accept(Addr& peer) override;

protected:
    void doOpen(int& fd) override;
};

#endif
