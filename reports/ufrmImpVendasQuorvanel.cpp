/*
 * Reports sales in one of three forms, analytic (0), summarised (1) or monthly (2), chosen by
 * radio buttons that TipoRelatorio turns into a number. VerificaCampos checks the dates and stores
 * the chosen branches and employees, which Filtro later combines with the live widgets into the
 * conditions used by each query. MontaConsultas runs only the queries of the chosen form.
 * ConjuntosDeDados passes on two of the queries directly, while AjustaRelatorio supplies the data
 * sets built in memory, fills the unused names with empty ones and hides the pages of the other
 * forms. The Excel button takes a shorter path: it validates, runs a single main query and builds
 * the sheet from it.
 */
#include "reports/ufrmImpVendasQuorvanel.h"

#include "ui_ufrmImpVendasQuorvanel.h"

#include "agreements/RelatoriosDeAcordos.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/report/Layout.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRadioButton>

using namespace qrv::relatorios;

QRV_REGISTRA_JANELA(TfrmImpVendasQuorvanel)

namespace {

const QString kVendasDataInvalida = QStringLiteral("A Data Digitada é inválida!");

// An empty data set with the fields the layout reads of `nome`: the pages of the other report types
// are hidden, but the layout still names them.
std::shared_ptr<qrv::report::DataSet> vazioDoLayoutDeVendas(const qrv::report::Report& r, const QString& nome) {
    // The field names come from the layout itself, so the empty set follows when the layout
    // changes. Names are compared without regard to case, and the fields found under different
    // spellings of one data set are gathered together.
    const qrv::report::NamesRead nomes = qrv::report::namesRead(r.layout());
    QStringList campos;
    for (auto it = nomes.fields.begin(); it != nomes.fields.end(); ++it)
        if (it.key().compare(nome, Qt::CaseInsensitive) == 0) campos << it.value().values();
    return std::make_shared<qrv::report::MemoryDataSet>(campos);
}

}  // namespace

TfrmImpVendasQuorvanel::TfrmImpVendasQuorvanel(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryResumo(DM->ADOConnection1),
      qryRelatorioResumido(DM->ADOConnection1),
      qryResumoGerad(DM->ADOConnection1),
      qryResumoMesItemQtd(DM->ADOConnection1),
      qryResumoMesItemValor(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpVendasQuorvanel>()) {
    // setupUi creates the widgets, so the pointers below can be copied only after it, and the
    // links further down need those pointers.
    ui->setupUi(this);
    clbFilial = ui->clbFilial;
    clbFuncionario = ui->clbFuncionario;
    clbItens = ui->clbItens;
    clbServicos = ui->clbServicos;
    clbJazigos = ui->clbJazigos;
    clbOssuarios = ui->clbOssuarios;
    chkFilial = ui->chkFilial;
    chkFuncionario = ui->chkFuncionario;
    chkItens = ui->chkItens;
    chkServicos = ui->chkServicos;
    chkJazigos = ui->chkJazigos;
    chkOssuario = ui->chkOssuario;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    chkVerifica = ui->chkVerifica;
    edtprevisaoDe = ui->edtprevisaoDe;
    edtPrevisaoAte = ui->edtPrevisaoAte;
    rgTipoRelatorio = ui->rgTipoRelatorio;
    rbAnalitico = ui->rbAnalitico;
    rbResumoAnalitico = ui->rbResumoAnalitico;
    rbResumoMensal = ui->rbResumoMensal;
    rgCargo = ui->rgCargo;
    rbTodos = ui->rbTodos;
    rbTulom = ui->rbTulom;
    rbAdministrativo = ui->rbAdministrativo;
    rbComercial = ui->rbComercial;
    btnVisualiza = ui->btnVisualiza;
    btnExcel = ui->btnExcel;

    DefineDatasPadrao(TipoDeDatas::MesCorrente, edtDe, edtFim);
    LigaMarcarTodos(chkFilial, clbFilial);
    LigaMarcarTodos(chkFuncionario, clbFuncionario);
    LigaMarcarTodos(chkItens, clbItens);
    LigaMarcarTodos(chkServicos, clbServicos);
    LigaMarcarTodos(chkJazigos, clbJazigos);
    LigaMarcarTodos(chkOssuario, clbOssuarios);
    LigaVisualiza(btnVisualiza);
    connect(btnExcel, &QPushButton::clicked, this, qrv::guarded([this] { btnExcelClick(); }));
    connect(chkVerifica, &QCheckBox::toggled, this, [this] { chkVerificaClick(); });
    // toggled fires only on a change, so the starting state of the two forecast dates is applied
    // by hand.
    chkVerificaClick();
}

TfrmImpVendasQuorvanel::~TfrmImpVendasQuorvanel() = default;

// ---- Filters ---------------------------------------------------------------------------------------

void TfrmImpVendasQuorvanel::MontaFiltros() {
    MontaFilial();
    MontaFuncionario();
    MontaItem();
    MontaServico();
    Montajazigo();
    MontaItemVertical();
}

void TfrmImpVendasQuorvanel::MontaFilial() { MontaFiliaisDoRamo(clbFilial); }

void TfrmImpVendasQuorvanel::MontaFuncionario() { qrv::acordos::MontaFuncionariosAtivos(clbFuncionario); }

void TfrmImpVendasQuorvanel::MontaItem() {
    qrv::db::Query q(DM->ADOConnection1);
    // Items with flJazigo = 1 are left out here because the lists clbJazigos and clbOssuarios
    // offer them; no item stands in two of the three lists.
    q.setSql(QStringLiteral("SELECT idItem, nmItem FROM qrvItem WHERE flDesativado = 0 AND flJazigo = 0 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmItem")));
    MontaClb(QStringLiteral("idItem"), QStringLiteral("nmItem"), clbItens, q, true, true);
}

