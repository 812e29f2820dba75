/*
 * Reads a bank statement, OFX/QFX or CSV, into StatementLines with a date, signed cents (money in
 * positive), description, reference and an identity, and keeps the company's CSV mappings. For
 * OFX, scanTransactions finds each STMTTRN and the line its elements sit on, so a faulty
 * transaction is reported at its line; libofx then reads the values, and the two are paired in
 * file order and checked by FITID. For CSV, a mapping names the columns by number or caption; each
 * non-blank line is split strictly, dated and priced, and any fault refuses the whole file.
 * Mappings live one per line in BankMappings, and save and remove reread and rewrite them inside
 * changeCompany.
 */
#include "accounts/BankStatement.h"

#include "store/CompanyChange.h"
#include "store/Cp1252.h"
#include "store/DelimitedText.h"
#include "store/FileNames.h"
#include "store/FileOps.h"
#include "store/StorableText.h"
#include "store/TextFile.h"

#include <libofx/libofx.h>

#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRegularExpression>

#include <algorithm>
#include <cmath>

namespace qv {
namespace {

// Every read fault becomes a TypeMismatch error naming the file and the 1-based line the fault is
// on.
Error refusal(const QString& path, int line, const QString& what) {
    return Error::of(err::TypeMismatch, path, statementtext::AtLine.arg(line).arg(what));
}

// Text of a file another program wrote: UTF-8 when it reads as such, else Windows-1252.
QString foreignText(const QByteArray& bytes) {
    // Bytes that are not valid UTF-8 decode to U+FFFD, so its presence sends the whole text to
    // Windows-1252 instead.
    QString text = QString::fromUtf8(bytes);
    if (text.contains(QChar::ReplacementCharacter))
        return fromCp1252(bytes);
    return text;
}

// For libofx's C strings; simplified trims the text and collapses runs of whitespace to one space.
QString foreignText(const char* text) {
    return foreignText(QByteArray(text)).simplified();
}

// An amount as banks write it: an optional sign (or parentheses), digits and
// at most two decimals; thousands separated by the other mark or a blank.
std::optional<qint64> amountCents(QString text, bool decimalComma) {
    text = text.trimmed();
    bool negative = false;
    // Parentheses mark a negative amount, as in "(12.50)".
    if (text.startsWith(QLatin1Char('(')) && text.endsWith(QLatin1Char(')'))) {
        negative = true;
        text = text.mid(1, text.size() - 2).trimmed();
    }
    // A trailing minus toggles rather than sets, so "(5.00-)" reads as positive.
    if (text.endsWith(QLatin1Char('-'))) {
        negative = !negative;
        text.chop(1);
    }
    if (text.startsWith(QLatin1Char('-')) || text.startsWith(QLatin1Char('+'))) {
        // A leading '-' flips whatever sign the parentheses or a trailing minus gave, and '+'
        // leaves it; "(-5)" is positive.
        negative = text.startsWith(QLatin1Char('-')) != negative;
        text.remove(0, 1);
    }
    const QChar decimal = decimalComma ? QLatin1Char(',') : QLatin1Char('.');
    const QChar thousands = decimalComma ? QLatin1Char('.') : QLatin1Char(',');
    // With decimalComma, "(1.234,5)" becomes "1234,5", then "1234.5" below, giving 123400 + 50 =
    // 123450 cents, negated to -123450.
    text.remove(thousands);
    text.remove(QLatin1Char(' '));
    // The no-break space is another thousands mark some banks write.
    text.remove(QChar(0x00A0));
    text.replace(decimal, QLatin1Char('.'));
    // At most 12 whole digits, so the cents always fit in qint64.
    static const QRegularExpression money(QStringLiteral("^(\\d{1,12})(?:\\.(\\d{1,2}))?$"));
    const auto m = money.match(text);
    if (!m.hasMatch())
        return std::nullopt;
    qint64 cents = m.captured(1).toLongLong() * 100;
    const QString fraction = m.captured(2);
    if (!fraction.isEmpty())
        cents += fraction.size() == 1 ? fraction.toLongLong() * 10 : fraction.toLongLong();
    return negative ? -cents : cents;
}

// The name a mapping is saved with and shown in date faults; DMY is also what any other value
// yields.
QString orderName(StatementDateOrder order) {
    switch (order) {
    case StatementDateOrder::MDY:
        return QStringLiteral("MDY");
    case StatementDateOrder::YMD:
        return QStringLiteral("YMD");
    case StatementDateOrder::DMY:
        break;
    }
    return QStringLiteral("DMY");
}

// A date of a CSV statement: three numbers parted by / - . or a blank (a
// time after the date is left out); a two-digit year is of this century.
std::optional<QDate> statementDate(const QString& text, StatementDateOrder order) {
    // The trailing \b stops the third number at a word boundary, so a time after the date is left
    // unread.
    static const QRegularExpression parts(
        QStringLiteral("^(\\d{1,4})[/.\\- ](\\d{1,2})[/.\\- ](\\d{1,4})\\b"));
    // An eight-digit date without separators is taken only when the mapping's order is YMD.
    static const QRegularExpression compact(QStringLiteral("^(\\d{4})(\\d{2})(\\d{2})$"));
    const QString t = text.trimmed();
    int a = 0, b = 0, c = 0;
    if (const auto m = parts.match(t); m.hasMatch()) {
        a = m.captured(1).toInt();
        b = m.captured(2).toInt();
        c = m.captured(3).toInt();
    } else if (const auto k = compact.match(t); k.hasMatch() && order == StatementDateOrder::YMD) {
        a = k.captured(1).toInt();
        b = k.captured(2).toInt();
        c = k.captured(3).toInt();
    } else {
        return std::nullopt;
    }
    // Captures are day, month, year for DMY; MDY swaps the first two, and YMD takes the year first
    // and the day last, the month staying second.
    int day = a, month = b, year = c;
    if (order == StatementDateOrder::MDY) {
        month = a;
        day = b;
    } else if (order == StatementDateOrder::YMD) {
        year = a;
        day = c;
    }
    // "3/4/24" in MDY order is 4 March 2024.
    if (year < 100)
        year += 2000;
    const QDate date(year, month, day);
    // QDate rejects a month of 13 or 30 February; a year under 1000 after the two-digit step, such
    // as 999, is refused too.
    if (!date.isValid() || year < 1000)
        return std::nullopt;
    return date;
}

// --- OFX ---------------------------------------------------------------

// One STMTTRN as the file writes it, with the lines its elements are on.
struct ScannedTransaction {
    // The line the STMTTRN opening tag is on; a missing element is reported there.
    int line = 0;
    QHash<QString, QPair<QString, int>> values; // element -> (text, line)
};

// The transactions of an OFX file, found by their tags: where each is and
// what its date, amount and FITID say. libofx reads the values; this tells
// which line a fault is on.
std::vector<ScannedTransaction> scanTransactions(const QString& text) {
    // OFX in SGML form may leave elements unclosed, so a value is the text from its tag up to the
    // next '<', whatever follows.
    static const QRegularExpression tag(QStringLiteral("<(/?)([A-Za-z0-9.]+)>"));
    static const QStringList kept{QStringLiteral("DTPOSTED"), QStringLiteral("TRNAMT"),
                                  QStringLiteral("FITID")};
    std::vector<ScannedTransaction> found;
    bool inside = false;
    int line = 1;
    qsizetype counted = 0;
    // Counts newlines only from the last position counted, so the scan stays linear; this relies
    // on matches coming in rising positions.
    auto lineAt = [&](qsizetype at) {
        line += static_cast<int>(QStringView(text).mid(counted, at - counted).count(QLatin1Char('\n')));
        counted = at;
        return line;
    };
    for (auto it = tag.globalMatch(text); it.hasNext();) {
        const auto m = it.next();
        const QString name = m.captured(2).toUpper();
        const bool closing = !m.captured(1).isEmpty();
        if (name == QLatin1String("STMTTRN")) {
            // Only elements between a STMTTRN opening and its closing are kept.
            inside = !closing;
            if (!closing)
                found.push_back({lineAt(m.capturedStart()), {}});
            continue;
        }
        if (!inside || closing || !kept.contains(name))
            continue;
        const qsizetype from = m.capturedEnd();
        const qsizetype to = text.indexOf(QLatin1Char('<'), from);
        // found is never empty here, since inside is only true after a push; a repeated element
        // replaces the earlier one.
        found.back().values.insert(
            name, {text.mid(from, (to < 0 ? text.size() : to) - from).trimmed(), lineAt(m.capturedStart())});
    }
    return found;
}

// Why a scanned transaction cannot be taken; empty when it can.
std::optional<Error> transactionFault(const QString& path, const ScannedTransaction& t) {
    // Each of the three elements must be present and non-empty; the first missing one is reported
    // at the transaction's line.
    for (const QString& name :
         {QStringLiteral("DTPOSTED"), QStringLiteral("TRNAMT"), QStringLiteral("FITID")}) {
        const auto v = t.values.find(name);
        if (v == t.values.end() || v->first.isEmpty())
            return refusal(path, t.line, statementtext::MissingElement.arg(name));
    }
    const auto& [date, dateLine] = t.values.value(QStringLiteral("DTPOSTED"));
    // Only the first eight characters, the date, are checked; a time or zone after them is
    // ignored.
    if (!QDate::fromString(date.left(8), QStringLiteral("yyyyMMdd")).isValid())
        return refusal(path, dateLine, statementtext::BadElement.arg(QStringLiteral("DTPOSTED"), date));
    const auto& [amount, amountLine] = t.values.value(QStringLiteral("TRNAMT"));
    // Either decimal mark is accepted here, since OFX files differ in which they write.
    if (!amountCents(amount, false) && !amountCents(amount, true))
        return refusal(path, amountLine, statementtext::BadElement.arg(QStringLiteral("TRNAMT"), amount));
    return std::nullopt;
}

struct OfxTransaction {
    QString fitId;
    double amount = 0;
    QString name;
    QString memo;
    QString reference;
    QString account;
};

// libofx calls this once per transaction it reads, with the vector given to
// ofx_set_transaction_cb; returning 0 lets parsing go on.
int takeTransaction(const struct OfxTransactionData data, void* into) {
    OfxTransaction t;
    if (data.fi_id_valid)
        t.fitId = foreignText(data.fi_id);
    // NaN marks a missing amount, which readOfxStatement refuses through std::isfinite.
    t.amount = data.amount_valid ? data.amount : std::nan("");
    if (data.name_valid)
        t.name = foreignText(data.name);
    if (data.memo_valid)
        t.memo = foreignText(data.memo);
    // The check number stands in when no reference number is given.
    if (data.reference_number_valid)
        t.reference = foreignText(data.reference_number);
    else if (data.check_number_valid)
        t.reference = foreignText(data.check_number);
    if (data.account_id_valid)
        t.account = foreignText(data.account_id);
    static_cast<std::vector<OfxTransaction>*>(into)->push_back(t);
    return 0;
}

// The transactions libofx reads from the file, in file order.
std::vector<OfxTransaction> libofxTransactions(const QString& path) {
    // libofx talks on the console unless told not to; a command's output must stay its own.
    ofx_PARSER_msg = ofx_DEBUG_msg = ofx_DEBUG1_msg = ofx_DEBUG2_msg = ofx_DEBUG3_msg = ofx_DEBUG4_msg =
        ofx_DEBUG5_msg = ofx_STATUS_msg = ofx_INFO_msg = ofx_WARNING_msg = ofx_ERROR_msg = 0;
    std::vector<OfxTransaction> read;
    // The context is freed right after processing; the values come out only through
    // takeTransaction into read.
    LibofxContextPtr context = libofx_get_new_context();
    ofx_set_transaction_cb(context, takeTransaction, &read);
    const QByteArray name = QFile::encodeName(path);
    libofx_proc_file(context, name.constData(), AUTODETECT);
    libofx_free_context(context);
    return read;
}

// --- CSV ---------------------------------------------------------------

// Where the mapping's columns are on the statement's lines (-1: none).
struct Columns {
    // -1 marks a column the mapping leaves out.
    int date = -1, amount = -1, credit = -1, debit = -1, description = -1, reference = -1;
    // The highest column index used; each line must have more items than this.
    int widest() const { return std::max({date, amount, credit, debit, description, reference}); }
};

// An empty spec means no column (-1); a positive number is 1-based ("3" gives 2); anything else,
// including "0", is looked up among the captions, case-insensitively and only when the file has
// captions.
std::optional<int> columnOf(const QString& spec, const QStringList& captions, bool haveCaptions,
                            QString& fault) {
    if (spec.trimmed().isEmpty())
        return -1;
    bool number = false;
    const int n = spec.trimmed().toInt(&number);
    if (number && n >= 1)
        return n - 1;
    if (haveCaptions)
        for (int i = 0; i < captions.size(); ++i)
            if (captions[i].trimmed().compare(spec.trimmed(), Qt::CaseInsensitive) == 0)
                return i;
    // The only failure: fault names the spec and nullopt is returned.
    fault = statementtext::NoCaption.arg(spec.trimmed());
    return std::nullopt;
}

std::optional<Columns> columnsOf(const CsvMapping& m, const QStringList& captions, QString& fault) {
    Columns c;
    // The six specs are resolved in turn; the first that fails stops the lot with its fault.
    for (auto [spec, at] : {std::pair{&m.date, &c.date},
                            {&m.amount, &c.amount},
                            {&m.credit, &c.credit},
                            {&m.debit, &c.debit},
                            {&m.description, &c.description},
                            {&m.reference, &c.reference}}) {
        const auto column = columnOf(*spec, captions, m.captions, fault);
        if (!column)
            return std::nullopt;
        *at = *column;
    }
    return c;
}

// Splits on LF and drops the CR of CRLF endings, so both line ends number alike.
QByteArrayList fileLines(const QByteArray& bytes) {
    QByteArrayList lines = bytes.split('\n');
    for (QByteArray& l : lines)
        if (l.endsWith('\r'))
            l.chop(1);
    // A final newline leaves an empty last element, which is no line.
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    // A UTF-8 byte-order mark on the first line would otherwise become part of its first item.
    if (!lines.isEmpty() && lines.first().startsWith("\xEF\xBB\xBF"))
        lines.first().remove(0, 3);
    return lines;
}

// The amount of one CSV line, signed: money in positive.
std::optional<qint64> lineCents(const QStringList& items, const Columns& c, const CsvMapping& m,
                                QString& fault) {
    // An empty cell counts as zero, not as a fault; bad text sets fault naming the column's role.
    auto amountIn = [&](int column, const char* label) -> std::optional<qint64> {
        const QString text = items.value(column).trimmed();
        if (text.isEmpty())
            return 0;
        const auto cents = amountCents(text, m.decimalComma);
        if (!cents)
            fault = statementtext::BadAmount.arg(QLatin1String(label), text);
        return cents;
    };
    // A single signed column is taken as written.
    if (c.amount >= 0)
        return amountIn(c.amount, "amount");
    const auto in = amountIn(c.credit, "credit");
    if (!in)
        return std::nullopt;
    const auto out = amountIn(c.debit, "debit");
    if (!out)
        return std::nullopt;
    // A line with money in both credit and debit is refused.
    if (*in != 0 && *out != 0) {
        fault = statementtext::BothAmounts;
        return std::nullopt;
    }
    // Refused only when both cells are blank; "0.00" in one cell gives a zero-amount line.
    if (*in == 0 && *out == 0 && items.value(c.credit).trimmed().isEmpty() &&
        items.value(c.debit).trimmed().isEmpty()) {
        fault = statementtext::NoAmount;
        return std::nullopt;
    }
    // The column sets the sign, whatever sign the bank wrote: debit "-12.50" gives -1250, credit
    // "-3" gives 300.
    return *in != 0 ? std::abs(*in) : -std::abs(*out);
}

const QString kMappingKeyDate = QStringLiteral("date");

// Case-insensitive; any value but "yes" reads as no.
bool isYes(const QString& v) {
    return v.compare(QLatin1String("yes"), Qt::CaseInsensitive) == 0;
}

} // namespace

// The suffix decides first; otherwise the first 4096 bytes are searched for <OFX> in any case, and
// nullopt leaves the format to the caller.
std::optional<StatementFormat> statementFormatOf(const QString& path) {
    const QString suffix = QFileInfo(path).suffix().toLower();
    if (suffix == QLatin1String("ofx") || suffix == QLatin1String("qfx"))
        return StatementFormat::Ofx;
    if (suffix == QLatin1String("csv") || suffix == QLatin1String("txt"))
        return StatementFormat::Csv;
    QFile f(path);
    if (f.open(QIODevice::ReadOnly) && f.read(4096).toUpper().contains("<OFX>"))
        return StatementFormat::Ofx;
    return std::nullopt;
}

Result<Statement> readOfxStatement(const QString& path) {
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    const QString text = foreignText(*bytes);
    // A file with no <OFX> tag at all is refused as not a statement.
    if (!text.contains(QLatin1String("<OFX>"), Qt::CaseInsensitive))
        return Error::of(err::TypeMismatch, path,
                         statementtext::NotAStatement.arg(QFileInfo(path).fileName()));
    // Every transaction is checked before libofx runs, so a fault is reported at its own line.
    const std::vector<ScannedTransaction> scanned = scanTransactions(text);
    for (const ScannedTransaction& t : scanned)
        if (auto fault = transactionFault(path, t))
            return *fault;

    const std::vector<OfxTransaction> read =
        scanned.empty() ? std::vector<OfxTransaction>{} : libofxTransactions(path);
    Statement statement;
    statement.format = StatementFormat::Ofx;
    for (std::size_t i = 0; i < scanned.size(); ++i) {
        const ScannedTransaction& s = scanned[i];
        const QString fitId = s.values.value(QStringLiteral("FITID")).first;
        // libofx reads what the tags hold; one it passed over or read otherwise is a damaged file.
        if (i >= read.size() || read[i].fitId != fitId || !std::isfinite(read[i].amount))
            return refusal(path, s.line, statementtext::OfxUnread);
        const OfxTransaction& t = read[i];
        StatementLine line;
        line.fileLine = s.line;
        line.date = QDate::fromString(s.values.value(QStringLiteral("DTPOSTED")).first.left(8),
                                      QStringLiteral("yyyyMMdd"));
        // Rounding, not truncating: 19.99 * 100 may come out as 1998.999..., which llround makes
        // 1999.
        line.cents = std::llround(t.amount * 100);
        line.description = QStringList{t.name, t.memo}.join(QLatin1Char(' ')).simplified();
        line.reference = t.reference;
        // The identity rests on account and FITID, so the same transaction in a later download
        // gets the same identity.
        line.identity = QStringLiteral("OFX|%1|%2").arg(t.account, fitId);
        // Set on each transaction, so the last one's account is the statement's.
        statement.account = t.account;
        statement.lines.push_back(line);
    }
    return statement;
}

Result<Statement> readCsvStatement(const QString& path, const CsvMapping& mapping) {
    const auto bytes = readWholeFile(path);
    if (!bytes)
        return bytes.error();
    const QByteArrayList lines = fileLines(*bytes);
    // Strict reading with doubled quotes inside quoted items; a malformed line is a fault, not
    // guessed at.
    Dialect dialect{.separator = mapping.separator,
                    .innerQuote = Dialect::InnerQuote::Doubled,
                    .reading = Dialect::Reading::Strict};
    auto itemsOf = [&](int index, QString& fault) -> std::optional<QStringList> {
        DelimitedParse parse = splitItems(dialect, foreignText(lines[index]));
        if (parse.fault) {
            fault = statementtext::BadCsvLine.arg(*parse.fault);
            return std::nullopt;
        }
        return parse.items;
    };

    QString fault;
    QStringList captions;
    int first = 0;
    // The caption line is taken only when the mapping says the file has one; data lines keep their
    // file numbering.
    if (mapping.captions && !lines.isEmpty()) {
        const auto items = itemsOf(0, fault);
        if (!items)
            return refusal(path, 1, fault);
        captions = *items;
        first = 1;
    }
    const auto columns = columnsOf(mapping, captions, fault);
    if (!columns)
        return refusal(path, 1, fault);

    Statement statement;
    statement.format = StatementFormat::Csv;
    // A mapping with no account uses its own name as the account.
    statement.account = mapping.account.isEmpty() ? mapping.name : mapping.account;
    QHash<QString, int> occurrences;
    for (int i = first; i < lines.size(); ++i) {
        // Blank lines are skipped, but numbers still come from the file index.
        if (lines[i].trimmed().isEmpty())
            continue;
        const int number = i + 1;
        const auto items = itemsOf(i, fault);
        if (!items)
            return refusal(path, number, fault);
        // A line must reach the widest column: widest 4 (column 5) with 4 items is refused as "5"
        // against "4".
        if (columns->widest() >= items->size())
            return refusal(path, number,
                           statementtext::MissingColumn.arg(columns->widest() + 1).arg(items->size()));
        StatementLine line;
        line.fileLine = number;
        const QString dateText = items->value(columns->date).trimmed();
        const auto date = statementDate(dateText, mapping.dateOrder);
        if (!date)
            return refusal(
                path, number,
                statementtext::BadDate.arg(QStringLiteral("date"), dateText, orderName(mapping.dateOrder)));
        line.date = *date;
        const auto cents = lineCents(*items, *columns, mapping, fault);
        if (!cents)
            return refusal(path, number, fault);
        line.cents = *cents;
        if (columns->description >= 0)
            line.description = items->value(columns->description).simplified();
        if (columns->reference >= 0)
            line.reference = items->value(columns->reference).simplified();
        // Everything that tells a line apart: account, ISO date, cents, description and reference,
        // joined by '|'.
        const QString key = QStringList{statement.account, line.date.toString(Qt::ISODate),
                                        QString::number(line.cents), line.description, line.reference}
                                .join(QLatin1Char('|'));
        // Identical lines in one file are numbered 1, 2, ... in order, so each stays distinct and
        // the same file read again gives the same identities.
        line.identity = QStringLiteral("CSV|%1|%2").arg(key).arg(++occurrences[key]);
        statement.lines.push_back(line);
    }
    return statement;
}

// --- mappings --------------------------------------------------------------

QStringList CsvMapping::keys() {
    // Also the order the unknown-key message lists them in.
    return {kMappingKeyDate,
            QStringLiteral("amount"),
            QStringLiteral("credit"),
            QStringLiteral("debit"),
            QStringLiteral("description"),
            QStringLiteral("reference"),
            QStringLiteral("dates"),
            QStringLiteral("decimal"),
            QStringLiteral("separator"),
            QStringLiteral("captions"),
            QStringLiteral("account")};
}

// Column keys are written only when set; dates, decimal, separator and captions are always
// written, so set reads back the same mapping.
QStringList CsvMapping::settings() const {
    QStringList out;
    auto column = [&](const QString& key, const QString& value) {
        if (!value.isEmpty())
            out << key + QLatin1Char('=') + value;
    };
    column(kMappingKeyDate, date);
    column(QStringLiteral("amount"), amount);
    column(QStringLiteral("credit"), credit);
    column(QStringLiteral("debit"), debit);
    column(QStringLiteral("description"), description);
    column(QStringLiteral("reference"), reference);
    out << QStringLiteral("dates=") + orderName(dateOrder);
    out << QStringLiteral("decimal=") + (decimalComma ? QStringLiteral("comma") : QStringLiteral("point"));
    // Any separator other than semicolon, tab or pipe is written as comma.
    const QString sep = separator == QLatin1Char(';')    ? QStringLiteral("semicolon")
                        : separator == QLatin1Char('\t') ? QStringLiteral("tab")
                        : separator == QLatin1Char('|')  ? QStringLiteral("pipe")
                                                         : QStringLiteral("comma");
    out << QStringLiteral("separator=") + sep;
    out << QStringLiteral("captions=") + (captions ? QStringLiteral("yes") : QStringLiteral("no"));
    column(QStringLiteral("account"), account);
    return out;
}

// Returns empty when the setting is taken, else the message saying why not.
QString CsvMapping::set(const QString& rawKey, const QString& rawValue) {
    const QString key = rawKey.trimmed().toLower();
    const QString value = rawValue.trimmed();
    QString invalid = statementtext::MappingValueInvalid.arg(rawKey, rawValue);
    // Tabs and line breaks would break the tab-separated, one-mapping-a-line file.
    if (value.contains(QLatin1Char('\t')) || value.contains(QLatin1Char('\n')) ||
        value.contains(QLatin1Char('\r')))
        return invalid;
    if (QString refusal = notStorableMessage(key, value); !refusal.isEmpty())
        return refusal;
    // Column specs are kept as given; columnOf checks them only when a statement is read.
    const QHash<QString, QString*> columns{{kMappingKeyDate, &date},
                                           {QStringLiteral("amount"), &amount},
                                           {QStringLiteral("credit"), &credit},
                                           {QStringLiteral("debit"), &debit},
                                           {QStringLiteral("description"), &description},
                                           {QStringLiteral("reference"), &reference},
                                           {QStringLiteral("account"), &account}};
    if (const auto it = columns.find(key); it != columns.end()) {
        **it = value;
        return {};
    }
    if (key == QLatin1String("dates")) {
        // The date order is case-insensitive, unlike decimal and separator below.
        const QString v = value.toUpper();
        if (v == QLatin1String("DMY"))
            dateOrder = StatementDateOrder::DMY;
        else if (v == QLatin1String("MDY"))
            dateOrder = StatementDateOrder::MDY;
        else if (v == QLatin1String("YMD"))
            dateOrder = StatementDateOrder::YMD;
        else
            return invalid;
        return {};
    }
    if (key == QLatin1String("decimal")) {
        // Only lower-case "comma" or "point".
        if (value != QLatin1String("comma") && value != QLatin1String("point"))
            return invalid;
        decimalComma = value == QLatin1String("comma");
        return {};
    }
    if (key == QLatin1String("separator")) {
        static const QHash<QString, QChar> separators{
            {QStringLiteral("comma"), QLatin1Char(',')},     {QStringLiteral(","), QLatin1Char(',')},
            {QStringLiteral("semicolon"), QLatin1Char(';')}, {QStringLiteral(";"), QLatin1Char(';')},
            {QStringLiteral("tab"), QLatin1Char('\t')},      {QStringLiteral("pipe"), QLatin1Char('|')},
            {QStringLiteral("|"), QLatin1Char('|')}};
        if (!separators.contains(value))
            return invalid;
        separator = separators.value(value);
        return {};
    }
    if (key == QLatin1String("captions")) {
        if (!isYes(value) && value.compare(QLatin1String("no"), Qt::CaseInsensitive) != 0)
            return invalid;
        captions = isYes(value);
        return {};
    }
    // An unknown key's message lists every known key.
    return statementtext::MappingKeyUnknown.arg(rawKey, keys().join(QStringLiteral(", ")));
}

// Needs a date, and either an amount column or both credit and debit: amount alone or credit with
// debit passes, credit alone, debit alone, all three or none is refused.
QString CsvMapping::incomplete() const {
    if (date.isEmpty())
        return statementtext::MappingNeedsDate;
    const bool signedColumn = !amount.isEmpty();
    const bool twoColumns = !credit.isEmpty() && !debit.isEmpty();
    if (signedColumn == twoColumns || (!signedColumn && (credit.isEmpty() != debit.isEmpty())))
        return statementtext::MappingNeedsAmount;
    return {};
}

bool CsvMappings::isValidName(const QString& name) {
    // One to 40 letters, digits, spaces, dots, underscores or hyphens, and not only spaces.
    static const QRegularExpression valid(QStringLiteral("^[A-Za-z0-9 ._-]{1,40}$"));
    return valid.match(name).hasMatch() && !name.trimmed().isEmpty();
}

Result<std::vector<CsvMapping>> CsvMappings::all() const {
    const QString path = company_.file(files::BankMappings);
    std::vector<CsvMapping> mappings;
    // No mappings file yet means no mappings, not an error.
    if (!QFileInfo::exists(path))
        return mappings;
    const auto lines = readLines(path);
    if (!lines)
        return lines.error();
    for (const QString& line : *lines) {
        const QStringList parts = line.split(QLatin1Char('\t'));
        // A line with an empty name is skipped.
        if (parts.value(0).trimmed().isEmpty())
            continue;
        CsvMapping m;
        m.name = parts.first().trimmed();
        for (const QString& setting : parts.mid(1)) {
            const qsizetype eq = setting.indexOf(QLatin1Char('='));
            // A setting with no '=' or starting with '=' is ignored; any invalid one fails the
            // whole file.
            if (eq > 0 && !m.set(setting.left(eq), setting.mid(eq + 1)).isEmpty())
                return Error::of(
                    err::TypeMismatch, path,
                    statementtext::MappingValueInvalid.arg(setting.left(eq), setting.mid(eq + 1)));
        }
        mappings.push_back(m);
    }
    return mappings;
}

Result<CsvMapping> CsvMappings::find(const QString& name) const {
    auto mappings = all();
    if (!mappings)
        return mappings.error();
    // The first mapping whose name matches, trimmed and in any case; none is FileNotFound.
    for (const CsvMapping& m : *mappings)
        if (m.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0)
            return m;
    return Error::of(err::FileNotFound, {}, statementtext::MappingUnknown.arg(name.trimmed()));
}

Status CsvMappings::write(const std::vector<CsvMapping>& mappings) const {
    QStringList lines;
    for (const CsvMapping& m : mappings)
        lines << (QStringList{m.name} + m.settings()).join(QLatin1Char('\t'));
    // Written through the work file and kept in the given order.
    return writeLines(company_.file(files::BankMappings), company_.file(files::BankMappingsWork), lines);
}

Status CsvMappings::save(const CsvMapping& mapping) const {
    // Rereads inside changeCompany so a change made meanwhile is kept; a mapping of the same name
    // in any case is replaced in place, otherwise appended.
    return changeCompany(company_, [&]() -> Status {
        auto mappings = all();
        if (!mappings)
            return mappings.error();
        auto same = std::find_if(mappings->begin(), mappings->end(), [&](const CsvMapping& m) {
            return m.name.compare(mapping.name, Qt::CaseInsensitive) == 0;
        });
        if (same != mappings->end())
            *same = mapping;
        else
            mappings->push_back(mapping);
        return write(*mappings);
    });
}

Status CsvMappings::remove(const QString& name) const {
    return changeCompany(company_, [&]() -> Status {
        auto mappings = all();
        if (!mappings)
            return mappings.error();
        const auto before = mappings->size();
        std::erase_if(*mappings, [&](const CsvMapping& m) {
            return m.name.compare(name.trimmed(), Qt::CaseInsensitive) == 0;
        });
        // Nothing removed is an error, and the file is not rewritten.
        if (mappings->size() == before)
            return Error::of(err::FileNotFound, {}, statementtext::MappingUnknown.arg(name.trimmed()));
        return write(*mappings);
    });
}

} // namespace qv
