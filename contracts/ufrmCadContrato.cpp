// TfrmCadContrato: creation, show and close, rights, the list's columns, loading a contract into the
// controls (and emptying them when none is loaded), the toolbar (new, alter, delete, save) and the
// record's procedures.
#include "contracts/ufrmCadContrato.h"
#include "contracts/CoresDoStatus.h"

#include "ui_ufrmCadContrato.h"
#include "ui_ufrmCadContratoEnderecos.h"
#include "ui_ufrmCadContratoTitular.h"

#include "app/CadastrosAusentes.h"
#include "app/CatalogoDeOperacoes.h"
#include "app/GeralConsultas.h"
#include "app/GeralListas.h"
#include "app/Local.h"
#include "app/Mensagens.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/ChavesDoContrato.h"
#include "contracts/ListaDeContratos.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/ModeloConsulta.h"
#include "platform/ui/Tag.h"

#include <QCloseEvent>
#include <QColor>
#include <QComboBox>
#include <QLabel>
#include <QToolBar>
#include <QTreeWidget>

using qrv::registros::contratos::DadosDoContrato;
using qrv::registros::contratos::LeContrato;
using qrv::registros::contratos::PreencheParametros;

// Drives the contract window: it fills the combos, copies a saved contract into the controls,
// gathers the controls back into one DadosDoContrato and passes that to the insert and update
// procedures. Loading starts at SetFields, which takes the key from the current list row, rereads
// the record and hands it to MostraContrato, or empties the window through LimpaContrato. Saving
// starts at tbtGravaClick, which checks the gathered data and then runs GravaContrato with
// callbacks into this window. Keys without a combo to read them from, such as idPessoa, idJazigo
// and idStatus, live in members between load and save, so a member left stale would be written to
// the next contract saved.
QRV_REGISTRA_JANELA(TfrmCadContrato)
QRV_OPERACOES({{23236, "Cadastro de Contrato - Inclui"},
               {23237, "Cadastro de Contrato - Altera"},
               {23222, "Cadastro de Contrato - Exclui"},
               {23238, "Cadastro de Contrato - Lançar Faturas"},
               {23289, "Cadastro de Contrato - Ativar Contrato"},
               {23290, "Cadastro de Contrato - Cancelar Contrato"},
               {102031006, "Dependentes do Contrato - Incluir"},
               {102031007, "Dependentes do Contrato - Alterar"},
               {102031008, "Dependentes do Contrato - Excluir"},
               {102031009, "Dependentes do Contrato - Substituir"},
               {23301, "Cadastro de Contrato - Inserir Fatura de Jazigo"},
               {23230, "Cadastro de Contrato - Alterar Vencimento Faturas"},
               {23292, "Cadastro de Contrato - Cancelar Débito Automático"},
               {23293, "Cadastro de Contrato - Cancelar Recorrência"},
               {23299, "Cadastro de Contrato - Incluir parcelas no carnê"},
               {23255, "Cadastro de Contrato - Liberar Desconto Venda Jazigo / Vencimento Entrada"},
               {23256, "Cadastro de Contrato - Transferência de Concessão"},
               {23259, "Cadastro de Contrato - Migração (Plano 121)"},
               {23302, "Cadastro de Contrato - Liberar Lançamento Manutenção Sem Definição"},
               {23050, "Cadastro de Contrato - Imprimir Regulamento"},
               {23257, "Cadastro de Contrato - Termo de Transferência de Concessão"},
               {23258, "Cadastro de Contrato - Declaração de Concessão de Jazigo"}})

using namespace qrv::contratos;

