#ifndef VELMOR_AGENT_SOCKET_H
#define VELMOR_AGENT_SOCKET_H

#include "Agent/Addr.h"

// A socket descriptor with an open and a connected flag. Failing socket calls raise the errors of
// Agent/Exception.h; send, receive and flag operations report failure by their result (-1, errno set).
class Socket
{
public:
    // How often send and recv try: SINGLE_ATTEMPT makes one call, any other value repeats interrupted calls.
    enum CheckingType
    {
        RETRY = 0,
        SINGLE_ATTEMPT = 1
    };

    Socket();
    virtual ~Socket();

    void open();
    void close();
    int bind(Addr const& local);
    int connect(Addr const& peer);
    int listen(int backlog);
    virtual Socket* accept(Addr& peer);

    int getFD() const { return fd; }
    bool isOpen() const { return openFlag; }
    bool isConnected() const { return connected; }

    Addr getName() const;
    Addr getPeer() const;
    Addr getDest() const;

    int send(char const* data, unsigned int length, int flags = 0, CheckingType check = RETRY);
    int send(char const* data, unsigned int length, Addr const& to, int flags = 0, CheckingType check = RETRY);
    int recv(char* data, unsigned int length, int flags = 0, CheckingType check = RETRY);
    int recv(char* data, unsigned int length, Addr& from, int flags = 0, CheckingType check = RETRY);
    int recv(int timeout, char* data, unsigned int length, int flags);
    int recv(int timeout, char* data, unsigned int length, Addr& from, int flags);

    int setNonBlocking(bool on);
    int setCloseOnExec(bool on);
    int setBroadcast(bool on);
    int setAsync(bool on);

protected:
    virtual void doOpen(int& fd) = 0;

    int fd;
    bool openFlag;
    bool connected;

private:
    Socket(Socket const&) = delete;
    Socket& operator=(Socket const&) = delete;
};

#endif
