/*
 * Runs the common part of two negotiation reports, with m_tipo, set at construction, choosing the
 * SQL kind and the data-set names. A derived constructor must call LigaControles after building
 * its form, because the filter steps read the pointers stored there. FiltrosValidos also saves the
 * ticked branch keys that MontaConsultas uses, so the check has to run before the queries.
 */
#include "agreements/ufrmImpNegociacoes.h"

#include "app/GeralListas.h"
#include "app/uDM.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

using qrv::acordos::RelatorioDeNegociacao;
using namespace qrv::janelas;

TfrmImpNegociacoes::TfrmImpNegociacoes(QWidget* parent, RelatorioDeNegociacao tipo)
    : TfrmRelatorioPai(parent), qryLista(DM->ADOConnection1), qryResumoFilial(DM->ADOConnection1), m_tipo(tipo) {}

void TfrmImpNegociacoes::LigaControles(QLineEdit* ini, QLineEdit* fim, QListWidget* filiais, QCheckBox* marcaTodas,
                                       QPushButton* visualiza) {
    edtIni = ini;
    edtFim = fim;
    clbFilial = filiais;
    chkMarcaTodas = marcaTodas;
    btnVisualiza = visualiza;
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtIni, edtFim);
    LigaMarcarTodos(chkMarcaTodas, clbFilial);
    LigaVisualiza(btnVisualiza);
}

void TfrmImpNegociacoes::MontaFiltros() { MontaFiliaisDoRamo(clbFilial); }

bool TfrmImpNegociacoes::FiltrosValidos() {
    if (!ValidaFiltros({DataObrigatoria(edtFim, QStringLiteral("A Data Final Digitada é inválida!")),
                        DataObrigatoria(edtIni, QStringLiteral("A Data Inicial Digitada é inválida!"))}))
        return false;
    // Reached only when both dates pass; a refused check leaves the keys of the last accepted one
    // in place.
    idFiliais = ChavesClb(clbFilial);
    return true;
}

void TfrmImpNegociacoes::MontaConsultas() {
    const bool recebidas = m_tipo == RelatorioDeNegociacao::Recebidas;
    const QDate de = DataDoFiltro(edtIni->text());
    const QDate ate = DataDoFiltro(edtFim->text());
    qrv::acordos::MontaListaDeNegociacoes(qryLista, m_tipo, de, ate, idFiliais);
    // Only the Recebidas kind passes a file name; the other passes a null string.
    AbreConsulta(qryLista, recebidas ? QStringLiteral("NegociacoesRecebidas_MontaRelatorio.SQL") : QString());
    qrv::acordos::MontaResumoDeNegociacoes(qryResumoFilial, m_tipo, de, ate, idFiliais);
    AbreConsulta(qryResumoFilial, recebidas ? QStringLiteral("NegociacoesRecebidas_MontaResumoFilial.SQL") : QString());
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpNegociacoes::ConjuntosDeDados() const {
    // Only the names depend on the kind. The pointers refer to members, so the returned list must
    // not outlive this window.
    if (m_tipo == RelatorioDeNegociacao::Recebidas)
        return {{QStringLiteral("ListaPago"), &qryLista}, {QStringLiteral("ResumoFilialPago"), &qryResumoFilial}};
    return {{QStringLiteral("Lista"), &qryLista}, {QStringLiteral("ResumoFilial"), &qryResumoFilial}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpNegociacoes::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtIni->text() + QStringLiteral(" a ") + edtFim->text()}};
}
