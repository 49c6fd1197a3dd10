/*
 * Lists, adds, changes and deletes rows of qrvFunerariaPrestadora through one assembled query and
 * three stored procedures, with the steps supplied as overrides of TfrmCad_SP. SetFields moves a
 * row into the widgets, and PreencheFuneraria moves the widgets back into the insert or update
 * procedure. The address is saved as a single street key, idLogradouroCobra; the state, city and
 * district combos serve to narrow the street list and are not stored. Filling one combo also
 * refills those below it, so an address has to be loaded from the top down.
 */
#include "events/ufrmCadFunerariaPrestadora.h"

#include "ui_ufrmCadFunerariaPrestadora.h"

#include "app/GeralListas.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "events/ChavesDoEvento.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/db/NameSearch.h"
#include "platform/db/Query.h"
#include "platform/ui/Tag.h"
#include "registers/Seletores.h"

using qrv::registers::EscolheNoCadastro;
using namespace qrv::janelas;

QRV_REGISTRA_JANELA(TfrmCadFunerariaPrestadora)

TfrmCadFunerariaPrestadora::TfrmCadFunerariaPrestadora(QWidget* parent)
    : TfrmCad_SP(parent), ui(std::make_unique<Ui::TfrmCadFunerariaPrestadora>()) {
    // A new Ui object has no widgets yet, so this call has to come before the first use of a ui
    // pointer.
    MontaDados(*ui);
    // The order of the items matters: MontaQry searches by street name when index 1 is current,
    // and by funeral home name for any other index, including -1 for no selection.
    cmbLocalizaPor->addItems({QStringLiteral("Nome"), QStringLiteral("Endereço")});
    SPI.setProcedureName(QStringLiteral("SPIqrvFunerariaPrestadora"));
    SPU.setProcedureName(QStringLiteral("SPUqrvFunerariaPrestadora"));
    SPD.setProcedureName(QStringLiteral("SPDqrvFunerariaPrestadora"));
    qrv::ui::setTag(this, qrv::eventos::kOpFunerariaPrestadora);
    qrv::ui::setTag(ui->spbLogradouro, qrv::eventos::kOpCadastroLogradouro);
    // QComboBox emits activated for a choice made by the user, not for setCurrentIndex, so
    // CarregaEndereco can position the combos without setting off these handlers.
    connect(ui->cbbEstado, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] { MontaCidade(); }));
    connect(ui->cbbCidade, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] { MontaBairro(); }));
    connect(ui->cbbBairro, qOverload<int>(&QComboBox::activated), this, qrv::guarded([this] { MontaLogradouro(); }));
    connect(ui->cbbLogradouro, qOverload<int>(&QComboBox::activated), this,
            qrv::guarded([this] { idLogradouroCobra = CbbChave(ui->cbbLogradouro); }));
    connect(ui->spbLogradouro, &QToolButton::clicked, this, qrv::guarded([this] { spbLogradouroClick(); }));
}

// Defined here because unique_ptr needs the complete Ui class to delete it, and the header only
// forward-declares that class.
TfrmCadFunerariaPrestadora::~TfrmCadFunerariaPrestadora() = default;

// The left join keeps funeral homes that have no street, while still letting the search use
// E.nmLogradouro. Name and phones are selected twice: SetFields reads the plain columns, and the
// grid columns added in SetVisible use the aliases.
void TfrmCadFunerariaPrestadora::MontaQry(bool PreencherCampos) {
    QRY.clear();
    QRY.add(QStringLiteral(
        "SELECT F.idFunerariaPrestadora, F.nmFunerariaPrestadora, F.cdTelefones, F.dsEmail, F.idLogradouro, F.nnNumero, "
        "F.nmFunerariaPrestadora AS FunerariaPrestadora, F.cdTelefones AS Contatos "
        "FROM qrvFunerariaPrestadora F LEFT OUTER JOIN vwEndereco E ON E.idLogradouro = F.idLogradouro"));
    // The key filter takes precedence over the search, and when neither applies the statement has
    // no WHERE. The chave parameter is bound only in the branch that adds it to the text.
    if (FiltraPelaChave(PreencherCampos))
        QRY.add(QStringLiteral("WHERE F.idFunerariaPrestadora = :chave")).bind(QStringLiteral("chave"), ChaveID);
    else if (Op == TOperacao::l)
        QRY.add(QStringLiteral("WHERE ") + CondicaoLocaliza(cmbLocalizaPor->currentIndex() == 1 ? qrv::db::NameColumn("E.nmLogradouro")
                                                                                               : qrv::db::NameColumn("F.nmFunerariaPrestadora")));
    QRY.add(QStringLiteral("ORDER BY ") + qrv::db::nameOrder(QStringLiteral("F.nmFunerariaPrestadora")) + LimiteDaLista(30));
}