void TfrmImpVendasQuorvanel::MontaServico() { MontaClbServicosDoCemiterio(clbServicos); }

namespace {

// The plot items whose type stacks its drawers vertically (1) or not (0).
void montaJazigosDeVendas(QListWidget* clb, int vertical) {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT I.idItem, I.nmItem FROM qrvItem I JOIN qrvTipoItem T ON T.idTipoItem = I.idTipoItem "
                            "WHERE I.flDesativado = 0 AND I.flJazigo = 1 AND T.flVertical = :vertical ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("I.nmItem")));
    // One statement serves both lists: 0 fills clbJazigos and 1 fills clbOssuarios, so a change to
    // its conditions affects both.
    q.bind({{QStringLiteral("vertical"), vertical}});
    MontaClb(QStringLiteral("idItem"), QStringLiteral("nmItem"), clb, q, true, true);
}

}  // namespace

void TfrmImpVendasQuorvanel::Montajazigo() { montaJazigosDeVendas(clbJazigos, 0); }

void TfrmImpVendasQuorvanel::MontaItemVertical() { montaJazigosDeVendas(clbOssuarios, 1); }

void TfrmImpVendasQuorvanel::chkVerificaClick() {
    // The two forecast dates can be edited only while the box is ticked. VerificaCampos and Filtro
    // follow the same box, so text left in the disabled fields is neither checked nor used.
    const bool ligado = chkVerifica->isChecked();
    for (QLineEdit* e : {edtprevisaoDe, edtPrevisaoAte}) {
        e->setEnabled(ligado);
        QPalette cores = e->palette();
        // The colour is taken from the window's palette and not from the field's own, which this
        // method has already altered; otherwise the normal background could not be restored.
        cores.setColor(QPalette::Base, palette().color(ligado ? QPalette::Base : QPalette::Button));
        e->setPalette(cores);
    }
}

