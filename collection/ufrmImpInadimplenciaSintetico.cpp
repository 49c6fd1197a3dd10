/*
 * Turns the window's controls into one filter and opens two queries with it, the counts per
 * payment status and the folded summary of both types. MontaConsultas first rebuilds the two
 * strings of ticked keys, because Filtro() copies them from the members and does not read the
 * lists itself. Both queries then go to the base class as named data sets, and Variaveis() gives
 * it the heading texts from the same controls. The district list follows the city combo, at
 * filling time and whenever another city is chosen.
 */
#include "collection/ufrmImpInadimplenciaSintetico.h"

#include "ui_ufrmImpInadimplenciaSintetico.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>

QRV_REGISTRA_JANELA(TfrmImpInadimplenciaSintetico)

using qrv::cobranca::FiltroDeInadimplencia;
using qrv::cobranca::TipoDeInadimplencia;
using namespace qrv::janelas;

namespace {

const QString kSinteticoDataInvalida = QStringLiteral("A Data Digitada é inválida!");

// The type combo's items.
enum { kSinteticoTodos = 0, kSinteticoManutencao = 1, kSinteticoVenda = 2 };

}  // namespace

// The queries are bound to the shared connection here and get their SQL only in MontaConsultas.
// The public widget pointers are just shortcuts into the form that setupUi builds, so none of them
// may be used before that call.
TfrmImpInadimplenciaSintetico::TfrmImpInadimplenciaSintetico(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      QryRelResumo(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpInadimplenciaSintetico>()) {
    ui->setupUi(this);
    cbbTipo = ui->cbbTipo;
    cbbFilial = ui->cbbFilial;
    cbbCidade = ui->cbbCidade;
    cbbBairro = ui->cbbBairro;
    cbbPlano = ui->cbbPlano;
    clbStatusAdimplencia = ui->clbStatusAdimplencia;
    ChbMarcaDesmarcaAdimplencia = ui->ChbMarcaDesmarcaAdimplencia;
    clbStatus = ui->clbStatus;
    ChbMarcaDesmarcaStatus = ui->ChbMarcaDesmarcaStatus;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    chkViaBoleto = ui->chkViaBoleto;
    btnVisualiza = ui->btnVisualiza;

    // The order must match kSinteticoTodos, kSinteticoManutencao and kSinteticoVenda: Filtro()
    // recognises the type by the index, not by the text.
    cbbTipo->addItems({QStringLiteral("TODOS OS TIPOS"), QStringLiteral("MANUTENÇÃO"), QStringLiteral("VENDA")});
    cbbTipo->setCurrentIndex(kSinteticoTodos);
    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaVisualiza(btnVisualiza);
    connect(cbbCidade, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaBairro(); }));
    LigaMarcarTodos(ChbMarcaDesmarcaAdimplencia, clbStatusAdimplencia);
    // "Somente Contratos Via Boleto" is a filter only: it leaves the ticked contract statuses alone.
    LigaMarcarTodos(ChbMarcaDesmarcaStatus, clbStatus);
}

// Defined here and not in the header, where Ui::TfrmImpInadimplenciaSintetico is only declared:
// unique_ptr needs the complete type to delete it.
TfrmImpInadimplenciaSintetico::~TfrmImpInadimplenciaSintetico() = default;

// ---- Filling ---------------------------------------------------------------------------------------

void TfrmImpInadimplenciaSintetico::MontaFiltros() {
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS --"));
    MontaCidades(cbbCidade, QStringLiteral("-- TODAS AS CIDADES -"));
    // Called outright after the cities, since the combo signals only when its index changes and
    // the districts must be filled in either case.
    MontaBairro();
    MontaPlano();
    MontaAdimplencia();
    MontaClbStatus(clbStatus);
}

void TfrmImpInadimplenciaSintetico::MontaBairro() {
    // Index 0 is the "all cities" line and -1 an empty combo; both pass 0 in place of a city key.
    MontaBairros(cbbBairro, QStringLiteral("-- TODOS OS BAIRROS -"), cbbCidade->currentIndex() > 0 ? CbbChave(cbbCidade) : 0);
}

void TfrmImpInadimplenciaSintetico::MontaPlano() {
    qrv::db::Query q(DM->ADOConnection1);
    // Plans with a deactivation date are not offered, so none of them can be singled out in this
    // window.
    q.setSql(QStringLiteral("SELECT idPlanoManutencao, nmPlanoManutencao FROM qrvPlanoManutencao WHERE dtDesativado IS NULL ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmPlanoManutencao")));
    MontaCbb(QStringLiteral("-- TODOS OS PLANOS DE MANUTENÇÃO --"), QStringLiteral("idPlanoManutencao"), QStringLiteral("nmPlanoManutencao"),
             cbbPlano, q, true);
}

