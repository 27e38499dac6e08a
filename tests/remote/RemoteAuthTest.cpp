// SPDX-License-Identifier: GPL-3.0-or-later
// Pairing codes and tokens on a clock the test moves: a code lives a minute
// and is used once, wrong codes make an address wait, many wrong codes void
// the code, tokens are kept only as hashes and survive a restart.
#include "remote/RemoteAuth.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

using TResult = TRemoteAuth::TPairResult;

// Runs one TRemoteAuth per test, with its token file in a temporary directory and its time taken
// from the fixture's now. A test asks for a code, hands it to Pair under some address name, and
// then checks the result, the token or the stored file. SetUp installs the clock before the first
// code exists, and time passes only where a test adds to now. The file path is built from dir and
// auth from file, so the fields must keep their order.
class RemoteAuthTest : public ::testing::Test {
protected:
    void SetUp() override { auth.SetClock([this] { return now; }); }
    // A guess that is wrong for certain: 000000, or 000001 when the code happens to be 000000.
    QByteArray Wrong(const QString &code) const { return code == QLatin1String("000000") ? "000001" : "000000"; }

    QTemporaryDir dir;
    QString file = dir.filePath(QStringLiteral("tokens"));
    qint64 now = 1'000'000;
    TRemoteAuth auth{file};
};

TEST_F(RemoteAuthTest, ACodeIsSixDigitsForOneMinuteAndOneUse)
{
    const QString code = auth.NewCode();
    EXPECT_EQ(code.size(), 6);
    EXPECT_TRUE(std::all_of(code.begin(), code.end(), [](QChar c) { return c.isDigit(); }));
    // The last millisecond of the code's life still pairs; at exactly kCodeLifeMs, further down,
    // the code is gone, so the limit itself is outside.
    now += TRemoteAuth::kCodeLifeMs - 1;
    const TRemoteAuth::TPairing paired = auth.Pair("a", code.toLatin1(), "phone");
    ASSERT_EQ(paired.Result, TResult::Paired);
    EXPECT_TRUE(auth.Valid(paired.Token));
    // Another address tries the spent code, and the answer is NoCode, not Wrong: after one use
    // there is nothing left to compare with.
    EXPECT_EQ(auth.Pair("b", code.toLatin1(), "phone").Result, TResult::NoCode);

    const QString late = auth.NewCode();
    now += TRemoteAuth::kCodeLifeMs;
    EXPECT_EQ(auth.Pair("a", late.toLatin1(), "phone").Result, TResult::NoCode);
    EXPECT_FALSE(auth.Code());
}

TEST_F(RemoteAuthTest, FiveWrongCodesMakeThatAddressWaitAMinute)
{
    const QString code = auth.NewCode();
    // With five tries allowed, left runs 4, 3, 2, 1, and the fifth wrong code, after the loop,
    // turns the answer into Waiting.
    for (int left = TRemoteAuth::kWrongPerAddress - 1; left > 0; --left) {
        const TRemoteAuth::TPairing wrong = auth.Pair("a", Wrong(code), {});
        EXPECT_EQ(wrong.Result, TResult::Wrong);
        EXPECT_EQ(wrong.TriesLeft, left);
    }
    EXPECT_EQ(auth.Pair("a", Wrong(code), {}).Result, TResult::Waiting);
    EXPECT_EQ(auth.Pair("a", code.toLatin1(), {}).Result, TResult::Waiting);
    // Another address is not held up.
    EXPECT_EQ(auth.Pair("b", Wrong(code), {}).Result, TResult::Wrong);
    now += TRemoteAuth::kWaitMs - 1;
    EXPECT_EQ(auth.Pair("a", code.toLatin1(), {}).Result, TResult::Waiting);
    now += 1;
    // A new code is taken, so the result depends on the end of the wait and not on the age of the
    // first code.
    EXPECT_EQ(auth.Pair("a", auth.NewCode().toLatin1(), {}).Result, TResult::Paired);
}

TEST_F(RemoteAuthTest, ManyWrongCodesFromManyAddressesVoidTheCode)
{
    const QString code = auth.NewCode();
    // Each guess comes from a different address, so none reaches its own limit and only the count
    // kept for the code can void it.
    for (int i = 0; i < TRemoteAuth::kWrongPerCode; ++i)
        auth.Pair(QString::number(i), Wrong(code), {});
    EXPECT_FALSE(auth.Code());
    EXPECT_EQ(auth.Pair("x", code.toLatin1(), {}).Result, TResult::NoCode);
}

TEST_F(RemoteAuthTest, TokensAreKeptAsHashesOwnerOnlyAndSurviveARestart)
{
    const QByteArray first = auth.Pair("a", auth.NewCode().toLatin1(), "Phone\tBrowser\n").Token;
    const QByteArray second = auth.Pair("a", auth.NewCode().toLatin1(), "Desk").Token;
    QFile stored(file);
    ASSERT_TRUE(stored.open(QIODevice::ReadOnly));
    const QByteArray text = stored.readAll();
    EXPECT_FALSE(text.contains(first));
    EXPECT_FALSE(text.contains(second));
    // Masking out the owner and user bits must leave nothing, so any group or other bit fails the
    // test.
    EXPECT_EQ(stored.permissions() & ~(QFileDevice::ReadOwner | QFileDevice::WriteOwner | QFileDevice::ReadUser
                                       | QFileDevice::WriteUser),
              QFileDevice::Permissions());

    TRemoteAuth again(file);
    EXPECT_TRUE(again.Valid(first));
    EXPECT_TRUE(again.Valid(second));
    EXPECT_FALSE(again.Valid(first + "x"));
    EXPECT_FALSE(again.Valid(TRemoteAuth::HashOf(first))); // the file's contents open nothing
    ASSERT_EQ(again.Paired().size(), 2);
    EXPECT_EQ(again.Paired()[0].Name, QStringLiteral("PhoneBrowser"));

    // Revoking must reach the file too: the objects built below read it afresh and must refuse the
    // first token but still take the second.
    again.Revoke(again.Paired()[0].Hash);
    EXPECT_FALSE(again.Valid(first));
    EXPECT_TRUE(again.Valid(second));
    EXPECT_FALSE(TRemoteAuth(file).Valid(first));
    EXPECT_TRUE(TRemoteAuth(file).Valid(second));
}

} // namespace
