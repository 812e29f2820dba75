/*
 * Works out whether a foreign text file is UTF-8 or Windows-1252, then reads its lines one by one.
 * foreignEncodingOf streams the whole file through one UTF-8 decoder, and decodeForeignLine
 * decodes each line as that choice says. TextLineReader keeps a window of the file in buffer_,
 * starting at bufferStart_ with at_ as its read point. next() consumes the window and fill()
 * slides it forward, while seek() either moves within the window or starts reading again at the
 * offset.
 */
#include "store/Csv.h"

#include "store/Cp1252.h"
#include "store/FileOps.h"

#include <QStringDecoder>

#include <algorithm>
#include <vector>

namespace qv {

namespace {

// The first read after opening or a seek is 4096 bytes, and each later fill doubles up to 1 MiB,
// which is also the block size of foreignEncodingOf.
constexpr qsizetype kFirstFill = 4096;
constexpr qsizetype kLargestFill = 1 << 20;

bool hasNonAscii(QByteArrayView bytes) {
    for (char c : bytes)
        if (static_cast<unsigned char>(c) >= 0x80)
            return true;
    return false;
}

} // namespace

QString encodingName(TextEncoding encoding) {
    return encoding == TextEncoding::Utf8 ? QStringLiteral("UTF-8") : QStringLiteral("Windows-1252");
}

Result<ForeignEncoding> foreignEncodingOf(const QString& path) {
    static const QByteArray bom("\xEF\xBB\xBF");
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return fileError(path, false);
    ForeignEncoding out;
    bool nonAscii = false;
    // One decoder across the blocks, so a character split between two is whole again.
    QStringDecoder utf8(QStringDecoder::Utf8);
    QByteArray block(kLargestFill, Qt::Uninitialized);
    std::vector<QChar> decoded;
    // The loop ends at the first UTF-8 error, because the file is then Windows-1252 whatever
    // follows.
    for (bool first = true; !utf8.hasError(); first = false) {
        const qint64 got = file.read(block.data(), block.size());
        if (got < 0)
            return Error::of(err::PathFileAccess, path, file.errorString());
        QByteArrayView bytes(block.constData(), got);
        if (first && bytes.startsWith(bom)) {
            out.byteOrderMark = true;
            bytes = bytes.sliced(bom.size());
        }
        // A line end after the last block shows up a character the file leaves unfinished.
        if (got == 0)
            bytes = "\n";
        nonAscii = nonAscii || hasNonAscii(bytes);
        // The decoded characters are never used; only the decoder's error state matters, and
        // requiredSpace leaves room for this block plus any bytes still held from the last one.
        decoded.resize(std::size_t(utf8.requiredSpace(bytes.size())));
        utf8.appendToBuffer(decoded.data(), bytes);
        if (got == 0)
            break;
    }
    // Plain ASCII stays Windows-1252, since both encodings read it alike: a file holding only
    // "abc" gives Windows-1252.
    if ((out.byteOrderMark || nonAscii) && !utf8.hasError())
        out.encoding = TextEncoding::Utf8;
    return out;
}

QString decodeForeignLine(const QByteArray& bytes, const ForeignEncoding& encoding, bool firstLine) {
    if (encoding.encoding == TextEncoding::Windows1252)
        return fromCp1252(bytes);
    QByteArrayView view(bytes);
    // Only the first line can carry the mark, which is 3 bytes in UTF-8.
    if (firstLine && encoding.byteOrderMark && view.size() >= 3)
        view = view.sliced(3);
    // Only the beginning of the whole text drops a byte-order mark.
    const auto flags = firstLine ? QStringDecoder::Flag::Stateless
                                 : QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom;
    // For later lines, ConvertInitialBom keeps leading EF BB BF bytes as the character U+FEFF
    // instead of dropping them.
    QStringDecoder utf8(QStringDecoder::Utf8, flags);
    return utf8.decode(view);
}

TextLineReader::TextLineReader(QString path, qsizetype longest)
    : path_(std::move(path)), longest_(longest), file_(path_) {}

Status TextLineReader::open() {
    if (!file_.open(QIODevice::ReadOnly | QIODevice::Unbuffered))
        return fileError(path_, false);
    return {};
}

// Reads on after the buffer: small after a seek, as a seek may want only one
// line, then twice as much each time up to a large block.
bool TextLineReader::fill() {
    // Every byte of the old buffer has been consumed when fill runs, so the window starts just
    // past it.
    bufferStart_ += buffer_.size();
    at_ = 0;
    fillSize_ = fillSize_ == 0 ? kFirstFill : std::min(fillSize_ * 2, kLargestFill);
    buffer_.resize(fillSize_);
    const qint64 got = file_.read(buffer_.data(), fillSize_);
    // A failed read leaves the buffer empty and sets status_, so every later next() returns
    // nothing.
    buffer_.resize(std::max<qint64>(got, 0));
    if (got < 0)
        status_ = Error::of(err::PathFileAccess, path_, file_.errorString());
    return got > 0;
}

// Every byte counts toward length, but bytes keeps at most longest_. With longest 10, pieces of 6
// and then 6 give length 12, 10 bytes kept, and cut true.
void TextLineReader::take(TextLine& line, qsizetype from, qsizetype to) const {
    const qsizetype size = to - from;
    const qsizetype room = longest_ - line.bytes.size();
    line.length += size;
    line.cut = line.cut || size > room;
    line.bytes.append(buffer_.constData() + from, std::min(size, room));
}

std::optional<TextLine> TextLineReader::next() {
    if (!status_ || (at_ >= buffer_.size() && !fill()))
        return std::nullopt;
    TextLine line;
    line.number = ++number_;
    line.offset = bufferStart_ + at_;
    // A line can span several fills, and each pass takes the bytes up to the next CR or LF, or up
    // to the buffer's end.
    while (true) {
        const char* begin = buffer_.constData();
        const char* end =
            std::find_if(begin + at_, begin + buffer_.size(), [](char c) { return c == '\r' || c == '\n'; });
        const qsizetype stop = end - begin;
        take(line, at_, stop);
        at_ = stop;
        if (stop < buffer_.size()) {
            const bool cr = buffer_.at(at_++) == '\r';
            // CR LF is one line end, and its LF may lie in the next fill, so the buffer is
            // refilled to look; a lone CR ends the line by itself.
            if (cr && (at_ < buffer_.size() || fill()) && buffer_.at(at_) == '\n')
                ++at_;
            break;
        }
        if (!fill())
            break;
    }
    // A read failure in the middle of a line drops the partial line.
    if (!status_)
        return std::nullopt;
    return line;
}

Status TextLineReader::seek(qint64 offset, int number) {
    // One less, so the next() that follows numbers the line `number`.
    number_ = number - 1;
    // An offset inside the loaded window, its end included, only moves at_ and keeps the bytes.
    if (offset >= bufferStart_ && offset <= bufferStart_ + buffer_.size()) {
        at_ = offset - bufferStart_;
        return {};
    }
    if (!file_.seek(offset)) {
        status_ = Error::of(err::PathFileAccess, path_, file_.errorString());
        return status_;
    }
    bufferStart_ = offset;
    buffer_.clear();
    at_ = 0;
    // Zero makes the next fill start small again, at 4096 bytes.
    fillSize_ = 0;
    return {};
}

} // namespace qv
