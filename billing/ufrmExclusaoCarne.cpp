#include "billing/ufrmExclusaoCarne.h"

#include "ui_ufrmExclusaoCarne.h"

#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/LocalizaNaConsulta.h"
#include "app/windows/RegistroDeJanelas.h"
#include "banking/BoletoUnificado.h"
#include "billing/BoletoDaFatura.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "records/cntFatura.h"

#include <QMdiSubWindow>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmExclusaoCarne)

namespace {

// Why the booklet's deletion stopped: the message and nothing written.
struct RecusaDaExclusaoDoCarne {
    QString mensagem;
};

void ExecutaNoCarne(qrv::db::StoredProc& sp, const QString& recusa) {
    sp.execProc();
    if (sp.retorno() == -1) throw RecusaDaExclusaoDoCarne{recusa};
}

}  // namespace

TfrmExclusaoCarne::TfrmExclusaoCarne(QWidget* parent) : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmExclusaoCarne>()) {
    ui->setupUi(this);
    lblContrato = ui->lblContrato;
    lblTitular = ui->lblTitular;
    lsvCarnes = ui->lsvCarnes;
    btnExcluirCarne = ui->btnExcluirCarne;
    btnOutroContrato = ui->btnOutroContrato;
    lsvCarnes->setEditTriggers(QAbstractItemView::NoEditTriggers);
    connect(btnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { btnOutroContratoClick(); }));
    connect(btnExcluirCarne, &QPushButton::clicked, this, qrv::guarded([this] { btnExcluirCarneClick(); }));
}

TfrmExclusaoCarne::~TfrmExclusaoCarne() = default;

void TfrmExclusaoCarne::FormShow() {
    TfrmSimples::FormShow();
    if (auto* sub = qobject_cast<QMdiSubWindow*>(parentWidget())) sub->move(0, 0);
    btnOutroContratoClick();
}

void TfrmExclusaoCarne::btnOutroContratoClick() {
    const TClasseJanela* classe = RegistroDeJanelas::procura(QStringLiteral("TfrmLocalizaContratoQuorv"));
    if (!classe) return;
    std::unique_ptr<TfrmSimples> janela(classe->cria());
    auto* localiza = dynamic_cast<TfrmLocalizaNaConsulta*>(janela.get());
    if (!localiza || qrv::ui::dialogos().executaModal(*localiza) != qrv::ui::mrOk || !localiza->qry.isOpen() ||
        localiza->qry.isEmpty())
        return;
    const qrv::db::Query& q = localiza->qry;
    if (q.asInteger(QStringLiteral("idContrato")) <= 0) {
        MSG_OK(QStringLiteral("Contrato Sem Jazigo Definido!"));
        btnExcluirCarne->setEnabled(false);
        lsvCarnes->clear();
    } else {
        idContrato = q.asInteger(QStringLiteral("idContrato"));
        btnExcluirCarne->setEnabled(true);
        MontaCarnes();
    }
    lblContrato->setText(QStringLiteral("Contrato : ") + q.asString(QStringLiteral("cdContrato")).trimmed());
    lblTitular->setText(QStringLiteral("Títular : ") + q.asString(QStringLiteral("Titular")).trimmed());
}

void TfrmExclusaoCarne::MontaCarnes() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idCarne, nnAnoCompetencia FROM qrvCarne WHERE idContrato = :c ORDER BY nnAnoCompetencia"));
    q.bind(QStringLiteral("c"), idContrato).open();
    lsvCarnes->clear();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lsvCarnes, {q.asString(QStringLiteral("nnAnoCompetencia"))});
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idCarne")));
    }
    lsvCarnes->setCurrentItem(nullptr);
    lsvCarnes->clearSelection();
}

void TfrmExclusaoCarne::btnExcluirCarneClick() {
    QTreeWidgetItem* carne = lsvCarnes->currentItem();
    if (!carne || !carne->isSelected()) {
        MSG_OK(QStringLiteral("Selecione a Competência do Carnê que Deseja Excluir."), true);
        lsvCarnes->setFocus();
        return;
    }
    const int idCarne = qrv::ui::chave(*carne);
    qrv::db::Query pagas(DM->ADOConnection1);
    pagas.setSql(QStringLiteral("SELECT COUNT(*) AS Qtd FROM qrvFaturaCarne FC INNER JOIN cntFatura F ON F.idFatura = FC.idFatura "
                                "WHERE FC.idCarne = :c AND ") +
                 qrv::registros::faturas::FaturaComValorPago(QStringLiteral("F")));
    pagas.bind(QStringLiteral("c"), idCarne).open();
    if (pagas.asInteger(QStringLiteral("Qtd")) > 0) {
        MSG_OK(QStringLiteral("Carnê Selecionado Possui Faturas Pagas."), true);
        lsvCarnes->setFocus();
        return;
    }
    if (idContrato <= 0) {
        MSG_OK(QStringLiteral("Contrato não Encontrato. Verifique se Foi digitado o Contrato Correto."), true);
        btnExcluirCarne->setEnabled(false);
        btnOutroContrato->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja realmente excluir o carnê de %1 com todas as suas faturas?").arg(carne->text(0)),
                    true) != qrv::ui::mrYes)
        return;
    ExcluirCarne(idCarne);
}

