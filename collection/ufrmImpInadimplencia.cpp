/*
 * Turns one set of filters into four outputs: an overdue list with a summary, the summary alone, a
 * chart, and a spreadsheet for import into Monest. The button pressed is stored in m_acao, and the
 * hooks for validation, queries, layout and data sets branch on it. Ticked keys and the server
 * time are first collected into members, then Filtro() combines them with the live controls into
 * the one structure handed to the query builders. The spreadsheet has its own sequence in
 * btnExcelMonestClick and shares qryRelatorio with the list, so the last action run decides what
 * that query holds.
 */
#include "collection/ufrmImpInadimplencia.h"

#include "ui_ufrmImpInadimplencia.h"

#include "agreements/JurosMulta.h"
#include "app/Mensagens.h"
#include "collection/Inadimplencia.h"
#include "app/GeralListas.h"
#include "app/uDM.h"
#include "app/windows/PlanilhaDeRelatorio.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"

#include <QCheckBox>
#include <QComboBox>
#include <QEvent>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QToolButton>
#include <QTreeWidget>

QRV_REGISTRA_JANELA(TfrmImpInadimplencia)

using qrv::acordos::TipoJurosMulta;
using qrv::cobranca::FiltroDeInadimplencia;
using qrv::cobranca::TipoDeInadimplencia;
using namespace qrv::janelas;

namespace {

const QString kInadDataInvalida = QStringLiteral("A Data Digitada é inválida!");

// The type combo's items.
enum { kTodosOsTipos = 0, kManutencao = 1, kVenda = 2 };

}  // namespace

TfrmImpInadimplencia::TfrmImpInadimplencia(QWidget* parent)
    : TfrmRelatorioPai(parent),
      qryRelatorio(DM->ADOConnection1),
      qryResumoContrato(DM->ADOConnection1),
      QRyGrafico(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmImpInadimplencia>()) {
    ui->setupUi(this);
    cbbTipo = ui->cbbTipo;
    cbbFilial = ui->cbbFilial;
    cbbCidade = ui->cbbCidade;
    lvBairros = ui->lvBairros;
    lvPlanos = ui->lvPlanos;
    lsvStatus = ui->lsvStatus;
    ChbMarcaDesmarcaStatus = ui->ChbMarcaDesmarcaStatus;
    clbItems = ui->clbItems;
    chkItems = ui->chkItems;
    lsvAdimplencia = ui->lsvAdimplencia;
    chkJazigoDefinido = ui->chkJazigoDefinido;
    chkVencido5Anos = ui->chkVencido5Anos;
    chkComEVentos = ui->chkComEVentos;
    chkViaBoleto = ui->chkViaBoleto;
    chkComFoneSMS = ui->chkComFoneSMS;
    chkSemFoneSMS = ui->chkSemFoneSMS;
    chkComTelefone = ui->chkComTelefone;
    chkSemDataManutencao = ui->chkSemDataManutencao;
    edtDe = ui->edtDe;
    edtFim = ui->edtFim;
    btnVisualiza = ui->btnVisualiza;
    btnResumo = ui->btnResumo;
    BtnGrafico = ui->BtnGrafico;
    btnExcelMonest = ui->btnExcelMonest;

    // The order must match the enum above, because the code compares the combo's index with those
    // constants instead of reading the captions.
    cbbTipo->addItems({QStringLiteral("TODOS OS TIPOS"), QStringLiteral("MANUTENÇÃO"), QStringLiteral("VENDA")});
    cbbTipo->setCurrentIndex(kTodosOsTipos);
    DefineDatasPadrao(TipoDeDatas::HojeDoServidor, edtDe, edtFim);

    // The three report buttons differ only in the action they record; Executa then starts the
    // common path. The spreadsheet button below does not go through it.
    connect(btnVisualiza, &QPushButton::clicked, this, qrv::guarded([this] { Executa(Acao::Lista); }));
    connect(btnResumo, &QPushButton::clicked, this, qrv::guarded([this] { Executa(Acao::Resumo); }));
    connect(BtnGrafico, &QPushButton::clicked, this, qrv::guarded([this] { Executa(Acao::Grafico); }));
    connect(btnExcelMonest, &QToolButton::clicked, this, qrv::guarded([this] { btnExcelMonestClick(); }));
    // Connected after the combo was filled and set, so cbbTipoChange does not run during
    // construction; the item controls start in the state the form file gives them.
    connect(cbbTipo, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cbbTipoChange(); }));
    connect(cbbCidade, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { MontaBairro(); }));
    // The mark-all box ticks or clears the contract statuses; the other check boxes are filters only.
    LigaMarcarTodos(ChbMarcaDesmarcaStatus, lsvStatus);
    LigaMarcarTodos(chkItems, clbItems);
    // At most one of the two SMS boxes is ticked; both may stay unticked.
    connect(chkComFoneSMS, &QCheckBox::toggled, this, [this](bool marcado) {
        // Clearing the other box makes it emit toggled(false), which its own handler ignores, so
        // the two handlers do not call each other in a loop.
        if (marcado) chkSemFoneSMS->setChecked(false);
    });
    connect(chkSemFoneSMS, &QCheckBox::toggled, this, [this](bool marcado) {
        if (marcado) chkComFoneSMS->setChecked(false);
    });
    // The item list is a QListWidget and is left out: eventFilter looks for QTreeWidget.
    for (QTreeWidget* lista : {lvBairros, lvPlanos, lsvStatus, lsvAdimplencia}) lista->installEventFilter(this);
}