TfrmCadContrato::TfrmCadContrato(QWidget* parent)
    : TfrmCad_SPMestreDetalhe(parent),
      ui(std::make_unique<Ui::FormContrato>()),
      uiTitular(std::make_unique<Ui::FormContratoTitular>()),
      uiEnderecos(std::make_unique<Ui::FormContratoEnderecos>()),
      qryPlano(DM->ADOConnection1) {
    // The rights, menus and signal connections further down reach into the controls of these
    // pages, so the pages have to be built before them.
    MontaDados(*ui);
    pgcDados->setTabText(0, QStringLiteral("Dados do Contrato"));
    AdicionaPagina(*uiTitular);
    AdicionaPagina(*uiEnderecos);
    MontaPaginasDeDetalhe();
    // FormCreate: the first page active, then the three master pages.
    pgcDados->setCurrentIndex(0);
    // Counts the page built by MontaDados plus the two added by AdicionaPagina; another master
    // page would need this number raised with it.
    QtdAbasFixas = 3;

    cmbLocalizaPor->addItems(ItensDeBusca());
    SPI.setProcedureName(QStringLiteral("SPIqrvContrato2"));
    SPU.setProcedureName(QStringLiteral("SPUqrvContrato2"));
    SPD.setProcedureName(QStringLiteral("SPDqrvContrato"));
    // The days go in ascending order with no blank entry first, so index = day - 1. Loading,
    // inserting and DadosDaTela all convert on that basis, and an extra entry at the top would
    // shift every due day by one.
    for (int dia = 1; dia <= 31; ++dia) ui->cbbVencimento->addItem(QString::number(dia));

    AplicaDireitos();
    MontaMenus();
    LigaStatusEImpressoes();
    LigaControles();
    LigaEnderecos();
    LigaDatas();
    // A search or refresh resets the grid's model, and one that finds nothing leaves the window
    // still showing the last contract. ListaRecarregada handles that case. The destructor undoes
    // this connection.
    connect(qrv::ui::modeloDaGrade(*dbg), &QAbstractItemModel::modelReset, this,
            qrv::guarded([this] { ListaRecarregada(); }));
    // Sized to show the three master pages whole.
    resize(960, 620);
}

TfrmCadContrato::~TfrmCadContrato() {
    // The grid's model outlives this part of the window: no reload may reach it while it is torn down.
    disconnect(qrv::ui::modeloDaGrade(*dbg), nullptr, this, nullptr);
}

// The three toolbar codes are the same insert, alter and delete codes registered in QRV_OPERACOES
// above, so the two places must change together. A holder's field and its button share one code,
// which keeps both ways into the same registration under the same right.
void TfrmCadContrato::AplicaDireitos() {
    qrv::ui::setTag(tbtInclui, 23236);
    qrv::ui::setTag(tbtAltera, 23237);
    qrv::ui::setTag(tbtExclui, 23222);
    qrv::ui::setTag(uiTitular->EdtPessoaFisica, 102022000);
    qrv::ui::setTag(uiTitular->BtnPessoaFisica, 102022000);
    qrv::ui::setTag(uiTitular->EdtPessoaJuridica, 102023000);
    qrv::ui::setTag(uiTitular->BtnPessoaJuridica, 102023000);
    qrv::ui::setTag(uiEnderecos->BtnLogradouroReside, 102014000);
    qrv::ui::setTag(uiEnderecos->BtnLogradouroCobra, 102014000);
}

void TfrmCadContrato::LigaControles() {
    connect(uiTitular->BtnPessoaFisica, &QAbstractButton::clicked, this, qrv::guarded([this] { EdtPessoaFisicaClick(); }));
    connect(uiTitular->BtnPessoaJuridica, &QAbstractButton::clicked, this,
            qrv::guarded([this] { EdtPessoaJuridicaClick(); }));
    // QComboBox emits activated when the user picks an entry, not when code sets the index, so
    // loading a contract does not rebuild the birth city list through this connection.
    connect(uiTitular->cbbEstadoNascimento, &QComboBox::activated, this, qrv::guarded([this] { MontaCidadeNascimento(0); }));
}

// ---- Show and close ----------------------------------------------------------------------------------

void TfrmCadContrato::FormShow() {
    TfrmCad_SPMestreDetalhe::FormShow();
    MontaTipoContrato();
    MontaFilial();
    MontaEstado();
    MontaCobrador();
    MontaPlanoManutencao();
    MontaBanco();
    MontaAdvogadoProcurador();
    // The state list comes before the city list because the cities are rebuilt from the chosen
    // state, as the connection in LigaControles does after each pick.
    MontaEstadoNascimento(0);
    MontaCidadeNascimento(0);
    MontaEstadoCivil();
    MontaProfissao();
    MontaReligiao();
    MontaTipoAposentadoria();
    MantemEmConstrucao();
}