void TfrmExclusaoCarne::ExcluirCarne(int idCarne) {
    qrv::db::Connection& con = DM->ADOConnection1;
    qrv::db::Query faturas(con);
    faturas.setSql(QStringLiteral("SELECT F.idFatura, F.cdReferencia FROM qrvFaturaCarne FC "
                                  "INNER JOIN cntFatura F ON F.idFatura = FC.idFatura WHERE FC.idCarne = :c AND ") +
                   qrv::registros::faturas::FaturaViva(QStringLiteral("F")) + QStringLiteral(" ORDER BY F.dtVencimento, F.idFatura"));
    faturas.bind(QStringLiteral("c"), idCarne).open();
    // The write-offs the banks are asked for once the deletion is committed, never before.
    qrv::boleto::BaixasNoBanco baixas;
    qrv::db::Transaction transacao(con);
    try {
        qrv::db::StoredProc unica(con, QStringLiteral("SPUqrvCarneparcelaUnicaNula"));
        unica.setValue(QStringLiteral("@idCarne"), idCarne);
        ExecutaNoCarne(unica, QStringLiteral("Tentativa de Exclusão falhou!"));
        for (; !faturas.eof(); faturas.next()) {
            const QString fatura = QStringLiteral("Fatura %1.").arg(faturas.asString(QStringLiteral("cdReferencia")).trimmed());
            // The slip the invoice has now, read once it is locked.
            const auto boleto = qrv::faturas::TravaFaturaAbertaComBoleto(con, faturas.asInteger(QStringLiteral("idFatura")));
            if (!boleto) throw RecusaDaExclusaoDoCarne{QStringLiteral("Tentativa de Exclusão falhou!\r") + fatura};
            if (boleto->idBoleto > 0 && boleto->idBanco > 0 &&
                !qrv::boleto::CancelarBoletos(boleto->idBanco, boleto->idBoleto, baixas))
                throw RecusaDaExclusaoDoCarne{
                    QStringLiteral("O boleto %1 (%2) não pôde ser cancelado, por isso o carnê não foi excluído.\r%3")
                        .arg(boleto->nnNossoNumero, boleto->nmBanco, fatura)};
            qrv::db::StoredProc exclui(con, QStringLiteral("SPDcntFatura"));
            exclui.setValue(QStringLiteral("@idFatura"), faturas.asInteger(QStringLiteral("idFatura")))
                .setValue(QStringLiteral("@nmLoginConectado"), Sessao().nmLogin);
            ExecutaNoCarne(exclui, QStringLiteral("Tentativa de Exclusão falhou!\r") + fatura);
        }
        qrv::db::StoredProc carne(con, QStringLiteral("SPDqrvCarne"));
        carne.setValue(QStringLiteral("@idCarne"), idCarne);
        ExecutaNoCarne(carne, QStringLiteral("Tentativa de Exclusão falhou!"));
        transacao.commit();
    } catch (const RecusaDaExclusaoDoCarne& r) {
        MSG_OK(transacao.rollbackAndTell(r.mensagem + QStringLiteral("\rNada foi excluído.")), true);
        return;
    } catch (const std::exception& e) {
        MSG_OK(QStringLiteral("Ocorreu um Erro Inesperado.\r") +
                   transacao.rollbackAndTell(QString::fromUtf8(e.what()) + QStringLiteral("\rNada foi excluído.")),
               true);
        return;
    }
    const QString aviso = baixas.aviso(QStringLiteral("O carnê foi excluído do contrato"));
    if (aviso.isEmpty())
        MSG_OK(QStringLiteral("Carnê Excluido do Contrato com Sucesso!"));
    else
        MSG_OK(aviso, true);
    MontaCarnes();
    btnExcluirCarne->setFocus();
}