bool TfrmImpVendasQuorvanel::VerificaCampos() {
    // Nothing is stored until the dates pass, so a refused entry leaves the former selection in
    // the members.
    if (!ValidaFiltros({DataObrigatoria(edtFim, kVendasDataInvalida), DataObrigatoria(edtDe, kVendasDataInvalida)})) return false;
    if (chkVerifica->isChecked() &&
        !ValidaFiltros({DataObrigatoria(edtprevisaoDe, QStringLiteral("A Data Digitada de previsão Inicial é inválida!")),
                        DataObrigatoria(edtPrevisaoAte, QStringLiteral("A Data Digitada de previsão Final é inválida!"))}))
        return false;
    // Entry 0 holds the keys for the conditions and entry 1 the names for the heading. When entry
    // 2 is "1" the heading shows one general phrase in place of the names. The employees below are
    // handled alike.
    const QStringList filiais = RetornaValoresCheckList(clbFilial, 0);
    idFilial = filiais.value(0);
    nmFilial = filiais.value(2) == QLatin1String("1") ? QStringLiteral("TODAS AS FILIAIS") : filiais.value(1);
    const QStringList funcionarios = RetornaValoresCheckList(clbFuncionario, 0);
    idFuncionario = funcionarios.value(0);
    nmFuncionario = funcionarios.value(2) == QLatin1String("1") ? QStringLiteral("TODOS OS FUNCIONÁRIOS") : funcionarios.value(1);
    QStringList itens;
    for (const QListWidget* l : {clbServicos, clbItens, clbJazigos, clbOssuarios}) {
        const QString chaves = ChavesClb(l);
        // Lists without a selection are skipped, since joining their empty strings would leave
        // stray commas: "3", "" and "12" must give "3,12" and not "3,,12".
        if (!chaves.isEmpty()) itens << chaves;
    }
    idItens = itens.join(QLatin1Char(','));
    return true;
}

int TfrmImpVendasQuorvanel::TipoRelatorio() const {
    // Analytic is the fallback, so 0 is also returned when no button is checked. The same numbers
    // steer the queries, the data sets and the page visibility, so a new form needs a place in all
    // of them.
    if (rbResumoAnalitico->isChecked()) return 1;
    if (rbResumoMensal->isChecked()) return 2;
    return 0;
}

FiltroDeVendas TfrmImpVendasQuorvanel::Filtro() const {
    // Branches and employees come from the members stored by VerificaCampos, so that must have run
    // first. Dates, items, services and position are read from the widgets at each call, and every
    // query of a run builds its own filter.
    FiltroDeVendas f;
    f.de = DataDoFiltro(edtDe->text());
    f.ate = DataDoFiltro(edtFim->text());
    // None ticked: every branch, also those outside the list's line of business.
    f.idFilial = idFilial;
    f.idFuncionario = idFuncionario;
    // Items from the three lists go into one key list, for example "4" and "9" into "4, 9".
    // Services stay in a field of their own because their keys come from a different list and must
    // not be mixed with item keys.
    QStringList itens;
    for (const QListWidget* l : {clbItens, clbJazigos, clbOssuarios}) {
        const QString chaves = ChavesClb(l);
        if (!chaves.isEmpty()) itens << chaves;
    }
    f.idItensDeVenda = itens.join(QStringLiteral(", "));
    f.idServicos = ChavesClb(clbServicos);
    f.previsao = chkVerifica->isChecked();
    // Without the tick the two forecast dates keep the initial value of the structure.
    if (f.previsao) {
        f.previsaoDe = DataDoFiltro(edtprevisaoDe->text());
        f.previsaoAte = DataDoFiltro(edtPrevisaoAte->text());
    }
    // When none of these three buttons is checked, cargo keeps its initial value.
    if (rbTulom->isChecked()) f.cargo = 1;
    else if (rbAdministrativo->isChecked()) f.cargo = 2;
    else if (rbComercial->isChecked()) f.cargo = 3;
    return f;
}

// ---- Queries -------------------------------------------------------------------------------------

void TfrmImpVendasQuorvanel::AbreConsultaDeVendas(qrv::db::Query& qry, const ConsultaDeVendas& consulta, const QString& arquivo) {
    // The query may still be open from an earlier run. Text and parameters come from the same
    // ConsultaDeVendas, so both are replaced together and no value of the former statement is
    // meant for the new one.
    qry.close();
    qry.setSql(consulta.sql);
    qry.bind(consulta.parametros);
    AbreConsulta(qry, arquivo);
}

void TfrmImpVendasQuorvanel::MontaConsultas() {
    // Results of the previous form are dropped first. AjustaRelatorio treats a null pointer as
    // "not part of this run" and puts an empty data set there, so a result left over would reach
    // the layout again.
    m_relatorio.reset();
    m_resumoGerad.reset();
    m_mesQtd.reset();
    m_mesValor.reset();
    switch (TipoRelatorio()) {
        case 1:
            MontaRelatorioResumido();
            MontaComissaoGerad();
            break;
        case 2:
            MontaResumoItemMesQtd();
            MontaResumoItemMesValor();
            break;
        default:
            MontaRelatorio();
            MontaResumo();
            break;
    }
}

