// TfrmCadVenda: creation and show, the list query with its searches, loading a sale into the
// controls, the required rules and the record's procedures.
#include "contracts/ufrmCadVenda.h"

#include "ui_ufrmCadVenda.h"
#include "ui_ufrmCadVendaComprador.h"

#include "app/Mensagens.h"
#include "records/tbgPessoa.h"
#include "app/CatalogoDeOperacoes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Local.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/CoresDoStatus.h"
#include "platform/core/DataHoraPtBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/IntegerEdt.h"
#include "platform/ui/Tag.h"

#include <QCheckBox>
#include <QRadioButton>

// Makes the window known to the registry, followed by the operations it declares. Code 23224 is
// also the tag the constructor puts on tbtExclui, so the two have to be changed together.
QRV_REGISTRA_JANELA(TfrmCadVenda)
QRV_OPERACOES({{21020, "Venda de Produtos"},
               {23224, "Cadastro de Venda - Exclui"},
               {23233, "Cadastro de Venda - Ficha Pedido"},
               {23291, "Cadastro de Venda - Ativar Venda"},
               {23252, "Cadastro de Venda - Cancelar Venda"},
               {23253, "Cadastro de Venda - Gerar Pedido"},
               {23272, "Cadastro de Venda - Gerar Comissão Jazigo"},
               {23255, "Cadastro de Venda - Liberar Desconto Venda"},
               {102031017, "Faturas da Venda - Exibir Apenas Abertas / Marcar Todos"}})

namespace {

// The searches of the list, in the order of cmbLocalizaPor.
enum class BuscaDeVenda { Codigo, Titular, CodigoContrato };

// A typed number as a bound value; text that is no number finds nothing.
QString condicaoDeNumero(qrv::db::Query& q, const QString& coluna, const QString& texto) {
    // Converts the text with surrounding spaces removed: " 15 " gives 15, while "15a", an empty
    // text or a number beyond 64 bits leaves ok false.
    bool ok = false;
    const qint64 numero = texto.trimmed().toLongLong(&ok);
    // A condition that never holds gives an empty list; without it the search would go on
    // unfiltered and return all sales.
    if (!ok) return QStringLiteral(" AND 1 = 0");
    // Only the value is bound. The column name becomes part of the SQL, so callers must pass a
    // fixed name and not typed text.
    q.bind(QStringLiteral("TextoLocaliza"), numero);
    return QStringLiteral(" AND ") + coluna + QStringLiteral(" = :TextoLocaliza");
}

}  // namespace

TfrmCadVenda::TfrmCadVenda(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent),
      ui(std::make_unique<Ui::FormVenda>()),
      uiComprador(std::make_unique<Ui::FormVendaComprador>()) {
    // Pages are created in the order they appear: the sale's data first, the buyer second, then
    // items and invoices. VerificaCamposObrigatorios fetches the buyer's page by index 1, so
    // nothing may be inserted before it.
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Dados da Venda"));
    AdicionaPagina(*uiComprador);
    MontaPaginaItens();
    MontaPaginaFaturas();
    pgcDados->setCurrentIndex(0);
    QtdAbasFixas = 2;

    // Same order as BuscaDeVenda, because MontaQry casts the chosen index straight to that enum.
    cmbLocalizaPor->addItems({QStringLiteral("Cód. Venda"), QStringLiteral("Titular"), QStringLiteral("Cód. Contrato")});
    SPI.setProcedureName(QStringLiteral("SPIqrvVenda2"));
    SPU.setProcedureName(QStringLiteral("SPUqrvVenda2"));
    SPD.setProcedureName(QStringLiteral("SPDqrvVenda"));
    // Ties the delete button to its operation code and, below, each buyer field and the button
    // beside it to one shared code.
    qrv::ui::setTag(tbtExclui, 23224);
    qrv::ui::setTag(uiComprador->edtPessoaFisica, 102022000);
    qrv::ui::setTag(uiComprador->BtnPessoaFisica, 102022000);
    qrv::ui::setTag(uiComprador->edtPessoaJuridica, 102023000);
    qrv::ui::setTag(uiComprador->BtnPessoaJuridica, 102023000);

    MontaMenus();
    LigaComprador();
    resize(900, 640);
}

