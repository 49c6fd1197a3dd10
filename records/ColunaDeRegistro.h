#pragma once
// A column of a record, the one way this program describes one: the parameter of the write procedures
// that sets it, the table column it writes, its type, the width of a text and the form in which a write
// takes its value. Nothing of the data layer comes with it, so that the slip schema's generator reads
// the slip's columns too; records/Coluna.h builds a record's signature, writes and reader on it.
#include "platform/db/ParamType.h"

namespace qrv::registros {

// How a write takes a column's value from the parameter that sets it. Whatever the form, a flag is
// written 0 or 1 (Null as 0), money as the fixed-point type, and a Null parameter as Null.
enum class Forma : unsigned char {
    // As the records keep their fields: a text trimmed and cut to its width, a blank one as Null; a
    // number or a date as the parameter holds it.
    BrancoNulo,
    // As it was sent: a text trimmed and cut to its width, a blank one kept blank; a date read as a date
    // and time; a number as the parameter holds it.
    ComoVeio,
    // The key of another row: 0 or less, like Null, is none and is written Null.
    Chave,
};

struct Coluna {
    const char* parametro;  // "@nmPai"; "" when no procedure takes it
    const char* coluna;     // the column it writes; "" for a parameter that is not a column
    qrv::db::ParamType tipo;
    int tamanho = 0;        // width of a text (0: no limit)
    Forma forma = Forma::BrancoNulo;
};

}  // namespace qrv::registros
