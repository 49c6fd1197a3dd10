/*
 * Maintains commission tables, each with a type, a period and a base value, together with the
 * branches that use a table and its bands of percentage and factor. The first page holds the
 * master record, which the base class saves once DadosValidos accepts it; the other two read their
 * lists when opened and write each addition or removal at once through its own procedure. ChaveID
 * ties the details to their table. A branch may not be in two tables of one type with overlapping
 * periods, which is checked when a branch is added and when an existing table is changed.
 */
#include "reports/ufrmCadTabelaComissaoInadimplencia.h"

#include "ui_ufrmCadTabelaComissaoInadimplencia.h"
#include "ui_ufrmCadTabelaComissaoInadimplenciaFiliais.h"
#include "ui_ufrmCadTabelaComissaoInadimplenciaValores.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RecusaDeCampo.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/RegrasDeRelatorio.h"
#include "app/windows/ufrmRelatorioPai.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/FloatEdt.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/PrimeiraLinhaAoEntrar.h"
#include "platform/ui/Tag.h"
#include "reports/ComissaoInadimplencia.h"

#include <QHeaderView>
#include <QTreeWidget>

using qrv::Money;
using qrv::db::StoredProc;
using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmCadTabelaComissaoInadimplencia)

namespace {

// The menu's code: the window and every button that writes.
constexpr int kOperacaoTabelaComissao = 23284;
// The hidden column of lvFilial with the branch's key.
constexpr int kColunaIdFilial = 1;

// Gives the day at 00:00; a text that is no date gives an invalid value, which DadosValidos has to
// stop beforehand.
QDateTime meiaNoiteDaTabela(const QString& texto) { return QDateTime(DataDoFiltro(texto), QTime(0, 0)); }

}  // namespace

TfrmCadTabelaComissaoInadimplencia::TfrmCadTabelaComissaoInadimplencia(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent),
      ui(std::make_unique<Ui::TfrmCadTabelaComissaoInadimplencia>()),
      uiFiliais(std::make_unique<Ui::TfrmCadTabelaComissaoInadimplenciaFiliais>()),
      uiValores(std::make_unique<Ui::TfrmCadTabelaComissaoInadimplenciaValores>()) {
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Datas"));
    tsFilial = AdicionaPagina(*uiFiliais);
    tsValores = AdicionaPagina(*uiValores);
    QtdAbasFixas = 1;
    cmbLocalizaPor->addItem(QStringLiteral("Tipo de Tabela"));
    SPI.setProcedureName(QStringLiteral("SPIqrvTabelaComissaoInadimplencia"));
    SPU.setProcedureName(QStringLiteral("SPUqrvTabelaComissaoInadimplencia"));
    SPD.setProcedureName(QStringLiteral("SPDqrvTabelaComissaoInadimplencia"));
    qrv::ui::setTag(this, kOperacaoTabelaComissao);
    for (QToolButton* b : {tbtInclui, tbtAltera, tbtExclui}) qrv::ui::setTag(b, kOperacaoTabelaComissao);

    cbbTipoTabela = ui->cbbTipoTabela;
    edtInicio = ui->edtInicio;
    edtFinal = ui->edtFinal;
    edtValor = ui->edtValor;
    cbbFilial = uiFiliais->cbbFilial;
    btnIncluir = uiFiliais->btnIncluir;
    btnRemove = uiFiliais->btnRemove;
    lvFilial = uiFiliais->lvFilial;
    edtInadimplencia = uiValores->edtInadimplencia;
    edtFator = uiValores->edtFator;
    btnIncluirComissao = uiValores->btnIncluirComissao;
    btnRemoverComissao = uiValores->btnRemoverComissao;
    lvComissao = uiValores->lvComissao;

    // The second column must exist before it can be hidden; it carries the branch key that
    // btnIncluirClick compares.
    lvFilial->setColumnCount(2);
    lvFilial->setColumnHidden(kColunaIdFilial, true);
    lvFilial->setColumnWidth(0, 400);
    lvComissao->setColumnWidth(0, 140);
    lvComissao->setColumnWidth(1, 140);
    for (QTreeWidget* lista : {lvFilial, lvComissao}) qrv::ui::SelecionaPrimeiraLinhaAoEntrar(lista);

    // A page's list is read on entering it, so it belongs to the ChaveID of that moment, and the
    // first page needs no query.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int) {
                if (pgcDados->currentWidget() == tsFilial) MontaFiliaisTabela();
                else if (pgcDados->currentWidget() == tsValores) MontaFaixasComissao();
            }));
    connect(btnIncluir, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluirClick(); }));
    connect(btnRemove, &QPushButton::clicked, this, qrv::guarded([this] { btnRemoveClick(); }));
    connect(btnIncluirComissao, &QPushButton::clicked, this, qrv::guarded([this] { btnIncluirComissaoClick(); }));
    connect(btnRemoverComissao, &QPushButton::clicked, this, qrv::guarded([this] { btnRemoverComissaoClick(); }));
}