// Written here, where both generated form classes are complete types, as their unique_ptr members
// need for deletion.
TfrmCadVenda::~TfrmCadVenda() = default;

// Runs the base window's step first, then fills the lists. SetFields positions the branch and the
// bank by looking in these lists, so they have to be filled before a sale is loaded.
void TfrmCadVenda::FormShow() {
    TfrmCad_SPMestreDetalhe::FormShow();
    MontaFilial();
    MontaEstado();
    MontaBanco();
    MantemEmConstrucao();
}

// The common test for a current row. The query has to be open, hold rows and not stand past the
// last one before a field is read.
bool TfrmCadVenda::VendaCarregada() const { return QRY.isOpen() && !QRY.isEmpty() && !QRY.eof(); }

// Returns 0 when no sale is current, so callers need no check of their own before asking for the
// key.
qint64 TfrmCadVenda::idVendaAtual() const { return VendaCarregada() ? QRY.asLargeInt(QStringLiteral("idVenda")) : 0; }

// The sale's visible code as text, empty when no sale is current. It is a different value from the
// key given by idVendaAtual.
QString TfrmCadVenda::cdVendaAtual() const {
    return VendaCarregada() ? QRY.asString(QStringLiteral("cdVenda")).trimmed() : QString();
}

// ---- The list -----------------------------------------------------------------------------------------

void TfrmCadVenda::MontaQry(bool PreencherCampos) {
    const bool localizando = Op == TOperacao::l;
    QRY.clear();
    // Contract, buyer, seller and employee are left joins, so a private sale without a contract
    // still appears. Address fields fall back one by one: a sale with its own number but no
    // complement shows its number with the contract's complement. The buyer's name and person type
    // come from the sale's buyer, or from the contract holder when there is none.
    QRY.add(QStringLiteral(
        "SELECT V.idVenda, V.cdVenda, V.dtVenda, V.dsObservacoes, V.idContrato, V.idFilial, V.idPessoaCompra, "
        "V.idFuncionario, V.nmComprador, V.dsDocumentos, V.dsEndereco, V.nmBairro, V.nmCidade, V.idUsuarioVende, "
        "V.idParcelamento, V.flViaBoleto, V.idBanco, V.cdNFe, V.idStatus, FU.nmFuncionario, "
        "COALESCE(V.idLogradouro, C.idLogradouro) AS idLogradouro, COALESCE(V.nnEndereco, C.nnEndereco) AS nnEndereco, "
        "COALESCE(V.dsComplemento, C.dsComplementoEndereco) AS dsComplemento, "
        "COALESCE(V.dsPontoRef, C.dsPontoRefEndereco) AS dsPontoRef, "
        "C.idPessoa, C.cdContrato, C.idContratoPlano, C.idPlanoManutencao, C.dtDefinicaoJazigo, PV.nmPessoa AS PessoaVende, "
        "COALESCE(PC.flPessoaFisica, PT.flPessoaFisica) AS flPessoaFisica, COALESCE(PC.nmPessoa, PT.nmPessoa) AS Comprador, "
        "CASE WHEN V.idContrato IS NULL THEN 'Particular' ELSE 'Concessionário' END AS TipoVenda, "
        "S.nmStatus, S.flAtivo, SA.nmStatusAdimplencia, SA.cdCor "
        "FROM qrvVenda V "
        "JOIN tbgFilial FI ON FI.idFilial = V.idFilial "
        "JOIN qrvStatus S ON S.idStatus = V.idStatus "
        "JOIN cntStatusAdimplencia SA ON SA.idStatusAdimplencia = V.idStatusAdimplencia "
        "LEFT JOIN tbgPessoa PC ON PC.idPessoa = V.idPessoaCompra "
        "LEFT JOIN qrvContrato C ON C.idContrato = V.idContrato "
        "LEFT JOIN tbgPessoa PT ON PT.idPessoa = C.idPessoa "
        "LEFT JOIN tbgPessoa PV ON PV.idPessoa = V.idUsuarioVende "
        "LEFT JOIN dbFolha.folFuncionario FU ON FU.idFuncionario = V.idFuncionario "
        "WHERE 1 = 1"));
    // The list starts empty: only a search or a saved sale fills it.
    if (!(localizando || PreencherCampos)) QRY.add(QStringLiteral(" AND 1 = 0"));
    // Reads back a single sale by key, for example to show it after a save.
    if (FiltraPelaChave(PreencherCampos)) QRY.add(QStringLiteral(" AND V.idVenda = :ChaveID")).bind(QStringLiteral("ChaveID"), ChaveID);
    if (localizando) {
        const QString texto = EdtTextoLocaliza->text();
        // The cast relies on the combo box listing its searches in the enum's order; a new search
        // needs an entry in both and a case here.
        switch (static_cast<BuscaDeVenda>(cmbLocalizaPor->currentIndex())) {
        case BuscaDeVenda::Codigo:
            QRY.add(condicaoDeNumero(QRY, QStringLiteral("V.cdVenda"), texto));
            break;
        case BuscaDeVenda::Titular:
            // The contract holder's name: a private sale is never found by name.
            QRY.add(QStringLiteral(" AND ") +
                    CondicaoLocaliza(qrv::db::NameColumn(qrv::registros::pessoas::kNomeDaPessoa, QStringLiteral("PT")),
                                     qrv::db::NameMatch::StartsWith));
            break;
        case BuscaDeVenda::CodigoContrato:
            // A private sale has no contract row, so C.cdContrato is Null there and the comparison
            // leaves it out.
            QRY.add(condicaoDeNumero(QRY, QStringLiteral("C.cdContrato"), texto));
            break;
        }
    }
    // Added after the conditions, since no AND may follow the ordering.
    QRY.add(QStringLiteral(" ORDER BY V.cdVenda"));
    // Comes last so that the text handed over is the complete statement, with the search condition
    // and the ordering.
    objLocal->SalvaTextoSQL(QRY, QStringLiteral("Quorvanel_Cad_VendaQrv.sql"));
}

