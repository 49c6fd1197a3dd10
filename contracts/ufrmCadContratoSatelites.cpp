// TfrmCadContrato: the detail pages around the contract record: its attorneys ("Procuradores"), the
// plots lent to it ("Empréstimo - Jaz/Gav"), its notes ("Observações") and its attachments ("Anexos");
// the deceased history is ufrmCadContratoFalecidos.cpp.
// Each page refills its list when it is shown. Every write runs with its history row in one
// transaction; success is said only after the commit.
#include "contracts/ufrmCadContrato.h"

#include "ui_ufrmCadContrato.h"

#include "app/ChavesDeArmazenamento.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/anexos/ufrmAnexarArquivo.h"
#include "app/anexos/ufrmVerArquivosNaNuvem.h"
#include "app/uDM.h"
#include "records/qrvHistorico.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/StoredProc.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Tag.h"
#include "registers/ufrmCadProcurador.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QInputDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>
#include <functional>

using qrv::registros::contratos::GravaHistoricoContrato;
using qrv::app::NomeSemCarimbo;
namespace historico = qrv::registros::contratos::historico;

namespace {

// Builds and runs the satellite pages of the contract window. The page's object name decides which
// buttons and list MontaPaginaSatelite creates and which query PaginaSateliteMostrada runs, so a
// page must be built before it is shown. Each list row carries a database key, which the click
// handlers read back from the selected row and pass to a stored procedure inside a transaction;
// the list is then read again from the database. ContratoDasPaginas supplies the contract number
// throughout, with 0 meaning that none is loaded.
const QString kPastaDosAnexos = QStringLiteral("Quorvanel/");

// Runs the steps in one transaction on the shared connection. The steps must do their writes on
// the connection they are handed, as the callers do with StoredProc and GravaHistoricoContrato, or
// those writes would not belong to the transaction.
void EmTransacaoDosSatelites(const std::function<void(qrv::db::Connection&)>& passos) {
    qrv::registros::contratos::EmTransacao(DM->ADOConnection1, passos);
}

// The column titles also fix the number of columns, each starting 140 pixels wide; a page that
// needs more room widens its column afterwards. Single selection matters here, because selecionado
// takes the first selected row as the only one.
QTreeWidget* lista(QWidget* pagina, const char* nome, const QStringList& colunas) {
    auto* l = new QTreeWidget(pagina);
    l->setObjectName(QLatin1String(nome));
    l->setHeaderLabels(colunas);
    l->setRootIsDecorated(false);
    l->setAllColumnsShowFocus(true);
    l->setEditTriggers(QAbstractItemView::NoEditTriggers);
    l->setSelectionMode(QAbstractItemView::SingleSelection);
    l->header()->setSectionResizeMode(QHeaderView::Interactive);
    for (int i = 0; i < colunas.size(); ++i) l->setColumnWidth(i, 140);
    return l;
}

// A null column gives an empty cell. With "dd/MM/yyyy HH:mm", 5 March 2024 at 14:07 is shown as
// "05/03/2024 14:07"; with "dd/MM/yyyy" the time is dropped.
QString comoData(const QVariant& v, const char* formato) {
    return v.isNull() ? QString() : v.toDateTime().toString(QLatin1String(formato));
}

// Gives nullptr when no row is selected, and the callers test for that before they touch the row.
// The pointer belongs to the list and dies at its next clear(), so whatever is needed after a
// refill must be copied first.
QTreeWidgetItem* selecionado(QTreeWidget* l) {
    const auto itens = l->selectedItems();
    return itens.isEmpty() ? nullptr : itens.first();
}

int erroDe(const QString& texto) { return MSG_OK(texto, true); }

}  // namespace

