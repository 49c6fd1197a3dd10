/*
 * Maintains award rules made of a period and an amount, and the branches and items linked to each
 * rule. The master record goes through the SPI, SPU and SPD procedures, while the two detail pages
 * share one set of methods, steered by a Detalhe description that supplies their table, column,
 * procedure and message texts. Opening a page runs MontaDetalhe for the rule in ChaveID;
 * IncluiDetalhe and RemoveDetalhe then write the ticked rows in one transaction and read the list
 * again. Link rows carry the rule's key, so a rule has to be saved before details can be added.
 */
#include "reports/ufrmCadPremiacaoIndicacao.h"

#include "ui_ufrmCadPremiacaoIndicacao.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "app/windows/ufrmMontaCheckBox.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/StoredProc.h"
#include "platform/db/Transaction.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTreeWidget>
#include <QVBoxLayout>

using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmCadPremiacaoIndicacao)

namespace {

constexpr int kOpCadPremiacaoIndicacao = 23303;

// A null column gives an invalid date, whose text is empty, so the field is shown blank.
QString dataDoRegistroPremiacao(const QVariant& v) { return v.toDateTime().date().toString(QStringLiteral("dd/MM/yyyy")); }

}  // namespace

// A detail table of the rules: its rows, the candidates its picker offers and the texts it shows.
struct TfrmCadPremiacaoIndicacao::Detalhe {
    QString tabela;      // qrvPremiacaoIndicacaoFilial
    QString chave;       // idFilialPremiacao
    QString coluna;      // idFilial
    QString origem;      // tbgFilial
    QString nome;        // nmFilial
    QString ativos;      // the picker's condition on the origin table F
    QString procInclui;  // SPIqrvPremiacaoIndicacaoFilial
    QString procExclui;  // SPDqrvPremiacaoIndicacaoFilial
    // Used both as the picker's window title and as the label inside it.
    QString tituloDoSeletor;
    QString removidos;
    QString nenhumMarcado;
    QString pergunta;
    // The %1 takes the names of the refused rows, joined by commas.
    QString recusa;
};

// The static local is built on the first call and lives until the program ends, so callers may
// keep the reference, as the Refaz guard in IncluiDetalhe does.
const TfrmCadPremiacaoIndicacao::Detalhe& TfrmCadPremiacaoIndicacao::Filiais() {
    // The values are matched to the members by position, and as they are all QString a swapped
    // pair would still compile; a new member needs its value at the same place in Itens too.
    static const Detalhe d{QStringLiteral("qrvPremiacaoIndicacaoFilial"),
                           QStringLiteral("idFilialPremiacao"),
                           QStringLiteral("idFilial"),
                           QStringLiteral("tbgFilial"),
                           QStringLiteral("nmFilial"),
                           QStringLiteral("F.idRamoDeAtividade = 2 AND F.flDesativada = 0"),
                           QStringLiteral("SPIqrvPremiacaoIndicacaoFilial"),
                           QStringLiteral("SPDqrvPremiacaoIndicacaoFilial"),
                           QStringLiteral("Selecione As Filiais"),
                           QStringLiteral("Filiais Selecionados Removidos com Sucesso!"),
                           QStringLiteral("Marque as Filiais que deseja remover."),
                           QStringLiteral("Deseja Remover as Filiais Marcadas desta Premiação?"),
                           QStringLiteral("Outra premiação vigente no período já cobre estas filiais com um dos itens desta "
                                          "premiação: %1.\nNenhuma filial foi incluída.")};
    return d;
}

const TfrmCadPremiacaoIndicacao::Detalhe& TfrmCadPremiacaoIndicacao::Itens() {
    static const Detalhe d{QStringLiteral("qrvPremiacaoIndicacaoItem"),
                           QStringLiteral("idItemPremiacao"),
                           QStringLiteral("idItem"),
                           QStringLiteral("qrvItem"),
                           QStringLiteral("nmItem"),
                           QStringLiteral("F.flJazigo = 1 AND F.flDesativado = 0"),
                           QStringLiteral("SPIqrvPremiacaoIndicacaoItem"),
                           QStringLiteral("SPDqrvPremiacaoIndicacaoItem"),
                           QStringLiteral("Selecione Os Itens"),
                           QStringLiteral("Itens Selecionados Removidos com Sucesso!"),
                           QStringLiteral("Marque os Itens que deseja remover."),
                           QStringLiteral("Deseja Remover os Itens Marcados desta Premiação?"),
                           QStringLiteral("Outra premiação vigente no período já cobre estes itens em uma das filiais desta "
                                          "premiação: %1.\nNenhum item foi incluído.")};
    return d;
}

