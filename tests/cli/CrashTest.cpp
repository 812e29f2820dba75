// Commands killed at each of their writes in turn: after the next start the
// company's files are as they were before or as the command leaves them,
// never a mix, and nothing is doubled or lost.

#include "cli/CliTestSupport.h"
#include "support/TestCompany.h"

#include "store/FaultPoint.h"
#include "store/FileNames.h"
#include "store/HistoryRecord.h"

#include <QDir>
#include <QProcess>

#include <gtest/gtest.h>

#include <functional>
#include <map>

namespace {

using qv::test::runCli;
using qv::test::TestCompany;

using Files = std::map<QString, QByteArray>;

// The company's data files, name -> bytes, and the settings file that lists
// the companies. The company record is left out: it holds the paths of the
// temporary folder, and each write of it is one whole record in place.
Files dataFiles(const QString& folder) {
    Files files;
    if (QFile settings(folder + QStringLiteral("/../Rprtdata.lst")); settings.open(QIODevice::ReadOnly))
        files[QStringLiteral("Rprtdata.lst")] = settings.readAll();
    for (const QFileInfo& f : QDir(folder).entryInfoList({QStringLiteral("*.dat")}, QDir::Files)) {
        // A work file a stopped rewrite left behind holds no data: the next
        // rewrite starts it afresh.
        if (f.fileName() == QLatin1String("landlord.dat") || f.fileName() == qv::files::HistoryRewriteWork ||
            f.fileName() == QLatin1String("TmpExpenses.dat"))
            continue;
        QFile file(f.absoluteFilePath());
        if (file.open(QIODevice::ReadOnly))
            files[f.fileName()] = file.readAll();
    }
    return files;
}

// The names of the files that differ between two sets.
QString differences(const Files& a, const Files& b) {
    QStringList names;
    for (const auto& [name, bytes] : a)
        if (!b.contains(name) || b.at(name) != bytes)
            names << name;
    for (const auto& [name, bytes] : b)
        if (!a.contains(name))
            names << name;
    return names.join(QLatin1Char(' '));
}

// quorvia-cli stopped at its n-th write (0: never).
int runStopped(const TestCompany& tc, const QStringList& args, int faultAfter) {
    QProcess p;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    if (faultAfter > 0)
        env.insert(QStringLiteral("QUORVIA_FAULT_AFTER"), QString::number(faultAfter));
    p.setProcessEnvironment(env);
    p.start(qv::test::cliProgram(), QStringList{QStringLiteral("--home"), tc.programFolder()} + args);
    if (!p.waitForFinished(60000) || p.exitStatus() != QProcess::NormalExit)
        return -1;
    return p.exitCode();
}

QString backupFolder(const TestCompany& tc) {
    return tc.programFolder() + QStringLiteral("/Backup");
}

void makeCompany(TestCompany& tc) {
    qv::PropertyRecord p = TestCompany::property("P1", "Harbour View", "T1", 500);
    p.LateFeeEnabled = -1;
    tc.setProperties({p, TestCompany::property("P2", "Sea Breeze", "T2", 300)});
    tc.setTenants({TestCompany::tenant("T1", "Jo Tenant"), TestCompany::tenant("T2", "Al Renter")});
    tc.setLedger({TestCompany::entry("P1", "01/11/2026", "Rent", 500)});
}

// A whole backup of the company as it is now in Backup/, then a change.
void backUpThenChange(TestCompany& tc) {
    ASSERT_EQ(runCli(tc, {"backup", "--to", backupFolder(tc)}).status, 0);
    auto ledger = tc.ledger();
    ledger.push_back(TestCompany::entry("P2", "02/11/2026", "Receipt", 0, 0, 300));
    tc.setLedger(ledger);
    // A second file changed, so a copy stopped between the two is a mix.
    tc.setTenants({TestCompany::tenant("T1", "Jo Tenant"), TestCompany::tenant("T2", "Al Renter"),
                   TestCompany::tenant("T3", "New Tenant")});
}

// Property and tenant lists to import over the company's own.
void writeImportFiles(TestCompany& tc) {
    tc.folder().write("p.csv", "P1,Harbour View East,,,\r\nP3,Hill Top,,,\r\n");
    tc.folder().write("t.csv", "T2,Al Renter Jr,,,,,,,,,\r\nT4,Di Newcomer,,,,,,,,,\r\n");
}

// A second company, made current, to be deleted.
void addSecondCompany(TestCompany& tc) {
    ASSERT_EQ(runCli(tc, {"company", "add", "Harbour"}).status, 0);
}

QStringList showBalance(const TestCompany&) {
    return {"balance", "P1"};
}

struct CrashCase {
    const char* name;
    std::function<void(TestCompany&)> setup;
    std::function<QStringList(const TestCompany&)> args;
    // Brings the company to its next start (and whatever settling that does).
    std::function<QStringList(const TestCompany&)> nextStart;
    // The files must be all as before or all as after; otherwise each file on
    // its own (a step of its own, such as the late-fee flag the receipts
    // screen sets on opening).
    bool wholeSet = true;
};

// Each file as it was before or as it is after.
bool eachBeforeOrAfter(const Files& now, const Files& before, const Files& after) {
    for (const auto& [name, bytes] : now)
        if (!(before.contains(name) && before.at(name) == bytes) &&
            !(after.contains(name) && after.at(name) == bytes))
            return false;
    return true;
}

const CrashCase kCases[] = {
    {"receipt", [](TestCompany&) {},
     [](const TestCompany&) {
         return QStringList{"receipt",    "--property",  "P1", "--amount", "100",   "--date",
                            "20/11/2026", "--days-late", "30", "--ref",    "CHQ 12"};
     },
     showBalance, false},
    // A backup stopped half way, then a restore from it: the earlier backup or
    // the new one comes back whole.
    {"backup", backUpThenChange,
     [](const TestCompany& tc) {
         return QStringList{"backup", "--to", backupFolder(tc)};
     },
     [](const TestCompany& tc) {
         return QStringList{"restore", "--from", backupFolder(tc), "--yes"};
     }},
    {"restore", backUpThenChange,
     [](const TestCompany& tc) {
         return QStringList{"restore", "--from", backupFolder(tc), "--yes"};
     },
     showBalance},
    // Whole-file rewrites: a work file, then a rename over the old file.
    {"import_properties", writeImportFiles,
     [](const TestCompany& tc) {
         return QStringList{"import", "properties", "--from", tc.programFolder() + "/p.csv"};
     },
     showBalance},
    {"import_tenants", writeImportFiles,
     [](const TestCompany& tc) {
         return QStringList{"import", "tenants", "--from", tc.programFolder() + "/t.csv"};
     },
     showBalance},
    {"ledger_sort",
     [](TestCompany& tc) {
         tc.setLedger({TestCompany::entry("P2", "03/11/2026", "Rent", 300),
                       TestCompany::entry("P1", "01/11/2026", "Rent", 500),
                       TestCompany::entry("P1", "02/11/2026", "Receipt", 0, 0, 500)});
     },
     [](const TestCompany&) {
         return QStringList{"ledger", "sort", "--by", "date"};
     },
     showBalance},
    // A new expense with a new code and supplier: three files, put in place
    // together from a note, so the code and supplier never stand without the
    // expense.
    {"expense_add",
     [](TestCompany& tc) {
         tc.setExpenses({TestCompany::expense("P1", "05/11/2026", "Repairs", 50, "Acme")});
         tc.setSuppliers({TestCompany::supplier("Acme")});
     },
     [](const TestCompany&) {
         return QStringList{"expense", "add",     "--property", "P2",   "--date",     "01/11/2026",
                            "--code",  "Roofing", "--cost",     "80.5", "--supplier", "Best Roofs"};
     },
     showBalance},
    // The settings file lists the companies: one of them unlisted, or not.
    {"company_delete", addSecondCompany,
     [](const TestCompany&) {
         return QStringList{"company", "delete", "Harbour", "--yes"};
     },
     [](const TestCompany&) { return QStringList{"companies"}; }},
};

class Crash : public ::testing::TestWithParam<CrashCase> {};

TEST_P(Crash, EveryWriteStoppedLeavesTheFilesBeforeOrAfterWhole) {
    const CrashCase& c = GetParam();
    // The files as an uninterrupted run leaves them, and as they were before it.
    Files before;
    Files after;
    Files backedUp; // for the backup case: what the earlier backup held
    {
        TestCompany tc;
        makeCompany(tc);
        c.setup(tc);
        before = dataFiles(tc.company().folder());
        backedUp = dataFiles(backupFolder(tc) + QStringLiteral("/MyBus"));
        ASSERT_EQ(runStopped(tc, c.args(tc), 0), 0);
        after = dataFiles(tc.company().folder());
    }
    int stopped = 0;
    for (int n = 1;; ++n) {
        ASSERT_LT(n, 200) << "the command never finished";
        TestCompany tc;
        makeCompany(tc);
        c.setup(tc);
        const int status = runStopped(tc, c.args(tc), n);
        if (status == 0)
            break;
        ASSERT_EQ(status, qv::kFaultExitStatus) << "write " << n;
        ++stopped;
        const auto next = runCli(tc, c.nextStart(tc));
        ASSERT_EQ(next.status, 0) << "write " << n << ": " << next.err.toStdString();
        Files now = dataFiles(tc.company().folder());
        if (QString::fromLatin1(c.name) == QLatin1String("backup")) {
            // Restored from the earlier backup or from the new one, whole.
            Files fromEarlier = before;
            for (const auto& [name, bytes] : backedUp)
                fromEarlier[name] = bytes;
            EXPECT_TRUE(now == before || now == fromEarlier)
                << "write " << n << ": differs from before in " << differences(now, before).toStdString()
                << "; from the earlier backup in " << differences(now, fromEarlier).toStdString();
            EXPECT_FALSE(QFileInfo::exists(backupFolder(tc) + QStringLiteral("/MyBus.new")));
            EXPECT_FALSE(QFileInfo::exists(backupFolder(tc) + QStringLiteral("/MyBus.old")));
        } else {
            EXPECT_TRUE(c.wholeSet ? now == before || now == after : eachBeforeOrAfter(now, before, after))
                << "write " << n << ": differs from before in " << differences(now, before).toStdString()
                << "; from after in " << differences(now, after).toStdString();
        }
    }
    EXPECT_GE(stopped, 2);
}

INSTANTIATE_TEST_SUITE_P(Commands, Crash, ::testing::ValuesIn(kCases),
                         [](const auto& info) { return std::string(info.param.name); });

} // namespace
