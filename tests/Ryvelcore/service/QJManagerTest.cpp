#include <tests/host/Host.h>
#include <tests/support/Threads.h>

namespace Ryvelcore {
namespace {

using namespace Host;
using namespace testing;

using QJManagerTest = ServerTest;

TEST_F(QJManagerTest, StartsOnceAndEveryCallerWaitsForIt) {
    const auto output = captureOutput();
    const std::string database = Support::home() / "ryvel.sqlite3";

    Support::onThreads(4, [&](int) {
        QJManager::getInstance().startup();
        EXPECT_THAT(output.all(), ElementsAre("DataBase Location: " + database, "---->installDB",
                                              "App Started ..."));
    });

    EXPECT_THAT(server.requests(), IsEmpty());
}

TEST_F(QJManagerTest, LogsTheAddressOfEveryRequest) {
    const Collected<std::string> log;
    Corvane::Console::setLogSink([log](std::string_view entry) { log.add(std::string(entry)); });
    startWithSavedLogin(World::alice);

    user().queryUserMails().get();

    const std::string send =
        "\nQJ Send... \nRequestMapping ＝ http://" + Support::host() + ":7080/tarnix/rest";
    EXPECT_THAT(log.all(), ElementsAre(send + "/tarnix/security/getclientkey",
                                       send + "/tarnix/security/clientlogin",
                                       send + "/tarnix/manager/listMail"));
}

TEST_F(QJManagerTest, TheHostsChoiceOfServerGoesBeforeTheEnvironment) {
    const std::string host = Support::host();
    setenv("RYVEL_HOST", "127.0.0.2", 1);

    QJManager::setHost(host);

    EXPECT_EQ(QJManager::getInstance().serverInfo, "http://" + host + ":7080/tarnix/rest");
    EXPECT_NO_THROW(askForResetCode().get());
}

TEST_F(QJManagerTest, TheServerIsOnThisMachineByDefaultAndCannotChangeAfterFirstUse) {
    unsetenv("RYVEL_HOST");

    EXPECT_EQ(QJManager::getInstance().serverInfo, "http://127.0.0.1:7080/tarnix/rest");
    EXPECT_THROW(QJManager::setHost("127.0.0.2"), std::logic_error);
}

}  // namespace
}  // namespace Ryvelcore
