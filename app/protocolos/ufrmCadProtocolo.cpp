/*
 * Shows the logged-in user's protocols, takes in new ones and fills the detail pages of the one
 * selected. MontaQry builds the list query on QRY, SetFields copies its current row to the fields,
 * and SetInsert hands the typed fields to the insert procedure, whose new key SetKey reads back.
 * ChaveID ties the parts together: the long text, the attachments, the history and the equipment
 * are all fetched by it. The two combos work through idDestino and idAssunto, which must be set
 * before RetornaDados rebuilds the lists. Detail pages are loaded when their tab is opened, not
 * with the row.
 */
#include "app/protocolos/ufrmCadProtocolo.h"

#include "app/CadastrosAusentes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/windows/RegistroDeJanelas.h"
#include "app/protocolos/ListasDoProtocolo.h"
#include "app/uDM.h"
#include "platform/db/Query.h"
#include "platform/ui/ItemComChave.h"
#include "platform/ui/OrdenacaoDeLista.h"
#include "ui_ufrmCadProtocolo.h"
#include "ui_ufrmCadProtocoloAnexos.h"
#include "ui_ufrmCadProtocoloEquipamentos.h"
#include "ui_ufrmCadProtocoloHistorico.h"
#include "platform/core/ExceptionGuard.h"

#include <QRegularExpressionValidator>
#include <QSignalBlocker>
#include <QHeaderView>
#include <QTreeWidget>

using qrv::protocolos::DefineLarguras;
using qrv::protocolos::LarguraDaColunaDeData;
using qrv::protocolos::MontaHistoricoDoProtocolo;

namespace {

// The entries of cmbLocalizaPor, in order.
enum Pesquisa { PorNumero, PorTitulo, PorStatus, PorData };

}  // namespace

// Builds the first page and the three detail pages, then the search box, the column widths and the
// connections. The pages come first because the widths and connections reach into their widgets.
TfrmCadProtocolo::TfrmCadProtocolo(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent),
      ui(std::make_unique<Ui::TfrmCadProtocolo>()),
      uiAnexos(std::make_unique<Ui::TfrmCadProtocoloAnexos>()),
      uiHistorico(std::make_unique<Ui::TfrmCadProtocoloHistorico>()),
      uiEquipamentos(std::make_unique<Ui::TfrmCadProtocoloEquipamentos>()) {
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Protocolo"));
    tbsAnexos = AdicionaPagina(*uiAnexos);
    tbsHistorico = AdicionaPagina(*uiHistorico);
    tbsEquipamentos = AdicionaPagina(*uiEquipamentos);
    QtdAbasFixas = 1;
    // Same order as the enum Pesquisa, because the code compares the combo's index with its
    // values. A new search column needs its entry at the same position in both.
    cmbLocalizaPor->addItems({QStringLiteral("Número"), QStringLiteral("Título"), QStringLiteral("Status"),
                              QStringLiteral("Data")});
    SPI.setProcedureName(QStringLiteral("SPIproProtocolo2"));
    // At most nine digits, so the largest number, 999999999, still fits an int and toInt in
    // CondicaoDaPesquisa cannot overflow. The form is its parent because a line edit does not own
    // its validator; it survives being taken off and put back. It must exist before the
    // cmbLocalizaPorChange call below.
    m_somenteDigitos = new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,9}")), this);

    DefineLarguras(*uiAnexos->lsvAnexos, {500, 100});
    DefineLarguras(*uiHistorico->lsvHistorico, {LarguraDaColunaDeData(*uiHistorico->lsvHistorico, 100), 400, 170, 60});
    // The asset tag's column as wide as its caption ("Nº Tomb. DASKOR").
    QTreeWidget* equipamentos = uiEquipamentos->lsvEquipamento;
    // The first column takes the caption's width in the header font plus 16 pixels, but not less
    // than 80: a caption of 110 pixels gives 126, one of 50 gives 80.
    DefineLarguras(*equipamentos,
                   {qMax(80, equipamentos->header()->fontMetrics().horizontalAdvance(equipamentos->headerItem()->text(0)) + 16),
                    120, 120, 400});
    for (QTreeWidget* lista : {uiAnexos->lsvAnexos, uiHistorico->lsvHistorico, uiEquipamentos->lsvEquipamento})
        qrv::ui::ligaOrdenacaoPorColuna(*lista);

    // The subjects follow the destination the user chooses; choices made in code rebuild them there.
    connect(ui->cmbDestino, &QComboBox::activated, this, qrv::guarded([this] { cmbDestinoChange(); }));
    connect(cmbLocalizaPor, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cmbLocalizaPorChange(); }));
    // Called once by hand: the combo already took its first entry when the items were added,
    // before the signal was connected, so the digits-only validator would otherwise be missing
    // until the user changed the column.
    cmbLocalizaPorChange();
    connect(pgcDados, &QTabWidget::currentChanged, this, qrv::guarded([this] { pgcDadosChange(); }));
    connect(uiAnexos->btnAnexar, &QPushButton::clicked, this, qrv::guarded([this] { btnAnexarClick(); }));
    connect(uiAnexos->btnDownload, &QPushButton::clicked, this, qrv::guarded([this] { btnDownloadClick(); }));
    connect(uiAnexos->btnExcluirAnexo, &QPushButton::clicked, this, qrv::guarded([this] { btnExcluirAnexoClick(); }));
    connect(uiAnexos->lsvAnexos, &QTreeWidget::itemDoubleClicked, this, qrv::guarded([this] { lsvAnexosDblClick(); }));
    connect(uiAnexos->chbMarcarTodosAnexos, &QCheckBox::clicked, this, qrv::guarded([this] { chbMarcarTodosAnexosClick(); }));
}

