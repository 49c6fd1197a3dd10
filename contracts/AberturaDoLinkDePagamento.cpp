#include "contracts/AberturaDoLinkDePagamento.h"

#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmSimples.h"
#include "platform/db/Query.h"
#include "platform/ui/Dialogos.h"

#include <QLabel>
#include <QLineEdit>
#include <QRegularExpression>
#include <memory>

namespace qrv::contratos {

namespace {

const QString kClasseLinkDePagamento = QStringLiteral("TfrmEnvioEmailQuorvanel");

// `q` holds cdCodigo, nmPessoa, dsEmail, flPessoaFisica, cdCPF and cdCNPJ of one row.
void abreLinkDePagamento(db::Query& q, const QString& rotulo, qint64 idContrato, qint64 idVenda, bool flManutencao) {
    const TClasseJanela* classe = RegistroDeJanelas::procura(kClasseLinkDePagamento);
    if (!classe || q.eof()) return;
    std::unique_ptr<TfrmSimples> janela(classe->cria());
    const bool fisica = q.asFlag(QStringLiteral("flPessoaFisica"));
    const QString codigo = q.asString(QStringLiteral("cdCodigo")).trimmed();
    // The contract register gives a legal-person holder no number; the sale register the buyer's CNPJ.
    QString documento;
    if (fisica) documento = q.asString(QStringLiteral("cdCPF")).remove(QRegularExpression(QStringLiteral("\\D")));
    else if (idVenda > 0) documento = q.asString(QStringLiteral("cdCNPJ")).trimmed();
    janela->setProperty("cdContrato", codigo);
    janela->setProperty("cdCPF", documento);
    janela->setProperty("flManutencao", flManutencao);
    janela->setProperty("flVenda", idVenda > 0);
    janela->setProperty("idContrato", idContrato);
    janela->setProperty("idVenda", idVenda);
    if (auto* l = janela->findChild<QLabel*>(QStringLiteral("lblContrato"))) l->setText(rotulo + codigo);
    if (auto* l = janela->findChild<QLabel*>(QStringLiteral("lblCliente")))
        l->setText(QStringLiteral("Titular: ") + q.asString(QStringLiteral("nmPessoa")).trimmed());
    if (auto* e = janela->findChild<QLineEdit*>(QStringLiteral("edtEmail"))) e->setText(q.asString(QStringLiteral("dsEmail")).trimmed());
    ui::dialogos().executaModal(*janela);
}

const QString kColunasDaPessoaLink = QStringLiteral(
    "P.nmPessoa, P.dsEmail, P.flPessoaFisica, PF.cdCPF, PJ.cdCNPJ FROM %1 "
    "JOIN tbgPessoa P ON P.idPessoa = R.%2 LEFT JOIN tbgPessoaFisica PF ON PF.idPessoa = P.idPessoa "
    "LEFT JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = P.idPessoa ");

}  // namespace

bool LinkDePagamentoDisponivel() { return RegistroDeJanelas::procura(kClasseLinkDePagamento) != nullptr; }

void AbreLinkDePagamentoDoContrato(qint64 idContrato, bool flManutencao) {
    db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT R.cdContrato AS cdCodigo, ") +
             kColunasDaPessoaLink.arg(QStringLiteral("qrvContrato R"), QStringLiteral("idPessoa")) +
             QStringLiteral("WHERE R.idContrato = :k"));
    q.bind(QStringLiteral("k"), idContrato).open();
    abreLinkDePagamento(q, QStringLiteral("Contrato: "), idContrato, 0, flManutencao);
}

void AbreLinkDePagamentoDaVenda(qint64 idVenda) {
    db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT R.cdVenda AS cdCodigo, ") +
             kColunasDaPessoaLink.arg(QStringLiteral("qrvVenda R"), QStringLiteral("idPessoaCompra")) +
             QStringLiteral("WHERE R.idVenda = :k"));
    q.bind(QStringLiteral("k"), idVenda).open();
    abreLinkDePagamento(q, QStringLiteral("Venda: "), 0, idVenda, false);
}

}  // namespace qrv::contratos
