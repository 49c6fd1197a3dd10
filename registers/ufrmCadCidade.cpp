/*
 * Maintains cities, each tied to a state by idEstado, and is itself the register that the bairro
 * window opens to pick a city. The state is chosen through its button, and its name and
 * abbreviation are looked up again from the key. MontaQry reads the rows, SetFields loads one, and
 * the Set methods hand the edits and keys to the stored procedures. The last overrides feed the
 * base's checks for equal and similar names with the typed name, the state and the dialog to show.
 */
#include "registers/ufrmCadCidade.h"

#include "ui_ufrmCadCidade.h"

#include "app/CatalogoDeOperacoes.h"
#include "app/GeralListas.h"
#include "app/windows/RegistroDeJanelas.h"
#include "platform/core/ExceptionGuard.h"
#include "registers/BuscaDeEnderecos.h"
#include "platform/ui/Tag.h"
#include "registers/ufrmCadEstado.h"
#include "registers/ufrmCidadesSemelhantes.h"

QRV_REGISTRA_JANELA(TfrmCadCidade)
QRV_OPERACOES({{102012000, "Cadastro de Cidade"}})

TfrmCadCidade::TfrmCadCidade(QWidget* parent) : TfrmCadEnderecoVerificado(qrv::registers::TNivel::Cidade, parent), ui(std::make_unique<Ui::FormCidade>()) {
    MontaDados(*ui);
    qrv::ui::setTag(this, 102012000);
    qrv::ui::setTag(tbtInclui, 102012001);
    qrv::ui::setTag(tbtAltera, 102012002);
    qrv::ui::setTag(tbtExclui, 102012005);
    // The position in this list decides the searched column in MontaQry, where 1 means the state.
    cmbLocalizaPor->addItems({QStringLiteral("Nome"), QStringLiteral("Estado")});
    SPI.setProcedureName(QStringLiteral("SPItbgCidade2"));
    SPU.setProcedureName(QStringLiteral("SPUtbgCidade2"));
    SPD.setProcedureName(QStringLiteral("SPDtbgCidade"));
    BtnEdit(ui->edtNmEstado, ui->btnEstado);
    connect(ui->btnEstado, &QAbstractButton::clicked, this, qrv::guarded([this] { btnEstadoClick(); }));
}

// A city needs an existing state to be listed, since the two tables are joined on idEstado. The
// conditions that follow extend this WHERE, hence their leading AND.
void TfrmCadCidade::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral("SELECT C.idCidade, C.nmCidade, C.idEstado, C.flHomologado, E.nmEstado, E.sgEstado "
                           "FROM tbgCidade C, tbgEstado E WHERE C.idEstado = E.idEstado"));
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND C.idCidade = :idCidade")).bind("idCidade", ChaveID);
    // The state is searched through a plain column expression, the city through the shared
    // kNomeDaCidade definition applied to alias C. Without a selection the search goes by city.
    if (Op == TOperacao::l)
        QRY.add(QStringLiteral(" AND ") +
                CondicaoLocaliza(cmbLocalizaPor->currentIndex() == 1 ? qrv::db::NameColumn("E.nmEstado")
                                                                      : qrv::db::NameColumn(qrv::registers::kNomeDaCidade, "C")));
    // Sorted by key and not by name, so with the limit of 100 it is the lowest keys among the
    // matches that are listed.
    QRY.add(QStringLiteral(" ORDER BY C.idCidade") + LimiteDaLista(100));
}

// The state shown by its key; emptied when there is none.
void TfrmCadCidade::RetornaDados() {
    // The selected columns and the edits correspond by position: name first, abbreviation second.
    // RTRIM removes the padding of the stored texts before they are shown.
    MostraNomes(QStringLiteral("SELECT RTRIM(E.nmEstado) AS nmEstado, RTRIM(E.sgEstado) AS sgEstado FROM tbgEstado E "
                               "WHERE E.idEstado = :id"),
                idEstado, {ui->edtNmEstado, ui->edtSgEstado});
}

void TfrmCadCidade::SetVisible() {
    AdicionaColuna(QStringLiteral("nmCidade"), QStringLiteral("Cidade"), 200, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("sgEstado"), QStringLiteral("Estado"), 50, dbg, qrv::ui::TSemFormato);
    AdicionaColuna(QStringLiteral("flHomologado"), QStringLiteral("Homologado"), 80, dbg, qrv::ui::TBooleanColumn);
}

