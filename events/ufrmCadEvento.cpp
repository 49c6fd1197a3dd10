/*
 * Lets the user search, view, insert and alter events, each tied to a contract, a drawer and a
 * deceased or member. MontaQry composes one SELECT, for a single key or for the chosen search, and
 * SetFields copies the current row into the edit fields and into the key members behind them.
 * Insert, alter and cancel run the base form's step first and then adjust what the user may
 * change. The type in CmbTipo governs part of the form through CmbTipoClick, which loading,
 * inserting, altering and cancelling therefore call themselves. FormShow fills the combos before
 * the form goes into its opening state.
 */
#include "events/ufrmCadEvento.h"

#include "ui_ufrmCadEvento.h"
#include "ui_ufrmCadEventoFalecido.h"
#include "ui_ufrmCadEventoObito.h"
#include "ui_ufrmCadEventoDetalhamento.h"
#include "ui_ufrmCadEventoInforExtras.h"
#include "ui_ufrmCadEventoProcurador.h"

#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/CatalogoDeOperacoes.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/ChavesDoEvento.h"
#include "events/RegrasDoEvento.h"
#include "events/DetalhesDoEvento.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/MenusDaBarra.h"
#include "platform/ui/Tag.h"

#include <QMenu>
#include <QToolBar>
#include <QToolButton>

// The keys registered below are the ones the window checks: the delete button and two items of the
// options menu carry theirs as tags, and FormShow asks for kOpAlteraGaveta directly.
QRV_REGISTRA_JANELA(TfrmCadEvento)
QRV_OPERACOES({{qrv::eventos::kOpExcluiEvento, "Cadastro de Eventos - Exclui"},
               {qrv::eventos::kOpAlteraGaveta, "Cadastro de Eventos - Alterar a Gaveta do Evento"},
               {qrv::eventos::kOpLiberaEdicao, "Cadastro de Eventos - Liberar Edição Após 48 Hrs"},
               {qrv::eventos::kOpAlteraGavetaOssuario, "Cadastro de Eventos - Alterar Gaveta / Ossuário"},
               {qrv::eventos::kOpIncluiServico, "Cadastro de Eventos - Incluir Serviço"},
               {qrv::eventos::kOpExcluiServico, "Cadastro de Eventos - Excluir Serviço"}})

using namespace qrv::eventos;

