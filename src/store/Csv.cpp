#include "store/Csv.h"

#include "store/Cp1252.h"

#include <QStringDecoder>

namespace qv {

namespace {

const QChar kQuote = QLatin1Char('"');
const QChar kComma = QLatin1Char(',');

qsizetype skipSpaces(const QString& line, qsizetype i) {
    while (i < line.size() && line.at(i) == QLatin1Char(' '))
        ++i;
    return i;
}

bool hasNonAscii(const QByteArray& bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

QString csvLine(const QStringList& items) {
    QStringList quoted;
    quoted.reserve(items.size());
    for (QString item : items)
        quoted << kQuote + item.replace(kQuote, QStringLiteral("\"\"")) + kQuote;
    return quoted.join(kComma);
}

CsvParse parseCsvLine(const QString& line) {
    CsvParse out;
    const qsizetype n = line.size();
    qsizetype i = 0;
    while (true) {
        const int number = int(out.items.size()) + 1;
        i = skipSpaces(line, i);
        QString item;
        if (i < n && line.at(i) == kQuote) {
            for (++i;; ++i) {
                if (i >= n) {
                    out.fault = QStringLiteral("item %1 has no closing quote").arg(number);
                    return out;
                }
                if (line.at(i) != kQuote) {
                    item += line.at(i);
                } else if (i + 1 < n && line.at(i + 1) == kQuote) {
                    item += kQuote;
                    ++i;
                } else {
                    break;
                }
            }
            i = skipSpaces(line, i + 1);
            if (i < n && line.at(i) != kComma) {
                out.fault = QStringLiteral("item %1 has text after its closing quote").arg(number);
                return out;
            }
        } else {
            const qsizetype comma = line.indexOf(kComma, i);
            const qsizetype end = comma < 0 ? n : comma;
            item = line.mid(i, end - i).trimmed();
            i = end;
        }
        out.items << item;
        if (i >= n)
            return out;
        ++i; // the comma
    }
}

QString encodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

DecodedText decodeForeignText(const QByteArray& bytes) {
    static const QByteArray bom("\xEF\xBB\xBF");
    const QByteArray body = bytes.startsWith(bom) ? bytes.mid(bom.size()) : bytes;
    if (body.size() < bytes.size() || hasNonAscii(body)) {
        QStringDecoder utf8(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        QString text = utf8.decode(body);
        if (!utf8.hasError())
            return {text, TextEncoding::Utf8};
    }
    return {fromCp1252(bytes), TextEncoding::Windows1252};
}

QStringList textLines(const QString& text) {
    QStringList lines;
    const qsizetype n = text.size();
    qsizetype start = 0;
    for (qsizetype i = 0; i < n; ++i) {
        const QChar c = text.at(i);
        if (c != QLatin1Char('\r') && c != QLatin1Char('\n'))
            continue;
        lines << text.mid(start, i - start);
        if (c == QLatin1Char('\r') && i + 1 < n && text.at(i + 1) == QLatin1Char('\n'))
            ++i;
        start = i + 1;
    }
    if (start < n)
        lines << text.mid(start);
    return lines;
}

} // namespace qv
