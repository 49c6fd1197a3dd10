/*
 * Encodes rows of QVariants as bytes and decodes single values from them on demand. append()
 * writes the row's width and then, for each value, a tag byte and its payload into m_scratch,
 * copies the finished row into a block and notes its block and offset in m_rows. value() starts
 * from that place and walks the tags up to the wanted column. Kinds without a packed form go whole
 * into m_others, the row keeping only their index.
 */
#include "platform/db/PackedRows.h"

#include <algorithm>
#include <cstring>

namespace qrv::db {

namespace {

// The kind of each packed value, in the byte before it.
enum Tag : unsigned char {
    // A kind added here needs its branch in both append() and value(): a payload that value() does
    // not step over would make it read the following columns from the wrong byte.
    Invalid,     // QVariant()
    Text,        // length, UTF-8 bytes
    NullText,    // a QString that is null
    LongLong,    // zigzag varint
    Int,         // zigzag varint
    Double,      // 8 bytes
    True,
    False,
    Bytes,       // length, bytes
    Other,       // index into the values kept aside
};

// Blocks grow from the first, small, to the largest, so a short result takes little.
constexpr std::size_t kFirstBlockBytes = 16 << 10;
constexpr std::size_t kLargestBlockBytes = 1 << 20;

// Seven bits a byte, the lowest first, the high bit set while more follow: 300 becomes 0xAC 0x02,
// and anything under 128 takes one byte.
void putVarint(QByteArray& out, quint64 v) {
    while (v >= 0x80) {
        out.append(static_cast<char>((v & 0x7f) | 0x80));
        v >>= 7;
    }
    out.append(static_cast<char>(v));
}

quint64 getVarint(const char*& p) {
    quint64 v = 0;
    for (int shift = 0;; shift += 7) {
        const auto byte = static_cast<unsigned char>(*p++);
        v |= static_cast<quint64>(byte & 0x7f) << shift;
        if (!(byte & 0x80)) return v;
    }
}

// Numbers near zero get small codes whatever their sign: 0, -1, 1, -2 become 0, 1, 2, 3. Cast to
// unsigned directly, -1 would need ten varint bytes.
quint64 zigzag(qint64 v) { return (static_cast<quint64>(v) << 1) ^ static_cast<quint64>(v >> 63); }
qint64 unzigzag(quint64 v) { return static_cast<qint64>(v >> 1) ^ -static_cast<qint64>(v & 1); }

}  // namespace

// The row is built in m_scratch first, because its size must be known before a block is chosen: a
// row never spans two blocks.
void PackedRows::append(const QVariant* values, int count) {
    QByteArray& out = m_scratch;
    out.clear();
    putVarint(out, static_cast<quint64>(count));
    for (int i = 0; i < count; ++i) {
        const QVariant& v = values[i];
        if (!v.isValid()) {
            out.append(static_cast<char>(Invalid));
            continue;
        }
        // A null of a kind (not what the reads hand over, which is QVariant()) is kept as it is.
        const int type = v.isNull() ? QMetaType::UnknownType : v.typeId();
        switch (type) {
        case QMetaType::QString: {
            const QString s = v.toString();
            // In Qt 6 a QVariant holding a null QString is not itself null, so such a text arrives
            // here; its own tag keeps it apart from an empty one.
            if (s.isNull()) {
                out.append(static_cast<char>(NullText));
                break;
            }
            const QByteArray utf8 = s.toUtf8();
            out.append(static_cast<char>(Text));
            putVarint(out, static_cast<quint64>(utf8.size()));
            out.append(utf8);
            break;
        }
        case QMetaType::LongLong:
            out.append(static_cast<char>(LongLong));
            putVarint(out, zigzag(v.toLongLong()));
            break;
        case QMetaType::Int:
            out.append(static_cast<char>(Int));
            putVarint(out, zigzag(v.toInt()));
            break;
        case QMetaType::Double: {
            const double d = v.toDouble();
            out.append(static_cast<char>(Double));
            out.append(reinterpret_cast<const char*>(&d), sizeof d);
            break;
        }
        case QMetaType::Bool:
            out.append(static_cast<char>(v.toBool() ? True : False));
            break;
        case QMetaType::QByteArray: {
            const QByteArray b = v.toByteArray();
            out.append(static_cast<char>(Bytes));
            putVarint(out, static_cast<quint64>(b.size()));
            out.append(b);
            break;
        }
        default:
            out.append(static_cast<char>(Other));
            putVarint(out, m_others.size());
            m_others.push_back(v);
            break;
        }
    }
    const auto bytes = static_cast<std::size_t>(out.size());
    if (m_blocks.empty() || m_blocks.back().capacity - m_blocks.back().used < bytes) {
        // A row longer than a block has a block of its own.
        const std::size_t next = m_blocks.empty() ? kFirstBlockBytes : std::min(m_blocks.back().capacity * 2, kLargestBlockBytes);
        const std::size_t capacity = std::max(next, bytes);
        m_blocks.push_back({std::make_unique<char[]>(capacity), capacity, 0});
    }
    Block& block = m_blocks.back();
    std::memcpy(block.data.get() + block.used, out.constData(), bytes);
    // A place is a block number and an offset, not a pointer, so it stays right when squeeze()
    // moves the last block's bytes.
    m_rows.push_back({static_cast<std::uint32_t>(m_blocks.size() - 1), static_cast<std::uint32_t>(block.used)});
    block.used += bytes;
}

// A row appended afterwards finds the last block full and opens a new one, sized from the squeezed
// capacity.
void PackedRows::squeeze() {
    if (m_blocks.empty() || m_blocks.back().used == m_blocks.back().capacity) return;
    Block& last = m_blocks.back();
    auto data = std::make_unique<char[]>(last.used);
    std::memcpy(data.get(), last.data.get(), last.used);
    last.data = std::move(data);
    last.capacity = last.used;
    m_rows.shrink_to_fit();
}

QVariant PackedRows::value(int row, int column) const {
    const Place place = m_rows[static_cast<std::size_t>(row)];
    const char* p = m_blocks[place.block].data.get() + place.offset;
    // Read only to step over it: `column` is not compared with the width, so the caller must keep
    // within it.
    getVarint(p);  // the row's width
    for (int i = 0;; ++i) {
        const auto tag = static_cast<Tag>(*p++);
        const bool wanted = i == column;
        switch (tag) {
        case Invalid:
            if (wanted) return QVariant();
            break;
        case Text: {
            const auto n = static_cast<qsizetype>(getVarint(p));
            // An empty text comes back empty but not null, unlike NullText.
            if (wanted) return n == 0 ? QVariant(QString(QLatin1String(""))) : QVariant(QString::fromUtf8(p, n));
            p += n;
            break;
        }
        case NullText:
            if (wanted) return QVariant(QString());
            break;
        case LongLong: {
            const quint64 v = getVarint(p);
            if (wanted) return QVariant(unzigzag(v));
            break;
        }
        case Int: {
            const quint64 v = getVarint(p);
            if (wanted) return QVariant(static_cast<int>(unzigzag(v)));
            break;
        }
        case Double: {
            if (wanted) {
                double d;
                // The payload follows a tag byte and may lie at any address, so it is copied out,
                // not read through a double pointer.
                std::memcpy(&d, p, sizeof d);
                return QVariant(d);
            }
            p += sizeof(double);
            break;
        }
        case True:
            if (wanted) return QVariant(true);
            break;
        case False:
            if (wanted) return QVariant(false);
            break;
        case Bytes: {
            const auto n = static_cast<qsizetype>(getVarint(p));
            if (wanted) return QVariant(QByteArray(p, n));
            p += n;
            break;
        }
        case Other: {
            const quint64 at = getVarint(p);
            if (wanted) return m_others[static_cast<std::size_t>(at)];
            break;
        }
        }
    }
}

// Swapping with empty vectors returns their memory, where vector::clear() would keep the capacity.
void PackedRows::clear() {
    std::vector<Block>().swap(m_blocks);
    std::vector<Place>().swap(m_rows);
    std::vector<QVariant>().swap(m_others);
    m_scratch = QByteArray();
}

// Counts blocks by capacity, not by bytes used; what the values in m_others hold outside their
// QVariant is left out.
std::size_t PackedRows::bytesHeld() const {
    std::size_t bytes = m_rows.capacity() * sizeof(Place) + m_others.capacity() * sizeof(QVariant);
    for (const Block& b : m_blocks) bytes += b.capacity;
    return bytes;
}

}  // namespace qrv::db
