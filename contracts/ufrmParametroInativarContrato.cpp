/*
 * Edits the two instalment counts used for inactivating contracts, one for maintenance and one for
 * the plot, each kept as a row of cntParametro. Showing the window loads both, along with who last
 * changed them and when. Saving requires both to be above zero and updates them inside one
 * EmTransacao block through a stored procedure. The window stays open afterwards, with its labels
 * set from the session user and the server's date instead of a new query.
 */
#include "contracts/ufrmParametroInativarContrato.h"

#include "ui_ufrmParametroInativarContrato.h"

#include "app/GeralConsultas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "records/qrvHistorico.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/InativacaoDeContratos.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/IntegerEdt.h"

#include <QLabel>
#include <QPushButton>
#include <stdexcept>

using qrv::registros::contratos::EmTransacao;

QRV_REGISTRA_JANELA(TfrmParametroInativarContrato)

using namespace qrv::contratos;

TfrmParametroInativarContrato::TfrmParametroInativarContrato(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmParametroInativarContrato>()) {
    ui->setupUi(this);
    pnlTopo = ui->pnlTopo;
    edtQtdManutencao = ui->edtQtdManutencao;
    edtQtdJazigo = ui->edtQtdJazigo;
    lblAtualizadoPor = ui->lblAtualizadoPor;
    lblUltimaAtualizacao = ui->lblUltimaAtualizacao;
    btnSalvar = ui->btnSalvar;
    btnCancelar = ui->btnCancelar;
    connect(btnSalvar, &QPushButton::clicked, this, qrv::guarded([this] { btnSalvarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, [this] { close(); });
}

TfrmParametroInativarContrato::~TfrmParametroInativarContrato() = default;

void TfrmParametroInativarContrato::FormShow() {
    TfrmSimples::FormShow();
    MontaParametros();
    edtQtdManutencao->setFocus();
}

void TfrmParametroInativarContrato::MostraAtualizacao(const QString& nome, const QDateTime& quando) {
    lblAtualizadoPor->setText(QStringLiteral("Atualizar Por: ") + nome);
    lblUltimaAtualizacao->setText(QStringLiteral("Última Atualização em: ") +
                                  quando.toString(QStringLiteral("dd/MM/yyyy hh:mm")));
}

void TfrmParametroInativarContrato::MontaParametros() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT P.idParametro, P.vlInteger, P.vlData, PA.nmPessoa FROM cntParametro P "
                            "JOIN tbgPessoa PA ON P.idUsuario = PA.idPessoa WHERE P.idParametro IN (:manutencao, :jazigo) "
                            "ORDER BY P.idParametro"));
    q.bind(QStringLiteral("manutencao"), kParametroParcelasManutencao).bind(QStringLiteral("jazigo"), kParametroParcelasJazigo);
    q.open();
    // A parameter missing from the result leaves its edit as it was. Both rows write to the same
    // two labels, so the user and time that remain are those of the row with the higher
    // idParametro.
    for (; !q.eof(); q.next()) {
        const int valor = q.asInteger(QStringLiteral("vlInteger"));
        if (q.asInteger(QStringLiteral("idParametro")) == kParametroParcelasManutencao) edtQtdManutencao->SetValor(valor);
        else edtQtdJazigo->SetValor(valor);
        MostraAtualizacao(q.asString(QStringLiteral("nmPessoa")).trimmed(), q.asDateTime(QStringLiteral("vlData")));
    }
}

void TfrmParametroInativarContrato::btnSalvarClick() {
    // Both counts are checked before the transaction starts, so a refusal writes nothing. The
    // smallest value accepted is 1.
    if (edtQtdJazigo->Valor() <= 0) {
        MSG_OK(QStringLiteral("Informe a Qtd de Parcelas de jazigo!"), true);
        edtQtdJazigo->setFocus();
        return;
    }
    if (edtQtdManutencao->Valor() <= 0) {
        MSG_OK(QStringLiteral("Informe a Qtd de Parcelas de Manutenção!"), true);
        edtQtdManutencao->setFocus();
        return;
    }
    qrv::db::Connection& con = DM->ADOConnection1;
    try {
        EmTransacao(con, [&](qrv::db::Connection&) {
            // Runs twice, maintenance first and then plot, pairing each parameter's id with the
            // value of its own edit.
            for (const auto& [parametro, valor] : {std::pair{kParametroParcelasManutencao, edtQtdManutencao->Valor()},
                                                   std::pair{kParametroParcelasJazigo, edtQtdJazigo->Valor()}}) {
                qrv::db::StoredProc sp(con, QStringLiteral("SPUcntParametro_InativarContratoQuorvanel"));
                sp.setValue(QStringLiteral("@idParametro"), parametro);
                sp.setValue(QStringLiteral("@vlInteger"), valor);
                sp.setValue(QStringLiteral("@idUsuario"), Sessao().idUsuario);
                sp.execProc();
                // The procedure reports a refusal through its return value, so anything but 1 is
                // turned into an exception. That leaves the transaction block at once: if the
                // first parameter is refused, the second is not attempted, and the catch below
                // shows the error.
                if (sp.retorno() != 1) throw std::runtime_error("parâmetro recusado");
            }
        });
    } catch (const std::exception&) {
        // Refusals and database errors end in the same message. The typed values stay in the edits
        // for another attempt.
        MSG_OK(QStringLiteral("Erro ao Atualizar"), true);
        return;
    }
    MSG_OK(QStringLiteral("Informações Alteradas com Sucesso!"));
    // Reached only when both updates returned 1, so the labels do not announce a change that
    // failed.
    MostraAtualizacao(Sessao().Nome, DataServidor());
}