// The handler is passed as a member pointer and called on this window through qrv::guarded, so
// handlers of the pages need no connect of their own. The object name is what findChild uses
// elsewhere to reach a button, for example btnExcluiObs, so renaming one here breaks that lookup.
QPushButton* TfrmCadContrato::BotaoDaPagina(QWidget* pagina, const char* nome, const char* texto,
                                            void (TfrmCadContrato::*acao)()) {
    auto* b = new QPushButton(QString::fromUtf8(texto), pagina);
    b->setObjectName(QLatin1String(nome));
    // In a dialog an auto-default button can be pressed by Enter while the focus is elsewhere;
    // these buttons add and remove records, so they must react only to a deliberate click.
    b->setAutoDefault(false);
    connect(b, &QPushButton::clicked, this, qrv::guarded([this, acao] { (this->*acao)(); }));
    return b;
}

// Fills an empty page according to its object name and returns true, or returns false and leaves
// the page as it was when the name is not one of these. The layout is installed before the name is
// tested, which is why the last branch has to take it away again.
bool TfrmCadContrato::MontaPaginaSatelite(QWidget* pagina) {
    const QString nome = pagina->objectName();
    auto* layout = new QVBoxLayout(pagina);
    auto* botoes = new QHBoxLayout();
    layout->addLayout(botoes);
    if (nome == QLatin1String("TabSheet1")) {
        botoes->addWidget(BotaoDaPagina(pagina, "btnAddProcurador", "Adicionar", &TfrmCadContrato::btnAddProcuradorClick));
        botoes->addWidget(BotaoDaPagina(pagina, "btnRemoverProcurador", "Remover",
                                        &TfrmCadContrato::btnRemoverProcuradorClick));
        botoes->addWidget(BotaoDaPagina(pagina, "btnSubstituto", "Substituto", &TfrmCadContrato::btnSubstitutoClick));
        lsvProcurador = lista(pagina, "lsvProcurador", {"Nome", "CPF", "RG", "Substituto Contrato"});
        layout->addWidget(lsvProcurador, 1);
    } else if (nome == QLatin1String("tsAluguel")) {
        botoes->addWidget(BotaoDaPagina(pagina, "btnAdicionarAlug", "Adicionar", &TfrmCadContrato::btnAdicionarAlugClick));
        botoes->addWidget(BotaoDaPagina(pagina, "btnRemovAlug", "Remover", &TfrmCadContrato::btnRemovAlugClick));
        lsvJazigoAlugado =
            lista(pagina, "lsvJazigoAlugado", {"Cód. ", "Setor/Ala", "Quadra/Bloco", "Tipo", "dt. Definição"});
        layout->addWidget(lsvJazigoAlugado, 1);
    } else if (nome == QLatin1String("TabSheet3")) {
        botoes->addWidget(BotaoDaPagina(pagina, "btnIncluiObs", "Incluir Observação", &TfrmCadContrato::btnIncluiObsClick));
        botoes->addWidget(BotaoDaPagina(pagina, "btnExcluiObs", "Excluir Observação", &TfrmCadContrato::btnExcluiObsClic));
        botoes->addWidget(BotaoDaPagina(pagina, "btnCobranca", "Hist. Cobrança", &TfrmCadContrato::btnCobrancaClick));
        lsvObservacoes = lista(pagina, "lsvObservacoes", {"Data", "Usuário", "Tipo", "Descrição"});
        // The note text is the long column, so it gets 400 pixels in place of the 140 that lista
        // gave it.
        lsvObservacoes->setColumnWidth(3, 400);
        layout->addWidget(lsvObservacoes, 1);
    } else if (nome == QLatin1String("tsAnexos")) {
        botoes->addWidget(BotaoDaPagina(pagina, "btnAdd", "Adicionar", &TfrmCadContrato::btnAddClick));
        QPushButton* excluir = BotaoDaPagina(pagina, "btnRemoverAnexo", "Excluir", &TfrmCadContrato::btnRemoverAnexoClick);
        qrv::ui::setTag(excluir, 23315);
        botoes->addWidget(excluir);
        auto* dica = new QLabel(QStringLiteral("Botão Direito sobre o Anexo para opções"), pagina);
        dica->setObjectName(QStringLiteral("lblDicaAnexos"));
        botoes->addWidget(dica);
        lsvAnexos = lista(pagina, "lsvAnexos", {"Arquivo", "Tipo Arquivo", "Data", "Funcionário", "Observação"});
        lsvAnexos->setColumnWidth(0, 260);
        // The list owns the menu, so both go away together and the lambda below can keep the bare
        // pointer.
        auto* menu = new QMenu(lsvAnexos);
        menu->setObjectName(QStringLiteral("popAnexos"));
        QAction* visualizar = menu->addAction(QStringLiteral("Visualizar"));
        visualizar->setObjectName(QStringLiteral("Visualizar1"));
        connect(visualizar, &QAction::triggered, this, qrv::guarded([this] { Visualizar1Click(); }));
        lsvAnexos->setContextMenuPolicy(Qt::CustomContextMenu);
        // For a scrolling list Qt gives the position in viewport coordinates. Mapping from the
        // list itself would open the menu too high, by the height of the header.
        connect(lsvAnexos, &QWidget::customContextMenuRequested, this,
                qrv::guarded([this, menu](const QPoint& p) { menu->popup(lsvAnexos->viewport()->mapToGlobal(p)); }));
        layout->addWidget(lsvAnexos, 1);
    } else if (nome == QLatin1String("tsHistoFalecido")) {
        // The page already has its vertical layout, with the empty button row on top, when this is
        // called.
        MontaPaginaFalecidos(pagina);
    } else {
        // Deleting the layout also deletes the button row nested in it. A widget accepts only one
        // layout, so leaving this one behind would stop the caller from giving the page its own.
        delete layout;
        return false;
    }
    // Added after the buttons of whichever branch ran, so that they stay together at the left and
    // the free width goes to the right.
    botoes->addStretch();
    return true;
}

