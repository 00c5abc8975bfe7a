/*
 * Tests the framed TCP connection against a real server socket on the loopback interface. Each
 * message travels as a four-byte length followed by its text, and the helpers build such frames
 * for the server side, Peer. The fixture connects first and lets Peer accept afterwards; tests
 * then write frames, whole, split or cut off, and compare what getMessage returns, or collect what
 * sendMessage sent. Collecting needs the connection closed first, because the reading thread ends
 * only at the end of the stream. Failed connections and the single shared instance are tested
 * separately, partly in child processes.
 */
#include <gtest/gtest.h>

#include "support/TestFiles.h"
#include "Agent/Addr.h"
#include "Agent/Connection.h"
#include "Agent/Exception.h"
#include "Agent/TCPSocket.h"
#include "Utilities/Config.h"
#include "Utilities/Debugger.h"

#include <pthread.h>
#include <signal.h>
#include <sys/resource.h>
#include <sys/time.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <iostream>
#include <map>
#include <memory>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

namespace
{

unsigned int const LOOPBACK = 0x7f000001u;

// Writes the length with its highest byte first: 16384 is 0x4000 and becomes the bytes 0, 0, 0x40,
// 0.
std::string prefix(std::size_t length)
{
    std::string bytes(4, '\0');
    for (int i = 0; i < 4; ++i)
        bytes[i] = static_cast<char>((length >> (8 * (3 - i))) & 0xff);
    return bytes;
}

std::string frame(std::string const& text) { return prefix(text.size()) + text; }

// The Config object ends with this function, yet the setting stays in force: the tests rely on it
// until the next call changes it.
void setOffline(bool on)
{
    Config config;
    config.add("ServerInitialize");
    config["ServerInitialize"].addGroup("Server");
    config["ServerInitialize"]["Server"].add("OfflinePlaying", on ? "true" : "false");
}

// The server side of a loopback connection.
class Peer
{
public:
    // Port 0 lets the system pick a free port, so the real number has to be read back from the
    // socket once it is bound.
    Peer() : listener(Addr(0, LOOPBACK))
    {
        listener.listen(1);
        port = listener.getName().getPort();
    }

    // Called after the player has connected. The listening socket already completes the connection
    // in its queue, so one thread can do both in turn.
    void accept()
    {
        Addr from;
        link.reset(listener.accept(from));
    }

    void write(std::string const& bytes)
    {
        // send may take fewer bytes than offered, so the loop goes on from where the last call
        // stopped.
        std::size_t sent = 0;
        while (sent < bytes.size())
        {
            int const n = link->send(bytes.data() + sent, static_cast<unsigned int>(bytes.size() - sent), MSG_NOSIGNAL);
            ASSERT_GT(n, 0);
            sent += static_cast<std::size_t>(n);
        }
    }

    // Writes the pieces one by one, each in a write of its own, from another thread.
    void writeInPieces(std::vector<std::string> const& pieces)
    {
        // Copies the pieces into the thread, because the caller's list is usually a temporary that
        // is gone once this call returns. The pause makes it likely that the pieces arrive
        // separately.
        writer = std::thread([this, pieces] {
            for (std::string const& piece : pieces)
            {
                write(piece);
                std::this_thread::sleep_for(std::chrono::milliseconds(5));
            }
        });
    }

    // Collects everything the player sends until it closes, in another thread.
    void readUntilClosed()
    {
        reader = std::thread([this] {
            char data[65536];
            int n;
            while ((n = link->recv(data, sizeof(data))) > 0)
                received.append(data, static_cast<std::size_t>(n));
        });
    }

    // Waits for the reader, so the player's side must be closed before this is called, or the join
    // does not return. After the join the bytes can be read without a lock.
    std::string receivedBytes()
    {
        reader.join();
        return received;
    }

    void hangUp() { link->close(); }

    // Destroying a std::thread that is still joinable ends the program, so both are joined here
    // unless a test has already done so.
    ~Peer()
    {
        if (writer.joinable())
            writer.join();
        if (reader.joinable())
            reader.join();
    }

    TCPSocket listener;
    std::unique_ptr<TCPSocket> link;
    std::thread writer;
    std::thread reader;
    std::string received;
    unsigned short port;
};

// Puts a stream of its own in place of "Main" and puts the previous one back at its end.
struct CapturedMain
{
    // The stream writes into text, so text is declared, and therefore constructed, before it. A
    // missing "Main" is remembered as a null previous, and the destructor then erases the entry
    // instead of restoring one.
    CapturedMain() : stream(&text, nullptr), streams(Debugger::logger.getLogStreams()->getStreams())
    {
        auto const found = streams.find("Main");
        if (found != streams.end())
            previous = found->second;
        streams["Main"] = &stream;
    }

