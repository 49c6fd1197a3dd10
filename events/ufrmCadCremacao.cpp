/*
 * Drives one cremation record through a master-detail window: a search fills QRY, SetFields copies
 * its current row to the pages, and a save reads the pages back into a DadosDaCremacao for the
 * stored procedures. The key members (idSignatario, idFalecido, idMembroCorpo and the like) are
 * the state shared by these steps; the texts beside them are mostly display. Op and idMembroCorpo
 * decide through CremacaoDeFalecido whether the deceased or the body-member page counts. Combos
 * must be filled before a record is loaded, parents before children in the address, and
 * VerificaGravacao must pass before DadosDaTela runs. tbtGravaClick wraps the save in a
 * transaction and puts ChaveID back when it fails.
 */
#include "events/ufrmCadCremacao.h"

#include "platform/db/Transaction.h"
#include "ui_ufrmCadCremacao.h"
#include "ui_ufrmCadCremacaoAnexos.h"
#include "ui_ufrmCadCremacaoFalecido.h"
#include "ui_ufrmCadCremacaoObito.h"
#include "ui_ufrmCadEventoDetalhamento.h"
#include "ui_ufrmCadEventoInforExtras.h"

#include "app/ChavesFixas.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/windows/ufrmListaFuncionarioAtivo.h"
#include "events/DetalhesDoEvento.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/MenusDaBarra.h"
#include "platform/ui/Tag.h"
#include "records/qrvFalecido.h"
#include "records/qrvMembroCorpo.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadLogradouro.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmCadPessoaJuridica.h"

#include <QMenu>
#include <QPlainTextEdit>
#include <QToolBar>
#include <QToolButton>
#include <stdexcept>

QRV_REGISTRA_JANELA(TfrmCadCremacao)

using namespace qrv::eventos;
using qrv::registers::AbreSeletor;

namespace {

constexpr int kOpCremacao = 23296;

// The search choices of "Localizar por:", in order.
enum BuscaDaCremacao { BuscaCremacaoCodigo, BuscaCremacaoData, BuscaCremacaoSignatario, BuscaCremacaoFalecido, BuscaCremacaoMembro };

// The signatory is an inner join, so a cremation whose person is absent from vwPessoa does not
// appear in the list; the other joins are optional. COALESCE puts the member's person name under
// nmFalecido when there is no deceased, which lets one grid column serve both kinds of cremation.
const QString kSelectDasCremacoes = QStringLiteral(
    "SELECT C.*, PS.nmPessoa AS nmSignatario, COALESCE(F.nmFalecido, M.nmPessoa) AS nmFalecido, FP.nmFunerariaPrestadora, "
    "CA.nmCartorio FROM qrvCremacao C JOIN vwPessoa PS ON PS.idPessoa = C.idPessoaSignatario "
    "LEFT JOIN qrvMembroCorpo M ON M.idMembroCorpo = C.idMembroCorpo LEFT JOIN qrvFalecido F ON F.idFalecido = C.idFalecido "
    "LEFT JOIN qrvFunerariaPrestadora FP ON FP.idFunerariaPrestadora = C.idFunerariaPrestadora "
    "LEFT JOIN qrvCartorio CA ON CA.idCartorio = C.idCartorio");

// A masked edit left untouched still returns its separators, so "  /  /    " is not an empty
// string. Looking for digits tells an untouched mask from a typed value.
bool SoMascaraCremacao(const QString& texto) { return RetornaNumeros(texto).isEmpty(); }

// A masked date that holds any digit: the date, or an error when it is no date; none without digits.
QDate DataDigitadaCremacao(const QString& texto, const char* campo) {
    // An untouched field gives a null QDate, which means the date was not informed and is no
    // error.
    if (SoMascaraCremacao(texto)) return {};
    // Digits that form no date raise an error carrying the typed text and the field's name, so a
    // mistyped optional date is reported instead of being saved as absent.
    const auto d = qrv::leDataHora(texto);
    if (!d) throw std::runtime_error(QStringLiteral("'%1' não é uma data válida (%2).").arg(texto, QLatin1String(campo)).toStdString());
    return d->date();
}

}  // namespace