// A null page or an unknown name does nothing. The names must match those in MontaPaginaSatelite,
// since the list pointers used by the refills are set there.
void TfrmCadContrato::PaginaSateliteMostrada(QWidget* pagina) {
    if (!pagina) return;
    const QString nome = pagina->objectName();
    if (nome == QLatin1String("TabSheet1")) MontaProcuradorContrato();
    else if (nome == QLatin1String("tsAluguel")) MontaJazigoAlugado();
    else if (nome == QLatin1String("TabSheet3")) MontaObservacoes();
    else if (nome == QLatin1String("tsAnexos")) ListaAnexosContrato();
    else if (nome == QLatin1String("tsHistoFalecido")) MontaFelecidosContrato();
}

// Returns 0 instead of reading QRY when no contract is loaded. The refills test for less than 1
// and then leave their list empty without running a query.
int TfrmCadContrato::ContratoDasPaginas() const {
    return ContratoCarregado() ? QRY.asInteger(QStringLiteral("idContrato")) : 0;
}

// ---- Attorneys ----

void TfrmCadContrato::MontaProcuradorContrato() {
    // Cleared before the contract is checked, so that with no contract loaded the rows of the
    // previous one do not stay on screen.
    lsvProcurador->clear();
    const int contrato = ContratoDasPaginas();
    if (contrato < 1) return;
    qrv::db::Query q(DM->ADOConnection1);
    // The descending flag puts the substitute, stored as 1, ahead of the others, stored as 0;
    // within each group the order is by name.
    q.setSql(QStringLiteral("SELECT PC.idProcuradorContrato, PC.flSubstitutoContrato, P.nmProcurador, P.cdCPFProcurador, "
                            "P.cdRGProcurador FROM qrvProcuradorContrato PC "
                            "JOIN qrvProcurador P ON P.idProcurador = PC.idProcurador WHERE PC.idContrato = :c "
                            "ORDER BY PC.flSubstitutoContrato DESC, P.nmProcurador"));
    q.bind(QStringLiteral("c"), contrato).open();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lsvProcurador);
        // The key is that of the link between attorney and contract, not of the attorney: it is
        // what btnRemoverProcuradorClick sends as @idRegistro. Using idProcurador here would make
        // the removal hit another row.
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idProcuradorContrato")));
        item->setText(0, q.asString(QStringLiteral("nmProcurador")).trimmed());
        item->setText(1, q.asString(QStringLiteral("cdCPFProcurador")).trimmed());
        item->setText(2, q.asString(QStringLiteral("cdRGProcurador")).trimmed());
        // This text is more than display: btnSubstitutoClick looks for "SIM" in column 3 to learn
        // whether a substitute exists. Wording and column must change in both places together.
        item->setText(3, q.asInteger(QStringLiteral("flSubstitutoContrato")) == 1 ? QStringLiteral("SIM")
                                                                                  : QStringLiteral("NÃO"));
    }
}

