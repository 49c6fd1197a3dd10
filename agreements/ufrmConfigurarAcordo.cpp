/*
 * Fills a grid with a contract's unpaid invoices, writes new dates into the ticked rows, checks
 * the outcome and hands it to the base class to be saved. The grid cells are the working state:
 * launching writes them, LinhasDoAgendamento reads them back for the rule functions, and the base
 * reads the same cells again when it saves. The base drives the opening, since its FormShow picks
 * the contract and calls PreparaJanela, which calls MontaFaturas, both overridden here.
 * QtdFaturasAcordo and idAcordo together tell whether launched work is still unsaved.
 */
#include "agreements/ufrmConfigurarAcordo.h"

#include "agreements/AgendamentoDoAcordo.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/Query.h"
#include "platform/ui/PrimeiraLinhaAoEntrar.h"
#include "ui_ufrmConfigurarAcordo.h"

#include <QHeaderView>
#include <QTreeWidgetItem>

QRV_REGISTRA_JANELA(TfrmConfigurarAcordo)

using namespace qrv::acordos;

namespace {

const QString kFormatoDataDoConfigurar = QStringLiteral("dd/MM/yyyy");

// An empty or malformed cell gives an invalid QDate, not an error, so a row that was not launched
// reaches the rules with an invalid new due date.
QDate DataDaColunaDoConfigurar(const QTreeWidgetItem* item, int coluna) {
    return QDate::fromString(item->text(coluna).trimmed(), kFormatoDataDoConfigurar);
}

// A day count of the parameter table, 1 when its row is missing.
int DiasDoParametroDoConfigurar(const QString& nome) {
    const QVariant v = VolteParametro(nome, QStringLiteral("vlInteger"));
    return v.isNull() ? 1 : v.toInt();
}

}  // namespace

TfrmConfigurarAcordo::TfrmConfigurarAcordo(QWidget* parent)
    : TfrmConfigurarAcordoPAI(parent), ui(std::make_unique<Ui::TfrmConfigurarAcordo>()) {
    ui->setupUi(this);
    // The base works through these pointers and its FormShow already uses them, so they are handed
    // over as soon as setupUi has created the widgets.
    LigaControles(ui->EdtDtAcordo, ui->EdtDsAcordo, ui->LSV, ui->BtnGravar, ui->btnOutroContrato, ui->LblContrato);
    // One width for each column, in the order of the nCol constants: the fifth, 70, belongs to
    // nColValor.
    const QList<int> larguras = {80, 100, 80, 90, 70, 70, 100};
    for (int i = 0; i < larguras.size(); ++i) ui->LSV->setColumnWidth(i, larguras[i]);
    ui->LSV->headerItem()->setTextAlignment(nColValor, Qt::AlignRight | Qt::AlignVCenter);
    ui->LSV->header()->setSectionsClickable(false);
    qrv::ui::SelecionaPrimeiraLinhaAoEntrar(ui->LSV);

    connect(ui->btnLancar, &QPushButton::clicked, this, qrv::guarded([this] { btnLancarClick(); }));
    connect(ui->btnLimpar, &QPushButton::clicked, this, qrv::guarded([this] { btnLimparClick(); }));
    connect(ui->BtnGravar, &QPushButton::clicked, this, qrv::guarded([this] { BtnGravarConfigurarClick(); }));
    connect(ui->btnOutroContrato, &QPushButton::clicked, this, qrv::guarded([this] { OutroContratoClick(); }));
    // QComboBox emits activated when the user picks an item, not when code fills the list, which
    // is why PreparaJanela loads the employees itself the first time.
    connect(ui->CmbFiliais, &QComboBox::activated, this, qrv::guarded([this] {
        if (ui->CmbFiliais->currentIndex() >= 0) MontaFuncionario(ui->cbbFuncionario, CbbChave(ui->CmbFiliais));
    }));
}

TfrmConfigurarAcordo::~TfrmConfigurarAcordo() = default;

