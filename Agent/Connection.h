#ifndef VELMOR_AGENT_CONNECTION_H
#define VELMOR_AGENT_CONNECTION_H

#include "Agent/TCPSocket.h"

#include <string>

// The one link to the simulation server. Every message in both directions is framed by its length as
// 4 bytes big-endian, followed by the text.
class Connection
{
public:
    // The largest text a received message may hold.
    static constexpr unsigned int MAX_MESSAGE_LENGTH = 16383;

    // The one connection, built on the first call from the configured host and port.
    static Connection* instance();

    Connection(std::string const& host, unsigned int port);
    virtual ~Connection();

    // Connects to the server; true once connected (a later call then does nothing).
    virtual bool init();
    virtual void sendMessage(std::string const& message);
    virtual bool getMessage(std::string& message);
    bool selectInput();

private:
    bool readFully(char* data, unsigned int length);
    bool discard(unsigned int length);

    TCPSocket socket;
    std::string host;
    unsigned int port;
    bool connected = false;
};

#endif