TfrmCadProtocolo::~TfrmCadProtocolo() = default;

// ---- The register's steps ---------------------------------------------------------------------------

void TfrmCadProtocolo::MontaQry(bool PreencherCampos) {
    // Starts from an empty query, since the text and the bindings are added piece by piece below
    // and in CondicaoDaPesquisa.
    QRY.clear();
    QRY.add(QStringLiteral(
        "SELECT P.idProtocolo, P.nnProtocolo, P.dtProtocolo, PU.nmPessoa, PU.nmPessoa AS nmSolicitante, P.dsTitulo, "
        "FL.idFilial, FL.nmFilial, SS.nmStatusSolicitacao, SP.nmStatusProducao, P.dsEmail, P.dsTelefone, AD.idAssunto, "
        "AD.idDestino, AD.dsAssunto, D.nmDestino, P.idSolicitante, P.idStatusProducao, P.idStatusSolicitacao, "
        "P.dtPrevisao, P.dtConclusao, P.nmResponsavel, P.flRejeicaoLida"));
    QRY.add(QStringLiteral("FROM proProtocolo P, proStatusSolicitacao SS, proStatusProducao SP, proAssuntoDestino AD, "
                           "proDestino D, segUsuario U, vwPessoa PU, tbgFilial FL"));
    // These are inner joins, so a protocol without a matching subject, destination, branch, status
    // or person row does not show in the list. The condition on idSolicitante stays in each form
    // of the query, also when it is narrowed to one key: the key of another user's protocol finds
    // nothing.
    QRY.add(QStringLiteral("WHERE SS.idStatusSolicitacao = P.idStatusSolicitacao AND SP.idStatusProducao = P.idStatusProducao "
                           "AND AD.idAssunto = P.idAssunto AND D.idDestino = AD.idDestino AND U.idPessoa = P.idSolicitante "
                           "AND PU.idPessoa = U.idPessoa AND FL.idFilial = P.idFilial AND P.idSolicitante = :usuario"));
    QRY.bind(QStringLiteral("usuario"), Sessao().idUsuario);
    if (FiltraPelaChave(PreencherCampos) || Consulta) {
        QRY.add(QStringLiteral("AND P.idProtocolo = :chave"));
        QRY.bind(QStringLiteral("chave"), ChaveID);
    }
    // CondicaoDaPesquisa binds its own parameters on QRY, so it has to run after QRY.clear(). It
    // returns a complete condition in each case, as the "AND " is already written here.
    if (Op == TOperacao::l) QRY.add(QStringLiteral("AND ") + CondicaoDaPesquisa());
    QRY.add(QStringLiteral("ORDER BY P.dtProtocolo DESC") + LimiteDaLista(30));
}