TfrmCadTabelaComissaoInadimplencia::~TfrmCadTabelaComissaoInadimplencia() = default;

void TfrmCadTabelaComissaoInadimplencia::FormShow() {
    TfrmCad_SPMestreDetalhe::FormShow();
    MontaTiposTabela();
    MontaFiliais();
}

// Entry 0 is the prompt, so real types start at index 1, which is what DadosValidos relies on when
// it refuses an index of 0 or less.
void TfrmCadTabelaComissaoInadimplencia::MontaTiposTabela() {
    MontaCbbDaConsulta(cbbTipoTabela,
                       QStringLiteral("SELECT idTipoTabela, nmTipoTabela FROM qrvTipoTabelaComissao ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmTipoTabela")),
                       QStringLiteral("idTipoTabela"), QStringLiteral("nmTipoTabela"),
                       QStringLiteral("-- ESCOLHA UM TIPO  DE TABELA --"), 0);
    cbbTipoTabela->setCurrentIndex(0);
}

void TfrmCadTabelaComissaoInadimplencia::MontaFiliais() {
    MontaFiliaisDoRamo(cbbFilial, QStringLiteral("-- ESCOLHA UMA FILIAL --"));
}

// ---- The register's steps -------------------------------------------------------------------------

void TfrmCadTabelaComissaoInadimplencia::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT TC.idComissaoInadimplencia, TC.idTipoTabela, TC.dtInicio, TC.dtFinal, TT.nmTipoTabela, TC.vlBase"));
    QRY.add(QStringLiteral("FROM qrvTabelaComissaoInadimplencia TC"));
    // The condition 1 = 1 lets each filter below be added with AND, whether none, one or both
    // apply.
    QRY.add(QStringLiteral("INNER JOIN qrvTipoTabelaComissao TT ON TT.idTipoTabela = TC.idTipoTabela WHERE 1 = 1"));
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral("AND TC.idComissaoInadimplencia = :chave")).bind(QStringLiteral("chave"), ChaveID);
    // Tested apart from the key, so both conditions hold when a key filter is used during a
    // search.
    if (Op == TOperacao::l)
        QRY.add(QStringLiteral("AND ") + CondicaoLocaliza(QStringLiteral("TT.nmTipoTabela"), qrv::db::NameMatch::StartsWith));
    QRY.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("TT.nmTipoTabela")) + QStringLiteral(", TC.dtInicio") +
            LimiteDaLista(25));
}

