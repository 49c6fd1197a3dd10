/*
 * Collects what is needed to hand a contract over to another person or company and passes it to
 * GravaTransferencia. Choosing the new holder sets idPessoa and flPessoaFisica, clears the page of
 * the other kind, loads the record and reports contracts already held under the same document. The
 * residence lists form a cascade from state to city, district and street, whose last step sets
 * idLogradouro and the CEP. On saving, Dados gathers the widgets and members into one structure,
 * which is checked first and then written. flEmVida must be set before the window is shown, since
 * FormShow decides by it whether heirs are asked for.
 */
#include "contracts/ufrmTransferenciaConcessao.h"

#include "ui_ufrmTransferenciaConcessao.h"

#include "app/GeralListas.h"
#include "app/GeralValidacao.h"
#include "app/Mensagens.h"
#include "app/Sessao.h"
#include "app/uDM.h"
#include "app/windows/RegistroDeJanelas.h"
#include "contracts/ufrmEscolherPessoasContrato.h"
#include "platform/core/DocumentosBr.h"
#include "platform/core/ExceptionGuard.h"
#include "platform/ui/Dialogos.h"
#include "platform/ui/ItemComChave.h"
#include "records/tbgPessoa.h"
#include "registers/RegrasDePessoa.h"
#include "registers/Seletores.h"
#include "registers/ufrmCadLogradouro.h"
#include "registers/ufrmCadPessoaFisica.h"
#include "registers/ufrmCadPessoaJuridica.h"

#include <QKeyEvent>
#include <QLayout>
#include <QSignalBlocker>
#include <QToolBar>

QRV_REGISTRA_JANELA(TfrmTransferenciaConcessao)

using qrv::contratos::CampoDaTransferencia;
using qrv::registers::AbreSeletor;

namespace {

const QString kSemCidadeNascimento = QStringLiteral("-- NÃO DEFINIDA -");
const QString kSelecioneCidade = QStringLiteral("-- Selecione uma Cidade -");
const QString kSelecioneBairro = QStringLiteral("-- Selecione um Bairro -");
const QString kSelecioneLogradouro = QStringLiteral("-- Selecione um Logradouro -");
// Heading of the street list once a district is chosen; kSelecioneLogradouro is used while there
// is none.
const QString kSelecioneLogradouroDoBairro = QStringLiteral("-- Selecione um logradouro -");

// Lists in the order a Brazilian reader expects: accents and case set aside.
QString ordemDe(const QString& coluna) { return QStringLiteral("fnSemAcento(%1), %1").arg(coluna); }

}  // namespace