TfrmImpInadimplencia::~TfrmImpInadimplencia() = default;

bool TfrmImpInadimplencia::eventFilter(QObject* objeto, QEvent* evento) {
    // Entering a list view with rows focuses and selects its first row.
    if (evento->type() == QEvent::FocusIn)
        if (auto* lista = qobject_cast<QTreeWidget*>(objeto); lista && lista->topLevelItemCount() > 0 && !lista->currentItem()) {
            // Reached only when no row is current, so coming back to a list keeps the row the user
            // was on.
            lista->setCurrentItem(lista->topLevelItem(0));
            lista->topLevelItem(0)->setSelected(true);
        }
    // The event is passed on instead of being consumed; the list still needs its FocusIn to behave
    // as focused.
    return TfrmRelatorioPai::eventFilter(objeto, evento);
}

// ---- Filling ---------------------------------------------------------------------------------------

void TfrmImpInadimplencia::MontaFiltros() {
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- TODAS AS FILIAIS --"));
    MontaCidades(cbbCidade, QStringLiteral("-- TODAS AS CIDADES -"));
    // Has to follow the cities, since the districts are chosen by the city selected at that
    // moment.
    MontaBairro();
    MontaPlano();
    MontaAdimplencia();
    MontaStatus();
    MontaItems();
}

// Key 0 stands for "all cities" and makes the first half of the condition true, so every district
// is listed; with key 7 only the districts of city 7 remain. The list is filled anew when the city
// changes, so idBairros has to be collected again before a query is built.
void TfrmImpInadimplencia::MontaBairro() {
    const int cidade = cbbCidade->currentIndex() > 0 ? CbbChave(cbbCidade) : 0;
    MontaLsv(lvBairros,
                      QStringLiteral("SELECT idBairro, nmBairro FROM tbgBairro WHERE (:cidade = 0 OR idCidade = :cidade) ORDER BY ") +
                          qrv::db::nameOrder(QStringLiteral("nmBairro")),
                      QStringLiteral("idBairro"), QStringLiteral("nmBairro"), false, {{QStringLiteral("cidade"), cidade}});
}

// Deactivated plans are not offered, so the list cannot be used to filter for contracts on such a
// plan.
void TfrmImpInadimplencia::MontaPlano() {
    MontaLsv(lvPlanos,
                      QStringLiteral("SELECT idPlanoManutencao, nmPlanoManutencao FROM qrvPlanoManutencao WHERE dtDesativado IS NULL ORDER BY ") +
                          qrv::db::nameOrder(QStringLiteral("nmPlanoManutencao")),
                      QStringLiteral("idPlanoManutencao"), QStringLiteral("nmPlanoManutencao"), false);
}