// The page "Dependentes" is never shown, whatever layout the base gives the detail pages.
void TfrmCadContrato::OcultaDependentes() {
    // The page is looked up by object name. If it is not there, indexOf gives -1 and setTabVisible
    // does nothing.
    pgcDados->setTabVisible(pgcDados->indexOf(findChild<QWidget*>(QStringLiteral("tbsDependentes"))), false);
}

void TfrmCadContrato::MostraDados() {
    // The base call goes first because it may lay the pages out again; hiding before it could be
    // undone. Visualizacao keeps the same order.
    TfrmCad_SPMestreDetalhe::MostraDados();
    OcultaDependentes();
}

void TfrmCadContrato::Visualizacao() {
    TfrmCad_SPMestreDetalhe::Visualizacao();
    OcultaDependentes();
}

void TfrmCadContrato::closeEvent(QCloseEvent* event) {
    TfrmCad_SPMestreDetalhe::closeEvent(event);
    // A refused close leaves the window open, perhaps in the middle of an edit, and the snapshot
    // is still needed to describe the changes at save. It is dropped only once the close is
    // accepted.
    if (event->isAccepted()) ListaHistoricoAlteracao.clear();
}

// ---- The list ----------------------------------------------------------------------------------------

void TfrmCadContrato::SetVisible() {
    AdicionaColuna(QStringLiteral("cdContrato"), QStringLiteral("Cód. Contrato"), 80, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmPessoa"), QStringLiteral("Titular"), 190, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("ContratoPlano"), QStringLiteral("Cód. Contrato HALVERN"), 110, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("Jazigo"), QStringLiteral("Jazigo/Gaveta/Ossuário"), 220, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("TipoJazigo"), QStringLiteral("Tipo de Venda"), 120, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmStatus"), QStringLiteral("Status"), 120, dbg, TSemFormato);
    AdicionaColuna(QStringLiteral("nmLocal"), QStringLiteral("Local"), 120, dbg, TSemFormato);
}

// ---- The record's procedures -------------------------------------------------------------------------

void TfrmCadContrato::SetInsert() { PreencheParametros(SPI, DadosDaTela(), true, 0, objLocal->idUsuario); }

// The update passes the loaded key in ChaveID, while the insert passes 0 and true. Both call
// DadosDaTela again at that moment, so a value corrected earlier in the save reaches the procedure
// only if it was put back in a control or a member.
void TfrmCadContrato::SetUpdate() { PreencheParametros(SPU, DadosDaTela(), false, ChaveID, objLocal->idUsuario); }

void TfrmCadContrato::SetDelete() {
    SPD.setValue(QStringLiteral("@idContrato"), ChaveID);
    SPD.setValue(QStringLiteral("@idUsuario"), objLocal->idUsuario);
}

// Reads the new contract's key back from the insert procedure's parameter, so it is valid only
// after SPI has run. The ChaveGravada callback of the save then returns this ChaveID.
void TfrmCadContrato::SetKey() { ChaveID = SPI.asInteger(QStringLiteral("@idContrato")); }

void TfrmCadContrato::Foco() { ui->edtContratoAntigo->setFocus(); }