// qryLista is one query shared by the methods that fill the lists, so each of them clears it
// before setting its own SQL. A method that calls the next one must have finished with qryLista by
// then.
TfrmTransferenciaConcessao::TfrmTransferenciaConcessao(QWidget* parent)
    : TfrmSimples(parent), ui(std::make_unique<Ui::TfrmTransferenciaConcessao>()), qryLista(DM->ADOConnection1) {
    ui->setupUi(this);
    pgcTitular = ui->pgcTitular;
    EdtPessoaFisica = ui->EdtPessoaFisica;
    btnPessoaFisica = ui->btnPessoaFisica;
    EdtDtNascimento = ui->EdtDtNascimento;
    EdtDtFalecimento = ui->EdtDtFalecimento;
    EdtApelido = ui->EdtApelido;
    EdtCPF = ui->EdtCPF;
    EdtRG = ui->EdtRG;
    cbbFlMasculino = ui->cbbFlMasculino;
    cbbEstadoCivil = ui->cbbEstadoCivil;
    cbbEstadoNascimento = ui->cbbEstadoNascimento;
    cbbCidadeNascimento = ui->cbbCidadeNascimento;
    EdtCdTelefones_PF = ui->EdtCdTelefones_PF;
    cbbReligiao = ui->cbbReligiao;
    cbbProfissao = ui->cbbProfissao;
    EdtDsEmail_PF = ui->EdtDsEmail_PF;
    edtnmPai = ui->edtnmPai;
    edtnmMae = ui->edtnmMae;
    medtFoneSMS = ui->medtFoneSMS;
    cbbTipoAposentadoria = ui->cbbTipoAposentadoria;
    EdtPessoaJuridica = ui->EdtPessoaJuridica;
    btnPessoaJuridica = ui->btnPessoaJuridica;
    EdtRazaoSocial = ui->EdtRazaoSocial;
    EdtCNPJ = ui->EdtCNPJ;
    EdtCNPJ->setInputMask(qrv::mascaraCNPJ());
    EdtCdTelefones_PJ = ui->EdtCdTelefones_PJ;
    EdtDsEmail_PJ = ui->EdtDsEmail_PJ;
    cmbEstadoReside = ui->cmbEstadoReside;
    cmbCidadeReside = ui->cmbCidadeReside;
    cmbBairroReside = ui->cmbBairroReside;
    EdtCepReside = ui->EdtCepReside;
    cmbLogradouroReside = ui->cmbLogradouroReside;
    BtnLogradouroReside = ui->BtnLogradouroReside;
    EdtNnReside = ui->EdtNnReside;
    EdtDsComplementoReside = ui->EdtDsComplementoReside;
    edtPontoReferencia = ui->edtPontoReferencia;
    pnlHerdeiros = ui->pnlHerdeiros;
    edtHerdeiro = ui->edtHerdeiro;
    edtCPFHerdeiro = ui->edtCPFHerdeiro;
    edtRGHerdeiro = ui->edtRGHerdeiro;
    cbbParentesco = ui->cbbParentesco;
    btnAdd = ui->btnAdd;
    lsvLista = ui->lsvLista;
    btnCancelar = ui->btnCancelar;
    btnGravar = ui->btnGravar;

    const int larguras[] = {300, 90, 100, 250};
    for (int i = 0; i < 4; ++i) lsvLista->setColumnWidth(i, larguras[i]);
    // Sends the key and focus events of the heirs list through eventFilter, which handles Delete
    // and the first selection.
    lsvLista->installEventFilter(this);

    connect(btnPessoaFisica, &QToolButton::clicked, this, qrv::guarded([this] { btnPessoaFisicaClick(); }));
    connect(btnPessoaJuridica, &QToolButton::clicked, this, qrv::guarded([this] { btnPessoaJuridicaClick(); }));
    connect(BtnLogradouroReside, &QToolButton::clicked, this, qrv::guarded([this] { BtnLogradouroResideClick(); }));
    // QComboBox emits activated only when the user picks an entry, not when code calls
    // setCurrentIndex. Code that selects an entry must therefore call the matching handler itself,
    // as RetornaLogradouro does.
    connect(cbbEstadoNascimento, &QComboBox::activated, this, qrv::guarded([this] { MontaCidadeNascimento(0); }));
    connect(cmbEstadoReside, &QComboBox::activated, this, qrv::guarded([this] { cmbEstadoResideChange(); }));
    connect(cmbCidadeReside, &QComboBox::activated, this, qrv::guarded([this] { cmbCidadeResideChange(); }));
    connect(cmbBairroReside, &QComboBox::activated, this, qrv::guarded([this] { cmbBairroResideChange(); }));
    connect(cmbLogradouroReside, &QComboBox::activated, this, qrv::guarded([this] { cmbLogradouroResideChange(); }));
    connect(btnAdd, &QPushButton::clicked, this, qrv::guarded([this] { btnAddClick(); }));
    connect(btnGravar, &QPushButton::clicked, this, qrv::guarded([this] { btnGravarClick(); }));
    connect(btnCancelar, &QPushButton::clicked, this, qrv::guarded([this] { close(); }));
}

// The unique_ptr to the Ui class can only be destroyed where that class is complete, which is in
// this unit.
TfrmTransferenciaConcessao::~TfrmTransferenciaConcessao() = default;

void TfrmTransferenciaConcessao::FormShow() {
    TfrmSimples::FormShow();
    // The state lists come first because the city queries read their selected key.
    MontaEstadoReside();
    MontaEstadoNascimento(0);
    MontaCidadeNascimento(0);
    // Runs the residence cascade once, so that the city, district and street lists have their
    // headings before the user touches the state.
    cmbEstadoResideChange();
    // Heirs are collected only when flEmVida is false, so the relationship list is loaded just for
    // that case. Otherwise the panel is hidden, and the isHidden test keeps a later show from
    // resizing the window again.
    if (!flEmVida) {
        MontaParentesco();
    } else if (!pnlHerdeiros->isHidden()) {
        // Without heirs the window is shorter by their panel.
        pnlHerdeiros->hide();
        // The layout is recalculated first so that sizeHint no longer counts the hidden panel;
        // only the height changes.
        layout()->activate();
        resize(width(), sizeHint().height());
    }
}

// ---- Choosing the new holder -----------------------------------------------------------------------