// Each Ui object describes one page and lives as long as the window, because later methods reach
// the widgets through it. The pages must exist before the connections further down, which take
// pointers to their buttons and combos.
TfrmCadCremacao::TfrmCadCremacao(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent),
      m_dados(DM->ADOConnection1),
      ui(std::make_unique<Ui::TfrmCadCremacao>()),
      uiFalecido(std::make_unique<Ui::tbsCremacaoFalecido>()),
      uiObito(std::make_unique<Ui::tbsCremacaoObito>()),
      uiDetalhamento(std::make_unique<Ui::tbsDetalhamento>()),
      uiInforExtras(std::make_unique<Ui::tbsInforExtras>()),
      uiAnexos(std::make_unique<Ui::tbsCremacaoAnexos>()) {
    // The order of these calls fixes the tab indexes: event 0, deceased 1, death 2, services 3,
    // extra information 4, attachments 5. VerificaGravacao takes pages 0 and 1 by index and the
    // tab text below is set at 4, so a page inserted in between shifts them.
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Dados Evento"));
    AdicionaPagina(*uiFalecido);
    AdicionaPagina(*uiObito);
    // Counts the pages added so far: event, deceased and death. The three detail pages come after
    // it.
    QtdAbasFixas = 3;
    AdicionaPagina(*uiDetalhamento);
    AdicionaPagina(*uiInforExtras);
    AdicionaPagina(*uiAnexos);
    pgcDados->setTabText(4, QStringLiteral("Infor. Extras"));
    uiInforExtras->btnNovaInfor->setText(QStringLiteral("Adicionar"));
    PGC->setCurrentWidget(tbsLista);

    // These items must keep the order of BuscaDaCremacao, because MontaQry and cmbLocalizaPorClick
    // compare the combo's index with that enum. Swapping two captions here would run the wrong
    // search.
    cmbLocalizaPor->addItems({QStringLiteral("Cód. Evento"), QStringLiteral("Data do Evento"), QStringLiteral("Signatário"),
                              QStringLiteral("Falecido"), QStringLiteral("Membro Corpo")});
    // SetInsert, SetUpdate and SetDelete fill the parameters of these three procedures; only the
    // insert one hands a key back, read in SetKey.
    SPI.setProcedureName(QStringLiteral("SPIqrvCremacao"));
    SPU.setProcedureName(QStringLiteral("SPUqrvCremacao"));
    SPD.setProcedureName(QStringLiteral("SPDqrvCremacao"));
    qrv::ui::setTag(this, kOpCremacao);
    MontaMenus();
    LigaDetalhes();

    // Connects a button to a click method without parameters. The inner lambda copies the method
    // pointer, so the connection stays valid after this local helper is gone.
    const auto liga = [this](QAbstractButton* b, void (TfrmCadCremacao::*f)()) {
        connect(b, &QAbstractButton::clicked, this, qrv::guarded([this, f] { (this->*f)(); }));
    };
    connect(ui->btnSignatarioPF, &QAbstractButton::clicked, this, qrv::guarded([this] { EscolheSignatario(true); }));
    connect(ui->btnSignatarioPJ, &QAbstractButton::clicked, this, qrv::guarded([this] { EscolheSignatario(false); }));
    liga(ui->btnLogradouro, &TfrmCadCremacao::btnLogradouroClick);
    liga(uiObito->btnOperador, &TfrmCadCremacao::btnOperadorClick);
    liga(uiObito->btnCartorio, &TfrmCadCremacao::btnCartorioClick);
    liga(uiObito->btnFuneraria, &TfrmCadCremacao::btnFunerariaClick);
    // The address cascade answers only the user's choices; refilling emits no change.
    connect(ui->cmbEstado, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] {
        // Parents go first: each refill reads the current key of the combo above it. Choosing
        // another state resets the city to its placeholder, and the district and street lists are
        // then rebuilt from that reset, so no street of the former state stays on offer.
        MontaCidade(0);
        MontaBairro(0);
        MontaLogradouro(0);
    }));
    connect(ui->cmbCidade, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] {
        MontaBairro(0);
        MontaLogradouro(0);
    }));
    connect(ui->cmbBairro, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] { MontaLogradouro(0); }));
    // The street's key is the one part of the cascade that is saved. State, city and district only
    // narrow the choice, and CarregaEndereco finds them again from the street.
    connect(ui->cmbLogradouro, qOverload<int>(&QComboBox::activated), this,
            qrv::guarded([this] { idLogradouroSignatario = CbbChave(ui->cmbLogradouro); }));
    // While inserting, the type decides which of the two inner pages applies, so a new choice must
    // show or hide them at once.
    connect(ui->CmbTipo, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] { MostraAbaDoTipo(); }));
    connect(cmbLocalizaPor, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] { cmbLocalizaPorClick(); }));
    // Entering the page that holds the deceased and member tabs applies the type's rule again. The
    // page is recognised by its widget, so this test does not depend on the tab order.
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this](int indice) {
        if (pgcDados->widget(indice) == uiFalecido->PgcMembro->parentWidget()) MostraAbaDoTipo();
    }));
    resize(std::max(width(), 940), std::max(height(), 620));
}

// Defined here and not in the header because the Ui classes are only forward declared there, and
// unique_ptr needs the complete types to delete them.
TfrmCadCremacao::~TfrmCadCremacao() = default;

// The menu is created before the button that opens it and before the items placed in it. Each
// print item differs only in the layout file name it passes to MontaRelatorioCremacao.
void TfrmCadCremacao::MontaMenus() {
    popImprimir = qrv::ui::NovoMenu(this, "popImprimir");
    ToolBar1->addSeparator();
    tbtImprimir = qrv::ui::BotaoDeMenu(ToolBar1, "tbtImprimir", "Imprimir", popImprimir);
    tbtHistorico = BotaoHistorico(ToolBar1);
    connect(tbtHistorico, &QToolButton::clicked, this, qrv::guarded([this] { HistoricoClick(); }));
    Autorizacao1 = qrv::ui::ItemDeMenu(popImprimir, "Autorizacao1", "Autorização");
    Contrato1 = qrv::ui::ItemDeMenu(popImprimir, "Contrato1", "Contrato");
    DeclaracaoRecebimento1 = qrv::ui::ItemDeMenu(popImprimir, "DeclaracaoRecebimento1", "Declaração Recebimento ");
    connect(Autorizacao1, &QAction::triggered, this,
            qrv::guarded([this] { MontaRelatorioCremacao(QStringLiteral("AutorizacaoCremacao.fr3")); }));
    connect(Contrato1, &QAction::triggered, this, qrv::guarded([this] { MontaRelatorioCremacao(QStringLiteral("ContratoCremacao.fr3")); }));
    connect(DeclaracaoRecebimento1, &QAction::triggered, this,
            qrv::guarded([this] { MontaRelatorioCremacao(QStringLiteral("DeclaracaoRestosMortaisCremacao.fr3")); }));
}

// The combos are filled on every showing and before any record is loaded, because SetFields
// selects their rows by key and would find none in an empty list.
void TfrmCadCremacao::FormShow() {
    TfrmCad_SPMestreDetalhe::FormShow();
    objLocal->DesabilitaOperacoes(this);
    MontaCombos();
    Operacao(TOperacao::b);
}

