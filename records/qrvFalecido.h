#pragma once
// The deceased (qrvFalecido) that the funeral events and the cremations register: the record as their
// registers show it, its one list of columns (from which the event procedures' parameters, the writes
// of the events and of the cremations and the reader LeFalecido are built), its reader and writers.
#include "platform/db/Connection.h"
#include "records/Coluna.h"

#include <QString>
#include <optional>
#include <vector>

namespace qrv::registros::falecidos {

// The deceased as the registers show it. Keys are 0 for none; the dates are the masked texts
// "dd/mm/yyyy" and the count of children its text (blank when there is none).
struct DadosDoFalecido {
    int idFalecido = 0;
    // The person.
    QString nmFalecido;
    QString dtNascimento;
    QString dtFalecimento;
    QString nmPai;
    QString nmMae;
    bool flMasculino = false;
    QString qtFilhos;
    QString nmLogradouro;
    QString nnEndereco;
    QString nmBairro;
    QString nmCidade;
    QString dsComplementoEndereco;
    QString cdCEP;
    QString dsPontoRefReside;
    int idReligiao = 0;
    int idParentesco = 0;
    // The death's documents.
    QString cdDeclaracaoObito;
    QString cdCertidaoObito;
    QString cdLivroObito;
    QString nnFolhaLivroObito;
    QString cdCertidaoObitoMatricula;
    QString dsOutrosDocumentos;
    QString dsObservacoes;
    QString dsCausaMorte;
    bool flTanato = false;
    int idCartorio = 0;
    int idTipoSepultamento = 0;
};

// The record's columns, each with the parameter of the event procedures that sets it (SPIqrvEventoCompleto,
// SPUqrvEventoCompleto2, in their order) and the member that holds it: first the person (name, birth and
// death, parents, children, home, religion and kinship), then the death's documents (certificates and
// book, notes, cause, embalming, notary office and burial type). A write takes them as they were sent.
const std::vector<qrv::registros::CampoDe<DadosDoFalecido>>& CamposDoFalecido();
// All of them, and those of the person alone (a cremation keeps the death's documents on its own row).
std::vector<qrv::registros::Coluna> ColunasDoFalecido();
std::vector<qrv::registros::Coluna> ColunasDaPessoaFalecida();

// The saved deceased; nothing when there is no such row.
std::optional<DadosDoFalecido> LeFalecido(qrv::db::Connection& con, int idFalecido);

// Writes a new deceased with the row's values (of the lists above); its key.
int InsereFalecido(qrv::db::Connection& con, const qrv::registros::Linha& falecido);
// Rewrites the deceased's columns of the row with its values.
void AlteraFalecido(qrv::db::Connection& con, int idFalecido, const qrv::registros::Linha& falecido);

}  // namespace qrv::registros::falecidos
