#pragma once
// Rules on the names of cities, bairros and streets, usable without a window:
// - the CEP rule of the street register;
// - when a save must run the duplicate-name and similar-name checks;
// - the duplicate-name count (accents, case and trailing blanks ignored; the row being altered left out);
// - the similar-name search: the rows under the same parent whose names contain the new name, a
//   leading part of it or one of its words, longest part first.
// Parents are given by the names the register shows (state name and code, city name, bairro name);
// every name reaches the database as a bound parameter.
#include "app/windows/ufrmCad.h"
#include "platform/db/Connection.h"

#include <QList>
#include <QString>
#include <QStringList>

namespace qrv::registers {

// The empty CEP as the masked edit shows and the street table keeps it.
inline const QString kCepVazio = QStringLiteral("     -   ");
inline const QString kMascaraCep = QStringLiteral("99999-999; ");

// The empty mask, or nine characters once trimmed, but never "00000-000".
bool CepAceito(const QString& cep);
// "CEP incorreto!" and why, as the street register shows it.
QString MensagemCepIncorreto();

enum class TNivel { Cidade, Bairro, Logradouro };

// The checks run while inserting, and while altering only when the name changed other than in
// letter case (the typed text compared as typed, the remembered one as shown).
bool VerificacoesNecessarias(TOperacao op, const QString& digitado, const QString& lembrado);

struct TCandidato {
    QString nome;
    int tamanho;  // number of words
    bool operator==(const TCandidato&) const = default;
};
// The parts of `nome` searched for: its leading parts of n words down to 2, then each word left
// after removing the first occurrence of each common word of the level (articles; for streets also
// the street types), in the order of the name. Only the first kPalavrasComparadas words count, which
// keeps the search one statement of bounded size however long the typed name.
inline constexpr int kPalavrasComparadas = 20;
QList<TCandidato> CandidatosSemelhantes(const QString& nome, TNivel nivel);

// Rows of the level under the parent named `pais` whose name equals `nome`, accents, case and
// trailing blanks ignored, other than the row `idExcluido` (0: none).
int ContaIguais(qrv::db::Connection& con, TNivel nivel, const QString& nome, const QStringList& pais,
                int idExcluido);

struct TSemelhante {
    int id;
    QString nome;       // trimmed
    QStringList pais;   // parent names as the dialog lists them
};
// Existing rows under the parent whose names contain a candidate of `nome` (accents and case
// ignored): each row once, at the place of the longest candidate it contains, then by name. The row
// `idExcluido` (the one being altered; 0: none) is not offered as a look-alike of itself.
QList<TSemelhante> Semelhantes(qrv::db::Connection& con, TNivel nivel, const QString& nome, const QStringList& pais,
                               int idExcluido = 0);

}  // namespace qrv::registers