// Two kinds of list are filled here. The document combo has a placeholder row that stands for no
// document, while registry type, kinship and religion have none, so their first row is selected at
// the end and a new record starts with a real value in them.
void TfrmCadCremacao::MontaCombos() {
    MontaTipoEvento();
    MontaCbbDaConsulta(uiObito->cbbRegistro,
                       QStringLiteral("SELECT idTipoSepultamento, dsTipoSepultamento FROM qrvTipoSepultamento ORDER BY dsTipoSepultamento"),
                       QStringLiteral("idTipoSepultamento"), QStringLiteral("dsTipoSepultamento"), QString(), 0);
    MontaCbbDaConsulta(ui->cbbDocumentos,
                       QStringLiteral("SELECT idTipoDocumentoEvento, nmTipoDocumento FROM qrvTipoDocumentoEvento ORDER BY nmTipoDocumento"),
                       QStringLiteral("idTipoDocumentoEvento"), QStringLiteral("nmTipoDocumento"), QStringLiteral("--SEM DOCUMENTO"), 0);
    MontaCbbDaConsulta(uiFalecido->cbbParentesco,
                       QStringLiteral("SELECT idParentesco, dsParentesco FROM tbgParentesco ORDER BY dsParentesco"),
                       QStringLiteral("idParentesco"), QStringLiteral("dsParentesco"), QString(), 0);
    MontaCbbDaConsulta(uiFalecido->cbbReligiao, QStringLiteral("SELECT idReligiao, nmReligiao FROM tbgReligiao ORDER BY nmReligiao"),
                       QStringLiteral("idReligiao"), QStringLiteral("nmReligiao"), QString(), 0);
    // A list without an empty item starts on its first row.
    for (QComboBox* c : {uiObito->cbbRegistro, uiFalecido->cbbParentesco, uiFalecido->cbbReligiao}) c->setCurrentIndex(c->count() > 0 ? 0 : -1);
}

// Runs the same query twice: once for the combo, which is given just key and name, and once to
// keep flCadastraFalecido by type. Sharing the SQL text keeps both on the same set of types.
void TfrmCadCremacao::MontaTipoEvento() {
    const QString sql = QStringLiteral("SELECT idTipoEvento, nmTipoEvento, flCadastraFalecido FROM qrvTipoEvento "
                                       "WHERE idTipoGrupoEvento = :g ORDER BY nmTipoEvento");
    MontaCbbDaConsulta(ui->CmbTipo, sql, QStringLiteral("idTipoEvento"), QStringLiteral("nmTipoEvento"), QStringLiteral("--ESCOLHA UM TIPO"), 0,
                       {{QStringLiteral("g"), qrv::app::kGrupoEventoCremacao}});
    // The window may be shown more than once, so types gone from the table since the last showing
    // must not linger in the map.
    m_tipoCadastraFalecido.clear();
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(sql);
    q.bind(QStringLiteral("g"), qrv::app::kGrupoEventoCremacao).open();
    for (; !q.eof(); q.next())
        m_tipoCadastraFalecido.insert(q.asInteger(QStringLiteral("idTipoEvento")), q.asFlag(QStringLiteral("flCadastraFalecido")));
}

bool TfrmCadCremacao::ListaComLinhas() const { return QRY.isOpen() && !QRY.isEmpty(); }

// While inserting there is no saved record to ask, so the chosen type answers; a type missing from
// the map, the placeholder included, counts as false. Otherwise the saved link answers:
// idMembroCorpo 0 is a whole body, 57 is a body member. Choosing another type while altering
// therefore does not turn one kind into the other.
bool TfrmCadCremacao::CremacaoDeFalecido() const {
    if (Op == TOperacao::i) return m_tipoCadastraFalecido.value(CbbChave(ui->CmbTipo), false);
    return idMembroCorpo == 0;
}

// ---- List and searches ------------------------------------------------------------------------------

void TfrmCadCremacao::MontaQry(bool PreencherCampos) {
    // Builds the query in pieces: the fixed SELECT, exactly one WHERE chosen below, and a common
    // ORDER BY. Each branch must add its own WHERE, since a branch without one would list the
    // whole table.
    QRY.clear();
    QRY.add(kSelectDasCremacoes);
    // A request for one known record comes before the search choice, so whatever is typed in the
    // search box does not affect it.
    if (FiltraPelaChave(PreencherCampos)) {
        QRY.add(QStringLiteral("WHERE C.idCremacao = :chave")).bind(QStringLiteral("chave"), ChaveID);
    } else if (Op != TOperacao::l) {
        // The list stays empty until the user searches.
        QRY.add(QStringLiteral("WHERE 1 = 0"));
    } else {
        const QString texto = EdtTextoLocaliza->text().trimmed();
        switch (cmbLocalizaPor->currentIndex()) {
        case BuscaCremacaoData: {
            const auto dia = qrv::leDataHora(texto);
            // An unreadable date is reported and the query still gets a condition that matches
            // nothing. The statement stays complete and the list comes out empty.
            if (!dia) {
                MSG_OK(QStringLiteral("A data digitada para a pesquisa é inválida!"), true);
                QRY.add(QStringLiteral("WHERE 1 = 0"));
                break;
            }
            // dtEvento carries an hour, so a day is searched as a half-open interval: 15/03/2024
            // becomes from 15/03 00:00 up to but not including 16/03 00:00. An event at 23:30 is
            // found and one at midnight of the 16th is not.
            QRY.add(QStringLiteral("WHERE C.dtEvento >= :inicio AND C.dtEvento < :fim"))
                .bind(QStringLiteral("inicio"), QDateTime(dia->date(), QTime(0, 0)))
                .bind(QStringLiteral("fim"), QDateTime(dia->date().addDays(1), QTime(0, 0)));
            break;
        }
        case BuscaCremacaoSignatario:
            QRY.add(QStringLiteral("WHERE ") + CondicaoLocaliza(qrv::db::NameColumn("PS.nmPessoa"), qrv::db::NameMatch::StartsWith));
            break;
        case BuscaCremacaoFalecido:
            // Searches the deceased's own name, not the combined nmFalecido column. Rows of body
            // members have no F row and do not match here; the next choice finds them through M.
            QRY.add(QStringLiteral("WHERE ") + CondicaoLocaliza(qrv::db::NameColumn("F.nmFalecido"), qrv::db::NameMatch::StartsWith));
            break;
        case BuscaCremacaoMembro:
            QRY.add(QStringLiteral("WHERE ") + CondicaoLocaliza(qrv::db::NameColumn("M.nmPessoa"), qrv::db::NameMatch::StartsWith));
            break;
        default: {
            // Also serves an index outside the enum. A text that is not wholly a number, such as
            // "12a" or an empty one, is searched as -1, which finds no cremation instead of
            // raising an error.
            bool numero = false;
            const qint64 codigo = texto.toLongLong(&numero);
            QRY.add(QStringLiteral("WHERE C.idCremacao = :codigo")).bind(QStringLiteral("codigo"), numero ? codigo : -1);
        }
        }
    }
    // Events at the same moment are ordered by key, which keeps their order stable from one search
    // to the next.
    QRY.add(QStringLiteral("ORDER BY C.dtEvento, C.idCremacao"));
}