void TfrmConfigurarAcordo::FormShow() {
    // This call already runs the whole contract choice and fills the grid. The day counts can
    // follow it because only a later click on the launch button uses them.
    TfrmConfigurarAcordoPAI::FormShow();
    QtdDiasUltimoVencimento = DiasDoParametroDoConfigurar(QStringLiteral("QtdDiasUltimoVencimento"));
    QtdDiasUltimaComissao = DiasDoParametroDoConfigurar(QStringLiteral("QtdDiasUltimaComissao"));
    QtdFaturasAcordo = 0;
}

bool TfrmConfigurarAcordo::PreparaJanela() {
    const QVariant tipo = VolteParametro(QStringLiteral("AtendimentoAcordo"), QStringLiteral("vlInteger"));
    if (tipo.isNull()) {
        MSG_OK(QStringLiteral("Não foi encontrado o parâmetro 'AtendimentoAcordo' no cadastro de parâmetros!\rO acesso a esta "
                              "janela está desabilitado."),
               true);
        DesabilitaJanela();
        return false;
    }
    // Both fields must be set before the base call: the base looks up the agreement kind by
    // idTipoAcordo, and filling the grid paints its rows, which reads the operation column through
    // IndexColunaOperacao.
    idTipoAcordo = tipo.toInt();
    // The index leaves out the caption column and OperacaoDaLinha adds it back: 5 - 1 = 4 is
    // stored, and column 5 is read.
    IndexColunaOperacao = nColOperacao - 1;
    if (!TfrmConfigurarAcordoPAI::PreparaJanela()) return false;
    ui->EdtVencimentoInicial->clear();
    MontaFiliais(ui->CmbFiliais);
    // With no branch selected the key 0 goes in, which leaves the employee list empty, and the
    // save then refuses for lack of a representative.
    MontaFuncionario(ui->cbbFuncionario, ui->CmbFiliais->currentIndex() >= 0 ? CbbChave(ui->CmbFiliais) : 0);
    ui->edtTelefones->setText(Telefone);
    return true;
}

void TfrmConfigurarAcordo::MontaFaturas(bool /*IncluirFaturasPagas*/) {
    // Every open plan invoice due up to the last day of the next month, in the order of its reference.
    qrv::db::Query q(DM->ADOConnection1);
    // The reference is sorted by its year part, then its month part, so 12/2023 comes before
    // 01/2024, which plain text order would reverse. The date condition also drops invoices with a
    // null due date, so the due date column can be parsed back.
    q.setSql(QStringLiteral("SELECT idFatura, cdReferencia, dtVencimento, vlFatura FROM vwFaturaComAcordo "
                            "WHERE idContrato = :c AND flPlano = 1 AND flExcluida = 0 AND dtPago IS NULL "
                            "AND dtVencimento < :depoisDoLimite "
                            "ORDER BY SUBSTR(cdReferencia, 4, 4), SUBSTR(cdReferencia, 1, 2), dtVencimento, idFatura"));
    // The bound is midnight of the day after the limit, compared with "less than", so an invoice
    // with a time of day on the last day still counts: a limit of 30/06 gives a bound of 01/07
    // 00:00.
    q.bind(QStringLiteral("c"), idContrato)
        .bind(QStringLiteral("depoisDoLimite"), QDateTime(dtLimiteVencimento.date().addDays(1), QTime(0, 0)))
        .open();
    ui->LSV->clear();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(ui->LSV);
        item->setFlags((item->flags() | Qt::ItemIsUserCheckable) & ~Qt::ItemIsEditable);
        item->setCheckState(nColReferencia, Qt::Unchecked);
        item->setText(nColReferencia, q.asString(QStringLiteral("cdReferencia")).trimmed());
        // The invoice key travels hidden in column 0; the base takes it from there when it builds
        // the agreement.
        item->setData(nColReferencia, Qt::UserRole, q.asInteger(QStringLiteral("idFatura")));
        // The base parses this text back into the saved value, so the format written here must
        // stay readable by Money::parsePtBr.
        item->setText(nColValor, q.asMoney(QStringLiteral("vlFatura")).rounded(2).toPtBr(2));
        item->setTextAlignment(nColValor, Qt::AlignRight | Qt::AlignVCenter);
        item->setText(nColUltimoVencimento, q.asDate(QStringLiteral("dtVencimento")).toString(kFormatoDataDoConfigurar));
    }
    PintaLinhas();
}

