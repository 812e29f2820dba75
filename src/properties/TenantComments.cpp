/*
 * Reads and rewrites comments.dat, where each tenant's comment is stored as pairs of a code line
 * and a fragment line. read loads the file into pairs_, an absent file giving none. fragments and
 * text pick out one code's pairs. linesAfterSaving rebuilds the whole file with that tenant's new
 * fragments first. save rereads the file before each change, so it works from the file as it is
 * now rather than an older copy.
 */
#include "properties/TenantComments.h"

#include "store/DelimitedText.h"
#include "store/FileOps.h"
#include "store/TextFile.h"

#include <QFileInfo>
#include <QRegularExpression>

namespace qv {
namespace {

// A code as its comments are filed: stripped, and on one line, so that a code
// holding a line break (imported data) cannot split a pair.
QString keyOf(const QString& code) {
    QString key = code.trimmed();
    // A code such as "A1\nB" becomes "A1 B", so it stays on one line of the file.
    for (QChar& ch : key)
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return key;
}

} // namespace

QStringList splitCommentFragments(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList fragments;
    // Unlike rentalCommentFragments, empty fields are dropped, so a blank line or ",," adds no
    // fragment.
    for (const QString& line : text.trimmed().split(lineEnd))
        for (const QString& field : splitItems(dialect::CommentBox, line).items)
            if (!field.isEmpty())
                fragments << field;
    return fragments;
}

TenantComments TenantComments::fromLines(const QStringList& lines) {
    TenantComments c;
    c.pairs_.reserve(static_cast<std::size_t>(lines.size() / 2 + 1));
    for (qsizetype i = 0; i < lines.size(); i += 2)
        c.pairs_.emplace_back(lines.at(i), i + 1 < lines.size() ? lines.at(i + 1) : QString());
    return c;
}

Result<TenantComments> TenantComments::read(const Company& company) {
    const QString path = company.file(FileName);
    if (!QFileInfo::exists(path))
        return TenantComments{};
    auto lines = readLines(path);
    if (!lines)
        return lines.error();
    return fromLines(*lines);
}

QStringList TenantComments::fragments(const QString& code) const {
    const QString key = keyOf(code);
    QStringList out;
    for (const auto& [codeLine, fragmentLine] : pairs_)
        if (firstItem(dialect::TenantCommentCode, codeLine) == key)
            out << splitItems(dialect::TenantCommentFragments, fragmentLine).items;
    return out;
}

QStringList TenantComments::linesAfterSaving(const QString& code, const QString& commentText) const {
    const QString key = keyOf(code);
    QStringList lines;
    const QString codeLine = joinItems(dialect::TenantCommentCode, QStringList{key});
    for (const QString& fragment : splitCommentFragments(commentText))
        lines << codeLine << joinItems(dialect::TenantCommentFragments, QStringList{fragment});
    for (const auto& [storedCode, fragmentLine] : pairs_)
        if (firstItem(dialect::TenantCommentCode, storedCode) != key)
            lines << storedCode << fragmentLine;
    return lines;
}

Status TenantComments::save(const Company& company, const QString& code, const QString& commentText) {
    auto current = read(company);
    if (!current)
        return current.error();
    return writeLines(company.file(FileName), company.file(WorkFileName),
                      current->linesAfterSaving(code, commentText));
}

} // namespace qv
