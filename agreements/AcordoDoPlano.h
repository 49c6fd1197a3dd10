#pragma once
// A collection agreement on a plan contract of the sibling plan system (cntContrato, invoices with
// flPlano = 1): the checks that let a user make one on the chosen contract, the check of the
// operations listed over its invoices, and the save, one transaction that records the contract
// event, the agreement, the collection history, one agreement row per invoice taken in or waived
// (waived ones written off with their services), the contract and dependants' changes of the
// agreement's event and the holder's new phones. No widgets: the agreement windows call these.
#include "platform/core/Money.h"
#include "platform/db/Connection.h"

#include <QDate>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>
#include <functional>
#include <optional>
#include <stdexcept>

namespace qrv::db {
class Query;
}

namespace qrv::acordos {

// The operation of a list row that waives its invoice; any other non-empty text takes it in.
inline const QString kOperacaoDispensar = QStringLiteral("DISPENSAR");
// The kind of agreement that never changes the contract.
inline constexpr int kTipoAcordoSemAlteracaoDoContrato = 4;
// The status of the plan agreements counted as active against parameter 9316.
inline constexpr int kStatusAcordoAtivoDoPlano = 2;
inline constexpr int kParametroLimiteDeAcordosAtivos = 9316;

// The contract as the plan-contract finder's chosen row gives it.
struct ContratoDoPlano {
    int idContrato = 0;
    int idPessoa = 0;  // the holder, or the dependant whose row was chosen
    QString cdContrato;
    int idFilial = 0;
    int idStatus = 0;
    int idStatusAdimplenciaComercial = 0;
    QString nmStatusAdimplencia;
    int QtdVencidaCompetencia = 0;
};
ContratoDoPlano LeContratoDoLocalizador(const qrv::db::Query& qry);

// The branches the user may not see ("SelecionaPermissoesFilial"): id and trimmed name.
QMap<int, QString> FiliaisSemPermissao(qrv::db::Connection& con, int idUsuario);
// The contract's holder has a CPF whose sales are blocked (comGestaoCPFsVendas).
bool VerificaPreVenda(qrv::db::Connection& con, int idContrato);
// The user may negotiate in the delinquency status with that overdue count: the first rule of the
// status that applies to the count names an operation the user is permitted (and not denied).
bool VerificaStatusAdimplencia(qrv::db::Connection& con, int idStatusAdimplencia, int QtdVencidaCompetencia,
                               const std::function<bool(int)>& permitido);

// Why the chosen contract takes no agreement: the message and whether it carries the error icon.
struct RecusaDoContrato {
    QString texto;
    bool erro = false;
};
// The contract-choice checks in their order (sales block, branch, cancelled contract, delinquency
// permission); `codigoRecebido`: the contract code was handed over by another window (the messages
// differ slightly). Empty when an agreement may be made.
std::optional<RecusaDoContrato> VerificaContrato(qrv::db::Connection& con, const ContratoDoPlano& contrato,
                                                 const QMap<int, QString>& filiaisSemPermissao,
                                                 const std::function<bool(int)>& permitido, bool codigoRecebido);

// The person's trimmed phones; empty when the person has none.
QString TelefonesDaPessoa(qrv::db::Connection& con, int idPessoa);
// The last moment of the month after the one of `agora`.
QDateTime LimiteDoVencimento(const QDateTime& agora);

// The first row (from the top) without operation lying directly between two rows with one; -1 when
// there is none.
int LacunaEntreOperacoes(const QList<bool>& comOperacao);

// The kind of agreement with its event ("MontaTipoDeAcordo").
struct TipoDeAcordoDoPlano {
    int idTipoAcordo = 0;
    int idTipoEvento = 0;
    QString dsEvento;
    int qtDiasCarencia = 0;
    int idStatus = 0;
    int idTipoContrato = 0;
    bool flPermiteComissao = false, flPermiteNegociar = false, flPermiteDispensar = false;
    bool flPodeSerCancelada = false, flNovaAdesao = false;
    bool flAlteraFuncionario = false;  // set: not null and true
};
// Empty when the kind does not exist.
std::optional<TipoDeAcordoDoPlano> MontaTipoDeAcordo(qrv::db::Connection& con, int idTipoAcordo);

// One list row with an operation, as the save takes it.
struct FaturaDoAcordoDoPlano {
    int idFatura = 0;
    QString operacao;     // kOperacaoDispensar, or the operation that takes it in
    QDate novoVencimento;
    QDate ultimoPrazo;
    QDate vencimentoComissao;
    qrv::Money valor;
};

struct AcordoDoPlano {
    int idContrato = 0;
    int idPessoa = 0;
    int idStatusAdimplencia = 0;
    int idStatusAcordo = 0;
    int idPessoaAcordo = 0;    // the employee credited with the agreement
    int idComissaoAcordo = 0;  // 0: none
    TipoDeAcordoDoPlano tipo;
    QDate data;                // as typed
    QString dsAcordo;
    QString Telefone;          // the phones as read
    QString NovoTelefone;      // the phones to be saved
    QList<FaturaDoAcordoDoPlano> faturas;  // in the list's order
};

// Who saves, and the server's clock at the save.
struct UsuarioDoAcordo {
    int idUsuario = 0;
    int idFilialUsuario = 0;
    QString nmLogin;
    QDateTime agora;
};

struct AcordoDoPlanoGravado {
    int idAcordo = 0;
    int idEventoContrato = 0;
};

// The active plan agreement (status kStatusAcordoAtivoDoPlano) whose rows (cntFaturaAcordo) take
// the invoice in or waive it, other than `exceto` (0: any); 0 when none.
int AcordoDoPlanoAtivoDaFatura(qrv::db::Connection& con, int idFatura, int exceto = 0);

// The save refused because an active agreement already holds one of its invoices (saved at another
// workstation after this one listed them); what() names the invoice for the clerk.
struct AcordoDoPlanoRecusado : std::runtime_error {
    using std::runtime_error::runtime_error;
};

// Saves the agreement in one transaction, after locking the invoices of the rows with an operation
// and refusing (AcordoDoPlanoRecusado) one that an active agreement already holds. Any failure rolls
// it back whole and throws std::runtime_error with a message saying nothing was saved, and why.
AcordoDoPlanoGravado GravaAcordo(qrv::db::Connection& con, const AcordoDoPlano& acordo, const UsuarioDoAcordo& usuario);

}  // namespace qrv::acordos