// Adds an attorney or a substitute; the two differ in the window's titles and in the flag sent to
// the procedure. The attorney is chosen or registered in the modal window, and only its mrOk leads
// to the link and its history row being written.
void TfrmCadContrato::IncluiProcurador(bool substituto) {
    if (!ExigeContrato()) return;
    const int contrato = ContratoDasPaginas();
    TfrmCadProcurador janela;
    if (substituto) {
        janela.setWindowTitle(QStringLiteral("Cadastro de Substituto Contrato"));
        janela.lbltitulo->setText(
            QStringLiteral("Dados do Substituto________________________________________________________"));
    }
    if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
    // Taken from the window for the history row, which records the name and not only the number.
    const QString nome = janela.EdtNmPessoa->text().trimmed();
    try {
        // The link and its history row stand or fall together: if GravaHistoricoContrato throws,
        // the link just inserted must not remain on its own.
        EmTransacaoDosSatelites([&](qrv::db::Connection& con) {
            qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvProcuradorContrato2"));
            sp.setValue(QStringLiteral("@idContrato"), contrato);
            sp.setValue(QStringLiteral("@idProcurador"), janela.idProcurador);
            sp.setValue(QStringLiteral("@flSubstitutoContrato"), substituto);
            sp.execProc();
            GravaHistoricoContrato(con, contrato, objLocal->idUsuario, false, historico::InclusaoDeProcurador(nome));
        });
    } catch (const std::exception&) {
        erroDe(QStringLiteral("erro ao Incluir Procurador no Contrato"));
    }
    // Runs after a failure too, so the list shows what the table really holds and not what was
    // attempted.
    MontaProcuradorContrato();
}

void TfrmCadContrato::btnAddProcuradorClick() { IncluiProcurador(false); }

void TfrmCadContrato::btnSubstitutoClick() {
    // The check reads the list, not the table, so it relies on the page having been filled for the
    // current contract. With rows "NÃO" and "SIM" it stops at the second and no window opens; with
    // no "SIM", IncluiProcurador goes ahead.
    for (int i = 0; i < lsvProcurador->topLevelItemCount(); ++i) {
        if (lsvProcurador->topLevelItem(i)->text(3) == QLatin1String("SIM")) {
            erroDe(QStringLiteral("Contrato Já possui um Substituto Cadastrado!"));
            return;
        }
    }
    IncluiProcurador(true);
}