// Works out each row's colour afresh from its cells, so it must run after every change to the
// operation column. A launched row is blue even when overdue; an invoice due today is not yet red.
void TfrmConfigurarAcordo::PintaLinhas() {
    const QDate hoje = Sessao().dtServidor.date();
    const QBrush normal = ui->LSV->palette().text();
    for (int i = 0; i < ui->LSV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->LSV->topLevelItem(i);
        QBrush cor = normal;
        if (!OperacaoDaLinha(item).isEmpty()) cor = QBrush(Qt::blue);
        else if (DataDaColunaDoConfigurar(item, nColUltimoVencimento) < hoje) cor = QBrush(Qt::red);
        for (int c = 0; c < ui->LSV->columnCount(); ++c) item->setForeground(c, cor);
    }
}

// Gives one entry per row in grid order, unticked rows included, so an index returned by the rules
// is also the row number in the grid.
QList<LinhaDoAgendamento> TfrmConfigurarAcordo::LinhasDoAgendamento() const {
    QList<LinhaDoAgendamento> linhas;
    for (int i = 0; i < ui->LSV->topLevelItemCount(); ++i) {
        const QTreeWidgetItem* item = ui->LSV->topLevelItem(i);
        LinhaDoAgendamento l;
        l.marcada = item->checkState(nColReferencia) == Qt::Checked;
        l.vencimentoAtual = DataDaColunaDoConfigurar(item, nColUltimoVencimento);
        l.novoVencimento = DataDaColunaDoConfigurar(item, nColNovoVencimento);
        l.comOperacao = !OperacaoDaLinha(item).isEmpty();
        linhas << l;
    }
    return linhas;
}

void TfrmConfigurarAcordo::btnLancarClick() {
    QDate data;
    // On acceptance, data holds the due date parsed from the typed text; the loop below relies on
    // it.
    const auto recusa = RecusaDoLancamento(LinhasDoAgendamento(), ui->EdtVencimentoInicial->text(),
                                           Sessao().dtServidor.date(), dtLimiteVencimento.date(), data);
    if (recusa) {
        MSG_OK(recusa->texto, true);
        ui->EdtVencimentoInicial->setFocus();
        return;
    }
    for (int i = 0; i < ui->LSV->topLevelItemCount(); ++i) {
        QTreeWidgetItem* item = ui->LSV->topLevelItem(i);
        if (item->checkState(nColReferencia) != Qt::Checked) continue;
        item->setText(nColNovoVencimento, data.toString(kFormatoDataDoConfigurar));
        // Both deadlines count from the new due date, not from today: 10/05/2024 with a count of 1
        // gives 11/05/2024.
        item->setText(nColUltimoPrazo, data.addDays(QtdDiasUltimoVencimento).toString(kFormatoDataDoConfigurar));
        item->setText(nColVencComissao, data.addDays(QtdDiasUltimaComissao).toString(kFormatoDataDoConfigurar));
        item->setText(nColOperacao, kOperacaoNegociar);
        // Unticking readies the grid for the next launch, so another group of invoices can get a
        // different date.
        item->setCheckState(nColReferencia, Qt::Unchecked);
        ++QtdFaturasAcordo;
    }
    PintaLinhas();
    ui->EdtVencimentoInicial->clear();
    ui->EdtVencimentoInicial->setFocus();
}

// Clears the launched cells of every row, ticked or not, and leaves the ticks alone. The counter
// goes back to zero with them, so the save and the closing question see nothing launched.
void TfrmConfigurarAcordo::btnLimparClick() {
    for (int i = 0; i < ui->LSV->topLevelItemCount(); ++i)
        for (int c : {nColNovoVencimento, nColUltimoPrazo, nColVencComissao, nColOperacao}) ui->LSV->topLevelItem(i)->setText(c, {});
    QtdFaturasAcordo = 0;
    PintaLinhas();
}