void TfrmImpVendasQuorvanel::MontaRelatorio() {
    // The backend of the query's own connection is passed along, so the statement is built for the
    // database that will run it.
    AbreConsultaDeVendas(qryRelatorio, ConsultaAnaliticaDeVendas(CondicoesDeVendas(Filtro()), qryRelatorio.connection().backend()),
                         QStringLiteral("Vendas - MontaRelatorio.sql"));
    // The report prints this derived data set, whereas the analytic sheet is built from
    // qryRelatorio itself; both depend on the query just opened.
    m_relatorio = AnaliticoDeVendas(qryRelatorio);
}

void TfrmImpVendasQuorvanel::MontaResumo() {
    // This result needs no further shaping: ConjuntosDeDados hands the query itself to the report.
    AbreConsultaDeVendas(qryResumo, ConsultaResumoPorItem(CondicoesDeVendas(Filtro()), qryResumo.connection().backend()),
                         QStringLiteral("Vendas - MontaResumo.sql"));
}

void TfrmImpVendasQuorvanel::MontaRelatorioResumido() {
    // The one query used by both the printed summary and its workbook, so a change to its fields
    // touches ConjuntosDeDados and MontaExcel alike.
    AbreConsultaDeVendas(qryRelatorioResumido,
                         ConsultaResumidaDeVendas(CondicoesDeVendas(Filtro()), qryRelatorioResumido.connection().backend()),
                         QStringLiteral("Vendas - MontaRelatorioResumido.sql"));
}

void TfrmImpVendasQuorvanel::MontaComissaoGerad() {
    AbreConsultaDeVendas(qryResumoGerad, ConsultaComissaoDeBalcao(CondicoesDeVendas(Filtro()), qryResumoGerad.connection().backend()),
                         QStringLiteral("Vendas - MontaComissaoGerad.sql"));
    // Built only after the query has opened, and kept in a member because AjustaRelatorio needs it
    // later.
    m_resumoGerad = ResumoDaComissaoDeBalcao(qryResumoGerad);
}

void TfrmImpVendasQuorvanel::MontaResumoItemMesQtd() {
    AbreConsultaDeVendas(qryResumoMesItemQtd, ConsultaMensalQtd(CondicoesDeVendas(Filtro()), qryResumoMesItemQtd.connection().backend()),
                         QStringLiteral("Vendas - MontaResumoItemMesQtd.sql"));
    // The query rows are turned into a table here, and the layout receives that table under
    // "ResumoMesItemQtd", not the query.
    m_mesQtd = TabelaMensalQtd(qryResumoMesItemQtd);
}

void TfrmImpVendasQuorvanel::MontaResumoItemMesValor() {
    AbreConsultaDeVendas(qryResumoMesItemValor,
                         ConsultaMensalValor(CondicoesDeVendas(Filtro()), qryResumoMesItemValor.connection().backend()),
                         QStringLiteral("Vendas - MontaResumoItemMesValor.sql"));
    // The counterpart in values of the quantity table; both are made in the same run and share the
    // page of the monthly form.
    m_mesValor = TabelaMensalValor(qryResumoMesItemValor);
}

// ---- Report --------------------------------------------------------------------------------------

QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpVendasQuorvanel::ConjuntosDeDados() const {
    QList<ConjuntoDeDados> r;
    // Being open is not enough, because MontaConsultas does not close the queries of other forms.
    // After an analytic run followed by a monthly one, qryResumo is still open, and only the test
    // of the form keeps its old rows out.
    if (qryResumo.isOpen() && TipoRelatorio() == 0) r << ConjuntoDeDados{QStringLiteral("Resumo"), &qryResumo};
    if (qryRelatorioResumido.isOpen() && TipoRelatorio() == 1)
        r << ConjuntoDeDados{QStringLiteral("RelatorioResumido"), &qryRelatorioResumido};
    return r;
}