namespace {

// The search choices of "Localizar por:", in order.
enum BuscaDoEvento { BuscaContrato, BuscaJazigo, BuscaData, BuscaFalecido, BuscaOrdem };

// The list's select: the event, its deceased and member, contract, plot and drawer, and the type's
// name, which tells an exhumation not yet concluded.
const QString kSelectDosEventos = QStringLiteral(
    "SELECT OS.cdOS, CO.cdContrato AS cdContratoOrigem, E.idEvento, E.idTipoEvento, E.dtEvento, E.idContrato, "
    "E.idContratoOrigem, E.idGaveta, E.idFalecido, E.idMembroCorpo, E.idOS, E.idTipoDocumentoEvento, E.dsComentario, "
    "E.idFunerariaPrestadora, E.cdCaixaOssaria, E.cdCaixaOssariaDois, E.flDesocupaGaveta, E.flLiberacaoEditar, "
    "E.dsDocumentos, E.flJazigoEmprestimo, E.nnVersao, "
    "F.nmFalecido, F.dtNascimento, F.dtFalecimento, F.flMasculino, F.nmPai, F.nmMae, F.qtFilhos, F.idReligiao, "
    "F.idParentesco, F.idCartorio, F.idTipoSepultamento, F.flTanato, F.nmLogradouro, F.nnEndereco, F.nmBairro, "
    "F.nmCidade, F.dsComplementoEndereco, F.cdCEP, F.dsPontoRefReside, F.cdDeclaracaoObito, F.cdCertidaoObito, "
    "F.cdLivroObito, F.nnFolhaLivroObito, F.cdCertidaoObitoMatricula, F.dsOutrosDocumentos, F.dsObservacoes, "
    "F.dsCausaMorte, M.nmPessoa, M.cdCPF, M.cdRG, M.nmMembros, M.nmMae AS nmMaeMembro, "
    "C.cdContrato, J.idJazigo, J.cdQuadra, J.cdJazigo, "
    "%1 AS nmTipoEvento, TE.flOcupaGaveta, TE.flLocalizaFalecido, TE.idTipoGrupoEvento, "
    "G.cdGaveta, COALESCE(F.nmFalecido, M.nmMembros) AS Falecido, FP.nmFunerariaPrestadora, CA.nmCartorio, "
    "FI.nmLocal, FI.flLiberaEdicaoEvento, "
    "COALESCE(E.nnLivroSepultamento, F.nnLivroSepultamento) AS nnLivroS, "
    "COALESCE(E.nnPaginaSepultamento, F.nnPaginaSepultamento) AS nnPaginaS, "
    "COALESCE(E.nnOrdemSepultamento, F.nnOrdemSepultamento) AS nnOrdemS, "
    "COALESCE(E.cdGuiaSepultamento, F.cdGuiaSepultamento) AS cdGuiaS, "
    "(SELECT MAX(A.nmArquivo) FROM qrvArquivoEvento A WHERE A.idEvento = E.idEvento) AS nmArquivoAnexo "
    "FROM qrvEvento E LEFT OUTER JOIN funOS OS ON OS.idOS = E.idOS "
    "LEFT OUTER JOIN qrvContrato CO ON CO.idContrato = E.idContratoOrigem "
    "LEFT OUTER JOIN qrvFalecido F ON F.idFalecido = E.idFalecido "
    "LEFT OUTER JOIN qrvCartorio CA ON CA.idCartorio = F.idCartorio "
    "LEFT OUTER JOIN qrvMembroCorpo M ON M.idMembroCorpo = E.idMembroCorpo "
    "LEFT OUTER JOIN qrvFunerariaPrestadora FP ON FP.idFunerariaPrestadora = E.idFunerariaPrestadora "
    "JOIN qrvContrato C ON C.idContrato = E.idContrato JOIN qrvTipoEvento TE ON TE.idTipoEvento = E.idTipoEvento "
    "JOIN qrvGaveta G ON G.idGaveta = E.idGaveta JOIN vwJazigo J ON J.idJazigo = G.idJazigo "
    "JOIN qrvLocal FI ON FI.idLocal = C.idLocal");

}  // namespace

