#pragma once
// A small ZIP writer over zlib's raw deflate: local headers, CRC-32, central directory and UTF-8
// member names. Written by us because the ZIP library cannot share a program with the spreadsheet
// writer (both bring minizip's functions under the same names).
#include <QByteArray>
#include <QString>
#include <vector>

namespace qrv {

struct MembroZip {
    QString nome;      // the name inside the archive ("pasta/arquivo.txt"), stored as UTF-8
    QByteArray dados;
};

// Writes the members into a new archive at `caminho` (replacing a file of that name), each
// compressed with Deflate. False when the archive cannot be written; `erro` then says why.
bool gravaArquivoZip(const QString& caminho, const std::vector<MembroZip>& membros, QString* erro = nullptr);

}  // namespace qrv