void TfrmCadCremacao::SetVisible() {
    // The field names must match the aliases of kSelectDasCremacoes; nmFalecido is the combined
    // name there, so it also shows the person of a body-member cremation.
    AdicionaColuna(QStringLiteral("idCremacao"), QStringLiteral("Cód. Evento"), 100, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dtEvento"), QStringLiteral("dt. Evento"), 100, dbg, TDateTimeColumn);
    AdicionaColuna(QStringLiteral("nmSignatario"), QStringLiteral("Signatário"), 250, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmFalecido"), QStringLiteral("Falecido"), 250, dbg, TSemFormato);
}

void TfrmCadCremacao::cmbLocalizaPorClick() {
    // The flag is true only for the date search, the one choice whose text MontaQry reads as a
    // date.
    PreparaTextoDaBusca(EdtTextoLocaliza, cmbLocalizaPor->currentIndex() == BuscaCremacaoData);
}

void TfrmCadCremacao::Foco() { ui->edtDataEvento->setFocus(); }

void TfrmCadCremacao::HistoricoClick() {
    // Without a current row there is no key to ask the history for.
    if (!ListaComLinhas()) return;
    MostraHistorico(this, 0, QRY.asInteger(QStringLiteral("idCremacao")));
}

// ---- Load ---------------------------------------------------------------------------------------------

void TfrmCadCremacao::SetFields() {
    // Copies the current row to the pages in a fixed order: keys first, then plain fields, then
    // the parts that run queries of their own from those keys. With no row the screen and the keys
    // are left as they are.
    if (!ListaComLinhas()) return;
    const auto s = [this](const char* c) { return QRY.asString(QLatin1String(c)).trimmed(); };
    const auto id = [this](const char* c) { return QRY.asInteger(QLatin1String(c)); };
    // The keys must be set before the calls at the end of the method: the deceased, member,
    // signatory and address loaders take no argument and read these members.
    ChaveID = id("idCremacao");
    idSignatario = id("idPessoaSignatario");
    idLogradouroSignatario = id("idLogradouroSignatario");
    idFalecido = id("idFalecido");
    idMembroCorpo = id("idMembroCorpo");
    idCartorio = id("idCartorio");
    idFunerariaPrestadora = id("idFunerariaPrestadora");
    ui->edtCodigo->setText(QString::number(ChaveID));
    ui->edtNumero->setText(s("nnEndereco"));
    ui->edtComplemento->setText(s("dsComplemento"));
    ui->edtPontoRef->setText(s("dsPontoRef"));
    ui->memComentario->setPlainText(s("dsComentario"));
    uiObito->edtCausaMorte->setText(s("dsCausaMorte"));
    uiObito->edtCartorio->setText(s("nmCartorio"));
    uiObito->memObservacoesObito->setPlainText(s("dsObservacoes"));
    uiObito->edtDeclaracaoObito->setText(s("cdDeclaracaoObito"));
    uiObito->edtCertidaoObito->setText(s("cdCertidaoObito"));
    uiObito->edtLivroObito->setText(s("cdLivroObito"));
    uiObito->edtFolha->setText(s("nnFolhaLivroObito"));
    uiObito->edtMatricula->setText(s("cdCertidaoObitoMatricula"));
    uiObito->edtOutrosDocumentos->setText(s("dsOutrosDocumentos"));
    uiObito->edtFuneraria->setText(s("nmFunerariaPrestadora"));
    uiObito->edtLivro->setText(s("nnLivroSepultamento"));
    uiObito->edtPagina->setText(s("nnPaginaSepultamento"));
    uiObito->edtOrdem->setText(s("nnOrdemSepultamento"));
    uiObito->edtGuia->setText(s("cdGuiaSepultamento"));
    uiObito->edtOperador->setText(s("nmOperador"));
    uiObito->edtMicroFilmagem->setText(s("cdMicroFilmagem"));
    ui->edtForno->SetValor(id("nnCremacaoForno"));
    // Two stored moments become three edits: 15/03/2024 09:30 and 15/03/2024 11:00 show as
    // "15/03/2024", "09:30" and "11:00". A missing end leaves its hour blank.
    const QDateTime inicio = QRY.asDateTime(QStringLiteral("dtEvento"));
    const QDateTime fim = QRY.asDateTime(QStringLiteral("dtEventoFinal"));
    ui->edtDataEvento->setText(inicio.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtHoraInicio->setText(inicio.toString(QStringLiteral("hh:mm")));
    ui->edtHoraFinal->setText(fim.isValid() ? fim.toString(QStringLiteral("hh:mm")) : QString());
    // A key not found in the list gives a negative index, which max turns into row 0, the
    // placeholder. The registry combo below has no placeholder, so there the negative index leaves
    // nothing selected.
    ui->CmbTipo->setCurrentIndex(std::max(0, RetornaIndexComboBox(ui->CmbTipo, id("idTipoEvento"))));
    ui->cbbDocumentos->setCurrentIndex(std::max(0, RetornaIndexComboBox(ui->cbbDocumentos, id("idTipoDocumentoEvento"))));
    uiObito->cbbRegistro->setCurrentIndex(RetornaIndexComboBox(uiObito->cbbRegistro, id("idTipoSepultamento")));
    // The saved link picks the loader, by the same test that CremacaoDeFalecido uses outside an
    // insert.
    if (idMembroCorpo == 0)
        MontaFalecidoCremacao();
    else
        MontaMembroCremacao();
    MostraAbaDoTipo();
    RetornaSignatario();
    CarregaEndereco();
    // The snapshot comes last, when every field holds its loaded value. Taken earlier, it would
    // make fields filled afterwards look like changes of the user when the save describes them.
    // Clearing first drops the entries of the record loaded before.
    ListaHistoricoAlteracao.clear();
    objLocal->GravaInformacoesJanela(tbsDados, ListaHistoricoAlteracao);
}

void TfrmCadCremacao::MontaFalecidoCremacao() {
    // The deceased has a record of its own, read by idFalecido, which SetFields must have set for
    // the current row.
    const auto lido = qrv::registros::falecidos::LeFalecido(DM->ADOConnection1, idFalecido);
    if (!lido) return;
    const qrv::registros::falecidos::DadosDoFalecido& d = *lido;
    auto& f = *uiFalecido;
    f.edtNomeFalecido->setText(d.nmFalecido);
    f.edtFalecimento->setText(d.dtFalecimento);
    f.edtPai->setText(d.nmPai);
    f.edtMae->setText(d.nmMae);
    f.edtQtdFilhos->setText(d.qtFilhos);
    f.cbbReligiao->setCurrentIndex(RetornaIndexComboBox(f.cbbReligiao, d.idReligiao));
    f.edtCidade->setText(d.nmCidade);
    f.edtBairro->setText(d.nmBairro);
    f.edtLogradouro->setText(d.nmLogradouro);
    f.edtNumeroFalecido->setText(d.nnEndereco);
    f.edtCEP->setText(d.cdCEP);
    f.edtComplementoFalecido->setText(d.dsComplementoEndereco);
    f.edtPontoRefFalecido->setText(d.dsPontoRefReside);
    // Row 0 is the masculine item. DadosDaTela reads the choice back by its text "Masculino", so
    // both the order and the wording of this list matter.
    f.cbbSexo->setCurrentIndex(d.flMasculino ? 0 : 1);
    // A record without kinship shows the first row, as a new record does.
    f.cbbParentesco->setCurrentIndex(d.idParentesco > 0 ? RetornaIndexComboBox(f.cbbParentesco, d.idParentesco) : 0);
    f.edtNascimento->setText(d.dtNascimento);
}

void TfrmCadCremacao::MontaMembroCremacao() {
    // Counterpart of MontaFalecidoCremacao for the second inner page, keyed by idMembroCorpo.
    const auto lido = qrv::registros::membros::LeMembroCorpo(DM->ADOConnection1, idMembroCorpo);
    if (!lido) return;
    uiFalecido->edtNomePessoa->setText(lido->nmPessoa);
    uiFalecido->edtMaeMembro->setText(lido->nmMae);
    uiFalecido->edtRGMembro->setText(lido->cdRG);
    uiFalecido->edtCPFMembro->setText(lido->cdCPF);
    uiFalecido->edtMembro->setText(lido->nmMembros);
}

// Tab 0 is the deceased and tab 1 the body member. Inserting with a type flagged to register a
// deceased leaves just tab 0, and a saved record with idMembroCorpo 57 leaves just tab 1. The
// visible tab is also made current, so the fields shown are those VerificaGravacao will check.
void TfrmCadCremacao::MostraAbaDoTipo() {
    auto& f = *uiFalecido;
    // While inserting without a type chosen both pages stay open: the type decides when it is chosen.
    const bool semTipo = Op == TOperacao::i && CbbChave(ui->CmbTipo) <= 0;
    const bool falecido = CremacaoDeFalecido();
    f.PgcMembro->setTabVisible(0, semTipo || falecido);
    f.PgcMembro->setTabVisible(1, semTipo || !falecido);
    if (!semTipo) f.PgcMembro->setCurrentWidget(falecido ? f.tbsFalecido : f.tbsMembro);
}

// ---- Signatory and address ----------------------------------------------------------------------------

void TfrmCadCremacao::RetornaSignatario() {
    // Shows the person behind idSignatario on the page of its kind, natural person or company. The
    // other page is hidden, and flPessoaFisica alone decides between them.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idPessoa, nmPessoa, flPessoaFisica, cdCPF, cdRG, cdTelefones, cdFoneSMS, nmRazaoSocial, "
                            "dtNascimento, formatarCNPJ(cdCNPJ) AS cdCNPJ FROM vwPessoa WHERE idPessoa = :p"));
    q.bind(QStringLiteral("p"), idSignatario).open();
    auto* paginas = ui->pgcSignatario;
    // This is the state of a new record, where idSignatario is 0: no kind is known yet, so both
    // pages stay open to choose from.
    if (q.isEmpty()) {
        paginas->setTabVisible(0, true);
        paginas->setTabVisible(1, true);
        return;
    }
    const auto s = [&q](const char* c) { return q.asString(QLatin1String(c)).trimmed(); };
    const bool fisica = q.asFlag(QStringLiteral("flPessoaFisica"));
    paginas->setTabVisible(0, fisica);
    paginas->setTabVisible(1, !fisica);
    paginas->setCurrentIndex(fisica ? 0 : 1);
    // Both pages are emptied, not just the one about to be filled. Otherwise, going from a person
    // to a company would leave the former name and CPF on the hidden page.
    for (QLineEdit* e : {ui->edtNomePF, ui->edtCPF, ui->edtRG, ui->edtCelular, ui->edtTelefones, ui->edtNascimentoPF, ui->edtNomePJ,
                         ui->edtRazaoSocial, ui->edtCNPJ})
        e->clear();
    if (fisica) {
        ui->edtNomePF->setText(s("nmPessoa"));
        ui->edtCPF->setText(s("cdCPF"));
        ui->edtRG->setText(s("cdRG"));
        ui->edtCelular->setText(s("cdFoneSMS"));
        ui->edtTelefones->setText(s("cdTelefones"));
        const QDateTime nascimento = q.asDateTime(QStringLiteral("dtNascimento"));
        ui->edtNascimentoPF->setText(nascimento.isValid() ? nascimento.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    } else {
        ui->edtNomePJ->setText(s("nmPessoa"));
        ui->edtRazaoSocial->setText(s("nmRazaoSocial"));
        ui->edtCNPJ->setText(s("cdCNPJ"));
    }
}

// Opens the person or the company selector and takes the key it returns. The signatory changes
// only after an OK with a positive key; cancelling keeps the present one.
void TfrmCadCremacao::EscolheSignatario(bool fisica) {
    const bool naPessoa = Op == TOperacao::u || idSignatario > 0;
    const int atual = idSignatario;
    // Generic because the two selector windows are unrelated types here that share the members
    // ChaveID and LocalizaID. With a signatory already in place the selector is told to locate it;
    // otherwise it opens without a starting record.
    const auto prepara = [naPessoa, atual](auto& p) {
        if (!naPessoa) return;
        p.ChaveID = atual;
        p.LocalizaID = true;
    };
    int escolhido = 0;
    if (fisica) {
        std::unique_ptr<TfrmCadPessoaFisica> janela;
        if (AbreSeletor<TfrmCadPessoaFisica>(*this, Consulta, prepara, janela) != qrv::ui::mrOk) return;
        escolhido = static_cast<int>(janela->ChaveEscolhida());
    } else {
        // The window is held by this pointer after it closes, because the chosen key is read from
        // it on the next lines.
        std::unique_ptr<TfrmCadPessoaJuridica> janela;
        if (AbreSeletor<TfrmCadPessoaJuridica>(*this, Consulta, prepara, janela) != qrv::ui::mrOk) return;
        escolhido = static_cast<int>(janela->ChaveEscolhida());
    }
    if (escolhido <= 0) return;
    idSignatario = escolhido;
    RetornaSignatario();
}

void TfrmCadCremacao::LimpaEndereco() {
    // Resets all six keys of the record, not just those of the address. A new cremation would
    // otherwise be saved with the deceased, registry office or funeral home of the record last
    // loaded.
    idCartorio = idFunerariaPrestadora = idFalecido = idSignatario = idLogradouroSignatario = idMembroCorpo = 0;
    // Each list depends on the one before it, so they are emptied from the state down to the
    // street.
    MontaEstado(0);
    MontaCidade(0);
    MontaBairro(0);
    MontaLogradouro(0);
}

void TfrmCadCremacao::MontaEstado(int id) {
    // A positive id is handed over as the row to select; zero ends on the placeholder. The three
    // methods below follow the same rule.
    MontaCbbDaConsulta(ui->cmbEstado, QStringLiteral("SELECT idEstado, sgEstado FROM tbgEstado ORDER BY sgEstado"), QStringLiteral("idEstado"),
                       QStringLiteral("sgEstado"), QStringLiteral("--UF"), id);
    if (id <= 0) ui->cmbEstado->setCurrentIndex(0);
}

void TfrmCadCremacao::MontaCidade(int id) {
    // The state is read from its combo and not passed in, so cmbEstado must already show the right
    // row. Called before MontaEstado, this would list the cities of the previous state and the
    // wanted id would not be among them.
    MontaCbbDaConsulta(ui->cmbCidade,
                       QStringLiteral("SELECT idCidade, nmCidade FROM tbgCidade WHERE idEstado = :e ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmCidade")),
                       QStringLiteral("idCidade"), QStringLiteral("nmCidade"), QStringLiteral("--CIDADE"), id,
                       {{QStringLiteral("e"), CbbChave(ui->cmbEstado)}});
    if (id <= 0) ui->cmbCidade->setCurrentIndex(0);
}

void TfrmCadCremacao::MontaBairro(int id) {
    // Depends on cmbCidade in the same way as the city depends on the state.
    MontaCbbDaConsulta(ui->cmbBairro,
                       QStringLiteral("SELECT idBairro, nmBairro FROM tbgBairro WHERE idCidade = :c ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmBairro")),
                       QStringLiteral("idBairro"), QStringLiteral("nmBairro"), QStringLiteral("-- BAIRRO"), id,
                       {{QStringLiteral("c"), CbbChave(ui->cmbCidade)}});
    if (id <= 0) ui->cmbBairro->setCurrentIndex(0);
}