void TfrmTransferenciaConcessao::btnPessoaFisicaClick() {
    // Without a plan contract the person comes from the general register; with one, from the
    // selection window that receives ContratoPlano and Contrato. Both paths refuse a person with a
    // date of death before idPessoa is assigned, so a cancelled or refused choice leaves the
    // earlier holder in place.
    if (idContratoPlano <= 0) {
        std::unique_ptr<TfrmCadPessoaFisica> janela;
        const int r = AbreSeletor<TfrmCadPessoaFisica>(*this, false, [](TfrmCadPessoaFisica& p) {
            p.Inclui = true;
            p.IncluiTitular = false;
        }, janela);
        if (r != qrv::ui::mrOk) return;
        // Tests just the two characters of the day, so the separators of an empty date such as "
        // /  /    " do not count as a date.
        if (!janela->EdtDtFalecimento->displayText().left(2).trimmed().isEmpty()) {
            MSG_OK(QStringLiteral("Pessoa escolhida é falecida. Não é possível alterar."), true);
            return;
        }
        // AbreSeletor hands the window back through janela, which keeps it alive after closing so
        // that the chosen key can still be read.
        idPessoa = static_cast<int>(janela->ChaveEscolhida());
    } else {
        TfrmEscolherPessoasContrato janela;
        janela.ContratoObrim = ContratoPlano;
        janela.ContratoQuorvanel = Contrato;
        if (qrv::ui::dialogos().executaModal(janela) != qrv::ui::mrOk) return;
        if (!janela.qry.isNull(QStringLiteral("dtFalecimento"))) {
            MSG_OK(QStringLiteral("Pessoa Escolhida é Falecida. Não é Possível Alterar."), true);
            return;
        }
        idPessoa = janela.idPessoa;
    }
    // The flag is set together with idPessoa because Dados and Foca use it to decide which page
    // the holder's data is on.
    flPessoaFisica = true;
    LimpaPagina(false);
    RetornaPessoaFisica();
    VerificaContratosVinculados();
}

void TfrmTransferenciaConcessao::btnPessoaJuridicaClick() {
    std::unique_ptr<TfrmCadPessoaJuridica> janela;
    const int r = AbreSeletor<TfrmCadPessoaJuridica>(*this, false, [](TfrmCadPessoaJuridica& p) { p.Inclui = false; }, janela);
    if (r != qrv::ui::mrOk) return;
    idPessoa = static_cast<int>(janela->ChaveEscolhida());
    flPessoaFisica = false;
    // Clearing the individual's page also empties the CPF. VerificaContratosVinculados prefers the
    // CPF whenever it is filled, so a leftover one would make it search for the former person
    // instead of this company.
    LimpaPagina(true);
    RetornaPessoaJuridica();
    VerificaContratosVinculados();
}

// The parameter names the page to clear, and the other page is shown: true empties the
// individual's fields and goes to index 1, the company page; false does the reverse.
void TfrmTransferenciaConcessao::LimpaPagina(bool fisica) {
    const QList<QLineEdit*> edits =
        fisica ? QList<QLineEdit*>{EdtPessoaFisica, EdtDtNascimento, EdtApelido, EdtCPF, EdtRG, EdtCdTelefones_PF, EdtDsEmail_PF,
                                   edtnmPai, edtnmMae, medtFoneSMS}
               : QList<QLineEdit*>{EdtPessoaJuridica, EdtRazaoSocial, EdtCNPJ, EdtCdTelefones_PJ, EdtDsEmail_PJ};
    for (QLineEdit* e : edits) e->clear();
    pgcTitular->setCurrentIndex(fisica ? 1 : 0);
}

void TfrmTransferenciaConcessao::RetornaPessoaFisica() {
    const auto p = qrv::registros::pessoas::LePessoa(DM->ADOConnection1, idPessoa);
    // When the record is not found the fields keep their contents and idPessoa keeps the chosen
    // key.
    if (!p) return;
    EdtPessoaFisica->setText(p->nmPessoa);
    EdtCPF->setText(p->cdCPF);
    EdtRG->setText(p->cdRG);
    EdtApelido->setText(p->dsApelido);
    EdtDsEmail_PF->setText(p->dsEmail);
    EdtCdTelefones_PF->setText(p->cdTelefones);
    medtFoneSMS->setText(p->cdFoneSMS);
    // These keys go into members first, because RetornaCidadeNascimento and the MontaReferencia
    // calls below use them to select the entries of their lists.
    idEstadoCivil = p->idEstadoCivil;
    idCidadeNascimento = p->idCidadeNascimento;
    idReligiao = p->idReligiao;
    idProfissao = p->idProfissao;
    // Index 0 means male and index 1 female; Dados reads it back by the same rule, so the order of
    // the entries matters.
    cbbFlMasculino->setCurrentIndex(p->flMasculino ? 0 : 1);
    EdtDtNascimento->setText(p->dtNascimento.isEmpty() ? qrv::registers::DataParaCampo({}) : p->dtNascimento);
    RetornaCidadeNascimento();
    MontaReferencia(cbbEstadoCivil, QStringLiteral("tbgEstadoCivil"), QStringLiteral("idEstadoCivil"),
                    QStringLiteral("dsEstadoCivil"), idEstadoCivil);
    MontaReferencia(cbbProfissao, QStringLiteral("tbgProfissao"), QStringLiteral("idProfissao"),
                    QStringLiteral("nmProfissao"), idProfissao);
    MontaReferencia(cbbReligiao, QStringLiteral("tbgReligiao"), QStringLiteral("idReligiao"), QStringLiteral("nmReligiao"),
                    idReligiao);
    pgcTitular->setCurrentIndex(0);
}