// Comprador and TipoVenda are not table columns but aliases computed in MontaQry; renaming them
// there would leave these columns without a field.
void TfrmCadVenda::SetVisible() {
    AdicionaColuna(QStringLiteral("cdVenda"), QStringLiteral("Cód. Venda"), 70, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("Comprador"), QStringLiteral("Comprador"), 280, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("TipoVenda"), QStringLiteral("Tipo de Venda"), 220, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("dtVenda"), QStringLiteral("Dt. Venda"), 80, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("cdContrato"), QStringLiteral("Contrato"), 80, dbg, TSemFormato);
}

// ---- The record's procedures -------------------------------------------------------------------------

void TfrmCadVenda::PassaValores(qrv::db::StoredProc& sp) {
    // Keys are held as plain integers with 0 for "none". This turns anything below 1 into Null, so
    // a missing contract, employee or installment plan is not sent as key 0.
    const auto chaveOuNulo = [](int chave) { return chave < 1 ? QVariant() : QVariant(chave); };
    // Text that cannot be read as a date yields Null. On the normal save path
    // VerificaCamposObrigatorios has already refused such text.
    const auto data = qrv::leDataHora(ui->edtDtVenda->text());
    sp.setValue("@dtVenda", data ? QVariant(*data) : QVariant());
    sp.setValue("@dsObservacoes", RetornaNulo(ui->edtObservacoes->text()));
    sp.setValue("@idContrato", chaveOuNulo(idContrato));
    sp.setValue("@idFilial", CbbChave(ui->cbbFilial));
    // Passed as it is, without the Null conversion, because the required-field check does not let
    // a value below 1 through.
    sp.setValue("@idPessoa", idPessoa);
    sp.setValue("@idLogradouro", idLogradouro);
    sp.setValue("@nnEndereco", RetornaNulo(uiComprador->edtNumero->text()));
    sp.setValue("@dsComplemento", RetornaNulo(uiComprador->edtComplemento->text()));
    sp.setValue("@dsPontoRef", RetornaNulo(uiComprador->edtPontoRef->text()));
    sp.setValue("@idFuncionario", chaveOuNulo(idFuncionario));
    sp.setValue("@flViaBoleto", ui->chkViaBoleto->isChecked());
    // Index 0 is the entry "-- O MESMO DA FILIAL --", a valid choice that is stored as Null rather
    // than as a bank key.
    sp.setValue("@idBanco", ui->cbbBanco->currentIndex() < 1 ? QVariant() : QVariant(CbbChave(ui->cbbBanco)));
    sp.setValue("@cdNFe", RetornaNulo(ui->edtNFe->Valor()));
    sp.setValue("@idParcelamento", chaveOuNulo(idParcelamento));
}

