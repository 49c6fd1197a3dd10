/*
 * Runs the collection window: it fills the filter lists, lists the delinquent contracts or plot
 * sales, and prints the result or opens the sending of one customer's invoices. Showing the window
 * fills the filters from the outermost to the innermost, and changing a combo refills those that
 * depend on it. MontaLista gathers the choices into a FiltroEmTela, lets MontaListaEmTela write
 * the text into qryLista and opens it. Grid, report and sending all work on that open query, so
 * they need a listing first; m_listou records that one happened and m_tipoListado which kind it
 * was.
 */
#include "collection/ufrmEnvioCobranca.h"

#include "ui_ufrmEnvioCobranca.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "collection/InadimplenciaEmTela.h"
#include "collection/ufrmVisualizarFaturasEnvio.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/report/DataSet.h"
#include "platform/report/preview/Printing.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ModeloConsulta.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QScrollArea>
#include <QScrollBar>
#include <QStyledItemDelegate>
#include <QTableView>

QRV_REGISTRA_JANELA(TfrmEnvioCobranca)

namespace {

// The grid's columns: field, title, width, centred.
struct ColunaEmTela {
    // Must equal a column name in the SELECT of MontaListaEmTela, as the grid finds its data by
    // it.
    const char* campo;
    const char* titulo;
    int largura;
    bool centro;
};
// The position in this array is also the column number that MontaColunasGrade uses to install each
// painter, so moving an entry moves the column and its painter together.
constexpr ColunaEmTela kColunasEmTela[] = {
    {"cdContrato", "Contrato", 65, false},
    {"nmPessoa", "Cliente", 200, false},
    {"PossuiCPF", "CPF", 30, true},
    {"cdTelefones", "Telefone", 200, false},
    {"dsEmail", "Email", 200, false},
    {"dtAdesao", "Dt. Adesão", 80, true},
    {"nmStatusAdimplencia", "Status Adimplência", 180, false},
    {"nmCidade", "Cidade", 200, false},
    {"nmBairro", "Bairro", 180, false},
    {"Endereco", "Endereço", 200, false},
    {"dsComplementoCobra", "Complemento", 150, false},
    {"dsPontoRefCobra", "Ponto Ref.", 150, false},
    {"diaPagamentoMedio", "Dia Médio", 80, true},
    {"QTDVencidas", "Qt. Vencidas", 80, true},
    {"PrimeiraVencida", "Dt. Vencimento Primeira", 130, true},
    {"UltimaVencida", "Dt. Vencimento Última", 130, true},
    {"UltimaPaga", "Dt. Última Paga", 130, true},
    {"vlDivida", "Valor Vencido", 100, false},
    {"txtHistorico", "Última Cobrança", 250, false},
};

// Centres the cells of the centred columns and draws an "N" of the CPF column in red.
class DelegadoEmTela : public QStyledItemDelegate {
public:
    // The parent passed here is the grid, which frees the painters still installed when it is
    // destroyed.
    DelegadoEmTela(bool centro, bool cpf, QObject* pai) : QStyledItemDelegate(pai), m_centro(centro), m_cpf(cpf) {}

protected:
    // The base class goes first because it fills in the text and the default alignment; called
    // last, it would undo the alignment set here, and the comparison with "N" would see no text
    // yet. Columns other than the CPF one keep the palette they were given.
    void initStyleOption(QStyleOptionViewItem* opcao, const QModelIndex& indice) const override {
        QStyledItemDelegate::initStyleOption(opcao, indice);
        opcao->displayAlignment = (m_centro ? Qt::AlignHCenter : Qt::AlignLeft) | Qt::AlignVCenter;
        if (m_cpf)
            opcao->palette.setColor(QPalette::Text, opcao->text == QLatin1String("N") ? QColor(Qt::red) : QColor(Qt::black));
    }

private:
    bool m_centro;
    bool m_cpf;
};

}  // namespace