void TfrmTransferenciaConcessao::RetornaPessoaJuridica() {
    const auto p = qrv::registros::pessoas::LePessoa(DM->ADOConnection1, idPessoa);
    if (!p) return;
    EdtPessoaJuridica->setText(p->nmPessoa);
    EdtRazaoSocial->setText(p->nmRazaoSocial);
    EdtCNPJ->setText(p->cdCNPJ);
    EdtDsEmail_PJ->setText(p->dsEmail);
    EdtCdTelefones_PJ->setText(p->cdTelefones);
    pgcTitular->setCurrentIndex(1);
}

void TfrmTransferenciaConcessao::VerificaContratosVinculados() {
    const QString cpf = RetornaNumeros(EdtCPF->text());
    const QString cnpj = RetornaCNPJ(EdtCNPJ->text());
    // With neither document there is nothing to compare, and no notice is shown.
    if (cpf.isEmpty() && cnpj.isEmpty()) return;
    qrv::db::Query q(DM->ADOConnection1);
    // The search goes by document and not by idPessoa, so it also finds contracts whose holder is
    // another record with the same number. The CPF takes precedence over the CNPJ.
    if (!cpf.isEmpty())
        q.setSql(QStringLiteral("SELECT C.cdContrato FROM qrvContrato C JOIN tbgPessoaFisica PF ON PF.idPessoa = C.idPessoa "
                                "WHERE PF.cdCPF = :doc ORDER BY C.cdContrato"));
    else
        q.setSql(QStringLiteral("SELECT C.cdContrato FROM qrvContrato C JOIN tbgPessoaJuridica PJ ON PJ.idPessoa = C.idPessoa "
                                "WHERE PJ.cdCNPJ = :doc ORDER BY C.cdContrato"));
    q.bind(QStringLiteral("doc"), cpf.isEmpty() ? cnpj : cpf).open();
    if (q.isEmpty()) return;
    QString texto = QStringLiteral("ATENÇÃO: \n") +
                    (cpf.isEmpty() ? QStringLiteral("Este CNPJ está vinculado ao(s) seguinte(s) contrato(s):")
                                   : QStringLiteral("Este CPF está vinculado ao(s) seguinte(s) contrato(s):")) +
                    QStringLiteral("\n");
    for (; !q.eof(); q.next()) texto += q.asString(QStringLiteral("cdContrato")).trimmed() + QStringLiteral(" - Titular\n");
    // This only informs: the new holder stays chosen whatever contracts are listed.
    MSG_OK(texto, false);
}

// ---- Lists ---------------------------------------------------------------------------------------------

void TfrmTransferenciaConcessao::MontaReferencia(QComboBox* cbb, const QString& tabela, const QString& campoChave,
                                                 const QString& campoTexto, int chave) {
    // Fills a list from a plain key-and-text table. Table and column names cannot be bound as
    // parameters, so they are inserted into the SQL and must be fixed names from the code, never
    // typed text. For professions it gives SELECT idProfissao, nmProfissao FROM tbgProfissao ORDER
    // BY fnSemAcento(nmProfissao), nmProfissao.
    qryLista.clear();
    qryLista.setSql(QStringLiteral("SELECT %1, %2 FROM %3 ORDER BY %4").arg(campoChave, campoTexto, tabela, ordemDe(campoTexto)));
    MontaCbb(QString(), campoChave, campoTexto, cbb, qryLista, true);
    // The empty first entry is "none": choosing it saves no key.
    const QSignalBlocker bloqueio(cbb);
    cbb->insertItem(0, QString(), 0);
    // The index is looked up after the empty entry is inserted, since that entry moves the others
    // down by one: what was at index 0 is now at 1. A key of 0 or less selects the empty entry.
    cbb->setCurrentIndex(chave > 0 ? RetornaIndexComboBox(cbb, chave) : 0);
}