// Collects the screen into one record without changing anything. Values come from the controls,
// except the status, plan contract, plot and holder keys and the kind of holder, which come from
// members set by loading, inserting or the lookups. Dates are passed on as the text typed.
DadosDoContrato TfrmCadContrato::DadosDaTela() const {
    DadosDoContrato d;
    d.cdContrato = ui->EdtCdContrato->Valor();
    d.ContratoAntigo = ui->edtContratoAntigo->text();
    d.ContratoPlano = ui->edtContratoPlano->text();
    d.idContratoPlano = idContratoPlano;
    d.idTipoContrato = CbbChave(ui->cbbTipo);
    d.idLocal = CbbChave(ui->cbbLocal);
    d.idStatus = idStatus;
    d.idPlanoManutencao = CbbChave(ui->cbbPlano);
    d.idJazigo = idJazigo;
    d.idPessoa = idPessoa;
    d.flPessoaFisica = flPessoaFisica;
    // Keeps the digits alone, so the mask's punctuation is dropped: "111.222.333-44" becomes
    // "11122233344". The CNPJ below is only trimmed and keeps its punctuation.
    for (const QChar c : uiTitular->edtCPF->text())
        if (c.isDigit()) d.CPF += c;
    d.CNPJ = uiTitular->edtCNPJ->text().trimmed();
    d.nmPai = uiTitular->edtNmPai->text();
    d.nmMae = uiTitular->edtNmMae->text();
    d.idLogradouro = CbbChave(uiEnderecos->cmbLogradouroReside);
    d.nnEndereco = uiEnderecos->edtNumeroReside->text();
    d.dsComplementoEndereco = uiEnderecos->edtComplementoReside->text();
    d.dsPontoRefEndereco = uiEnderecos->edtPontoRefReside->text();
    d.flCobrarEmDomicilio = uiEnderecos->chkDomicilio->isChecked();
    d.idLogradouroCobranca = CbbChave(uiEnderecos->cmbLogradouroCobra);
    d.nnEnderecoCobranca = uiEnderecos->edtNumeroCobra->text();
    d.dsComplementoEnderecoCobranca = uiEnderecos->edtComplementoCobra->text();
    d.dsPontoRefEnderecoCobranca = uiEnderecos->edtPontoRefCobra->text();
    d.idCobrador = CbbChave(uiEnderecos->cbbCobrador);
    d.dtAquisicaoJazigo = ui->edtAquisicao->text();
    d.dtDefinicaoJazigo = ui->edtDefinicao->text();
    d.dtInicioManutencao = ui->edtInicio->text();
    d.dtCarencia = ui->edtCarencia->text();
    // Turns the index back into a day: index 9 is day 10. With nothing selected the index is -1,
    // which gives day 0.
    d.nnDiaVencimento = ui->cbbVencimento->currentIndex() + 1;
    d.flViaBoleto = ui->chkViaBoleto->isChecked();
    d.idBanco = CbbChave(ui->cbbBancoBoleto);
    d.flDescontoEmFolha = ui->chkDescontoFolha->isChecked();
    // isHidden tells whether the box itself was hidden. isVisible would also be false whenever
    // another page is in front, and the answer would then depend on the page the clerk saves from.
    d.DescontoEmFolhaVisivel = !ui->chkDescontoFolha->isHidden();
    d.flLancamentoAniversario = ui->chkTipoLancamento->isChecked();
    d.idAdvogadoProcurador = CbbChave(ui->cmbAdvogadoProcurador);
    return d;
}

// ---- Loading a contract ------------------------------------------------------------------------------

void TfrmCadContrato::MostraStatus(const QString& nome, bool ativo) {
    // The colour follows the active flag and not the status name, so any status that is not active
    // shows in red.
    PintaRotulo(ui->lblNmStatus, nome.trimmed().toUpper(), ativo ? QColor(0, 128, 0) : QColor(Qt::red));
}

void TfrmCadContrato::MostraStatusAdimplencia(const QString& nome, const QString& cor) {
    PintaRotulo(ui->lblNmStatusAdimplencia, nome.trimmed().toUpper(), CorPeloNome(cor));
}

void TfrmCadContrato::MostraVendedorDoJazigo() {
    // Takes the salesman of the contract's latest sale holding an item marked as a plot. The inner
    // join on the employee leaves out sales without a salesman, so if the newest sale has none, an
    // older sale's salesman is shown. The query filters by ChaveID, which must already hold the
    // contract being loaded.
    const QString nome = Volte(QStringLiteral("SELECT F.nmFuncionario FROM qrvVenda V "
                                              "JOIN qrvItemVenda IV ON IV.idVenda = V.idVenda "
                                              "JOIN qrvItem I ON I.idItem = IV.idItem AND I.flJazigo = 1 "
                                              "JOIN dbFolha.folFuncionario F ON F.idFuncionario = V.idFuncionario "
                                              "WHERE V.idContrato = :c ORDER BY V.dtVenda DESC LIMIT 1"),
                               QStringLiteral("nmFuncionario"), {{QStringLiteral("c"), ChaveID}})
                             .toString()
                             .trimmed();
    ui->lblNmVendedor->setText(nome);
    ui->lblVendedor->setVisible(!nome.isEmpty());
    ui->lblNmVendedor->setVisible(!nome.isEmpty());
}