void TfrmCadContrato::btnRemoverProcuradorClick() {
    if (!ExigeContrato()) return;
    const int contrato = ContratoDasPaginas();
    QTreeWidgetItem* item = selecionado(lsvProcurador);
    if (!item) {
        erroDe(QStringLiteral("Selecione o Procurador que Deseja remover!"));
        lsvProcurador->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja mesmo Remover o Procurador do Contrato?"), true) != qrv::ui::mrYes)
        return;
    // Key and name are copied out of the row before the transaction, so the steps do not depend on
    // the list item.
    const int registro = qrv::ui::chave(*item);
    const QString nome = item->text(0);
    // There is no catch here: when a step throws, the exception leaves this method and the refill
    // below is skipped, so the list keeps its rows.
    EmTransacaoDosSatelites([&](qrv::db::Connection& con) {
        qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvProcuradorContrato"));
        sp.setValue(QStringLiteral("@idRegistro"), registro);
        sp.execProc();
        GravaHistoricoContrato(con, contrato, objLocal->idUsuario, false, historico::RemocaoDeProcurador(nome));
    });
    MontaProcuradorContrato();
}

// ---- Lent plots ----

void TfrmCadContrato::MontaJazigoAlugado() {
    lsvJazigoAlugado->clear();
    const int contrato = ContratoDasPaginas();
    if (contrato < 1) return;
    qrv::db::Query q(DM->ADOConnection1);
    // The inner joins leave out a plot that has no type or no row in qrvJazigoAlugado, even when
    // its loan flag is 1. One line appears for each matching qrvJazigoAlugado row.
    q.setSql(QStringLiteral("SELECT J.idJazigo, J.cdJazigo, J.cdSetor, J.cdQuadra, T.nmTipoJazigo, A.dtDefinicao "
                            "FROM vwJazigo J JOIN qrvTipoJazigo T ON T.idTipoJazigo = J.idTipoJazigo "
                            "JOIN qrvJazigoAlugado A ON A.idJazigo = J.idJazigo "
                            "WHERE J.flEmEmprestimo = 1 AND J.idContrato = :c ORDER BY J.cdJazigo"));
    q.bind(QStringLiteral("c"), contrato).open();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lsvJazigoAlugado);
        // The plot's own key, which is what AtualizaJazigoAlugado expects when the loan is ended.
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idJazigo")));
        item->setText(0, q.asString(QStringLiteral("cdJazigo")).trimmed());
        item->setText(1, q.asString(QStringLiteral("cdSetor")).trimmed());
        item->setText(2, q.asString(QStringLiteral("cdQuadra")).trimmed());
        item->setText(3, q.asString(QStringLiteral("nmTipoJazigo")).trimmed());
        item->setText(4, comoData(q.value(QStringLiteral("dtDefinicao")), "dd/MM/yyyy"));
    }
}

void TfrmCadContrato::btnAdicionarAlugClick() {
    if (!ExigeContrato()) return;
    const std::optional<int> jazigo = EscolheJazigoDoLocal();
    // An empty result and a number below 1 both count as nothing chosen, and the method ends
    // without a message.
    if (!jazigo || *jazigo < 1) return;
    AtualizaJazigoAlugado(*jazigo, true);
    // AtualizaJazigoAlugado reports its own failure and returns nothing, so the list is read again
    // whatever the outcome.
    MontaJazigoAlugado();
}