// The table's own order number comes first; the name only settles ties between equal numbers.
void TfrmImpInadimplencia::MontaAdimplencia() {
    MontaLsv(lsvAdimplencia,
                      QStringLiteral("SELECT idStatusAdimplencia, nmStatusAdimplencia FROM cntStatusAdimplencia ORDER BY nnOrdem, ") +
                          qrv::db::nameOrder(QStringLiteral("nmStatusAdimplencia")),
                      QStringLiteral("idStatusAdimplencia"), QStringLiteral("nmStatusAdimplencia"), true);
}

void TfrmImpInadimplencia::MontaStatus() {
    MontaLsv(lsvStatus, QStringLiteral("SELECT idStatus, nmStatus FROM qrvStatus ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmStatus")),
                      QStringLiteral("idStatus"), QStringLiteral("nmStatus"), true);
}

// The query is local because its rows are needed just until the check list is filled. Deactivated
// items are left out.
void TfrmImpInadimplencia::MontaItems() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idItem, nmItem FROM qrvItem WHERE flDesativado = 0 ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("nmItem")));
    MontaClb(QStringLiteral("idItem"), QStringLiteral("nmItem"), clbItems, q, true, true);
    // Captions in upper case, accented letters too.
    for (int i = 0; i < clbItems->count(); ++i) clbItems->item(i)->setText(clbItems->item(i)->text().toUpper());
}

void TfrmImpInadimplencia::cbbTipoChange() {
    // Items filter sales only: off, no item can stay ticked.
    const bool venda = cbbTipo->currentIndex() == kVenda;
    clbItems->setEnabled(venda);
    chkItems->setEnabled(venda);
    if (!venda) {
        // Unticking the mark-all box signals a change only if it was ticked. Items ticked one by
        // one would survive that, so the loop below clears them as well.
        chkItems->setChecked(false);
        for (int i = 0; i < clbItems->count(); ++i) clbItems->item(i)->setCheckState(Qt::Unchecked);
    }
}

// ---- Actions ---------------------------------------------------------------------------------------

bool TfrmImpInadimplencia::FiltrosValidos() {
    // The list and the summary price the overdue invoices: rates never set are refused, naming every
    // kind the chosen type prices and the window that sets them.
    QList<TipoJurosMulta> precificados;
    // The action must already be set when validation runs. For the chart and the spreadsheet the
    // list of kinds stays empty, so neither asks for interest and penalty rates.
    if (m_acao == Acao::Lista || m_acao == Acao::Resumo) {
        if (ComContratos()) precificados << TipoJurosMulta::Manutencao;
        if (ComVendas()) precificados << TipoJurosMulta::Venda;
    }
    const QString taxasAusentes = qrv::acordos::TaxasJurosMultaAusentes(DM->ADOConnection1, precificados);
    // An entry holds the test result, the control concerned and the message. The missing rates are
    // tied to the type combo because choosing another type changes which rates are needed.
    return ValidaFiltros({DataObrigatoria(edtFim, kInadDataInvalida), DataObrigatoria(edtDe, kInadDataInvalida),
                          {taxasAusentes.isEmpty(), cbbTipo, taxasAusentes}});
}

// Stores the ticked rows as joined key texts in members; keys 2 and 5 become "2, 5". Filtro()
// reads these members and not the lists, so this must run after the last change of ticks and
// before a query is built.
void TfrmImpInadimplencia::ColetaChaves() {
    const QString sep = QStringLiteral(", ");
    idStatusAdimplencia = RetornaValoresListView(lsvAdimplencia, 0, true, sep);
    idStatus = RetornaValoresListView(lsvStatus, 0, true, sep);
    idPlanos = RetornaValoresListView(lvPlanos, 0, true, sep);
    idBairros = RetornaValoresListView(lvBairros, 0, true, sep);
    idItems = ChavesClb(clbItems);
}