void TfrmCadCidade::SetInsert() {
    SPI.setValue("@nmCidade", ui->EdtNmCidade->text());
    SPI.setValue("@idEstado", idEstado);
    // New cities get the flag from Homologa; altered ones keep theirs, as SetUpdate shows.
    SPI.setValue("@flHomologado", Homologa);
}

void TfrmCadCidade::SetUpdate() {
    SPU.setValue("@idCidade", ChaveID);
    SPU.setValue("@nmCidade", ui->EdtNmCidade->text());
    SPU.setValue("@idEstado", idEstado);
    // Taken from the row last read, because no edit holds it. QRY must still contain the record
    // being altered at this point.
    SPU.setValue("@flHomologado", QRY.asFlag("flHomologado"));
}

void TfrmCadCidade::SetDelete() { SPD.setValue("@idCidade", ChaveID); }

// The insert returns the new key in its in-out parameter; with it in ChaveID, the window can refer
// to the row just created.
void TfrmCadCidade::SetKey() { ChaveID = SPI.asInteger("@idCidade"); }

// On an empty result the key, the name and idEstado stay untouched, yet the state fields are still
// redrawn from idEstado by the final call.
void TfrmCadCidade::SetFields() {
    if (!QRY.isEmpty()) {
        ChaveID = QRY.asInteger("idCidade");
        ui->EdtNmCidade->setText(QRY.asString("nmCidade").trimmed());
        idEstado = QRY.asInteger("idEstado");
        // Remembers the name as loaded, trimmed like the one in the edit, so the two start out
        // equal.
        NomeLembrado = QRY.asString("nmCidade").trimmed();
    }
    RetornaDados();
}

void TfrmCadCidade::Foco() {
    ui->EdtNmCidade->setFocus();
    ui->EdtNmCidade->selectAll();
}

// Name before abbreviation, the same order in which RetornaDados fills them.
QStringList TfrmCadCidade::NomesDosPais() const { return {ui->edtNmEstado->text(), ui->edtSgEstado->text()}; }

// The two texts differ only in the action they refuse, including or altering; equality is meant
// within one state, so the same city name may exist in another.
QString TfrmCadCidade::MensagemDeNomeIgual(bool inserindo) const {
    return inserindo ? QStringLiteral("Não é permitido incluir esta cidade pois já existe uma cidade com este nome no mesmo "
                                      "estado.\n\nClique no botão 'Cancelar' e depois localize a cidade desejada ao invés de "
                                      "incluir.")
                     : QStringLiteral("Não é permitido alterar esta cidade pois já existe uma cidade com este nome no mesmo "
                                      "estado.\n\nClique no botão 'Cancelar' e depois localize a cidade desejada ao invés de "
                                      "alterar.");
}

// The dialog receives copies of the texts on screen, so later changes to the edits do not reach
// it. Ownership passes to the caller with the pointer.
std::unique_ptr<TfrmNomesSemelhantes> TfrmCadCidade::CriaSemelhantes() const {
    auto dialogo = std::make_unique<TfrmCidadesSemelhantes>();
    dialogo->nmCidade = ui->EdtNmCidade->text();
    dialogo->nmEstado = ui->edtNmEstado->text();
    dialogo->sgEstado = ui->edtSgEstado->text();
    return dialogo;
}

// idEstado is handed to EscolhePai, and the state fields are refreshed only when it returns true.
void TfrmCadCidade::btnEstadoClick() {
    if (EscolhePai<TfrmCadEstado>(idEstado)) RetornaDados();
}

// Defined where Ui::FormCidade is a complete type, which the unique_ptr needs in order to delete
// the form.
TfrmCadCidade::~TfrmCadCidade() = default;

QAbstractButton* TfrmCadCidade::BotaoDoPai() const { return ui->btnEstado; }

QLabel* TfrmCadCidade::AvisoDoPai() const { return ui->lblAviso; }

// Returns the text exactly as typed, with any surrounding blanks, unlike NomeLembrado, which is
// trimmed.
QString TfrmCadCidade::NomeDigitado() const { return ui->EdtNmCidade->text(); }