void TfrmCadContrato::SetFields() {
    // Both failures end in the same empty window: no contract in the list, or a list row whose
    // record can no longer be read.
    if (!ContratoCarregado()) return LimpaContrato();
    // The record as it is saved; the list row brings only what the record does not hold.
    const int id = QRY.asInteger(QStringLiteral("idContrato"));
    const std::optional<DadosDoContrato> contrato = LeContrato(DM->ADOConnection1, id);
    if (!contrato) return LimpaContrato();
    // Set before MostraContrato, which reaches queries that filter by ChaveID, such as the one for
    // the salesman.
    ChaveID = id;
    const auto texto = [this](const char* c) { return QRY.asString(QLatin1String(c)).trimmed(); };
    ui->edtTipoJazigo->setText(texto("TipoJazigo"));
    ui->edtItemVenda->setText(texto("nmItem"));
    idEmpresa = QRY.asInteger(QStringLiteral("idEmpresa"));
    MostraStatus(texto("nmStatus"), QRY.asFlag(QStringLiteral("flAtivo")));
    MostraStatusAdimplencia(texto("nmStatusAdimplencia"), texto("cdCor"));
    MostraContrato(*contrato);
}

// Fills the window from the record in an order that matters: each list is rebuilt before its entry
// is selected, keys go into their members before the argument-less lookups run, and the snapshot
// is taken last.
void TfrmCadContrato::MostraContrato(const DadosDoContrato& d) {
    ui->EdtCdContrato->SetValor(d.cdContrato);
    ui->edtContratoAntigo->setText(d.ContratoAntigo);
    ui->edtContratoPlano->setText(d.ContratoPlano);
    idContratoPlano = d.idContratoPlano;
    idStatus = d.idStatus;
    // Remembered apart from the combo because the save passes it to the validation next to the
    // plan now chosen, so the two can be compared after the clerk changes the combo.
    idPlanoCarregado = d.idPlanoManutencao;
    // The plan list holds every plan outside an insert, so a deactivated plan still shows.
    MontaPlanoManutencao();
    ui->cbbLocal->setCurrentIndex(RetornaIndexComboBox(ui->cbbLocal, d.idLocal));
    ui->cbbTipo->setCurrentIndex(RetornaIndexComboBox(ui->cbbTipo, d.idTipoContrato));
    ui->cbbPlano->setCurrentIndex(RetornaIndexComboBox(ui->cbbPlano, idPlanoCarregado));
    ui->cbbBancoBoleto->setCurrentIndex(RetornaIndexComboBox(ui->cbbBancoBoleto, d.idBanco));

    uiEnderecos->edtNumeroReside->setText(d.nnEndereco);
    uiEnderecos->edtComplementoReside->setText(d.dsComplementoEndereco);
    uiEnderecos->edtNumeroCobra->setText(d.nnEnderecoCobranca);
    uiEnderecos->edtComplementoCobra->setText(d.dsComplementoEnderecoCobranca);
    idPessoa = d.idPessoa;
    idLogradouro = d.idLogradouro;
    uiTitular->edtNmPai->setText(d.nmPai);
    uiTitular->edtNmMae->setText(d.nmMae);
    ui->chkViaBoleto->setChecked(d.flViaBoleto);
    ui->chkTipoLancamento->setChecked(d.flLancamentoAniversario);
    uiEnderecos->edtPontoRefReside->setText(d.dsPontoRefEndereco);
    uiEnderecos->edtPontoRefCobra->setText(d.dsPontoRefEnderecoCobranca);
    ui->cmbAdvogadoProcurador->setCurrentIndex(RetornaIndexComboBox(ui->cmbAdvogadoProcurador, d.idAdvogadoProcurador));

    // Called by hand after the plan is selected. The payroll discount and the due day are set
    // after it, so the record's own values are the ones that remain.
    cbbPlanoChange();
    ui->chkDescontoFolha->setChecked(d.flDescontoEmFolha);
    MostraVendedorDoJazigo();
    // The reverse of the conversion in DadosDaTela: day 10 selects index 9. A day of 0 gives index
    // -1, which selects nothing and is read back as 0.
    ui->cbbVencimento->setCurrentIndex(d.nnDiaVencimento - 1);

    flPessoaFisica = d.flPessoaFisica;
    // A loaded contract shows one holder tab, 0 for a person or 1 for a company. An insert shows
    // both, since the kind of holder is not known yet.
    uiTitular->pgcTitular->setTabVisible(0, flPessoaFisica);
    uiTitular->pgcTitular->setTabVisible(1, !flPessoaFisica);
    if (flPessoaFisica)
        RetornaPessoaFisica();
    else
        RetornaPessoaJuridica();

    idJazigo = d.idJazigo;
    idLogradouroCobra = d.idLogradouroCobranca;
    ui->edtCarencia->setText(d.dtCarencia);
    ui->edtAquisicao->setText(d.dtAquisicaoJazigo);
    ui->edtDefinicao->setText(d.dtDefinicaoJazigo);
    ui->edtInicio->setText(d.dtInicioManutencao);

    RetornaLogradouroReside();
    // setChecked does not emit clicked, so the click handler is called directly to bring the
    // billing address in line with the box.
    uiEnderecos->chkDomicilio->setChecked(d.flCobrarEmDomicilio);
    chkDomicilioClick();
    // A key of 0 means no collector and goes straight to the first entry instead of being searched
    // for in the list.
    uiEnderecos->cbbCobrador->setCurrentIndex(
        d.idCobrador == 0 ? 0 : RetornaIndexComboBox(uiEnderecos->cbbCobrador, d.idCobrador));

    RetornaJazigo();
    MontaMensagensContrato();
    if (!d.ContratoPlano.isEmpty()) MontaMensagemPendenciaContratoObrim();
    edtCarenciaExit();
    // Must stay the last step: a control filled after the snapshot would look like a change made
    // by the clerk.
    NovaFotografia();
}