// Returns the condition for the chosen search column. Input that cannot be searched gives "1 = 0",
// which keeps the SQL valid and yields an empty list instead of an unfiltered one.
QString TfrmCadProtocolo::CondicaoDaPesquisa() {
    const QString texto = EdtTextoLocaliza->text().trimmed();
    switch (cmbLocalizaPor->currentIndex()) {
    case PorTitulo: return CondicaoLocaliza(QStringLiteral("P.dsTitulo"));
    case PorStatus: return CondicaoLocaliza(QStringLiteral("SS.nmStatusSolicitacao"));
    case PorData: {
        // With the date mask set, an untouched edit still returns its two slashes, which are no
        // valid date and end in the message, as does an impossible day such as 31/02/2024.
        const QDate dia = QDate::fromString(texto, QStringLiteral("dd/MM/yyyy"));
        if (!dia.isValid()) {
            MSG_OK(QStringLiteral("Informe uma data válida (dd/mm/aaaa)."), true);
            return QStringLiteral("1 = 0");
        }
        // dtProtocolo carries a time, so the day is a half-open range. For 05/03/2024 the bounds
        // are 05/03 00:00 and 06/03 00:00: a protocol of 23:59:59 is found, one of midnight on the
        // 6th is not.
        QRY.bind(QStringLiteral("diaInicial"), QDateTime(dia, QTime(0, 0)));
        QRY.bind(QStringLiteral("diaSeguinte"), QDateTime(dia.addDays(1), QTime(0, 0)));
        return QStringLiteral("P.dtProtocolo >= :diaInicial AND P.dtProtocolo < :diaSeguinte");
    }
    default: {
        // The number search takes digits only (the edit accepts nothing else).
        bool numero = false;
        const int nnProtocolo = texto.toInt(&numero);
        // The validator accepts an empty edit, which toInt refuses, so a search without a number
        // lists nothing.
        if (!numero) return QStringLiteral("1 = 0");
        QRY.bind(QStringLiteral("numero"), nnProtocolo);
        return QStringLiteral("P.nnProtocolo = :numero");
    }
    }
}

// The order matters: MontaAssuntos reads the destination from the combo that MontaDestinos has
// just filled and selected.
void TfrmCadProtocolo::RetornaDados() {
    MontaDestinos();
    MontaAssuntos();
}

