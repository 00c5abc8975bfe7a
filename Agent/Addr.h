#ifndef VELMOR_AGENT_ADDR_H
#define VELMOR_AGENT_ADDR_H

#include <netinet/in.h>
#include <sys/socket.h>

#include <boost/shared_ptr.hpp>
#include <ostream>
#include <string>

// The record that all copies of one Addr share.
struct AddrImpl
{
    sockaddr_in sockAddr;
    std::string hostStr;
};

// An IPv4 address and port. Copies share one record: a change through one copy is seen by all.
class Addr
{
public:
    static unsigned int const ANY;
    static unsigned int const BROADCAST;

    Addr();
    Addr(sockaddr_in const& a);
    Addr(unsigned short port, unsigned int host);
    explicit Addr(unsigned short port);
    Addr(unsigned short port, std::string const& host);

    sockaddr* getAddr() const;
    unsigned int getHost() const;
    unsigned short getPort() const;
    void setPort(unsigned short port);
    std::string getHostStr() const;

    bool operator==(Addr const& other) const;
    bool operator<(Addr const& other) const;

private:
    boost::shared_ptr<AddrImpl> impl;
};

std::ostream& operator<<(std::ostream& out, Addr const& addr);

#endif
