/*
 * Collects the filters, opens one query with a row per plot sale and computes the value summary
 * from those rows instead of querying again. FiltrosValidos must run first, since it also stores
 * the ticked plot types that Filtro() uses; MontaConsultas then sets the contract statuses and the
 * reference time before it opens anything. The report takes the query as "Relatorio" and the
 * summary as "Grafico", and the Excel button goes through the same two steps for its sheet.
 */
#include "collection/ufrmImpVendaJazigo.h"

#include "ui_ufrmImpVendaJazigo.h"

#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"

#include <QButtonGroup>
#include <QCheckBox>
#include <QComboBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPalette>
#include <QPushButton>
#include <QRadioButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmImpVendaJazigo)

using qrv::cobranca::FiltroDeVendaJazigo;
using qrv::cobranca::QuitacaoDoJazigo;
using namespace qrv::janelas;

namespace {

const QString kVendaJazigoSemTipo = QStringLiteral("Informe o Tipo do Jazigo!");

}  // namespace

TfrmImpVendaJazigo::TfrmImpVendaJazigo(QWidget* parent)
    : TfrmRelatorioPai(parent), qryRelatorio(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmImpVendaJazigo>()) {
    ui->setupUi(this);
    cbbEmpresa = ui->cbbEmpresa;
    cbbFilial = ui->cbbFilial;
    lsvTipos = ui->lsvTipos;
    chkChbMarcaDesmarcaItens = ui->chkChbMarcaDesmarcaItens;
    clbStatus = ui->clbStatus;
    chkmarcarStatus = ui->chkmarcarStatus;
    chkFiltroPorData = ui->chkFiltroPorData;
    edtDtDe = ui->edtDtDe;
    edtDtFim = ui->edtDtFim;
    rgTipoJazigo = ui->rgTipoJazigo;
    btnVisualiza = ui->btnVisualiza;
    btnExcel = ui->btnExcel;
    // The ids given here, 0 to 2, are what Filtro() tests, so a new option needs an id here and a
    // case there. The group is a child of the window, which deletes it.
    rgTipoJazigoItens = new QButtonGroup(this);
    rgTipoJazigoItens->addButton(ui->rbSemFiltro, 0);
    rgTipoJazigoItens->addButton(ui->rbJazigosQuitados, 1);
    rgTipoJazigoItens->addButton(ui->rbParcelasEmAberto, 2);
    ui->rbSemFiltro->setChecked(true);

    LigaVisualiza(btnVisualiza);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
    connect(cbbEmpresa, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaFilial(); }));
    // Connected to toggled, which also fires when code changes the box, so the month fields follow
    // its state in both cases.
    connect(chkFiltroPorData, &QCheckBox::toggled, this, [this] { chkFiltroPorDataClick(); });
    LigaMarcarTodos(chkChbMarcaDesmarcaItens, lsvTipos);
    // Connected to clicked, which only a user's action emits: setting the box from code leaves the
    // ticked statuses as they are.
    connect(chkmarcarStatus, &QCheckBox::clicked, this, [this](bool marcado) {
        // Every enabled contract status takes the box's state.
        for (int i = 0; i < clbStatus->count(); ++i)
            if (clbStatus->item(i)->flags() & Qt::ItemIsEnabled) clbStatus->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
    });
}

// Defined here because unique_ptr needs the complete Ui type to delete it, and the header only
// declares that type.
TfrmImpVendaJazigo::~TfrmImpVendaJazigo() = default;

// ---- Filling ---------------------------------------------------------------------------------------

void TfrmImpVendaJazigo::MontaFiltros() {
    // Companies come before branches, because MontaFilial reads the company selected.
    MontaEmpresa();
    MontaFilial();
    MontaTipoJazigo();
    MontaClbStatus(clbStatus);
    // Brings the month fields into line with the box's initial state, for which no toggled signal
    // has been emitted.
    chkFiltroPorDataClick();
}

void TfrmImpVendaJazigo::MontaEmpresa() {
    // Keeps the combo silent until this method returns; otherwise filling it could run
    // MontaFilial, which MontaFiltros calls next anyway.
    const QSignalBlocker semFilial(cbbEmpresa);
    qrv::db::Query q(DM->ADOConnection1);
    // Only active companies with at least one branch of activity 2 are offered. MontaFilial uses
    // the same activity test, so a company chosen here has a branch to show.
    q.setSql(QStringLiteral("SELECT E.idEmpresa, E.nmRazaoSocial FROM tbgEmpresa E WHERE E.flDesativado = 0 AND EXISTS "
                            "(SELECT 1 FROM tbgFilial FI WHERE FI.idEmpresa = E.idEmpresa AND FI.idRamoDeAtividade = 2) ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("E.nmRazaoSocial")));
    MontaCbb(QStringLiteral("-- TODAS AS EMPRESAS --"), QStringLiteral("idEmpresa"), QStringLiteral("nmRazaoSocial"), cbbEmpresa, q, true);
}

void TfrmImpVendaJazigo::MontaFilial() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idRamoDeAtividade = 2 AND (:empresa = 0 OR idEmpresa = :empresa) "
                            "ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmFilial")));
    // 0 turns the company test off: ":empresa = 0" is then true for all the branches, while 7
    // leaves only those with idEmpresa 7.
    q.bind({{QStringLiteral("empresa"), cbbEmpresa->currentIndex() > 0 ? CbbChave(cbbEmpresa) : 0}});
    MontaCbb(QStringLiteral("-- TODAS AS FILIAIS --"), QStringLiteral("idFilial"), QStringLiteral("nmFilial"), cbbFilial, q, true);
}

