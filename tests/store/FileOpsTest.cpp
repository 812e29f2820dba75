/*
 * Checks the store's file helpers against real files in temporary folders. removeTree must delete
 * a tree while unlinking symbolic links rather than descending into them, and must name the file
 * it could not delete. isRealFolder and isSymbolicLink must tell a link from the folder it points
 * to. replaceFileAtomically must clear whatever stands at the work file's name before writing. The
 * link cases snapshot a separate folder before and after, so any write that escapes the removed
 * tree shows up as a difference.
 */
#include "store/FileOps.h"

#include "support/Snapshot.h"
#include "support/TempFolder.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <unistd.h>

namespace qv {
namespace {

using test::snapshot;
using test::TempFolder;

// A tree is removed without ever following a link: what a link points to,
// wherever the link stands, is left as it was.
TEST(RemoveTree, RemovesLinksAsLinksAndLeavesTheirTargets) {
    TempFolder victim;
    victim.write("important.txt", "a");
    victim.write("sub/deeper.txt", "b");
    // Taken once, before any case runs, so every case compares the link targets against the same
    // untouched state.
    const auto before = snapshot(victim.path());
    const struct {
        const char* what;
        QString linkAt;  // relative to the work folder
        QString target;  // what the link points to
        QString removed; // the path given to removeTree
    } cases[] = {
        {"the tree is a link", "tree", victim.path(), "tree"},
        {"a link to a folder inside", "tree/inner", victim.path(), "tree"},
        {"a link to a file inside", "tree/sub/file", victim.file("important.txt"), "tree"},
        {"a dangling link", "tree", victim.file("missing"), "tree"},
        {"a path ending in a separator", "tree", victim.path(), "tree/"},
    };
    // Each case gets a fresh work folder holding tree/sub/own.txt, so a failure in one case cannot
    // leave links behind for the next.
    for (const auto& c : cases) {
        TempFolder work;
        work.write("tree/sub/own.txt", "own");
        // When the link itself must stand at "tree", the real folder is removed first so the link
        // can take its name.
        if (c.linkAt == "tree")
            QDir(work.file("tree")).removeRecursively();
        ASSERT_TRUE(QFile::link(c.target, work.file(c.linkAt))) << c.what;
        const Status s = removeTree(work.file(c.removed));
        EXPECT_TRUE(s.ok()) << c.what << ": " << s.error().text().toStdString();
        // Testing isSymbolicLink as well as existence catches a link left at the name even when it
        // dangles.
        EXPECT_FALSE(isSymbolicLink(work.file("tree")) || work.exists("tree")) << c.what;
        EXPECT_EQ(snapshot(victim.path()), before) << c.what;
    }
}

TEST(RemoveTree, AMissingPathIsNoErrorAndAFolderItCannotEmptyIsNamed) {
    TempFolder work;
    EXPECT_TRUE(removeTree(work.file("absent")).ok());
    EXPECT_TRUE(removeTree(work.file("absent/below")).ok());

    // The superuser ignores the missing write bit, so the failure this part needs cannot happen
    // and the rest is skipped.
    if (::geteuid() == 0)
        GTEST_SKIP() << "the superuser removes it anyway";
    work.write("tree/locked/kept.txt", "x");
    // Without write permission on "locked", kept.txt cannot be unlinked from it.
    QFile::setPermissions(work.file("tree/locked"), QFile::ReadOwner | QFile::ExeOwner);
    const Status s = removeTree(work.file("tree"));
    // Write permission comes back before the assertions, which may return early, so TempFolder can
    // still delete the tree.
    QFile::setPermissions(work.file("tree/locked"), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    ASSERT_FALSE(s.ok());
    EXPECT_EQ(s.error().number, 70);
    // The error names the file that could not be removed, not the tree root or the locked folder.
    EXPECT_EQ(s.error().path, work.file("tree/locked/kept.txt"));
    EXPECT_EQ(work.read("tree/locked/kept.txt"), "x");
}

TEST(FileKinds, ALinkIsNeverTakenForTheFolderItPointsTo) {
    TempFolder work;
    work.write("real/file.txt", "x");
    ASSERT_TRUE(QFile::link(work.file("real"), work.file("link")));
    EXPECT_TRUE(isRealFolder(work.file("real")));
    EXPECT_FALSE(isSymbolicLink(work.file("real")));
    EXPECT_FALSE(isRealFolder(work.file("link")));
    EXPECT_TRUE(isSymbolicLink(work.file("link")));
    EXPECT_FALSE(isRealFolder(work.file("real/file.txt")));
    EXPECT_FALSE(isRealFolder(work.file("absent")));
}

// A link (or anything) at a work file's name is removed as itself: the new
// content is never written through it, whatever it points to.
TEST(ReplaceFileAtomically, NeverWritesThroughALinkAtTheWorkFilesName) {
    TempFolder dir;
    TempFolder elsewhere;
    dir.write("list.csv", "old");
    elsewhere.write("victim.txt", "keep");
    // The work file's name is already taken by a link to a file in another folder.
    ASSERT_TRUE(QFile::link(elsewhere.file("victim.txt"), dir.file("list.csv.tmp")));
    ASSERT_TRUE(replaceFileAtomically(dir.file("list.csv"), dir.file("list.csv.tmp"), "new"));
    EXPECT_EQ(dir.read("list.csv"), "new");
    EXPECT_EQ(elsewhere.read("victim.txt"), "keep");
    EXPECT_FALSE(QFileInfo(dir.file("list.csv.tmp")).isSymLink());
}

} // namespace
} // namespace qv
