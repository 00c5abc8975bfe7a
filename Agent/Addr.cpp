/*
 * Keeps an IPv4 endpoint in socket-call form, with port and host in network byte order inside the
 * record and in host byte order at the interface. Each constructor starts from a fresh zeroed
 * record, which later copies of the object share. A host name is resolved during construction, so
 * that constructor can block or throw.
 */
#include "Agent/Addr.h"

#include "Agent/Exception.h"

#include <arpa/inet.h>
#include <netdb.h>

#include <cstring>

unsigned int const Addr::ANY = 0;
unsigned int const Addr::BROADCAST = 0xffffffffu;

namespace
{
boost::shared_ptr<AddrImpl> blankRecord()
{
    boost::shared_ptr<AddrImpl> impl(new AddrImpl);
    // A plain new leaves the socket address indeterminate; zeroed, it reads as host 0 and port 0.
    std::memset(&impl->sockAddr, 0, sizeof(impl->sockAddr));
    return impl;
}
}

Addr::Addr() : impl(blankRecord()) {}

Addr::Addr(sockaddr_in const& a) : impl(blankRecord()) { impl->sockAddr = a; }

Addr::Addr(unsigned short port, unsigned int host) : impl(blankRecord())
{
    impl->sockAddr.sin_family = AF_INET;
    impl->sockAddr.sin_port = htons(port);
    impl->sockAddr.sin_addr.s_addr = htonl(host);
}

Addr::Addr(unsigned short port) : Addr(port, ANY) {}

Addr::Addr(unsigned short port, std::string const& host) : impl(blankRecord())
{
    impl->hostStr = host;
    hostent* entry = gethostbyname(host.c_str());
    // Checking for AF_INET ensures the entry holds 4-byte addresses, which the copy below relies
    // on; the first one listed is used.
    if (entry == nullptr || entry->h_addrtype != AF_INET || entry->h_addr_list[0] == nullptr)
        throw HostNotFound(h_errno);
    impl->sockAddr.sin_family = AF_INET;
    impl->sockAddr.sin_port = htons(port);
    std::memcpy(&impl->sockAddr.sin_addr, entry->h_addr_list[0], sizeof(impl->sockAddr.sin_addr));
}

sockaddr* Addr::getAddr() const { return reinterpret_cast<sockaddr*>(&impl->sockAddr); }

unsigned int Addr::getHost() const { return ntohl(impl->sockAddr.sin_addr.s_addr); }

unsigned short Addr::getPort() const { return ntohs(impl->sockAddr.sin_port); }

void Addr::setPort(unsigned short port) { impl->sockAddr.sin_port = htons(port); }

std::string Addr::getHostStr() const
{
    // The dotted text is made on first request and kept; a name given at construction is returned
    // as given.
    if (impl->hostStr.empty())
        impl->hostStr = inet_ntoa(impl->sockAddr.sin_addr);
    return impl->hostStr;
}

bool Addr::operator==(Addr const& other) const
{
    return getPort() == other.getPort() && getHost() == other.getHost();
}

bool Addr::operator<(Addr const& other) const
{
    if (getHost() != other.getHost())
        return getHost() < other.getHost();
    return getPort() < other.getPort();
}

std::ostream& operator<<(std::ostream& out, Addr const&) { return out; }
