/*
 * Edits streets with their postal code, neighbourhood and optional district. The form keeps the
 * parents as keys, idBairro and idDistrito, and RetornaDados turns them into the names shown, so
 * it has to run after either key changes. The base class handles the address checks and asks this
 * form for the typed name, the parents' names, the messages and the similar-names dialog. The
 * postal code is checked when its field loses the focus.
 */
#include "registers/ufrmCadLogradouro.h"

#include "ui_ufrmCadLogradouro.h"

#include "app/GeralListas.h"
#include "app/CatalogoDeOperacoes.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "registers/BuscaDeEnderecos.h"
#include "registers/ListaDeLogradouros.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Tag.h"
#include "registers/ufrmCadBairro.h"
#include "registers/ufrmCadDistrito.h"
#include "registers/ufrmLogradourosSemelhantes.h"

#include <QEvent>

using qrv::db::NameColumn;
using qrv::db::NameMatch;
using qrv::registers::kCepVazio;
using qrv::registers::kMascaraCep;
using qrv::registers::kNomeDaCidade;
using qrv::registers::kNomeDoBairro;
using qrv::registers::kNomeDoLogradouro;

// The first code is also the tag the constructor gives the window, so the two have to change
// together.
QRV_REGISTRA_JANELA(TfrmCadLogradouro)
QRV_OPERACOES({{102014000, "Cadastro de Logradouro"},
               {kCodigoHomologacao, "Cadastro de Endereços - Homologar"}})

namespace {
// Follows the order of the entries added to cmbLocalizaPor. The street name has no case of its own
// in MontaQry and is served by the default branch.
enum BuscaDoLogradouro { kPorNomeDoLogradouro, kBairro, kCidade, kCep };
}  // namespace

TfrmCadLogradouro::TfrmCadLogradouro(QWidget* parent)
    : TfrmCadEnderecoVerificado(qrv::registers::TNivel::Logradouro, parent), ui(std::make_unique<Ui::FormLogradouro>()) {
    MontaDados(*ui);
    qrv::ui::setTag(this, 102014000);
    qrv::ui::setTag(tbtInclui, 102014001);
    qrv::ui::setTag(tbtAltera, 102014002);
    qrv::ui::setTag(tbtExclui, 102014005);
    cmbLocalizaPor->addItems({QStringLiteral("Nome"), QStringLiteral("Bairro"), QStringLiteral("Cidade"), QStringLiteral("CEP")});
    SPI.setProcedureName(QStringLiteral("SPItbgLogradouro3"));
    SPU.setProcedureName(QStringLiteral("SPUtbgLogradouro3"));
    SPD.setProcedureName(QStringLiteral("SPDtbgLogradouro2"));

    ui->edtCdCEP->setInputMask(kMascaraCep);
    // Lets eventFilter see the field losing the focus, which is where the postal code is checked.
    ui->edtCdCEP->installEventFilter(this);
    BtnEdit(ui->edtNmBairro, ui->BtnBairro);
    BtnEdit(ui->edtDistrito, ui->btnDistrito);
    // A pick changes only the key, so the names are read again; when nothing was picked the fields
    // stay as they are.
    connect(ui->BtnBairro, &QAbstractButton::clicked, this, qrv::guarded([this] {
        if (EscolhePai<TfrmCadBairro>(idBairro)) RetornaDados();
    }));
    connect(ui->btnDistrito, &QAbstractButton::clicked, this, qrv::guarded([this] {
        if (EscolhePai<TfrmCadDistrito>(idDistrito)) RetornaDados();
    }));
    // Connected after the combo was filled, because adding the first entries changes the index and
    // would already run the handler.
    connect(cmbLocalizaPor, &QComboBox::currentIndexChanged, this, qrv::guarded([this] { cmbLocalizaPorChange(); }));
}