void TfrmImpVendaJazigo::MontaTipoJazigo() {
    MontaLsv(lsvTipos, QStringLiteral("SELECT idItem, nmItem FROM qrvItem WHERE flJazigo = 1 ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmItem")),
             QStringLiteral("idItem"), QStringLiteral("nmItem"), true);
}

void TfrmImpVendaJazigo::chkFiltroPorDataClick() {
    // Unticked: both months cleared, disabled and shown in the button face's colour.
    const bool porData = chkFiltroPorData->isChecked();
    for (QLineEdit* e : {edtDtDe, edtDtFim}) {
        // The text is lost, not kept aside: ticking the box again starts with two empty months.
        if (!porData) e->clear();
        e->setEnabled(porData);
        QPalette p = e->palette();
        // Both colours come from the window's palette, not the field's, which this method has
        // already changed; that is how the normal background returns.
        p.setColor(QPalette::Base, porData ? palette().color(QPalette::Base) : palette().color(QPalette::Button));
        e->setPalette(p);
    }
}

// ---- View ------------------------------------------------------------------------------------------

bool TfrmImpVendaJazigo::FiltrosValidos() {
    // Stored as well as checked: Filtro() takes the types from this member, so ticks changed later
    // do not count until this method runs again.
    Tipos = RetornaValoresListView(lsvTipos, 0, true, QStringLiteral(","));
    if (!ValidaFiltros({{!Tipos.isEmpty(), lsvTipos, kVendaJazigoSemTipo}})) return false;
    // Without the date filter the month fields are empty and disabled, so requiring them would
    // block the view.
    if (!chkFiltroPorData->isChecked()) return true;
    return ValidaFiltros({CompetenciaObrigatoria(edtDtDe, QStringLiteral("A Data Digitada Inicial é inválida!")),
                          CompetenciaObrigatoria(edtDtFim, QStringLiteral("A Data Digitada Final é inválida!"))});
}

// Takes the types, statuses and time from the members and the rest from the controls, so it is
// correct only after FiltrosValidos and the first two lines of MontaConsultas.
FiltroDeVendaJazigo TfrmImpVendaJazigo::Filtro() const {
    FiltroDeVendaJazigo f;
    f.tipos = Tipos;
    f.idStatus = idStatus;
    f.idEmpresa = cbbEmpresa->currentIndex() > 0 ? CbbChave(cbbEmpresa) : 0;
    f.idFilial = cbbFilial->currentIndex() > 0 ? CbbChave(cbbFilial) : 0;
    // With the box unticked, both adhesion limits stay as the filter initialises them.
    if (chkFiltroPorData->isChecked()) {
        f.adesaoDe = CompetenciaDoFiltro(edtDtDe->text());
        f.adesaoAte = CompetenciaDoFiltro(edtDtFim->text());
    }
    // Id 0, or -1 if no button is checked, ends in SemFiltro.
    f.quitacao = rgTipoJazigoItens->checkedId() == 1   ? QuitacaoDoJazigo::Quitados
                 : rgTipoJazigoItens->checkedId() == 2 ? QuitacaoDoJazigo::ComParcelasEmAberto
                                                       : QuitacaoDoJazigo::SemFiltro;
    f.agora = m_agora;
    return f;
}

void TfrmImpVendaJazigo::MontaConsultas() {
    idStatus = ChavesClb(clbStatus);
    // The server's clock is read once and kept, so the query and the sheet's row colours are
    // judged against the same moment.
    m_agora = DM->ADOConnection1.serverNow();
    MontaRelatorio();
    // Needs the query just opened, as the summary is added up from its rows.
    MontaResumoGrafico();
}

void TfrmImpVendaJazigo::MontaRelatorio() {
    qrv::cobranca::MontaVendasDeJazigo(qryRelatorio, Filtro());
    AbreConsulta(qryRelatorio);
}

void TfrmImpVendaJazigo::MontaResumoGrafico() { resumoGrafico = qrv::cobranca::ResumoDeVendasDeJazigo(qryRelatorio); }

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpVendaJazigo::ConjuntosDeDados() const { return {{QStringLiteral("Relatorio"), &qryRelatorio}}; }

void TfrmImpVendaJazigo::AjustaRelatorio(qrv::report::Report& relatorio) {
    // The summary is a computed list, not a query, so it cannot go through ConjuntosDeDados and is
    // handed to the report here.
    relatorio.setDataSet(QStringLiteral("Grafico"), qrv::cobranca::GraficoDeVendasDeJazigo(resumoGrafico));
}

QList<TfrmRelatorioPai::Variavel> TfrmImpVendaJazigo::Variaveis() const {
    // Follows the same box as Filtro(), so the heading names a period only when one was applied.
    const QString periodo = chkFiltroPorData->isChecked()
                                ? QStringLiteral("Período: ") + edtDtDe->text() + QStringLiteral(" a ") + edtDtFim->text()
                                : QStringLiteral("Sem Filtro por Adesão");
    return {{QStringLiteral("Periodo"), periodo}, {QStringLiteral("Filial"), QStringLiteral("Filial: ") + cbbFilial->currentText()}};
}