    ~CapturedMain()
    {
        if (previous != nullptr)
            streams["Main"] = previous;
        else
            streams.erase("Main");
    }

    std::ostringstream text;
    LogStream stream;
    std::map<std::string, LogStream*>& streams;
    LogStream* previous = nullptr;
};

class ConnectionTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        setOffline(false);
        connection.reset(new Connection("127.0.0.1", peer.port));
        testing::internal::CaptureStdout();
        ASSERT_TRUE(connection->init());
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Connecting to TCP 127.0.0.1:" + std::to_string(peer.port) + "\n");
        peer.accept();
    }

    void TearDown() override
    {
        // The writer must be done before the player closes, or its remaining pieces would go to a
        // closed connection and fail.
        if (peer.writer.joinable())
            peer.writer.join();
        // Null when the test has already closed the connection; closing here also checks the
        // console line.
        if (connection)
            closeConnection();
    }

    void closeConnection()
    {
        testing::internal::CaptureStdout();
        connection.reset();
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Closing Connection to 127.0.0.1:" + std::to_string(peer.port) + "\n");
    }

    Peer peer;
    std::unique_ptr<Connection> connection;
    // A value no peer sends, so a test can tell that a failed read left the caller's string alone.
    std::string message = "old";
};

TEST_F(ConnectionTest, FramesBothWays)
{
    // Both frames go out in one write, so the first read must not swallow the beginning of the
    // second.
    peer.write(frame("(time (now 1.5))") + frame("(GS (t 0))"));
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_EQ(message, "(time (now 1.5))");
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_EQ(message, "(GS (t 0))");

    // Far more than socket buffers usually hold, so sending it needs several writes and a peer
    // that reads meanwhile; the reader is therefore started first.
    std::string const large(3000000, 'v');
    peer.readUntilClosed();
    connection->sendMessage("(beam -2.5 1 0)");
    connection->sendMessage(large);
    closeConnection();
    EXPECT_EQ(peer.receivedBytes(), frame("(beam -2.5 1 0)") + frame(large));
}

void ignoreAlarm(int) {}

TEST_F(ConnectionTest, InterruptedWritesStillSendWholeFrames)
{
    // Alarms every millisecond, taken by this thread only, cut blocked writes short.
    sigset_t alarm;
    // A new thread inherits the signal mask of its creator. Blocking SIGALRM while the reader
    // starts, and unblocking it here afterwards, leaves this thread as the one that gets
    // interrupted.
    sigemptyset(&alarm);
    sigaddset(&alarm, SIGALRM);
    pthread_sigmask(SIG_BLOCK, &alarm, nullptr);
    peer.readUntilClosed();
    pthread_sigmask(SIG_UNBLOCK, &alarm, nullptr);
    struct sigaction action = {};
    action.sa_handler = &ignoreAlarm; // no SA_RESTART
    struct sigaction previous;
    sigaction(SIGALRM, &action, &previous);
    // The first pair is the interval and the second the initial delay, both 1000 microseconds.
    itimerval const everyMs = {{0, 1000}, {0, 1000}};
    setitimer(ITIMER_REAL, &everyMs, nullptr);
    std::string const large(6000000, 'w');
    for (int i = 0; i < 3; ++i)
        connection->sendMessage(large);
    itimerval const off = {};
    // The timer stops before the old handler returns, because an alarm under the default action
    // would end the process.
    setitimer(ITIMER_REAL, &off, nullptr);
    sigaction(SIGALRM, &previous, nullptr);
    closeConnection();
    // Compares inside EXPECT_TRUE so that a mismatch does not print two strings of 18 million
    // bytes.
    EXPECT_TRUE(peer.receivedBytes() == frame(large) + frame(large) + frame(large));
}

TEST_F(ConnectionTest, PiecesAndSplitPrefixAreJoined)
{
    std::string const text = "(HJ (n hj1) (ax 12.5))";
    std::string const bytes = frame(text);
    // The first three pieces hold 1, 1 and 2 bytes of the prefix. The sixth ends one text and
    // carries three bytes of the next prefix, whose last byte comes with the text "next".
    peer.writeInPieces({bytes.substr(0, 1), bytes.substr(1, 1), bytes.substr(2, 2), bytes.substr(4, 5),
                        bytes.substr(9, 3), bytes.substr(12) + frame("next").substr(0, 3),
                        frame("next").substr(3)});
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_EQ(message, text);
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_EQ(message, "next");
}

