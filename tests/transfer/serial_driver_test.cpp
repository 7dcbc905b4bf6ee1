// SPDX-License-Identifier: GPL-3.0-or-later
// The four serial calls of the transfer on COM1 as a pseudo-terminal whose other side the test
// holds.
#include <fcntl.h>
#include <poll.h>
#include <stdlib.h>
#include <sys/ioctl.h>
#include <unistd.h>

#include "platform/serial.h"
#include "support/radio_fixture.h"

namespace {

class SerialDriver : public TransferTest {
protected:
    void SetUp() override {
        TransferTest::SetUp();
        master = posix_openpt(O_RDWR | O_NOCTTY);
        grantpt(master);
        unlockpt(master);
        setenv("QTEDIT_COM1", ptsname(master), 1);
    }
    void TearDown() override {
        rs232c_close();
        if (master >= 0) close(master);
        TransferTest::TearDown();
    }
    void put(const char* s) { ASSERT_EQ(write(master, s, strlen(s)), ssize_t(strlen(s))); }
    // Waits until the driver's side has the bytes the test put in.
    void settle() {
        int16_t len = 0;
        for (int i = 0; i < 100 && len == 0; ++i) {
            poll(nullptr, 0, 10);
            rs232c_len(&len);
        }
    }
    int master = -1;
};

int no_dsr(int, int* bits) {
    *bits = TIOCM_CTS;
    return 0;
}

TEST_F(SerialDriver, CountIsOneWhateverIsWaiting) {
    ASSERT_EQ(rs232c_init(), 0);
    int16_t len = 7;
    EXPECT_EQ(rs232c_len(&len), 0);
    EXPECT_EQ(len, 0);
    put("AB");
    settle();
    EXPECT_EQ(rs232c_len(&len), 0);
    EXPECT_EQ(len, 1);
    uint8_t b = 0;
    EXPECT_EQ(rs232c_rx(&b), 0);
    EXPECT_EQ(b, 'A');
    EXPECT_EQ(rs232c_rx(&b), 0);
    EXPECT_EQ(b, 'B');
    EXPECT_EQ(rs232c_tx('Z'), 0);
    char c = 0;
    EXPECT_EQ(read(master, &c, 1), 1);
    EXPECT_EQ(c, 'Z');
}

TEST_F(SerialDriver, NothingWithinTheTimeOutIsAFailureWithTheByteZero) {
    ASSERT_EQ(rs232c_init(), 0);
    uint8_t b = 0x55;
    EXPECT_EQ(rs232c_rx(&b), 1);
    EXPECT_EQ(b, 0);
}

// Nothing at the other end: DSR is low. The count is set all the same.
TEST_F(SerialDriver, DsrMissingFailsInitAndLen) {
    serial::set_modem_reader(no_dsr);
    EXPECT_EQ(rs232c_init(), 1);
    int16_t len = 7;
    EXPECT_EQ(rs232c_len(&len), 1);
    EXPECT_EQ(len, 0);
    put("A");
    settle();
    EXPECT_EQ(rs232c_len(&len), 1);
    EXPECT_EQ(len, 1);
}

TEST_F(SerialDriver, OtherSideGoneFailsEveryCallUntilOpenedAgain) {
    ASSERT_EQ(rs232c_init(), 0);
    close(master);
    master = -1;
    uint8_t b = 0x55;
    EXPECT_EQ(rs232c_rx(&b), 1);
    EXPECT_EQ(b, 0);
    EXPECT_EQ(rs232c_tx('A'), 1);
    int16_t len = 7;
    EXPECT_EQ(rs232c_len(&len), 1);
    EXPECT_EQ(len, 0);

    // A new line under the setting: the next transfer's opening finds it.
    master = posix_openpt(O_RDWR | O_NOCTTY);
    grantpt(master);
    unlockpt(master);
    setenv("QTEDIT_COM1", ptsname(master), 1);
    EXPECT_EQ(rs232c_init(), 0);
    EXPECT_EQ(rs232c_tx('Q'), 0);
}

}  // namespace
