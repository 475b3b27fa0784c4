// The crash game's socket: the byte stream cut into zero-ended messages in reads of any size, and
// every whole message read as the game reads it.
#include "fuzz_support.h"

#include "games/crash/zr_rules.h"
#include "net/crash_socket.h"

#include <algorithm>
#include <cmath>
#include <variant>

namespace {

using fuzz::require;

void readAsTheGame(const QByteArray &text)
{
    const games::crash::Message message = games::crash::readMessage(text);
    if (const auto *start = std::get_if<games::crash::InitialStart>(&message))
        games::crash::planJoin(start->time_left, start->game_progress);
    if (const auto *win = std::get_if<games::crash::WinNo>(&message)) {
        if (std::isfinite(win->winNumber))
            games::crash::crashHundredths(win->winNumber);
    }
}

} // namespace

// The first byte sets the size of the reads, the rest is the stream.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, size_t size)
{
    if (size == 0)
        return 0;
    const qsizetype step = 1 + data[0];
    const QByteArray stream(reinterpret_cast<const char *>(data + 1), static_cast<qsizetype>(size - 1));

    net::FrameSplitter splitter;
    QByteArray joined; // every message put back on the wire
    for (qsizetype at = 0; at < stream.size(); at += step) {
        const bool overflowedBefore = splitter.overflowed();
        const QList<QByteArray> messages = splitter.feed(stream.mid(at, step));
        require(!overflowedBefore || messages.isEmpty(), "a message after an overflow");
        require(splitter.pending() <= net::FrameSplitter::kMaxFrame, "pending past the longest message");
        for (const QByteArray &m : messages) {
            require(m.size() <= net::FrameSplitter::kMaxFrame && !m.contains('\0'), "message too long or cut badly");
            joined += net::frame(m);
            readAsTheGame(m);
        }
    }
    if (!splitter.overflowed()) {
        // The stream is its messages, each with its zero byte, then the part of one not ended.
        require(joined.size() + splitter.pending() == stream.size() && stream.startsWith(joined),
                "messages are not the stream");
    }
    return 0;
}
