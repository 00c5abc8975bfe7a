/*
 * Exercises the address type, the socket exceptions and the TCP socket against real kernel
 * sockets, all inside one test program with no server process. The loopback test plays both ends
 * in a single thread, so each step relies on the state left by the one before. The
 * interrupted-send test shares a filled socket pair and an alarm counter with a signal handler
 * through globals, which must be set before the timer starts. Running out of descriptors is tried
 * in a child process, because it would disturb every later test.
 */
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "Agent/Addr.h"
#include "Agent/Exception.h"
#include "Agent/TCPSocket.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <netinet/tcp.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/time.h>
#include <sys/resource.h>
#include <sys/socket.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <memory>
#include <stdexcept>

namespace
{

unsigned int const LOOPBACK = 0x7f000001u;

TEST(Addr, CopiesShareOneRecord)
{
    Addr const named(3100, std::string("localhost"));
    // Copying does not detach: the port set through the copy shows in named even though named is
    // const. Code that needs an independent address has to construct one.
    Addr copy = named;
    copy.setPort(4000);
    EXPECT_EQ(named.getPort(), 4000);
    EXPECT_EQ(named.getHostStr(), "localhost");
    EXPECT_EQ(named.getHost(), LOOPBACK);

    EXPECT_EQ(Addr(0, Addr::ANY).getHostStr(), "0.0.0.0");
    EXPECT_EQ(Addr(80, Addr::BROADCAST).getHostStr(), "255.255.255.255");
    EXPECT_EQ(Addr().getPort(), 0);
}

TEST(Addr, ComparesAddressThenPort)
{
    EXPECT_TRUE(Addr(4000, std::string("localhost")) == Addr(4000, LOOPBACK));
    EXPECT_FALSE(Addr(4000, LOOPBACK) == Addr(4001, LOOPBACK));
    struct Case
    {
        unsigned int hostA;
        unsigned short portA;
        unsigned int hostB;
        unsigned short portB;
    } const cases[] = {{0x0a000001u, 900, 0x0a000002u, 1}, {0x0a000001u, 1, 0x0a000001u, 2}};
    // In the first pair the lower host wins although its port is higher (900 against 1); in the
    // second the hosts are equal and the port decides. Checking both directions keeps the order
    // strict.
    for (Case const& c : cases)
    {
        EXPECT_TRUE(Addr(c.portA, c.hostA) < Addr(c.portB, c.hostB));
        EXPECT_FALSE(Addr(c.portB, c.hostB) < Addr(c.portA, c.hostA));
    }
}

TEST(Addr, UnresolvableNameRaisesHostNotFound)
{
    try
    {
        // The .invalid top-level domain is reserved and never resolves, so the lookup fails on any
        // network.
        Addr(80, std::string("no-such-host.invalid"));
        FAIL() << "resolved";
    }
    catch (HostNotFound const& e)
    {
        EXPECT_STREQ(e.what(), "Network error");
    }
}

TEST(SocketErrors, Texts)
{
    EXPECT_STREQ(HostNotFound(1).what(), "Network error");
    EXPECT_STREQ(HostNotFound(4).what(), "Network error");
    EXPECT_STREQ(BindErr(EADDRINUSE).what(), std::strerror(EADDRINUSE));
    EXPECT_STREQ(ConnectErr(ECONNREFUSED).what(), std::strerror(ECONNREFUSED));
    EXPECT_EQ(GetNameErr(9).err(), 9);
}

TEST(TCPSocket, CloseIsIdempotent)
{
    TCPSocket socket(TCPSocket::DEFER_OPEN);
    socket.close();
    EXPECT_FALSE(socket.isOpen());
    socket.open();
    int const fd = socket.getFD();
    EXPECT_TRUE(socket.isOpen());
    EXPECT_NE(fcntl(fd, F_GETFD) & FD_CLOEXEC, 0);
    socket.close();
    socket.close();
    EXPECT_FALSE(socket.isOpen());
    // After closing, the object no longer reports the old number, so the check below needs the
    // copy kept in fd. That check asks the kernel whether the descriptor is really gone.
    EXPECT_EQ(socket.getFD(), 0);
    EXPECT_EQ(fcntl(fd, F_GETFD), -1);
}

TEST(TCPSocket, SendsSmallMessagesWithoutDelay)
{
    TCPSocket socket;
    int on = 0;
    socklen_t size = sizeof(on);
    ASSERT_EQ(getsockopt(socket.getFD(), IPPROTO_TCP, TCP_NODELAY, &on, &size), 0);
    EXPECT_NE(on, 0);
}

TEST(TCPSocket, LoopbackRoundTrip)
{
    // Port 0 lets the kernel pick a free port, which getName reads back below; a fixed port could
    // clash with another process.
    TCPSocket listener(Addr(0, LOOPBACK));
    listener.listen(1);
    Addr const local = listener.getName();
    ASSERT_NE(local.getPort(), 0);

    // Connecting before accept works in one thread because the kernel completes the handshake and
    // queues the connection for the listener.
    TCPSocket client(Addr(0, Addr::ANY), local);
    EXPECT_TRUE(client.isConnected());
    Addr peer;
    Addr const shared = peer;
    std::unique_ptr<TCPSocket> server(listener.accept(peer));
    EXPECT_TRUE(server->isConnected());
    EXPECT_TRUE(shared == client.getName()); // accept wrote into the shared record
    EXPECT_TRUE(client.getPeer() == local);
    EXPECT_TRUE(client.getDest() == local);

    EXPECT_EQ(client.send("abc", 3), 3);
    // Zero-filled, so the three bytes received are followed by a terminator for the string
    // comparison.
    char data[8] = {};
    EXPECT_EQ(server->recv(data, sizeof(data), 0, Socket::SINGLE_ATTEMPT), 3);
    EXPECT_STREQ(data, "abc");

    // The three bytes have been read, so a blocking recv would now wait forever.
    EXPECT_EQ(server->setNonBlocking(true), 0);
    EXPECT_EQ(server->recv(data, sizeof(data)), -1);
    EXPECT_EQ(errno, EAGAIN);
    EXPECT_EQ(server->setBroadcast(true), -1);
    EXPECT_EQ(errno, EPERM);

    // A second socket on the same address fails to bind; the constructor leaves nothing open.
    try
    {
        TCPSocket second(local);
        FAIL() << "bound twice";
    }
    catch (BindErr const& e)
    {
        EXPECT_EQ(e.err(), EADDRINUSE);
    }
    // Nothing listens any more: connecting is refused.
    listener.close();
    TCPSocket late;
    EXPECT_THROW(late.connect(local), ConnectErr);
    EXPECT_FALSE(late.isConnected());
}

TEST(TCPSocket, BaseAcceptIsNotSupported)
{
    TCPSocket socket(TCPSocket::DEFER_OPEN);
    Addr peer;
    try
    {
        // The qualified call bypasses TCPSocket's own accept and runs the base class version.
        socket.Socket::accept(peer);
        FAIL() << "accepted";
    }
    catch (AcceptErr const& e)
    {
        EXPECT_EQ(e.err(), 95);
    }
    EXPECT_THROW(socket.getName(), GetNameErr);
}

// A connected pair whose sending side cannot take one byte more. A local stream pair, not a
// loopback connection: over loopback, data still in flight when the first send would block frees
// room again a moment later, and the blocked send goes through.
struct FullPipe
{
    FullPipe()
    {
        int ends[2];
        if (socketpair(AF_UNIX, SOCK_STREAM, 0, ends) != 0)
            throw std::runtime_error("socketpair failed");
        sender.reset(new TCPSocket(ends[0]));
        receiver.reset(new TCPSocket(ends[1]));
        sender->setNonBlocking(true);
        char block[4096] = {};
        // A partial write still counts as progress; the loop ends only when nothing more fits.
        while (sender->send(block, sizeof(block), 0, Socket::SINGLE_ATTEMPT) > 0)
        {
        }
        // Blocking again, so the next send waits and a signal can interrupt it.
        sender->setNonBlocking(false);
    }

