/*
 * Kills a process with SIGKILL while it writes favourites, city lists and logins on three threads,
 * then has a second process check what was stored. The writer prints a number only after the write
 * has reported success. Its whole output is handed to the second process, which compares the last
 * numbers with the database. What is stored may be ahead of the reports, but must not be behind
 * them.
 */
#include <tests/faults/Storage.h>
#include <tests/support/Child.h>

#include <csignal>
#include <random>
#include <thread>

namespace {

using namespace Host;

/// Far more than a writer gets done before it is killed.
constexpr int writes = 10'000;

constexpr std::string_view favoritesReport = "favourites stored: ";
constexpr std::string_view cityListReport = "city list stored: ";

void report(std::string_view what, int number) {
    // One call for each line, since two threads report at the same time.
    std::puts((std::string(what) + std::to_string(number)).c_str());
}

/// Zero if there was no such report.
int lastReport(std::string_view what, const std::string& output) {
    // The last report counts: after "favourites stored: 7" and "favourites stored: 8" the result
    // is 8. A number cut off by the kill reads as a smaller one, which the comparisons with "at
    // least" allow.
    const std::size_t found = output.rfind(what);
    return found == std::string::npos ? 0 : std::atoi(&output[found + what.size()]);
}

void keepAddingFavorites(const Bikes& bikes) {
    // Goes on from the stored count, because naming a station that is already a favourite would
    // remove it. With 5 stored, numbers 0 to 4 are taken, and station 5 is added and reported as
    // 6.
    for (int count = Storage::countFavorites(bikes); count < writes; ++count) {
        ASSERT_TRUE(bikes->addOrRemoveFavorite(Storage::station(bikes, count)));
        report(favoritesReport, count + 1);
    }
}

void keepSavingCityLists() {
    for (int edition = Storage::editionOfCityList() + 1; edition < writes; ++edition) {
        ASSERT_TRUE(Storage::saveCityList(edition));
        report(cityListReport, edition);
    }
}

/// Each stores a login, then a token.
void keepChangingMembers(const Bikes& bikes, const World::Member& first,
                         const World::Member& second) {
    for (int turn = 0; turn < writes; ++turn) {
        logIn(turn % 2 ? second : first);
        bikes->getUserRentalStatus().get();
    }
}

CHILD_PROCESS(writesUntilKilled) {
    Ryvelcore::QJManager::getInstance();  // Its key pair takes long, and is written at once.
    std::puts("starting");
    const Bikes bikes = bikesOf(World::lakeside);
    // The first login is for the member who is not saved, so that every round begins with a change
    // of member.
    const bool isAlice = user().localUserId() == World::alice.userId;
    std::puts("started");

    const std::jthread favorites(keepAddingFavorites, bikes);
    const std::jthread cityLists(keepSavingCityLists);
    keepChangingMembers(bikes, isAlice ? World::bob : World::alice,
                        isAlice ? World::alice : World::bob);
}

void expectWholeLoginOrNone(const Bikes& bikes) {
    if (!user().canAutoLogin()) {
        EXPECT_EQ(rejectionOf(bikes->getUserRentalStatus()).code, "103");
        return;
    }
    // Anyone but Alice is taken for Bob here. The check of the user id then catches a name and an
    // id that do not belong together.
    const World::Member& member =
        user().localUserName() == World::alice.phone ? World::alice : World::bob;
    EXPECT_EQ(user().localUserId(), member.userId);
    ASSERT_EQ(rejectionOf(user().autoLogin()), Rejection{"fulfilled"})
        << "the saved password is another member's";
    EXPECT_EQ(bikes->getUserRentalStatus().get()->money, member.figures.money)
        << "the stored token is another member's";
}

CHILD_PROCESS(startsAfterTheKill) {
    const Bikes bikes = bikesOf(World::lakeside);
    EXPECT_EQ(bicycleBusiness()->services().size(), World::cities.size());
    EXPECT_EQ(Storage::integrity(), "ok");
    expectWholeLoginOrNone(bikes);

    const int favorites = Storage::countFavorites(bikes);
    // The kill may fall between a write and its report, so more than the last reported number is
    // fine.
    EXPECT_GE(favorites, lastReport(favoritesReport, argument));
    EXPECT_GE(Storage::editionOfCityList(), lastReport(cityListReport, argument));
    // The first number not yet used, so this is an addition and shows that the database still
    // takes writes.
    EXPECT_TRUE(bikes->addOrRemoveFavorite(Storage::station(bikes, favorites)));
}

class Kill : public ServerTest {
protected:
    void SetUp() override { server.stopRecording(); }

    /// Kills a writer at a random moment soon after that line, then checks the next start.
    void killSoonAfter(const std::string& line) {
        constexpr int mostMicroseconds = 60'000;
        Support::Child writer("writesUntilKilled");
        ASSERT_TRUE(writer.waitForLine(line)) << writer.wait().output;
        // The pause is 0 to 59,999 microseconds, so less than 60 ms.
        std::this_thread::sleep_for(std::chrono::microseconds(random_() % mostMicroseconds));
        writer.kill();

        const Support::Outcome outcome = writer.wait();
        // A writer that ended by itself would have another status. A failed expectation on one of
        // its threads would not change the status if the kill came first, so the output is
        // searched for it as well.
        ASSERT_EQ(outcome.status, 128 + SIGKILL) << outcome.output;
        ASSERT_THAT(outcome.output, testing::Not(testing::HasSubstr("Failure")));
        ASSERT_TRUE(Support::runInChild("startsAfterTheKill", outcome.output));
    }

private:
    std::random_device random_;
};

/// 100 moments, in batches that can run side by side.
class KillWhileWriting : public Kill, public testing::WithParamInterface<int> {};
INSTANTIATE_TEST_SUITE_P(, KillWhileWriting, testing::Range(0, 5));

TEST_P(KillWhileWriting, LosesNothingReportedAndLeavesNothingHalfSaved) {
    // An ASSERT inside killSoonAfter leaves only that function. The wrapper makes it end the loop
    // too.
    for (int moment = 0; moment < 20; ++moment) ASSERT_NO_FATAL_FAILURE(killSoonAfter("started"));
}

TEST_F(Kill, DuringTheVeryFirstStartLeavesADirectoryThatWorks) {
    for (int moment = 0; moment < 20; ++moment) {
        std::filesystem::remove_all(Support::home());
        ASSERT_NO_FATAL_FAILURE(killSoonAfter("starting"));
    }
}

}  // namespace
