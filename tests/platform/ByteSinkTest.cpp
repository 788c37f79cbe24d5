#include "ByteSink.h"

#include "Error.h"
#include "ErrorOf.h"

#include <csignal>
#include <gtest/gtest.h>
#include <string>
#include <sys/socket.h>
#include <thread>
#include <unistd.h>
#include <vector>

namespace tessograph {
namespace {

// A socket with a small send buffer takes a few kilobytes a call, so that most writes are
// short and stop in the middle of a piece.
TEST(DescriptorSinkTest, ShortWritesLoseAndRepeatNothing)
{
    int ends[2] = { -1, -1 };
    ASSERT_EQ(::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, ends), 0);
    const int small = 4096;
    ::setsockopt(ends[0], SOL_SOCKET, SO_SNDBUF, &small, sizeof small);

    // Pieces of every length around the buffer's, empty ones among them, more than one call
    // of the kernel can take.
    std::vector<std::string> pieces;
    std::string expected;
    for (int i = 0; i < 1500; ++i) {
        pieces.emplace_back(
            static_cast<std::size_t>(i * 37 % 9001), static_cast<char>('a' + i % 26));
        expected += pieces.back();
    }
    std::string received;
    std::thread reader([&] {
        char buffer[1000];
        for (ssize_t count; (count = ::read(ends[1], buffer, sizeof buffer)) > 0;)
            received.append(buffer, static_cast<std::size_t>(count));
    });

    std::vector<ByteSink::Piece> spans;
    for (const std::string& piece : pieces)
        spans.emplace_back(reinterpret_cast<const std::uint8_t*>(piece.data()), piece.size());
    DescriptorSink sink(ends[0], "socket");
    sink.Write(spans);
    ::close(ends[0]);
    reader.join();
    ::close(ends[1]);

    EXPECT_EQ(sink.Written(), expected.size());
    EXPECT_TRUE(received == expected) << received.size() << " bytes of " << expected.size();
}

TEST(DescriptorSinkTest, ClosedReaderIsAWriteErrorAboutTheCulprit)
{
    int ends[2] = { -1, -1 };
    ASSERT_EQ(::pipe(ends), 0);
    ::close(ends[0]);
    const auto previous = std::signal(SIGPIPE, SIG_IGN);
    DescriptorSink sink(ends[1], "standard output");

    std::string culprit;
    std::string reason;
    const std::string message = ErrorOf([&] {
        try {
            sink.Write(ByteSink::Piece(reinterpret_cast<const std::uint8_t*>("x"), 1));
        } catch (const Error& error) {
            culprit = error.File();
            reason = error.Reason();
            throw;
        }
    });
    std::signal(SIGPIPE, previous);
    ::close(ends[1]);

    EXPECT_EQ(message, "Stream write error");
    EXPECT_EQ(culprit, "standard output");
    EXPECT_EQ(reason, "Broken pipe");
}

} // namespace
} // namespace tessograph