// MontaDados comes first, because the lines after it work on the tab widget and add further pages
// to it. The Ui objects are created in the initialiser list, so they exist before any page is
// built from them.
TfrmCadEvento::TfrmCadEvento(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent),
      ui(std::make_unique<Ui::TfrmCadEvento>()),
      uiFalecido(std::make_unique<Ui::tbsDadosFalecido>()),
      uiObito(std::make_unique<Ui::tbsDadosObito>()),
      uiDetalhamento(std::make_unique<Ui::tbsDetalhamento>()),
      uiInforExtras(std::make_unique<Ui::tbsInforExtras>()),
      uiProcurador(std::make_unique<Ui::tbsProcurador>()) {
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Dados do Evento"));
    AdicionaPagina(*uiFalecido);
    AdicionaPagina(*uiObito);
    // Counts page 0 and the two pages just added: 1 + 2 = 3. The three pages of
    // MontaPaginasDeDetalhe come after them and are not counted, so a new fixed page belongs above
    // this line and raises the number.
    QtdAbasFixas = 3;
    MontaPaginasDeDetalhe();
    PGC->setCurrentWidget(tbsLista);

    // The order must follow BuscaDoEvento, since MontaQry switches on the combo's index:
    // "Contrato" is 0 and "Falecido" is 3. An item inserted here without its enum value would
    // shift the searches after it.
    cmbLocalizaPor->addItems({QStringLiteral("Contrato"), QStringLiteral("Jazigo"), QStringLiteral("Data do Evento"),
                              QStringLiteral("Falecido"), QStringLiteral("Ordem de Sepultamento")});
    SPI.setProcedureName(QStringLiteral("SPIqrvEventoCompleto"));
    SPU.setProcedureName(QStringLiteral("SPUqrvEventoCompleto2"));
    SPD.setProcedureName(QStringLiteral("SPDqrvEvento2"));
    // The tags have to be in place before FormShow hands the form to DesabilitaOperacoes.
    qrv::ui::setTag(this, kOpEventos);
    qrv::ui::setTag(tbtExclui, kOpExcluiEvento);
    MontaMenus();
    LigaSeletores();

    // The activated signal comes from a choice by the user, not from setCurrentIndex. Code that
    // selects a type itself must therefore call CmbTipoClick, as SetFields does; CmbTipoChange is
    // left to the user's own choice.
    connect(ui->CmbTipo, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] {
        CmbTipoChange();
        CmbTipoClick();
    }));
    connect(cmbLocalizaPor, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] { cmbLocalizaPorClick(); }));
    // The deceased and member pages share one tab, so the right one for the event type is settled
    // when that tab is opened.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int indice) {
        if (pgcDados->widget(indice) == uiFalecido->PgcMembro->parentWidget()) MostraAbaDoTipo();
    }));
    // Sets a minimum for the opening size without shrinking a larger form: 800 x 600 becomes 940 x
    // 600.
    resize(std::max(width(), 940), std::max(height(), 560));
}

// Defined here, where the Ui types are complete: the unique_ptr members need that to delete them,
// and a destructor defaulted in the header would not compile with forward declarations.
TfrmCadEvento::~TfrmCadEvento() = default;

// The pages are added before the Liga calls, which connect the controls that sit on them. The
// order of the three calls is also the order of the tabs.
void TfrmCadEvento::MontaPaginasDeDetalhe() {
    AdicionaPagina(*uiDetalhamento);
    AdicionaPagina(*uiInforExtras);
    AdicionaPagina(*uiProcurador);
    LigaServicos();
    LigaProcuradores();
    LigaCertidao();
}

void TfrmCadEvento::MontaMenus() {
    popOpcoes = qrv::ui::NovoMenu(this, "popOpcoes");
    popImprimir = qrv::ui::NovoMenu(this, "popImprimir");
    ToolBar1->addSeparator();
    tbtOpcoes = qrv::ui::BotaoDeMenu(ToolBar1, "tbtOpcoes", "Opções", popOpcoes);
    tbtImprimir = qrv::ui::BotaoDeMenu(ToolBar1, "tbtImprimir", "Imprimir", popImprimir);
    tbtHistorico = BotaoHistorico(ToolBar1);
    connect(tbtHistorico, &QToolButton::clicked, this, qrv::guarded([this] { HistoricoClick(); }));

    // This item and AlterarGavetaOssuario1 carry an operation key, so they are subject to the
    // user's permissions. LiberarGavetaExumacao1 is created without one.
    LiberarEdicao1 = qrv::ui::ItemDeMenu(popOpcoes, "LiberarEdicao1", "Liberar Edição Após 48 Hrs", kOpLiberaEdicao);
    connect(LiberarEdicao1, &QAction::triggered, this, qrv::guarded([this] { LiberarEdicao(); }));
    LiberarGavetaExumacao1 = qrv::ui::ItemDeMenu(popOpcoes, "LiberarGavetaExumacao1", "Liberar Gaveta Exumação");
    connect(LiberarGavetaExumacao1, &QAction::triggered, this, qrv::guarded([this] { LiberarGavetaExumacaoClick(); }));
    AlterarGavetaOssuario1 = qrv::ui::ItemDeMenu(popOpcoes, "AlterarGavetaOssuario1", "Alterar Gaveta / Ossuário",
                                                 kOpAlteraGavetaOssuario);
    connect(AlterarGavetaOssuario1, &QAction::triggered, this, qrv::guarded([this] { AlterarGavetaOssuarioClick(); }));

    MontaMenuImprimir();
}