void TfrmCadFunerariaPrestadora::RetornaDados() { MontaEstado(); }

void TfrmCadFunerariaPrestadora::SetVisible() {
    AdicionaColuna(QStringLiteral("FunerariaPrestadora"), QStringLiteral("Funerária Prestadora"), 350, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("Contatos"), QStringLiteral("Contatos"), 250, dbg, TSemFormato);
}

void TfrmCadFunerariaPrestadora::SetFields() {
    // An empty result leaves ChaveID, the widgets and the address as they were.
    if (QRY.isEmpty()) return;
    const auto s = [this](const char* c) { return QRY.asString(QLatin1String(c)).trimmed(); };
    ChaveID = QRY.asInteger(QStringLiteral("idFunerariaPrestadora"));
    ui->edtNome->setText(s("nmFunerariaPrestadora"));
    ui->edtTelefones->setText(s("cdTelefones"));
    ui->edtEmail->setText(s("dsEmail"));
    ui->edtNumero->setText(s("nnNumero"));
    // Has to be set before CarregaEndereco, which takes the street from this field and not from a
    // parameter.
    idLogradouroCobra = QRY.asInteger(QStringLiteral("idLogradouro"));
    CarregaEndereco();
}

// Insert and update share this, so both send the same columns. The row key is not among them
// because a new row has none to send; SetUpdate adds it separately.
void TfrmCadFunerariaPrestadora::PreencheFuneraria(qrv::db::StoredProc& sp) {
    sp.setValue(QStringLiteral("@nmFunerariaPrestadora"), ui->edtNome->text().trimmed());
    sp.setValue(QStringLiteral("@cdTelefones"), ui->edtTelefones->text().trimmed());
    sp.setValue(QStringLiteral("@dsEmail"), ui->edtEmail->text().trimmed());
    // Without a street the number means nothing: neither is kept.
    const bool comEndereco = idLogradouroCobra > 0;
    // With street 57 and number 12 both values are sent; with street 0 and number 12 both go out
    // as an empty QVariant, whatever the number box still shows.
    sp.setValue(QStringLiteral("@idLogradouro"), comEndereco ? QVariant(idLogradouroCobra) : QVariant());
    sp.setValue(QStringLiteral("@nnNumero"), comEndereco ? QVariant(ui->edtNumero->text()) : QVariant());
}

void TfrmCadFunerariaPrestadora::SetInsert() { PreencheFuneraria(SPI); }

void TfrmCadFunerariaPrestadora::SetUpdate() {
    SPU.setValue(QStringLiteral("@idFunerariaPrestadora"), ChaveID);
    PreencheFuneraria(SPU);
}

void TfrmCadFunerariaPrestadora::SetDelete() { SPD.setValue(QStringLiteral("@idFunerariaPrestadora"), ChaveID); }

// Reads the new row's key back from the insert procedure, so it has a meaning only after SPI has
// run.
void TfrmCadFunerariaPrestadora::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idFunerariaPrestadora")); }

void TfrmCadFunerariaPrestadora::Foco() { ui->edtNome->setFocus(); }

void TfrmCadFunerariaPrestadora::tbtGravaClick() {
    // The trim makes a name of blanks count as missing, which matches the trimmed text that
    // PreencheFuneraria sends.
    if (ui->edtNome->text().trimmed().isEmpty()) {
        MSG_OK(QStringLiteral("Informe o Nme Da Funerária Prestadora!"), true);
        ui->edtNome->setFocus();
        return;
    }
    Grava();
}

void TfrmCadFunerariaPrestadora::tbtIncluiClick() {
    // A new funeral home starts without the street of the one shown before.
    idLogradouroCobra = 0;
    TfrmCad_SP::tbtIncluiClick();
    // When NaoInclui is set after the base call, the combos are left alone; otherwise all four go
    // back to their first row, in line with the cleared street.
    if (!NaoInclui) MontaEstado();
}

// ---- Address ------------------------------------------------------------------------------------------

