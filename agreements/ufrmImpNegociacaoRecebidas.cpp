#include "agreements/ufrmImpNegociacaoRecebidas.h"

#include "ui_ufrmImpNegociacaoRecebidas.h"

#include "agreements/RelatoriosDeNegociacao.h"
#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpNegociacoesRecebidas)

TfrmImpNegociacoesRecebidas::TfrmImpNegociacoesRecebidas(QWidget* parent)
    : TfrmRelatorioPai(parent), qryLista(DM->ADOConnection1), qryResumoFilial(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpNegociacoesRecebidas>()) {
    ui->setupUi(this);
    edtIni = ui->edtIni;
    edtFim = ui->edtFim;
    clbFilial = ui->clbFilial;
    chkMarcaTodas = ui->chkMarcaTodas;
    btnVisualiza = ui->btnVisualiza;
    qrv::ui::setTag(this, 23279);
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtIni, edtFim);
    LigaMarcarTodos(chkMarcaTodas, clbFilial);
    LigaVisualiza(btnVisualiza);
}

TfrmImpNegociacoesRecebidas::~TfrmImpNegociacoesRecebidas() = default;

void TfrmImpNegociacoesRecebidas::MontaFiltros() { MontaFiliaisDoRamo(clbFilial); }

bool TfrmImpNegociacoesRecebidas::FiltrosValidos() {
    if (!ValidaFiltros({DataObrigatoria(edtFim, QStringLiteral("A Data Final Digitada é inválida!")),
                        DataObrigatoria(edtIni, QStringLiteral("A Data Inicial Digitada é inválida!"))}))
        return false;
    idFiliais = ChavesClb(clbFilial);
    return true;
}

void TfrmImpNegociacoesRecebidas::MontaConsultas() {
    using namespace qrv::negociacoes;
    const QDate de = DataDoFiltro(edtIni->text());
    const QDate ate = DataDoFiltro(edtFim->text());
    MontaListaDeNegociacoes(qryLista, RelatorioDeNegociacao::Recebidas, de, ate, idFiliais);
    AbreConsulta(qryLista, QStringLiteral("NegociacoesRecebidas_MontaRelatorio.SQL"));
    MontaResumoDeNegociacoes(qryResumoFilial, RelatorioDeNegociacao::Recebidas, de, ate, idFiliais);
    AbreConsulta(qryResumoFilial, QStringLiteral("NegociacoesRecebidas_MontaResumoFilial.SQL"));
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpNegociacoesRecebidas::ConjuntosDeDados() const {
    return {{QStringLiteral("ListaPago"), &qryLista}, {QStringLiteral("ResumoFilialPago"), &qryResumoFilial}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpNegociacoesRecebidas::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtIni->text() + QStringLiteral(" a ") + edtFim->text()}};
}