TEST_F(ConnectionTest, LargestFrameWholeOversizedDropped)
{
    CapturedMain mainLog;
    // 16383 bytes is the longest text accepted; 16384 is the first length dropped.
    std::string const largest(16383, 'x');
    peer.writeInPieces({frame(largest), frame(std::string(16384, 'y')), frame(std::string(100000, 'z')),
                        frame("after")});
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_EQ(message, largest);
    // One call skips both oversized frames and returns the next that fits, which also shows that
    // exactly the announced bytes were discarded.
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_EQ(message, "after");
    EXPECT_EQ(mainLog.text.str(), "Connection: dropped a message of 16384 bytes (at most 16383 fit)\n"
                              "Connection: dropped a message of 100000 bytes (at most 16383 fit)\n");
}

TEST_F(ConnectionTest, ZeroLengthFrameIsTheEmptyMessage)
{
    peer.write(frame("") + frame("x"));
    // An empty message is a success; the return value, not the text, tells it from a closed
    // connection.
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_EQ(message, "");
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_EQ(message, "x");
}

TEST_F(ConnectionTest, PeerClosingBetweenMessages)
{
    peer.write(frame("last"));
    peer.hangUp();
    // Bytes sent before the close are still delivered; the read after them is the one that fails.
    ASSERT_TRUE(connection->getMessage(message));
    EXPECT_FALSE(connection->getMessage(message));
    EXPECT_EQ(message, "last");
}

TEST_F(ConnectionTest, PeerClosingInsideThePrefix)
{
    peer.write(frame("ab").substr(0, 2));
    peer.hangUp();
    EXPECT_FALSE(connection->getMessage(message));
    EXPECT_EQ(message, "old");
}

TEST_F(ConnectionTest, PeerClosingInsideTheText)
{
    // Announces 10 bytes and sends 3, so the text can never be completed.
    peer.write(prefix(10) + "abc");
    peer.hangUp();
    EXPECT_FALSE(connection->getMessage(message));
    EXPECT_EQ(message, "old");
}

TEST_F(ConnectionTest, PeerClosingWhileAnOversizedFrameIsDropped)
{
    CapturedMain mainLog;
    // Only 5000 of the 100000 announced bytes arrive. The drop is logged all the same, and the
    // call then fails instead of waiting for more.
    peer.write(prefix(100000) + std::string(5000, 'z'));
    peer.hangUp();
    EXPECT_FALSE(connection->getMessage(message));
    EXPECT_EQ(message, "old");
    EXPECT_EQ(mainLog.text.str(), "Connection: dropped a message of 100000 bytes (at most 16383 fit)\n");
}

// Writing to a server that has gone (its reset arrives after the first write) costs the player
// nothing but the lost frames: no SIGPIPE ends it.
TEST_F(ConnectionTest, SendingAfterThePeerClosed)
{
    // The child restores the default action of SIGPIPE, which would end it by a signal and not
    // with status 0. The pauses give the reset time to arrive, so that later writes meet a broken
    // connection.
    peer.hangUp();
    EXPECT_EXIT(
        {
            signal(SIGPIPE, SIG_DFL);
            for (int i = 0; i < 5; ++i)
            {
                connection->sendMessage("(he1 0)");
                std::this_thread::sleep_for(std::chrono::milliseconds(10));
            }
            std::exit(connection->getMessage(message) ? 1 : 0);
        },
        testing::ExitedWithCode(0), "");
}

TEST_F(ConnectionTest, EmptyAndOfflineMessagesAreNotSent)
{
    peer.readUntilClosed();
    connection->sendMessage("");
    setOffline(true);
    connection->sendMessage("(he1 0)");
    setOffline(false);
    // Sent last to show that the two skipped messages left no stray bytes, such as a zero prefix,
    // in front of it.
    connection->sendMessage("(he2 0)");
    closeConnection();
    EXPECT_EQ(peer.receivedBytes(), frame("(he2 0)"));
}

struct FailedInit
{
    std::string host;
    bool refused;
    std::string error;
};

