// The realtime channel's frames: every message survives a round trip, and a frame that is not
// exactly one well-formed message is refused.
#include <gtest/gtest.h>

#include "online_common/realtime_wire.h"

namespace {

namespace rt = online_common::realtime;

// Taking ints lets hex values and character literals share one list without narrowing errors; the
// cast keeps the low eight bits.
std::vector<std::uint8_t> Bytes(std::initializer_list<int> values) {
    std::vector<std::uint8_t> out;
    for (int v : values) out.push_back(static_cast<std::uint8_t>(v));
    return out;
}

TEST(RealtimeWire, EveryMessageReadsBackAsWritten) {
    // The values sit where a field could be cut short: a negative id, an id past 32 bits, an empty
    // text, and 65535, the largest 16-bit number.
    const rt::Message messages[] = {
        rt::Hello{"payload.mac", rt::kProtocolVersion},
        rt::ChatSend{"Bob : <b>hi</b> é 漢字 🙂"},
        rt::Welcome{-5, "Ann"},
        rt::ChatLine{1LL << 40, "Ann", ""},
        rt::ChatRefused{rt::ChatRefusal::TooLong, 2, 65535},
        rt::Invitation{9, "Bob", "Room 4242"},
    };
    for (const rt::Message& m : messages) {
        const auto bytes = rt::Encode(m);
        EXPECT_EQ(rt::Decode(bytes), m) << "type " << int(bytes[0]);
    }
    // Little-endian, length-prefixed: the layout peers of other builds rely on.
    EXPECT_EQ(rt::Encode(rt::Welcome{258, "A"}), Bytes({64, 2, 1, 0, 0, 0, 0, 0, 0, 1, 0, 'A'}));
}

TEST(RealtimeWire, FramesThatAreNotExactlyOneMessageAreRefused) {
    const std::string longName(rt::kMaxNameBytes + 1, 'n');
    const std::string longTicket(rt::kMaxTicketBytes + 1, 't');
    // The short frames follow the same layout: type 2, a two-byte length, then the text. In {2, 5,
    // 0, 'a'} the length promises five bytes and one follows; in {2, 1, 0, 'a', 0} one byte is
    // left over.
    const struct {
        const char* what;
        std::vector<std::uint8_t> bytes;
    } cases[] = {
        {"empty", {}},
        {"unknown type", Bytes({3})},
        {"type only", Bytes({2})},
        {"length past the end", Bytes({2, 5, 0, 'a'})},
        {"trailing byte", Bytes({2, 1, 0, 'a', 0})},
        {"invalid UTF-8", Bytes({2, 1, 0, 0xFF})},
        {"overlong UTF-8", Bytes({2, 2, 0, 0xC0, 0xAF})},
        {"surrogate", Bytes({2, 3, 0, 0xED, 0xA0, 0x80})},
        {"newline", Bytes({2, 1, 0, '\n'})},
        {"NUL", Bytes({2, 1, 0, 0})},
        {"C1 control", Bytes({2, 2, 0, 0xC2, 0x85})},
        {"direction override", Bytes({2, 3, 0, 0xE2, 0x80, 0xAE})},
        {"name past its maximum", rt::Encode(rt::Welcome{1, longName})},
        {"ticket past its maximum", rt::Encode(rt::Hello{longTicket})},
        {"unknown refusal", Bytes({66, 9, 1, 0, 0})},
        {"past 4 KiB", std::vector<std::uint8_t>(rt::kMaxPacketBytes + 1, 2)},
    };
    for (const auto& c : cases) EXPECT_FALSE(rt::Decode(c.bytes)) << c.what;
    // A name of exactly the maximum still reads, so the limit is inclusive.
    EXPECT_TRUE(rt::Decode(rt::Encode(rt::Welcome{1, std::string(rt::kMaxNameBytes, 'n')})));
}

TEST(RealtimeWire, LengthsAreCountedInCharacters) {
    EXPECT_EQ(rt::Utf8Length("abc"), 3u);
    // These characters take two, three and four bytes, so nine bytes count as 3.
    EXPECT_EQ(rt::Utf8Length("é漢🙂"), 3u);
    EXPECT_EQ(rt::Utf8Length(""), 0u);
    // A cut sequence has no length at all, which differs from the 0 of an empty text.
    EXPECT_FALSE(rt::Utf8Length("\xC3"));
}

}  // namespace