void TfrmCadContrato::LimpaContrato() {
    // Returns the window to the state of no contract. The keys are zeroed first, so the state and
    // city lists rebuilt further down start from 0 and not from the last contract's addresses.
    ChaveID = 0;
    idPessoa = idJazigo = idContratoPlano = idLogradouro = idLogradouroCobra = idStatus = idEmpresa = 0;
    idPlanoCarregado = idEstadoCivil = idProfissao = idCidadeNascimento = idReligiao = idTipoAposentadoria = 0;
    flPessoaFisica = flCarenciaServicoTotal = false;
    // Uses -1 because 0 is the value ChaveID now holds, and the two must not look like the same
    // contract.
    idContratoDasFaturas = -1;
    Limpa(tbsDados);
    // The lists and choices the last contract filled on the detail pages.
    for (QTreeWidget* lista : tbsDados->findChildren<QTreeWidget*>()) lista->clear();
    // These pointers and the counters below are tested because the control may not exist when the
    // window is cleared.
    for (QComboBox* escolha : {cmbVendaJazigo, cbbCarnes, cbbFalecido})
        if (escolha) escolha->clear();
    for (QLabel* contador : {lblCountFaturasJazigo, lblCountFaturasManutencao})
        if (contador) contador->setText(QStringLiteral("Qtd: 0"));
    ui->lblNmStatus->clear();
    ui->lblNmStatusAdimplencia->clear();
    ui->lblVendedor->hide();
    ui->lblNmVendedor->hide();
    MontaEstado();
    MontaCidade();
    MontaCidadeCobranca();
    MarcaDataDefinicao();
    // Drops the snapshot as well, so the values of the contract that left the screen are not
    // compared with the next one.
    ListaHistoricoAlteracao.clear();
}

void TfrmCadContrato::ListaRecarregada() {
    // During an insert, alter or delete the controls belong to that operation; clearing them
    // because the list was reloaded would lose what the clerk has typed.
    if (Op == TOperacao::i || Op == TOperacao::u || Op == TOperacao::d) return;
    const bool carregado = ContratoCarregado();
    if (!carregado) LimpaContrato();
    tbtAltera->setEnabled(carregado);
    tbtExclui->setEnabled(carregado);
}

