// Two writers at once, each held at its worst point: the first is stopped
// with the company's lock just taken (nothing of its change read yet), the
// second is started and stopped as it is about to wait for that lock (with
// everything it does before its change done). Then both go on. Every change
// that reported success must be in the files afterwards, and none twice.

#include "cli/CliTestSupport.h"
#include "support/TempFolder.h"

#include "store/FileNames.h"
#include "store/HistoryRecord.h"
#include "store/PausePoint.h"
#include "store/RecordFile.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QThread>

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using qv::HistoryRecord;
using qv::test::TestCompany;

// Passed to every held run as QUORVIA_PASSWORD.
constexpr const char* kLevel1 = "alpha1";
// Fed one per line on standard input to the password set command in both PasswordSet writers.
constexpr const char* kPasswords = "alpha1\nbeta22\n";
// Entries with this description are left out of every count, so only the other entries are
// compared against the expected totals.
const QString kForward = QStringLiteral("Prev. Balance B/Fwd.");

// The company every pair starts from: three let properties and four entries.
struct Fixture {
    TestCompany tc;
    qv::test::TempFolder work;

    // The ledger starts with four entries in this order: P3's ToDelete, a P1 charge of 500, a P2
    // charge of 500 and a P1 receipt of 500. Writers refer to them by position from 1: edit 2
    // changes the P1 charge, delete 1 removes ToDelete, and archive through 2 moves the first two.
    Fixture() {
        std::vector<qv::PropertyRecord> properties;
        std::vector<qv::TenantRecord> tenants;
        for (int i = 1; i <= 3; ++i) {
            properties.push_back(TestCompany::property(QStringLiteral("P%1").arg(i),
                                                       QStringLiteral("Unit %1").arg(i),
                                                       QStringLiteral("T%1").arg(i), 500));
            tenants.push_back(
                TestCompany::tenant(QStringLiteral("T%1").arg(i), QStringLiteral("Tenant %1").arg(i)));
        }
        tc.setProperties(properties);
        tc.setTenants(tenants);
        HistoryRecord doomed = TestCompany::entry(QStringLiteral("P3"), QStringLiteral("01/10/2026"),
                                                  QStringLiteral("ToDelete"), 1);
        doomed.TenantCode = QStringLiteral("T3");
        tc.setLedger({doomed, qv::test::tenantEntry(QStringLiteral("P1"), QStringLiteral("T1"), 500),
                      qv::test::tenantEntry(QStringLiteral("P2"), QStringLiteral("T2"), 500),
                      qv::test::tenantEntry(QStringLiteral("P1"), QStringLiteral("T1"), 0, 0, 500)});
    }

    // Paths in the scratch folder. It holds each run's pause files and any CSV or backup that a
    // writer prepares.
    QString path(const QString& name) const { return QDir(work.path()).filePath(name); }
};

// The entries of the ledger and its archive, balances brought forward left out.
std::vector<HistoryRecord> allEntries(const Fixture& f) {
    // The archive is read as well as the ledger, so archiving moves entries without changing the
    // total. An archive that readAll cannot give adds nothing.
    std::vector<HistoryRecord> entries;
    for (const HistoryRecord& h : f.tc.ledger())
        if (h.Description.trimmed() != kForward)
            entries.push_back(h);
    qv::RecordStore<HistoryRecord> archive(f.tc.file(qv::files::HistoryArchive));
    if (auto archived = archive.readAll())
        for (const HistoryRecord& h : *archived)
            if (h.Description.trimmed() != kForward)
                entries.push_back(h);
    return entries;
}

int countOf(const Fixture& f, const std::function<bool(const HistoryRecord&)>& match) {
    int n = 0;
    for (const HistoryRecord& h : allEntries(f))
        n += match(h);
    return n;
}

int described(const Fixture& f, const QString& description) {
    return countOf(f, [&](const HistoryRecord& h) { return h.Description.trimmed() == description; });
}