void TfrmCadCremacao::MontaLogradouro(int id) {
    // Last link of the chain. It fills the combo but leaves idLogradouroSignatario alone; that
    // member changes when the user picks a street, when a record is loaded or when the keys are
    // reset.
    MontaCbbDaConsulta(ui->cmbLogradouro,
                       QStringLiteral("SELECT idLogradouro, nmLogradouro FROM tbgLogradouro WHERE idBairro = :b ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmLogradouro")),
                       QStringLiteral("idLogradouro"), QStringLiteral("nmLogradouro"), QStringLiteral("-- LOGRADOURO"), id,
                       {{QStringLiteral("b"), CbbChave(ui->cmbBairro)}});
    if (id <= 0) ui->cmbLogradouro->setCurrentIndex(0);
}

void TfrmCadCremacao::CarregaEndereco() {
    // Works from the bottom up and then from the top down: the street's key finds its state, city
    // and district in one query, and the four lists are filled in cascade order with those keys.
    // Street 812 in district 97 of city 40 gives MontaCidade(40), MontaBairro(97),
    // MontaLogradouro(812). With no match the four go to their placeholders.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idEstado, idCidade, idBairro FROM vwEndereco WHERE idLogradouro = :l"));
    q.bind(QStringLiteral("l"), idLogradouroSignatario).open();
    const bool achou = !q.isEmpty();
    MontaEstado(achou ? q.asInteger(QStringLiteral("idEstado")) : 0);
    MontaCidade(achou ? q.asInteger(QStringLiteral("idCidade")) : 0);
    MontaBairro(achou ? q.asInteger(QStringLiteral("idBairro")) : 0);
    MontaLogradouro(achou ? idLogradouroSignatario : 0);
}