void TfrmCadEvento::FormShow() {
    TfrmCad_SPMestreDetalhe::FormShow();
    // Runs after the base form's own FormShow, on controls whose tags the constructor has already
    // set.
    objLocal->DesabilitaOperacoes(this);
    MontaReligiaoParentesco();
    MontaTipoEvento();
    MontaTipoRegistro();
    MontaDocumentos();
    // Asked once per showing and kept, so a permission changed while the window is open takes
    // effect the next time it is shown.
    AlteraGaveta = objLocal->Permitido(kOpAlteraGaveta);
    Operacao(TOperacao::b);
}

// Insert and alter hide the options button, and cancel brings it back, so its actions on the
// listed event are out of reach while one is being edited.
void TfrmCadEvento::MostraOpcoes(bool visivel) {
    // A tool bar shows and hides its widgets through their actions.
    for (QAction* a : ToolBar1->actions())
        if (ToolBar1->widgetForAction(a) == tbtOpcoes) a->setVisible(visivel);
}

// The open test comes first and short-circuits, so a query that has not been opened is not asked
// whether it is empty. The methods that read the current row use this as their guard.
bool TfrmCadEvento::ListaComLinhas() const { return QRY.isOpen() && !QRY.isEmpty(); }

// ---- List and searches ------------------------------------------------------------------------------

void TfrmCadEvento::MontaQry(bool PreencherCampos) {
    QRY.clear();
    // arg() fills the %1 of the type's name before any condition is added, so a percent sign in
    // the WHERE clauses is not taken for a placeholder.
    QRY.add(kSelectDosEventos.arg(qrv::contratos::NomeDoTipoDoEventoSql()));
    // Three cases in order of precedence: one event by its key, an empty list outside a search,
    // and the user's search. The key wins even while Op is l, which is how a single record can be
    // fetched again whatever the search box holds.
    if (FiltraPelaChave(PreencherCampos)) {
        QRY.add(QStringLiteral("WHERE E.idEvento = :chave")).bind(QStringLiteral("chave"), ChaveID);
    } else if (Op != TOperacao::l) {
        // The list stays empty until the user searches.
        QRY.add(QStringLiteral("WHERE 1 = 0"));
    } else {
        const QString texto = EdtTextoLocaliza->text();
        switch (cmbLocalizaPor->currentIndex()) {
        case BuscaJazigo:
            // Both sides are raised to upper case, so "a12" finds "A12". The pattern and the
            // escape clause belong together: typedLikePattern prepares the text for the escape
            // that kTypedLikeEscape declares.
            QRY.add(QStringLiteral("WHERE UPPER(J.cdJazigo) LIKE UPPER(:texto)") + QLatin1String(qrv::db::kTypedLikeEscape))
                .bind(QStringLiteral("texto"), qrv::db::typedLikePattern(texto));
            break;
        case BuscaData: {
            const auto dia = qrv::leDataHora(texto);
            if (!dia) {
                // After the message the query still needs a condition; without it the whole table
                // would be listed.
                MSG_OK(QStringLiteral("A data digitada para a pesquisa é inválida!"), true);
                QRY.add(QStringLiteral("WHERE 1 = 0"));
                break;
            }
            // A half-open range takes in the whole day and ignores a typed time. For 15/03/2024 it
            // runs from 15/03 00:00 up to, but not including, 16/03 00:00, so an event at 23:59 is
            // found. Comparing dtEvento with the date alone would match midnight only.
            QRY.add(QStringLiteral("WHERE E.dtEvento >= :inicio AND E.dtEvento < :fim"))
                .bind(QStringLiteral("inicio"), QDateTime(dia->date(), QTime(0, 0)))
                .bind(QStringLiteral("fim"), QDateTime(dia->date().addDays(1), QTime(0, 0)));
            break;
        }
        case BuscaFalecido:
            // The COALESCE lets events of a member, which have no deceased, be found by name too.
            // The match is made from the start of the name.
            QRY.add(QStringLiteral("WHERE ") + CondicaoLocaliza(qrv::db::NameColumn("COALESCE(F.nmFalecido, M.nmPessoa)"),
                                                                qrv::db::NameMatch::StartsWith));
            break;
        case BuscaOrdem:
            // The '%' joined in SQL makes this a search by beginning: "12" finds 12, 120 and 1234.
            // The contract search below has no such suffix, so there "12" finds just 12.
            QRY.add(QStringLiteral("WHERE F.nnOrdemSepultamento LIKE :texto || '%'") + QLatin1String(qrv::db::kTypedLikeEscape))
                .bind(QStringLiteral("texto"), qrv::db::typedLikePattern(texto));
            break;
        default:
            // The whole code, unless the user types a wild card.
            QRY.add(QStringLiteral("WHERE CAST(C.cdContrato AS VARCHAR(20)) LIKE :texto") +
                    QLatin1String(qrv::db::kTypedLikeEscape))
                .bind(QStringLiteral("texto"), qrv::db::typedLikePattern(texto));
        }
    }
    // Added after the switch because it closes the statement in all the branches, including the
    // ones that return no rows.
    QRY.add(QStringLiteral("ORDER BY E.dtEvento, C.cdContrato"));
}

