#include <tests/support/Child.h>
#include <tests/support/Isolation.h>
#include <tests/support/Sandbox.h>

#include <gmock/gmock.h>

int main(int argc, char** argv) {
    testing::InitGoogleMock(&argc, argv);
    if (argc == 4 && argv[1] == Support::childOption) return Support::childMain(argv[2], argv[3]);

    Support::enterSandbox();
    testing::UnitTest::GetInstance()->listeners().Append(new Support::Isolation);
    return RUN_ALL_TESTS();
}
