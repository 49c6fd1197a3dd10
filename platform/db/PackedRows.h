#pragma once
// Rows of a result packed one after the other in large blocks, for the long results of the reports:
// a text is kept as UTF-8 with its length, a whole number in as few bytes as it needs, and no value
// carries a QVariant of its own, so a row costs a fraction of a row of QVariants. A value is read back
// alone, of the same kind and content as it was packed.
#include <QByteArray>
#include <QVariant>
#include <QVector>
#include <cstdint>
#include <memory>
#include <vector>

namespace qrv::db {

class PackedRows {
public:
    // Adds a row of `count` values.
    void append(const QVariant* values, int count);
    // Gives back the room the last block has left, once every row is in (more rows may follow all
    // the same).
    void squeeze();
    // The value of `column` in row `row` (both from 0; within the rows and the row's width): only
    // that value is unpacked, the ones before it skipped.
    QVariant value(int row, int column) const;

    int size() const { return static_cast<int>(m_rows.size()); }
    bool empty() const { return m_rows.empty(); }
    void clear();
    // The bytes the rows take, their index included.
    std::size_t bytesHeld() const;

private:
    struct Block {
        std::unique_ptr<char[]> data;
        std::size_t capacity = 0;
        std::size_t used = 0;
    };
    struct Place {
        std::uint32_t block;
        std::uint32_t offset;
    };

    std::vector<Block> m_blocks;
    std::vector<Place> m_rows;
    std::vector<QVariant> m_others;  // values of a kind with no packed form, by index
    QByteArray m_scratch;            // the row being packed
};

}  // namespace qrv::db