void TfrmCadCremacao::btnLogradouroClick() {
    std::unique_ptr<TfrmCadLogradouro> janela;
    if (AbreSeletor<TfrmCadLogradouro>(*this, false, {}, janela) != qrv::ui::mrOk) return;
    const int id = static_cast<int>(janela->ChaveEscolhida());
    if (id <= 0) return;
    // Set before the reload, since CarregaEndereco takes the street from this member. The focus
    // then goes to the number, which the street does not supply.
    idLogradouroSignatario = id;
    CarregaEndereco();
    ui->edtNumero->setFocus();
}

void TfrmCadCremacao::btnOperadorClick() {
    TfrmListaFuncionarioAtivo lista(this);
    // An OK may come from an empty list, so the query is checked for a row before its name is
    // read.
    if (qrv::ui::dialogos().executaModal(lista) != qrv::ui::mrOk || !lista.qry.isOpen() || lista.qry.isEmpty()) return;
    // The operator is kept as plain text: the name goes into the record and no employee key is
    // stored.
    uiObito->edtOperador->setText(lista.qry.asString(QStringLiteral("nmFuncionario")).trimmed());
}

// The save uses idCartorio; the edit only displays the name and DadosDaTela does not read it. The
// funeral home below works alike.
void TfrmCadCremacao::btnCartorioClick() { EscolheCartorio(*this, idCartorio, uiObito->edtCartorio); }