void TfrmTransferenciaConcessao::MontaEstadoNascimento(int idEstado) {
    qryLista.clear();
    qryLista.setSql(QStringLiteral("SELECT idEstado, sgEstado FROM tbgEstado ORDER BY sgEstado"));
    MontaCbb(QStringLiteral("-UF-"), QStringLiteral("idEstado"), QStringLiteral("sgEstado"), cbbEstadoNascimento, qryLista, true);
    // Callers pass 0 when there is no state to select.
    cbbEstadoNascimento->setCurrentIndex(RetornaIndexComboBox(cbbEstadoNascimento, idEstado));
}

void TfrmTransferenciaConcessao::MontaCidadeNascimento(int idCidade) {
    // The heading stays first whatever the state, so a city is never chosen without the user.
    qryLista.clear();
    qryLista.setSql(QStringLiteral("SELECT idCidade, nmCidade FROM tbgCidade WHERE idEstado = :e ORDER BY ") +
                    ordemDe(QStringLiteral("nmCidade")));
    // The filter is the state selected at this moment, so MontaEstadoNascimento has to run, and
    // select its entry, before this method.
    qryLista.bind(QStringLiteral("e"), CbbChave(cbbEstadoNascimento));
    MontaCbb(kSemCidadeNascimento, QStringLiteral("idCidade"), QStringLiteral("nmCidade"), cbbCidadeNascimento, qryLista, true);
    cbbCidadeNascimento->setCurrentIndex(idCidade > 0 ? RetornaIndexComboBox(cbbCidadeNascimento, idCidade) : 0);
}

void TfrmTransferenciaConcessao::RetornaCidadeNascimento() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT E.idEstado FROM tbgEstado E JOIN tbgCidade C ON C.idEstado = E.idEstado WHERE C.idCidade = :c"));
    // Only the city is kept with the person, so its state is looked up here; a city that is not
    // found, or none at all, gives state 0.
    q.bind(QStringLiteral("c"), idCidadeNascimento).open();
    // State before city: the city list is filtered by the selected state, and the person's city
    // can only be found in it afterwards.
    MontaEstadoNascimento(q.isEmpty() ? 0 : q.asInteger(QStringLiteral("idEstado")));
    MontaCidadeNascimento(idCidadeNascimento);
}

void TfrmTransferenciaConcessao::MontaParentesco() {
    qryLista.clear();
    qryLista.setSql(QStringLiteral("SELECT idParentesco, dsParentesco FROM tbgParentesco ORDER BY ") +
                    ordemDe(QStringLiteral("dsParentesco")));
    // The heading takes index 0, the entry btnAddClick goes back to after each heir.
    MontaCbb(QStringLiteral("--ESCOLHA UM PARENSTESCO"), QStringLiteral("idParentesco"), QStringLiteral("dsParentesco"),
             cbbParentesco, qryLista, true);
}

// Fills the states only; FormShow starts the cascade below separately.
void TfrmTransferenciaConcessao::MontaEstadoReside() {
    qryLista.clear();
    qryLista.setSql(QStringLiteral("SELECT idEstado, sgEstado FROM tbgEstado ORDER BY sgEstado"));
    MontaCbb(QStringLiteral("-UF"), QStringLiteral("idEstado"), QStringLiteral("sgEstado"), cmbEstadoReside, qryLista, true);
}

// First step of the residence cascade. Each step refills the list below it and then calls the next
// handler, even when nothing was chosen, so that after a change of state no district or street of
// the former one remains.
void TfrmTransferenciaConcessao::cmbEstadoResideChange() {
    const int estado = CbbChave(cmbEstadoReside);
    qryLista.clear();
    qryLista.setSql(QStringLiteral("SELECT idCidade, nmCidade FROM tbgCidade WHERE idEstado = :e ORDER BY ") +
                    ordemDe(QStringLiteral("nmCidade")));
    qryLista.bind(QStringLiteral("e"), estado);
    MontaCbb(kSelecioneCidade, QStringLiteral("idCidade"), QStringLiteral("nmCidade"), cmbCidadeReside, qryLista, true);
    cmbCidadeResideChange();
}