void TfrmCadContrato::Operacao(TOperacao op) {
    TfrmCad_SPMestreDetalhe::Operacao(op);
    // The base call sets the buttons for the operation without looking at whether a contract is
    // loaded, so this correction has to follow it.
    if (!ContratoCarregado()) {
        tbtAltera->setEnabled(false);
        tbtExclui->setEnabled(false);
    }
}

void TfrmCadContrato::NovaFotografia() {
    // Emptied first so that the snapshot holds one set of values and no entries from an earlier
    // load.
    ListaHistoricoAlteracao.clear();
    objLocal->GravaInformacoesJanela(tbsDados, ListaHistoricoAlteracao);
}

// ---- Toolbar -----------------------------------------------------------------------------------------

void TfrmCadContrato::tbtIncluiClick() {
    TfrmCad_SPMestreDetalhe::tbtIncluiClick();
    // The base sets NaoInclui when the insert may not go on. Leaving here keeps the loaded
    // contract's keys, which the next lines would wipe.
    if (NaoInclui) return;
    idPessoa = idJazigo = idContratoPlano = idLogradouro = idLogradouroCobra = 0;
    // A new contract starts as active. The label set by MostraStatus below is display only; this
    // member is what DadosDaTela sends.
    idStatus = kStatusAtivo;
    idPlanoCarregado = 0;
    flPessoaFisica = false;
    // Both holder tabs are opened, because loading a contract may have hidden one of them.
    uiTitular->pgcTitular->setTabVisible(0, true);
    uiTitular->pgcTitular->setTabVisible(1, true);
    uiTitular->pgcTitular->setCurrentIndex(0);
    MontaPlanoManutencao();
    MontaEstado();
    MontaCidade();
    MontaCidadeCobranca();
    const QDate hoje = DataServidor().date();
    ui->edtAquisicao->setText(hoje.toString(QStringLiteral("dd/MM/yyyy")));
    ui->edtInicio->clear();
    MostraStatus(QStringLiteral("Ativo"), true);
    MostraStatusAdimplencia(QStringLiteral("Não Efetivado"), QStringLiteral("clSilver"));
    ui->edtTipoJazigo->setText(QStringLiteral("Não Definido"));
    ui->edtItemVenda->setText(QStringLiteral("Não Definido"));
    // On the 15th this selects index 14, which is day 15, so the due day starts as today's day of
    // the month.
    ui->cbbVencimento->setCurrentIndex(hoje.day() - 1);
    ui->lblVendedor->hide();
    ui->lblNmVendedor->hide();
    HabilitaCamposPessoa(false);
    cbbPlanoChange();
    MarcaDataDefinicao();
    // Marks the coming save as an insert. It stays set until GravaContrato succeeds or an alter
    // begins.
    opHistoricoInserindo = true;
    Foco();
    // A new installation has no contract types yet: the clerk learns where they are registered.
    qrv::app::AvisaCadastroAusente(Volte(QStringLiteral("SELECT COUNT(*) AS n FROM qrvTipoContrato"), QStringLiteral("n")).toInt(),
                                   qrv::app::CadastroAusente::TipoDeContrato);
}

void TfrmCadContrato::tbtAlteraClick() {
    if (!ExigeContrato()) return;
    TfrmCad_SPMestreDetalhe::tbtAlteraClick();
    // The flag changes only if the base let the alteration start; after a refusal the previous
    // operation's mark stands.
    if (!NaoAltera) opHistoricoInserindo = false;
}

void TfrmCadContrato::tbtExcluiClick() {
    if (!ExigeContrato()) return;
    // Asks the database for the status instead of trusting idStatus, which dates from when the
    // contract was loaded and may have changed since. The count is 1 for a cancelled contract and
    // 0 for any other, and 0 stops the deletion.
    const int cancelados =
        Volte(QStringLiteral("SELECT COUNT(*) AS Qtd FROM qrvContrato WHERE idStatus = :s AND idContrato = :c"),
              QStringLiteral("Qtd"), {{QStringLiteral("s"), kStatusCancelado}, {QStringLiteral("c"), ChaveID}})
            .toInt();
    if (cancelados == 0) {
        MSG_OK(QStringLiteral("Somente Contrato Cancelados podem Ser Excluídos"), true);
        return;
    }
    TfrmCad_SPMestreDetalhe::tbtExcluiClick();
}