TfrmCadPremiacaoIndicacao::TfrmCadPremiacaoIndicacao(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent), ui(std::make_unique<Ui::TfrmCadPremiacaoIndicacao>()) {
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Principal"));
    edtInicio = ui->edtInicio;
    edtFinal = ui->edtFinal;
    edtValor = ui->edtValor;
    cmbLocalizaPor->addItem(QStringLiteral("dt.Inicio"));
    // The only search is by a start date.
    EdtTextoLocaliza->setInputMask(QStringLiteral("99/99/9999;_"));
    SPI.setProcedureName(QStringLiteral("SPIqrvPremiacaoIndicacao"));
    SPU.setProcedureName(QStringLiteral("SPUqrvPremiacaoIndicacao"));
    SPD.setProcedureName(QStringLiteral("SPDqrvPremiacaoIndicacao"));
    qrv::ui::setTag(this, kOpCadPremiacaoIndicacao);
    for (QToolButton* b : {tbtInclui, tbtAltera, tbtExclui}) qrv::ui::setTag(b, kOpCadPremiacaoIndicacao);

    // PaginaDeDetalhe assigns the list, the buttons and the check box through its reference
    // parameters, so both pages must be built before the connect calls below use those pointers.
    tsFiliais = PaginaDeDetalhe(QStringLiteral("tsFiliais"), QStringLiteral("Filiais"), QStringLiteral("Filial"), lsvFilial,
                                btnIncluiFilial, "btnIncluiFilial", btnExcluiFilial, "btnExcluiFilial", chkMarcarDesmarcar,
                                "chkMarcarDesmarcar");
    tsItens = PaginaDeDetalhe(QStringLiteral("tsItens"), QStringLiteral("Itens"), QStringLiteral("Item"), lsvItens, btnIncluirItem,
                              "btnIncluirItem", btnRemoverItens, "btnRemoverItens", chkMarcarItens, "chkMarcarItens");
    connect(btnIncluiFilial, &QPushButton::clicked, this, qrv::guarded([this] { IncluiDetalhe(Filiais(), lsvFilial); }));
    connect(btnExcluiFilial, &QPushButton::clicked, this, qrv::guarded([this] { RemoveDetalhe(Filiais(), lsvFilial); }));
    connect(btnIncluirItem, &QPushButton::clicked, this, qrv::guarded([this] { IncluiDetalhe(Itens(), lsvItens); }));
    connect(btnRemoverItens, &QPushButton::clicked, this, qrv::guarded([this] { RemoveDetalhe(Itens(), lsvItens); }));
    // The details are read when their page is opened, with the ChaveID of that moment.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int i) {
                if (pgcDados->widget(i) == tsFiliais) MontaFiliaisPremiacao();
                if (pgcDados->widget(i) == tsItens) MontaItensPremiacao();
            }));
}

TfrmCadPremiacaoIndicacao::~TfrmCadPremiacaoIndicacao() = default;