void TfrmTransferenciaConcessao::cmbCidadeResideChange() {
    qryLista.clear();
    qryLista.setSql(QStringLiteral("SELECT idBairro, nmBairro FROM tbgBairro WHERE idCidade = :c ORDER BY ") +
                    ordemDe(QStringLiteral("nmBairro")));
    // The key is read after cmbCidadeReside has been refilled by the step above, so it belongs to
    // the new state.
    qryLista.bind(QStringLiteral("c"), CbbChave(cmbCidadeReside));
    MontaCbb(kSelecioneBairro, QStringLiteral("idBairro"), QStringLiteral("nmBairro"), cmbBairroReside, qryLista, true);
    cmbBairroResideChange();
}

void TfrmTransferenciaConcessao::cmbBairroResideChange() {
    const int bairro = CbbChave(cmbBairroReside);
    qryLista.clear();
    qryLista.setSql(QStringLiteral("SELECT idLogradouro, nmLogradouro FROM tbgLogradouro WHERE idBairro = :b ORDER BY ") +
                    ordemDe(QStringLiteral("nmLogradouro")));
    qryLista.bind(QStringLiteral("b"), bairro);
    // The heading depends on whether a district is selected: a key above 0 invites the choice of a
    // street of that district, otherwise the general wording is used.
    MontaCbb(bairro > 0 ? kSelecioneLogradouroDoBairro : kSelecioneLogradouro, QStringLiteral("idLogradouro"),
             QStringLiteral("nmLogradouro"), cmbLogradouroReside, qryLista, true);
    cmbLogradouroResideChange();
}

void TfrmTransferenciaConcessao::cmbLogradouroResideChange() {
    // Last step of the cascade. A negative key becomes 0, so that idLogradouro is 0 when no street
    // is chosen: -1 gives 0, 37 stays 37. Every run of the cascade overwrites this member, which
    // Dados later passes on.
    idLogradouro = std::max(CbbChave(cmbLogradouroReside), 0);
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT cdCEP FROM tbgLogradouro WHERE idLogradouro = :l"));
    q.bind(QStringLiteral("l"), idLogradouro).open();
    // A street that is not found clears the CEP, so the code of the former street does not stay on
    // screen.
    EdtCepReside->setText(q.isEmpty() ? QString() : q.asString(QStringLiteral("cdCEP")).trimmed());
}

void TfrmTransferenciaConcessao::BtnLogradouroResideClick() {
    std::unique_ptr<TfrmCadLogradouro> janela;
    const int r = AbreSeletor<TfrmCadLogradouro>(*this, false, [](TfrmCadLogradouro& l) { l.ToolBar1->hide(); }, janela);
    if (r != qrv::ui::mrOk) return;
    idLogradouro = static_cast<int>(janela->ChaveEscolhida());
    RetornaLogradouro();
    EdtNnReside->setFocus();
}

void TfrmTransferenciaConcessao::RetornaLogradouro() {
    qrv::db::Query q(DM->ADOConnection1);
    q.setSql(QStringLiteral("SELECT cdCEP, idBairro, idCidade, idEstado FROM vwEndereco WHERE idLogradouro = :l"));
    q.bind(QStringLiteral("l"), idLogradouro).open();
    // A street missing from the view leaves the lists as they are.
    if (q.isEmpty()) return;
    // Selects an entry without emitting signals; the handlers are called explicitly, so each runs
    // once and in a known order.
    const auto seleciona = [](QComboBox* cbb, int chave) {
        const QSignalBlocker bloqueio(cbb);
        cbb->setCurrentIndex(RetornaIndexComboBox(cbb, chave));
    };
    // Goes from the widest level to the narrowest, since each handler fills the list in which the
    // next key is looked up. Selecting the city before cmbEstadoResideChange would search the
    // cities of the former state.
    seleciona(cmbEstadoReside, q.asInteger(QStringLiteral("idEstado")));
    cmbEstadoResideChange();
    seleciona(cmbCidadeReside, q.asInteger(QStringLiteral("idCidade")));
    cmbCidadeResideChange();
    seleciona(cmbBairroReside, q.asInteger(QStringLiteral("idBairro")));
    cmbBairroResideChange();
    seleciona(cmbLogradouroReside, idLogradouro);
    cmbLogradouroResideChange();
    // Each handler above also ends by writing the CEP field, so the value from the view is put in
    // last.
    EdtCepReside->setText(q.asString(QStringLiteral("cdCEP")).trimmed());
}

// ---- Heirs ---------------------------------------------------------------------------------------------