void TfrmCadTabelaComissaoInadimplencia::SetVisible() {
    AdicionaColuna(QStringLiteral("nmTipoTabela"), QStringLiteral("Tipo de Tabela"), 250, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dtInicio"), QStringLiteral("Dt. Inicio"), 100, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("dtFinal"), QStringLiteral("Dt. Fim"), 100, dbg, TDateColumn);
    AdicionaColuna(QStringLiteral("vlBase"), QStringLiteral("Vl. Base(R$)"), 100, dbg, TFloatColumn);
}

// Shared by insertion and update so that both send the same values. It converts the fields as they
// stand and relies on DadosValidos having accepted them.
void TfrmCadTabelaComissaoInadimplencia::PassaValores(StoredProc& sp) {
    sp.setValue(QStringLiteral("@idTipoTabela"), CbbChave(cbbTipoTabela));
    sp.setValue(QStringLiteral("@dtInicio"), meiaNoiteDaTabela(edtInicio->text()));
    sp.setValue(QStringLiteral("@dtFinal"), meiaNoiteDaTabela(edtFinal->text()));
    sp.setValue(QStringLiteral("@vlBase"), QVariant::fromValue(edtValor->Valor()));
}

void TfrmCadTabelaComissaoInadimplencia::SetInsert() { PassaValores(SPI); }

void TfrmCadTabelaComissaoInadimplencia::SetUpdate() {
    SPU.setValue(QStringLiteral("@idComissaoInadimplencia"), ChaveID);
    PassaValores(SPU);
}

void TfrmCadTabelaComissaoInadimplencia::SetDelete() { SPD.setValue(QStringLiteral("@idComissaoInadimplencia"), ChaveID); }

// Read as a 64-bit number, like the key in SetFields, so a large key is not cut to int on the way.
void TfrmCadTabelaComissaoInadimplencia::SetKey() { ChaveID = SPI.value(QStringLiteral("@idComissaoInadimplencia")).toLongLong(); }

void TfrmCadTabelaComissaoInadimplencia::SetFields() {
    if (!QRY.isOpen() || QRY.isEmpty()) return;
    ChaveID = QRY.asLargeInt(QStringLiteral("idComissaoInadimplencia"));
    cbbTipoTabela->setCurrentIndex(RetornaIndexComboBox(cbbTipoTabela, QRY.asInteger(QStringLiteral("idTipoTabela"))));
    edtInicio->setText(QRY.asDate(QStringLiteral("dtInicio")).toString(QStringLiteral("dd/MM/yyyy")));
    edtFinal->setText(QRY.asDate(QStringLiteral("dtFinal")).toString(QStringLiteral("dd/MM/yyyy")));
    edtValor->SetValor(QRY.asMoney(QStringLiteral("vlBase")));
}

void TfrmCadTabelaComissaoInadimplencia::Foco() { cbbTipoTabela->setFocus(); }

void TfrmCadTabelaComissaoInadimplencia::tbtIncluiClick() {
    TfrmCad_SPMestreDetalhe::tbtIncluiClick();
    // The fields are left alone unless the base class has entered insertion; a server date in 2025
    // then proposes 01/01/2025 to 31/12/2025.
    if (Op != TOperacao::i) return;
    const int ano = objLocal->dtServidor.date().year();
    edtInicio->setText(QDate(ano, 1, 1).toString(QStringLiteral("dd/MM/yyyy")));
    edtFinal->setText(QDate(ano, 12, 31).toString(QStringLiteral("dd/MM/yyyy")));
}

// Stops at the first failed check and returns the result of RecusaCampo; the field checks come
// before the one that queries the database.
bool TfrmCadTabelaComissaoInadimplencia::DadosValidos() {
    if (cbbTipoTabela->currentIndex() <= 0) return RecusaCampo(cbbTipoTabela, QStringLiteral("Informe o Tipo de Tabela"));
    if (!ValidaData(edtInicio->text(), true)) return RecusaCampo(edtInicio, QStringLiteral("A Data Inicial é inválida!"));
    if (!ValidaData(edtFinal->text(), true)) return RecusaCampo(edtFinal, QStringLiteral("A Data Final é inválida!"));
    if (edtValor->Valor() <= Money()) return RecusaCampo(edtValor, QStringLiteral("O Valor Base Não Pode Ser ZERO!"));
    const QDate inicio = DataDoFiltro(edtInicio->text());
    const QDate fim = DataDoFiltro(edtFinal->text());
    if (fim < inicio) return RecusaCampo(edtFinal, QStringLiteral("A data final não pode ser menor que a inicial!"));
    // A new table has no branches yet, so the overlap test concerns updates only.
    if (Op != TOperacao::u) return true;
    // The table's branches must stay in one table of the type at a time with the new type and dates.
    qrv::db::Query filiais(DM->ADOConnection1);
    filiais.setSql(QStringLiteral("SELECT FC.idFilial, F.nmFilial FROM qrvFilialComissaoInadimplencia FC "
                                  "INNER JOIN tbgFilial F ON F.idFilial = FC.idFilial WHERE FC.idComissaoInadimplencia = :id"));
    filiais.bind(QStringLiteral("id"), ChaveID);
    filiais.open();
    for (filiais.first(); !filiais.eof(); filiais.next()) {
        // The type and dates come from the fields, not from the saved row, since it is the change
        // that may create the clash. If a table is moved from 2024 to 2025 and one of its branches
        // is already in another table of that type for 2025, the save is refused with the names of
        // the branch and of the first such table.
        const QStringList outras = qrv::relatorios::TabelasSobrepostas(DM->ADOConnection1, CbbChave(cbbTipoTabela), inicio, fim,
                                                                       filiais.asInteger(QStringLiteral("idFilial")), ChaveID);
        if (!outras.isEmpty())
            return RecusaCampo(edtInicio, QStringLiteral("A Filial %1 já se encontra na Tabela de Comissão %2, do mesmo tipo e "
                                                         "com vigência no mesmo período!")
                                              .arg(filiais.asString(QStringLiteral("nmFilial")).trimmed(), outras.first()));
    }
    return true;
}

void TfrmCadTabelaComissaoInadimplencia::tbtGravaClick() {
    // The base class carries on with the save, so it must not be called before the checks pass.
    if (DadosValidos()) TfrmCad_SPMestreDetalhe::tbtGravaClick();
}

// ---- Detail pages -----------------------------------------------------------------------------------

bool TfrmCadTabelaComissaoInadimplencia::SemPermissao(const QString& acao) const {
    // The answer is inverted: true means refused, with the user already told, so callers return at
    // once.
    if (objLocal->Permitido(kOperacaoTabelaComissao)) return false;
    MSG_OK(QStringLiteral("Sem permissão para %1 nesta janela!").arg(acao));
    return true;
}

bool TfrmCadTabelaComissaoInadimplencia::ExecutaDetalhe(StoredProc& sp, const QString& recusa) {
    // A return of -1 is a refusal by the procedure, reported here with the caller's text; an
    // exception from execProc is not caught and goes on to the caller.
    sp.execProc();
    if (sp.retorno() != -1) return true;
    MSG_OK(recusa, true);
    return false;
}

// Each row keeps two keys: the branch's in the hidden column, for the duplicate test, and the
// link's as the item key, for the removal. Mixing them up would remove another link or none.
void TfrmCadTabelaComissaoInadimplencia::MontaFiliaisTabela() {
    lvFilial->clear();
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT FC.idFilialComissaoInadimplencia, FC.idFilial, F.nmFilial FROM qrvFilialComissaoInadimplencia FC "
                            "INNER JOIN tbgFilial F ON F.idFilial = FC.idFilial WHERE FC.idComissaoInadimplencia = :id ORDER BY ") +
             qrv::db::nameOrder(QStringLiteral("F.nmFilial")));
    q.bind(QStringLiteral("id"), ChaveID);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lvFilial);
        item->setText(0, q.asString(QStringLiteral("nmFilial")).trimmed());
        item->setText(kColunaIdFilial, q.asString(QStringLiteral("idFilial")).trimmed());
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idFilialComissaoInadimplencia")));
    }
}