// Builds one detail page in code: a list above a row with the check box and two buttons. The
// created widgets are handed back through the reference parameters and the page as the result; the
// caller connects the buttons, because only it knows which Detalhe they serve.
QWidget* TfrmCadPremiacaoIndicacao::PaginaDeDetalhe(const QString& nome, const QString& titulo, const QString& coluna,
                                                   QTreeWidget*& lista, QPushButton*& incluir, const char* nomeIncluir,
                                                   QPushButton*& excluir, const char* nomeExcluir, QCheckBox*& marcar,
                                                   const char* nomeMarcar) {
    struct FormDaPagina {
        QString nome, titulo;
        void setupUi(QWidget* w) const {
            w->setObjectName(nome);
            w->setWindowTitle(titulo);
        }
    } form{nome, titulo};
    QWidget* pagina = AdicionaPagina(form);
    auto* layout = new QVBoxLayout(pagina);
    lista = new QTreeWidget(pagina);
    // Any page name other than tsFiliais names the list lsvItens, so a third page would need its
    // own case here.
    lista->setObjectName(nome == QStringLiteral("tsFiliais") ? QStringLiteral("lsvFilial") : QStringLiteral("lsvItens"));
    lista->setHeaderLabels({coluna});
    lista->setRootIsDecorated(false);
    lista->setEditTriggers(QAbstractItemView::NoEditTriggers);
    lista->header()->setStretchLastSection(true);
    layout->addWidget(lista, 1);
    auto* botoes = new QHBoxLayout();
    marcar = new QCheckBox(QStringLiteral("Marcar / Desmarcar Todos"), pagina);
    marcar->setObjectName(QLatin1String(nomeMarcar));
    incluir = new QPushButton(QStringLiteral("Incluir"), pagina);
    incluir->setObjectName(QLatin1String(nomeIncluir));
    excluir = new QPushButton(QStringLiteral("Excluir"), pagina);
    excluir->setObjectName(QLatin1String(nomeExcluir));
    for (QPushButton* b : {incluir, excluir}) b->setAutoDefault(false);
    botoes->addWidget(marcar);
    botoes->addStretch();
    botoes->addWidget(incluir);
    botoes->addWidget(excluir);
    layout->addLayout(botoes);
    QTreeWidget* l = lista;
    // The clicked signal is sent for a user's action and not for setChecked, so code may change
    // the box without touching the rows. The captured l is a copy of the pointer, independent of
    // the reference parameter.
    connect(marcar, &QCheckBox::clicked, this, qrv::guarded([l](bool marcado) {
                for (int i = 0; i < l->topLevelItemCount(); ++i) l->topLevelItem(i)->setCheckState(0, marcado ? Qt::Checked : Qt::Unchecked);
            }));
    setTabOrder(lista, marcar);
    setTabOrder(marcar, incluir);
    setTabOrder(incluir, excluir);
    return pagina;
}

void TfrmCadPremiacaoIndicacao::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT V.idIndicadorPremiacao, V.dtInicio, V.dtFinal, V.vlPremiacao FROM qrvPremiacaoIndicacao V"));
    if (FiltraPelaChave(PreencherCampos)) {
        QRY.add(QStringLiteral("WHERE V.idIndicadorPremiacao = :chave")).bind(QStringLiteral("chave"), ChaveID);
    } else if (Op == TOperacao::l) {
        const QDate dia = DataDoFiltro(EdtTextoLocaliza->text());
        if (!dia.isValid()) {
            // Nothing is listed until a date is typed.
            MSG_OK(QStringLiteral("A Data Digitada é inválida!"), true);
            QRY.add(QStringLiteral("WHERE 1 = 0"));
        } else {
            // The half-open range finds a start at any time of the day: 10/03/2024 looks from
            // 10/03/2024 00:00 up to, but not including, 11/03/2024 00:00.
            QRY.add(QStringLiteral("WHERE V.dtInicio >= :dia AND V.dtInicio < :diaSeguinte"))
                .bind({{QStringLiteral("dia"), QDateTime(dia, QTime(0, 0))},
                       {QStringLiteral("diaSeguinte"), QDateTime(dia.addDays(1), QTime(0, 0))}});
        }
    }
    QRY.add(QStringLiteral("ORDER BY V.dtInicio, V.idIndicadorPremiacao") + LimiteDaLista(25));
}

void TfrmCadPremiacaoIndicacao::SetVisible() {
    AdicionaColuna(QStringLiteral("dtInicio"), QStringLiteral("dt. Inicio"), 100, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("dtFinal"), QStringLiteral("dt. Fim"), 100, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("vlPremiacao"), QStringLiteral("Valor Premiacao"), 300, dbg, TFloatColumn);
}

void TfrmCadPremiacaoIndicacao::SetInsert() {
    SPI.setValue(QStringLiteral("@dtInicio"), QDateTime(DataDoFiltro(edtInicio->text()), QTime(0, 0)));
    SPI.setValue(QStringLiteral("@dtFinal"), QDateTime(DataDoFiltro(edtFinal->text()), QTime(0, 0)));
    SPI.setValue(QStringLiteral("@vlPremiacao"), QVariant::fromValue(edtValor->Valor()));
}

void TfrmCadPremiacaoIndicacao::SetUpdate() {
    SPU.setValue(QStringLiteral("@idIndicadorPremiacao"), ChaveID);
    SPU.setValue(QStringLiteral("@dtInicio"), QDateTime(DataDoFiltro(edtInicio->text()), QTime(0, 0)));
    SPU.setValue(QStringLiteral("@dtFinal"), QDateTime(DataDoFiltro(edtFinal->text()), QTime(0, 0)));
    SPU.setValue(QStringLiteral("@vlPremiacao"), QVariant::fromValue(edtValor->Valor()));
}