// A command used in the pairs. args is called before either run starts, so anything it creates
// already exists when the runs begin.
struct Writer {
    const char* name;
    std::function<QStringList(Fixture&)> args; // prepares what it needs, gives its arguments
    QByteArray input;
    // The test adds both writers' values to the starting count. A delete counts as -1.
    int entriesAdded; // entries of the ledger and archive it adds (or removes)
    // Asserts that this writer's change is present after both runs have finished.
    std::function<void(const Fixture&)> check;
};

// Writers of the first list. allPairs also runs each of them as the waiting run.
const std::vector<Writer>& firstWriters() {
    static const std::vector<Writer> writers = {
        {"LedgerSort",
         [](Fixture&) {
             return QStringList{"ledger", "sort", "--by", "property"};
         },
         {},
         0,
         [](const Fixture&) {}},
        {"LedgerEdit",
         [](Fixture&) {
             return QStringList{"ledger", "edit", "2", "--description", "Edited"};
         },
         {},
         0,
         [](const Fixture& f) {
             EXPECT_EQ(countOf(f,
                               [](const HistoryRecord& h) {
                                   return h.Description.trimmed() == QLatin1String("Edited") &&
                                          h.PropertyCode.trimmed() == QLatin1String("P1") && h.Charge == 500;
                               }),
                       1);
         }},
        {"LedgerDelete",
         [](Fixture&) {
             // Removes entry 1, the ToDelete entry, so described() must find none left.
             return QStringList{"ledger", "delete", "1", "--yes"};
         },
         {},
         -1,
         [](const Fixture& f) { EXPECT_EQ(described(f, QStringLiteral("ToDelete")), 0); }},
        {"LedgerArchive",
         [](Fixture&) {
             // Moves the first two entries into the archive, so the entry total stays at four.
             return QStringList{"ledger", "archive", "--through", "2"};
         },
         {},
         0,
         [](const Fixture& f) {
             // Counts records of HistoryRecord::Length in the archive. A missing archive counts as
             // 0 and fails the check.
             EXPECT_EQ(qv::RecordFile(f.tc.file(qv::files::HistoryArchive), HistoryRecord::Length)
                           .count()
                           .valueOr(0),
                       2);
         }},
        {"ConfigSet",
         [](Fixture&) {
             return QStringList{"config", "set", "MoneySymbol=#"};
         },
         {},
         0,
         [](const Fixture& f) { EXPECT_EQ(f.tc.landlord().MoneySymbol.trimmed(), QStringLiteral("#")); }},
        {"PasswordSet",
         [](Fixture&) {
             return QStringList{"password", "set"};
         },
         kPasswords, 0, [](const Fixture& f) { EXPECT_NE(f.tc.landlord().PasswordActive, 0); }},
        {"ExpenseAdd",
         [](Fixture&) {
             return QStringList{"expense", "add",     "--property", "P1",    "--date",     "02/12/2026",
                                "--code",  "Repairs", "--cost",     "12.50", "--supplier", "Acme"};
         },
         {},
         0,
         [](const Fixture& f) {
             int found = 0;
             for (const auto& e : f.tc.expenses())
                 found += e.Cost == 12.5f;
             EXPECT_EQ(found, 1);
         }},
        {"Import",
         [](Fixture& f) {
             // Writes a CSV holding one new tenant, T9, which has to be present exactly once
             // afterwards.
             const QString csv = f.path(QStringLiteral("tenants.csv"));
             QFile file(csv);
             EXPECT_TRUE(file.open(QIODevice::WriteOnly));
             file.write("\"TenantCode\",\"TenantName\"\r\n\"T9\",\"New Tenant\"\r\n");
             return QStringList{"import", "tenants", "--from", csv};
         },
         {},
         0,
         [](const Fixture& f) {
             int found = 0;
             for (const auto& t : f.tc.tenants())
                 found += t.TenantCode.trimmed() == QLatin1String("T9");
             EXPECT_EQ(found, 1);
         }},
        {"Restore",
         [](Fixture& f) {
             // The backup is made here, before the held run starts, so it holds the fixture's
             // starting files. Restoring it discards any change the other run made first.
             const QString backup = f.path(QStringLiteral("bk"));
             const auto made = qv::test::runCli(f.tc, {"backup", "--to", backup});
             EXPECT_EQ(made.status, 0) << made.err.toStdString();
             return QStringList{"restore", "--from", backup, "--yes"};
         },
         {},
         0,
         [](const Fixture&) {}},
    };
    return writers;
}