// Key and code go in as Null because a new sale has neither yet; SetKey reads the key back
// afterwards. The selling user is set here and not in PassaValores, so an update does not pass it.
void TfrmCadVenda::SetInsert() {
    SPI.setValue("@idVenda", QVariant());
    SPI.setValue("@cdVenda", QVariant());
    SPI.setValue("@idUsuarioVende", objLocal->idUsuario);
    PassaValores(SPI);
}

// Adds the key and the existing code to the shared values. The code is read back from its text
// field as a 64-bit number, the same width the search uses.
void TfrmCadVenda::SetUpdate() {
    SPU.setValue("@idVenda", ChaveID);
    SPU.setValue("@cdVenda", ui->edtcdVenda->text().trimmed().toLongLong());
    PassaValores(SPU);
}

void TfrmCadVenda::SetDelete() { SPD.setValue("@idVenda", ChaveID); }

// Takes the new key from the insert procedure's own parameter, so it holds a sale only after that
// procedure has run. It is read as 64 bits, like idVenda elsewhere.
void TfrmCadVenda::SetKey() { ChaveID = SPI.value("@idVenda").toLongLong(); }

void TfrmCadVenda::SetFields() {
    // Without a current row nothing is touched, so what the controls and key members already hold
    // stays in place.
    if (!VendaCarregada()) return;
    auto& c = *uiComprador;
    (QRY.isNull(QStringLiteral("idContrato")) ? c.rdbNao : c.rdbSim)->setChecked(true);
    // Called explicitly because setting a radio button that is already checked sends no signal. It
    // runs before the buyer's fields are filled, so the values of the row are the ones that
    // remain.
    rdgConcessionarioClick();
    ChaveID = QRY.asLargeInt(QStringLiteral("idVenda"));
    ui->edtcdVenda->setText(QRY.asString(QStringLiteral("cdVenda")));
    ui->edtObservacoes->setText(QRY.asString(QStringLiteral("dsObservacoes")));
    ui->cbbFilial->setCurrentIndex(RetornaIndexComboBox(ui->cbbFilial, QRY.asInteger(QStringLiteral("idFilial"))));
    // The employee is kept as a key in a member while the field shows only the name. The save
    // passes the member, so the two have to be set together.
    idFuncionario = QRY.asInteger(QStringLiteral("idFuncionario"));
    ui->edtFuncionario->setText(QRY.asString(QStringLiteral("nmFuncionario")).trimmed());
    ui->edtDtVenda->setText(QRY.asDate(QStringLiteral("dtVenda")).toString(QStringLiteral("dd/MM/yyyy")));
    ui->lblCadastradoPor->setText(QStringLiteral("Venda Cadastrada Por: ") + QRY.asString(QStringLiteral("PessoaVende")));
    c.edtNumero->setText(QRY.asString(QStringLiteral("nnEndereco")).trimmed());
    c.edtComplemento->setText(QRY.asString(QStringLiteral("dsComplemento")).trimmed());
    c.edtPontoRef->setText(QRY.asString(QStringLiteral("dsPontoRef")).trimmed());
    // May be the contract's street key, since the query falls back to the contract when the sale
    // has none. Saving then passes that key as the sale's own.
    idLogradouro = QRY.asInteger(QStringLiteral("idLogradouro"));
    ui->chkViaBoleto->setChecked(QRY.asFlag(QStringLiteral("flViaBoleto")));
    // A Null bank selects index 0, the counterpart of PassaValores sending Null for that entry.
    ui->cbbBanco->setCurrentIndex(QRY.isNull(QStringLiteral("idBanco"))
                                      ? 0
                                      : RetornaIndexComboBox(ui->cbbBanco, QRY.asInteger(QStringLiteral("idBanco"))));
    ui->edtNFe->SetValor(QRY.asInteger(QStringLiteral("cdNFe")));
    MostraStatus(QRY.asString(QStringLiteral("nmStatus")), QRY.asFlag(QStringLiteral("flAtivo")));
    MostraStatusAdimplencia(QRY.asString(QStringLiteral("nmStatusAdimplencia")), QRY.asString(QStringLiteral("cdCor")));
    c.edtContrato->setText(QRY.isNull(QStringLiteral("idContrato")) ? QString()
                                                                    : QRY.asString(QStringLiteral("cdContrato")).trimmed());
    // The buyer is the sale's own person or, failing that, the contract holder. With
    // idPessoaCompra Null and a contract held by person 57, idPessoa becomes 57, and the next save
    // passes 57 as the buyer.
    idPessoa = QRY.isNull(QStringLiteral("idPessoaCompra")) ? QRY.asInteger(QStringLiteral("idPessoa"))
                                                           : QRY.asInteger(QStringLiteral("idPessoaCompra"));
    idContrato = QRY.asInteger(QStringLiteral("idContrato"));
    // Chooses the page for a natural or a legal person. The CPF check on saving depends on which
    // of the two is in front.
    MostraPaginaDoComprador(QRY.asFlag(QStringLiteral("flPessoaFisica")));
    idParcelamento = QRY.asInteger(QStringLiteral("idParcelamento"));
    // Needs the street key read above, so it has to stay after that assignment.
    PosicionaLogradouro(idLogradouro);
}

