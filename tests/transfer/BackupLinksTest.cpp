#include "transfer/Backup.h"
#include "transfer/Restore.h"

#include "support/ScriptedDialogs.h"
#include "support/Snapshot.h"
#include "support/TestCompany.h"

#include "store/FileOps.h"

#include <QFile>

#include <gtest/gtest.h>

namespace qv {
namespace {

using test::ScriptedDialogs;
using test::snapshot;
using test::TempFolder;
using test::TestCompany;

// A link put where a backup keeps the company's copy, under the names a
// backup works with, or in place of a file either writes, never lets a backup
// or a restore touch what it points to.
TEST(BackupLinks, NothingALinkPointsToIsDeletedOrWritten) {
    enum class Run { Backup, Restore };
    const struct {
        const char* what;
        Run run;
        QString linkAt;   // relative to the program folder
        QString pointsTo; // relative to the victim folder
        bool refused;     // the link stands where the company's copy belongs
    } cases[] = {
        {"backup, link as the copy being made", Run::Backup, "Backup/MyBus.new", "", false},
        {"backup, link as the earlier copy", Run::Backup, "Backup/MyBus.old", "", false},
        {"backup, link as the company's copy", Run::Backup, "Backup/MyBus", "", true},
        {"backup, link as a file of the company's copy", Run::Backup, "Backup/MyBus/Tenant.dat",
         "important.txt", false},
        {"restore, link as an unfinished copy", Run::Restore, "Backup/MyBus.new", "", false},
        {"restore, link as an earlier copy", Run::Restore, "Backup/MyBus.old", "", false},
        {"restore, link as the company's copy", Run::Restore, "Backup/MyBus", "", true},
        {"restore, link as a company file", Run::Restore, "MyBus/Tenant.dat", "important.txt", false},
    };
    TempFolder victim;
    victim.write("important.txt", "a");
    victim.write("sub/deeper.txt", "b");
    const auto untouched = snapshot(victim.path());
    for (const auto& c : cases) {
        TestCompany t;
        t.folder().write("MyBus/Tenant.dat", "current tenants");
        if (!c.refused)
            t.folder().write("Backup/MyBus/Tenant.dat", "tenants of last week");
        t.folder().write("Backup/keep.txt", "");
        QFile::remove(t.folder().file(c.linkAt));
        ASSERT_TRUE(QFile::link(victim.file(c.pointsTo), t.folder().file(c.linkAt))) << c.what;
        ScriptedDialogs dialogs;
        dialogs.plan(Answer::Ok);
        const QString folder = t.folder().file("Backup");
        const bool ok = c.run == Run::Backup ? Backup(t.globals(), dialogs).run(folder, false).ok()
                                             : Restore(t.globals(), dialogs).run(folder).ok();

        EXPECT_EQ(snapshot(victim.path()), untouched) << c.what;
        if (c.refused) {
            EXPECT_FALSE(ok) << c.what;
            EXPECT_EQ(dialogs.texts(), QStringList{backuptext::linkedFolder(t.folder().file(c.linkAt))})
                << c.what << ": refused before any question";
            EXPECT_TRUE(isSymbolicLink(t.folder().file(c.linkAt))) << c.what;
            EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), "current tenants") << c.what;
            continue;
        }
        EXPECT_TRUE(ok) << c.what << ": " << dialogs.texts().join(" | ").toStdString();
        EXPECT_FALSE(isSymbolicLink(t.folder().file(c.linkAt))) << c.what << ": removed as a link";
        EXPECT_TRUE(isRealFolder(t.folder().file("Backup/MyBus"))) << c.what;
        // After either run the company and its copy hold the same tenants.
        const QByteArray expected = c.run == Run::Backup ? "current tenants" : "tenants of last week";
        EXPECT_EQ(t.folder().read("Backup/MyBus/Tenant.dat"), expected) << c.what;
        EXPECT_EQ(t.folder().read("MyBus/Tenant.dat"), expected) << c.what;
    }
}

} // namespace
} // namespace qv
