/*
 * Writes and reads lines of delimited items under a Dialect. joinItems passes each item through
 * written(), which handles line breaks, decides on quotes and treats inner quotes, then joins the
 * results with the separator. splitItems hands the line to a single-use ItemReader that moves one
 * index across it, choosing a quoted or unquoted read for each item and recording a fault for
 * strict dialects. RecordEnd follows the same quote rules one character at a time over successive
 * lines and keeps its state between calls, so a caller learns when a quoted item spans a line
 * break.
 */
#include "store/DelimitedText.h"

#include "store/Numbers.h"

namespace qv {

namespace {

const QChar kQuote = QLatin1Char('"');

using Quoting = Dialect::Quoting;
using InnerQuote = Dialect::InnerQuote;
using Reading = Dialect::Reading;

QString lineBreaksAsSpaces(QString text) {
    // CR LF is replaced first so it becomes one space rather than two: "a\r\nb\nc" gives "a b c".
    text.replace(QLatin1String("\r\n"), QLatin1String(" "));
    for (QChar& ch : text)
        if (ch == QLatin1Char('\r') || ch == QLatin1Char('\n'))
            ch = QLatin1Char(' ');
    return text;
}

bool needsQuotes(const Dialect& d, const QString& text) {
    switch (d.quoting) {
    case Quoting::Always:
        return true;
    case Quoting::Never:
        return false;
    case Quoting::WhenNeeded:
        // For example, "a,b", " x" and "\"x" are quoted, while "x" is not.
        return text.contains(d.separator) || text != text.trimmed() || text.startsWith(kQuote);
    }
    // Reached only by a value outside the listed enumerators.
    return true;
}

QString written(const Dialect& d, const DelimitedItem& item) {
    QString text = d.lineBreaksAsSpaces ? lineBreaksAsSpaces(item.text) : item.text;
    // An item marked unquoted, such as a number, is never quoted, even under Always.
    if (!item.quoted || !needsQuotes(d, text))
        return text;
    switch (d.innerQuote) {
    case InnerQuote::Doubled:
        // a"b is written as "a""b".
        text.replace(kQuote, QStringLiteral("\"\""));
        break;
    case InnerQuote::Apostrophe:
        text.replace(kQuote, QLatin1Char('\''));
        break;
    case InnerQuote::Bare:
        // Under Bare, an item holding a quote is written without quotes whatever Quoting says; one
        // without a quote is quoted as usual.
        if (text.contains(kQuote))
            return text;
        break;
    case InnerQuote::Verbatim:
        break;
    }
    return kQuote + text + kQuote;
}

// Reads one line's items in the dialect.
class ItemReader {
public:
    ItemReader(const Dialect& d, const QString& line)
        : d_(d), line_(d.onePerLine && d.trimmed ? line.trimmed() : line), n_(line_.size()) {}

    // Each pass reads one item and, unless at the line end, steps over the separator. A trailing
    // separator therefore yields a final empty item ("a," gives "a" and ""), and an empty line
    // yields one empty item.
    DelimitedParse read() {
        while (true) {
            skipSpaces();
            const qsizetype begin = i_;
            // A quote opens a quoted item only as the first non-space character, and never under
            // NoQuotes.
            const bool quoted = i_ < n_ && line_.at(i_) == kQuote && d_.reading != Reading::NoQuotes;
            std::optional<QString> item = quoted ? quotedItem() : unquotedItem();
            if (out_.fault)
                return std::move(out_);
            if (!item) { // not quoted as a whole: the item reads as written
                // WholeQuote refused the quotes, so the item is reread from its start with the
                // quotes kept as text.
                i_ = begin;
                item = unquotedItem();
            }
            out_.items << *item;
            if (i_ >= n_)
                return std::move(out_);
            ++i_; // the separator
        }
    }

private:
    void skipSpaces() {
        // Only plain spaces are skipped here, not tabs.
        while (d_.trimmed && i_ < n_ && line_.at(i_) == QLatin1Char(' '))
            ++i_;
    }

    // Where the item that begins at i_ ends: the next separator or the line end.
    qsizetype endOfItem() const {
        if (d_.onePerLine)
            return n_;
        const qsizetype at = line_.indexOf(d_.separator, i_);
        return at < 0 ? n_ : at;
    }

    QString unquotedItem() {
        const qsizetype end = endOfItem();
        QString item = line_.mid(i_, end - i_);
        i_ = end;
        // Unlike skipSpaces, trimmed() drops all whitespace on both sides.
        return d_.trimmed ? item.trimmed() : item;
    }