void TfrmImpInadimplenciaSintetico::MontaAdimplencia() {
    qrv::db::Query q(DM->ADOConnection1);
    // nnOrdem decides the order; the name only settles ties.
    q.setSql(QStringLiteral("SELECT idStatusAdimplencia, nmStatusAdimplencia FROM cntStatusAdimplencia ORDER BY nnOrdem, ") +
             qrv::db::nameOrder(QStringLiteral("nmStatusAdimplencia")));
    MontaClb(QStringLiteral("idStatusAdimplencia"), QStringLiteral("nmStatusAdimplencia"), clbStatusAdimplencia, q, true, true);
}

// ---- View ------------------------------------------------------------------------------------------

bool TfrmImpInadimplenciaSintetico::FiltrosValidos() {
    return ValidaFiltros({DataObrigatoria(edtFim, kSinteticoDataInvalida), DataObrigatoria(edtDe, kSinteticoDataInvalida)});
}

// Reads the controls as they are now, but takes the ticked statuses from idStatus and
// idStatusAdimplencia, so those two must be rebuilt before the call.
FiltroDeInadimplencia TfrmImpInadimplenciaSintetico::Filtro() const {
    FiltroDeInadimplencia f;
    f.tipo = cbbTipo->currentIndex() == kSinteticoVenda        ? TipoDeInadimplencia::Venda
             : cbbTipo->currentIndex() == kSinteticoManutencao ? TipoDeInadimplencia::Manutencao
                                                               : TipoDeInadimplencia::Todos;
    f.de = DataDoFiltro(edtDe->text());
    f.ate = DataDoFiltro(edtFim->text());
    // 0 stands for no choice of branch or city; a key is read only from a line below the "all"
    // line.
    f.idFilial = cbbFilial->currentIndex() > 0 ? CbbChave(cbbFilial) : 0;
    f.idCidade = cbbCidade->currentIndex() > 0 ? CbbChave(cbbCidade) : 0;
    // One district and one plan at most: their keys as a list of one.
    if (cbbBairro->currentIndex() > 0) f.idBairros = CbbChaveStr(cbbBairro);
    // With "all plans" the field is left as the filter initialises it.
    if (cbbPlano->currentIndex() > 0) f.idPlanos = CbbChaveStr(cbbPlano);
    f.idStatus = idStatus;
    f.idStatusAdimplencia = idStatusAdimplencia;
    f.viaBoleto = chkViaBoleto->isChecked();
    return f;
}

void TfrmImpInadimplenciaSintetico::MontaConsultas() {
    // These two lines must come before Filtro(), or the queries would run with the ticks of the
    // previous view.
    idStatusAdimplencia = ChavesClb(clbStatusAdimplencia);
    idStatus = ChavesClb(clbStatus);
    // One filter object serves both queries, so the summary covers the same selection as the rows
    // above it.
    const FiltroDeInadimplencia f = Filtro();
    qrv::cobranca::MontaSinteticoDeInadimplencia(qryRelatorio, f);
    AbreConsulta(qryRelatorio);
    qrv::cobranca::MontaResumoSinteticoDeInadimplencia(QryRelResumo, f);
    AbreConsulta(QryRelResumo);
}

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpInadimplenciaSintetico::ConjuntosDeDados() const {
    // The base class gets pointers to this window's own queries, not copies, so they are valid
    // only while the window lives.
    return {{QStringLiteral("Relatorio"), &qryRelatorio}, {QStringLiteral("RelResumo"), &QryRelResumo}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpInadimplenciaSintetico::Variaveis() const {
    // The combo texts are printed as shown, so with no branch chosen the heading reads "Filial: --
    // TODAS AS FILIAIS --".
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + cbbFilial->currentText()},
            {QStringLiteral("Cidade"), QStringLiteral("Cidade: ") + cbbCidade->currentText()},
            {QStringLiteral("Bairro"), QStringLiteral("Bairro: ") + cbbBairro->currentText()},
            {QStringLiteral("Plano"), QStringLiteral("Plano de Manutenção: ") + cbbPlano->currentText()},
            {QStringLiteral("Tipo"), QStringLiteral("Faturas: ") + cbbTipo->currentText()}};
}