void TfrmCadFunerariaPrestadora::MontaEstado() {
    // Starts the cascade: this fills the states and calls MontaCidade, which leads to MontaBairro
    // and then MontaLogradouro, so one call refills all four combos.
    MontaCbbDaConsulta(ui->cbbEstado, QStringLiteral("SELECT idEstado, sgEstado FROM tbgEstado ORDER BY sgEstado"),
                       QStringLiteral("idEstado"), QStringLiteral("sgEstado"), QStringLiteral("-UF"), 0);
    ui->cbbEstado->setCurrentIndex(0);
    MontaCidade();
}

void TfrmCadFunerariaPrestadora::MontaCidade() {
    MontaCbbDaConsulta(ui->cbbCidade,
                       QStringLiteral("SELECT idCidade, nmCidade FROM tbgCidade WHERE idEstado = :p ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmCidade")),
                       QStringLiteral("idCidade"), QStringLiteral("nmCidade"), QStringLiteral("-- Selecione uma Cidade -"), 0,
                       {{QStringLiteral("p"), CbbChave(ui->cbbEstado)}});
    // The current row has to be set before MontaBairro, which reads the city key from this combo
    // to filter the districts. The same order holds at the other levels.
    ui->cbbCidade->setCurrentIndex(0);
    MontaBairro();
}

void TfrmCadFunerariaPrestadora::MontaBairro() {
    MontaCbbDaConsulta(ui->cbbBairro,
                       QStringLiteral("SELECT idBairro, nmBairro FROM tbgBairro WHERE idCidade = :p ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmBairro")),
                       QStringLiteral("idBairro"), QStringLiteral("nmBairro"), QStringLiteral("-- Selecione um Bairro -"), 0,
                       {{QStringLiteral("p"), CbbChave(ui->cbbCidade)}});
    ui->cbbBairro->setCurrentIndex(0);
    MontaLogradouro();
}

// Ends the cascade. Like the three methods above it, this does not assign idLogradouroCobra, so
// CarregaEndereco can still use the street key after the refills.
void TfrmCadFunerariaPrestadora::MontaLogradouro() {
    MontaCbbDaConsulta(ui->cbbLogradouro,
                       QStringLiteral("SELECT idLogradouro, nmLogradouro FROM tbgLogradouro WHERE idBairro = :p ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmLogradouro")),
                       QStringLiteral("idLogradouro"), QStringLiteral("nmLogradouro"),
                       QStringLiteral("-- Selecione um Logradouro -"), 0, {{QStringLiteral("p"), CbbChave(ui->cbbBairro)}});
    ui->cbbLogradouro->setCurrentIndex(0);
}

// Works back from the street key to its state, city and district, then positions each combo before
// refilling the one below. For a street 40 in state 2, city 3, district 7, it selects 2, loads
// that state's cities, selects 3, loads its districts, selects 7, loads its streets and selects
// 40. The state combo is not filled here, so it needs its rows from an earlier MontaEstado.
void TfrmCadFunerariaPrestadora::CarregaEndereco() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT idEstado, idCidade, idBairro FROM vwEndereco WHERE idLogradouro = :l"));
    q.bind(QStringLiteral("l"), idLogradouroCobra).open();
    // A negative index for a key that is not in the list becomes 0, so the combo falls back to its
    // first row instead of showing no selection.
    const auto posiciona = [](QComboBox* c, int chave) { c->setCurrentIndex(std::max(0, RetornaIndexComboBox(c, chave))); };
    posiciona(ui->cbbEstado, q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idEstado")));
    MontaCidade();
    posiciona(ui->cbbCidade, q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idCidade")));
    MontaBairro();
    posiciona(ui->cbbBairro, q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idBairro")));
    MontaLogradouro();
    posiciona(ui->cbbLogradouro, idLogradouroCobra);
}

void TfrmCadFunerariaPrestadora::spbLogradouroClick() {
    int chave = 0;
    const TClasseJanela* logradouros = RegistroDeJanelas::procura(QStringLiteral("TfrmCadLogradouro"));
    // The null test comes first because the class is dereferenced in the second call. Either way
    // out leaves the current address unchanged.
    if (!logradouros || !EscolheNoCadastro(*this, *logradouros, chave)) return;
    idLogradouroCobra = chave;
    CarregaEndereco();
    ui->edtNumero->setFocus();
}