void TfrmCadContrato::btnRemovAlugClick() {
    if (!ExigeContrato()) return;
    QTreeWidgetItem* item = selecionado(lsvJazigoAlugado);
    if (!item) {
        MSG_OK(QStringLiteral("Selecione o Item que deseja remover do Contrato"));
        lsvJazigoAlugado->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja Mesmo Remover O Registro Selecionado?"), true) != qrv::ui::mrYes)
        return;
    AtualizaJazigoAlugado(qrv::ui::chave(*item), false);
    MontaJazigoAlugado();
}

// Serves both directions through one procedure. Lending plot 45 to contract 120 sends 45, 120 and
// true; ending the loan sends 45, an empty contract and false. The history row goes to contract
// 120 in both cases, which is why the number is read once at the top and not taken from the
// parameter.
void TfrmCadContrato::AtualizaJazigoAlugado(int idJazigoAlugado, bool empresta) {
    const int contrato = ContratoDasPaginas();
    try {
        EmTransacaoDosSatelites([&](qrv::db::Connection& con) {
            qrv::db::StoredProc sp(con, QStringLiteral("SPUqrvJazigo_contrato_Alugado"));
            sp.setValue(QStringLiteral("@idJazigo"), idJazigoAlugado);
            sp.setValue(QStringLiteral("@idContrato"), empresta ? QVariant(contrato) : QVariant());
            sp.setValue(QStringLiteral("@flAluguel"), empresta);
            sp.execProc();
            GravaHistoricoContrato(con, contrato, objLocal->idUsuario, false,
                                   empresta ? historico::InclusaoDeAluguel() : historico::RemocaoDeAluguel());
        });
    } catch (const std::exception&) {
        erroDe(empresta ? QStringLiteral("Erro as Salvar registro") : QStringLiteral("Erro as remover registro"));
        // Leaves before the success message, which must appear only when the transaction ended
        // without an exception.
        return;
    }
    MSG_OK(empresta ? QStringLiteral("registro Salvo com Sucesso")
                    : QStringLiteral("registro removido com Sucesso"));
}

// ---- Notes ----

void TfrmCadContrato::MontaObservacoes() {
    lsvObservacoes->clear();
    const int contrato = ContratoDasPaginas();
    if (contrato < 1) return;
    qrv::db::Query q(DM->ADOConnection1);
    // The outer join keeps a note whose user has no row in segUsuario; its user column is then
    // blank. A plain join would hide the note. The highest key comes first, so recent notes are at
    // the top.
    q.setSql(QStringLiteral("SELECT M.idMensagemContrato, M.dtRegistro, U.nmLogin, T.nmTipoMensagem, M.cdMSG "
                            "FROM qrvMensagemContrato M JOIN qrvTipoMensagem T ON T.idTipoMensagem = M.idTipoMensagem "
                            "LEFT OUTER JOIN segUsuario U ON U.idPessoa = M.idUsuario "
                            "WHERE M.idContrato = :c ORDER BY M.idMensagemContrato DESC"));
    q.bind(QStringLiteral("c"), contrato).open();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lsvObservacoes);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idMensagemContrato")));
        item->setText(0, comoData(q.value(QStringLiteral("dtRegistro")), "dd/MM/yyyy HH:mm"));
        item->setText(1, q.asString(QStringLiteral("nmLogin")).trimmed());
        item->setText(2, q.asString(QStringLiteral("nmTipoMensagem")).trimmed());
        // Unlike the other columns, the note is shown untrimmed, just as it is stored.
        item->setText(3, q.asString(QStringLiteral("cdMSG")));
    }
}

// Shared by the plain note and the collection history, which differ in title, question and tipo;
// tipo is passed on untouched to become @idTipoMensagem. Cancelling ends here without a message.
void TfrmCadContrato::PedeObservacao(const QString& titulo, const QString& pergunta, int tipo) {
    if (!ExigeContrato()) return;
    QInputDialog caixa(this);
    caixa.setObjectName(QStringLiteral("frmTextoDaObservacao"));
    caixa.setWindowTitle(titulo);
    caixa.setLabelText(pergunta);
    caixa.setOkButtonText(QStringLiteral("OK"));
    caixa.setCancelButtonText(QStringLiteral("Cancelar"));
    if (qrv::ui::dialogos().executaModal(caixa) != QDialog::Accepted) return;
    // The rule counts the text as typed, spaces included.
    const QString texto = caixa.textValue();
    // Nineteen characters are refused and twenty pass; an empty text is refused by the same test.
    if (texto.size() < 20) {
        erroDe(QStringLiteral("A Justificativa é Obrigatória! E deve conter pelo Menos 20 Caracteres"));
        return;
    }
    InsereObservacao(texto, tipo);
}

void TfrmCadContrato::btnIncluiObsClick() {
    PedeObservacao(QStringLiteral("Observação!"), QStringLiteral("Informa a Observação a ser Incluída no Contrato!"), 1);
}

void TfrmCadContrato::btnCobrancaClick() {
    PedeObservacao(QStringLiteral("HISTÓRICO DE COBRANÇA!"), QStringLiteral("Informa a Mensagem a ser Incluída no Contrato!"),
                   2);
}