// The action is recorded first because the hooks that validate, query and choose the layout all
// read it.
void TfrmImpInadimplencia::Executa(Acao acao) {
    m_acao = acao;
    btnVisualizaClick();
}

// Keys and time are fixed once at the start, so the list and its summary work from the same
// selection and the same moment. Taking the time separately for the two could let an invoice count
// differently on either side of a day's change.
void TfrmImpInadimplencia::MontaConsultas() {
    ColetaChaves();
    m_agora = DM->ADOConnection1.serverNow();
    switch (m_acao) {
    case Acao::Lista:
        MontaRelatorio();
        // Where the summary's rows are the list's, it is taken from them (AjustaRelatorio) and its
        // statement does not run.
        m_resumoDaLista = qrv::cobranca::ResumoSaiDaLista(Filtro());
        // Closing the query keeps rows of an earlier summary from being used; AjustaRelatorio
        // later puts the derived data set under the same name.
        if (m_resumoDaLista)
            qryResumoContrato.close();
        else
            MontaResumoContrato();
        break;
    case Acao::Resumo:
        // The list's page is hidden: no rows of an earlier list go to it.
        m_resumoDaLista = false;
        qryRelatorio.close();
        MontaResumoContrato();
        break;
    case Acao::Grafico:
        MontaRelatorioGrafico();
        break;
    // The spreadsheet fills its query in btnExcelMonestClick, so there is nothing to prepare here.
    case Acao::Monest:
        break;
    }
}

QString TfrmImpInadimplencia::ArquivoDoRelatorio() const {
    if (m_acao == Acao::Grafico) return QStringLiteral("InadimplenciaGrafico.fr3");
    return cbbTipo->currentIndex() == kVenda ? QStringLiteral("InadimplenciaVenda.fr3") : QStringLiteral("Inadimplencia.fr3");
}

// The chart's layout gets its own data set alone. For the other actions both names are supplied
// even when one query is closed: the list's in the summary alone, the summary's when it is derived
// from the list.
QList<TfrmRelatorioPai::ConjuntoDeDados> TfrmImpInadimplencia::ConjuntosDeDados() const {
    if (m_acao == Acao::Grafico) return {{QStringLiteral("Grafico"), &QRyGrafico}};
    return {{QStringLiteral("Relatorio"), &qryRelatorio}, {QStringLiteral("ResumoContrato"), &qryResumoContrato}};
}

QList<TfrmRelatorioPai::Variavel> TfrmImpInadimplencia::Variaveis() const {
    const QString tipo = (m_acao == Acao::Grafico ? QStringLiteral("Tipo: ") : QStringLiteral("Faturas: ")) + cbbTipo->currentText();
    return {{QStringLiteral("Periodo"), QStringLiteral("Período: ") + edtDe->text() + QStringLiteral(" a ") + edtFim->text()},
            {QStringLiteral("Filial"), QStringLiteral("Filial: ") + cbbFilial->currentText()},
            {QStringLiteral("Cidade"), QStringLiteral("Cidade: ") + cbbCidade->currentText()},
            {QStringLiteral("Tipo"), tipo}};
}

// Only the list action delays the summary. When the summary is printed alone its page is the first
// one shown, so there is nothing to wait for.
QStringList TfrmImpInadimplencia::ConjuntosLidosAdiante() const {
    // The summary's page follows the whole list: read when the layout gets there.
    if (m_acao == Acao::Lista) return {QStringLiteral("ResumoContrato")};
    return {};
}

void TfrmImpInadimplencia::AjustaRelatorio(qrv::report::Report& relatorio) {
    // The summary alone: the analytic list's page (the first report page) is hidden.
    if (m_acao == Acao::Resumo) relatorio.setPageVisible(QStringLiteral("Lista"), false);
    // The summary from the list's rows, made when the layout reaches its page.
    if (m_acao == Acao::Lista && m_resumoDaLista) {
        // The backend is read now and copied into the lambda, whereas the rows are reached through
        // this when the summary is made. The window and the open qryRelatorio must therefore last
        // until the report has read that page.
        const qrv::db::Backend banco = qryRelatorio.connection().backend();
        relatorio.setDataSet(QStringLiteral("ResumoContrato"), std::make_shared<qrv::report::DataSetMadeOnRead>([this, banco] {
                                 return qrv::cobranca::ResumoDaLista(std::make_shared<qrv::report::QueryDataSet>(qryRelatorio), banco);
                             }));
    }
}