void TfrmCadEvento::SetVisible() {
    // The first argument must match a column name or alias of kSelectDosEventos. "Falecido" is an
    // alias there, giving the deceased's name or, failing that, the member's.
    AdicionaColuna(QStringLiteral("Falecido"), QStringLiteral("Falecido/Membro"), 210, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmTipoEvento"), QStringLiteral("Tipo de Evento"), 110, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmLocal"), QStringLiteral("Local"), 150, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dtEvento"), QStringLiteral("dt. Evento"), 100, dbg, TDateTimeColumn);
    AdicionaColuna(QStringLiteral("cdContrato"), QStringLiteral("Contrato"), 60, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdQuadra"), QStringLiteral("Quadra"), 50, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdJazigo"), QStringLiteral("Jazigo"), 80, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdGaveta"), QStringLiteral("Gaveta"), 50, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("flJazigoEmprestimo"), QStringLiteral("Alugado"), 50, dbg, TBooleanColumn);
}

void TfrmCadEvento::cmbLocalizaPorClick() {
    // Tells the search box whether a date is expected, which is true for BuscaData alone.
    PreparaTextoDaBusca(EdtTextoLocaliza, cmbLocalizaPor->currentIndex() == BuscaData);
}

void TfrmCadEvento::Foco() { ui->btnContrato->setFocus(); }

// ---- Load ---------------------------------------------------------------------------------------------