void TfrmCadVenda::Foco() { ui->edtDtVenda->setFocus(); }

// The colour follows the active flag and not the name, so a renamed status keeps its colour: green
// when active, red otherwise.
void TfrmCadVenda::MostraStatus(const QString& nome, bool ativo) {
    ui->edtStatus->setText(nome.trimmed().toUpper());
    QPalette p = ui->edtStatus->palette();
    p.setColor(QPalette::Text, ativo ? QColor(Qt::darkGreen) : QColor(Qt::red));
    ui->edtStatus->setPalette(p);
}

void TfrmCadVenda::MostraStatusAdimplencia(const QString& nome, const QString& cor) {
    ui->edtStatusAdimplencia->setText(nome.trimmed().toUpper());
    QPalette p = ui->edtStatusAdimplencia->palette();
    // The colour comes as a name, either from the cdCor column or as a literal such as clSilver
    // for a new sale, and CorPeloNome turns it into a colour.
    p.setColor(QPalette::Text, qrv::contratos::CorPeloNome(cor));
    ui->edtStatusAdimplencia->setPalette(p);
}

// ---- New sale and save -------------------------------------------------------------------------------

void TfrmCadVenda::tbtIncluiClick() {
    TfrmCad_SPMestreDetalhe::tbtIncluiClick();
    // The base step can decline the new record; stopping here keeps the defaults below from
    // overwriting the sale on screen.
    if (NaoInclui) return;
    // Both status texts are for display only: PassaValores sends neither. After the save SetFields
    // replaces them with the stored ones.
    MostraStatus(QStringLiteral("ATIVO"), true);
    MostraStatusAdimplencia(QStringLiteral("NÃO EFETIVADO"), QStringLiteral("clSilver"));
    // These keys have no control of their own that would be cleared, so without the reset a new
    // sale would carry over the employee and the installment plan of the one shown before.
    idFuncionario = 0;
    idParcelamento = 0;
    ui->edtDtVenda->setFocus();
    // The proposed date comes from DataServidor, not from the date of the workstation.
    ui->edtDtVenda->setText(DataServidor().toString(QStringLiteral("dd/MM/yyyy")));
    ui->lblCadastradoPor->setText(QStringLiteral("Venda Cadastrada Por: ") + objLocal->Nome);
    rdgConcessionarioClick();
}

// Shows the message, then brings the page to the front before setting the focus, because a control
// on a hidden page cannot receive it. The result is false in all cases, so a check can return the
// call directly.
bool TfrmCadVenda::Recusa(QWidget* pagina, QWidget* campo, const QString& mensagem) {
    MSG_OK(mensagem, true);
    pgcDados->setCurrentWidget(pagina);
    campo->setFocus();
    return false;
}