void TfrmTransferenciaConcessao::btnAddClick() {
    // Built from the fields before any check, so that VerificaHerdeiro judges the same values that
    // go into the row.
    qrv::contratos::HerdeiroDaTransferencia h{edtHerdeiro->text().trimmed(), RetornaNumeros(edtCPFHerdeiro->text()),
                                              edtRGHerdeiro->text().trimmed(), CbbChave(cbbParentesco),
                                              cbbParentesco->currentText()};
    // A refusal carries its message, whether it is an error, and the field to return to. Nothing
    // is added then, and the typed text stays for correction.
    if (const auto recusa = qrv::contratos::VerificaHerdeiro(h)) {
        MSG_OK(recusa->mensagem, recusa->erro);
        Foca(recusa->campo);
        return;
    }
    // Dados reads these columns back by position: name, CPF, RG, relationship. The key of the
    // relationship travels in column 3 under kPapelDaChave, so a change of order or role must be
    // made in both places.
    auto* linha = new QTreeWidgetItem(QStringList{h.nome, h.cpf, h.rg, h.parentesco});
    linha->setData(3, qrv::ui::kPapelDaChave, h.idParentesco);
    lsvLista->addTopLevelItem(linha);
    edtHerdeiro->clear();
    edtCPFHerdeiro->clear();
    edtRGHerdeiro->clear();
    cbbParentesco->setCurrentIndex(0);
    edtHerdeiro->setFocus();
}

void TfrmTransferenciaConcessao::RemoveHerdeiro() {
    QTreeWidgetItem* linha = lsvLista->currentItem();
    // Being the current item is not enough; the row must also be selected, so that Delete never
    // removes one that is not highlighted.
    if (!linha || !linha->isSelected()) {
        MSG_OK(QStringLiteral("Selecione o Herdeiro que Deseja Remover!"), false);
        return;
    }
    // Deleting a QTreeWidgetItem also takes it out of its tree. The heirs exist only as rows until
    // the transfer is saved, so nothing else has to be undone.
    delete linha;
}

bool TfrmTransferenciaConcessao::eventFilter(QObject* obj, QEvent* event) {
    if (obj == lsvLista && event->type() == QEvent::KeyPress &&
        static_cast<QKeyEvent*>(event)->key() == Qt::Key_Delete) {
        // Returning true consumes the key, so the tree does not process Delete as well. The
        // removal is guarded here because it is called from an event and not from one of the
        // guarded connections.
        qrv::runGuarded([this] { RemoveHerdeiro(); });
        return true;
    }
    // When focus enters a list with rows but no selection, the first row is selected, which gives
    // Delete a target. The event is not consumed and goes on to the base class.
    if (obj == lsvLista && event->type() == QEvent::FocusIn && lsvLista->topLevelItemCount() > 0 &&
        lsvLista->selectedItems().isEmpty()) {
        lsvLista->setCurrentItem(lsvLista->topLevelItem(0));
        lsvLista->topLevelItem(0)->setSelected(true);
    }
    return TfrmSimples::eventFilter(obj, event);
}

// ---- Save ----------------------------------------------------------------------------------------------

qrv::contratos::DadosDaTransferencia TfrmTransferenciaConcessao::Dados() const {
    // Takes a fresh snapshot of widgets and members without changing anything. It is called once
    // for the check and again for the write, so both see what is on screen at that moment.
    qrv::contratos::DadosDaTransferencia d;
    d.idContrato = idContrato;
    d.idPessoaAnterior = idPessoaAnterior;
    d.idLogradouroAnterior = idLogradouroAnterior;
    d.nnEnderecoAnterior = nnEnderecoAnterior;
    d.flEmVida = flEmVida;
    d.idPessoa = idPessoa;
    d.flPessoaFisica = flPessoaFisica;
    // Name, telephones and e-mail exist on both pages and are taken from the one of the current
    // kind. The fields below are read for either kind; the page of the other kind was cleared when
    // the holder was chosen.
    if (flPessoaFisica) {
        d.nome = EdtPessoaFisica->text();
        d.telefones = EdtCdTelefones_PF->text();
        d.email = EdtDsEmail_PF->text();
    } else {
        d.nome = EdtPessoaJuridica->text();
        d.telefones = EdtCdTelefones_PJ->text();
        d.email = EdtDsEmail_PJ->text();
    }
    d.nascimento = EdtDtNascimento->displayText();
    d.cpf = RetornaNumeros(EdtCPF->text());
    d.rg = EdtRG->text();
    d.apelido = EdtApelido->text();
    d.masculino = cbbFlMasculino->currentIndex() == 0;
    d.idEstadoCivil = CbbChave(cbbEstadoCivil);
    d.idProfissao = CbbChave(cbbProfissao);
    d.idCidadeNascimento = CbbChave(cbbCidadeNascimento);
    d.idReligiao = CbbChave(cbbReligiao);
    d.nmPai = edtnmPai->text();
    d.nmMae = edtnmMae->text();
    d.celular = RetornaNumeros(medtFoneSMS->text());
    d.razaoSocial = EdtRazaoSocial->text();
    d.cnpj = RetornaCNPJ(EdtCNPJ->text());
    // The street comes from the member kept by the cascade and not from the list itself.
    d.idLogradouro = idLogradouro;
    d.numero = EdtNnReside->text();
    d.complemento = EdtDsComplementoReside->text();
    d.pontoReferencia = edtPontoReferencia->text();
    // Heirs are passed on only when flEmVida is false; otherwise the list in the structure stays
    // empty.
    if (!flEmVida)
        for (int i = 0; i < lsvLista->topLevelItemCount(); ++i) {
            const QTreeWidgetItem* l = lsvLista->topLevelItem(i);
            d.herdeiros << qrv::contratos::HerdeiroDaTransferencia{l->text(0), l->text(1), l->text(2),
                                                                   l->data(3, qrv::ui::kPapelDaChave).toInt(), l->text(3)};
        }
    return d;
}

