#pragma once
// The save of a maintenance-fee agreement, in one transaction: the agreement (SPIqrvAcordo2, status
// 1, kind 1), one qrvFaturaAcordo row per arranged invoice (SPIqrvFaturaAcordo), the removal of the
// annual single installment of each year met (SPDqrvFaturaCarneAnual) and the contract history row.
// It first locks the arranged invoices and the contract, and refuses one invoice that an active
// agreement already holds, or a contract that another active agreement already has (either saved at
// another workstation after this one listed it). Any refusal or error rolls the whole save back
// and says which invoice failed. The slips of the own Bradesco account are made only after the
// commit, one transaction each, and a slip that fails is reported by its invoice without touching
// the agreement.
#include "agreements/ArranjoDoAcordo.h"

#include <QDate>
#include <QList>
#include <QString>
#include <QStringList>

namespace qrv::db { class Connection; }

namespace qrv::acordos {

inline const QString kHistoricoAcordoManutencao = QStringLiteral("ACORDO : PARCELAS DE MANUTENÇÃO");

// A contract holds one active agreement at a time: a second one waits until the first is paid off or
// cancelled.
inline const QString kRecusaContratoComAcordoAtivo = QStringLiteral("Contrato com Acordo Ativo!\nQuite e/ou Cancele o Anterior");

// The contract's active maintenance agreement, 0 when it has none (read on the caller's connection,
// under its locks when it holds them).
int AcordoAtivoDoContrato(qrv::db::Connection& con, int idContrato);

struct AcordoManutencao {
    int idContrato = 0;
    QDate dtAcordo;
    QString dsAcordo;
    int idConsultor = 0;        // 0: none
    int idGerente = 0;          // 0: none
    int idStatusAnterior = 0;
    bool flTerceirizada = false;
    int idUsuarioCadastro = 0;  // the outsourced company's user, or the logged-in user
    int idUsuarioLogado = 0;    // writes the history row
    QString nmLogin;
    QList<LinhaDoArranjo> linhas;
};

struct ResultadoDoAcordo {
    bool gravado = false;
    int idAcordo = 0;
    QString erro;  // why nothing was saved
};

// Runs the save on `con` (nested in the caller's transaction when there is one).
ResultadoDoAcordo GravaAcordoManutencao(qrv::db::Connection& con, const AcordoManutencao& acordo);

// Who pays the slips of the agreement: the contract's holder at the contract's address.
struct PagadorDoAcordo {
    int idLogradouro = 0;
    bool flPessoaFisica = true;
    QString nmSacado;
    QString cdDocumento;
    QString nnEndereco;
    int idFilial = 0;
    int idEmpresa = 0;
};

// The slips of the saved agreement's invoices through the own Bradesco account, in order; one line
// per invoice left without a slip: its reference and the reason.
QStringList GeraBoletosDoAcordo(const PagadorDoAcordo& pagador, const QList<LinhaDoArranjo>& linhas);

// Whether the company has own-account slip settings: a cntParametro row whose name is exactly the
// company's prefix followed by a setting's name ("BOLETO QUORVANEL BRADESCO 1 ..."), never another
// company's whose id starts with the same digits.
bool TemParametrosDeBoletoDaEmpresa(qrv::db::Connection& con, int idEmpresa);

}  // namespace qrv::acordos
