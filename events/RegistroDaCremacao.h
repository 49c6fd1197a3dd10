#pragma once
// The cremation register's rules without a window: the record the window fills and the save
// procedures' parameters, the history rows, the services with their employees, the attached files in
// the object storage (under "quorvanel-cremacao/" + the stored name of their row) and the queries of
// the prints and of the cremations report.
#include "platform/db/Connection.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QString>
#include <stdexcept>

namespace qrv::eventos {

// What the window sends to SPIqrvCremacao / SPUqrvCremacao. Texts as typed (the procedures trim them
// and store empty ones as Null); keys 0 for none; dates invalid for none.
struct DadosDaCremacao {
    int idCremacao = 0;
    int idTipoDocumentoEvento = 0;
    int idCartorio = 0;
    int idTipoSepultamento = 0;
    int idFunerariaPrestadora = 0;
    QDateTime dtEvento;
    QDateTime dtEventoFinal;
    QString dsComentario, dsCausaMorte, dsObservacoes, cdDeclaracaoObito, cdCertidaoObito, cdLivroObito;
    QString cdGuiaSepultamento, nnFolhaLivroObito, cdCertidaoObitoMatricula, dsOutrosDocumentos;
    QString nnLivroSepultamento, nnPaginaSepultamento, nnOrdemSepultamento;
    int idTipoEvento = 0;
    int nnCremacaoForno = 0;
    int idPessoaSignatario = 0;
    QString nmOperador, cdMicroFilmagem;
    int idLogradouroSignatario = 0;
    QString nnEndereco, dsComplemento, dsPontoRef;
    // The cremation is of a whole body (a deceased) rather than of a body member.
    bool Falecido = true;
    int idFalecido = 0;
    int idReligiao = 0;
    QString nmFalecido;
    QDate dtNascimento, dtFalecimento;
    QString nmPai, nmMae;
    bool flMasculino = true;
    QString nmLogradouro, nnEnderecoFalecido, nmBairro, nmCidade, dsComplementoFalecido, cdCEP;
    int qtFilhos = 0;  // 0: none given
    int idParentesco = 0;
    QString dsPontoRefReside;
    int idMembroCorpo = 0;
    QString nmPessoa, nmMaeMembro, cdCPF, cdRG, nmMembros;
};

// The parameters of the insert (`insercao`) or of the update into `sp`.
void PreencheCremacao(qrv::db::StoredProc& sp, const DadosDaCremacao& d, bool insercao);

// The history texts.
inline const QString kHistoricoNovaCremacao = QStringLiteral("Novo Cadastro de Cremação");

// One history row of the cremation (operation "I", "U" or "D"), on `con` and its transaction.
void GravaHistoricoCremacao(qrv::db::Connection& con, int idCremacao, int idUsuario, const QString& operacao,
                            const QString& texto);

// The service rendered with its employees and its history row, all or nothing; false (nothing written)
// when any step fails.
bool IncluiServicoCremacao(qrv::db::Connection& con, int idCremacao, int idServico, const QString& nmServico, int idUsuario,
                           const QList<int>& funcionarios);
// The service with its employees removed and the removal's history row, all or nothing.
bool ExcluiServicoCremacao(qrv::db::Connection& con, int idCremacao, int idServicoCremacao, const QString& nmServico,
                           int idUsuario);

// ---- Attached files ----

// An attachment could not be stored, downloaded or removed; nothing was left half-done.
class FalhaDoAnexoCremacao : public std::runtime_error {
public:
    using std::runtime_error::runtime_error;
};

// Uploads `arquivoLocal` under a new stored name and records it (row and history) for the cremation;
// returns the stored name. A failed upload records nothing; a row that cannot be written takes the
// object back out of the storage.
QString AnexaArquivoCremacao(qrv::db::Connection& con, int idCremacao, int idUsuario, const QString& arquivoLocal);
// Downloads the attachment `idArquivo` of the cremation into `pasta` under the file-name part of its
// listed name, and writes the download's history row; returns the file written.
QString BaixaArquivoCremacao(qrv::db::Connection& con, int idCremacao, int idArquivo, int idUsuario, const QString& pasta);
// Deletes the stored object and then, only when that succeeded, the row, with the history row.
void ExcluiArquivoCremacao(qrv::db::Connection& con, int idCremacao, int idArquivo, int idUsuario);
// The name a download is written under: the file-name part of `legenda`, never a folder, "." or "..".
QString NomeDoArquivoBaixado(const QString& legenda);

// ---- Prints ----

// Data set "Dados" of the three prints: one row for the cremation.
void MontaDadosCremacao(qrv::db::Query& q, int idCremacao);

// The kinds of the cremations report's filter, in the radio group's order.
enum class TipoCremacao { Todas, Membro, Corpo };
// Data set "Relatorio": the cremations from `de` to the end of `ate`, of the kind, by date.
void MontaCremacoesRealizadas(qrv::db::Query& q, const QDate& de, const QDate& ate, TipoCremacao tipo);

}  // namespace qrv::eventos
