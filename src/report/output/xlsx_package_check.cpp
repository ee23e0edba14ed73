// Reading a spreadsheet's zip package back: is every part whole?
#include "report/output/xlsx_package_check.h"

#include <QByteArray>
#include <QFile>

#include <zlib.h>

#include <algorithm>
#include <cstdint>
#include <vector>

namespace vorda::report {
namespace {

// Record signatures of the zip format, compared with the first four bytes of each record read
// little-endian.
constexpr quint32 kEndSignature = 0x06054b50;
constexpr quint32 kZip64EndSignature = 0x06064b50;
constexpr quint32 kZip64LocatorSignature = 0x07064b50;
constexpr quint32 kEntrySignature = 0x02014b50;
constexpr quint32 kLocalSignature = 0x04034b50;
// The end record has 22 fixed bytes followed by a comment of at most 0xFFFF bytes, so the record
// starts within the file's last 22 + 0xFFFF bytes.
constexpr qsizetype kEndSize = 22;
constexpr qsizetype kLocatorSize = 20;
constexpr qsizetype kLongestComment = 0xFFFF;
// A 32-bit field holding this marker keeps its real value in the 64-bit records.
constexpr quint32 kInZip64Field = 0xFFFFFFFF;

// Little-endian fields of a byte block; reading past its end gives 0 and marks it.
class Fields {
public:
    explicit Fields(QByteArray bytes) : bytes_(std::move(bytes)) {}
    // The loop goes from the highest byte down, shifting each one in: bytes 34 12 read with size 2
    // give 0x1234.
    quint64 at(qsizetype offset, int size) {
        // The short flag, once set, stays set. A caller can read many fields and check `isShort`
        // once afterwards.
        if (offset < 0 || offset + size > bytes_.size()) {
            short_ = true;
            return 0;
        }
        quint64 value = 0;
        for (int i = size - 1; i >= 0; --i) value = value << 8 | quint8(bytes_[offset + i]);
        return value;
    }
    QByteArray slice(qsizetype offset, qsizetype size) {
        if (offset < 0 || size < 0 || offset + size > bytes_.size()) {
            short_ = true;
            return {};
        }
        return bytes_.mid(offset, size);
    }
    qsizetype size() const { return bytes_.size(); }
    bool isShort() const { return short_; }
    const QByteArray& bytes() const { return bytes_; }

private:
    QByteArray bytes_;
    bool short_ = false;
};

// One entry of the central directory, with sizes and offset widened so that 64-bit values fit.
struct Part {
    QByteArray name;
    int method = 0;
    quint32 crc = 0;
    quint64 packedSize = 0;
    quint64 size = 0;
    quint64 localHeader = 0;
};

// A failed seek or a read past the end gives fewer bytes, and the Fields reading them then marks
// itself short.
QByteArray readAt(QFile& file, quint64 offset, qint64 size) {
    if (!file.seek(qint64(offset))) return {};
    return file.read(size);
}

// Where the central directory starts and how many parts it lists; false when the file has no end record.
bool findDirectory(QFile& file, quint64* offset, quint64* count, quint64* size) {
    const qint64 length = file.size();
    // A file shorter than this window is read whole.
    const qint64 tailSize = std::min<qint64>(length, kEndSize + kLongestComment);
    Fields tail(readAt(file, quint64(length - tailSize), tailSize));
    // The scan runs backward from the last place a 22-byte record could start, so the record
    // nearest the file's end is taken.
    for (qsizetype at = tail.size() - kEndSize; at >= 0; --at) {
        if (tail.at(at, 4) != kEndSignature) continue;
        *count = tail.at(at + 10, 2);
        *size = tail.at(at + 12, 4);
        *offset = tail.at(at + 16, 4);
        // Neither field holds its marker, so the 32-bit values are the real ones.
        if (*offset != kInZip64Field && *count != 0xFFFF) return true;
        // The 64-bit end record, found through its locator just before this one.
        const qint64 locatorAt = length - tailSize + at - kLocatorSize;
        // The start is clamped so that no negative offset is sought; a locator that would start
        // before the file is rejected on the next line.
        Fields locator(readAt(file, quint64(std::max<qint64>(locatorAt, 0)), kLocatorSize));
        if (locatorAt < 0 || locator.at(0, 4) != kZip64LocatorSignature) return false;
        // The locator's bytes 8–15 give the 64-bit end record's offset. Its first 56 bytes reach
        // the directory offset field at 48.
        Fields end(readAt(file, locator.at(8, 8), 56));
        if (end.at(0, 4) != kZip64EndSignature || end.isShort()) return false;
        *count = end.at(32, 8);
        *size = end.at(40, 8);
        *offset = end.at(48, 8);
        return true;
    }
    return false;
}

// The parts the central directory lists; false when it is cut or malformed.
bool readDirectory(QFile& file, std::vector<Part>* parts) {
    quint64 offset = 0, count = 0, size = 0;
    // A directory that ends past the file's end means the file was cut.
    if (!findDirectory(file, &offset, &count, &size) || offset + size > quint64(file.size())) return false;
    Fields directory(readAt(file, offset, qint64(size)));
    qsizetype at = 0;
    // Each entry is 46 fixed bytes, then its name, extra field and comment, which are read at
    // fixed offsets from `at`.
    for (quint64 i = 0; i < count; ++i) {
        // A read past the directory's end gives 0, which also fails this test.
        if (directory.at(at, 4) != kEntrySignature) return false;
        Part part;
        part.method = int(directory.at(at + 10, 2));
        part.crc = quint32(directory.at(at + 16, 4));
        part.packedSize = directory.at(at + 20, 4);
        part.size = directory.at(at + 24, 4);
        const qsizetype nameLength = qsizetype(directory.at(at + 28, 2));
        const qsizetype extraLength = qsizetype(directory.at(at + 30, 2));
        const qsizetype commentLength = qsizetype(directory.at(at + 32, 2));
        part.localHeader = directory.at(at + 42, 4);
        part.name = directory.slice(at + 46, nameLength);
        // The 64-bit sizes and offset, in this order, for the fields that hold their marker.
        Fields extra(directory.slice(at + 46 + nameLength, extraLength));
        // The extra field is a series of blocks: a 2-byte id, a 2-byte length, then that many
        // bytes.
        for (qsizetype e = 0; e + 4 <= extra.size();) {
            const quint64 id = extra.at(e, 2);
            const qsizetype length = qsizetype(extra.at(e + 2, 2));
            // Block 1 holds 64-bit values only for the fields that hold the marker, so `field`
            // advances only past the values actually present.
            if (id == 0x0001) {
                qsizetype field = e + 4;
                for (quint64* value : {&part.size, &part.packedSize, &part.localHeader}) {
                    if (*value != kInZip64Field) continue;
                    *value = extra.at(field, 8);
                    field += 8;
                }
            }
            e += 4 + length;
        }
        // One check covers every read of this entry, because both short flags are sticky.
        if (directory.isShort() || extra.isShort()) return false;
        parts->push_back(part);
        // With a 20-byte name and no extra field or comment, the next entry starts 66 bytes on.
        at += 46 + nameLength + extraLength + commentLength;
    }
    return true;
}

// The root element's name, from the start of an XML part ("worksheet" for "<?xml ...?><worksheet ...>").
QByteArray rootName(const QByteArray& head) {
    for (qsizetype at = head.indexOf('<'); at >= 0; at = head.indexOf('<', at + 1)) {
        // A '<' at the end of `head` counts as a declaration and is skipped, as are `<?` and `<!`.
        const char next = at + 1 < head.size() ? head[at + 1] : '?';
        if (next == '?' || next == '!') continue;
        qsizetype end = at + 1;
        while (end < head.size() && !QByteArrayView(" \t\r\n/>").contains(head[end])) ++end;
        return head.mid(at + 1, end - at - 1);
    }
    return {};
}

// Whether an XML part ends as it must: with its root's closing tag, or with
// the root's own start tag when that one closes itself.
bool endsWhole(const QByteArray& head, const QByteArray& tail) {
    const QByteArray root = rootName(head);
    // A part whose root is not within its first bytes counts as not whole.
    if (root.isEmpty()) return false;
    const QByteArray last = tail.trimmed();
    // For root "worksheet" the trimmed tail must end in `</worksheet>`.
    if (last.endsWith("</" + root + '>')) return true;
    const qsizetype start = head.indexOf('<' + root);
    const qsizetype close = head.indexOf('>', start);
    // The whole part must be the one self-closing root tag, with nothing after its '>', as in
    // `<?xml ...?><Types/>`. `close > 0` keeps `head[close - 1]` in range.
    return close > 0 && head[close - 1] == '/' && head.trimmed().size() == close + 1 && last.endsWith("/>");
}

// Inflates one part, checking its size, CRC and, for XML, its end.
QString partFault(QFile& file, const Part& part) {
    const QString name = QString::fromUtf8(part.name);
    // The local header has 30 fixed bytes. Its own name and extra lengths, which may differ from
    // the directory's, fix where the data starts.
    Fields local(readAt(file, part.localHeader, 30));
    if (local.at(0, 4) != kLocalSignature || local.isShort())
        return QStringLiteral("a parte \"%1\" não está no arquivo").arg(name);
    const quint64 dataAt = part.localHeader + 30 + local.at(26, 2) + local.at(28, 2);
    // The packed bytes must lie wholly inside the file.
    if (!file.seek(qint64(dataAt)) || dataAt + part.packedSize > quint64(file.size()))
        return QStringLiteral("a parte \"%1\" está cortada").arg(name);
    if (part.method != 0 && part.method != Z_DEFLATED)
        return QStringLiteral("a parte \"%1\" tem uma compressão desconhecida").arg(name);

    z_stream stream{};
    // Negative window bits select raw deflate, with no zlib header, as zip entries hold it.
    if (part.method == Z_DEFLATED && inflateInit2(&stream, -MAX_WBITS) != Z_OK)
        return QStringLiteral("sem memória para ler a planilha gravada");
    constexpr qint64 kChunk = 64 * 1024;
    // Only the first and last 512 inflated bytes are kept, which is enough for the root-tag
    // checks.
    constexpr qsizetype kKept = 512;
    QByteArray head, tail, out(kChunk, Qt::Uninitialized);
    uLong crc = crc32(0, nullptr, 0);
    quint64 size = 0, left = part.packedSize;
    int status = Z_OK;
    // Take 700 bytes at once: `head` keeps the first 512, and `tail` trims to the last 512.
    const auto take = [&](const char* bytes, qsizetype count) {
        crc = crc32(crc, reinterpret_cast<const Bytef*>(bytes), uInt(count));
        size += quint64(count);
        if (head.size() < kKept) head.append(bytes, std::min(count, kKept - head.size()));
        tail.append(bytes, count);
        if (tail.size() > kKept) tail.remove(0, tail.size() - kKept);
    };
    while (left > 0 && status != Z_STREAM_END) {
        const QByteArray in = file.read(std::min<qint64>(kChunk, qint64(left)));
        // The file ended before `packedSize` bytes were read; `left` stays above zero and the part
        // is judged damaged.
        if (in.isEmpty()) break;
        left -= quint64(in.size());
        // Stored data is its own content.
        if (part.method == 0) {
            take(in.constData(), in.size());
            continue;
        }
        stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(in.constData()));
        stream.avail_in = uInt(in.size());
        // A full output buffer may leave more output waiting, with or without input left.
        do {
            stream.next_out = reinterpret_cast<Bytef*>(out.data());
            stream.avail_out = uInt(out.size());
            status = inflate(&stream, Z_NO_FLUSH);
            take(out.constData(), out.size() - qsizetype(stream.avail_out));
        } while (status == Z_OK && (stream.avail_in > 0 || stream.avail_out == 0));
        if (status == Z_BUF_ERROR && stream.avail_in == 0) status = Z_OK;  // it needs the next chunk
        // Data or memory errors end the read; `status` then fails the completeness test.
        if (status != Z_OK && status != Z_STREAM_END) break;
    }
    if (part.method == Z_DEFLATED) inflateEnd(&stream);
    // Stored data is complete once every packed byte has been read; deflated data is complete only
    // at its end marker.
    const bool complete = part.method == 0 ? left == 0 : status == Z_STREAM_END;
    if (!complete || size != part.size || quint32(crc) != part.crc)
        return QStringLiteral("a parte \"%1\" está danificada").arg(name);
    // Only XML and relationship parts are checked for their end; other parts are judged by size
    // and CRC alone.
    if ((name.endsWith(QLatin1String(".xml")) || name.endsWith(QLatin1String(".rels"))) && !endsWhole(head, tail))
        return QStringLiteral("a parte \"%1\" está incompleta").arg(name);
    return {};
}

} // namespace

QString xlsxPackageFault(const QString& path) {
    QFile file(path);
    // An unopenable file returns Qt's own error text.
    if (!file.open(QIODevice::ReadOnly)) return file.errorString();
    std::vector<Part> parts;
    // An empty directory counts as incomplete, since a spreadsheet always has parts.
    if (!readDirectory(file, &parts) || parts.empty()) return QStringLiteral("o índice do arquivo está incompleto");
    // The first faulty part's message is returned, and later parts are not read.
    for (const Part& part : parts)
        if (QString fault = partFault(file, part); !fault.isEmpty()) return fault;
    return {};
}

} // namespace vorda::report