void TfrmCadContrato::MostraRecusa(const RecusaDoContrato& recusa) {
    MSG_OK(recusa.mensagem, recusa.erro);
    // The main page is the default, and the cases for the holder and the addresses replace it. A
    // field without a case still shows the message and the main page, with no focus moved.
    QWidget* pagina = tbsPrincipal;
    QWidget* controle = nullptr;
    switch (recusa.campo) {
    case CampoDoContrato::Local: controle = ui->cbbLocal; break;
    case CampoDoContrato::Plano: controle = ui->cbbPlano; break;
    case CampoDoContrato::Aquisicao: controle = ui->edtAquisicao; break;
    case CampoDoContrato::Jazigo: controle = ui->btnJazigo; break;
    case CampoDoContrato::ContratoPlano: controle = ui->edtContratoPlano; break;
    case CampoDoContrato::Definicao: controle = ui->edtDefinicao; break;
    // A missing holder and a bad CPF open the same tab but differ in focus: the CPF goes to its
    // edit, while the holder goes to the search button.
    case CampoDoContrato::Titular:
    case CampoDoContrato::CPF:
        pagina = findChild<QWidget*>(QStringLiteral("tbsTitular"));
        uiTitular->pgcTitular->setCurrentWidget(uiTitular->tbsPessoaFisica);
        controle = recusa.campo == CampoDoContrato::CPF ? static_cast<QWidget*>(uiTitular->edtCPF)
                                                        : uiTitular->BtnPessoaFisica;
        break;
    case CampoDoContrato::CNPJ:
        pagina = findChild<QWidget*>(QStringLiteral("tbsTitular"));
        uiTitular->pgcTitular->setCurrentWidget(uiTitular->tbsPessoaJuridica);
        controle = uiTitular->BtnPessoaJuridica;
        break;
    case CampoDoContrato::Logradouro:
        pagina = findChild<QWidget*>(QStringLiteral("tsEndereco"));
        controle = uiEnderecos->cmbLogradouroReside;
        break;
    case CampoDoContrato::LogradouroCobranca:
        pagina = findChild<QWidget*>(QStringLiteral("tsEndereco"));
        controle = uiEnderecos->cmbLogradouroCobra;
        break;
    }
    // The page comes to the front before the focus is set, since a control on a hidden page cannot
    // take the focus at once.
    pgcDados->setCurrentWidget(pagina);
    if (controle) controle->setFocus();
}

void TfrmCadContrato::tbtGravaClick() {
    // Not const, because the validation may fill in idContratoPlano. That key has to be copied to
    // the member, as SetInsert and SetUpdate gather the screen anew and do not see this copy.
    DadosDoContrato dados = DadosDaTela();
    if (const auto recusa = VerificaCamposObrigatorios(DM->ADOConnection1, dados, Op == TOperacao::u, idPlanoCarregado)) {
        MostraRecusa(*recusa);
        return;
    }
    // The plan contract key resolved by the rules goes to the procedure.
    idContratoPlano = dados.idContratoPlano;
    // Read before the save starts, so the whole save works with one answer to whether this is an
    // insert.
    const bool inserindo = opHistoricoInserindo;
    // The steps are handed over as callbacks so that GravaContrato decides when each one runs. The
    // key in particular must be read late: for an insert, ChaveID is right only after SetKey has
    // taken it from the procedure.
    PassosDaGravacao passos;
    passos.AtualizaTitular = [this] { SetDadosPessoa(); };
    passos.DescricaoDasAlteracoes = [this] {
        return objLocal->MontaDescricaoAlteracao(tbsDados, true, true, ListaHistoricoAlteracao);
    };
    passos.GravaRegistro = [this] { return Grava(); };
    passos.ChaveGravada = [this] { return ChaveID; };
    passos.Recarrega = [this] { SetFields(); };
    // Cleared only on success. After a failed insert the mark remains, so a second try is still
    // recorded as an insert.
    if (GravaContrato(DM->ADOConnection1, passos, inserindo, objLocal->idUsuario)) opHistoricoInserindo = false;
}
