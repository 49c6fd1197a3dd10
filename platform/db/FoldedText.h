#pragma once
// The name folding (foldAccentsAndCase) on UTF-8 text, quick enough to run once per row: a list
// sorted by its names (nameOrder) folds every name it reads. Letters up to U+024F (Latin with its
// accents) are folded through a table made from foldAccentsAndCase itself; text with any other
// character is folded by foldAccentsAndCase whole, so both always agree.
#include <string>
#include <string_view>

struct sqlite3;

namespace qrv::db {

// `text` folded into `out` (replacing what it held).
void foldUtf8(std::string_view text, std::string& out);

// SQLite's fnSemAcento(text): foldUtf8 straight on SQLite's value, with no Qt string on the way; and
// fnContem(text, term), whether a folded term occurs in a folded text, as a search of a short term
// compares them on every row it reads.
void installFoldingFunction(sqlite3* handle);

}  // namespace qrv::db
