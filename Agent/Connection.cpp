#include "Agent/Connection.h"

#include "Agent/Exception.h"
#include "Utilities/Config.h"
#include "Utilities/Debugger.h"

#include <arpa/inet.h>
#include <sys/select.h>
#include <sys/socket.h>

#include <cerrno>
#include <cstring>
#include <iostream>
#include <vector>

Connection* Connection::instance()
{
    static Connection* mConnection = nullptr;
    if (mConnection == nullptr)
    {
        Config config;
        std::string const hostName = config["ServerInitialize"]["Connection"]["HostName"].asString();
        int const portNumber = config["ServerInitialize"]["Connection"]["Port"].asInt();
        mConnection = new Connection(hostName, static_cast<unsigned int>(portNumber));
    }
    return mConnection;
}

Connection::Connection(std::string const& host, unsigned int port)
    : socket(TCPSocket::DEFER_OPEN), host(host), port(port)
{
    // A socket that cannot be opened now is opened again, and its failure reported, by init().
    try
    {
        socket.open();
    }
    catch (OpenErr const&)
    {
    }
}

Connection::~Connection()
{
    socket.close();
    std::cout << "Closing Connection to " << host << ":" << port << "\n" << std::flush;
}

bool Connection::init()
{
    // Start-up connects before the log files open; the handshake's call then finds the link made.
    if (connected)
        return true;
    std::cout << "Connecting to TCP " << host << ":" << port << "\n" << std::flush;
    try
    {
        if (!socket.isOpen())
            socket.open();
        socket.bind(Addr(0, Addr::ANY));
    }
    catch (OpenErr const& e)
    {
        std::cerr << "Failed to open socket with '" << e.what() << "'" << std::endl;
        socket.close();
        return false;
    }
    catch (BindErr const& e)
    {
        std::cerr << "Failed to bind socket with '" << e.what() << "'" << std::endl;
        socket.close();
        return false;
    }
    try
    {
        socket.connect(Addr(static_cast<unsigned short>(port & 0xffffu), host));
    }
    catch (HostNotFound const& e)
    {
        std::cerr << "Failed to resolve host '" << host << "' with '" << e.what() << "'" << std::endl;
        socket.close();
        return false;
    }
    catch (ConnectErr const& e)
    {
        std::cerr << "Connection failed with: '" << e.what() << "'" << std::endl;
        socket.close();
        return false;
    }
    connected = true;
    return true;
}

void Connection::sendMessage(std::string const& message)
{
    // An empty text produces no frame at all, not a frame of length 0.
    if (message.empty())
        return;
    Config config;
    if (config["ServerInitialize"]["Server"]["OfflinePlaying"].asBool())
        return;
    // Prefix and text share one buffer: a 6-byte text gives a 10-byte frame starting 00 00 00 06.
    std::vector<char> frame(4 + message.size());
    uint32_t const length = htonl(static_cast<uint32_t>(message.size()));
    std::memcpy(frame.data(), &length, 4);
    std::memcpy(frame.data() + 4, message.data(), message.size());
    // The whole frame goes out; a closed peer shows itself at the next read, not as SIGPIPE.
    std::size_t sent = 0;
    while (sent < frame.size())
    {
        int const n = socket.send(frame.data() + sent, static_cast<unsigned int>(frame.size() - sent), MSG_NOSIGNAL);
        // A failed send abandons the rest of the frame, and the caller gets no result to test.
        if (n <= 0)
            return;
        sent += static_cast<std::size_t>(n);
    }
}

bool Connection::selectInput()
{
    fd_set readSet;
    FD_ZERO(&readSet);
    FD_SET(socket.getFD(), &readSet);
    // Without a timeout this blocks until input or end of stream arrives. An error, including a
    // wait interrupted by a signal, gives false, which getMessage() passes on as its own failure.
    return select(socket.getFD() + 1, &readSet, nullptr, nullptr, nullptr) > 0;
}

bool Connection::readFully(char* data, unsigned int length)
{
    unsigned int received = 0;
    while (received < length)
    {
        int const n = socket.recv(data + received, length - received);
        // Zero means the peer closed the connection and a negative value an error; either way the
        // bytes read so far do not make a complete block.
        if (n <= 0)
            return false;
        received += static_cast<unsigned int>(n);
    }
    return true;
}

bool Connection::discard(unsigned int length)
{
    char scrap[4096];
    while (length > 0)
    {
        // Reads in pieces that fit the scrap buffer: 10000 bytes go as 4096, 4096 and 1808.
        unsigned int const chunk = length < sizeof(scrap) ? length : static_cast<unsigned int>(sizeof(scrap));
        if (!readFully(scrap, chunk))
            return false;
        length -= chunk;
    }
    return true;
}

bool Connection::getMessage(std::string& message)
{
    static char buffer[MAX_MESSAGE_LENGTH + 1];
    if (!socket.isOpen())
        return false;
    // What is logged so far is in the files while the player waits.
    Debugger::logger.flush();
    for (;;)
    {
        if (!selectInput())
            return false;
        uint32_t prefix = 0;
        if (!readFully(reinterpret_cast<char*>(&prefix), 4))
            return false;
        unsigned int const length = ntohl(prefix);
        if (length > MAX_MESSAGE_LENGTH)
        {
            Debugger::logg("Main") << "Connection: dropped a message of " << length << " bytes (at most "
                                   << MAX_MESSAGE_LENGTH << " fit)" << std::endl;
            // The oversized text must still be consumed, or its first 4 bytes would be taken for
            // the next prefix. The loop then waits for the following message, so the caller never
            // sees the dropped one.
            if (!discard(length))
                return false;
            continue;
        }
        // On failure the caller's string keeps its old content. A length of 0 passes and yields an
        // empty message with true.
        if (!readFully(buffer, length))
            return false;
        // The text ends at its first NUL byte, if it holds one.
        buffer[length] = '\0';
        message = buffer;
        return true;
    }
}