const std::vector<Writer>& secondWriters() {
    static const std::vector<Writer> writers = {
        {"PostAll",
         [](Fixture&) {
             return QStringList{"bill", "--post-all", "--date", "15/12/2026"};
         },
         {},
         6,
         [](const Fixture& f) {
             // PostAll adds six entries. Each of the three tenanted properties must end up with
             // exactly one bill marker, whichever writer ran beside it.
             EXPECT_EQ(described(f, HistoryRecord::BillMarker.trimmed()), 3);
             for (const auto& p : f.tc.properties())
                 EXPECT_EQ(countOf(f,
                                   [&](const HistoryRecord& h) {
                                       return h.Description == HistoryRecord::BillMarker &&
                                              h.PropertyCode == p.PropertyCode;
                                   }),
                           1)
                     << p.PropertyCode.toStdString();
         }},
        {"LedgerAdd",
         [](Fixture&) {
             return QStringList{"ledger", "add",        "--property",    "P2",    "--tenant", "T2",
                                "--date", "10/12/2026", "--description", "Added", "--charge", "5"};
         },
         {},
         1,
         [](const Fixture& f) { EXPECT_EQ(described(f, QStringLiteral("Added")), 1); }},
        {"Receipt",
         [](Fixture&) {
             return QStringList{"receipt", "--property", "P1",    "--amount", "10",
                                "--date",  "10/12/2026", "--ref", "PAIRREF"};
         },
         {},
         1,
         [](const Fixture& f) {
             EXPECT_EQ(countOf(f,
                               [](const HistoryRecord& h) {
                                   return h.Reference.trimmed() == QLatin1String("PAIRREF");
                               }),
                       1);
         }},
        {"PasswordSet",
         [](Fixture&) {
             return QStringList{"password", "set"};
         },
         kPasswords, 0, [](const Fixture& f) { EXPECT_NE(f.tc.landlord().PasswordActive, 0); }},
        {"LateFee",
         [](Fixture&) {
             // Sets a late fee of 7 on P2 only. The check wants one charge amount of 7 on P2 and
             // none on any other property.
             return QStringList{"status", "late-fee", "P2", "--amount", "7"};
         },
         {},
         0,
         [](const Fixture& f) {
             for (const auto& p : f.tc.properties()) {
                 int fees = 0;
                 for (float amount : p.ChargeAmount)
                     fees += amount == 7.0f;
                 EXPECT_EQ(fees, p.PropertyCode.trimmed() == QLatin1String("P2") ? 1 : 0)
                     << p.PropertyCode.toStdString();
             }
         }},
    };
    return writers;
}

// One quorvia-cli run, stopped at `point` until told to go on.
class HeldRun {
public:
    HeldRun(const Fixture& f, const QString& folder, const char* point, const QStringList& args,
            const QByteArray& input)
        : folder_(folder), point_(QString::fromLatin1(point)) {
        // The pause files go to this run's own folder. The 60-second lock wait keeps the second
        // run waiting while the first is held.
        QDir().mkpath(folder_);
        QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
        env.insert(QStringLiteral("QUORVIA_PAUSE_AT"), point_);
        env.insert(QStringLiteral("QUORVIA_PAUSE_DIR"), folder_);
        env.insert(QStringLiteral("QUORVIA_LOCK_WAIT_MS"), QStringLiteral("60000"));
        env.insert(QStringLiteral("QUORVIA_PASSWORD"), QString::fromLatin1(kLevel1));
        process_.setProcessEnvironment(env);
        process_.start(qv::test::cliProgram(), QStringList{"--home", f.tc.programFolder()} + args);
        // Input is written and the channel closed at once, so a command reading standard input
        // meets end of input instead of waiting.
        process_.write(input);
        process_.closeWriteChannel();
    }