void TfrmCadEvento::SetFields() {
    if (!ListaComLinhas()) return;
    // The event's own values come through this structure; s() reads, trimmed, the joined texts
    // that are there to be shown, such as the contract code and the notary's name.
    const DadosDoEvento d = LeEventoDaLinha(QRY);
    const auto s = [this](const char* c) { return QRY.asString(QLatin1String(c)).trimmed(); };
    ChaveID = d.idEvento;
    m_versao = d.nnVersao;
    ui->edtDataEvento->setText(d.dtEvento.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtHora->setText(d.dtEvento.toString(QStringLiteral("hh:mm")));
    idContrato = d.idContrato;
    idOS = d.idOS;
    ui->edtOS->setText(s("cdOS"));
    idContratoOrigem = d.idContratoOrigem;
    ui->edtContratoOrigem->setText(s("cdContratoOrigem"));
    idGaveta = d.idGaveta;
    idJazigo = QRY.asInteger(QStringLiteral("idJazigo"));
    ui->edtContrato->setText(s("cdContrato"));
    ui->memComentario->setPlainText(d.dsComentario);
    // A document type that is not in the combo gives a negative index, which max turns into 0, the
    // first entry.
    ui->cbbDocumentos->setCurrentIndex(std::max(0, RetornaIndexComboBox(ui->cbbDocumentos, d.idTipoDocumentoEvento)));
    ui->edtGuia->setText(d.cdGuiaSepultamento);
    ui->edtLivro->setText(d.nnLivroSepultamento);
    ui->edtOrdem->setText(d.nnOrdemSepultamento);
    ui->edtPagina->setText(d.nnPaginaSepultamento);
    ui->lblDsDocumentos->setText(s("dsDocumentos"));
    uiFalecido->edtGaveta->setText(QStringLiteral("Cód.: ") + s("cdGaveta"));
    // The ossuary boxes are always the loaded event's own, shown when its type locates a deceased: the
    // boxes of an event loaded before never stay behind to be saved with this one.
    const bool caixas = QRY.asFlag(QStringLiteral("flLocalizaFalecido"));
    for (QWidget* w : {static_cast<QWidget*>(ui->lblCaixas), static_cast<QWidget*>(ui->lblCaixa1), static_cast<QWidget*>(ui->lblCaixa2),
                       static_cast<QWidget*>(ui->edtCaixaOssaria1), static_cast<QWidget*>(ui->edtCaixaOssaria2)})
        w->setVisible(caixas);
    ui->edtCaixaOssaria1->setText(d.cdCaixaOssaria);
    ui->edtCaixaOssaria2->setText(d.cdCaixaOssariaDois);
    ui->edtArquivo->setText(s("nmArquivoAnexo"));
    // A choice made for the event shown before must not be carried over to this one.
    m_certidaoEscolhida.clear();
    idFunerariaPrestadora = d.idFunerariaPrestadora;
    uiObito->edtFuneraria->setText(s("nmFunerariaPrestadora"));
    // One member holds the key of either a deceased or a corpo member; d.Membro tells which, and
    // the branches below open the matching page.
    idFalecidoMembro = d.idFalecidoMembro;
    if (!d.Membro) {
        MostraFalecido(d.Falecido, s("nmCartorio"));
        uiFalecido->PgcMembro->setCurrentWidget(uiFalecido->tbsFalecido);
    } else {
        MostraMembroCorpo(d.MembroCorpo);
        // A member has no notary data here, so the key and the text are cleared together;
        // otherwise those of the previous event would stay.
        idCartorio = 0;
        uiObito->edtCartorio->clear();
        uiFalecido->PgcMembro->setCurrentWidget(uiFalecido->tbsMembro);
    }
    // Selecting the type in code does not fire the combo's signal, so CmbTipoClick is called by
    // hand, after the type is set.
    SelecionaTipoEvento(d.idTipoEvento);
    CmbTipoClick();
    MontaInforContrato();
}

// ---- Insert, alter, cancel ----------------------------------------------------------------------------

void TfrmCadEvento::tbtIncluiClick() {
    m_certidaoEscolhida.clear();
    TfrmCad_SPMestreDetalhe::tbtIncluiClick();
    // The base step can refuse the insertion through NaoInclui. Leaving here keeps the loaded
    // event's keys intact.
    if (NaoInclui) return;
    // The server's clock, not the workstation's, so the date suggested does not depend on the
    // local machine.
    const QDateTime agora = DataServidor();
    ui->edtDataEvento->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtHora->setText(agora.toString(QStringLiteral("hh:mm")));
    // A key left over from the event shown before would link the new one to the wrong contract,
    // drawer or person, so they go back to 0, as do the version and ChaveID.
    idContrato = idFalecidoMembro = idGaveta = idJazigo = idContratoOrigem = idFunerariaPrestadora = idCartorio = 0;
    idOS = idPlanoManutencao = idContratoPlano = 0;
    m_versao = 0;
    ChaveID = 0;
    ui->cbbDocumentos->setCurrentIndex(0);
    ui->lblDsDocumentos->clear();
    uiObito->chkTanato->setChecked(false);
    uiFalecido->chkDesocupaGaveta->setChecked(true);
    // Undoes what tbtAlteraClick hides and disables. The button must be visible before Foco at the
    // end, since a hidden widget cannot take the focus.
    ui->btnContrato->setVisible(true);
    ui->CmbTipo->setEnabled(true);
    uiFalecido->tbsFalecido->setEnabled(true);
    uiFalecido->tbsMembro->setEnabled(true);
    uiObito->edtFalecimento->setEnabled(true);
    LimpaDados();
    if (TipoEventoSelecionado().flLiberaLacre)
        for (QWidget* w : {static_cast<QWidget*>(ui->lblCaixas), static_cast<QWidget*>(ui->lblCaixa1), static_cast<QWidget*>(ui->lblCaixa2),
                           static_cast<QWidget*>(ui->edtCaixaOssaria1), static_cast<QWidget*>(ui->edtCaixaOssaria2)})
            w->setVisible(true);
    CmbTipoClick();
    MostraOpcoes(false);
    Foco();
}

void TfrmCadEvento::tbtAlteraClick() {
    if (!ListaComLinhas()) return;
    TfrmCad_SPMestreDetalhe::tbtAlteraClick();
    if (NaoAltera) return;
    // Contract and type are settled at insertion: an alteration hides the one's button and locks
    // the other's combo.
    ui->btnContrato->setVisible(false);
    ui->CmbTipo->setEnabled(false);
    uiObito->edtFalecimento->setEnabled(true);
    CmbTipoClick();
    MostraOpcoes(false);
    // The check uses the server's time, the event's date, and the release flags of the event and
    // of its local. It comes after the base step, so a blocked event is already in edit mode and
    // has to be cancelled, not just left.
    if (EdicaoBloqueada(DataServidor(), QRY.asDateTime(QStringLiteral("dtEvento")),
                        QRY.asFlag(QStringLiteral("flLiberacaoEditar")), QRY.asFlag(QStringLiteral("flLiberaEdicaoEvento")))) {
        MSG_OK(QStringLiteral("Evento com mais de 48Hs Após o Cadastro!\rAlteração poderá ser feita apenas com liberação dos gestores!"),
               true);
        // Cancelling also shows the options button again, where the release of the edit is found.
        tbtCancelaClick();
    }
}

void TfrmCadEvento::tbtCancelaClick() {
    TfrmCad_SPMestreDetalhe::tbtCancelaClick();
    CmbTipoClick();
    MostraOpcoes(true);
}

// ---- Options ------------------------------------------------------------------------------------------

void TfrmCadEvento::LiberarEdicao() {
    if (!ListaComLinhas()) return;
    // Declared outside the try because its return value is read after it. A failure can come as an
    // exception or as a return of -1, and both give the same message.
    qrv::db::StoredProc sp(DM->ADOConnection1, QStringLiteral("SPUqrvEventoEdicao"));
    try {
        sp.setValue(QStringLiteral("@idEvento"), QRY.asInteger(QStringLiteral("idEvento")));
        sp.setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario);
        sp.execProc();
    } catch (const std::exception&) {
        MSG_OK(QStringLiteral("Erro Ao Liberar Evento"), true);
        return;
    }
    if (sp.retorno() == -1) {
        MSG_OK(QStringLiteral("Erro Ao Liberar Evento"), true);
        return;
    }
    MSG_OK(QStringLiteral("Edição Liberada Com Sucesso!"));
}

void TfrmCadEvento::HistoricoClick() {
    if (!ListaComLinhas()) return;
    MostraHistorico(this, QRY.asInteger(QStringLiteral("idEvento")), 0);
}