// Resets the counters even when the finder is cancelled, because the base has then disabled the
// window. Clearing idAcordo makes the closing question work again after an earlier save.
void TfrmConfigurarAcordo::OutroContratoClick() {
    btnOutroContratoClick();
    QtdFaturasAcordo = 0;
    idAcordo = 0;
}

bool TfrmConfigurarAcordo::FormCloseQuery() {
    // The counter stays above zero after a save, so idAcordo is what tells saved launches from
    // pending ones.
    if (QtdFaturasAcordo == 0 || idAcordo > 0) return true;
    return MSG_SIM_NAO(QStringLiteral("Há faturas lançadas que ainda não foram gravadas no acordo.\rDeseja realmente fechar a janela?"),
                       true) == qrv::ui::mrYes;
}

// Compares with the server's date, not the workstation's; today is accepted. The base save checks
// only that the date is valid, so a future date is stopped here alone.
bool TfrmConfigurarAcordo::ConfereDataDoAcordo() {
    const QDate data = QDate::fromString(ui->EdtDtAcordo->text().trimmed(), kFormatoDataDoConfigurar);
    if (!data.isValid()) {
        MSG_OK(QStringLiteral("A Data do acordo está errada!"), true);
        ui->EdtDtAcordo->setFocus();
        return false;
    }
    if (data > Sessao().dtServidor.date()) {
        MSG_OK(QStringLiteral("A data do Acordo Não Pode Ser Maior que a data Atual!"), true);
        ui->EdtDtAcordo->setFocus();
        return false;
    }
    return true;
}

bool TfrmConfigurarAcordo::ConfereAcordosAtivos() {
    // Without its limit (parameter 9316) a contract may hold any number of active agreements.
    const QVariant limite = Volte(QStringLiteral("SELECT vlInteger FROM cntParametro WHERE idParametro = :p"),
                                  QStringLiteral("vlInteger"), {{QStringLiteral("p"), kParametroLimiteDeAcordosAtivos}});
    if (limite.isNull()) return true;
    const int ativos = Volte(QStringLiteral("SELECT COUNT(*) AS n FROM cntAcordo WHERE idContrato = :c AND idStatusAcordo = :s"),
                             QStringLiteral("n"), {{QStringLiteral("c"), idContrato}, {QStringLiteral("s"), kStatusAcordoAtivoDoPlano}},
                             0)
                           .toInt();
    // With a limit of 1, a contract with no active agreement passes and one that has an active
    // agreement is refused.
    if (ativos < limite.toInt()) return true;
    MSG_OK(QStringLiteral("O Contrato Já Possui ACordo Ativo.\rCancele o Anterior caso deseje que seja feito um Novo Acordo!"), true);
    ui->EdtDtAcordo->setFocus();
    return false;
}

void TfrmConfigurarAcordo::BtnGravarConfigurarClick() {
    if (ui->cbbFuncionario->count() == 0) {
        MSG_OK(QStringLiteral("Não é possível gravar, pois não há representantes na lista."), true);
        ui->CmbFiliais->setFocus();
        return;
    }
    if (QtdFaturasAcordo == 0) {
        MSG_OK(QStringLiteral("Nenhuma Fatura foi Negociada!"), true);
        ui->LSV->setFocus();
        return;
    }
    if (!ConfereDataDoAcordo() || !ConfereAcordosAtivos()) return;
    if (const auto recusa = RecusaDasLinhas(LinhasDoAgendamento(), Sessao().dtServidor.date())) {
        MSG_OK(recusa->texto, true);
        // A negative row means the refusal concerns no single invoice, so the selection stays
        // where it was.
        if (recusa->linha >= 0) ui->LSV->setCurrentItem(ui->LSV->topLevelItem(recusa->linha));
        ui->LSV->setFocus();
        return;
    }
    // The base copies these three fields into the agreement, so they must be set before
    // BtnGravarClick runs.
    idComissaoAcordo = 0;
    idPessoaAcordo = CbbChave(ui->cbbFuncionario);
    NovoTelefone = ui->edtTelefones->text();
    BtnGravarClick();
}