void TfrmCadProtocolo::SetVisible() {
    AdicionaColuna(QStringLiteral("nnProtocolo"), QStringLiteral("Número"), 50, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dtProtocolo"), QStringLiteral("Data"), LarguraDaColunaDeData(*dbg, 120, true), dbg,
                           TSemFormato);
    AdicionaColuna(QStringLiteral("dsTitulo"), QStringLiteral("Título"), 300, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmStatusSolicitacao"), QStringLiteral("Status Solic."), 100, dbg, TSemFormato);
}

// Fills the insert procedure's parameters from the fields and the session. The number goes as null
// because the database gives it, and forecast, conclusion and person in charge are still unknown.
void TfrmCadProtocolo::SetInsert() {
    SPI.setValue(QStringLiteral("@nnProtocolo"), QVariant());
    // Read from the server again at saving, so the stored moment can be later than the one
    // tbtIncluiClick showed.
    SPI.setValue(QStringLiteral("@dtProtocolo"), DataServidor());
    SPI.setValue(QStringLiteral("@dsTitulo"), ui->edtDsTitulo->text());
    SPI.setValue(QStringLiteral("@dsEMail"), ui->edtDsEmail->text());
    SPI.setValue(QStringLiteral("@dsTelefone"), ui->edtDsTelefone->text());
    SPI.setValue(QStringLiteral("@dsSolicitacao"), ui->redDsSolicitacao->toPlainText());
    SPI.setValue(QStringLiteral("@idSolicitante"), Sessao().idUsuario);
    SPI.setValue(QStringLiteral("@idFilial"), Sessao().idFilialUsuario);
    // Both statuses start at 1, the same pair that Reprova gives back to a protocol.
    SPI.setValue(QStringLiteral("@idStatusSolicitacao"), 1);
    SPI.setValue(QStringLiteral("@idStatusProducao"), 1);
    SPI.setValue(QStringLiteral("@dtPrevisao"), QVariant());
    SPI.setValue(QStringLiteral("@dtConclusao"), QVariant());
    SPI.setValue(QStringLiteral("@nmResponsavel"), QVariant());
    // Only the subject is stored; the destination follows from the subject's row in
    // proAssuntoDestino.
    SPI.setValue(QStringLiteral("@idAssunto"), CbbChave(ui->cmbAssunto));
    SPI.setValue(QStringLiteral("@flRejeicaoLida"), false);
}

// Takes the new protocol's key from the procedure's @idProtocolo parameter, so it has meaning only
// after the insert has run.
void TfrmCadProtocolo::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idProtocolo")); }

// Copies the current row of QRY to the fields. An empty list leaves the fields and ChaveID as they
// were.
void TfrmCadProtocolo::SetFields() {
    if (QRY.isEmpty()) return;
    // Set before the rest because the query for the long text below is bound to it.
    ChaveID = QRY.asInteger(QStringLiteral("idProtocolo"));
    ui->edtNnProtocolo->SetValor(QRY.asInteger(QStringLiteral("nnProtocolo")));
    const QDateTime data = QRY.asDateTime(QStringLiteral("dtProtocolo"));
    ui->edtDtProtocolo->setText(data.isValid() ? data.toString(QStringLiteral("dd/MM/yyyy")) : QString());
    ui->edtHhProtocolo->setText(data.isValid() ? data.toString(QStringLiteral("HH:mm")) : QString());
    ui->edtNmFilial->setText(QRY.asString(QStringLiteral("nmFilial")).trimmed());
    ui->edtNmSolicitante->setText(QRY.asString(QStringLiteral("nmSolicitante")).trimmed());
    ui->edtDsEmail->setText(QRY.asString(QStringLiteral("dsEmail")).trimmed());
    ui->edtDsTelefone->setText(QRY.asString(QStringLiteral("dsTelefone")).trimmed());
    ui->edtNmStatusSolicitacao->setText(QRY.asString(QStringLiteral("nmStatusSolicitacao")).trimmed());
    ui->edtDsTitulo->setText(QRY.asString(QStringLiteral("dsTitulo")).trimmed());
    // The list does not carry the request's long text.
    ui->redDsSolicitacao->clear();
    ui->redDsSolicitacao->setPlainText(Volte(QStringLiteral("SELECT dsSolicitacao FROM proProtocolo WHERE idProtocolo = :id"),
                                                    QStringLiteral("dsSolicitacao"), {{QStringLiteral("id"), ChaveID}})
                                          .toString());
    // Both keys must be in place before RetornaDados, which selects the combo entries by them.
    idDestino = QRY.asInteger(QStringLiteral("idDestino"));
    idAssunto = QRY.asInteger(QStringLiteral("idAssunto"));
    RetornaDados();
}

void TfrmCadProtocolo::Foco() { ui->cmbDestino->setFocus(); }

// ---- Destinations and subjects ------------------------------------------------------------------

void TfrmCadProtocolo::MontaCombo(QComboBox* combo, const QString& textoPadrao, const QString& campoChave,
                                  const QString& campoTexto, qrv::db::Query& consulta, int chave) {
    // Clearing and filling change the current index several times; the blocker keeps those passing
    // states from reaching anything connected to the combo.
    const QSignalBlocker bloqueio(combo);
    combo->clear();
    combo->addItem(textoPadrao, 0);
    for (consulta.first(); !consulta.eof(); consulta.next())
        combo->addItem(consulta.asString(campoTexto).trimmed(), consulta.asInteger(campoChave));
    // With rows (4, A) and (7, B) the placeholder is entry 0, so key 7 selects entry 2 and key 0
    // the placeholder. A key that is not among the rows gives -1 from findData, and nothing is
    // selected. Without rows the placeholder stays in the list unselected, so count() is 1, which
    // tbtGravaClick relies on.
    if (consulta.isEmpty())
        combo->setCurrentIndex(-1);
    else
        combo->setCurrentIndex(chave < 1 ? 0 : combo->findData(chave));
}

void TfrmCadProtocolo::MontaDestinos() {
    // Destination 3 is never offered to the requester.
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idDestino, nmDestino FROM proDestino WHERE idDestino <> 3 "
                            "ORDER BY fnSemAcento(nmDestino), nmDestino"));
    q.open();
    MontaCombo(ui->cmbDestino, QStringLiteral("-- Selecione um destino --"), QStringLiteral("idDestino"),
               QStringLiteral("nmDestino"), q, idDestino);
}

void TfrmCadProtocolo::MontaAssuntos() {
    // The combo is the source here: idDestino is overwritten with what is selected, whether the
    // user or MontaDestinos chose it.
    idDestino = CbbChave(ui->cmbDestino);
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT A.idAssunto, A.dsAssunto, A.idDestino, D.nmDestino FROM proAssuntoDestino A "
                            "JOIN proDestino D ON D.idDestino = A.idDestino WHERE A.idDestino = :destino "
                            "ORDER BY fnSemAcento(A.dsAssunto), A.dsAssunto"));
    q.bind(QStringLiteral("destino"), idDestino);
    q.open();
    // During an inclusion idAssunto is 0, so a change of destination brings the subject combo back
    // to its placeholder and the user has to choose again.
    MontaCombo(ui->cmbAssunto, QStringLiteral("-- Selecione um Assunto --"), QStringLiteral("idAssunto"),
               QStringLiteral("dsAssunto"), q, idAssunto);
}