// Both tests exclude the opposite kind, so "all types" counts as both: index 0 gives true and
// true, index 1 contracts only, index 2 sales only.
bool TfrmImpInadimplencia::ComContratos() const { return cbbTipo->currentIndex() != kVenda; }
bool TfrmImpInadimplencia::ComVendas() const { return cbbTipo->currentIndex() != kManutencao; }

// Mixes two sources: dates, combos and check boxes are read live, while the key texts and m_agora
// come from members. Calling it before ColetaChaves and the server time are done would give a
// filter with the previous run's keys and time.
FiltroDeInadimplencia TfrmImpInadimplencia::Filtro() const {
    FiltroDeInadimplencia f;
    f.tipo = cbbTipo->currentIndex() == kVenda        ? TipoDeInadimplencia::Venda
             : cbbTipo->currentIndex() == kManutencao ? TipoDeInadimplencia::Manutencao
                                                      : TipoDeInadimplencia::Todos;
    f.de = DataDoFiltro(edtDe->text());
    f.ate = DataDoFiltro(edtFim->text());
    // Index 0 is the "all" line and -1 an empty combo; both give key 0, meaning no restriction.
    f.idFilial = cbbFilial->currentIndex() > 0 ? CbbChave(cbbFilial) : 0;
    f.idCidade = cbbCidade->currentIndex() > 0 ? CbbChave(cbbCidade) : 0;
    f.idBairros = idBairros;
    f.idPlanos = idPlanos;
    f.idStatus = idStatus;
    f.idStatusAdimplencia = idStatusAdimplencia;
    f.idItems = idItems;
    f.jazigoDefinido = chkJazigoDefinido->isChecked();
    f.vencido5Anos = chkVencido5Anos->isChecked();
    f.comEventos = chkComEVentos->isChecked();
    f.viaBoleto = chkViaBoleto->isChecked();
    f.comFoneSMS = chkComFoneSMS->isChecked();
    f.semFoneSMS = chkSemFoneSMS->isChecked();
    f.comTelefone = chkComTelefone->isChecked();
    f.semDataManutencao = chkSemDataManutencao->isChecked();
    f.agora = m_agora;
    return f;
}

// The builder writes the statement into the query and AbreConsulta opens it; the summary, chart
// and spreadsheet methods below follow the same two steps.
void TfrmImpInadimplencia::MontaRelatorio() {
    qrv::cobranca::MontaRelatorioDeInadimplencia(qryRelatorio, Filtro());
    AbreConsulta(qryRelatorio);
}

void TfrmImpInadimplencia::MontaResumoContrato() {
    qrv::cobranca::MontaResumoDeInadimplencia(qryResumoContrato, Filtro());
    AbreConsulta(qryResumoContrato);
}

void TfrmImpInadimplencia::MontaRelatorioGrafico() {
    qrv::cobranca::MontaGraficoDeInadimplencia(QRyGrafico, Filtro());
    AbreConsulta(QRyGrafico);
}

// Uses the list's query, replacing whatever rows and columns an earlier list left there. A later
// list builds its statement again.
void TfrmImpInadimplencia::MontaRelatorioMonest() {
    qrv::cobranca::MontaInadimplenciaMonest(qryRelatorio, Filtro());
    AbreConsulta(qryRelatorio);
}


