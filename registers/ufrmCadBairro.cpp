/*
 * Maintains bairros, each tied to a city by idCidade. The city is never typed as data: the button
 * picks a key through the city register, and RetornaDados turns that key into the names on screen.
 * MontaQry reads the rows, SetFields loads one into the edits and into NomeLembrado, and the Set
 * methods pass the edits and keys to the stored procedures. The remaining overrides give the base
 * what its checks need: the typed name, the parent names, the refusal message and the dialog of
 * similar names.
 */
#include "registers/ufrmCadBairro.h"

#include "ui_ufrmCadBairro.h"

#include "app/CatalogoDeOperacoes.h"
#include "app/GeralListas.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "registers/BuscaDeEnderecos.h"
#include "platform/db/NameSearch.h"
#include "platform/ui/Tag.h"
#include "registers/ufrmBairrosSemelhantes.h"
#include "registers/ufrmCadCidade.h"

QRV_REGISTRA_JANELA(TfrmCadBairro)
QRV_OPERACOES({{102013000, "Cadastro de Bairro"}})

TfrmCadBairro::TfrmCadBairro(QWidget* parent) : TfrmCadEnderecoVerificado(qrv::registers::TNivel::Bairro, parent), ui(std::make_unique<Ui::FormBairro>()) {
    MontaDados(*ui);
    qrv::ui::setTag(this, 102013000);
    qrv::ui::setTag(tbtInclui, 102013001);
    qrv::ui::setTag(tbtAltera, 102013002);
    qrv::ui::setTag(tbtExclui, 102013005);
    // MontaQry tests for position 1, Cidade, so the order of these items matters.
    cmbLocalizaPor->addItems({QStringLiteral("Bairro"), QStringLiteral("Cidade")});
    SPI.setProcedureName(QStringLiteral("SPItbgBairro"));
    SPU.setProcedureName(QStringLiteral("SPUtbgBairro"));
    SPD.setProcedureName(QStringLiteral("SPDtbgBairro"));
    BtnEdit(ui->edtNmCidade, ui->BtnCidade);
    // The names on screen are refreshed only when EscolhePai reports a choice; otherwise they stay
    // as they were.
    connect(ui->BtnCidade, &QAbstractButton::clicked, this, qrv::guarded([this] {
        if (EscolhePai<TfrmCadCidade>(idCidade)) RetornaDados();
    }));
}

// The joins demand a matching city and state, so a bairro whose idCidade points nowhere does not
// appear, either in the list or when read by key.
void TfrmCadBairro::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT B.idBairro, B.nmBairro, B.idCidade, C.nmCidade, E.nmEstado, E.sgEstado, B.flHomologado "
                           "FROM tbgBairro B, tbgCidade C, tbgEstado E "
                           "WHERE B.idCidade = C.idCidade AND C.idEstado = E.idEstado"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND B.idBairro = :idBairro")).bind("idBairro", ChaveID);
    // Position 1 searches the city name; any other position, including no selection, falls back to
    // the bairro name.
    if (Op == TOperacao::l)
        QRY.add(QStringLiteral(" AND ") +
                CondicaoLocaliza(cmbLocalizaPor->currentIndex() == 1 ? qrv::db::NameColumn(qrv::registers::kNomeDaCidade, "C")
                                                                      : qrv::db::NameColumn(qrv::registers::kNomeDoBairro, "B")));
    // The city comes before the bairro in the order, so the list is grouped by city even when the
    // search was by bairro name.
    QRY.add(QStringLiteral(" ORDER BY ") +
            qrv::db::keptNameOrder({qrv::db::NameColumn::onRow(qrv::registers::kNomeDaCidade, QStringLiteral("C")),
                                    qrv::db::NameColumn::onRow(qrv::registers::kNomeDoBairro, QStringLiteral("B"))}) +
            LimiteDaLista(50));
}

void TfrmCadBairro::SetVisible() {
    AdicionaColuna(QStringLiteral("nmBairro"), QStringLiteral("Bairro"), 250, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("nmCidade"), QStringLiteral("Cidade"), 200, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("sgEstado"), QStringLiteral("Estado"), 50, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("flHomologado"), QStringLiteral("Homologado"), 80, dbg, qrv::ui::TBooleanColumn);
}

