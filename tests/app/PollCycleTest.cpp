// SPDX-License-Identifier: GPL-3.0-or-later
#include "core/PollCycle.h"

#include <gtest/gtest.h>

namespace {

// The flag tells whether the tick belongs to a SET period, and the second argument is the panel's
// current frame. Until "C" arrives both kinds of tick give "Q"; afterwards a plain tick gives "R"
// and a SET tick the frame with a CR, or nothing if that frame was the last one sent.
TEST(PollCycle, HandshakeThenPollingThenSetMode)
{
    TPollCycle poll;
    EXPECT_EQ(poll.TickCommand(false, "058407020"), QByteArray("Q"));
    EXPECT_EQ(poll.TickCommand(true, "058407020"), QByteArray("Q")); // SET waits for the handshake
    EXPECT_EQ(poll.TakeReply("C"), TPollCycle::TReply::Handshake);
    EXPECT_FALSE(poll.HandshakePending);
    EXPECT_EQ(poll.TickCommand(false, "058407020"), QByteArray("R"));
    EXPECT_EQ(poll.TickCommand(true, "058407020"), QByteArray("058407020\r"));
    EXPECT_EQ(poll.TickCommand(true, "058407020"), QByteArray("058407020\r")); // not taken yet: again
    // Only this call records a frame as sent, without its CR; TickCommand alone would keep
    // offering it.
    poll.FrameSent("058407020");
    EXPECT_EQ(poll.TickCommand(true, "058407020"), std::nullopt); // unchanged panel
    EXPECT_EQ(poll.TickCommand(false, "058407020"), QByteArray("R"));
    EXPECT_EQ(poll.TickCommand(true, "058407020"), std::nullopt); // same frame as the earlier SET period
    EXPECT_EQ(poll.TickCommand(true, "051024121"), QByteArray("051024121\r"));
    // The newer frame was offered but never reported through FrameSent, so the record still holds
    // the earlier one.
    EXPECT_EQ(poll.LastSetFrame, QByteArray("058407020"));
}

// The comparison takes the whole text, so a trailing CR, a second C or a lower case letter fails
// it, and so does a proper status line.
TEST(PollCycle, OnlyALoneCCompletesTheHandshake)
{
    for (const char *line : {"C\r", "CC", "c", "058407020\r"}) {
        TPollCycle poll;
        EXPECT_NE(poll.TakeReply(line), TPollCycle::TReply::Handshake) << line;
        EXPECT_TRUE(poll.HandshakePending) << line;
    }
}

TEST(PollCycle, RepeatedStatusLineIsNewOnce)
{
    TPollCycle poll;
    EXPECT_EQ(poll.TakeReply("058407020\r"), TPollCycle::TReply::NewStatus);
    EXPECT_EQ(poll.TakeReply("058407020\r"), TPollCycle::TReply::SameStatus);
    EXPECT_EQ(poll.LastReceived, QByteArray("058407020\r"));
    EXPECT_EQ(poll.TakeReply("051024121\r"), TPollCycle::TReply::NewStatus);
}

TEST(PollCycle, SentTextsFireTheLinkWhenNewAndNotR)
{
    TPollCycle poll;
    EXPECT_TRUE(poll.NoteSent("Q"));
    EXPECT_FALSE(poll.NoteSent("Q"));
    EXPECT_FALSE(poll.NoteSent("R")); // new, but "R" never fires the link
    EXPECT_EQ(poll.LastSent, QByteArray("R"));
    EXPECT_FALSE(poll.NoteSent("R"));
    // "R" was stored as the last text although it fired nothing, which is why this "Q" counts as
    // new again.
    EXPECT_TRUE(poll.NoteSent("Q")); // after a reconnect
    EXPECT_TRUE(poll.NoteSent("058407020\r"));
}

TEST(PollCycle, OnlyQAndTextsEndingInRAwaitAnAnswer)
{
    for (const char *text : {"Q", "R", "058407020\rR"})
        EXPECT_TRUE(TPollCycle::AwaitsAnswer(text)) << text;
    // "Q" counts only when it is the whole text, while "R" counts at the end of a longer one; case
    // matters for both.
    for (const char *text : {"058407020\r", "QQ", "", "r"})
        EXPECT_FALSE(TPollCycle::AwaitsAnswer(text)) << text;
}

} // namespace