void TfrmCadCremacao::btnFunerariaClick() { EscolheFuneraria(*this, idFunerariaPrestadora, uiObito->edtFuneraria); }

// ---- Insert, alter and save ---------------------------------------------------------------------------

void TfrmCadCremacao::tbtIncluiClick() {
    // The base class goes first because it may refuse the insert, which NaoInclui reports; in that
    // case the loaded record's keys must remain untouched.
    TfrmCad_SPMestreDetalhe::tbtIncluiClick();
    if (NaoInclui) return;
    ChaveID = 0;
    // The keys are zeroed before the two calls below, which read them: the signatory pages then
    // both open, and the inner pages wait for a type.
    LimpaEndereco();
    RetornaSignatario();
    MostraAbaDoTipo();
    // Makes the save write an "I" history row. tbtAlteraClick sets the opposite, so each save
    // follows the operation that began it.
    opHistoricoInserindo = true;
    Foco();
}

void TfrmCadCremacao::tbtAlteraClick() {
    // There must be a row to alter. The history flag is changed only after the base class has
    // accepted the operation.
    if (!ListaComLinhas()) return;
    TfrmCad_SPMestreDetalhe::tbtAlteraClick();
    if (NaoAltera) return;
    opHistoricoInserindo = false;
}

// Stops at the first problem and returns false after showing it. It also guards DadosDaTela, which
// dereferences the event date and both hours without testing them, so a check dropped here must be
// replaced there.
bool TfrmCadCremacao::VerificaGravacao() {
    QWidget* evento = pgcDados->widget(0);
    QWidget* falecido = pgcDados->widget(1);
    // The page is brought forward before the focus is set, because a field on a hidden page would
    // not visibly receive it.
    const auto recusa = [this](QWidget* pagina, QWidget* campo, const QString& mensagem) {
        MSG_OK(mensagem, true);
        pgcDados->setCurrentWidget(pagina);
        campo->setFocus();
        return false;
    };
    if (idSignatario <= 0) return recusa(evento, ui->btnSignatarioPF, QStringLiteral("Informe o Signatário"));
    if (idLogradouroSignatario <= 0) return recusa(evento, ui->cmbLogradouro, QStringLiteral("Informe o Logradouro Signatário"));
    // Row 0 is the placeholder, so a real type starts at 1. This check precedes
    // CremacaoDeFalecido, whose answer while inserting depends on the type.
    if (ui->CmbTipo->currentIndex() <= 0) return recusa(evento, ui->CmbTipo, QStringLiteral("Informe o Tipo de Evento"));
    if (!ValidaData(ui->edtDataEvento->text(), true))
        return recusa(evento, ui->edtDataEvento, QStringLiteral("A data do Evento digitada é inválida!"));
    // An hour typed only in part is no hour.
    const auto horaValida = [](const QString& t) { return RetornaNumeros(t).size() == 4 && ValidaHora(t, true); };
    // "09:30" has four digits and goes on to ValidaHora; "09:3" has three and is refused before
    // that. Both hours are required.
    if (!horaValida(ui->edtHoraInicio->text()))
        return recusa(evento, ui->edtHoraInicio, QStringLiteral("A Hora Inicial do Evento digitada é inválida!"));
    if (!horaValida(ui->edtHoraFinal->text()))
        return recusa(evento, ui->edtHoraFinal, QStringLiteral("A Hora Final do Evento digitada é inválida!"));
    auto& f = *uiFalecido;
    // Only the page that applies is checked, and its inner tab is selected beforehand so that a
    // refused field is in view.
    if (CremacaoDeFalecido()) {
        f.PgcMembro->setCurrentWidget(f.tbsFalecido);
        if (f.edtNomeFalecido->text().trimmed().isEmpty())
            return recusa(falecido, f.edtNomeFalecido, QStringLiteral("Informar o Nome do Falecido!"));
        // The date of death is required. The date of birth is not checked here: it may stay blank,
        // and DataDigitadaCremacao raises an error when it is filled in wrongly.
        if (!ValidaData(f.edtFalecimento->text(), true))
            return recusa(falecido, f.edtFalecimento, QStringLiteral("A data do Falecimento digitada é inválida!"));
    } else {
        f.PgcMembro->setCurrentWidget(f.tbsMembro);
        if (f.edtNomePessoa->text().trimmed().isEmpty())
            return recusa(falecido, f.edtNomePessoa, QStringLiteral("Informar o Nome da Pessoa!"));
        if (f.edtMembro->text().trimmed().isEmpty())
            return recusa(falecido, f.edtMembro, QStringLiteral("Informar o Membro do Corpo da Pessoa!"));
    }
    return true;
}