QList<TfrmRelatorioPai::Variavel> TfrmImpVendasQuorvanel::Variaveis() const {
    // The period is read from the fields at this moment, while the names are those stored by the
    // last VerificaCampos.
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + nmFilial},
            {QStringLiteral("Funcionario"), QStringLiteral("Funcionário: ") + nmFuncionario}};
}

void TfrmImpVendasQuorvanel::AjustaRelatorio(qrv::report::Report& relatorio) {
    const auto poe = [&relatorio](const QString& nome, const std::shared_ptr<qrv::report::DataSet>& dados) {
        // Every name used by the layout gets a data set, with real rows or without any, so hidden
        // pages still find the fields they refer to.
        relatorio.setDataSet(nome, dados ? dados : vazioDoLayoutDeVendas(relatorio, nome));
    };
    const int tipo = TipoRelatorio();
    poe(QStringLiteral("Relatorio"), m_relatorio);
    poe(QStringLiteral("REsumoGerad"), m_resumoGerad);
    poe(QStringLiteral("ResumoMesItemQtd"), m_mesQtd);
    poe(QStringLiteral("ResumoMesItemValor"), m_mesValor);
    // These two come from ConjuntosDeDados when their form is chosen, so they are emptied only for
    // the other forms; doing it always would replace the real rows.
    if (tipo != 0) poe(QStringLiteral("Resumo"), nullptr);
    if (tipo != 1) poe(QStringLiteral("RelatorioResumido"), nullptr);
    // Pages 1 and 2: analytic list and item summary; 3 to 5: summarised list, commission and
    // receipts; 6: monthly tables.
    for (int pagina = 1; pagina <= 6; ++pagina) {
        // For form 1 the pages 3, 4 and 5 are shown, which are indexes 2, 3 and 4, because
        // setPageVisible counts from 0. Each page is set explicitly, shown or hidden.
        const bool mostra = tipo == 0 ? pagina <= 2 : tipo == 1 ? (pagina >= 3 && pagina <= 5) : pagina == 6;
        relatorio.setPageVisible(pagina - 1, mostra);
    }
}

// ---- Sheets --------------------------------------------------------------------------------------

CabecalhoDeVendas TfrmImpVendasQuorvanel::Cabecalho() const { return {edtDe->text(), edtFim->text(), nmFilial, nmFuncionario}; }

void TfrmImpVendasQuorvanel::btnExcelClick() {
    // The monthly form has no sheet, so it is refused before the filters are checked, and the
    // focus goes to the button that has to change.
    if (TipoRelatorio() == 2) {
        MSG_OK(QStringLiteral("O relatório \"Resumo Mensal\" não pode ser gerado em Excel!"), true);
        rbResumoMensal->setFocus();
        return;
    }
    // This path does not go through MontaConsultas, so the filters are checked and stored here
    // before the query that the sheet needs is run.
    if (!VerificaCampos()) return;
    if (TipoRelatorio() == 0) {
        MontaRelatorio();
        MontaExcelAnalitico();
    } else {
        // Only form 1 gets here, as 2 has returned above and 0 took the other branch. The
        // commission query is not run because the sheet does not use it.
        MontaRelatorioResumido();
        MontaExcel();
    }
}

void TfrmImpVendasQuorvanel::MontaExcelAnalitico() {
    EsperaCarregando espera(QStringLiteral("Gerando!\nAguarde..."));
    // qryRelatorio must be open with the current filters, which btnExcelClick ensures by calling
    // MontaRelatorio just before.
    MostraPlanilhaDoRelatorio(PlanilhaAnaliticaDeVendas(qryRelatorio, Cabecalho()), QStringLiteral("VendasAnalitico"));
}

void TfrmImpVendasQuorvanel::MontaExcel() {
    EsperaCarregando espera(QStringLiteral("Gerando!\nAguarde..."));
    // Reads qryRelatorioResumido as opened by MontaRelatorioResumido; the heading gets the dates
    // as typed and the names stored by VerificaCampos.
    MostraPlanilhaDoRelatorio(PlanilhaResumidaDeVendas(qryRelatorioResumido, Cabecalho()), QStringLiteral("VendasResumo"));
}
