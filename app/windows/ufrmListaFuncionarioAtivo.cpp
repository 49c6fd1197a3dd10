/*
 * Searches the active employees by one of four criteria and lets the user pick a row.
 * btnLocalizaClick refuses a blank text, then MontaListaFuncionarios builds the condition, opens
 * qry and rebuilds the grid's columns. Double click or Enter on the grid ends in dbgDblClick,
 * which closes the window with mrOk while qry is still open.
 */
#include "app/windows/ufrmListaFuncionarioAtivo.h"

#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/Teclas.h"
#include "ui_ufrmListaFuncionarioAtivo.h"

TfrmListaFuncionarioAtivo::TfrmListaFuncionarioAtivo(QWidget* parent)
    : TfrmSimples(parent), qry(DM->ADOConnection1), ui(std::make_unique<Ui::TfrmListaFuncionarioAtivo>()) {
    ui->setupUi(this);
    lbl1 = ui->lbl1;
    cbbLocalizaPor = ui->cbbLocalizaPor;
    lbl2 = ui->lbl2;
    edtLocaliza = ui->edtLocaliza;
    btnLocaliza = ui->btnLocaliza;
    dbg = ui->dbg;
    cbbLocalizaPor->setCurrentIndex(0);
    qrv::ui::ligaGrade(*dbg, qry);
    // Keys reach the grid itself but mouse events reach its viewport, so the filter goes on both.
    dbg->installEventFilter(this);
    dbg->viewport()->installEventFilter(this);
    connect(btnLocaliza, &QPushButton::clicked, this, qrv::guarded([this] { btnLocalizaClick(); }));
    connect(edtLocaliza, &QLineEdit::returnPressed, this, qrv::guarded([this] { btnLocalizaClick(); }));
}

// The query goes before the grid's widgets: the grid must not read it while it is torn down.
TfrmListaFuncionarioAtivo::~TfrmListaFuncionarioAtivo() {
    if (dbg) dbg->setModel(nullptr);
}

void TfrmListaFuncionarioAtivo::FormShow() {
    TfrmSimples::FormShow();
    edtLocaliza->setFocus();
    // From here on a search that finds rows moves the focus to the grid.
    FocalizaLista = true;
}

void TfrmListaFuncionarioAtivo::btnLocalizaClick() {
    if (edtLocaliza->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Digite a informação a ser pesquisada."), true);
        edtLocaliza->setFocus();
        return;
    }
    MontaListaFuncionarios();
}

void TfrmListaFuncionarioAtivo::MontaListaFuncionarios() {
    // The condition of the search item, on the typed text as a bound value.
    using qrv::db::NameMatch;
    const QString texto = edtLocaliza->text();
    // Cleared before the condition is built, because building it already binds the typed text to
    // qry.
    qry.clear();
    QString condicao;
    // The cases follow the order of the items in cbbLocalizaPor. With nothing selected the index
    // is -1, which clamp turns into 0, the search on nmFuncionario. nmFuncionario and nmFilial
    // match anywhere in the value; cpf and cdMatriculaDp must equal the text, so 12 does not find
    // 123.
    switch (std::clamp(cbbLocalizaPor->currentIndex(), 0, 3)) {
    case 0: condicao = qrv::db::nameCondition(qry, "nmFuncionario", NameMatch::Contains, texto, "texto"); break;
    case 1: condicao = QStringLiteral("cpf = :texto"); qry.bind(QStringLiteral("texto"), texto); break;
    case 2: condicao = qrv::db::nameCondition(qry, "nmFilial", NameMatch::Contains, texto, "texto"); break;
    default: condicao = QStringLiteral("cdMatriculaDp = :texto"); qry.bind(QStringLiteral("texto"), texto);
    }
    qry.add(QStringLiteral("SELECT idFuncionario, nmFuncionario, formatarCPF(cpf) AS CPF, Cargo, nmFilial, idCarreira,"
                           " idCargo, idFilial"));
    qry.add(QStringLiteral("FROM dbFolha.vwCarreiraAtiva"));
    qry.add(QStringLiteral("WHERE ") + condicao);
    qry.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmFuncionario")));
    qry.open();

    auto* modelo = qrv::ui::modeloDaGrade(*dbg);
    modelo->atualiza();
    // Emptied on each search, so the four columns below are not added again beside the old ones.
    modelo->limpaColunas();
    // Also over a search that found no one: a grid without columns would show the query's names.
    AdicionaColuna(QStringLiteral("nmFuncionario"), QStringLiteral("Funcionário"), 175, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("CPF"), QStringLiteral("CPF"), 82, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("Cargo"), QStringLiteral("Cargo"), 140, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmFilial"), QStringLiteral("Filial"), 120, dbg, TSemFormato);
    if (!qry.isEmpty()) {
        if (FocalizaLista) dbg->setFocus();
    } else {
        // An empty payroll is not a search that missed: the clerk is told where employees come from.
        const int ativos = Volte(QStringLiteral("SELECT COUNT(*) AS n FROM dbFolha.vwCarreiraAtiva"), QStringLiteral("n")).toInt();
        // The plain message appears only when AvisaCadastroAusente returns false for this count.
        if (!qrv::app::AvisaCadastroAusente(ativos, qrv::app::CadastroAusente::Funcionario))
            MSG_OK(QString::fromUtf8("Nenhum Funcionário foi localizado!"));
        edtLocaliza->clear();
        edtLocaliza->setFocus();
    }
}

void TfrmListaFuncionarioAtivo::dbgDblClick() {
    // Before the first search, or over an empty result, there is no row to pick and the window
    // stays open.
    if (qry.isOpen() && !qry.isEmpty()) done(qrv::ui::mrOk);
}

bool TfrmListaFuncionarioAtivo::eventFilter(QObject* obj, QEvent* event) {
    const bool duploClique = obj == dbg->viewport() && event->type() == QEvent::MouseButtonDblClick;
    if (duploClique || (obj == dbg && qrv::ui::ehEnter(event))) {
        dbgDblClick();
        // Consumed here, so the grid does not also act on the double click or Enter.
        return true;
    }
    return TfrmSimples::eventFilter(obj, event);
}
