// The pipe-text board the game's reader downloads, and names escaped in request paths.
#include "core/store.h"
#include "online_common/pipe_board.h"
#include "online_common/url.h"
#include "services/test_server.h"

namespace {

using LeaderboardTest = TestServer;

// The tests below use this one board; an unknown code gets 404.
constexpr const char* kBoard = "6272696e646c65626f617264";

std::string BoardPath(const std::string& rest) {
    return std::string("/lb/") + kBoard + rest;
}

TEST_F(LeaderboardTest, PlayersWriteOnlyTheirOwnRowAndTheReaderParsesTheBoard) {
    const Session ann = Register("Ann"), bob = Register("Bob");
    EXPECT_EQ(Get(BoardPath("/add/" + ann.id + "/70"), ann.access).body, "OK");
    // Moves the clock so that the two rows carry different times; Ann's must still show the
    // earlier one below.
    Advance(std::chrono::seconds(5));
    EXPECT_EQ(Get(BoardPath("/add/" + bob.id + "/120"), bob.access).status, 200);
    // A valid token for another player's row gives 403, while no token at all gives 401.
    EXPECT_EQ(Get(BoardPath("/add/" + bob.id + "/999"), ann.access).status, 403);
    EXPECT_EQ(Get(BoardPath("/add/" + ann.id + "/999")).status, 401);
    EXPECT_EQ(Get(BoardPath("/add/" + ann.id + "/-4"), ann.access).status, 400);
    EXPECT_EQ(Get(BoardPath("/delete/" + bob.id), ann.access).status, 403);

    const Answer pipe = Get(BoardPath("/pipe/"));
    ASSERT_EQ(pipe.status, 200);
    const auto rows = online_common::ParsePipeBoard(pipe.body);
    ASSERT_TRUE(rows) << pipe.body;
    ASSERT_EQ(rows->size(), 2u);
    EXPECT_EQ((*rows)[0].name, bob.id);
    EXPECT_EQ((*rows)[0].score, 120);
    // Positions start at 0 with the highest score, so Bob's 120 stands before Ann's 70.
    EXPECT_EQ((*rows)[0].position, 0);
    EXPECT_EQ((*rows)[1].name, ann.id);
    EXPECT_EQ((*rows)[1].position, 1);
    EXPECT_EQ((*rows)[1].updated, "2021-01-06T12:00:00Z");

    const auto own = online_common::ParsePipeBoard(Get(BoardPath("/pipe-get/" + ann.id)).body);
    ASSERT_TRUE(own && own->size() == 1u);
    // The single row keeps its place on the whole board: 1, not 0.
    EXPECT_EQ(own->front().position, 1);
    // Replacing a row keeps one row per player.
    Get(BoardPath("/add/" + ann.id + "/500"), ann.access);
    // With 500 against Bob's 120, Ann's row moves to the top.
    EXPECT_EQ(
        online_common::ParsePipeBoard(Get(BoardPath("/pipe-get/" + ann.id)).body)->front().position,
        0);
    EXPECT_EQ(Get(BoardPath("/delete/" + ann.id), ann.access).status, 200);
    // A name without a row gets an empty body, which the reader parses as a board with no rows.
    EXPECT_EQ(Get(BoardPath("/pipe-get/" + ann.id)).body, "");
    EXPECT_EQ(online_common::ParsePipeBoard(Get(BoardPath("/pipe")).body)->size(), 1u);
    EXPECT_EQ(Get("/lb/000000000000000000000000/pipe/").status, 404);
}

TEST_F(LeaderboardTest, NamesWithSpacesSlashesAndUnicodeStayOneSegment) {
    // Each name holds a character that means something in a URL. They go straight into the store
    // because the add route above writes rows under account ids.
    const std::string names[] = {"Ann Lee", "a/b", "../pipe", "J\xC3\xBCrgen ?&=#", "100%", "x+y"};
    for (size_t i = 0; i < std::size(names); ++i)
        server->GetStore().PutPipeRow(kBoard, names[i], 10 + std::int64_t(i), 0, now);
    for (const std::string& name : names) {
        // An empty base gives a bare path that starts with a slash, as Get expects.
        const std::string path = online_common::UrlBuilder("")
                                     .Segment("lb")
                                     .Segment(kBoard)
                                     .Segment("pipe-get")
                                     .Segment(name)
                                     .str();
        const Answer answer = Get(path);
        ASSERT_EQ(answer.status, 200) << path;
        const auto rows = online_common::ParsePipeBoard(answer.body);
        ASSERT_TRUE(rows && rows->size() == 1u) << path << " -> " << answer.body;
        // The name must come back byte for byte after being escaped, decoded, looked up and
        // written to the board.
        EXPECT_EQ(rows->front().name, name);
    }
    // An escape that is cut short or not hexadecimal is refused instead of being looked up as
    // literal text.
    EXPECT_EQ(Get(BoardPath("/pipe-get/a%2")).status, 400);
    EXPECT_EQ(Get(BoardPath("/pipe-get/a%zz")).status, 400);
}

}  // namespace