// Writes one note for the loaded contract and reports the answer of the procedure. The caller has
// already checked that a contract is loaded and that the text is long enough; neither is checked
// again here.
void TfrmCadContrato::InsereObservacao(const QString& texto, int tipo) {
    // Starts at the value that means refusal, so success depends on the procedure having answered
    // with something else.
    int retorno = -1;
    EmTransacaoDosSatelites([&](qrv::db::Connection& con) {
        qrv::db::StoredProc sp(con, QStringLiteral("SPIqrvMensagemContrato2"));
        // At most 200 characters are sent: a note of 180 goes whole, one of 260 keeps its first
        // 200.
        sp.setValue(QStringLiteral("@cdMsg"), texto.left(200));
        sp.setValue(QStringLiteral("@idContrato"), ContratoDasPaginas());
        sp.setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario);
        sp.setValue(QStringLiteral("@idTipoMensagem"), tipo);
        sp.execProc();
        retorno = sp.asInteger(QStringLiteral("@Retorno"));
    });
    // A refusal arrives as a number, not as an exception. An exception would leave the method at
    // the transaction and show neither of these messages.
    if (retorno == -1)
        erroDe(QStringLiteral("Tentativa de Inserir falhou!"));
    else
        MSG_OK(QStringLiteral("Observação Incluída com Sucesso!"));
    MontaObservacoes();
}

void TfrmCadContrato::btnExcluiObsClic() {
    if (!ExigeContrato()) return;
    QTreeWidgetItem* item = selecionado(lsvObservacoes);
    if (!item) {
        MSG_OK(QStringLiteral("Selecione a Observação que deseja excluir!"));
        lsvObservacoes->setFocus();
        return;
    }
    if (MSG_SIM_NAO(QStringLiteral("Deseja mesmo excluir a Observação selecionada?"), true) != qrv::ui::mrYes)
        return;
    ExcluiObservacao(qrv::ui::chave(*item));
}

// Follows the same answer convention as InsereObservacao: -1 is a refusal, any other number a
// success, and the list is read again after both. Selection and confirmation are the caller's job.
void TfrmCadContrato::ExcluiObservacao(int idMensagemContrato) {
    int retorno = -1;
    EmTransacaoDosSatelites([&](qrv::db::Connection& con) {
        qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvMensagemContrato"));
        sp.setValue(QStringLiteral("@idMensagemContrato"), idMensagemContrato);
        sp.execProc();
        retorno = sp.asInteger(QStringLiteral("@Retorno"));
    });
    if (retorno == -1)
        erroDe(QStringLiteral("Tentativa de Excluir falhou!"));
    else
        MSG_OK(QStringLiteral("Observação Excluída com Sucesso!"));
    MontaObservacoes();
}

// ---- Attachments ----

void TfrmCadContrato::ListaAnexosContrato() {
    lsvAnexos->clear();
    const int contrato = ContratoDasPaginas();
    if (contrato < 1) return;
    qrv::db::Query q(DM->ADOConnection1);
    // Attachments with the same date and time are ordered by key, so their order does not change
    // from one refill to the next.
    q.setSql(QStringLiteral("SELECT A.idArquivo, A.dsCaminho, T.nmTipoAnexo, A.dtAnexo, A.nmFuncionario, A.dsObservacao "
                            "FROM qrvAnexoContrato A JOIN qrvTipoAnexo T ON T.idTipoAnexo = A.idTipoAnexo "
                            "WHERE A.idContrato = :c ORDER BY A.dtAnexo, A.idArquivo"));
    q.bind(QStringLiteral("c"), contrato).open();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lsvAnexos);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idArquivo")));
        const QString caminho = q.asString(QStringLiteral("dsCaminho")).trimmed();
        // The stored name is kept beside the visible one because column 0 shows it after
        // NomeSemCarimbo. Viewing and removing build the storage key from this value; the visible
        // text would not lead back to the object.
        item->setData(0, Qt::UserRole + 1, caminho);
        item->setText(0, NomeSemCarimbo(caminho));
        item->setText(1, q.asString(QStringLiteral("nmTipoAnexo")).trimmed());
        item->setText(2, comoData(q.value(QStringLiteral("dtAnexo")), "dd/MM/yyyy"));
        item->setText(3, q.asString(QStringLiteral("nmFuncionario")).trimmed());
        item->setText(4, q.asString(QStringLiteral("dsObservacao")).trimmed());
    }
}