void TfrmCadTabelaComissaoInadimplencia::MontaFaixasComissao() {
    lvComissao->clear();
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT * FROM qrvValorComissaoInadimplencia WHERE idComissaoInadimplencia = :id ORDER BY prInadimplencia"));
    q.bind(QStringLiteral("id"), ChaveID);
    q.open();
    for (q.first(); !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lvComissao);
        // The percentage is shown with two decimals and a comma, 7.5 as 7,50, and this text is
        // read back by btnIncluirComissaoClick to find duplicates; a change of format here must
        // still suit parsePtBr there.
        item->setText(0, QString::number(q.asFloat(QStringLiteral("prInadimplencia")), 'f', 2).replace('.', ','));
        item->setText(1, q.asMoney(QStringLiteral("prFator")).toPtBr(3));
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idFatorComissaoInadimplencia")));
    }
}

void TfrmCadTabelaComissaoInadimplencia::btnIncluirClick() {
    if (SemPermissao(QStringLiteral("Incluir"))) return;
    if (cbbFilial->currentIndex() <= 0) {
        RecusaCampo(cbbFilial, QStringLiteral("Escolha Uma Filial!"));
        return;
    }
    const int idFilial = CbbChave(cbbFilial);
    // The rows on show serve as the test for a branch already in this table, so the list has to be
    // current; the call below looks for clashes by type and period.
    for (int i = 0; i < lvFilial->topLevelItemCount(); ++i)
        if (lvFilial->topLevelItem(i)->text(kColunaIdFilial).toInt() == idFilial) {
            RecusaCampo(cbbFilial, QStringLiteral("Filial Já se Encontra nessa tabela de COmissão!"));
            return;
        }
    // The type and dates are taken from the fields of the first page, so an overlap is judged by
    // what is shown there.
    const QStringList outras = qrv::relatorios::TabelasSobrepostas(DM->ADOConnection1, CbbChave(cbbTipoTabela),
                                                                   DataDoFiltro(edtInicio->text()),
                                                                   DataDoFiltro(edtFinal->text()), idFilial, ChaveID);
    if (!outras.isEmpty()) {
        RecusaCampo(cbbFilial, QStringLiteral("A Filial já se encontra na Tabela de Comissão %1, do mesmo tipo e com vigência "
                                              "no mesmo período!")
                                   .arg(outras.first()));
        return;
    }
    StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIqrvFilialComissaoInadimplencia"));
    sp.setValue(QStringLiteral("@idFilial"), idFilial);
    sp.setValue(QStringLiteral("@idComissaoInadimplencia"), ChaveID);
    // The result is not needed: the list is read again after a refusal as well, so it shows what
    // the database holds.
    ExecutaDetalhe(sp, QStringLiteral("A Filial não foi incluída: o banco de dados recusou o registro."));
    MontaFiliaisTabela();
}