    // The item in quotes that begins at i_; nothing when quotes do not
    // enclose it in a dialect that then reads it as written.
    std::optional<QString> quotedItem() {
        // One-based index of this item, used in fault messages.
        const int number = int(out_.items.size()) + 1;
        QString item;
        bool closed = false;
        // The loop starts past the opening quote. A doubled pair adds one quote; any other quote
        // closes the item and i_ moves past it. Without a close, i_ ends at n_, with separators
        // taken into the item.
        for (++i_; i_ < n_; ++i_) {
            if (line_.at(i_) != kQuote) {
                item += line_.at(i_);
            } else if (d_.innerQuote == InnerQuote::Doubled && i_ + 1 < n_ && line_.at(i_ + 1) == kQuote) {
                item += kQuote;
                ++i_;
            } else {
                closed = true;
                ++i_;
                break;
            }
        }
        switch (d_.reading) {
        case Reading::Strict:
            if (!closed) {
                out_.fault = noClosingQuote(number);
                // The item is returned, but read() sees the fault and stops at once.
                return item;
            }
            skipSpaces();
            if (i_ < n_ && (d_.onePerLine || line_.at(i_) != d_.separator))
                out_.fault = QStringLiteral("item %1 has text after its closing quote").arg(number);
            return item;
        case Reading::WholeQuote:
            // The closing quote must be directly followed by the separator or the line end, with
            // no spaces between. `"a"b` is refused and rereads as written.
            if (!closed || endOfItem() != i_)
                return std::nullopt;
            return item;
        case Reading::Lenient:
        case Reading::NoQuotes:
            break;
        }
        // Only Lenient reaches here. `"a"x,b` reads as "a" and "b", and an unclosed `"a,b` reads
        // as the single item "a,b".
        i_ = endOfItem(); // anything between the closing quote and the separator is dropped
        return item;
    }

    const Dialect& d_;
    const QString line_;
    const qsizetype n_;
    qsizetype i_ = 0;
    // read() moves this out, so each reader serves one line.
    DelimitedParse out_;
};

} // namespace

DelimitedItem DelimitedItem::number(double v) {
    return {shortestText(v), false};
}
DelimitedItem DelimitedItem::number(float v) {
    return {shortestText(v), false};
}

QString joinItems(const Dialect& dialect, const QList<DelimitedItem>& items) {
    QStringList parts;
    parts.reserve(items.size());
    for (const DelimitedItem& item : items)
        parts << written(dialect, item);
    // An empty list gives an empty line.
    return parts.join(dialect.separator);
}

QString joinItems(const Dialect& dialect, const QStringList& items) {
    QList<DelimitedItem> texts;
    texts.reserve(items.size());
    for (const QString& item : items)
        texts << DelimitedItem::str(item);
    return joinItems(dialect, texts);
}

DelimitedParse splitItems(const Dialect& dialect, const QString& line) {
    return ItemReader(dialect, line).read();
}

QString noClosingQuote(int number) {
    return QStringLiteral("item %1 has no closing quote").arg(number);
}

bool RecordEnd::endsWith(QStringView line) {
    // Only multi-item Strict or Lenient dialects let a quote span lines; any other dialect ends a
    // record on every line.
    const bool quotesRunOn =
        !d_.onePerLine && (d_.reading == Reading::Strict || d_.reading == Reading::Lenient);
    if (!quotesRunOn)
        return true;
    // read() may move i past a doubled quote, so the pair is not taken as a close and a reopen.
    for (qsizetype i = 0; i < line.size(); ++i)
        read(line, i);
    ++line_;
    // The record is still open, and the state, item and line counts carry into the next call. For
    // example, `a,"b` returns false with openItem 2 and openLine 0, and the next line `c",d`
    // closes the quote and returns true.
    if (state_ == State::Quoted)
        return false;
    // Resets for the next record; openLine_ keeps its old value, which matters only while a quote
    // is open.
    state_ = State::ItemStart;
    item_ = 1;
    line_ = 0;
    return true;
}

// Reads the character at `i` as ItemReader does, moving `i` past a doubled quote.
void RecordEnd::read(QStringView line, qsizetype& i) {
    const QChar ch = line.at(i);
    switch (state_) {
    case State::ItemStart:
        // Leading spaces are skipped only in a trimmed dialect, as ItemReader's skipSpaces does.
        if (d_.trimmed && ch == QLatin1Char(' '))
            return;
        if (ch == kQuote) {
            state_ = State::Quoted;
            openLine_ = line_;
            return;
        }
        // A first character that is not a quote falls through, so a separator here, as in ",,",
        // still counts as an empty item.
        state_ = State::Unquoted;
        [[fallthrough]];
    case State::Unquoted:
    case State::AfterQuote: // text after the closing quote: a fault or dropped, up to the separator
        if (ch == d_.separator) {
            state_ = State::ItemStart;
            ++item_;
        }
        return;
    case State::Quoted:
        if (ch != kQuote)
            return;
        // A doubled pair inside quotes is consumed whole; any other quote closes the item.
        if (d_.innerQuote == InnerQuote::Doubled && i + 1 < line.size() && line.at(i + 1) == kQuote)
            ++i;
        else
            state_ = State::AfterQuote;
        return;
    }
}

} // namespace qv