    // True once the run stands at its point; false when it ended first.
    bool reached() {
        // Polls for the "<point>.reached" file for up to 30 seconds. Each pass checks for 5 ms
        // whether the run ended, and returns false if it did.
        const QString file = QDir(folder_).filePath(point_ + QStringLiteral(".reached"));
        const QDeadlineTimer deadline(30000);
        while (!QFile::exists(file) && !deadline.hasExpired()) {
            if (process_.waitForFinished(5))
                return false;
        }
        return QFile::exists(file);
    }

    void goOn() {
        // Creating the empty "<point>.go" file is the signal to go on; only its existence matters.
        QFile go(QDir(folder_).filePath(point_ + QStringLiteral(".go")));
        EXPECT_TRUE(go.open(QIODevice::WriteOnly));
    }

    // Its exit status, with its error output for the failure message.
    std::pair<int, std::string> finish() {
        // Gives -1 when the run did not end within 60 seconds or did not exit normally.
        const bool finished = process_.waitForFinished(60000);
        return {finished && process_.exitStatus() == QProcess::NormalExit ? process_.exitCode() : -1,
                process_.readAllStandardError().toStdString()};
    }

private:
    QString folder_;
    QString point_;
    QProcess process_;
};

struct Pair {
    const Writer* held;    // holds the lock first
    const Writer* waiting; // waits for it
};

class ChangePairs : public ::testing::TestWithParam<Pair> {};

TEST_P(ChangePairs, EveryReportedChangeIsInTheFilesOnce) {
    const Pair pair = GetParam();
    Fixture f;
    // The starting count is four, since no fixture entry is a balance brought forward.
    const int before = int(allEntries(f).size());
    const QStringList heldArgs = pair.held->args(f);
    const QStringList waitingArgs = pair.waiting->args(f);

    // The second run starts only after the first stands at Locked, so it must meet the lock
    // already taken.
    HeldRun first(f, f.path(QStringLiteral("first")), qv::pause::Locked, heldArgs, pair.held->input);
    ASSERT_TRUE(first.reached()) << first.finish().second;
    HeldRun second(f, f.path(QStringLiteral("second")), qv::pause::Waiting, waitingArgs, pair.waiting->input);
    // The result is asserted only later, so both runs are released and waited for even when the
    // second never reached its point.
    const bool waited = second.reached();
    first.goOn();
    second.goOn();
    // Both runs are finished before any ASSERT, so a failing assertion leaves no process held.
    const auto [firstStatus, firstErr] = first.finish();
    const auto [secondStatus, secondErr] = second.finish();
    ASSERT_TRUE(waited) << "the second run never waited for the lock: " << secondErr;
    ASSERT_EQ(firstStatus, 0) << firstErr;
    ASSERT_EQ(secondStatus, 0) << secondErr;

    // A restore puts back the backup's files: a change made before it is in
    // the copy it keeps, not in the company.
    const bool restoredLast = std::string(pair.waiting->name) == "Restore";
    if (!restoredLast)
        pair.held->check(f);
    pair.waiting->check(f);
    // For example, LedgerDelete then PostAll expects 4 - 1 + 6 = 9 entries. Restore then Receipt
    // expects 4 + 1 = 5, and Receipt then Restore expects 4.
    const int expected = restoredLast ? before
                         : std::string(pair.held->name) == "Restore"
                             ? before + pair.waiting->entriesAdded
                             : before + pair.held->entriesAdded + pair.waiting->entriesAdded;
    EXPECT_EQ(int(allEntries(f).size()), expected);
}

// Each of the 9 first writers is paired with each of the 5 second writers in both orders.
// PasswordSet with itself is added only once, giving 89 pairs.
std::vector<Pair> allPairs() {
    std::vector<Pair> pairs;
    for (const Writer& a : firstWriters())
        for (const Writer& b : secondWriters()) {
            pairs.push_back({&a, &b});
            if (std::string(a.name) != b.name)
                pairs.push_back({&b, &a});
        }
    return pairs;
}

INSTANTIATE_TEST_SUITE_P(Writers, ChangePairs, ::testing::ValuesIn(allPairs()),
                         [](const ::testing::TestParamInfo<Pair>& info) {
                             // Names each case by its two writers, such as
                             // LedgerSort_then_PostAll.
                             return std::string(info.param.held->name) + "_then_" + info.param.waiting->name;
                         });

} // namespace