// Shared by both detail pages. The result tells whether the procedure was run, not whether the row
// is gone: true also after a refusal by the database, so that the caller reads its list again, and
// false when permission or confirmation is missing.
bool TfrmCadTabelaComissaoInadimplencia::RemoveDetalhe(QTreeWidget* lista, const QString& semEscolha, const QString& pergunta,
                                                       const QString& procedimento, const QString& parametro) {
    if (SemPermissao(QStringLiteral("Remover"))) return false;
    QTreeWidgetItem* item = lista->currentItem();
    // In a tree widget the current item need not be selected, so both are tested; otherwise a row
    // that is not highlighted could be removed.
    if (!item || !item->isSelected()) return RecusaCampo(lista, semEscolha);
    // The first column fills the question: the branch name, or a percentage such as 10,00, which
    // gives "a faixa de 10,00% desta tabela".
    if (MSG_SIM_NAO(pergunta.arg(item->text(0)), true) != qrv::ui::mrYes) return false;
    StoredProc sp(DM->ADOConnection1, procedimento);
    sp.setValue(parametro, qrv::ui::chave(*item));
    ExecutaDetalhe(sp, QStringLiteral("O item não foi removido: o banco de dados recusou a exclusão."));
    return true;
}

void TfrmCadTabelaComissaoInadimplencia::btnRemoveClick() {
    if (RemoveDetalhe(lvFilial, QStringLiteral("Escolha Uma Filial!"), QStringLiteral("Deseja realmente remover a Filial %1 desta tabela?"),
                      QStringLiteral("SPDqrvFilialComissaoInadimplencia"), QStringLiteral("@idFilialComissaoInadimplencia")))
        MontaFiliaisTabela();
}

void TfrmCadTabelaComissaoInadimplencia::btnIncluirComissaoClick() {
    if (SemPermissao(QStringLiteral("Incluir"))) return;
    // Bands are entered as whole numbers, and zero or less is refused.
    const int percentual = edtInadimplencia->Valor();
    if (percentual <= 0) {
        RecusaCampo(edtInadimplencia, QStringLiteral("Informe a Inadimplencia(%)"));
        return;
    }
    // Both sides are compared as Money, not as text: a row showing 10,00 parses to the same amount
    // as the whole number 10, so a second band of 10 is refused, while a stored 10,50 does not
    // clash.
    for (int i = 0; i < lvComissao->topLevelItemCount(); ++i)
        if (Money::parsePtBr(lvComissao->topLevelItem(i)->text(0)) == Money::fromInt(percentual)) {
            RecusaCampo(edtInadimplencia, QStringLiteral("Inadimplência(%) Já se Encontra Na Tabela!"));
            return;
        }
    StoredProc sp(DM->ADOConnection1, QStringLiteral("SPIqrvValorComissaoInadimplencia"));
    sp.setValue(QStringLiteral("@idComissaoInadimplencia"), ChaveID);
    sp.setValue(QStringLiteral("@prInadimplencia"), static_cast<double>(percentual));
    sp.setValue(QStringLiteral("@prFator"), QVariant::fromValue(qrv::relatorios::FatorArmazenado(edtFator->Valor())));
    // No amount is worked out here; the parameter is given an empty QVariant.
    sp.setValue(QStringLiteral("@vlComissao"), QVariant());
    ExecutaDetalhe(sp, QStringLiteral("A faixa não foi incluída: o banco de dados recusou o registro."));
    MontaFaixasComissao();
}

void TfrmCadTabelaComissaoInadimplencia::btnRemoverComissaoClick() {
    // The list is read again only when the procedure was run; a declined question leaves the rows
    // and the selection as they are.
    if (RemoveDetalhe(lvComissao, QStringLiteral("Escolha Uma Comissão!"),
                      QStringLiteral("Deseja realmente remover a faixa de %1% desta tabela?"),
                      QStringLiteral("SPDqrvValorComissaoInadimplencia"), QStringLiteral("@idFatorComissaoInadimplencia")))
        MontaFaixasComissao();
}