void TfrmCadProtocolo::cmbDestinoChange() { MontaAssuntos(); }

void TfrmCadProtocolo::cmbLocalizaPorChange() {
    // "Data" takes a masked date, "Número" digits only; a text typed for another column does not stay.
    EdtTextoLocaliza->clear();
    // An empty mask removes the date mask, and a null validator lifts the digits-only rule, so
    // titles and statuses are typed freely.
    EdtTextoLocaliza->setInputMask(cmbLocalizaPor->currentIndex() == PorData ? QStringLiteral("99/99/9999;_") : QString());
    EdtTextoLocaliza->setValidator(cmbLocalizaPor->currentIndex() == PorNumero ? m_somenteDigitos : nullptr);
}

// ---- New protocol, save; no change and no delete --------------------------------------------------

void TfrmCadProtocolo::tbtIncluiClick() {
    // The base class starts the inclusion first; NaoInclui is looked at only after it, and when
    // set the fields are left alone.
    TfrmCad_SPMestreDetalhe::tbtIncluiClick();
    if (NaoInclui) return;
    // Without this the combos would preselect the destination and subject of the protocol viewed
    // last.
    idDestino = 0;
    idAssunto = 0;
    RetornaDados();
    // For display only; SetInsert does not read these date and time fields.
    const QDateTime agora = DataServidor();
    ui->edtDtProtocolo->setText(agora.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtHhProtocolo->setText(agora.toString(QStringLiteral("HH:mm")));
    ui->edtNmFilial->setText(Volte(QStringLiteral("SELECT nmFilial FROM tbgFilial WHERE idFilial = :filial"),
                                          QStringLiteral("nmFilial"), {{QStringLiteral("filial"), Sessao().idFilialUsuario}})
                                .toString());
    ui->edtNmSolicitante->setText(Sessao().Nome);
    ui->edtNmStatusSolicitacao->setText(
        Volte(QStringLiteral("SELECT nmStatusSolicitacao FROM proStatusSolicitacao WHERE idStatusSolicitacao = 1"),
                      QStringLiteral("nmStatusSolicitacao"))
            .toString());
    const auto pessoa = NovaQuery(
        QStringLiteral("SELECT dsEmail, cdFoneSMS, cdTelefones FROM tbgPessoa WHERE idPessoa = :pessoa"),
        {{QStringLiteral("pessoa"), Sessao().idUsuario}});
    // Without a person row the e-mail and telephone are not touched, and saving will still ask for
    // the telephone.
    if (!pessoa->eof()) {
        ui->edtDsEmail->setText(pessoa->asString(QStringLiteral("dsEmail")).trimmed());
        // The mobile number, or the other telephones when there is none.
        const QString celular = pessoa->asString(QStringLiteral("cdFoneSMS")).trimmed();
        ui->edtDsTelefone->setText(celular.isEmpty() ? pessoa->asString(QStringLiteral("cdTelefones")).trimmed() : celular);
    }
    Foco();
}

// Only answers with a message and does not call the base class, so the button starts no change;
// tbtExcluiClick does the same for deletion.
void TfrmCadProtocolo::tbtAlteraClick() {
    MSG_OK(QStringLiteral("Não é permitido alterar nesta tela, apenas incluir."));
}

void TfrmCadProtocolo::tbtExcluiClick() {
    MSG_OK(QStringLiteral("Não é permitido excluir nesta tela, apenas incluir."));
}

// Checks the required fields in order and saves only when none is missing. The first one missing
// gives the message, takes the focus and ends the click, so the user sees one message at a time.
void TfrmCadProtocolo::tbtGravaClick() {
    struct Verificacao {
        bool falta;
        QString mensagem;
        QWidget* controle;
    };
    // No destination at all (only the heading entry): the clerk is told where destinations come from. A
    // destination without subjects is not that: another destination may be chosen.
    using qrv::app::CadastroAusente;
    // Tells a list with nothing to choose (count 1 or 0: at most the placeholder) from one where
    // the user has not chosen yet. The literals are UTF-8, hence fromUtf8.
    const auto escolha = [](QComboBox* lista, const char* mensagem, CadastroAusente ausente) {
        return lista->count() <= 1 ? qrv::app::MensagemDeCadastroAusente(ausente) : QString::fromUtf8(mensagem);
    };
    // All the conditions and messages are worked out here, before the loop. An index of 0 is the
    // placeholder and -1 no selection, so "<= 0" covers both.
    const Verificacao verificacoes[] = {
        {ui->cmbDestino->currentIndex() <= 0, escolha(ui->cmbDestino, "Escolha o Destino!", CadastroAusente::DestinoDeProtocolo),
         ui->cmbDestino},
        {ui->cmbAssunto->currentIndex() <= 0, QStringLiteral("Escolha o Assunto!"), ui->cmbAssunto},
        {ui->edtDsTelefone->text().trimmed().isEmpty(), QStringLiteral("Informe o Telefone!"), ui->edtDsTelefone},
        {ui->edtDsTitulo->text().trimmed().isEmpty(), QStringLiteral("Informe o Título!"), ui->edtDsTitulo},
        {ui->redDsSolicitacao->toPlainText().trimmed().isEmpty(), QStringLiteral("Informe a Descrição do Protocolo!"),
         ui->redDsSolicitacao},
    };
    for (const Verificacao& v : verificacoes) {
        if (!v.falta) continue;
        MSG_OK(v.mensagem, true);
        v.controle->setFocus();
        return;
    }
    // The number the database gave, from the list now showing the new protocol.
    if (Grava() && !QRY.isEmpty()) ui->edtNnProtocolo->SetValor(QRY.asInteger(QStringLiteral("nnProtocolo")));
}

// ---- Detail pages -----------------------------------------------------------------------------------

bool TfrmCadProtocolo::ListaComProtocolo() const { return QRY.isOpen() && !QRY.isEmpty(); }

// Loads the page just opened, on each visit, so the lists follow the protocol selected by then.
void TfrmCadProtocolo::pgcDadosChange() {
    // Before the list has been opened there is no protocol to show details of.
    if (!QRY.isOpen()) return;
    QWidget* pagina = pgcDados->currentWidget();
    if (pagina == tbsAnexos) {
        // Attaching needs a saved protocol for the files to belong to, so the buttons are off
        // while the list is empty.
        for (QWidget* botao : {uiAnexos->btnAnexar, uiAnexos->btnDownload, uiAnexos->btnExcluirAnexo})
            botao->setEnabled(ListaComProtocolo());
        if (ListaComProtocolo()) MontaAnexos();
    } else if (pagina == tbsHistorico) {
        MontaHistoricoDoProtocolo(*uiHistorico->lsvHistorico, ChaveID);
    } else if (pagina == tbsEquipamentos) {
        MontaEquipamentos();
    }
}

// Lists the equipment named in the protocol's history entries. DISTINCT is needed because one
// piece may appear in several entries, and entries without equipment drop out in the join. "ORDER
// BY 2, 1" goes by column position, the trimmed tag and then idEquipamento for equal tags, so a
// new column in the SELECT must not shift these two.
void TfrmCadProtocolo::MontaEquipamentos() {
    qrv::db::Query q(DM->ADOConnection1);
    // Ordered by the tag as shown (trimmed): tags typed with blanks around them sort among the others.
    q.setSql(QStringLiteral("SELECT DISTINCT E.idEquipamento, TRIM(E.nnTombamentoDASKOR) AS nnTombamentoDASKOR, E.nmMarca, "
                            "E.dsModelo, E.dsEquipamento "
                            "FROM proEquipamento E JOIN proHistorico H ON H.idEquipamento = E.idEquipamento "
                            "WHERE H.idProtocolo = :protocolo ORDER BY 2, 1"));
    q.bind(QStringLiteral("protocolo"), ChaveID);
    q.open();
    QTreeWidget* lista = uiEquipamentos->lsvEquipamento;
    lista->clear();
    for (; !q.eof(); q.next()) {
        auto* item = new QTreeWidgetItem(lista);
        qrv::ui::defineChave(*item, q.asInteger(QStringLiteral("idEquipamento")));
        item->setText(0, q.asString(QStringLiteral("nnTombamentoDASKOR")).trimmed());
        item->setText(1, q.asString(QStringLiteral("nmMarca")));
        item->setText(2, q.asString(QStringLiteral("dsModelo")));
        item->setText(3, q.asString(QStringLiteral("dsEquipamento")));
    }
}

QRV_REGISTRA_JANELA(TfrmCadProtocolo)