    std::unique_ptr<TCPSocket> sender;
    std::unique_ptr<TCPSocket> receiver;
};

// A signal handler gets no user argument, so it reaches the pair through this pointer.
FullPipe* fullPipe = nullptr;
volatile int alarmsSeen = 0;

// From the third alarm on, makes room for the blocked send.
void onAlarm(int)
{
    // Typically the first alarm ends the single attempt, the second interrupts the retrying send,
    // which starts over, and the third frees room so that it succeeds.
    if (++alarmsSeen >= 3)
    {
        char scrap[65536];
        // MSG_DONTWAIT ends the loop once the buffer is empty instead of blocking inside the
        // handler.
        while (recv(fullPipe->receiver->getFD(), scrap, sizeof(scrap), MSG_DONTWAIT) > 0)
        {
        }
    }
}

TEST(TCPSocket, InterruptedSendRepeatsUnlessSingleAttempt)
{
    FullPipe pipe;
    fullPipe = &pipe;
    struct sigaction action = {};
    action.sa_handler = &onAlarm; // no SA_RESTART: the blocked send returns EINTR
    sigaction(SIGALRM, &action, nullptr);
    itimerval const every5ms = {{0, 5000}, {0, 5000}};
    setitimer(ITIMER_REAL, &every5ms, nullptr);

    EXPECT_EQ(pipe.sender->send("x", 1, 0, Socket::SINGLE_ATTEMPT), -1);
    EXPECT_EQ(errno, EINTR);
    EXPECT_EQ(pipe.sender->send("x", 1, 0, Socket::RETRY), 1);
    EXPECT_GE(alarmsSeen, 3);

    // The timer has to stop before pipe is destroyed, since the handler still uses it.
    itimerval const off = {};
    setitimer(ITIMER_REAL, &off, nullptr);
    signal(SIGALRM, SIG_DFL);
}

using testsupport::useUpDescriptors;

void openWithoutDescriptors()
{
    {
        TCPSocket warmUp; // the sanitizers' first look at these types needs a descriptor
    }
    // Throws and catches the same type once while descriptors are still available, so the throw
    // under the limit is not the first.
    try
    {
        throw OpenErr(0);
    }
    catch (OpenErr const& e)
    {
        (void)e.what();
    }
    rlimit const saved = useUpDescriptors();
    // Stays 1 if the constructor does not throw; EMFILE gives 0 and any other error gives 2.
    int status = 1;
    try
    {
        TCPSocket socket;
    }
    catch (OpenErr const& e)
    {
        status = e.err() == EMFILE ? 0 : 2;
    }
    setrlimit(RLIMIT_NOFILE, &saved);
    _exit(status);
}

TEST(TCPSocket, FailingSocketCallRaisesOpenErr)
{
    EXPECT_EXIT(openWithoutDescriptors(), ::testing::ExitedWithCode(0), "");
}

} // namespace
