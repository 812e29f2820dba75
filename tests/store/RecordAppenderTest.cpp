#include "store/RecordAppender.h"

#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <csignal>
#include <sys/resource.h>

namespace {

using qv::RecordAppender;
using qv::test::TempFolder;

// Lets files of this process grow to `limit` bytes only, while it lives:
// a write past it is cut short, as on a full disk.
class FileSizeLimit {
public:
    explicit FileSizeLimit(rlim_t limit) {
        previousHandler_ = std::signal(SIGXFSZ, SIG_IGN);
        getrlimit(RLIMIT_FSIZE, &previous_);
        rlimit cut = previous_;
        cut.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &cut);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &previous_);
        std::signal(SIGXFSZ, previousHandler_);
    }

private:
    rlimit previous_{};
    void (*previousHandler_)(int) = nullptr;
};

TEST(RecordAppender, AnAppendCutShortIsTakenBackWhole) {
    TempFolder dir;
    dir.write(QStringLiteral("History.dat"), QByteArray(30, 'a'));
    auto ledger = RecordAppender::open(dir.file(QStringLiteral("History.dat")), 10);
    ASSERT_TRUE(ledger);
    {
        // Room for half of the second record only.
        const FileSizeLimit limit(45);
        EXPECT_FALSE(ledger->append(QByteArray(10, 'b') + QByteArray(10, 'c')));
    }
    EXPECT_EQ(dir.read(QStringLiteral("History.dat")), QByteArray(30, 'a'));
    EXPECT_EQ(ledger->end(), 30);
    // The next append goes where the refused one would have.
    ASSERT_TRUE(ledger->append(QByteArray(10, 'd')));
    EXPECT_EQ(dir.read(QStringLiteral("History.dat")), QByteArray(30, 'a') + QByteArray(10, 'd'));
}

} // namespace
