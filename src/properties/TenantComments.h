#pragma once

#include "store/Error.h"
#include "store/FileNames.h"
#include "store/Folders.h"

#include <QString>
#include <QStringList>

#include <utility>
#include <vector>

namespace qv {

// comments.dat in the company folder: line pairs, a tenant code and then one
// fragment of that tenant's comment. A tenant's comment is its fragments in file
// order, one per line.
class TenantComments {
public:
    static inline const QString& FileName = files::TenantComments;
    static inline const QString& WorkFileName = files::TenantCommentsWork;

    // The pairs of comments.dat; a missing file has none. A last code line
    // without its fragment counts as a pair with an empty fragment.
    static Result<TenantComments> read(const Company& company);
    static TenantComments fromLines(const QStringList& lines);

    // The comment of `code` (compared stripped, letter case significant), one
    // fragment per line. A stored fragment line is read by the comma-field rules,
    // so a line holding "a, b" shows as two lines.
    QStringList fragments(const QString& code) const;
    // The same lines joined for a multi-line box.
    QString text(const QString& code) const { return fragments(code).join(QLatin1Char('\n')); }

    // The file content after saving `commentText` for `code`: this tenant's
    // fragments first, then every other tenant's pairs as they were.
    QStringList linesAfterSaving(const QString& code, const QString& commentText) const;

    // Saves the comment of `code` through comments.tmp (atomic replace).
    static Status save(const Company& company, const QString& code, const QString& commentText);

private:
    std::vector<std::pair<QString, QString>> pairs_; // code line, fragment line, as stored
};

// The fragments of a comment box's text: the text stripped, then split at
// commas and line ends by the comma-field rules (a field in double quotes may
// hold commas; spaces around an unquoted field are dropped); empty fragments
// are dropped.
QStringList splitCommentFragments(const QString& text);

} // namespace qv
