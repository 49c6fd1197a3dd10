#include "agreements/ufrmImpNegociacaoRealizadas.h"

#include "ui_ufrmImpNegociacaoRealizadas.h"

#include "agreements/RelatoriosDeNegociacao.h"
#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpNegociacaoRealizadas)

TfrmImpNegociacaoRealizadas::TfrmImpNegociacaoRealizadas(QWidget* parent)
    : TfrmRelatorioPai(parent), qryLista(DM->ADOConnection1), qryResumoFilial(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpNegociacaoRealizadas>()) {
    ui->setupUi(this);
    edtIni = ui->edtIni;
    edtFim = ui->edtFim;
    clbFilial = ui->clbFilial;
    chkMarcaTodas = ui->chkMarcaTodas;
    btnVisualiza = ui->btnVisualiza;
    qrv::ui::setTag(this, 23278);
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtIni, edtFim);
    LigaMarcarTodos(chkMarcaTodas, clbFilial);
    LigaVisualiza(btnVisualiza);
}

TfrmImpNegociacaoRealizadas::~TfrmImpNegociacaoRealizadas() = default;

void TfrmImpNegociacaoRealizadas::MontaFiltros() { MontaFiliaisDoRamo(clbFilial); }

bool TfrmImpNegociacaoRealizadas::FiltrosValidos() {
    if (!ValidaFiltros({DataObrigatoria(edtFim, QStringLiteral("A Data Final Digitada é inválida!")),
                        DataObrigatoria(edtIni, QStringLiteral("A Data Inicial Digitada é inválida!"))}))
        return false;
    idFiliais = ChavesClb(clbFilial);
    return true;
}

void TfrmImpNegociacaoRealizadas::MontaConsultas() {
    using namespace qrv::negociacoes;
    const QDate de = DataDoFiltro(edtIni->text());
    const QDate ate = DataDoFiltro(edtFim->text());
    MontaListaDeNegociacoes(qryLista, RelatorioDeNegociacao::Realizadas, de, ate, idFiliais);
    AbreConsulta(qryLista);
    MontaResumoDeNegociacoes(qryResumoFilial, RelatorioDeNegociacao::Realizadas, de, ate, idFiliais);
    AbreConsulta(qryResumoFilial);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpNegociacaoRealizadas::ConjuntosDeDados() const {
    return {{QStringLiteral("Lista"), &qryLista}, {QStringLiteral("ResumoFilial"), &qryResumoFilial}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpNegociacaoRealizadas::Variaveis() const {
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtIni->text() + QStringLiteral(" a ") + edtFim->text()}};
}