void TfrmCadPremiacaoIndicacao::SetDelete() { SPD.setValue(QStringLiteral("@idIndicadorPremiacao"), ChaveID); }

// The key comes from the insert procedure's parameter, and the detail pages use it from then on as
// the rule they belong to.
void TfrmCadPremiacaoIndicacao::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idIndicadorPremiacao")); }

void TfrmCadPremiacaoIndicacao::SetFields() {
    // With no current row the fields and ChaveID keep their former values.
    if (!QRY.isOpen() || QRY.isEmpty() || QRY.eof()) return;
    ChaveID = QRY.asInteger(QStringLiteral("idIndicadorPremiacao"));
    edtInicio->setText(dataDoRegistroPremiacao(QRY.value(QStringLiteral("dtInicio"))));
    edtFinal->setText(dataDoRegistroPremiacao(QRY.value(QStringLiteral("dtFinal"))));
    edtValor->SetValor(QRY.asMoney(QStringLiteral("vlPremiacao")));
}

void TfrmCadPremiacaoIndicacao::Foco() { edtInicio->setFocus(); }

void TfrmCadPremiacaoIndicacao::tbtIncluiClick() {
    TfrmCad_SPMestreDetalhe::tbtIncluiClick();
    // The defaults apply only when the base class has really entered insertion: a server date in
    // 2025 gives 01/01/2025 to 31/12/2025.
    if (Op != TOperacao::i) return;
    const int ano = Sessao().dtServidor.date().year();
    edtInicio->setText(QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    edtFinal->setText(QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
}

void TfrmCadPremiacaoIndicacao::tbtGravaClick() {
    if (!(edtValor->Valor() > qrv::Money())) return void(RecusaCampo(edtValor, QStringLiteral("Informe o Valor")));
    if (!DataDoFiltro(edtInicio->text()).isValid()) return void(RecusaCampo(edtInicio, QStringLiteral("A Data Inicial é inválida!")));
    if (!DataDoFiltro(edtFinal->text()).isValid()) return void(RecusaCampo(edtFinal, QStringLiteral("A Data Final é inválida!")));
    Grava();
}

void TfrmCadPremiacaoIndicacao::MontaFiliaisPremiacao() { MontaDetalhe(Filiais(), lsvFilial); }

void TfrmCadPremiacaoIndicacao::MontaItensPremiacao() { MontaDetalhe(Itens(), lsvItens); }

// Replaces the rows of a list with the links of the rule in ChaveID. For branches the statement
// begins SELECT P.idFilialPremiacao, I.nmFilial FROM tbgFilial I JOIN qrvPremiacaoIndicacaoFilial
// P ON I.idFilial = P.idFilial. Ticks are lost, since each row is created again unticked.
void TfrmCadPremiacaoIndicacao::MontaDetalhe(const Detalhe& d, QTreeWidget* lista) {
    lista->clear();
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT P.%1, I.%2 FROM %3 I JOIN %4 P ON I.%5 = P.%5 WHERE P.idIndicadorPremiacao = :regra ORDER BY ")
                 .arg(d.chave, d.nome, d.origem, d.tabela, d.coluna) +
             qrv::db::nameOrder(QStringLiteral("I.") + d.nome));
    q.bind(QStringLiteral("regra"), ChaveID).open();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lista);
        item->setText(0, q.asString(d.nome).trimmed());
        item->setCheckState(0, Qt::Unchecked);
        // The row keeps the key of the link, not of the branch or item, because that is what the
        // removal procedure takes.
        qrv::ui::defineChave(*item, q.asInteger(d.chave));
    }
}