// Writes the rows of qryRelatorio, which MontaRelatorioMonest must have opened, under a header at
// row 12. The values are added by position, so header, field lists and column types have to be
// changed together.
qrv::sheet::Planilha TfrmImpInadimplencia::MontaExcelMonest() {
    qrv::sheet::Planilha planilha;
    ConfiguraPlanilhaExcel(planilha, QStringLiteral("Importador Monest"));
    // The platform reads the sheet by this header row and this column order.
    CabecalhoDaPlanilha(planilha, 12,
                        {QStringLiteral("Nome Completo"), QStringLiteral("Documento: CPF ou CNPJ"), QStringLiteral("Valor original parcela"),
                         QStringLiteral("Vencimento"), QStringLiteral("Descrição da parcela"), QStringLiteral("Identificado da parcela"),
                         QStringLiteral("Telefone 1"), QStringLiteral("Telefone 2"), QStringLiteral("E-mail 1"), QStringLiteral("E-mail 2"),
                         QStringLiteral("CEP"), QStringLiteral("Endereço"), QStringLiteral("Número"), QStringLiteral("Complemento"),
                         QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("UF")});
    // The fields fall into two lists around the amount, due date and reference, which need their
    // own reading: 2 + 3 + 12 makes the 17 columns of the header.
    const QStringList textos = {QStringLiteral("nmPessoa"), QStringLiteral("cdCPF_CNPJ")};
    const QStringList depois = {QStringLiteral("cdIdentificado"), QStringLiteral("TelefoneUm"), QStringLiteral("TelefoneDois"),
                                QStringLiteral("dsEmail"),        QStringLiteral("dsEmailDois"), QStringLiteral("cdCEP"),
                                QStringLiteral("nmLogradouro"),   QStringLiteral("nnEndereco"),  QStringLiteral("dsComplemento"),
                                QStringLiteral("nmBairro"),       QStringLiteral("nmCidade"),    QStringLiteral("sgEstado")};
    // Positions count from 0: 2 is the amount, written as money, and 4 the installment's
    // reference, marked as text because a value with a slash, such as "03/2024", could otherwise
    // be taken for a date.
    QList<ColunaDaPlanilha> tipos(17, ColunaDaPlanilha::Valor);
    tipos[2] = ColunaDaPlanilha::Dinheiro;
    tipos[4] = ColunaDaPlanilha::Texto;
    // The first row below the header at 12; it advances together with the query, so 3 invoices
    // fill rows 13 to 15.
    int linha = 13;
    for (qryRelatorio.first(); !qryRelatorio.eof(); qryRelatorio.next(), ++linha) {
        QVariantList valores;
        for (const QString& c : textos) valores << qryRelatorio.asString(c).trimmed();
        // Must stay third, matching both the header and tipos[2]; the due date and the reference
        // follow as fourth and fifth.
        valores << QVariant::fromValue(qryRelatorio.asMoney(QStringLiteral("vlFatura")));
        valores << qryRelatorio.asDateTime(QStringLiteral("dtVencimento")).date();
        valores << qryRelatorio.asString(QStringLiteral("cdReferencia")).trimmed();
        for (const QString& c : depois) valores << qryRelatorio.asString(c).trimmed();
        LinhaDaPlanilha(planilha, linha, valores, tipos);
    }
    planilha.ajustaLarguraDasColunas();
    return planilha;
}

// Repeats by hand the steps the report path takes, in the same order: action, validation, keys,
// time, query. Setting the action first is what keeps FiltrosValidos from asking for rates.
void TfrmImpInadimplencia::btnExcelMonestClick() {
    m_acao = Acao::Monest;
    if (!FiltrosValidos()) return;
    ColetaChaves();
    // A local object, so it lasts until the method returns, covering both the query and the
    // building of the workbook.
    EsperaCarregando espera(QStringLiteral("Gerando Relatorio e Excel\rAguarde..."));
    m_agora = DM->ADOConnection1.serverNow();
    MontaRelatorioMonest();
    // With no rows the method stops here, so a sheet holding nothing but its header is not
    // produced.
    if (qryRelatorio.recordCount() == 0) {
        MSG_OK(QStringLiteral("Nenhum Registro localizado!"), false);
        return;
    }
    MostraPlanilhaDoRelatorio(MontaExcelMonest(), QStringLiteral("ImportadorMonest"));
}