// The conditions are gathered as text before any SELECT is added, because the paged and the plain
// statement both take them. The values are bound along the way, after clear() so that it does not
// drop them.
void TfrmCadLogradouro::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QString condicoes;
    if (FiltraPelaChave(PreencherCampos)) {
        condicoes += QStringLiteral(" AND L.idLogradouro = :idLogradouro");
        QRY.bind("idLogradouro", ChaveID);
    }
    if (Op == TOperacao::l) {
        switch (cmbLocalizaPor->currentIndex()) {
            case kBairro: condicoes += " AND " + CondicaoLocaliza(NameColumn::onRow(kNomeDoBairro, "B"), NameMatch::StartsWith); break;
            case kCidade: condicoes += " AND " + CondicaoLocaliza(NameColumn::onRow(kNomeDaCidade, "C"), NameMatch::StartsWith); break;
            case kCep:
                // The postal code has to match whole. It is compared as displayed under the mask,
                // the same form in which SetInsert and SetUpdate store it.
                condicoes += QStringLiteral(" AND L.cdCEP = :TextoLocaliza");
                QRY.bind("TextoLocaliza", EdtTextoLocaliza->displayText());
                break;
            default: condicoes += " AND " + CondicaoLocaliza(NameColumn::onRow(kNomeDoLogradouro, "L"));
        }
    }
    // The paged statement is built for the connection's backend and receives the conditions inside
    // it. The plain one is put together here, and its order and its limit of 25 have to come after
    // the conditions.
    if (LeBuscaPorPaginas())
        QRY.add(qrv::registers::PaginaDeLogradouros(QRY.connection().backend(), condicoes));
    else
        QRY.add(qrv::registers::SelectDeLogradouros() + condicoes + qrv::registers::OrdemDeLogradouros() + LimiteDaLista(25));
}

// The city and the state are not stored with the street: they are reached from the neighbourhood
// through its city, so changing idBairro alone updates all four fields. The fields are listed in
// the order of the selected columns. The district is read on its own because it does not depend on
// the neighbourhood.
void TfrmCadLogradouro::RetornaDados() {
    MostraNomes(QStringLiteral("SELECT RTRIM(B.nmBairro) AS nmBairro, RTRIM(C.nmCidade) AS nmCidade, "
                               "RTRIM(E.nmEstado) AS nmEstado, RTRIM(E.sgEstado) AS sgEstado "
                               "FROM tbgBairro B, tbgCidade C, tbgEstado E "
                               "WHERE B.idCidade = C.idCidade AND C.idEstado = E.idEstado AND B.idBairro = :id"),
                idBairro, {ui->edtNmBairro, ui->edtNmCidade, ui->edtNmEstado, ui->edtSgEstado});
    MostraNomes(QStringLiteral("SELECT RTRIM(nmDistrito) AS nmDistrito FROM tbgDistrito WHERE idDistrito = :id"),
                idDistrito, {ui->edtDistrito});
}

void TfrmCadLogradouro::SetVisible() {
    AdicionaColuna(QStringLiteral("sgEstado"), QStringLiteral("UF"), 20, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("nmCidade"), QStringLiteral("Cidade"), 150, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("nmBairro"), QStringLiteral("Bairro"), 170, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("nmLogradouro"), QStringLiteral("Logradouro"), 170, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("cdCEP"), QStringLiteral("CEP"), 80, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("flHomologado"), QStringLiteral("Homologado"), 80, dbg, qrv::ui::TBooleanColumn);
}

// The visible name decides whether the key counts. With idDistrito 8 and a name in the field, 8 is
// sent; with the field emptied, a null is sent even though idDistrito still holds 8.
QVariant TfrmCadLogradouro::ChaveSeInformada(const QLineEdit* edit, int chave) {
    return edit->text().isEmpty() ? QVariant() : QVariant(chave);
}

void TfrmCadLogradouro::SetInsert() {
    SPI.setValue("@nmLogradouro", ui->edtNmLogradouro->text());
    SPI.setValue("@cdCEP", ui->edtCdCEP->displayText());
    SPI.setValue("@idBairro", ChaveSeInformada(ui->edtNmBairro, idBairro));
    SPI.setValue("@idDistrito", ChaveSeInformada(ui->edtDistrito, idDistrito));
    // A new street takes its approval from Homologa, unlike an update, which sends back the stored
    // flag.
    SPI.setValue("@flHomologado", Homologa);
    SPI.setValue("@nmLoginConectado", Sessao().nmLogin);
}

void TfrmCadLogradouro::SetUpdate() {
    SPU.setValue("@idLogradouro", ChaveID);
    SPU.setValue("@nmLogradouro", ui->edtNmLogradouro->text());
    SPU.setValue("@cdCEP", ui->edtCdCEP->displayText());
    SPU.setValue("@idBairro", ChaveSeInformada(ui->edtNmBairro, idBairro));
    SPU.setValue("@idDistrito", ChaveSeInformada(ui->edtDistrito, idDistrito));
    // Changing a street does not alter its approval. The value comes from QRY, which therefore has
    // to be still on the record being saved.
    SPU.setValue("@flHomologado", QRY.asFlag("flHomologado"));
    SPU.setValue("@nmLoginConectado", Sessao().nmLogin);
}

void TfrmCadLogradouro::SetDelete() {
    SPD.setValue("@idLogradouro", ChaveID);
    SPD.setValue("@nmLoginConectado", Sessao().nmLogin);
}

void TfrmCadLogradouro::SetKey() { ChaveID = SPI.asInteger("@idLogradouro"); }