TEST(ConnectionFailure, InitFailsWithItsConsoleLines)
{
    // Bound but not listening: connecting is refused, and no other program can take the port meanwhile.
    TCPSocket unused(Addr(0, LOOPBACK));
    unsigned short const closedPort = unused.getName().getPort();
    FailedInit const cases[] = {
        {"127.0.0.1", true, "Connection failed with: 'Connection refused'\n"},
        {"no-such-host.invalid", false, "Failed to resolve host 'no-such-host.invalid' with 'Network error'\n"},
    };
    for (FailedInit const& c : cases)
    {
        std::string const where = c.host + ":" + std::to_string(closedPort);
        // Held by pointer so that the delete below falls inside its own capture of the closing
        // line.
        Connection* connection = new Connection(c.host, closedPort);
        testing::internal::CaptureStdout();
        testing::internal::CaptureStderr();
        EXPECT_FALSE(connection->init());
        EXPECT_EQ(testing::internal::GetCapturedStderr(), c.error);
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Connecting to TCP " + where + "\n");
        std::string message = "old";
        // Reading after a failed init must fail at once and leave the string as it was.
        EXPECT_FALSE(connection->getMessage(message));
        EXPECT_EQ(message, "old");
        testing::internal::CaptureStdout();
        delete connection;
        EXPECT_EQ(testing::internal::GetCapturedStdout(), "Closing Connection to " + where + "\n");
    }
}

// With no descriptor left, the connection's socket cannot be opened; ends the process with 0 when init
// and getMessage both fail.
void connectWithoutDescriptors()
{
    {
        Connection warmUp("127.0.0.1", 1); // the sanitizers' first look at these types needs a descriptor
    }
    // Throws and reads one such error while descriptors are still to be had, so that whatever its
    // first use may open is not first needed under the limit.
    try
    {
        throw OpenErr(0);
    }
    catch (OpenErr const& e)
    {
        (void)e.what();
    }
    rlimit const saved = testsupport::useUpDescriptors();
    bool failed;
    {
        // The inner block ends the connection while descriptors are still used up, so its
        // destructor is exercised in that state too.
        Connection connection("127.0.0.1", 1);
        std::string message;
        failed = !connection.init() && !connection.getMessage(message);
    }
    // Gives the process its limit back before the output is flushed.
    setrlimit(RLIMIT_NOFILE, &saved);
    // _exit skips the usual flushing at exit, so buffered output has to be written here.
    std::fflush(nullptr);
    _exit(failed ? 0 : 1);
}

TEST(ConnectionFailure, SocketThatCannotBeOpened)
{
    EXPECT_EXIT(connectWithoutDescriptors(), ::testing::ExitedWithCode(0),
                "Failed to open socket with 'Too many open files'\n");
}

// Runs in a child process, so that the one connection and its configuration stay out of this one.
void instanceReadsConfigurationOnce()
{
    Peer peer;
    Config config;
    config.add("ServerInitialize");
    config["ServerInitialize"].addGroup("Connection");
    config["ServerInitialize"]["Connection"].add("HostName", "127.0.0.1");
    // Only the low 16 bits make the address; the console line shows the whole number.
    std::string const port = std::to_string(65536 + peer.port);
    // For a peer port of 40000 this is 105536, whose low 16 bits are 40000 again.
    config["ServerInitialize"]["Connection"].add("Port", port);
    Connection* first = Connection::instance();
    // These later values would fail to connect, so a successful init with the old address in its
    // line shows that the second instance() call did not apply them.
    config["ServerInitialize"]["Connection"].add("HostName", "no-such-host.invalid");
    config["ServerInitialize"]["Connection"].add("Port", "1");
    bool const same = Connection::instance() == first;
    testing::internal::CaptureStdout();
    bool const connected = first->init();
    bool const line = testing::internal::GetCapturedStdout() == "Connecting to TCP 127.0.0.1:" + port + "\n";
    testing::internal::CaptureStdout();
    delete first;
    testing::internal::GetCapturedStdout();
    // Three words report three findings, and the parent matches them as one line; endl flushes
    // before _exit ends the child.
    std::cerr << (same ? "same" : "another") << (connected ? " connected" : " failed")
              << (line ? " line" : " wrong line") << std::endl;
    _exit(0);
}

TEST(ConnectionInstance, ReadsTheConfigurationOnce)
{
    EXPECT_EXIT(instanceReadsConfigurationOnce(), ::testing::ExitedWithCode(0), "^same connected line\n$");
}

} // namespace