// Turns the field named by a refusal into its widget. Each value of CampoDaTransferencia needs a
// case here, because alvo is used right after the switch.
void TfrmTransferenciaConcessao::Foca(CampoDaTransferencia campo) {
    using C = CampoDaTransferencia;
    QWidget* alvo = nullptr;
    switch (campo) {
    case C::Titular: alvo = flPessoaFisica ? EdtPessoaFisica : EdtPessoaJuridica; break;
    case C::CPF: alvo = EdtCPF; break;
    case C::Nascimento: alvo = EdtDtNascimento; break;
    case C::Telefones: alvo = EdtCdTelefones_PF; break;
    case C::Celular: alvo = medtFoneSMS; break;
    case C::CNPJ: alvo = EdtCNPJ; break;
    case C::TelefonesPJ: alvo = EdtCdTelefones_PJ; break;
    case C::RazaoSocial: alvo = EdtRazaoSocial; break;
    case C::Logradouro: alvo = cmbLogradouroReside; break;
    case C::Numero: alvo = EdtNnReside; break;
    case C::Herdeiro: alvo = edtHerdeiro; break;
    case C::CPFHerdeiro: alvo = edtCPFHerdeiro; break;
    case C::RGHerdeiro: alvo = edtRGHerdeiro; break;
    case C::Parentesco: alvo = cbbParentesco; break;
    }
    // A field on the page that is not showing cannot take the focus, so its page is brought
    // forward first. This relies on the fields being direct children of the two tabs; those of
    // address and heirs lie outside them and need no change of page.
    if (alvo->parentWidget() == ui->tbsPessoaFisica || alvo->parentWidget() == ui->tbsPessoaJuridica)
        pgcTitular->setCurrentWidget(alvo->parentWidget());
    alvo->setFocus();
}

bool TfrmTransferenciaConcessao::VerificaCamposObrigatorios() {
    // The date for the check is the one held in the session from the server, not the clock of the
    // workstation.
    const auto recusa = qrv::contratos::VerificaCamposObrigatorios(Dados(), Sessao().dtServidor);
    if (!recusa) return true;
    MSG_OK(recusa->mensagem, recusa->erro);
    Foca(recusa->campo);
    return false;
}

bool TfrmTransferenciaConcessao::setUpdate() {
    try {
        // idT keeps the result of the write. If it throws, idT goes back to 0, the error text is
        // shown and false is returned, so the window stays open with everything typed.
        idT = qrv::contratos::GravaTransferencia(DM->ADOConnection1, Dados(), Sessao().idUsuario, Sessao().nmLogin);
    } catch (const std::exception& e) {
        idT = 0;
        MSG_OK(QStringLiteral("Erro Ao Gerar a Transferência \n") + QString::fromUtf8(e.what()), true);
        return false;
    }
    MSG_OK(QStringLiteral("Transferência Gravada com Sucesso!"), false);
    return true;
}

void TfrmTransferenciaConcessao::btnGravarClick() {
    if (!VerificaCamposObrigatorios()) return;
    // The window ends with mrOk only after a successful write, so whoever opened it can take that
    // result as a stored transfer.
    if (setUpdate()) done(qrv::ui::mrOk);
}