// The list query is tied to the connection of DM on construction, so DM must exist before this
// window is created.
TfrmEnvioCobranca::TfrmEnvioCobranca(QWidget* parent)
    : TfrmSimples(parent), qryLista(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmEnvioCobranca>()) {
    ui->setupUi(this);
    // The members are plain pointers to widgets that setupUi made children of this window; Qt's
    // parent tree owns them, and nothing here may delete them.
    scrFiltros = ui->scrFiltros;
    cbbTipoFatura = ui->cbbTipoFatura;
    edtContrato = ui->edtContrato;
    clbStatus = ui->clbStatus;
    cbbRegional = ui->cbbRegional;
    cbbFilialAdm = ui->cbbFilialAdm;
    cbbFiliais = ui->cbbFiliais;
    CmbCidades = ui->CmbCidades;
    clbBairros = ui->clbBairros;
    chkTodosBairros = ui->chkTodosBairros;
    clbAreas = ui->clbAreas;
    chkMarcaTodasNenhumaArea = ui->chkMarcaTodasNenhumaArea;
    btnBuscar = ui->btnBuscar;
    dbg = ui->dbg;
    btnImprimir = ui->btnImprimir;
    btnEnviarFaturas = ui->btnEnviarFaturas;
    btnExcelMonest = ui->btnExcelMonest;
    btnCPFEnriquecimento = ui->btnCPFEnriquecimento;
    // The scheduling of collections opens a window of its own, not part of this one yet.
    ui->btnAgendamento->hide();
    // The pattern accepts digits or nothing at all, without a limit on length, so a code too long
    // for 64 bits can still be typed and is dealt with in MontaListaEmTela.
    edtContrato->setValidator(new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d*")), edtContrato));
    qrv::ui::ligaGrade(*dbg, qryLista);

    // The administrative branches are refilled before the branches, because MontaFiliais reads the
    // key chosen in the combo just rebuilt.
    connect(cbbRegional, &QComboBox::currentIndexChanged, this, qrv::guarded([this] {
                MontaFiliaisAdministrativas();
                MontaFiliais();
            }));
    connect(cbbFilialAdm, &QComboBox::currentIndexChanged, this, qrv::guarded([this] {
                MontaFiliais();
                MontaAreas();
            }));
    connect(cbbFiliais, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaAreas(); }));
    connect(CmbCidades, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaBairros(); }));
    // clicked comes from the user's action and not from setChecked, so code may change this box
    // without touching the ticks in the list.
    connect(chkTodosBairros, &QCheckBox::clicked, this, [this](bool marcado) { MontaChecks(clbBairros, marcado); });
    connect(chkMarcaTodasNenhumaArea, &QCheckBox::clicked, this, [this](bool marcado) { MontaChecks(clbAreas, marcado); });
    connect(btnBuscar, &QPushButton::clicked, this, qrv::guarded([this] { MontaLista(); }));
    connect(btnImprimir, &QPushButton::clicked, this, qrv::guarded([this] { btnImprimirClick(); }));
    connect(btnEnviarFaturas, &QPushButton::clicked, this, qrv::guarded([this] { btnEnviarFaturasClick(); }));
    for (QPushButton* b : {btnExcelMonest, btnCPFEnriquecimento})
        connect(b, &QPushButton::clicked, this, [] { MSG_OK(QStringLiteral("Somente Faturas do ADM pode se Gerar o Arquivo Monest")); });
}

// Defined here, where the generated Ui class is complete, because the unique_ptr holding it needs
// the full type to delete it.
TfrmEnvioCobranca::~TfrmEnvioCobranca() = default;

void TfrmEnvioCobranca::FormShow() { PreparaTela(); }

void TfrmEnvioCobranca::changeEvent(QEvent* evento) {
    TfrmSimples::changeEvent(evento);
    // The event arrives both when the window gains and when it loses activation; isActiveWindow
    // keeps only the gain. Returning from another window therefore scrolls the filters back to the
    // top.
    if (evento->type() == QEvent::ActivationChange && isActiveWindow()) scrFiltros->verticalScrollBar()->setValue(0);
}

// The order follows the dependencies: administrative branches read the regional, branches read
// both, areas read the two branch combos, and districts read the city. The columns come last and
// are just cleared while no listing is open.
void TfrmEnvioCobranca::PreparaTela() {
    MontaTiposFatura();
    MontaStatusAdimplencia();
    MontaRegionais();
    MontaFiliaisAdministrativas();
    MontaFiliais();
    MontaAreas();
    MontaCidades();
    MontaBairros();
    MontaColunasGrade();
}

void TfrmEnvioCobranca::MontaTiposFatura() {
    MontaCbbDaConsulta(cbbTipoFatura,
                       QStringLiteral("SELECT idTipoFatura, nmTipoFatura FROM cntTipoFatura WHERE idTipoFatura IN (10, 11) ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmTipoFatura")),
                       QStringLiteral("idTipoFatura"), QStringLiteral("nmTipoFatura"), QString(), 0);
    // This filter has no "no filter" entry, as a listing is of one type or the other; the first
    // type by name is preselected, or none when the query brings no rows.
    cbbTipoFatura->setCurrentIndex(cbbTipoFatura->count() > 0 ? 0 : -1);
}