// Goes through the sale's page first and the buyer's second and stops at the first failure, so the
// user gets one message at a time.
bool TfrmCadVenda::VerificaCamposObrigatorios() {
    auto& c = *uiComprador;
    QWidget* comprador = pgcDados->widget(1);
    if (!ValidaData(ui->edtDtVenda->text(), true))
        return Recusa(tbsPrincipal, ui->edtDtVenda, QStringLiteral("A data da Venda digitada é inválida!"));
    // Index 0 is the prompt and -1 means no choice, so both are refused.
    if (ui->cbbFilial->currentIndex() < 1)
        return Recusa(tbsPrincipal, ui->cbbFilial, QStringLiteral("ERRO: É obrigatório a Filial do Contrato."));
    if (idFuncionario < 1) return Recusa(tbsPrincipal, ui->edtFuncionario, QStringLiteral("Informe O Funcionário!"));
    if (c.rdbSim->isChecked()) {
        // The typed contract code is resolved to its key again on each save, so a code changed
        // since loading is not stored with the old key. A code below 1 gives idContrato 0, which
        // PassaValores sends as Null.
        const int codigo = c.edtContrato->Valor();
        idContrato = codigo < 1 ? 0
                                      : Volte(QStringLiteral("SELECT idContrato FROM qrvContrato WHERE cdContrato = :c"),
                                              QStringLiteral("idContrato"), {{QStringLiteral("c"), codigo}},
                                              0)
                                            .toInt();
        // Volte falls back to 0 when no row matches, so a typed 4321 without a contract is refused
        // here instead of being saved as a sale without one.
        if (codigo > 0 && idContrato < 1)
            return Recusa(comprador, c.edtContrato,
                          QStringLiteral("Não Foi Encontrado nenhum Contrato pelo Código Informado! Favor Verificar e "
                                         "informar novamente."));
    }
    if (idPessoa < 1) return Recusa(comprador, c.rdbSim, QStringLiteral("É obrigatório informar o Comprador!"));
    // Checked only while the natural person's page is in front, since a company has no CPF. The
    // text goes through RetornaNumeros first, so the check does not depend on the field's
    // punctuation.
    if (c.pgcComprador->currentWidget() == c.tbsPessoaFisica && !ValidaCPF(RetornaNumeros(c.edtCPF->text())))
        return Recusa(comprador, c.rdbSim, QStringLiteral("O CPF do Comprador é inválido! Informe o CPF."));
    // The street has to be chosen in the list; index 0 or no selection does not count as one.
    if (c.cmbLogradouro->currentIndex() < 1)
        return Recusa(comprador, c.cmbLogradouro,
                      QStringLiteral("ERRO: É obrigatório a escolha do Logradouro do endereço do Comprador."));
    return true;
}

// The checks also set idContrato, which PassaValores reads, so they have to run before the base
// window saves and not merely alongside it.
void TfrmCadVenda::tbtGravaClick() {
    if (!VerificaCamposObrigatorios()) return;
    TfrmCad_SPMestreDetalhe::tbtGravaClick();
    if (Op == TOperacao::b) SetFields();  // saved: the row as the database holds it
}

// ---- Lists of "Dados da Venda" -----------------------------------------------------------------------

void TfrmCadVenda::MontaFilial() {
    // The prompt sits at index 0, the position VerificaCamposObrigatorios refuses.
    MontaCbbDaConsulta(ui->cbbFilial,
                       QStringLiteral("SELECT idFilial, nmFilial FROM tbgFilial WHERE idRamoDeAtividade = 2 ORDER BY ") +
                           qrv::db::nameOrder(QStringLiteral("nmFilial")),
                       QStringLiteral("idFilial"), QStringLiteral("nmFilial"), QStringLiteral("-- ESCOLHA UMA FILIAL --"), 0);
}

void TfrmCadVenda::MontaBanco() {
    // Unlike the branch list, index 0 is an answer here and not a prompt: the sale uses the
    // branch's bank, and no check refuses it.
    MontaCbbDaConsulta(ui->cbbBanco,
                       QStringLiteral("SELECT idBanco, nmBanco FROM tbgBanco ORDER BY ") + qrv::db::nameOrder(QStringLiteral("nmBanco")),
                       QStringLiteral("idBanco"), QStringLiteral("nmBanco"), QStringLiteral("-- O MESMO DA FILIAL --"), 0);
}
