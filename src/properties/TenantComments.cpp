#include "properties/TenantComments.h"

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
    for (QChar& ch : key)
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return key;
}

// The key of a stored code line: the line stripped, without the quotes a
// code holding a comma was written with.
QString codeOfLine(const QString& line) {
    const QString t = line.trimmed();
    if (t.size() >= 2 && t.startsWith(QLatin1Char('"')) && t.endsWith(QLatin1Char('"')) &&
        t.count(QLatin1Char('"')) == 2)
        return t.mid(1, t.size() - 2);
    return t;
}

} // namespace

QStringList splitCommentFragments(const QString& text) {
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|\r|\n"));
    QStringList fragments;
    for (const QString& line : text.trimmed().split(lineEnd))
        for (const QString& field : parseDelimitedLine(line))
            if (!field.isEmpty())
                fragments << field;
    return fragments;
}

QString commentFieldLine(const QString& value) {
    // Quoting keeps commas and surrounding spaces; a value holding a quote
    // cannot be quoted and never needs it (the field rules never produce one
    // with a comma).
    const bool needsQuotes =
        value.contains(QLatin1Char(',')) || value != value.trimmed() || value.startsWith(QLatin1Char('"'));
    if (needsQuotes && !value.contains(QLatin1Char('"')))
        return QLatin1Char('"') + value + QLatin1Char('"');
    return value;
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
        if (codeOfLine(codeLine) == key)
            out << parseDelimitedLine(fragmentLine);
    return out;
}

QStringList TenantComments::linesAfterSaving(const QString& code, const QString& commentText) const {
    const QString key = keyOf(code);
    QStringList lines;
    const QString codeLine = commentFieldLine(key);
    for (const QString& fragment : splitCommentFragments(commentText))
        lines << codeLine << commentFieldLine(fragment);
    for (const auto& [storedCode, fragmentLine] : pairs_)
        if (codeOfLine(storedCode) != key)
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