// nnOrdem sets the sequence shown, and the key settles ties so that the order stays the same
// between openings.
void TfrmEnvioCobranca::MontaStatusAdimplencia() {
    auto q = NovaQuery(QStringLiteral("SELECT idStatusAdimplencia, nmStatusAdimplencia FROM cntStatusAdimplencia ORDER BY nnOrdem, "
                                      "idStatusAdimplencia"));
    MontaClb(QStringLiteral("idStatusAdimplencia"), QStringLiteral("nmStatusAdimplencia"), clbStatus, *q, true, true);
}

void TfrmEnvioCobranca::MontaRegionais() {
    MontaCbbDaConsulta(cbbRegional, QStringLiteral("SELECT idRegional, nmRegional FROM tbgRegional ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmRegional")),
                       QStringLiteral("idRegional"), QStringLiteral("nmRegional"), QStringLiteral("- SEM FILTRO POR REGIONAL -"), 0);
}

// A regional of 0 makes the first half of the condition true and lists them all; with 4, only
// those where idRegional = 4 remain. MontaFiliais and MontaAreas use the same pattern.
void TfrmEnvioCobranca::MontaFiliaisAdministrativas() {
    const int regional = CbbChave(cbbRegional);
    MontaCbbDaConsulta(cbbFilialAdm,
                       QStringLiteral("SELECT idFilialAdministrativa, nmFilialAdministrativa FROM tbgFilialAdministrativa "
                                      "WHERE (:regional = 0 OR idRegional = :regional) ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFilialAdministrativa")),
                       QStringLiteral("idFilialAdministrativa"), QStringLiteral("nmFilialAdministrativa"),
                       QStringLiteral("- SEM FILTRO POR FILIAL ADM -"), 0, {{QStringLiteral("regional"), regional}});
}

