// TfrmCadEvento: "Imprimir", the documents of the event on the list's current row. The layouts read
// the rows of events/ImpressoesDoEvento.h; the burial order and the commitment term have windows of
// their own.
#include "events/ufrmCadEvento.h"

#include "app/GeralConsultas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "contracts/DocumentosDoContrato.h"
#include "events/ufrmImpOrdemSepultamento.h"
#include "events/ufrmTermoCompromisso.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/AreaMdi.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/MenusDaBarra.h"

#include <QAction>
#include <QMdiArea>
#include <QMenu>

using namespace qrv::eventos;

namespace {

// Builds the "Imprimir" menu and prints the chosen document. A menu action leads to a click
// method, which in most cases first makes sure the list has a row, then builds the document's rows
// from that row's idEvento, loads the layout through CarregaImpressao and opens the preview. The
// prints share frxReport1, so each starts on a report that may still carry what the previous one
// left. Two documents are refused by the type's drawer occupation or its group before anything is
// loaded.
int eventoDaLinhaImpressa(const qrv::db::Query& lista) { return lista.asInteger(QStringLiteral("idEvento")); }

}  // namespace

void TfrmCadEvento::MontaMenuImprimir() {
    // Ties a menu entry to a member function; the guard is built here once, so an entry added
    // through this helper has its exceptions handled like the others.
    const auto item = [this](const char* nome, const char* texto, void (TfrmCadEvento::*acao)()) {
        QAction* a = qrv::ui::ItemDeMenu(popImprimir, nome, texto);
        connect(a, &QAction::triggered, this, qrv::guarded([this, acao] { (this->*acao)(); }));
    };
    item("FichadeAtendimento1", "Ficha de Atendimento", &TfrmCadEvento::FichaAtendimentoClick);
    QAction* autorizacao = qrv::ui::ItemDeMenu(popImprimir, "Autorizacao1", "Autorização");
    connect(autorizacao, &QAction::triggered, this, qrv::guarded([this] {
        ImprimeFichaDoTipo(QStringLiteral("Inumacao.fr3"), true, QStringLiteral("O Evento não é uma INUMAÇÃO!"));
    }));
    // Both exhumation documents follow the same rule and differ only in the layout, which the
    // handler captures by value because the loop's variables are gone when the entry is clicked.
    for (const auto& [nome, texto, arquivo] :
         {std::tuple{"TermodeResponsabilidadeExumacao1", "Termo de Responsabilidade de Exumação", "PreExumacao.fr3"},
          std::tuple{"Exumacao1", "Exumação", "Exumacao.fr3"}}) {
        QAction* a = qrv::ui::ItemDeMenu(popImprimir, nome, texto);
        const QString layout = QString::fromUtf8(arquivo);
        connect(a, &QAction::triggered, this, qrv::guarded([this, layout] {
            ImprimeFichaDoTipo(layout, false, QStringLiteral("Este Evento não é uma EXUMAÇÃO!"));
        }));
    }
    item("TermodeCompromisso1", "Termo de Compromisso", &TfrmCadEvento::TermoCompromissoClick);
    item("DeclaracaodeSepultamento1", "Declaração de Sepultamento", &TfrmCadEvento::DeclaracaoSepultamentoClick);
    item("OrdemdeSepultamento1", "Ordem de Sepultamento", &TfrmCadEvento::OrdemSepultamentoClick);
    item("AutorizacaoTransladoRestosMortais1", "Autorização Translado Restos Mortais",
         &TfrmCadEvento::AutorizacaoRestosMortaisClick);
}

void TfrmCadEvento::CarregaImpressao(qrv::report::Report& relatorio, const QString& arquivo, const DadosDaImpressao& dados,
                                     bool fichaDeAtendimento) {
    objLocal->CarregaRelatorio(arquivo, relatorio);
    relatorio.setDataSet(QStringLiteral("Dados"), dados);
    relatorio.setDataSet(QStringLiteral("Relatorio"), dados);
    // The attorneys are read for the event on the list's row, not from `dados`, so the caller must
    // have built `dados` for that same row.
    relatorio.setDataSet(QStringLiteral("DadosProcurador"), MontaProcuradoresDaImpressao(DM->ADOConnection1, eventoDaLinhaImpressa(QRY)));
    // The colour depends on the branch in the first row. With no rows the field is not read and
    // branch 0 is used, so an empty document still gets its "Cor".
    const int filial = dados->rowCount() > 0 ? dados->value(0, dados->fieldIndex(QStringLiteral("idFilial"))).toInt() : 0;
    relatorio.setVariable(QStringLiteral("Cor"), CorDaImpressao(filial, fichaDeAtendimento));
}

