/*
 * Checks KxReturnInfo's success rule, the independence of its copies and the locking of its
 * detail.
 */
#include <WebAPI/KxReturnInfo.h>
#include <tests/support/Threads.h>

#include <gmock/gmock.h>

namespace Corvane {
namespace {

TEST(KxReturnInfo, OnlyTheExactCodeZeroIsSuccessful) {
    EXPECT_TRUE(KxReturnInfo("0", "OK").successful());
    // "00", " 0" and "0 " would pass if the code were converted to a number.
    for (const char* code : {"00", " 0", "0 ", "", "100"}) {
        EXPECT_FALSE(KxReturnInfo(code, "OK").successful()) << code;
    }
}

TEST(KxReturnInfo, ACopyHasADetailOfItsOwn) {
    KxReturnInfo original("100", "Failed", "timed out");
    const KxReturnInfo copy = original;
    original.setDetail(std::nullopt);

    EXPECT_EQ(original.detail(), std::nullopt);
    EXPECT_EQ(copy.detail(), "timed out");
    EXPECT_EQ(copy.retCode, "100");
    EXPECT_STREQ(copy.what(), "Failed");
}

TEST(KxReturnInfo, ADetailIsReadWholeWhileOthersWriteIt) {
    const std::vector<std::string> details{std::string(100, 'a'), std::string(200, 'b')};
    KxReturnInfo info("100", "Failed");

    Support::onThreads(4, [&](int thread) {
        for (int round = 0; round < 500; ++round) {
            // Even threads write 100 times 'a' and odd ones 200 times 'b', so a torn read would
            // show a wrong length or mixed letters.
            info.setDetail(thread % 2 == 0 ? details.front() : details.back());
            ASSERT_THAT(info.detail().value(), testing::AnyOfArray(details));
        }
    });
}

}  // namespace
}  // namespace Corvane