// The regional is compared on the branch itself, not on its administrative branch. The join to the
// latter adds no column but leaves out branches that have none. MontaListaEmTela applies the
// visibility rule again, so this combo is not what enforces it.
void TfrmEnvioCobranca::MontaFiliais() {
    // Only the branches the user may see.
    MontaCbbDaConsulta(cbbFiliais,
                       QStringLiteral("SELECT F.idFilial, F.nmFilial FROM tbgFilial F "
                                      "JOIN tbgFilialAdministrativa FA ON FA.idFilialAdministrativa = F.idFilialAdministrativa "
                                      "JOIN segVisibilidadeFilial UF ON UF.idFilial = F.idFilial AND UF.idUsuario = :usuario "
                                      "WHERE (:regional = 0 OR F.idRegional = :regional) "
                                      "AND (:filialAdm = 0 OR F.idFilialAdministrativa = :filialAdm) ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("F.nmFilial")),
                       QStringLiteral("idFilial"), QStringLiteral("nmFilial"), QStringLiteral("- SEM FILTRO POR FILIAL -"), 0,
                       {{QStringLiteral("usuario"), objLocal->idUsuario},
                        {QStringLiteral("regional"), CbbChave(cbbRegional)},
                        {QStringLiteral("filialAdm"), CbbChave(cbbFilialAdm)}});
}

void TfrmEnvioCobranca::MontaAreas() {
    // The replaced keys serve this query alone: with branch 370 chosen, the areas of 47 are
    // offered, yet MontaLista still filters the contracts by 370. The visibility join looks at the
    // area's own branch, so the user must be allowed to see 47 for its areas to appear.
    const int filialAdm = qrv::cobranca::FilialAdmDasAreas(CbbChave(cbbFilialAdm));
    const int filial = qrv::cobranca::FilialDasAreas(CbbChave(cbbFiliais));
    auto q = NovaQuery(QStringLiteral("SELECT A.idArea, A.nmArea FROM cntArea A "
                                      "JOIN segVisibilidadeFilial UF ON UF.idFilial = A.idFilial AND UF.idUsuario = :usuario "
                                      "JOIN tbgFilial F ON F.idFilial = A.idFilial "
                                      "WHERE (:filialAdm = 0 OR F.idFilialAdministrativa = :filialAdm) "
                                      "AND (:filial = 0 OR A.idFilial = :filial) ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("A.nmArea")),
                       {{QStringLiteral("usuario"), objLocal->idUsuario},
                        {QStringLiteral("filialAdm"), filialAdm},
                        {QStringLiteral("filial"), filial}});
    // The list is cleared by hand because the "no area" entry has to be in place before the areas
    // are added; MontaClb is therefore called with false where the status and district lists pass
    // true.
    clbAreas->clear();
    auto* semArea = new QListWidgetItem(QString::fromUtf8("- SEM ÁREA DEFINIDA -"), clbAreas);
    // Key 0 matches the COALESCE(A.idArea, 0) of the list's query. Setting a check state, even
    // unchecked, is what gives the item a box to tick.
    semArea->setData(Qt::UserRole, 0);
    semArea->setCheckState(Qt::Unchecked);
    MontaClb(QStringLiteral("idArea"), QStringLiteral("nmArea"), clbAreas, *q, false, true);
}

void TfrmEnvioCobranca::MontaCidades() {
    MontaCbbDaConsulta(CmbCidades,
                       QStringLiteral("SELECT C.idCidade, C.nmCidade FROM tbgCidade C JOIN tbgEstado E ON E.idEstado = C.idEstado ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("C.nmCidade")),
                       QStringLiteral("idCidade"), QStringLiteral("nmCidade"), QStringLiteral("- SEM FILTRO POR CIDADE -"), 0);
}

// Unlike the branch queries there is no "0 means all" here: without a chosen city the search is
// for idCidade = 0, not for the districts of every city.
void TfrmEnvioCobranca::MontaBairros() {
    auto q = NovaQuery(QStringLiteral("SELECT idBairro, nmBairro FROM tbgBairro WHERE idCidade = :cidade ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmBairro")),
                       {{QStringLiteral("cidade"), CbbChave(CmbCidades)}});
    MontaClb(QStringLiteral("idBairro"), QStringLiteral("nmBairro"), clbBairros, *q, true, true);
}

// In the area list this reaches the "no area" entry too, so ticking everything also asks for rows
// without an area.
void TfrmEnvioCobranca::MontaChecks(QListWidget* lista, bool marcado) {
    for (int i = 0; i < lista->count(); ++i) lista->item(i)->setCheckState(marcado ? Qt::Checked : Qt::Unchecked);
}

void TfrmEnvioCobranca::MontaColunasGrade() {
    auto* modelo = qrv::ui::modeloDaGrade(*dbg);
    // The columns are added anew on each call, so the old ones must go first or they would pile
    // up. While the query is closed the method stops here and leaves the grid without columns.
    modelo->limpaColunas();
    if (!qryLista.isOpen()) return;
    for (int i = 0; const ColunaEmTela& c : kColunasEmTela) {
        AdicionaColuna(QLatin1String(c.campo), QString::fromUtf8(c.titulo), c.largura, dbg,
                       QLatin1String(c.campo) == QLatin1String("vlDivida") ? TFloatColumn : TSemFormato);
        // Each listing lays the columns out again: the last listing's painter of the column goes.
        QAbstractItemDelegate* anterior = dbg->itemDelegateForColumn(i);
        // The view does not take ownership of a column's painter, so replacing it does not free
        // the old one. The index advances in this call, after the line above has used it.
        dbg->setItemDelegateForColumn(i++, new DelegadoEmTela(c.centro, QLatin1String(c.campo) == QLatin1String("PossuiCPF"), dbg));
        // Deleted only after the new painter is installed, so the view never points to a freed
        // one; when the column had none the pointer is null and delete does nothing.
        delete anterior;
    }
}

void TfrmEnvioCobranca::MontaLista() {
    idStatusAdimplencia = ChavesClb(clbStatus);
    idArea = ChavesClb(clbAreas);
    idBairro = ChavesClb(clbBairros);
    idRegional = CbbChave(cbbRegional);
    idFilialAdm = CbbChave(cbbFilialAdm);
    idFilial = CbbChave(cbbFiliais);
    qrv::cobranca::FiltroEmTela filtro;
    // Type 10 selects the maintenance contracts and anything else the plot sales, the same split
    // that m_tipoListado records below as 10 or 11.
    filtro.manutencao = cbbTipoFatura->currentData().toInt() == 10;
    filtro.cdContrato = edtContrato->text().trimmed();
    filtro.idStatusAdimplencia = idStatusAdimplencia;
    filtro.idArea = idArea;
    filtro.idBairro = idBairro;
    filtro.idRegional = idRegional;
    filtro.idFilialAdm = idFilialAdm;
    filtro.idFilial = idFilial;
    filtro.idCidade = CbbChave(CmbCidades);
    filtro.idUsuario = objLocal->idUsuario;
    // Tested before qryLista is touched, so a refused filter leaves the previous listing on screen
    // and usable.
    if (!qrv::cobranca::FiltroSuficiente(filtro)) {
        MSG_OK(QStringLiteral("Informe ao menos um filtro!"));
        clbStatus->setFocus();
        return;
    }
    // The time is read once, so the whole list is judged overdue against a single moment of the
    // server's clock rather than the workstation's.
    filtro.agora = DataServidor();
    btnBuscar->setEnabled(false);
    btnBuscar->setText(QStringLiteral("Listando..."));
    // The destructor gives the button back on every way out, including an exception thrown while
    // the query is written or opened; without it the button would stay disabled.
    struct Restaura {
        QPushButton* b;
        ~Restaura() {
            b->setText(QStringLiteral("Listar"));
            b->setEnabled(true);
        }
    } restaura{btnBuscar};
    qryLista.close();
    qrv::cobranca::MontaListaEmTela(qryLista, filtro);
    // Done before open(), so the text has already been handed over if the query fails.
    objLocal->SalvaTextoSQL(qryLista, filtro.manutencao ? QStringLiteral("InadimplenciaEmTela_MontaListaContratoQuorvanel.SQL")
                                                        : QStringLiteral("InadimplenciaEmTela_MontaListaContratoQuorvanelJazigo.SQL"));
    qryLista.open();
    m_listou = true;
    // Kept apart from the combo, which the user may change while the old rows are still in the
    // grid.
    m_tipoListado = filtro.manutencao ? 10 : 11;
    qrv::ui::modeloDaGrade(*dbg)->atualiza();
    // The columns also over an empty list: a grid without them would show the query's names.
    MontaColunasGrade();
    if (qryLista.isEmpty()) MSG_OK(QStringLiteral("Nenhum registro localizado, verifique os filtros e tente novamente!"));
}

void TfrmEnvioCobranca::btnImprimirClick() {
    // Before any listing the button does nothing; a listing that found no rows gets a message
    // instead.
    if (!m_listou) return;
    if (qryLista.isEmpty()) {
        MSG_OK(QStringLiteral("Nenhum registro localizado!"));
        clbStatus->setFocus();
        return;
    }
    objLocal->SalvaTextoSQL(qryLista, QStringLiteral("MontaRelatorio.SQL"));
    objLocal->CarregaRelatorio(QStringLiteral("InadimplenciaTela.fr3"), frxReport);
    const qrv::report::QueryDataSet lista(qryLista);
    // The report receives its own order by branch, city, district and address, while the query
    // behind the grid is ordered by contract code.
    frxReport.setDataSet(QStringLiteral("Relatorio"),
                         qrv::report::sortedCopy(lista, {{QStringLiteral("idFilial")}, {QStringLiteral("nmCidade")},
                                                         {QStringLiteral("nmBairro")}, {QStringLiteral("Endereco")}}));
    qrv::report::showPreview(frxReport, this);
}

void TfrmEnvioCobranca::btnEnviarFaturasClick() {
    // The current row supplies the customer, so an open list is not enough: at eof there is no row
    // to read from.
    if (!m_listou || qryLista.isEmpty() || qryLista.eof()) {
        MSG_OK(QStringLiteral("Nenhum registro selecionado!"));
        return;
    }
    TfrmVisualizarFaturasEnvio envio;
    envio.lblCliente->setText(QStringLiteral("CLIENTE: ") + qryLista.asString(QStringLiteral("nmPessoa")).trimmed());
    envio.lblContrato->setText(QStringLiteral("CONTRATO: ") + qryLista.asString(QStringLiteral("cdContrato")).trimmed());
    envio.edtEmail->setText(qryLista.asString(QStringLiteral("dsEmail")).trimmed());
    // The invoices of the type listed, whatever the type combo shows now.
    const int tipo = m_tipoListado;
    envio.idTipoFatura = tipo;
    // The contract key is passed for plot sales as well, since both shapes of the list select
    // idContrato; the type tells which invoices are meant.
    envio.MontaFaturas(qryLista.asLargeInt(QStringLiteral("idContrato")), tipo);
    // The dialog lives on the stack and the call blocks until it closes. Success is reported only
    // for mrOk, so closing it any other way ends without a message.
    if (qrv::ui::dialogos().executaModal(envio) == qrv::ui::mrOk) MSG_OK(QStringLiteral("Cobrança enviada com sucesso!"));
}