void TfrmCadEvento::FichaAtendimentoClick() {
    if (!ListaComLinhas()) return;
    const DadosDaImpressao ficha = MontaFicha(DM->ADOConnection1, eventoDaLinhaImpressa(QRY));
    CarregaImpressao(frxReport1, QStringLiteral("FichaAtendimento.fr3"), ficha, true);
    // The sheet has to be prepared first: the exhumation pages are appended to its prepared
    // document.
    frxReport1.prepare();
    const int ocupa = ficha->fieldIndex(QStringLiteral("flOcupaGaveta"));
    // The row count is tested before the value is read. A type with flOcupaGaveta 0 gives sheet
    // plus exhumation record; with 1 the sheet stands alone.
    if (ficha->rowCount() > 0 && ficha->value(0, ocupa).toInt() == 0) {
        // A type that frees the drawer: the exhumation record follows the sheet in one document.
        qrv::report::Report exumacao;
        // Filled from the same rows and with the same attendance flag as the sheet, so both parts
        // choose their colour alike.
        CarregaImpressao(exumacao, QStringLiteral("Exumacao.fr3"), ficha, true);
        frxReport1.prepared().append(exumacao.prepare());
    }
    qrv::report::showPreview(frxReport1, this);
}

void TfrmCadEvento::ImprimeFichaDoTipo(const QString& arquivo, bool ocupaGaveta, const QString& recusa) {
    if (!ListaComLinhas()) return;
    // The occupation is that of the listed event's type, read from the table; the window's type
    // combo may stand on another one.
    const bool ocupa = Volte(QStringLiteral("SELECT flOcupaGaveta FROM qrvTipoEvento WHERE idTipoEvento = :t"),
                             QStringLiteral("flOcupaGaveta"), {{QStringLiteral("t"), QRY.asInteger(QStringLiteral("idTipoEvento"))}})
                           .toInt() != 0;
    // "Autorização" passes true: an event whose type has flOcupaGaveta 0 gives false, differs, and
    // ends with the message. The exhumation documents pass false and refuse the opposite case.
    if (ocupa != ocupaGaveta) {
        MSG_OK(recusa, true);
        return;
    }
    CarregaImpressao(frxReport1, arquivo, MontaFicha(DM->ADOConnection1, eventoDaLinhaImpressa(QRY)), false);
    qrv::report::showPreview(frxReport1, this);
}

void TfrmCadEvento::TermoCompromissoClick() {
    if (!ListaComLinhas()) {
        MSG_OK(QStringLiteral("Selecione um Evento para Imprimir o Termo de Compromisso!"), true);
        return;
    }
    auto* termo = new TfrmTermoCompromisso();
    // Both keys must be set before the window is shown; they are copied now, so moving in the list
    // later does not change them.
    termo->idFalecido = QRY.asInteger(QStringLiteral("idFalecido"));
    termo->idContrato = QRY.asInteger(QStringLiteral("idContrato"));
    if (QMdiArea* area = qrv::ui::areaMdi()) {
        termo->MostraNaAreaMdi(*area);
    } else {
        // Outside an MDI area the window stands alone and was created without a parent, so it has
        // to delete itself when closed.
        termo->setAttribute(Qt::WA_DeleteOnClose);
        termo->show();
    }
}

void TfrmCadEvento::DeclaracaoSepultamentoClick() {
    if (!ListaComLinhas()) return;
    // The rows come from the contracts' side, yet they go through the same loading and need the
    // same current row as the event documents.
    CarregaImpressao(frxReport1, QStringLiteral("DeclaracaoSepultamento.fr3"),
                     qrv::contratos::MontaDeclaracaoSepultamento(DM->ADOConnection1, eventoDaLinhaImpressa(QRY), DataServidor().date()), false);
    qrv::report::showPreview(frxReport1, this);
}

void TfrmCadEvento::OrdemSepultamentoClick() {
    // Opens without testing the list for a row, unlike the other documents. The dialog is modal
    // and lives only for the length of this call.
    TfrmImpOrdemSepultamento ordem(this);
    qrv::ui::dialogos().executaModal(ordem);
}

void TfrmCadEvento::AutorizacaoRestosMortaisClick() {
    if (!ListaComLinhas()) return;
    // Decided by the group of the listed event's type and not by its drawer occupation, before the
    // shared report is touched.
    if (!GrupoTransladaRestosMortais(QRY.asInteger(QStringLiteral("idTipoGrupoEvento")))) {
        MSG_OK(QStringLiteral("Somente eventos de Re-inumação podem Imprimir a Autorização Translado Restos Mortais"),
               true);
        return;
    }
    // This document sets none of the variables of the other prints.
    frxReport1 = qrv::report::Report();
    frxReport1.load(QStringLiteral("AutorizacaoRestosMortais.fr3"));
    frxReport1.setDataSet(QStringLiteral("Relatorio"),
                          MontaAutorizacaoRestosMortais(DM->ADOConnection1, eventoDaLinhaImpressa(QRY), DataServidor().date()));
    qrv::report::showPreview(frxReport1, this);
}