void TfrmCadLogradouro::SetFields() {
    if (!QRY.isEmpty()) {
        ChaveID = QRY.asInteger("idLogradouro");
        ui->edtNmLogradouro->setText(QRY.asString("nmLogradouro").trimmed());
        ui->edtCdCEP->setText(QRY.asString("cdCEP").trimmed());
        idBairro = QRY.asInteger("idBairro");
        idDistrito = QRY.asInteger("idDistrito");
        // The name as stored is kept apart from the field, which the user can change before
        // saving.
        NomeLembrado = QRY.asString("nmLogradouro").trimmed();
    }
    // Runs for an empty result too, so the names shown follow whatever keys the form holds at that
    // point.
    RetornaDados();
}

void TfrmCadLogradouro::Foco() {
    ui->edtNmLogradouro->setFocus();
    ui->edtNmLogradouro->selectAll();
}

// Clears the keys only; the names stay on screen until RetornaDados or other code rewrites them.
void TfrmCadLogradouro::ZeraPai() {
    idBairro = 0;
    idDistrito = 0;
}

void TfrmCadLogradouro::tbtAlteraClick() {
    // Without this permission the message is shown and the base class never starts the edit.
    if (!Altera) {
        MSG_OK(QStringLiteral("Não é permitido alterar!"));
        return;
    }
    TfrmCadEnderecoVerificado::tbtAlteraClick();
}

QStringList TfrmCadLogradouro::NomesDosPais() const {
    return {ui->edtNmBairro->text(), ui->edtNmCidade->text(), ui->edtNmEstado->text(), ui->edtSgEstado->text()};
}

QString TfrmCadLogradouro::MensagemDeNomeIgual(bool inserindo) const {
    return inserindo ? QStringLiteral("Não é permitido incluir este logradouro pois já existe um logradouro com este nome no "
                                      "mesmo bairro da mesma cidade.\n\nClique no botão 'Cancelar' e depois localize o "
                                      "logradouro desejado ao invés de incluir.")
                     : QStringLiteral("Não é permitido alterar este logradouro pois já existe um logradouro com este nome no "
                                      "mesmo bairro da mesma cidade.\n\nClique no botão 'Cancelar' e depois localize o "
                                      "logradouro desejado ao invés de alterar.");
}

// The dialog receives the texts now in the fields, not the stored row, so the comparison is with
// what is about to be saved. The caller owns the dialog.
std::unique_ptr<TfrmNomesSemelhantes> TfrmCadLogradouro::CriaSemelhantes() const {
    auto dialogo = std::make_unique<TfrmLogradourosSemelhantes>();
    dialogo->nmLogradouro = ui->edtNmLogradouro->text();
    dialogo->nmBairro = ui->edtNmBairro->text();
    dialogo->nmCidade = ui->edtNmCidade->text();
    dialogo->nmEstado = ui->edtNmEstado->text();
    dialogo->sgEstado = ui->edtSgEstado->text();
    return dialogo;
}

// A refused postal code is cleared after the message, so it cannot stay in the field and be saved
// by mistake. The displayed text is checked because that is what the procedures receive.
bool TfrmCadLogradouro::VerificaCep() {
    if (qrv::registers::CepAceito(ui->edtCdCEP->displayText())) return true;
    MSG_OK(qrv::registers::MensagemCepIncorreto(), true);
    ui->edtCdCEP->clear();
    return false;
}

void TfrmCadLogradouro::cmbLocalizaPorChange() {
    EdtTextoLocaliza->setInputMask(cmbLocalizaPor->currentIndex() == kCep ? kMascaraCep : QString());
    // What was typed for one kind of search does not fit another, such as a name under the postal
    // code mask, so each change starts empty.
    EdtTextoLocaliza->clear();
}

bool TfrmCadLogradouro::eventFilter(QObject* obj, QEvent* event) {
    // Checked only while the data page is enabled, so leaving the field outside an edit shows no
    // message. The result is not used and the event goes on to the base class, so the focus moves
    // even after a refusal.
    if (obj == ui->edtCdCEP && event->type() == QEvent::FocusOut && tbsDados->isEnabled()) VerificaCep();
    return TfrmCadEnderecoVerificado::eventFilter(obj, event);
}

TfrmCadLogradouro::~TfrmCadLogradouro() = default;

// For the base class the neighbourhood is the parent of a street, so this is its button and not
// the district's.
QAbstractButton* TfrmCadLogradouro::BotaoDoPai() const { return ui->BtnBairro; }

QLabel* TfrmCadLogradouro::AvisoDoPai() const { return ui->lblAviso; }

QString TfrmCadLogradouro::NomeDigitado() const { return ui->edtNmLogradouro->text(); }
