/*
 * Checks folder and path resolution. Lookups match each existing path part on disk regardless of
 * case and accept backslashes, while parts that do not exist keep the caller's spelling. Company
 * joins a base folder with a backslash-style company path. companyFolderName trims separators and
 * spaces. resolveProgramFolder takes an explicit option first, then QUORVIA_HOME, then a folder
 * under HOME, creating it when missing. ScopedEnv changes an environment variable only for its own
 * scope.
 */
#include "store/Folders.h"

#include "support/ScopedEnv.h"
#include "support/TempFolder.h"

#include <gtest/gtest.h>

#include <QDir>
#include <QFileInfo>

using qv::test::ScopedEnv;
using qv::test::TempFolder;

namespace {

TEST(Folders, LookupIgnoresCaseAndNewNamesKeepTheirCapitals) {
    TempFolder dir;
    dir.write("MyBus/History.dat", "h");
    const QString base = dir.path();

    struct Case {
        const char* relative;
        QString expected;
    };
    // In "mybus/NewFile.dat" the existing MyBus is matched while the missing file keeps its
    // spelling; in "Other/Tenant.Tmp" nothing exists, so the whole path is kept as given.
    const Case cases[] = {
        {"MyBus/History.dat", base + "/MyBus/History.dat"},
        {"mybus/history.dat", base + "/MyBus/History.dat"},
        {"MYBUS\\HISTORY.DAT", base + "/MyBus/History.dat"},
        {"mybus/NewFile.dat", base + "/MyBus/NewFile.dat"},
        {"Other/Tenant.Tmp", base + "/Other/Tenant.Tmp"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.relative);
        EXPECT_EQ(qv::resolveCaseInsensitive(base, c.relative), c.expected);
    }
    EXPECT_EQ(qv::findCaseInsensitive(base + "/MyBus", "HISTORY.dat"), base + "/MyBus/History.dat");
    // With no file matching, the name is joined as given, lower case included.
    EXPECT_EQ(qv::findCaseInsensitive(base + "/MyBus", "history.old"), base + "/MyBus/history.old");
}

TEST(Folders, CompanyFilesResolveThroughGPath) {
    TempFolder dir;
    dir.write("MyBus/Property.dat", "p");
    dir.write("Rprtdata.lst", "r");
    dir.write("Owners/Second/Tenant.dat", "t");

    // The company path "mybus\\" resolves to the existing folder MyBus.
    const qv::Company company{dir.path(), "mybus\\"};
    EXPECT_EQ(company.folder(), dir.file("MyBus"));
    EXPECT_EQ(company.file("property.dat"), dir.file("MyBus/Property.dat"));
    // Tenant.dat exists only under Owners/Second, yet file() still answers inside the company
    // folder.
    EXPECT_EQ(company.file("Tenant.dat"), dir.file("MyBus/Tenant.dat"));
    // programFile looks in the base folder itself, not the company folder.
    EXPECT_EQ(company.programFile("RPRTDATA.LST"), dir.file("Rprtdata.lst"));

    const qv::Company nested{dir.path(), "owners\\second\\"};
    EXPECT_EQ(nested.file("tenant.dat"), dir.file("Owners/Second/Tenant.dat"));
}

TEST(Folders, CompanyFolderName) {
    // A trailing separator of either kind and surrounding spaces are all removed.
    for (const QString gPath : {"MyBus\\", "MyBus", "MyBus/", " MyBus\\ "}) {
        SCOPED_TRACE(gPath.toStdString());
        EXPECT_EQ(qv::companyFolderName(gPath), "MyBus");
    }
}

TEST(Folders, ProgramFolderComesFromOptionThenEnvironmentThenHome) {
    TempFolder dir;
    const ScopedEnv home("HOME", dir.path().toUtf8());
    // Both HOME and QUORVIA_HOME point inside the temporary folder, so every resolved folder stays
    // there.
    const ScopedEnv env("QUORVIA_HOME", dir.file("fromEnv").toUtf8());

    auto folder = qv::resolveProgramFolder(dir.file("fromOption/deeper"));
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(*folder, dir.file("fromOption/deeper"));
    EXPECT_TRUE(QFileInfo(*folder).isDir()) << "created when missing";

    folder = qv::resolveProgramFolder();
    ASSERT_TRUE(folder.ok());
    EXPECT_EQ(*folder, dir.file("fromEnv"));
    EXPECT_TRUE(QFileInfo(*folder).isDir());

    // An unset variable and an empty one both fall through to HOME.
    for (const std::optional<QByteArray>& unset :
         {std::optional<QByteArray>(), std::optional<QByteArray>("")}) {
        const ScopedEnv none("QUORVIA_HOME", unset);
        folder = qv::resolveProgramFolder();
        ASSERT_TRUE(folder.ok());
        EXPECT_EQ(*folder, dir.file(".local/share/Quorvia"));
        EXPECT_TRUE(QFileInfo(*folder).isDir());
    }
}

TEST(Folders, ProgramFolderThatCannotBeMadeIsPathError) {
    TempFolder dir;
    dir.write("plainfile", "x");
    // "plainfile" is a file, so no folder can be created below it.
    const auto folder = qv::resolveProgramFolder(dir.file("plainfile/home"));
    ASSERT_FALSE(folder.ok());
    EXPECT_EQ(folder.error().number, qv::err::PathFileAccess);
}

} // namespace