// A new bairro takes its approval flag from Homologa, while SetUpdate carries over the stored one.
void TfrmCadBairro::SetInsert() {
    SPI.setValue("@nmBairro", ui->EdtNmBairro->text());
    SPI.setValue("@idCidade", idCidade);
    SPI.setValue("@flHomologado", Homologa);
}

void TfrmCadBairro::SetUpdate() {
    SPU.setValue("@idBairro", ChaveID);
    SPU.setValue("@nmBairro", ui->EdtNmBairro->text());
    SPU.setValue("@idCidade", idCidade);
    // The flag has no edit in this window, so it is sent back as it was read. QRY must therefore
    // still be on the record being altered when the parameters are filled; a fixed value here
    // would change the approval on each edit.
    SPU.setValue("@flHomologado", QRY.asFlag("flHomologado"));
}

void TfrmCadBairro::SetDelete() { SPD.setValue("@idBairro", ChaveID); }

void TfrmCadBairro::SetKey() { ChaveID = SPI.asInteger("@idBairro"); }

// Loads the row when there is one. The name is trimmed both for display and for NomeLembrado, so
// that padding from the database does not make the two differ.
void TfrmCadBairro::SetFields() {
    if (!QRY.isEmpty()) {
        ChaveID = QRY.asInteger("idBairro");
        ui->EdtNmBairro->setText(QRY.asString("nmBairro").trimmed());
        idCidade = QRY.asInteger("idCidade");
        NomeLembrado = QRY.asString("nmBairro").trimmed();
    }
    // Runs even when the query is empty, so the city fields always reflect the current idCidade.
    RetornaDados();
}

void TfrmCadBairro::Foco() {
    ui->EdtNmBairro->setFocus();
    ui->EdtNmBairro->selectAll();
}

// The order, city, state, abbreviation, is the same one TfrmBairrosSemelhantes uses for its own
// parent names.
QStringList TfrmCadBairro::NomesDosPais() const {
    return {ui->edtNmCidade->text(), ui->edtNmEstado->text(), ui->edtSgEstado->text()};
}

QString TfrmCadBairro::MensagemDeNomeIgual(bool inserindo) const {
    return inserindo ? QStringLiteral("Não é permitido incluir este bairro pois já existe um bairro com este nome na mesma "
                                      "cidade.\n\nClique no botão 'Cancelar' e depois localize o bairro desejado ao invés de "
                                      "incluir.")
                     : QStringLiteral("Não é permitido alterar este bairro pois já existe um bairro com este nome na mesma "
                                      "cidade.\n\nClique no botão 'Cancelar' e depois localize o bairro desejado ao invés de "
                                      "alterar.");
}

// Copies what is on screen at this moment, including edits not yet saved. The dialog has no parent
// widget, so the returned pointer is its sole owner and destroys it.
std::unique_ptr<TfrmNomesSemelhantes> TfrmCadBairro::CriaSemelhantes() const {
    auto dialogo = std::make_unique<TfrmBairrosSemelhantes>();
    dialogo->nmBairro = ui->EdtNmBairro->text();
    dialogo->nmCidade = ui->edtNmCidade->text();
    dialogo->nmEstado = ui->edtNmEstado->text();
    dialogo->sgEstado = ui->edtSgEstado->text();
    return dialogo;
}

// Kept in the source file because destroying the form through its unique_ptr needs the full
// Ui::FormBairro type.
TfrmCadBairro::~TfrmCadBairro() = default;

// Fills the three fields from the key alone, so it must run again whenever idCidade changes.
void TfrmCadBairro::RetornaDados() { MostraCidade(idCidade, ui->edtNmCidade, ui->edtNmEstado, ui->edtSgEstado); }

QAbstractButton* TfrmCadBairro::BotaoDoPai() const { return ui->BtnCidade; }

QLabel* TfrmCadBairro::AvisoDoPai() const { return ui->lblAviso; }

QString TfrmCadBairro::NomeDigitado() const { return ui->EdtNmBairro->text(); }