// Gathers the whole record from the widgets and the key members without changing either. It serves
// insert and update alike, and relies on VerificaGravacao having accepted the screen.
DadosDaCremacao TfrmCadCremacao::DadosDaTela() const {
    DadosDaCremacao d;
    const auto& f = *uiFalecido;
    const auto& o = *uiObito;
    d.idCremacao = static_cast<int>(ChaveID);
    d.idTipoDocumentoEvento = CbbChave(ui->cbbDocumentos);
    d.idCartorio = idCartorio;
    d.idTipoSepultamento = CbbChave(o.cbbRegistro);
    d.idFunerariaPrestadora = idFunerariaPrestadora;
    // leDataHora and leHora return optionals that are dereferenced unchecked. The one typed date
    // serves both moments: 15/03/2024 with 09:30 and 11:00 gives 15/03/2024 09:30 and 15/03/2024
    // 11:00.
    const QDate dia = qrv::leDataHora(ui->edtDataEvento->text())->date();
    d.dtEvento = QDateTime(dia, *qrv::leHora(ui->edtHoraInicio->text()));
    d.dtEventoFinal = QDateTime(dia, *qrv::leHora(ui->edtHoraFinal->text()));
    d.dsComentario = ui->memComentario->toPlainText();
    d.dsCausaMorte = o.edtCausaMorte->text();
    d.dsObservacoes = o.memObservacoesObito->toPlainText();
    d.cdDeclaracaoObito = o.edtDeclaracaoObito->text();
    d.cdCertidaoObito = o.edtCertidaoObito->text();
    d.cdLivroObito = o.edtLivroObito->text();
    d.cdGuiaSepultamento = o.edtGuia->text();
    d.nnFolhaLivroObito = o.edtFolha->text();
    d.cdCertidaoObitoMatricula = o.edtMatricula->text();
    d.dsOutrosDocumentos = o.edtOutrosDocumentos->text();
    d.nnLivroSepultamento = o.edtLivro->text();
    d.nnPaginaSepultamento = o.edtPagina->text();
    d.nnOrdemSepultamento = o.edtOrdem->text();
    d.idTipoEvento = CbbChave(ui->CmbTipo);
    d.nnCremacaoForno = ui->edtForno->Valor();
    d.idPessoaSignatario = idSignatario;
    d.nmOperador = o.edtOperador->text();
    d.cdMicroFilmagem = o.edtMicroFilmagem->text();
    d.idLogradouroSignatario = idLogradouroSignatario;
    d.nnEndereco = ui->edtNumero->text();
    d.dsComplemento = ui->edtComplemento->text();
    d.dsPontoRef = ui->edtPontoRef->text();
    // Tells which of the two groups below is meant. Both are copied whatever the answer, so the
    // fields of the page that does not apply are carried along too.
    d.Falecido = CremacaoDeFalecido();
    d.idFalecido = idFalecido;
    d.idReligiao = CbbChave(f.cbbReligiao);
    d.nmFalecido = f.edtNomeFalecido->text();
    d.dtNascimento = DataDigitadaCremacao(f.edtNascimento->text(), "Nascimento");
    d.dtFalecimento = DataDigitadaCremacao(f.edtFalecimento->text(), "Falecimento");
    d.nmPai = f.edtPai->text();
    d.nmMae = f.edtMae->text();
    d.flMasculino = f.cbbSexo->currentText() == QLatin1String("Masculino");
    d.nmLogradouro = f.edtLogradouro->text();
    d.nnEnderecoFalecido = f.edtNumeroFalecido->text();
    d.nmBairro = f.edtBairro->text();
    d.nmCidade = f.edtCidade->text();
    d.dsComplementoFalecido = f.edtComplementoFalecido->text();
    d.cdCEP = f.edtCEP->text();
    // toInt gives 0 for a blank or non-numeric text, so an empty count is saved as zero children.
    d.qtFilhos = f.edtQtdFilhos->text().trimmed().toInt();
    d.idParentesco = CbbChave(f.cbbParentesco);
    d.dsPontoRefReside = f.edtPontoRefFalecido->text();
    d.idMembroCorpo = idMembroCorpo;
    d.nmPessoa = f.edtNomePessoa->text();
    d.nmMaeMembro = f.edtMaeMembro->text();
    // The mask is dropped from the CPF: "123.456.789-09" is passed on as "12345678909". The RG
    // keeps its text as typed.
    d.cdCPF = RetornaNumeros(f.edtCPFMembro->text());
    d.cdRG = f.edtRGMembro->text();
    d.nmMembros = f.edtMembro->text();
    return d;
}

// Insert and update send the same screen data; the last argument tells PreencheCremacao which of
// the two procedures it is filling.
void TfrmCadCremacao::SetInsert() { PreencheCremacao(SPI, DadosDaTela(), true); }

void TfrmCadCremacao::SetUpdate() { PreencheCremacao(SPU, DadosDaTela(), false); }

void TfrmCadCremacao::SetDelete() { SPD.setValue(QStringLiteral("@idCremacao"), ChaveID); }

// The insert procedure returns the new key in this parameter, so it can be read only after SPI has
// run. The history row of a new cremation needs it.
void TfrmCadCremacao::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idCremacao")); }

void TfrmCadCremacao::AposProcedimentoDeGravar() {
    // In the save's transaction: a history row that cannot be written undoes the save.
    if (ChaveID > 0) {
        // A new record gets a fixed text, since there are no earlier values to compare with. An
        // altered one gets the description that tbtGravaClick prepared before the save.
        if (opHistoricoInserindo)
            GravaHistoricoCremacao(DM->ADOConnection1, static_cast<int>(ChaveID), objLocal->idUsuario, QStringLiteral("I"),
                                   kHistoricoNovaCremacao);
        else
            GravaHistoricoCremacao(DM->ADOConnection1, static_cast<int>(ChaveID), objLocal->idUsuario, QStringLiteral("U"),
                                   m_descricaoAlteracao);
    }
    TfrmCad_SPMestreDetalhe::AposProcedimentoDeGravar();
}

// Validation comes before the transaction, so its messages do not wait on the user with a
// transaction open.
void TfrmCadCremacao::tbtGravaClick() {
    if (!VerificaGravacao()) return;
    // Compares the screen with the snapshot taken by SetFields, so it must run while the edited
    // values are still shown. AposProcedimentoDeGravar picks the text up from this member.
    m_descricaoAlteracao = objLocal->MontaDescricaoAlteracao(tbsDados, true, true, ListaHistoricoAlteracao);
    // The cremation and its history row are one transaction.
    qrv::db::Connection& con = DM->ADOConnection1;
    // An insert puts the new key in ChaveID through SetKey. If the transaction is then undone,
    // that key names no row, so both failure paths put the former value back; for a new cremation
    // that is 0.
    const qint64 chaveAntes = ChaveID;
    qrv::db::Transaction transacao(con);
    bool gravou = false;
    try {
        gravou = Grava();
    } catch (...) {
        ChaveID = chaveAntes;
        // The error goes on to the caller after the rollback, so a failed save is not taken for a
        // finished one.
        transacao.rollbackAndRethrow();
    }
    // A save that reports false without an exception is undone in the same way, but quietly.
    if (!gravou) {
        ChaveID = chaveAntes;
        transacao.rollback();
        return;
    }
    transacao.commit();
}