void TfrmCadContrato::btnAddClick() {
    if (!ExigeContrato()) return;
    const int contrato = ContratoDasPaginas();
    TfrmAnexarArquivo janela;
    janela.idContrato = contrato;
    // The window is given only the contract number; the list is read again when it ends with mrOk
    // and left alone otherwise.
    if (qrv::ui::dialogos().executaModal(janela) == qrv::ui::mrOk) ListaAnexosContrato();
}

void TfrmCadContrato::Visualizar1Click() {
    QTreeWidgetItem* item = selecionado(lsvAnexos);
    if (!item) {
        MSG_OK(QStringLiteral("Selecione o Arquivo que deseja Visualizar"));
        return;
    }
    TfrmVerArquivosNaNuvem janela;
    // The viewer is opened for a single file with its include and delete functions switched off;
    // removal goes through btnRemoverAnexoClick, which also deals with the row and the history.
    janela.MostraInclusaoEExclusao(false);
    janela.BucketName = objLocal->BucketDeArmazenamento();
    janela.Pasta = kPastaDosAnexos;
    auto arquivo = std::make_shared<TArquivoNaNuvem>();
    arquivo->nmArquivo = item->text(0);
    arquivo->nmArquivoNaNuvem = item->data(0, Qt::UserRole + 1).toString();
    // The folder already ends in a slash, so a stored name "a.pdf" becomes "Quorvanel/a.pdf", the
    // same key that btnRemoverAnexoClick deletes. The visible name travels separately in
    // nmArquivo.
    janela.ListaDeArquivos.append({kPastaDosAnexos + arquivo->nmArquivoNaNuvem, arquivo});
    qrv::ui::dialogos().executaModal(janela);
}

void TfrmCadContrato::btnRemoverAnexoClick() {
    if (!ExigeContrato()) return;
    const int contrato = ContratoDasPaginas();
    QTreeWidgetItem* item = selecionado(lsvAnexos);
    if (!item) {
        MSG_OK(QStringLiteral("Selecione o Arquivo que deseja Remover"));
        return;
    }
    const QString nome = item->text(0);
    if (MSG_SIM_NAO(QStringLiteral("Deseja mesmo remover o arquivo ") + nome + QStringLiteral(" ?"), true) !=
        qrv::ui::mrYes)
        return;
    const int idArquivo = qrv::ui::chave(*item);
    // The key, the name and the number are all copied before the refill further down, because
    // clearing the list destroys this item while the storage key is still needed for the deletion.
    const QString chave = kPastaDosAnexos + item->data(0, Qt::UserRole + 1).toString();
    // The row first: an object left without its row is harmless, a row without its object is not.
    try {
        EmTransacaoDosSatelites([&](qrv::db::Connection& con) {
            qrv::db::StoredProc sp(con, QStringLiteral("SPDqrvAnexoContrato"));
            sp.setValue(QStringLiteral("@idArquivo"), idArquivo);
            sp.execProc();
            GravaHistoricoContrato(con, contrato, objLocal->idUsuario, false, historico::RemocaoDeAnexo(nome));
        });
    } catch (const std::exception&) {
        erroDe(QStringLiteral("Erro ao Excluir o Arquivo"));
        // When the row could not be removed the stored object is left untouched, so the attachment
        // can still be opened.
        return;
    }
    // The row is gone by now whatever the storage answers, so the list is refreshed before the
    // slower call to it.
    ListaAnexosContrato();
    // Stays false when the call throws, so an exception and a plain false lead to the same message
    // below.
    bool removido = false;
    try {
        removido = objLocal->AWS_S3_DeletarArquivo(objLocal->BucketDeArmazenamento(), chave);
    } catch (const std::exception&) {
    }
    if (!removido) {
        // Names the full storage key, since the list no longer shows the attachment and nothing
        // else on screen tells which object was left behind.
        erroDe(QStringLiteral("O anexo foi retirado do contrato, mas o armazenamento em nuvem não confirmou a remoção do "
                              "arquivo ") + chave + QStringLiteral("."));
        return;
    }
    MSG_OK(QStringLiteral("Arquivo Removido com Sucesso"));
}
