#pragma once

// Delimited text: the items of a line parted by a separator, text items in
// double quotes so that a separator inside one never splits it. Every file of
// delimited text the program reads or writes has its dialect below, named
// after where it is used; the lines are read and written only through
// joinItems() and splitItems().

#include <QChar>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

#include <optional>

namespace qv {

// How one kind of delimited line is written and read.
struct Dialect {
    // When a written item goes in double quotes.
    enum class Quoting {
        Always,     // every item (but one given as bare, a number)
        WhenNeeded, // an item holding the separator, a leading quote or surrounding blanks
        Never,      // every item is written as it is
    };
    // What becomes of a double quote inside a written item.
    enum class InnerQuote {
        Doubled,    // written twice; read back as one
        Verbatim,   // written as it is; read back, it ends the item
        Apostrophe, // written as an apostrophe
        Bare,       // the item is written without quotes, whatever Quoting says
    };
    // How a quoted item is read.
    enum class Reading {
        Strict,     // a missing closing quote, or text after it, is a fault
        Lenient,    // the next quote (or the line end) closes it; text after it is dropped
        WholeQuote, // only quotes around the whole item count; anything else reads as written
        NoQuotes,   // quotes are text like any other
    };

    QChar separator = QLatin1Char(',');
    bool onePerLine = false; // the whole line is one item, separators and all
    Quoting quoting = Quoting::Always;
    InnerQuote innerQuote = InnerQuote::Verbatim;
    bool lineBreaksAsSpaces = false; // a CR LF, CR or LF inside an item is written as one space
    Reading reading = Reading::Lenient;
    // Spaces before an item, and blanks around an unquoted one, are dropped on reading.
    bool trimmed = true;
};

namespace dialect {

// Exported property and tenant lists and the lists imported back: every item
// quoted, an inner quote doubled (RFC 4180); a line that does not read is refused.
inline constexpr Dialect ExportCsv{.innerQuote = Dialect::InnerQuote::Doubled,
                                   .reading = Dialect::Reading::Strict};

// Settings and list files ("a","b" lines: paytocodes.dat, expcodes.dat,
// DefaultBillHeadings.lst, DescTotals.lst): text quoted as it is, numbers bare.
inline constexpr Dialect ListFile{};

// The global bill message (Global.dat): one quoted item on one line, a
// quote in the message becomes an apostrophe and a line break a space.
inline constexpr Dialect GlobalMessage{.innerQuote = Dialect::InnerQuote::Apostrophe,
                                       .lineBreaksAsSpaces = true};

// A comment typed into a box: commas part its fragments, and a fragment in
// double quotes may hold commas (line ends part them before this).
inline constexpr Dialect CommentBox{};

// comments.dat: a tenant code line, quoted when it holds a comma, a leading
// quote or surrounding blanks but never when it holds a quote, and read as
// one item...
inline constexpr Dialect TenantCommentCode{.onePerLine = true,
                                           .quoting = Dialect::Quoting::WhenNeeded,
                                           .innerQuote = Dialect::InnerQuote::Bare,
                                           .reading = Dialect::Reading::WholeQuote};
// ...then a fragment line written the same way, whose commas part fragments on reading.
inline constexpr Dialect TenantCommentFragments{.quoting = Dialect::Quoting::WhenNeeded,
                                                .innerQuote = Dialect::InnerQuote::Bare};

// RentalComments.dat: a property name line, as it is...
inline constexpr Dialect RentalCommentName{
    .onePerLine = true, .quoting = Dialect::Quoting::Never, .reading = Dialect::Reading::NoQuotes};
// ...then one fragment, written as it is; some other programs quote it.
inline constexpr Dialect RentalCommentFragment{.onePerLine = true, .quoting = Dialect::Quoting::Never};

} // namespace dialect

// One item of a line to write: text goes as the dialect says, a number bare.
struct DelimitedItem {
    QString text;
    bool quoted = true;

    static DelimitedItem str(const QString& s) { return {s, true}; }
    static DelimitedItem number(double v);
    static DelimitedItem number(float v);
};

// One line of items, without a line end.
QString joinItems(const Dialect& dialect, const QList<DelimitedItem>& items);
QString joinItems(const Dialect& dialect, const QStringList& items);

// The items of one line (or of one record, whose quoted items hold its line
// breaks); a dialect read strictly gives the reason instead when the line does
// not read.
struct [[nodiscard]] DelimitedParse {
    QStringList items;
    std::optional<QString> fault; // "item 2 has no closing quote", ...
};
DelimitedParse splitItems(const Dialect& dialect, const QString& line);

// Why item `number` (from 1) of a line read strictly does not read.
QString noClosingQuote(int number);

// Where a record ends when its text is read a line at a time: a line break
// inside a quoted item belongs to the item (RFC 4180), any other ends the
// record. Only a dialect that reads its quotes strictly or leniently, several
// items to a line, lets a quoted item run on; in any other each line is a record.
class RecordEnd {
public:
    explicit RecordEnd(const Dialect& dialect) : d_(dialect) {}

    // Reads the next line of the record, without its line end; true when
    // the record ends with it, false when a quoted item runs on past it.
    bool endsWith(QStringView line);
    // The item (from 1) whose quote is still open, and the line of the record
    // (from 0) where it opened.
    int openItem() const { return item_; }
    int openLine() const { return openLine_; }

private:
    enum class State { ItemStart, Unquoted, Quoted, AfterQuote };
    void read(QStringView line, qsizetype& i);

    const Dialect& d_;
    State state_ = State::ItemStart;
    int item_ = 1;
    int line_ = 0;
    int openLine_ = 0;
};

// The first (for a one-per-line dialect the only) item of a line.
inline QString firstItem(const Dialect& dialect, const QString& line) {
    return splitItems(dialect, line).items.value(0);
}

// Settings and list files, the dialect most files use.
inline QString formatDelimitedLine(const QList<DelimitedItem>& items) {
    return joinItems(dialect::ListFile, items);
}
inline QStringList parseDelimitedLine(const QString& line) {
    return splitItems(dialect::ListFile, line).items;
}

} // namespace qv