void TfrmCadPremiacaoIndicacao::IncluiDetalhe(const Detalhe& d, QTreeWidget* lista) {
    // Without a saved rule there is no key for the link rows.
    if (ChaveID <= 0) return;
    TfrmMontaCheckBox seletor(this);
    seletor.setWindowTitle(d.tituloDoSeletor);
    seletor.lblTitulo->setText(d.tituloDoSeletor);
    {
        // The inner block ends the query's life before the modal dialog opens, so it is not held
        // while the user chooses.
        qrv::db::Query q(DM->ADOConnection1);
        // The rule is tested in the ON clause, so a candidate without a link survives with nulls
        // in P, and the IS NULL test keeps just those. If the rule has branch 1 and the candidates
        // are 1, 2 and 3, the picker offers 2 and 3; a link of branch 2 to another rule does not
        // hide it.
        q.setSql(QStringLiteral("SELECT F.%1, F.%2 FROM %3 F LEFT JOIN %4 P ON F.%1 = P.%1 AND P.idIndicadorPremiacao = :regra "
                                "WHERE %5 AND P.%6 IS NULL ORDER BY ")
                     .arg(d.coluna, d.nome, d.origem, d.tabela, d.ativos, d.chave) +
                 qrv::db::nameOrder(QStringLiteral("F.") + d.nome));
        q.bind(QStringLiteral("regra"), ChaveID).open();
        MontaClb(d.coluna, d.nome, seletor.clbLista, q, true, true);
    }
    // Its destructor reads the list again on each way out from here: cancel, success, refusal or
    // exception. It is declared before the transaction, so it is destroyed after it and the list
    // is read once the transaction has ended.
    struct Refaz {
        TfrmCadPremiacaoIndicacao* j;
        const Detalhe& d;
        QTreeWidget* l;
        ~Refaz() { j->MontaDetalhe(d, l); }
    } refaz{this, d, lista};
    if (qrv::ui::dialogos().executaModal(seletor) != qrv::ui::mrOk) return;
    // Every ticked row or none: a refused one undoes the others.
    qrv::db::Connection& con = DM->ADOConnection1;
    QStringList recusados;
    QString recusa;
    qrv::db::Transaction transacao(con);
    try {
        // The loop goes on after a refusal so that the message can name all refused rows at once.
        // With A, B and C ticked and only B refused, A and C are undone too and the message names
        // B.
        for (int i = 0; i < seletor.clbLista->count(); ++i) {
            QListWidgetItem* item = seletor.clbLista->item(i);
            if (!qrv::ui::marcado(*item)) continue;
            qrv::db::StoredProc sp(con, d.procInclui);
            sp.setValue(QLatin1Char('@') + d.coluna, qrv::ui::chave(*item));
            sp.setValue(QStringLiteral("@idIndicadorPremiacao"), ChaveID);
            sp.execProc();
            // A return of -1 is a refusal reported without an exception, so it has to be tested by
            // hand.
            if (sp.retorno() == -1) recusados << item->text();
        }
        if (recusados.isEmpty())
            transacao.commit();
        else
            recusa = transacao.rollbackAndTell(d.recusa.arg(recusados.join(QStringLiteral(", "))));
    } catch (...) {
        transacao.rollbackAndRethrow();
    }
    if (!recusados.isEmpty()) MSG_OK(recusa, true);
}

void TfrmCadPremiacaoIndicacao::RemoveDetalhe(const Detalhe& d, QTreeWidget* lista) {
    // These pointers belong to the list and die when MontaDetalhe clears it, so the list may be
    // rebuilt only after the last use of them.
    const QList<QTreeWidgetItem*> marcados = qrv::ui::marcados(*lista);
    if (marcados.isEmpty()) return void(RecusaCampo(lista, d.nenhumMarcado, false));
    if (MSG_SIM_NAO(d.pergunta, true) != qrv::ui::mrYes) return;
    qrv::db::Connection& con = DM->ADOConnection1;
    // One refusal is enough to undo the whole removal; the remaining rows are still tried, but
    // their result no longer matters.
    bool removeu = true;
    QString recusa;
    qrv::db::Transaction transacao(con);
    try {
        for (QTreeWidgetItem* item : marcados) {
            qrv::db::StoredProc sp(con, d.procExclui);
            sp.setValue(QLatin1Char('@') + d.chave, qrv::ui::chave(*item));
            sp.execProc();
            if (sp.retorno() == -1) removeu = false;
        }
        if (removeu)
            transacao.commit();
        else
            recusa = transacao.rollbackAndTell(QStringLiteral("Tentativa de Excluir falhou! Nada foi removido."));
    } catch (...) {
        // The rollback comes first so that the list shows the rows as they stand after it; the
        // exception then continues to the caller.
        transacao.rollbackInHandler();
        MontaDetalhe(d, lista);
        throw;
    }
    if (removeu)
        MSG_OK(d.removidos);
    else
        MSG_OK(recusa, true);
    MontaDetalhe(d, lista);
}
